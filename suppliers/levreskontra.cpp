/*
 * Fills the local work table levres from the server's open ledger and archive, and hands its rows
 * to the grid and the payment run. levresurval empties the table, has lasningar choose the reads
 * for the listing and kopiera move the rows over; levresrader then reads them back in the wanted
 * order. The table is the state they share: vaxlalevresmarkering changes marks in it by row id,
 * and a new listing replaces both rows and marks. summaskuld works on the list from levresrader,
 * so that list has to be read again after a mark has changed.
 */
#include "suppliers/levreskontra.h"

#include "core/databas.h"
#include "customers/kundreskontra.h"
#include "schema/tabeller.h"

using namespace Qt::StringLiterals;

namespace {

// One server read of a listing: the statement and its values, and whether a row whose ledger number
// begins with a capital D is passed over.
struct Lasning {
    QString sats;
    // Bound to the question marks of sats in order.
    Parametrar p;
    bool utanD = false;
};

// What t means depends on the listing: a date for the due-date, debt-at-a-date and payment
// listings, the start of a supplier name for Perlev and Perlevbetald, and a ledger number for
// Fromnr. The total listing ignores it.
QList<Lasning> lasningar(const Session& s, Levresurval u, const QString& t) {
    const QString namn = borjarMedVillkor(serverbackend(s), u"Levnamn"_s);
    // A giro number counts by its length without trailing blanks.
    const auto giro = [&](const char* kolumn) {
        // The column name is put into the text because a placeholder can stand only for a value.
        // "12345   " counts as five characters and is left out, "123456" is taken, and a NULL
        // number fails the comparison and is left out as well.
        return Lasning{u"SELECT * FROM Levres WHERE clientid = ? AND Forfallodatum <= ? "
                       u"AND length(rtrim(%1)) > 5 ORDER BY Levnamn NULLS FIRST, Levresnr NULLS FIRST"_s.arg(
                           QLatin1String(kolumn)),
                       {s.klientid, t}};
    };
    switch (u) {
    case Levresurval::Totalleverantorsskuld:
        return {{u"SELECT * FROM Levres WHERE clientid = ? ORDER BY Levresnr NULLS FIRST"_s, {s.klientid}}};
    case Levresurval::Forfallodatum:
        return {{u"SELECT * FROM Levres WHERE clientid = ? AND Forfallodatum <= ? ORDER BY Forfallodatum, "
                 u"Levresnr NULLS FIRST"_s,
                 {s.klientid, t}}};
    // The debt on a past day needs both tables: invoices still open, and those since archived but
    // paid after that day. An invoice dated the 10th and paid the 25th is in the listing for the
    // 20th but not in the one for the 25th.
    case Levresurval::Levskuldperdatum:
        return {{u"SELECT * FROM Levres WHERE clientid = ? AND Fakturadatum <= ? ORDER BY Fakturadatum, "
                 u"Levresnr NULLS FIRST"_s,
                 {s.klientid, t}},
                {u"SELECT * FROM Levresarkiv WHERE clientid = ? AND Fakturadatum <= ? AND Betdatum > ? "
                 u"ORDER BY Fakturadatum, Levresnr NULLS FIRST"_s,
                 {s.klientid, t, t}}};
    case Levresurval::Bankgiro:
        return {giro("bankgiro")};
    case Levresurval::Postgiro:
        return {giro("postgiro")};
    case Levresurval::Manuell:
        return {
            {u"SELECT * FROM Levres WHERE clientid = ? AND Forfallodatum <= ? ORDER BY Levnamn NULLS FIRST, "
             u"Levresnr NULLS FIRST"_s,
             {s.klientid, t}}};
    case Levresurval::Perlevbetald:
        return {{u"SELECT * FROM Levresarkiv WHERE clientid = ? AND %1 ORDER BY Forfallodatum NULLS FIRST, "
                 u"Levresnr NULLS FIRST"_s.arg(namn),
                 {s.klientid, borjarMedVarde(t)}}};
    case Levresurval::Perlev:
        return {
            {u"SELECT * FROM Levres WHERE clientid = ? AND %1 ORDER BY Levnamn, Forfallodatum NULLS FIRST, "
             u"Levresnr NULLS FIRST"_s.arg(namn),
             {s.klientid, borjarMedVarde(t)}}};
    case Levresurval::Fromnr: {
        const QString sats =
            u"SELECT * FROM %1 WHERE clientid = ? AND Levresnr >= ? ORDER BY Levresnr NULLS FIRST"_s;
        // Open invoices are read first and archived ones after them, so in insertion order the two
        // groups are not mixed, even though each is sorted by number. The last value sets utanD
        // for both reads.
        return {{sats.arg(u"Levres"_s), {s.klientid, t}, true},
                {sats.arg(u"Levresarkiv"_s), {s.klientid, t}, true}};
    }
    }
    return {};
}

// The work table's columns as the listings fill them, and the server column each is read from.
const std::pair<const char16_t*, const char16_t*> textkolumner[] = {
    {u"levresnummer", u"Levresnr"},
    {u"levnamn", u"Levnamn"},
    {u"adress1", u"Adress1"},
    {u"adress2", u"Adress2"},
    {u"postnummer", u"Postnummer"},
    {u"ort", u"Ort"},
    {u"land", u"Land"},
    {u"telefon", u"Telefon"},
    {u"telefax", u"Telefax"},
    {u"kontaktperson", u"Kontaktperson"},
    {u"fakturanummer", u"Fakturanr"},
    {u"valuta", u"Valuta"},
    {u"förfallodatum", u"Forfallodatum"},
    {u"bankgiro", u"bankgiro"},
    {u"postgiro", u"postgiro"},
    {u"bank", u"bankkonto"},
    {u"vårtkundnr", u"Vartkundnr"},
    {u"regdatum", u"Fakturadatum"},
    {u"betdatum", u"Betdatum"},
    {u"betid", u"Betid"},
};

QString insattning() {
    QStringList k;
    // The names are quoted because some hold letters such as å and ö. Columns come in the order of
    // textkolumner followed by the four below, and kopiera must append its values in just that
    // order.
    for (const auto& [arbete, _] : textkolumner)
        k << u"\""_s + QString::fromUtf16(arbete) + u"\""_s;
    k << u"belopp"_s << u"orgbelopp"_s << u"Status"_s << u"dagar"_s;
    return insattningssats(u"levres"_s, k);
}

// Copies one server result into the work table, giving every row the same status. It adds rows and
// never clears, which lets a listing with two reads collect both.
void kopiera(const Session& s, const Resultat& r, const Lasning& l, const QString& status, bool medDagar) {
    const QString sats = insattning();
    for (int i = 0; i < r.antal(); ++i) {
        const QString nr = r.text(i, u"Levresnr"_s);
        // Only a capital D: the journal's own ledger numbers never begin with one.
        if (l.utanD && nr.startsWith(u'D')) continue;
        Parametrar v;
        for (const auto& [_, server] : textkolumner)
            v << r.text(i, QString::fromUtf16(server));
        std::optional<int> dagar;
        // Days left to the due date: negative once it has passed.
        if (medDagar) dagar = dagarforfallen(s.arbetsdatum, r.text(i, u"Forfallodatum"_s));
        // An unset dagar is stored as NULL rather than 0, so that a listing without day counts is
        // not taken for one where everything falls due today.
        v << QVariant::fromValue(r.belopp(i, u"Fakturabelopp"_s))
          << QVariant::fromValue(r.belopp(i, u"Orgbelopp"_s)) << status
          << (dagar ? QVariant(*dagar) : QVariant());
        lokalskrivning(s, sats, v);
    }
}

// Rows are inserted in the order the server sorted them, so rowid gives back the listing's own
// order. It also settles the order of rows that share a ledger number.
QString ordningssats(Levresordning o) {
    return o == Levresordning::Levresnummer ? u" ORDER BY levresnummer, rowid"_s : u" ORDER BY rowid"_s;
}

// Called by both levresurval and levresrader, so the grid can be read before any listing has been
// made.
void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"levres"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"levres"_s);
}

} // namespace

