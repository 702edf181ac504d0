/*
 * Reads queued booking lines of one kind, prints them as a voucher and takes them off the queue
 * afterwards. lasbokorder fetches the lines, and ritabokorder draws them twice over: as one sum
 * per account from kontosummor and as the itemised list from specifikation. tabortbokorder then
 * needs the same kind, date and list that were printed, because it matches the deleted lines
 * against that list. redanGodkandText words the difference between the printed and the deleted
 * count, and slaginfo ties each kind to its queue name, label and title.
 */
#include "accounting/bokorderverifikat.h"

#include "core/databas.h"
#include "core/konton.h"
#include "core/referenslistor.h"
#include "core/svci.h"
#include "core/talformat.h"
#include "printing/dokument.h"
#include "printing/rityta.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The fields must come in the order Verifikatrad declares them. Reading and deleting both build
// their lines here, so that a deleted line compares equal to the printed one.
Verifikatrad lasrad(const Resultat& r, int i) {
    return {r.text(i, u"Verifnamn"), r.text(i, u"Datum"), r.heltal(i, u"Kontonummer"),
            r.belopp(i, u"Belopp"),  r.text(i, u"Text"),  r.text(i, u"KS"),
            r.text(i, u"ID")};
}

// The width of an amount as the window measures it: in its own font, MS Sans Serif 8.25 bold.
double bredd(const QString& text) {
    return mmTillTwips(textbreddMm(text, Typsnitt{u"MS Sans Serif"_s, 8.25, true}));
}

// Right-aligned at the edge as the voucher places its amounts: the measured width times the factor.
int hogerkant(int kant, double faktor, const QString& text) {
    // With the edge at 9570, the factor 0.9 and a measured width of 1000, the text starts at 8670.
    return int(std::lround(kant - faktor * bredd(text)));
}

} // namespace

const Bokorderslaginfo& slaginfo(Bokorderslag slag) {
    // Indexed by the enum value, so the order must follow Bokorderslag. The first text must match
    // what the queue stores, which need not equal the label: receipts are queued as
    // Utskrivnakvitto but labelled Kassakvitton.
    static const Bokorderslaginfo info[] = {
        {u"Skickadefakturor"_s, u"Skickadefakturor"_s, u"Skickade fakturor"_s},
        {u"Utskrivnakvitto"_s, u"Kassakvitton"_s, u"Kassa försäljning"_s},
        {u"Kundresbetalningar"_s, u"Kundresbetalningar"_s, u"Betalade fakturor"_s},
        {u"Levresbet"_s, u"Levresbetalningar"_s, u"Levresbetalningar"_s},
    };
    return info[int(slag)];
}

std::optional<Bokorderslag> slagForEtikett(const QString& etikett) {
    for (Bokorderslag slag : {Bokorderslag::Skickadefakturor, Bokorderslag::Kassakvitton,
                              Bokorderslag::Kundresbetalningar, Bokorderslag::Levresbetalningar})
        if (!etikett.isEmpty() && slaginfo(slag).etikett == etikett) return slag;
    return std::nullopt;
}

QList<Verifikatrad> lasbokorder(const Session& s, Bokorderslag slag, const QString& tom) {
    // A line without a date fails the comparison with tom and is left out, here and in
    // tabortbokorder alike.
    const Resultat r = serverlasning(
        s,
        u"SELECT * FROM Bokorder WHERE clientid = ? AND Verifnamn = ? AND Datum <= ? "
        u"ORDER BY Datum NULLS FIRST, Text NULLS FIRST, ID NULLS FIRST, Kontonummer NULLS FIRST, Belopp NULLS FIRST"_s,
        {s.klientid, slaginfo(slag).verifnamn, tom});
    if (!r.ok()) throw r.dbfel();
    QList<Verifikatrad> rader;
    for (int i = 0; i < r.antal(); ++i)
        rader.append(lasrad(r, i));
    return rader;
}

QList<Kontosumma> kontosummor(const QList<Verifikatrad>& rader) {
    std::map<int, Money> summor;
    for (const Verifikatrad& r : rader)
        summor[r.konto] += r.belopp;
    QList<Kontosumma> lista;
    for (const auto& [konto, summa] : summor)
        lista.append({konto, summa});
    return lista;
}

QList<Verifikatrad> specifikation(const QList<Verifikatrad>& rader, Bokorderslag slag) {
    const int skuld = stdkonto::leverantorsskuld.toInt();
    const int konto = (slag == Bokorderslag::Kassakvitton ? stdkonto::kassa : stdkonto::kundfordran).toInt();
    QList<Verifikatrad> spec;
    for (Verifikatrad r : rader) {
        if (slag == Bokorderslag::Levresbetalningar) {
            if (r.konto == skuld) continue;
            // r is a copy, so the sign changes on the itemised list only: a line of -500 is listed
            // as 500.
            r.belopp = -r.belopp;
        } else if (r.konto != konto) {
            continue;
        }
        spec.append(r);
    }
    // In the Swedish order the server sorts by: å, ä and ö after z, letter case not counting.
    std::stable_sort(spec.begin(), spec.end(), [](const Verifikatrad& a, const Verifikatrad& b) {
        // Equal texts are ordered by id, and lines equal in both keep the order they were read in.
        const int t = svciJamfor(a.text.toUtf8(), b.text.toUtf8());
        if (t != 0) return t < 0;
        return svciJamfor(a.id.toUtf8(), b.id.toUtf8()) < 0;
    });
    return spec;
}

