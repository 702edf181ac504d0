/*
 * Turns payments of open customer invoices into bookings. hamtabetalningsrad makes a row from an
 * open invoice, andrabetalt changes what was paid, and the rows can be kept in the local table
 * kundresbet in between. godkannbetalningar checks each row and hands it to godkannrad, which
 * books it in a transaction of its own, so one refused row does not undo the others. Such a
 * booking moves the invoice from Kundres to the archive, may add interest lines and a rest
 * invoice, and writes two opposite booking orders.
 */
#include "customers/kundbetalning.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/konton.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "core/postlas.h"
#include "core/talformat.h"
#include "core/taltext.h"
#include "customers/kundreskontra.h"
#include "schema/tabeller.h"

#include <QSet>
#include <QTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A text cut to the width of its column, so that a long name never makes a statement fail.
QVariant passa(const QString& tabell, const QString& kolumn, const QString& text) {
    const Tabelldef* t = tabelldef(tabell);
    const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
    // An unknown table or column, or a column without a width, leaves the text uncut.
    return k && k->bredd > 0 ? text.left(k->bredd) : text;
}

// The name and address an invoice's rest and interest lines carry: the customer register's when the
// customer is in it, else those the invoice itself was written with.
struct Kunddata {
    QString namn, adress1, adress2, postnummer, ort, land, kontaktperson, telefon, telefax;
    int kreditdagar = 0;
};

// The answer of hamtakund is read from the session's aktkund fields. The number found there is
// compared with the one asked for, ignoring case and outer blanks, so that another customer's
// address does not end up on the line. A failed lookup counts as not found and falls back on the
// invoice.
Kunddata kunddata(Session& s, const QString& kundnr, const Resultat& faktura) {
    bool iRegistret = false;
    try {
        iRegistret = hamtakund(s, kundnr, u"Kundnummer"_s, QString()) == u"JA"_s &&
                     QString::compare(s.aktkundnummer.trimmed(), kundnr.trimmed(), Qt::CaseInsensitive) == 0;
    } catch (const DbFel&) {
        iRegistret = false;
    }
    if (iRegistret)
        return {s.aktkundnamn,    s.aktkundadress1,    s.aktkundadress2,       s.aktkundpostnummer,
                s.aktkundort,     s.aktkundland,       s.aktkundkontaktperson, s.aktkundtelefon,
                s.aktkundtelefax, s.aktkundkreditdagar};
    return {faktura.text(0, u"Kundnamn"_s),      faktura.text(0, u"Adress1"_s), faktura.text(0, u"Adress2"_s),
            faktura.text(0, u"Postnummer"_s),    faktura.text(0, u"Ort"_s),     faktura.text(0, u"Land"_s),
            faktura.text(0, u"Kontaktperson"_s), faktura.text(0, u"Telefon"_s), faktura.text(0, u"Telefax"_s),
            faktura.heltal(0, u"Kreditdagar"_s)};
}

void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"kundresbet"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"kundresbet"_s);
}