// The same three listings for which betalsatt gives a payment; a new payment listing has to be
// added in both places.
bool arBetalningsurval(Levresurval u) {
    return u == Levresurval::Bankgiro || u == Levresurval::Postgiro || u == Levresurval::Manuell;
}

// The text proposed for a listing, which levresurval takes as urvaltext: a supplier name, a ledger
// number or, for the date listings, the work date.
QString levresforval(const Session& s, Levresurval u) {
    switch (u) {
    case Levresurval::Totalleverantorsskuld:
        return {};
    case Levresurval::Perlevbetald:
    case Levresurval::Perlev:
        return u"Kundnamn"_s;
    case Levresurval::Fromnr:
        // The journal begins the ledger numbers it gives with the fiscal year's id.
        return s.rakenskapsid;
    default:
        return s.arbetsdatum;
    }
}

QString levresurval(const Session& s, Levresurval u, const QString& urvaltext, bool avmark) {
    sakerstallArbetstabell(s);
    const bool total = u == Levresurval::Totalleverantorsskuld;
    // The total listing is marked whatever avmark says, so summaskuld over it gives the whole
    // debt. Other listings start marked unless avmark is set.
    const QString status = total || !avmark ? betalningsmarkering : QString();
    // Clearing and refilling belong to one local transaction, separate from the server reads made
    // while it is open.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM levres"_s);
    QString fel;
    for (const Lasning& l : lasningar(s, u, urvaltext)) {
        const Resultat r = serverlasning(s, l.sats, l.p);
        if (!r.ok()) {
            // A failed read ends the loop, but the commit below still runs: the former listing is
            // gone and rows from an earlier read stay. A returned text therefore means that the
            // table does not hold the full listing.
            fel = u"Leverantörsreskontran kunde inte läsas: "_s + meddelandetext(r.dbfel());
            break;
        }
        // total is passed as medDagar, so only the total listing gets its days counted.
        kopiera(s, r, l, status, total);
    }
    t.commit();
    return fel;
}

