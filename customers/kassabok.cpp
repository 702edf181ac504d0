/*
 * Copies a range of cash-book rows from the server into a local work table, sums and prints them,
 * and books cash paid in and out. laskassabok replaces the work table's content, and kassarader
 * and summerakassa then read what the last reading left there. kassabokreg writes to the server's
 * table only, so a newly booked row reaches the work table and its sums at the next reading.
 */
#include "customers/kassabok.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "core/taltext.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "schema/tabeller.h"

#include <QTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"Kassabok"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"Kassabok"_s);
}

// A row of another type than these three has its whole amount counted as card.
bool kontantTyp(const QString& typ) {
    return typ == u"Kontant"_s || typ == kassaInbet || typ == kassaUtbet;
}

// A millimetre is about 56.7 twips, rounded here to 57: 20 mm becomes 1140.
int tw(double mm) {
    return int(std::lround(mm * 57));
}

// The text starts its own width to the left of the edge, so that it ends at kantMm. Positions are
// handed over in twips, so the printer must be in that scale when this is called.
void hoger(Skrivare& p, const QString& text, double kantMm, double yMm) {
    p.skrivtext(text, int(std::lround(tw(kantMm) - p.textbredd(text))), tw(yMm));
}

// Cuts a text to the width of its column in Kassabok. An unknown column, or one without a width,
// leaves the text as it is.
QString passa(const QString& kolumn, const QString& text) {
    const Tabelldef* t = tabelldef(u"Kassabok"_s);
    const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
    return k && k->bredd > 0 ? text.left(k->bredd) : text;
}

} // namespace

Kassalasning laskassabok(const Session& s, const QString& from, const QString& tom, const QString& stid,
                         Kassaordning ordning) {
    sakerstallArbetstabell(s);
    Kassalasning l;
    QString sats = u"SELECT * FROM Kassabok WHERE clientid = ? AND Datum >= ? AND Datum <= ?"_s;
    Parametrar p{s.klientid, from, tom};
    if (!stid.isEmpty()) {
        sats += u" AND (Text = ? OR %1)"_s.arg(borjarMedVillkor(serverbackend(s), u"Text"_s));
        // The station's own lines: its id alone, or its id, a blank and a text. The blank stands before the
        // pattern's "%", where it counts (a search text's trailing blanks do not).
        QString monster = borjarMedVarde(stid);
        // The station K1 turns the pattern "K1%" into "K1 %", which finds "K1 Växel" but not "K12
        // Växel". The insertion relies on the "%" being the last character.
        monster.insert(monster.size() - 1, u' ');
        p << stid << monster;
    }
    // The rows of one receipt or one clerk come in the order they were written, then by what they hold, so
    // that the report lists the same rows alike on every reading.
    const QString foljd =
        u"Datum, TID NULLS FIRST, Rakningsnummer NULLS FIRST, Typ NULLS FIRST, Text NULLS FIRST, "
        u"Belopp NULLS FIRST, Moms NULLS FIRST"_s;
    // NULLS FIRST is spelled out because databases differ in where they sort nulls by default.
    sats += ordning == Kassaordning::Kvittonummer ? u" ORDER BY Rakningsnummer NULLS FIRST, "_s + foljd
                                                  : u" ORDER BY Varref NULLS FIRST, "_s + foljd;
    const Resultat r = serverlasning(s, sats, p);
    // Emptying and refilling share one local transaction, so a failing insert does not leave a
    // half-filled table.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM Kassabok"_s);
    // There is no early return: the commit below must still be reached, or the rows of the
    // previous reading would stay in the table beside the error message.
    if (!r.ok()) {
        l.ok = false;
        l.fel = u"Kassaboken kunde inte läsas: "_s + meddelandetext(r.dbfel());
    }
    const QString infoga =
        insattningssats(u"Kassabok"_s, {u"ID"_s, u"Datum"_s, u"Tid"_s, u"Typ"_s, u"Varref"_s, u"Text"_s,
                                        u"Belopp"_s, u"Moms"_s, u"Kontant"_s, u"Kort"_s});
    Money inbet, utbet;
    for (int i = 0; i < r.antal(); ++i) {
        const QString typ = r.text(i, u"Typ"_s);
        const Money belopp = r.belopp(i, u"Belopp"_s);
        const Money moms = r.belopp(i, u"Moms"_s);
        // Sales are stored net of VAT in Belopp, while Kontant or Kort keeps the gross amount: a
        // card sale of 125 with 25 VAT gives Belopp 100, Moms 25 and Kort 125. Cash in and out
        // keeps its whole amount in Belopp.
        const bool inut = typ == kassaInbet || typ == kassaUtbet;
        if (typ == kassaInbet) inbet += belopp;
        if (typ == kassaUtbet) utbet += belopp;
        lokalskrivning(s, infoga,
                       {r.text(i, u"Rakningsnummer"_s), r.text(i, u"Datum"_s), r.text(i, u"TID"_s), typ,
                        r.text(i, u"Varref"_s), r.text(i, u"Text"_s),
                        QVariant::fromValue(inut ? belopp : belopp - moms), QVariant::fromValue(moms),
                        QVariant::fromValue(kontantTyp(typ) ? belopp : Money()),
                        QVariant::fromValue(kontantTyp(typ) ? Money() : belopp)});
    }
    t.commit();
    // The rows are summed from the work table after the commit, and that sum counts cash in and
    // out as sales.
    l.summor = summerakassa(s);
    l.summor.inbet = inbet;
    l.summor.utbet = utbet;
    // Payments out are booked as negative amounts, so subtracting them adds them back. Sales of
    // 1000 with 200 in and 50 out sum to 1150, and 1150 - 200 + 50 gives 1000. The cash sum keeps
    // both movements.
    l.summor.forsaljning = l.summor.forsaljning - inbet - utbet;
    return l;
}