// Archives the amount paid, not the invoice amount: 400 paid on an invoice of 1000 is archived as
// 400, and the other 600 lives on in the rest invoice. The remaining columns come from f, the row
// just deleted from Kundres. Betid holds the payment type and the id together, as in "Bankgiro
// 12".
void arkivera(const Session& s, const Betalningshuvud& h, const Betalningsrad& r, const Resultat& f) {
    const QString id = h.bettyp + u' ' + h.betid;
    auto falt = [&](const char16_t* kolumn) {
        const QString k = QString::fromUtf16(kolumn);
        return passa(u"kundresark"_s, k, f.text(0, k));
    };
    const QStringList kolumner{u"clientid"_s,   u"Fakturanummer"_s, u"Fakturadatum"_s, u"Forfallodatum"_s,
                               u"Kundnamn"_s,   u"Kundnummer"_s,    u"Adress1"_s,      u"Adress2"_s,
                               u"Postnummer"_s, u"Ort"_s,           u"Land"_s,         u"Kontaktperson"_s,
                               u"Telefon"_s,    u"Fakturabelopp"_s, u"Betdatum"_s,     u"Betid"_s,
                               u"Bettyp"_s};
    serverskrivning(s, insattningssats(u"kundresark"_s, kolumner),
                    {s.klientid, f.text(0, u"Fakturanummer"_s), falt(u"Fakturadatum"), falt(u"Forfallodatum"),
                     falt(u"Kundnamn"), falt(u"Kundnummer"), falt(u"Adress1"), falt(u"Adress2"),
                     falt(u"Postnummer"), falt(u"Ort"), falt(u"Land"), falt(u"Kontaktperson"),
                     falt(u"Telefon"), QVariant::fromValue(r.betbelopp),
                     passa(u"kundresark"_s, u"Betdatum"_s, h.betdatum),
                     passa(u"kundresark"_s, u"Betid"_s, id), passa(u"kundresark"_s, u"Bettyp"_s, h.bettyp)});
}

// Puts what is left to pay back into Kundres as an invoice of its own. It keeps the original
// invoice and due dates, so interest on a later payment of the rest still counts from the first
// due date.
void restfaktura(Session& s, const Betalningsrad& r, const Resultat& f) {
    // Each part payment adds one letter: the rest of 1001 is 1001d, and the rest of that is
    // 1001dd.
    const QString nummer = r.fakturanr + u'd';
    // A cut number could lose its d and become the number of the invoice just paid, so a number
    // too long for the column stops the booking of the row instead.
    if (passa(u"Kundres"_s, u"Fakturanummer"_s, nummer).toString() != nummer)
        throw DbFel(u"Restfakturans nummer %1 blir för långt."_s.arg(nummer));
    const Kunddata k = kunddata(s, r.kundnr, f);
    auto t = [](const char16_t* kolumn, const QString& text) {
        return passa(u"Kundres"_s, QString::fromUtf16(kolumn), text);
    };
    const QStringList kolumner{u"clientid"_s,   u"Fakturanummer"_s, u"Fakturadatum"_s, u"Forfallodatum"_s,
                               u"Kundnummer"_s, u"Kundnamn"_s,      u"Adress1"_s,      u"Adress2"_s,
                               u"Postnummer"_s, u"Ort"_s,           u"Land"_s,         u"Kontaktperson"_s,
                               u"Telefon"_s,    u"Kreditdagar"_s,   u"Fakturabelopp"_s};
    serverskrivning(s, insattningssats(u"Kundres"_s, kolumner),
                    {s.klientid, nummer, t(u"Fakturadatum", r.fakturadatum),
                     t(u"Forfallodatum", r.forfallodatum), t(u"Kundnummer", r.kundnr), t(u"Kundnamn", k.namn),
                     t(u"Adress1", k.adress1), t(u"Adress2", k.adress2), t(u"Postnummer", k.postnummer),
                     t(u"Ort", k.ort), t(u"Land", k.land), t(u"Kontaktperson", k.kontaktperson),
                     t(u"Telefon", k.telefon), k.kreditdagar, QVariant::fromValue(r.diff)});
}

