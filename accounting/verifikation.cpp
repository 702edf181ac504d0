/*
 * Carries a journal voucher between the local work table Dagbok, lists of Verifikationsrad in
 * memory, and the server's own table of the same name. The work table keeps Debit and Kredit
 * apart, while the server stores one signed Belopp, debit positive and credit negative, so a
 * balanced voucher sums to zero. The amount helpers work on the lines in memory. Saving checks
 * balance, content and date before it takes a number, then writes the voucher and any supplier
 * invoice in one transaction; loading turns the stored rows back into debit and credit lines.
 */
#include "accounting/verifikation.h"

#include "core/konton.h"
#include "core/menyval.h"
#include "core/nummerserie.h"
#include "core/postlas.h"
#include "core/rakenskapsar.h"
#include "core/referenslistor.h"
#include "schema/tabeller.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Both functions that touch the work table call this first, so neither depends on the other having
// run. The name is compared without regard to case, as SQLite itself treats table names.
void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"Dagbok"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"Dagbok"_s);
}

void registreralevres(const Session& s, const Levfaktura& f, const QString& fakturadatum,
                      const QString& levresnr) {
    // Columns and values are matched by position alone, so a column added or moved here needs the
    // same change in the value list below.
    const QString sats = insattningssats(
        u"Levres"_s,
        {u"clientid"_s, u"Levresnr"_s,      u"Fakturanr"_s,     u"Fakturadatum"_s, u"Forfallodatum"_s,
         u"Levnamn"_s,  u"Adress1"_s,       u"Adress2"_s,       u"Postnummer"_s,   u"Ort"_s,
         u"Land"_s,     u"Kontaktperson"_s, u"Kreditdagar"_s,   u"Telefon"_s,      u"Telefax"_s,
         u"Komment"_s,  u"bankgiro"_s,      u"postgiro"_s,      u"bankkonto"_s,    u"Status"_s,
         u"Valuta"_s,   u"Vartkundnr"_s,    u"Fakturabelopp"_s, u"Orgbelopp"_s});
    // The name, amount, due date and invoice number come from the invoice, the other supplier
    // details from the session's current supplier. That supplier must therefore still be the one
    // invoiced when the voucher is saved.
    serverskrivning(s, sats,
                    {s.klientid,
                     levresnr,
                     f.fakturanr.isEmpty() ? u"-"_s : f.fakturanr,
                     fakturadatum,
                     f.forfallodatum,
                     f.levnamn,
                     s.aktlevadress1,
                     s.aktlevadress2,
                     s.aktlevpostnummer,
                     s.aktlevort,
                     s.aktlevland,
                     s.aktlevkontaktperson,
                     int(s.aktlevkreditdagar),
                     s.aktlevtelefon,
                     s.aktlevtelefax,
                     QString(u""_s),
                     s.aktlevbankgiro,
                     s.aktlevpostgiro,
                     s.aktlevbankkonto,
                     QString(u""_s),
                     s.aktlevvaluta,
                     s.aktlevvartkundnr,
                     QVariant::fromValue(f.belopp),
                     QVariant::fromValue(f.belopp)});
}

} // namespace

QList<Verifikationsrad> lasverifikationsrader(const Session& s) {
    sakerstallArbetstabell(s);
    // Rows are inserted in list order, so rowid gives back the order of typing; without it SQLite
    // promises no order.
    const Resultat r = lokallasning(s, u"SELECT * FROM Dagbok ORDER BY rowid"_s);
    if (!r.ok()) throw r.dbfel();
    QList<Verifikationsrad> rader;
    for (int i = 0; i < r.antal(); ++i)
        rader.append({r.text(i, u"Kontonummer"), r.text(i, u"KS"), r.text(i, u"Kontonamn"),
                      r.belopp(i, u"Debit"), r.belopp(i, u"Kredit")});
    return rader;
}

void skrivverifikationsrader(const Session& s, const QList<Verifikationsrad>& rader) {
    sakerstallArbetstabell(s);
    // The whole table is emptied and refilled, and the transaction keeps the earlier lines if an
    // insert fails halfway.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM Dagbok"_s);
    const QString sats =
        insattningssats(u"Dagbok"_s, {u"Kontonummer"_s, u"KS"_s, u"Kontonamn"_s, u"Debit"_s, u"Kredit"_s});
    for (const Verifikationsrad& r : rader)
        lokalskrivning(
            s, sats,
            {r.kontonummer, r.ks, r.kontonamn, QVariant::fromValue(r.debit), QVariant::fromValue(r.kredit)});
    t.commit();
}