void tomkassabok(const Session& s) {
    sakerstallArbetstabell(s);
    lokalskrivning(s, u"DELETE FROM Kassabok"_s);
}

// The rowid follows the order of insertion, which is the order the server sorted the rows in.
QList<Kassarad> kassarader(const Session& s) {
    sakerstallArbetstabell(s);
    const Resultat r = lokallasning(s, u"SELECT * FROM Kassabok ORDER BY rowid"_s);
    QList<Kassarad> rader;
    for (int i = 0; i < r.antal(); ++i)
        rader.append({r.text(i, u"ID"_s), r.text(i, u"Datum"_s), r.text(i, u"Tid"_s), r.text(i, u"Typ"_s),
                      r.text(i, u"Varref"_s), r.text(i, u"Text"_s), r.belopp(i, u"Kontant"_s),
                      r.belopp(i, u"Kort"_s), r.belopp(i, u"Belopp"_s), r.belopp(i, u"Moms"_s)});
    return rader;
}

// Leaves inbet and utbet at their defaults; laskassabok fills them in from the types of the rows
// it reads.
Kassasummor summerakassa(const Session& s) {
    Kassasummor k;
    for (const Kassarad& r : kassarader(s)) {
        k.forsaljning += r.belopp;
        k.moms += r.moms;
        k.kontant += r.kontant;
        k.kort += r.kort;
    }
    k.totalt = k.kontant + k.kort;
    return k;
}

bool skrivkassarapport(Session& s, const QString& from, const QString& tom, const QStringList& summatexter,
                       const QList<Kassarad>& rader, const QString& tid) {
    valjdokumentskrivare(s, s.skrivarefoljesedel);
    Skrivare p(s);
    p.sattJobbnamn(u"Kassarapport"_s);
    p.skrivtypsnittrubrik();
    p.skrivtext(u"Kassarapport"_s, 150, 10);
    p.skrivtypsnittnormal();
    p.skrivtext(from + u" - "_s + tom, 150, 20);
    p.skrivtext(u"Utsk.datum "_s + s.arbetsdatum, 150, 28);
    p.skrivtext(tid, 165, 33);
    p.sattSkala(Skala::Twips);
    struct Summa {
        const char16_t* etikett;
        double x, y, kant;
    };
    // The labels stand in the same order as the caller's summatexter, since both are read by the
    // same index. A missing text prints as empty.
    const Summa summor[] = {{u"Summaförsäljing", 20, 55, 70}, {u"Summamoms", 20, 59, 70},
                            {u"Kontant", 120, 55, 160},       {u"Kort", 120, 63, 160},
                            {u"Inbet", 120, 70, 160},         {u"Utbet", 120, 74, 160},
                            {u"Totalt", 120, 80, 160}};
    for (int i = 0; i < 7; ++i) {
        const Summa& m = summor[i];
        p.skrivtext(QString::fromUtf16(m.etikett), tw(m.x), tw(m.y));
        hoger(p, summatexter.value(i), m.kant, m.y);
    }
    // Leaves the printer in the normal font and in twips, which the rows that follow count on.
    auto rubriker = [&p](double y) {
        p.skrivtypsnittfet();
        p.skrivtext(u"Kvittonr"_s, 20, int(y));
        p.skrivtext(u"Vårref"_s, 45, int(y));
        p.skrivtext(u"Belopp"_s, 68, int(y));
        p.skrivtext(u"Datum"_s, 105, int(y));
        p.skrivtext(u"Tid"_s, 132, int(y));
        p.skrivtext(u"Typ"_s, 152, int(y));
        p.skrivtypsnittnormal();
        p.sattSkala(Skala::Twips);
    };
    rubriker(85);
    // Rows start at 90 mm and step by 4, so the first page takes 38 rows: after the last one y is
    // 242, past the limit of 240. Later pages start at 25 and take 54.
    double y = 90;
    for (const Kassarad& r : rader) {
        p.skrivtext(r.id, tw(20), tw(y));
        p.skrivtext(r.varref, tw(45), tw(y));
        // The work table holds the amount without VAT, so VAT is added back: 100 and 25 print as
        // 125.
        hoger(p, taltext((r.belopp + r.moms).toDouble()), 80, y);
        p.skrivtext(r.datum, tw(100), tw(y));
        hoger(p, r.tid, 136, y);
        hoger(p, r.typ, 156, y);
        y += 4;
        if (y > 240) {
            p.skrivtypsnittfet();
            p.skrivtext(u"Sida "_s + QString::number(p.sidnummer()), 90, 275);
            p.nysida();
            rubriker(20);
            y = 25;
        }
    }
    return p.avsluta();
}