// Adds two lines to the customer's interest order: a text line naming the invoice, the amount paid
// and the period, then a price line with the days, the rate and the interest in whole kronor. It
// must run inside the caller's transaction, as the lock has to last until the commit.
void regranta(Session& s, const Betalningshuvud& h, const Betalningsrad& r, const Resultat& f, int dagar,
              int64_t ranta) {
    // Two approvals of one customer's late payments at once would each find no open interest order and take
    // a number each. The customer's lock, held to the commit, makes the second wait until the first has
    // written its lines, and then join them. A lock on the customer's key rather than on a row: before the
    // first line there is no interest row to lock, and the customer may be gone from the register.
    lasposten(s, u"Drojsranta"_s, r.kundnr);
    // An interest order that already has lines for this customer is joined, so several late
    // invoices end up on one order; a number is taken from the series only when there is none.
    QString ordernummer = befintligorder(s, r.kundnr);
    if (ordernummer.isEmpty()) ordernummer = QString::number(taserienummer(s, serie::ordernummer));
    const Kunddata k = kunddata(s, r.kundnr, f);
    const QString fakturatext = u"Faktnr. %1 Belopp %2:- %3 till %4"_s.arg(
        r.fakturanr, taltext(r.betbelopp.toDouble()), r.forfallodatum, h.betdatum);
    const QString rantetext = u"%1 dagar á %2%"_s.arg(QString::number(dagar), taltext(s.ftgdrojsmalsranta));
    const QStringList kolumner{u"clientid"_s,      u"Ordernummer"_s,  u"Orderdatum"_s,
                               u"Ordertid"_s,      u"Kundnamn"_s,     u"Kundnummer"_s,
                               u"Adress1"_s,       u"Adress2"_s,      u"Postnummer"_s,
                               u"Ort"_s,           u"Land"_s,         u"Telefon"_s,
                               u"Telefax"_s,       u"Kreditdagar"_s,  u"Valuta"_s,
                               u"Produktnummer"_s, u"Produktnamn"_s,  u"Antal"_s,
                               u"apris"_s,         u"Prisfaktor"_s,   u"Antiforpackning"_s,
                               u"Kontonummer"_s,   u"Varreferens"_s,  u"Inpris"_s,
                               u"pgrupp"_s,        u"Caenhetspris"_s, u"Enhet"_s,
                               u"Momstyp"_s,       u"Anteckning"_s,   u"Rabatt"_s,
                               u"Extrarab"_s,      u"Ordning"_s,      u"Rest"_s};
    auto t = [](const char16_t* kolumn, const QString& text) {
        return passa(u"Drojsranta"_s, QString::fromUtf16(kolumn), text);
    };
    const Money belopp = Money::kronor(ranta);
    // The text line goes first and so takes its number for Ordning before the price line does. It
    // carries quantity 0 and no price, so only the second line charges anything.
    for (const bool prisrad : {false, true}) {
        const int64_t ordning = taserienummer(s, serie::nastanr);
        serverskrivning(s, insattningssats(u"Drojsranta"_s, kolumner),
                        {s.klientid,
                         ordernummer,
                         s.arbetsdatum,
                         QTime::currentTime().toString(u"hh:mm"_s),
                         t(u"Kundnamn", k.namn),
                         t(u"Kundnummer", r.kundnr),
                         t(u"Adress1", k.adress1),
                         t(u"Adress2", k.adress2),
                         t(u"Postnummer", k.postnummer),
                         t(u"Ort", k.ort),
                         t(u"Land", k.land),
                         t(u"Telefon", k.telefon),
                         t(u"Telefax", k.telefax),
                         10,
                         u"SEK"_s,
                         t(u"Produktnummer", prisrad ? u"Dröjsmålsrta."_s : fakturatext),
                         t(u"Produktnamn", prisrad ? rantetext : QString()),
                         prisrad ? 1 : 0,
                         QVariant::fromValue(prisrad ? belopp : Money()),
                         prisrad ? 1 : 0,
                         QString(),
                         prisrad ? stdkonto::rantaintakt : QString(),
                         u"Ränta"_s,
                         QVariant::fromValue(prisrad ? Money::kronor(1) : Money()),
                         prisrad ? u"DR"_s : QString(),
                         QVariant::fromValue(prisrad ? belopp : Money()),
                         prisrad ? u"st"_s : QString(),
                         1,
                         u"Momsfri"_s,
                         0,
                         0,
                         double(ordning),
                         0});
    }
}