// Lines of debit 1250 and kredit -1000 sum to 250, so the result is -250: a credit of 250 is
// missing. An empty list gives zero.
Money differens(const QList<Verifikationsrad>& rader) {
    Money summa;
    for (const Verifikationsrad& r : rader)
        summa += r.belopp();
    return -summa;
}

// The share is taken of an amount that includes VAT: a difference of 1250 at 0.20 gives 250. The
// sign follows the difference, and a negative amount placed in Debit is what normalisera moves to
// Kredit.
Money fyllbelopp(const QString& kontonummer, Money diff, double momsandel) {
    if (kontonummer == stdkonto::utgaendemoms || kontonummer == stdkonto::ingaendemoms)
        return (diff * momsandel).avrundad(2);
    return diff;
}

// The amount keeps its minus sign when it moves: debit -100 becomes kredit -100. A debit of zero
// also clears Kredit, so a line holding just a credit comes out without an amount.
void normalisera(Verifikationsrad& r) {
    if (r.debit < Money()) {
        r.kredit = r.debit;
        r.debit = Money();
    } else {
        r.kredit = Money();
    }
}

Datumprov provaverifdatum(const Session& s, QString& datum) {
    if (datum.trimmed().isEmpty()) return Datumprov::Ok;
    const std::optional<QString> d = tolkaArbetsdatum(datum);
    if (!d) return Datumprov::Ogiltigt;
    // Comparing as text gives date order because year, month and day stand in that order with
    // fixed widths. Both end days of the year are accepted.
    if (*d < s.arsborjan || *d > s.arsslut) return Datumprov::UtanforAret;
    datum = *d;
    return Datumprov::Ok;
}

ObalanseradVerifikation::ObalanseradVerifikation()
    : DbFel(u"Verifikationen balanserar inte: debet och kredit måste vara lika."_s) {}

