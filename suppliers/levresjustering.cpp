/*
 * Fetches one open supplier invoice and replaces it by up to three parts whose amounts add up to
 * the original. hamtalevres gives the row, balansera keeps the three amounts in balance while they
 * are edited, and registreralevres deletes the row and inserts the parts in one transaction. The
 * fetched Levrespost has to be kept until the save, since it supplies both the expected total and
 * the columns that the parts inherit.
 */
#include "suppliers/levresjustering.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "schema/tabeller.h"

using namespace Qt::StringLiterals;

namespace {

// Gives 0 when the table or the column is not in the schema; kravRyms reads 0 as no limit.
int bredd(const QString& kolumn) {
    const Tabelldef* t = tabelldef(u"Levres"_s);
    const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
    return k ? k->bredd : 0;
}

void kravRyms(const QString& kolumn, const QString& rubrik, const QString& text) {
    const int b = bredd(kolumn);
    // The full width is allowed: a column of 10 takes 10 characters and refuses 11.
    if (b > 0 && text.size() > b) throw DbFel(u"%1 får vara högst %2 tecken."_s.arg(rubrik).arg(b));
}

} // namespace

std::optional<Levrespost> hamtalevres(const Session& s, const QString& levresnr) {
    const Resultat r =
        serverlasning(s, u"SELECT * FROM Levres WHERE clientid = ? AND Levresnr = ? ORDER BY Levresnr"_s,
                      {s.klientid, levresnr});
    // A failed read must not look like a missing invoice, so it throws, while an empty result
    // gives nullopt. If several rows share the number the first is used, and registreralevres then
    // refuses to save.
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return std::nullopt;
    const auto t = [&](const char* k) { return r.text(0, QLatin1String(k)); };
    Levrespost p;
    p.levresnr = t("Levresnr");
    p.fakturanr = t("Fakturanr");
    p.fakturadatum = t("Fakturadatum");
    p.forfallodatum = t("Forfallodatum");
    p.levnamn = t("Levnamn");
    p.adress1 = t("Adress1");
    p.adress2 = t("Adress2");
    p.postnummer = t("Postnummer");
    p.ort = t("Ort");
    p.land = t("Land");
    p.telefon = t("Telefon");
    p.telefax = t("Telefax");
    p.kontaktperson = t("Kontaktperson");
    p.bankgiro = t("bankgiro");
    p.postgiro = t("postgiro");
    p.bankkonto = t("bankkonto");
    p.vartkundnr = t("Vartkundnr");
    p.valuta = t("Valuta");
    p.belopp = r.belopp(0, u"Fakturabelopp"_s);
    return p;
}

// falt counts from 1 but b from 0. With 1000 fetched and 400, 600, 0 in the fields, changing the
// third to 100 makes the second 500; changing the second to 300 instead makes the third 300. A
// first amount of 1200 turns the second into -200, and the sum still holds. Other values of falt
// change nothing.
void balansera(int falt, Money hamtat, std::array<Money, 3>& b) {
    if (falt == 2)
        b[2] = hamtat - b[0] - b[1];
    else if (falt == 1 || falt == 3)
        b[1] = hamtat - b[0] - b[2];
}

void registreralevres(const Session& s, const Levrespost& h, const Levresdelar& d) {
    const Money summa = d.belopp[0] + d.belopp[1] + d.belopp[2];
    // Compared exactly and before the transaction starts, as are the widths below, so bad input
    // never reaches the ledger.
    if (summa != h.belopp)
        throw DbFel(u"Delbeloppen blir tillsammans %1 men fakturan är på %2. Inget har sparats."_s.arg(
            formatera(summa, u"Standard"), formatera(h.belopp, u"Standard")));
    static const char suffix[] = {'a', 'b', 'c'};
    // All suffixes are one character long, so testing with "a" covers the three. A part that is
    // split again grows by one more: "17a" becomes "17aa", and a number that already fills its
    // column is refused.
    kravRyms(u"Levresnr"_s, u"Levresnr med tillägg"_s, h.levresnr + u'a');
    kravRyms(u"Fakturanr"_s, u"Fakt.nr."_s, d.fakturanr);
    kravRyms(u"Fakturadatum"_s, u"Fakt.datum"_s, d.fakturadatum);
    kravRyms(u"bankgiro"_s, u"Bankgironr."_s, d.bankgiro);
    kravRyms(u"postgiro"_s, u"Postgironr."_s, d.postgiro);
    // All three dates are tested, even that of a part whose amount is 0 and which is not written.
    for (const QString& f : d.forfallodatum)
        kravRyms(u"Forfallodatum"_s, u"Förfallodatum"_s, f);

    // The value list in the loop below follows this order exactly; the two must be changed
    // together.
    const QStringList kolumner{u"clientid"_s,      u"Levresnr"_s,      u"Fakturanr"_s, u"Fakturadatum"_s,
                               u"Forfallodatum"_s, u"Levnamn"_s,       u"Adress1"_s,   u"Adress2"_s,
                               u"Postnummer"_s,    u"Ort"_s,           u"Land"_s,      u"Telefon"_s,
                               u"Telefax"_s,       u"Kontaktperson"_s, u"postgiro"_s,  u"bankgiro"_s,
                               u"bankkonto"_s,     u"Komment"_s,       u"Status"_s,    u"Vartkundnr"_s,
                               u"Fakturabelopp"_s, u"Valuta"_s,        u"Orgbelopp"_s};
    const QString insert = insattningssats(u"Levres"_s, kolumner);
    Transaktion t(s);
    // Exactly the fetched invoice must still be open: two rows under one number would both go and one
    // invoice be lost.
    const int borta = serverskrivning(s, u"DELETE FROM Levres WHERE Levresnr = ? AND clientid = ?"_s,
                                      {h.levresnr, s.klientid});
    // Thrown before the commit, so the deletion does not stand.
    if (borta != 1)
        throw DbFel(
            borta == 0
                ? u"Faktura %1 finns inte längre bland de obetalda fakturorna. Inget har sparats."_s.arg(
                      h.levresnr)
                : u"Levresnr %1 finns på flera obetalda fakturor. Inget har sparats."_s.arg(h.levresnr));
    for (int i = 0; i < 3; ++i) {
        // Part a is written even when its amount is 0, so the invoice cannot vanish. The letter
        // follows the position: 400, 0 and 600 give "a" and "c" but no "b".
        if (i > 0 && d.belopp[i].arNoll()) continue;
        // Used for both Fakturabelopp and Orgbelopp: the original amount of a part is its own
        // share, not the total of the invoice it came from.
        const QVariant belopp = QVariant::fromValue(d.belopp[i]);
        serverskrivning(s, insert,
                        {s.klientid,
                         h.levresnr + QLatin1Char(suffix[i]),
                         d.fakturanr,
                         d.fakturadatum,
                         d.forfallodatum[i],
                         h.levnamn,
                         h.adress1,
                         h.adress2,
                         h.postnummer,
                         h.ort,
                         h.land,
                         h.telefon,
                         h.telefax,
                         h.kontaktperson,
                         d.postgiro,
                         d.bankgiro,
                         h.bankkonto,
                         u"Justerat"_s,
                         QString(),
                         h.vartkundnr,
                         belopp,
                         h.valuta,
                         belopp});
    }
    t.commit();
}