// Books one payment whole or not at all: a DbFel from any step leaves before the commit, and the
// invoice then stays open.
void godkannrad(Session& s, const Betalningshuvud& h, const Betalningsrad& r, const QString& konto) {
    Transaktion t(s);
    // The invoice is taken out of the open ledger first: of two workstations approving the same invoice, the
    // second waits here for the first and then finds nothing left to book.
    const Resultat f = serverskrivningMedSvar(
        s, u"DELETE FROM Kundres WHERE Fakturanummer = ? AND clientid = ? RETURNING *"_s,
        {r.fakturanr, s.klientid});
    // An empty answer means that no open invoice with this number was deleted. Stopping here keeps
    // the same payment from being archived and posted twice.
    if (f.tom())
        throw DbFel(u"fakturan är inte längre obetald; den har troligen bokats från en annan arbetsplats."_s);
    // Interest is charged on the amount paid, not on the whole invoice. What remains open bears
    // its own interest when the rest invoice is paid.
    if (const std::optional<int> dagar = dagarforfallen(r.forfallodatum, h.betdatum))
        if (const std::optional<int64_t> ranta = rantaattdebitera(s, r.betbelopp, *dagar))
            regranta(s, h, r, f, *dagar, *ranta);
    // The invoice no longer stands in Kundres at this point, so f is the source for the columns
    // that the payment row does not carry.
    arkivera(s, h, r, f);
    // Nothing left to pay leaves nothing open: a rest of 0 would stand in the ledger, its totals and the
    // reminder runs as an unpaid invoice.
    if (r.diffbeskrivning == delbetalning && !r.diff.arNoll()) restfaktura(s, r, f);
    const QString text = passa(u"Bokorder"_s, u"Text"_s, r.fakturanr + u' ' + r.kundnamn).toString();
    const QString id = passa(u"Bokorder"_s, u"ID"_s, h.bettyp + u' ' + h.betid).toString();
    // The two orders cancel out: a payment of 400 posts -400 on the customer claims account and
    // 400 on the account of the payment type. Both carry the same text and id, which ties them
    // together.
    skapabokorder(s, kundresbetalningar, h.betdatum, kundfordringskonto, text, -r.betbelopp, QString(), id);
    skapabokorder(s, kundresbetalningar, h.betdatum, konto, text, r.betbelopp, QString(), id);
    t.commit();
}

} // namespace

// Gives nothing when the company has no open invoice with this number.
std::optional<Betalningsrad> hamtabetalningsrad(const Session& s, const QString& fakturanr) {
    const Resultat r = serverlasning(
        s, u"SELECT * FROM Kundres WHERE Fakturanummer = ? AND clientid = ? ORDER BY Fakturanummer"_s,
        {fakturanr, s.klientid});
    if (r.tom()) return std::nullopt;
    Betalningsrad b;
    b.fakturanr = r.text(0, u"Fakturanummer"_s);
    b.kundnr = r.text(0, u"Kundnummer"_s);
    b.kundnamn = r.text(0, u"Kundnamn"_s);
    b.valuta = r.text(0, u"Valuta"_s);
    b.faktbelopp = r.belopp(0, u"Fakturabelopp"_s);
    // The row starts as a full payment, with no difference and no description, so one left
    // unedited clears the invoice.
    b.betbelopp = b.faktbelopp;
    b.fakturadatum = r.text(0, u"Fakturadatum"_s);
    b.forfallodatum = r.text(0, u"Forfallodatum"_s);
    return b;
}

void andrabetalt(Betalningsrad& r, Money betalt) {
    r.betbelopp = betalt;
    // The invoice amount itself is a full payment after all: the row shows and posts as one.
    if (betalt == r.faktbelopp) {
        r.diff = Money();
        r.diffbeskrivning.clear();
        return;
    }
    // An invoice of 1000 with 400 paid leaves 600. With 1200 paid the difference is -200, and that
    // row is marked as a part payment as well.
    r.diff = r.faktbelopp - betalt;
    r.diffbeskrivning = delbetalning;
}