Sparadverifikation sparaverifikation(Session& s, const Verifikationssparning& v) {
    // The journal keeps öre: every line is rounded before the balance is checked, so a stored voucher
    // always sums to zero.
    QList<std::pair<const Verifikationsrad*, Money>> rader;
    // The sum is of the rounded amounts, so lines that cancel exactly can still be refused: 0.004,
    // 0.004 and -0.008 round to 0, 0 and -0.01.
    Money summa;
    for (const Verifikationsrad& r : v.rader) {
        const Money belopp = r.belopp().avrundad(2);
        summa += belopp;
        if (!belopp.arNoll()) rader.append({&r, belopp});
    }
    if (!summa.arNoll()) throw ObalanseradVerifikation();
    // The voucher series is to run unbroken: a number is taken only for a voucher that has lines to write.
    const bool faktura = v.faktura && !v.faktura->belopp.arNoll();
    // A correction may have no lines left: its old rows are then deleted and none inserted. In the
    // subordinate ledger an invoice of amount zero counts as none.
    if (v.sidordnat ? !faktura : !v.korrigering && rader.isEmpty())
        throw DbFel(v.sidordnat ? ingenSidofakturaText : tomVerifikationText);
    // A voucher without a date inside the fiscal year is left out of every date-based report and cannot
    // be exported, so none is stored.
    QString datum = v.datum;
    if (datum.trimmed().isEmpty()) throw DbFel(saknatVerifdatumText);
    switch (provaverifdatum(s, datum)) {
    case Datumprov::Ok:
        break;
    case Datumprov::Ogiltigt:
        throw DbFel(ogiltigtDatumText);
    case Datumprov::UtanforAret:
        throw DbFel(utanforAretText);
    }

    Sparadverifikation sparad;
    // Opened before the number is taken, so a refusal or failed write further down also undoes the
    // step in the series.
    Transaktion t(s);
    if (!v.sidordnat) {
        sparad.nummer = v.korrigering ? *v.korrigering : taserienummer(s, verifserie(s.rakenskapsid));
        // Saves of one voucher number wait for each other, so the later one replaces the earlier whole
        // instead of the two deleting the old lines side by side and both inserting theirs.
        lasposten(s, u"Dagbok"_s, s.rakenskapsid + u'|' + QString::number(sparad.nummer));
        // Counted after the lock is held, so another save of the same number cannot change the
        // answer before the rows are written.
        const Resultat finns = serverlasning(
            s,
            u"SELECT COUNT(*) AS n FROM Dagbok WHERE ClientId = ? AND RakenskapID = ? AND Verifnummer = ?"_s,
            {s.klientid, s.rakenskapsid, double(sparad.nummer)});
        if (!finns.ok()) throw finns.dbfel();
        const bool lagrad = finns.heltal(0, u"n") > 0;
        if (v.korrigering) {
            if (!lagrad) throw DbFel(ingenVerifikationText.arg(sparad.nummer));
            serverskrivning(
                s, u"DELETE FROM Dagbok WHERE ClientId = ? AND RakenskapID = ? AND Verifnummer = ?"_s,
                {s.klientid, s.rakenskapsid, double(sparad.nummer)});
        } else if (lagrad) {
            // The series has been set back below a stored voucher: a new voucher never replaces one.
            throw DbFel(upptagetVerifnummerText.arg(sparad.nummer));
        }
        const QString sats =
            insattningssats(u"Dagbok"_s, {u"ClientId"_s, u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s,
                                          u"Kontonummer"_s, u"Belopp"_s, u"Text"_s, u"KS"_s});
        // Date and text are repeated on every row, which lets hamtaverifikation read them from the
        // first one.
        for (const auto& [r, belopp] : rader)
            serverskrivning(s, sats,
                            {s.klientid, s.rakenskapsid, double(sparad.nummer), datum, r->kontonummer,
                             QVariant::fromValue(belopp), v.text, r->ks});
    } else {
        sparad.nummer = taserienummer(s, serie::levresnummer);
    }
    if (faktura) {
        sparad.levresnr = levresnummer(s.rakenskapsid, sparad.nummer, v.sidordnat);
        registreralevres(s, *v.faktura, datum, sparad.levresnr);
    }
    t.commit();
    // Set after the commit, so a failed save leaves the session's last voucher date as it was.
    s.senasteverifdatum = datum;
    return sparad;
}

QString levresnummer(const QString& rakenskapsid, int64_t nummer, bool sidordnat) {
    // Padding never shortens: 7 becomes "0007", while 12345 stays as it is.
    const QString nr = QString::number(nummer).rightJustified(4, u'0');
    return sidordnat ? u"S-"_s + nr + u' ' : rakenskapsid + u'-' + nr;
}

QString forfallodag(const QString& fakturadatum, int kreditdagar) {
    const QDate d = QDate::fromString(fakturadatum, Qt::ISODate);
    if (!d.isValid()) return {};
    // Calendar days are counted across month ends: 2024-01-31 plus 30 days gives 2024-03-01.
    return d.addDays(kreditdagar).toString(Qt::ISODate);
}

std::optional<Lastverifikation> hamtaverifikation(const Session& s, double nummer) {
    const Resultat r = serverlasning(
        s,
        u"SELECT * FROM Dagbok WHERE ClientId = ? AND RakenskapID = ? AND Verifnummer = ? ORDER BY "_s +
            dagbokRadordning,
        {s.klientid, s.rakenskapsid, nummer});
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return std::nullopt;
    Lastverifikation v{r.text(0, u"Datum"), r.text(0, u"Text"), {}};
    for (int i = 0; i < r.antal(); ++i) {
        Verifikationsrad rad{r.text(i, u"Kontonummer"), r.text(i, u"KS"), {}, {}, {}};
        // The journal rows are saved without an account name, so it is looked up again here.
        rad.kontonamn = hamtakontonamn(s, rad.kontonummer);
        // A credit keeps its minus sign, so belopp() returns the stored amount and the lines can
        // be saved again unchanged.
        const Money belopp = r.belopp(i, u"Belopp");
        (belopp > Money() ? rad.debit : rad.kredit) = belopp;
        v.rader.append(rad);
    }
    return v;
}