void ritabokorder(const Session& s, Rityta& c, Bokorderslag slag, const QList<Verifikatrad>& rader) {
    c.sattJobbnamn(u"Verifikation "_s + slaginfo(slag).rubrik);
    c.startdokument();
    c.visatypsnittrubrik();
    c.visatext(u"Verifikationsnr.____"_s, 6840, 57);
    c.visabrevhuvud();
    c.visatypsnittnormal();
    c.visatext(slaginfo(slag).rubrik, 7410, 399);
    c.visatext(s.arbetsdatum, 8550, 1482);
    c.visatext(u"Kontnr"_s, 1140, 1995);
    c.visatext(u"Kontonamn"_s, 1995, 1995);
    c.visatext(u"Debet"_s, 6555, 1995);
    c.visatext(u"Kredit"_s, 8835, 1995);

    int l = 40;
    for (const Kontosumma& k : kontosummor(rader)) {
        c.visatypsnittnormal();
        const QString nr = QString::number(k.konto);
        c.visatext(nr, 1140, 57 * l);
        c.visatext(hamtakontonamn(s, nr), 1995, 57 * l);
        const QString belopp = formatera(k.summa, u"Standard");
        // Zero and positive sums end near 7250 in the debit column, negative ones near 9570 in the
        // credit column.
        c.visatext(belopp, hogerkant(k.summa >= Money() ? 125 * 58 : 165 * 58, 0.8, belopp), 57 * l);
        l += 5;
    }
    c.visatypsnittnormal();
    // l has already moved past the last row: with accounts at 40 and 45 it is 50, and the rule is
    // drawn at 47.
    c.visatext(QString(80, u'_'), 1140, 57 * (l - 3));
    l += 5;
    c.visatext(u"Attesterat ____________"_s, 1140, 57 * l);

    l += 7;
    c.visatypsnittrubrik();
    c.visatext(u"Specifikation"_s, 1140, 57 * l);
    l += 7;
    for (const Verifikatrad& r : specifikation(rader, slag)) {
        c.visatypsnittnormal();
        c.visatext(r.text + u"  "_s + r.id, 1160, 58 * l);
        const QString belopp = formatera(r.belopp, u"Standard");
        c.visatext(belopp, hogerkant(9570, 0.9, belopp), 58 * l);
        l += 5;
        // A list that runs over the page continues at row 18 without new headings.
        if (l > 240) {
            c.nysida();
            l = 18;
        }
    }
    c.slutdokument();
}

int tabortbokorder(const Session& s, Bokorderslag slag, const QString& tom,
                   const QList<Verifikatrad>& utskrivna) {
    // The queue has no key: every line of the selection is taken out in one statement and those that were
    // not on the printout (queued by another workstation since) are put back, all in one transaction.
    Transaktion t(s);
    const Resultat r = serverskrivningMedSvar(
        s, u"DELETE FROM Bokorder WHERE clientid = ? AND Verifnamn = ? AND Datum <= ? RETURNING *"_s,
        {s.klientid, slaginfo(slag).verifnamn, tom});
    // A working copy in which each match is used up: of three equal lines deleted with two
    // printed, two are counted and the third is put back.
    QList<Verifikatrad> kvar = utskrivna;
    int raderade = 0;
    const QString sats =
        insattningssats(u"Bokorder"_s, {u"clientid"_s, u"Verifnamn"_s, u"Datum"_s, u"Kontonummer"_s,
                                        u"Belopp"_s, u"Text"_s, u"KS"_s, u"ID"_s});
    for (int i = 0; i < r.antal(); ++i) {
        const Verifikatrad rad = lasrad(r, i);
        if (const qsizetype j = kvar.indexOf(rad); j >= 0) {
            kvar.removeAt(j);
            ++raderade;
            continue;
        }
        // Taken from the deleted row instead of rad, whose int account could not hold a NULL.
        const auto varde = [&](const char16_t* k) { return r.varde(i, QStringView(k)); };
        serverskrivning(s, sats,
                        {s.klientid, varde(u"Verifnamn"), varde(u"Datum"), varde(u"Kontonummer"),
                         QVariant::fromValue(rad.belopp), varde(u"Text"), varde(u"KS"), varde(u"ID")});
    }
    t.commit();
    return raderade;
}

QString redanGodkandText(int utskrivna, int raderade) {
    // Five lines printed and three deleted leave two that another approval had taken. With none
    // deleted, the whole printout is a duplicate and gets the stronger text.
    const int andra = utskrivna - raderade;
    if (andra <= 0) return {};
    if (raderade == 0)
        return u"Alla %1 utskrivna rader hade redan godkänts på en annan arbetsplats. Den här utskriften "
               u"ska inte föras in i dagboken."_s.arg(utskrivna);
    return u"%1 av de %2 utskrivna raderna hade redan godkänts på en annan arbetsplats och finns på den "
           u"verifikationen. Den här utskriften tar med dem en gång till."_s.arg(andra)
               .arg(utskrivna);
}

QStringList saknadekonton(const Session& s, const QList<Verifikatrad>& rader) {
    QStringList saknas;
    // Going through the sums gives each account once, however many lines it has.
    for (const Kontosumma& k : kontosummor(rader))
        // Looked up as the printout looks up the names ("Finns ej" for these).
        if (!hamtamomstyp(s, QString::number(k.konto))) saknas << QString::number(k.konto);
    return saknas;
}