// The values fill Betalningsrad by position, so their order here must follow the order of its
// fields. Sorting by rowid gives the rows back as they were saved.
QList<Betalningsrad> lasbetalningsrader(const Session& s) {
    sakerstallArbetstabell(s);
    const Resultat r = lokallasning(s, u"SELECT * FROM kundresbet ORDER BY rowid"_s);
    QList<Betalningsrad> rader;
    for (int i = 0; i < r.antal(); ++i)
        rader.append({r.text(i, u"Fakturanr"_s), r.text(i, u"kundnr"_s), r.text(i, u"Kundnamn"_s),
                      r.text(i, u"Valuta"_s), r.belopp(i, u"Faktbelopp"_s), r.belopp(i, u"Betbelopp"_s),
                      r.belopp(i, u"Diff"_s), r.text(i, u"Diffbeskrivning"_s), r.text(i, u"Fakturadatum"_s),
                      r.text(i, u"Forfallodatum"_s)});
    return rader;
}

void sparabetalningsrader(const Session& s, const QList<Betalningsrad>& rader) {
    sakerstallArbetstabell(s);
    // The whole list is replaced in one transaction, so a failing insert leaves the previously
    // saved rows in place.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM kundresbet"_s);
    const QString sats =
        insattningssats(u"kundresbet"_s, {u"Fakturanr"_s, u"kundnr"_s, u"Kundnamn"_s, u"Valuta"_s,
                                          u"Faktbelopp"_s, u"Betbelopp"_s, u"Diff"_s, u"Diffbeskrivning"_s,
                                          u"Fakturadatum"_s, u"Forfallodatum"_s});
    for (const Betalningsrad& r : rader)
        lokalskrivning(s, sats,
                       {r.fakturanr, r.kundnr, r.kundnamn, r.valuta, QVariant::fromValue(r.faktbelopp),
                        QVariant::fromValue(r.betbelopp), QVariant::fromValue(r.diff), r.diffbeskrivning,
                        r.fakturadatum, r.forfallodatum});
    t.commit();
}

std::optional<Money> summerabet(const QList<Betalningsrad>& rader) {
    // No rows gives no sum at all, which the caller can tell from rows that add up to 0.
    if (rader.isEmpty()) return std::nullopt;
    Money summa;
    for (const Betalningsrad& r : rader)
        summa += r.betbelopp;
    return summa;
}

// Gives the account for a payment type, or nothing for an unknown one. The names must match
// exactly, case included.
std::optional<QString> betalningskonto(Session& s, const QString& bettyp) {
    // This writes to the session: the company's bank account is replaced by what
    // stdkonto::bankkonto makes of it, whichever payment type was asked for.
    s.ftgbankkonteringsnr = stdkonto::bankkonto(s.ftgbankkonteringsnr);
    if (bettyp == u"Bankgiro"_s) return s.ftgbankkonteringsnr;
    if (bettyp == u"Postgiro"_s) return stdkonto::postgiro;
    if (bettyp == u"Kontant"_s) return stdkonto::kassa;
    if (bettyp == u"Annat"_s) return stdkonto::annat;
    return std::nullopt;
}

// Simple interest on a year of 365 days, rounded down to whole kronor. 10000 kronor paid 30 days
// late at 12 percent gives 10000 * 12 * 30 / 36500 = 98.63, so 98. The product is built in 128
// bits because it can outgrow 64 for large amounts.
int64_t drojsmalsranta(double procentPerAr, Money betalt, int dagarsena) {
    __extension__ using Stort = __int128;
    // The rate in millionths of a percent: a rate typed with decimals is taken exactly as typed.
    const Stort taljare = Stort(std::llround(procentPerAr * 1e6)) * betalt.ra() * dagarsena;
    // Undoes the scaling of the numerator: millionths, percent, the units of Money and the days of
    // the year. Dividing once at the end avoids rounding on the way.
    const Stort namnare = Stort(1000000) * 100 * Money::skala * 365;
    Stort kvot = taljare / namnare;
    // Integer division cuts towards zero, so a negative result with a remainder is moved one down:
    // -98.63 becomes -99, not -98.
    if (taljare % namnare != 0 && taljare < 0) --kvot;
    return int64_t(kvot);
}