// The headings match the first 23 columns of levresgridsats by position, so a column moved in one
// must be moved in the other.
const QStringList& levresgridrubriker() {
    static const QStringList r{
        u"Levresnr"_s, u"Levnamn"_s,    u"Fakturanummer"_s, u"Regdatum"_s, u"Förfallodatum"_s, u"Valuta"_s,
        u"Belopp"_s,   u"Dagar"_s,      u"Betdatum"_s,      u"BetID"_s,    u"Status"_s,        u"Adress1"_s,
        u"Adress2"_s,  u"Postnummer"_s, u"Ort"_s,           u"Land"_s,     u"Kontaktperson"_s, u"Telefon"_s,
        u"Telefax"_s,  u"Postgiro"_s,   u"Bankgiro"_s,      u"Bank"_s,     u"Vårtkundnr"_s};
    return r;
}

// orgbelopp and radid come last because they have no heading. radid carries the rowid that
// vaxlalevresmarkering needs to find the row again.
QString levresgridsats(Levresordning o) {
    return u"SELECT levresnummer, levnamn, fakturanummer, regdatum, \"förfallodatum\", valuta, belopp, "
           u"dagar, "
           u"betdatum, betid, Status, adress1, adress2, postnummer, ort, land, kontaktperson, telefon, "
           u"telefax, "
           u"postgiro, bankgiro, bank, \"vårtkundnr\", orgbelopp, rowid AS radid FROM levres"_s +
           ordningssats(o);
}

QList<Levresrad> levresrader(const Session& s, Levresordning o) {
    sakerstallArbetstabell(s);
    const Resultat r = lokallasning(s, levresgridsats(o));
    QList<Levresrad> rader;
    for (int i = 0; i < r.antal(); ++i) {
        Levresrad l;
        // Good only until the next levresurval, which deletes the rows and inserts new ones.
        l.radid = r.varde(i, u"radid"_s).toLongLong();
        l.levresnummer = r.text(i, u"levresnummer"_s);
        l.levnamn = r.text(i, u"levnamn"_s);
        l.fakturanummer = r.text(i, u"fakturanummer"_s);
        l.regdatum = r.text(i, u"regdatum"_s);
        l.forfallodatum = r.text(i, u"förfallodatum"_s);
        l.betdatum = r.text(i, u"betdatum"_s);
        l.betid = r.text(i, u"betid"_s);
        l.valuta = r.text(i, u"valuta"_s);
        l.bankgiro = r.text(i, u"bankgiro"_s);
        l.postgiro = r.text(i, u"postgiro"_s);
        l.bank = r.text(i, u"bank"_s);
        l.vartkundnr = r.text(i, u"vårtkundnr"_s);
        l.belopp = r.belopp(i, u"belopp"_s);
        l.orgbelopp = r.belopp(i, u"orgbelopp"_s);
        // NULL must be tested first, or a row without a day count would be given a number.
        if (!r.varde(i, u"dagar"_s).isNull()) l.dagar = r.heltal(i, u"dagar"_s);
        l.status = r.text(i, u"Status"_s);
        rader.append(l);
    }
    return rader;
}

// The mark is read from the table and not taken from the caller, so the switch starts from what is
// stored. A row id that is no longer there changes nothing.
void vaxlalevresmarkering(const Session& s, qint64 radid) {
    const Resultat r = lokallasning(s, u"SELECT Status FROM levres WHERE rowid = ?"_s, {radid});
    if (r.tom()) return;
    lokalskrivning(s, u"UPDATE levres SET Status = ? WHERE rowid = ?"_s,
                   {vaxladMarkering(r.text(0, u"Status"_s)), radid});
}

// Marked rows are chosen with the same test as in the payment run, so the sum covers the rows that
// would be paid. Credit notes lower it: 500 and -100 give 400.
Money summaskuld(const QList<Levresrad>& rader) {
    Money summa;
    for (const Levresrad& r : rader)
        if (arMarkerad(r.status)) summa += r.belopp;
    return summa;
}