// The station's id and the blank come first because laskassabok picks out a station by them;
// cutting to the column's width takes from the end of the description.
void kassabokreg(const Session& s, const QString& nummer, const QString& typ, const QString& varref,
                 Money belopp, Money moms, const QString& text) {
    serverskrivning(
        s,
        insattningssats(u"Kassabok"_s, {u"clientid"_s, u"Rakningsnummer"_s, u"Datum"_s, u"Varref"_s,
                                        u"Text"_s, u"Belopp"_s, u"TID"_s, u"Typ"_s, u"Moms"_s}),
        {s.klientid, passa(u"Rakningsnummer"_s, nummer), s.arbetsdatum, passa(u"Varref"_s, varref),
         passa(u"Text"_s, s.stationsbeteckning + u' ' + text), QVariant::fromValue(belopp),
         QTime::currentTime().toString(u"hh:mm"_s), typ, QVariant::fromValue(moms)});
}

// The amount is given without a sign, and the sign is set here: 50 paid out is booked as -50, with
// no VAT.
void bokainutbetalning(const Session& s, bool inbetalning, const QString& varref, const QString& beskrivning,
                       Money belopp) {
    kassabokreg(s, u"Inget nr"_s, inbetalning ? kassaInbet : kassaUtbet, varref,
                inbetalning ? belopp : -belopp, Money(), beskrivning);
}

// Only prints; the booking is done by bokainutbetalning. Each copy is a print job of its own, so
// if the second is refused the first has already been sent.
bool skrivinutbetalning(Session& s, bool inbetalning, const QString& varref, const QString& beskrivning,
                        Money belopp, const QString& tid) {
    valjdokumentskrivare(s, s.skrivarefoljesedel);
    for (const QString& kopia : {u"Butikskopia"_s, u"Kundkopia"_s}) {
        Skrivare p(s);
        p.sattJobbnamn(inbetalning ? u"Inbetalning"_s : u"Utbetalning"_s);
        p.skrivtypsnittrubrik();
        p.skrivtext(inbetalning ? u"Inbetalning"_s : u"Utbetalning"_s, 160, 1);
        p.skrivtypsnittnormal();
        p.skrivtext(u"Datum "_s + s.arbetsdatum, 150, 18);
        p.skrivtext(tid, 185, 18);
        p.skrivtypsnittfet();
        p.skrivtext(u"Handläggare"_s, 20, 28);
        p.skrivtext(u"Beskrivning"_s, 50, 28);
        p.skrivtext(u"Summa"_s, 175, 28);
        p.linje(20, 92, 189, 92);
        p.skrivtext(varref, 20, 34);
        p.skrivtext(beskrivning, 50, 34);
        p.skrivtext(formatera(belopp, u"Standard"), 175, 34);
        p.skrivtext(u"Kvitteras________________________________________"_s, 20, 59);
        p.skrivtext(kopia, 155, 248);
        p.skrivtext(u"Handlägare "_s + varref, 155, 252);
        if (!p.avsluta()) return false;
    }
    return true;
}