// Decides whether a late payment is charged at all: it must be at least ftgrantdagar days late,
// the rate must be above 0, and the interest must reach ftgrantbelopp. Both limits are inclusive.
std::optional<int64_t> rantaattdebitera(const Session& s, Money betalt, int dagarsena) {
    if (dagarsena < s.ftgrantdagar || s.ftgdrojsmalsranta <= 0) return std::nullopt;
    const int64_t ranta = drojsmalsranta(s.ftgdrojsmalsranta, betalt, dagarsena);
    // The limit is compared with the rounded interest: 49.90 has become 49 and falls short of a
    // limit of 50.
    if (Money::kronor(ranta) < s.ftgrantbelopp) return std::nullopt;
    return ranta;
}

QString befintligorder(const Session& s, const QString& kundnr) {
    const Resultat r =
        serverlasning(s, u"SELECT Ordernummer FROM Drojsranta WHERE Kundnummer = ? AND clientid = ?"_s,
                      {kundnr, s.klientid});
    // A failed read must not pass for an empty answer, or regranta would take a new order number
    // although the customer already has an interest order.
    if (!r.ok()) throw r.dbfel();
    return r.tom() ? QString() : r.text(0, u"Ordernummer"_s);
}

// Sorts the rows into bokade and overhoppade, with one message for each skipped row. A failure
// concerning one row does not end the run.
Godkannande godkannbetalningar(Session& s, const Betalningshuvud& h, const QList<Betalningsrad>& rader) {
    Godkannande g;
    const std::optional<QString> konto = betalningskonto(s, h.bettyp);
    // Without an account no row can be posted, so the whole list is skipped under a single message
    // and nothing is written.
    if (!konto) {
        g.overhoppade = rader;
        g.meddelanden.append(
            u"Betalningstypen \"%1\" finns inte. Välj en betalningstyp i listan."_s.arg(h.bettyp));
        return g;
    }
    QSet<QString> sedda;
    for (const Betalningsrad& r : rader) {
        auto hoppaOver = [&](const QString& varfor) {
            g.overhoppade.append(r);
            g.meddelanden.append(u"Faktura %1: %2 Inget har bokats för den."_s.arg(r.fakturanr, varfor));
        };
        if (!r.hamtad()) {
            hoppaOver(u"raden är inte hämtad bland de obetalda fakturorna."_s);
            continue;
        }
        // Only rows that passed the checks are remembered, so a row skipped for its amounts does
        // not block a later correct row for the same invoice.
        if (sedda.contains(r.fakturanr)) {
            hoppaOver(u"fakturan står på två rader."_s);
            continue;
        }
        // A row whose amounts do not add up would archive one amount and leave another open.
        if (r.faktbelopp != r.betbelopp + r.diff) {
            hoppaOver(u"fakturabeloppet %1 är inte det betalda beloppet %2 plus differensen %3."_s.arg(
                formatera(r.faktbelopp, u"Standard"), formatera(r.betbelopp, u"Standard"),
                formatera(r.diff, u"Standard")));
            continue;
        }
        // Marked before the booking, so that a row refused by the database still keeps a second
        // row for the same invoice from being tried in this run.
        sedda.insert(r.fakturanr);
        try {
            godkannrad(s, h, r, *konto);
            g.bokade.append(r);
        } catch (const DbFel& f) {
            // The text of the error becomes the reason in the message, such as an invoice already
            // booked elsewhere or a rest number that is too long.
            hoppaOver(meddelandetext(f));
        }
    }
    return g;
}
