/*
 * Copies a selection of customer invoices from the server into the local work table kundres, and
 * reads that table back for the grid, the total and the marks. A listing empties the table, then
 * runs one or two server reads and streams their rows in, with the days overdue worked out on the
 * way. The later readers see whatever the latest listing left there, and know a row by its rowid,
 * which also records the order of insertion. Separate from this, the last functions look up a
 * single item on the server and replace it there.
 */
#include "customers/kundreskontra.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "core/radskrivning.h"
#include "schema/tabeller.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// How a listing copies its rows: which server statement, whether the payment date is copied, what Dagar
// counts to, and whether the rows start marked.
struct Kopia {
    QString sats;
    // The values for the question marks in sats, in the same order.
    Parametrar p;
    bool betdatum = false;
    // Needs betdatum as well: without it the payment date is not read, and Dagar becomes null for
    // the whole copy.
    bool dagarTillBetdatum = false;
    bool markera = false;
};

// The copies are carried out in the order given here, which becomes the order of insertion. A
// selection not known here gives no copies, and the listing is then empty.
QList<Kopia> kopior(const Session& s, Reskontraurval u, const QString& text) {
    const Backend b = serverbackend(s);
    const QString namn = borjarMedVillkor(b, u"Kundnamn"_s);
    switch (u) {
    case Reskontraurval::Totalkundfordran:
        return {
            {u"SELECT * FROM Kundres WHERE clientid = ? ORDER BY Fakturanummer NULLS FIRST"_s, {s.klientid}}};
    case Reskontraurval::Fromfaktnr: {
        // The same statement serves the open items and the archive; only the table name differs,
        // and the payment date is copied from the archive alone.
        const QString sats =
            u"SELECT * FROM %1 WHERE Fakturanummer >= ? AND clientid = ? ORDER BY Fakturanummer NULLS FIRST"_s;
        return {{sats.arg(u"Kundres"_s), {text, s.klientid}, false, false, true},
                {sats.arg(u"kundresark"_s), {text, s.klientid}, true, false, true}};
    }
    case Reskontraurval::Perkundbetald:
        return {{u"SELECT * FROM kundresark WHERE %1 AND clientid = ? "
                 u"ORDER BY Kundnamn, Fakturadatum NULLS FIRST, Fakturanummer NULLS FIRST"_s.arg(namn),
                 {borjarMedVarde(text), s.klientid},
                 true,
                 true,
                 false}};
    case Reskontraurval::Perkund:
        return {
            {u"SELECT * FROM Kundres WHERE %1 AND clientid = ? ORDER BY Kundnamn, Fakturanummer NULLS FIRST"_s
                 .arg(namn),
             {borjarMedVarde(text), s.klientid}}};
    case Reskontraurval::Perdatum:
        // The items as they stood on the given day: those in Kundres invoiced by then, and from
        // the archive those invoiced by then but paid later. An item paid on the very day is left
        // out, since Betdatum must be greater.
        return {{u"SELECT * FROM Kundres WHERE Fakturadatum <= ? AND clientid = ? "
                 u"ORDER BY Kundnamn NULLS FIRST, Fakturadatum, Fakturanummer NULLS FIRST"_s,
                 {text, s.klientid},
                 false,
                 false,
                 true},
                {u"SELECT * FROM kundresark WHERE Fakturadatum <= ? AND Betdatum > ? AND clientid = ? "
                 u"ORDER BY Kundnamn NULLS FIRST, Forfallodatum NULLS FIRST, Fakturanummer NULLS FIRST"_s,
                 {text, text, s.klientid},
                 true,
                 false,
                 true}};
    case Reskontraurval::Forfallodatum:
        // Namesakes kept apart by their numbers, so that each customer's items stand together for the
        // reminder letters.
        return {
            {u"SELECT * FROM Kundres WHERE Forfallodatum <= ? AND clientid = ? "
             u"ORDER BY Kundnamn NULLS FIRST, Kundnummer NULLS FIRST, Forfallodatum, Fakturanummer NULLS FIRST"_s,
             {text, s.klientid},
             false,
             false,
             true}};
    }
    return {};
}

// The order is a contract with kopiera, which sets the values by place: 0 to 11 the texts, 12 to
// 15 payment date, invoice date, amount and due date, 16 reminders, 17 days and 18 the mark. A
// column put in between shifts the places after it.
const QStringList arbetskolumner{
    u"fakturanummer"_s,    u"Kundnummer"_s,   u"Kundnamn"_s,      u"adress1"_s,
    u"adress2"_s,          u"postnummer"_s,   u"ort"_s,           u"land"_s,
    u"telefon"_s,          u"telefax"_s,      u"kontaktperson"_s, u"valuta"_s,
    u"betdatum"_s,         u"fakturadatum"_s, u"fakturabelopp"_s, u"förfallodatum"_s,
    u"antalpåminnelser"_s, u"dagar"_s,        u"Status"_s};

char16_t tecken(QChar c) {
    return c.unicode();
}
char16_t tecken(char c) {
    // Through uchar, so that a byte above 127 becomes 128 to 255 and is not sign-extended where
    // char is signed.
    return char16_t(uchar(c));
}

// A date "yyyy-mm-dd" read digit by digit; nothing when the text has another form.
template <class Text> std::optional<QDate> isodatum(const Text& t) {
    if (t.size() != 10 || tecken(t[4]) != u'-' || tecken(t[7]) != u'-') return std::nullopt;
    int v[8];
    int n = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t c = tecken(t[i]);
        if (c < u'0' || c > u'9') return std::nullopt;
        v[n++] = c - u'0';
    }
    // Ten well-placed characters need not be a real date: month 13 gives an invalid QDate here,
    // not an empty optional, so callers must still test isValid.
    return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
}

// A date "yyyy-mm-dd"; anything else as QDate reads it.
QDate datum(const QString& t) {
    if (const auto d = isodatum(t)) return *d;
    return QDate::fromString(t, u"yyyy-MM-dd"_s);
}
QDate datum(QByteArrayView utf8) {
    if (const auto d = isodatum(utf8)) return *d;
    return QDate::fromString(QString::fromUtf8(utf8), u"yyyy-MM-dd"_s);
}

// The rows of one server read streamed into the work table: the columns found once, each row's values set
// on one prepared insert. A text goes from the read to the write as the database holds it where both are
// SQLite, with no QString in between. Gives the message of a read that failed on the way; a failing write
// throws.
QString kopiera(const Session& s, Radlasning& l, Radskrivning& w, const Kopia& k) {
    // Filled in the order of the first 17 work columns, so an index in kol is also the place in
    // the insert.
    int kol[17];
    int n = 0;
    for (const char16_t* namn :
         {u"Fakturanummer", u"Kundnummer", u"Kundnamn", u"Adress1", u"Adress2", u"Postnummer", u"Ort",
          u"Land", u"Telefon", u"Telefax", u"Kontaktperson", u"Valuta", u"Betdatum", u"Fakturadatum",
          u"Fakturabelopp", u"Forfallodatum", u"Antalpaminnelser"})
        kol[n++] = l.kolumn(QStringView(namn));
    // Names for the indexes from 12 on, where the columns need more than a plain text copy.
    enum { Betdatum = 12, Fakturadatum, Fakturabelopp, Forfallodatum, Antalpaminnelser };
    const QDate arbetsdatum = datum(s.arbetsdatum);
    // The text of column kolumn into place i, and the date it holds when d asks for it.
    auto flytta = [&](int i, int kolumn, QDate* d = nullptr) {
        if (const std::optional<QByteArrayView> u = l.utf8(kolumn)) {
            w.text(i, *u);
            if (d) *d = datum(*u);
        } else {
            const QString t = l.text(kolumn);
            w.text(i, t);
            if (d) *d = datum(t);
        }
    };
    // Set once before the loop: the mark is the same for the whole copy, and no row touches place
    // 18 again.
    w.text(18, k.markera ? u"X"_s : QString());
    for (;;) {
        // Only the step to the next row is guarded. A failing write is thrown on to the caller,
        // past the commit in kundresurval.
        try {
            if (!l.nasta()) return {};
        } catch (const DbFel& e) {
            return meddelandetext(e);
        }
        for (int i = 0; i < 12; ++i)
            flytta(i, kol[i]);
        QDate betdatum;
        if (k.betdatum)
            flytta(12, kol[Betdatum], &betdatum);
        else
            w.text(12, QString());
        flytta(13, kol[Fakturadatum]);
        w.belopp(14, l.belopp(kol[Fakturabelopp]));
        QDate forfall;
        flytta(15, kol[Forfallodatum], &forfall);
        w.heltal(16, std::llround(l.tal(kol[Antalpaminnelser])));
        // Days are counted from the due date to the reference, so they are positive when overdue:
        // due on the 10th and counted to the 15th gives 5, counted to the 7th gives -3. If either
        // date is missing or unreadable the value is null, which keeps it apart from 0, due that
        // very day.
        const QDate ref = k.dagarTillBetdatum ? betdatum : arbetsdatum;
        if (forfall.isValid() && ref.isValid())
            w.heltal(17, forfall.daysTo(ref));
        else
            w.null(17);
        w.kor();
    }
}

void sakerstallArbetstabell(const Session& s) {
    // Asked of the schema with one kept statement: the driver's list of every table took 7 MB of SQLite's
    // memory at each total and each listing.
    const Resultat r = lokallasning(
        s, u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kundres' COLLATE NOCASE"_s);
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) skapaarbetstabell(s, u"kundres"_s);
}

// rowid comes last to settle ties. Without it, rows with equal keys could come in one order from
// the grid statement and in another from the key statement.
QString ordningssats(Reskontraordning o) {
    switch (o) {
    case Reskontraordning::Fakturanummer:
        return u" ORDER BY fakturanummer, rowid"_s;
    case Reskontraordning::KundnamnFakturadatum:
        return u" ORDER BY Kundnamn, fakturadatum, rowid"_s;
    case Reskontraordning::Tillagd:
        break;
    }
    // In the order of insertion, which is the order the server statements sorted the rows in.
    return u" ORDER BY rowid"_s;
}

bool sammaNyckel(const QString& a, const QString& b) {
    return jamforelsenyckel(a) == jamforelsenyckel(b);
}

} // namespace

// The two selections with an order here are those that read both the open items and the archive.
// Their rows arrive as two sorted runs after each other, and must be sorted again to be merged.
std::optional<Reskontraordning> urvalsordning(Reskontraurval u) {
    if (u == Reskontraurval::Fromfaktnr) return Reskontraordning::Fakturanummer;
    if (u == Reskontraurval::Perdatum) return Reskontraordning::KundnamnFakturadatum;
    return std::nullopt;
}

std::optional<int> dagarforfallen(const QString& forfallodatum, const QString& referensdatum) {
    const QDate forfall = datum(forfallodatum);
    const QDate referens = datum(referensdatum);
    if (!forfall.isValid() || !referens.isValid()) return std::nullopt;
    return int(forfall.daysTo(referens));
}

// Gives an empty text when the copies succeeded, otherwise the message for the user. A failed read
// still ends in the commit: the earlier listing is gone and the table holds the reads completed
// before the failure.
QString kundresurval(const Session& s, Reskontraurval u, const QString& urvaltext) {
    sakerstallArbetstabell(s);
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM kundres"_s);
    QString fel;
    Radskrivning w(lokaldatabas(s), insattningssats(u"kundres"_s, arbetskolumner));
    for (const Kopia& k : kopior(s, u, urvaltext)) {
        // A read that fails on the way leaves none of its rows: the table holds the reads before it.
        const Resultat sista = lokallasning(s, u"SELECT COALESCE(MAX(rowid), 0) FROM kundres"_s);
        if (!sista.ok()) throw sista.dbfel();
        // The highest rowid before this read, 0 for the first since the table has just been
        // emptied. New rows get higher numbers, so the rows of one read can be told apart
        // afterwards.
        const qint64 fore = sista.varde(0, 0).toLongLong();
        std::optional<Radlasning> l;
        // Opening the read can fail as well as stepping through it; both end up in fel and are
        // handled alike below.
        try {
            l.emplace(s, k.sats, k.p);
        } catch (const DbFel& e) {
            fel = meddelandetext(e);
        }
        if (l) fel = kopiera(s, *l, w, k);
        if (!fel.isEmpty()) {
            // If the first read put in rows 1 to 40 and the second failed after seven, fore is 40
            // and rows 41 to 47 go.
            lokalskrivning(s, u"DELETE FROM kundres WHERE rowid > ?"_s, {fore});
            fel = u"Reskontran kunde inte läsas: "_s + fel;
            break;
        }
    }
    t.commit();
    return fel;
}

namespace {
// The NULL columns hold places for fields that the listing does not copy into the work table.
// rowid comes last under the name radid, for the calls that take a single row.
const QString gridkolumner =
    u"SELECT fakturanummer, fakturadatum, förfallodatum, betdatum, antalpåminnelser, Kundnamn, Kundnummer, "
    u"adress1, adress2, postnummer, ort, land, kontaktperson, NULL AS Kreditdagar, telefon, telefax, NULL AS "
    u"Komment1, NULL AS Komment2, valuta, fakturabelopp, dagar, Status, rowid AS radid FROM kundres"_s;
} // namespace

QString kundresgridsats(Reskontraordning o) {
    return gridkolumner + ordningssats(o);
}

// The keys in the same order as kundresgridsats gives its rows, so the nth key belongs to the nth
// row as long as the table is unchanged.
QString kundresnyckelsats(Reskontraordning o) {
    return u"SELECT rowid FROM kundres"_s + ordningssats(o);
}

// The one parameter is the rowid; the columns are those of the grid statement, so a single row can
// be read again in the same form.
QString kundresradsats() {
    return gridkolumner + u" WHERE rowid = ?"_s;
}

void kundresrader(const Session& s, Reskontraordning o, const std::function<void(const Kundresrad&)>& rad) {
    sakerstallArbetstabell(s);
    Radlasning l(lokaldatabas(s), kundresgridsats(o));
    const int radid = l.kolumn(u"radid"), fakturanummer = l.kolumn(u"fakturanummer"),
              fakturadatum = l.kolumn(u"fakturadatum"), forfallodatum = l.kolumn(u"förfallodatum"),
              betdatum = l.kolumn(u"betdatum"), kundnamn = l.kolumn(u"Kundnamn"),
              kundnummer = l.kolumn(u"Kundnummer"), adress1 = l.kolumn(u"adress1"),
              adress2 = l.kolumn(u"adress2"), postnummer = l.kolumn(u"postnummer"), ort = l.kolumn(u"ort"),
              valuta = l.kolumn(u"valuta"), fakturabelopp = l.kolumn(u"fakturabelopp"),
              dagar = l.kolumn(u"dagar"), antalpaminnelser = l.kolumn(u"antalpåminnelser"),
              status = l.kolumn(u"Status");
    // One record is reused for the whole read, so rad must copy what it wants to keep after it
    // returns.
    Kundresrad k;
    while (l.nasta()) {
        k.radid = l.varde(radid).toLongLong();
        k.fakturanummer = l.text(fakturanummer);
        k.fakturadatum = l.text(fakturadatum);
        k.forfallodatum = l.text(forfallodatum);
        k.betdatum = l.text(betdatum);
        k.kundnamn = l.text(kundnamn);
        k.kundnummer = l.text(kundnummer);
        k.adress1 = l.text(adress1);
        k.adress2 = l.text(adress2);
        k.postnummer = l.text(postnummer);
        k.ort = l.text(ort);
        k.valuta = l.text(valuta);
        k.fakturabelopp = l.belopp(fakturabelopp);
        // A null stays without a value; as 0 it would read as due on the reference day.
        k.dagar = l.arNull(dagar) ? std::nullopt : std::optional<int>(int(std::llround(l.tal(dagar))));
        k.antalpaminnelser = int(std::llround(l.tal(antalpaminnelser)));
        k.status = l.text(status);
        rad(k);
    }
}

QList<Kundresrad> kundresrader(const Session& s, Reskontraordning o) {
    QList<Kundresrad> rader;
    kundresrader(s, o, [&rader](const Kundresrad& k) { rader.append(k); });
    return rader;
}

// Adds up the whole table, marked rows or not. An empty table gives nothing, which differs from
// items that sum to zero.
std::optional<Money> summafordran(const Session& s) {
    sakerstallArbetstabell(s);
    // Added up in whole ten-thousandths, as exactly as the amounts one by one.
    const Resultat r = lokallasning(
        s, u"SELECT COUNT(*), SUM(CAST(ROUND(fakturabelopp * 10000) AS INTEGER)) FROM kundres"_s);
    if (!r.ok()) throw r.dbfel();
    if (r.varde(0, 0).toLongLong() == 0) return std::nullopt;
    // The sum is already in ten-thousandths: a single item of 100.25 comes back as 1002500.
    return Money::franRa(r.varde(0, 1).toLongLong());
}

void vaxlamarkering(const Session& s, qint64 radid) {
    lokalskrivning(
        s, u"UPDATE kundres SET Status = CASE WHEN Status = 'X' THEN '' ELSE 'X' END WHERE rowid = ?"_s,
        {radid});
}

QString fromfaktnrforval(Session& s) {
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::fakturanummer);
    // A starting point a hundred numbers back: with 1500 in the series the text is "1400". Without
    // a series it is "-100".
    return QString::number(nasta.value_or(0) - 100);
}

std::optional<Oppenpost> hittaoppenpost(const Session& s, const QString& fakturanummer) {
    const Resultat r = serverlasning(
        s, u"SELECT * FROM Kundres WHERE Fakturanummer = ? AND clientid = ? ORDER BY Fakturanummer"_s,
        {fakturanummer, s.klientid});
    if (r.tom()) return std::nullopt;
    return Oppenpost{r.text(0, u"Fakturanummer"_s), r.text(0, u"Kundnummer"_s), r.text(0, u"Fakturadatum"_s),
                     r.text(0, u"Forfallodatum"_s), r.belopp(0, u"Fakturabelopp"_s)};
}

// Replaces an item by one whose number has an m added: 1001 is removed and 1001m put in with the
// amount and dates given. If no item had the old number the new one is still written. The checks
// come before the first write, so their messages can say that nothing has been saved.
void kundresreg(Session& s, const QString& kundnummer, const QString& fakturanummer, Money belopp,
                const QString& fakturadatum, const QString& forfallodatum) {
    const QString nytt = fakturanummer + u'm';
    const Tabelldef* t = tabelldef(u"Kundres"_s);
    auto ryms = [t](const QString& kolumn, const QString& text) {
        const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
        // A column that is unknown or has no width sets no limit.
        return !k || k->bredd <= 0 || text.size() <= k->bredd;
    };
    if (!ryms(u"Fakturanummer"_s, nytt))
        throw DbFel(u"Fakturanumret %1 blir för långt. Inget har sparats."_s.arg(nytt));
    for (const auto& [kolumn, text] :
         {std::pair{u"Fakturadatum"_s, fakturadatum}, {u"Forfallodatum"_s, forfallodatum}})
        if (!ryms(kolumn, text)) throw DbFel(u"%1 är för långt. Inget har sparats."_s.arg(kolumn));
    // The lookup also loads the customer into the session, and the name and address written below
    // are taken from there. The number is compared afterwards so that another customer's details
    // cannot end up on the item.
    if (hamtakund(s, kundnummer, u"Kundnummer"_s, QString()) != u"JA"_s ||
        !sammaNyckel(s.aktkundnummer, kundnummer))
        throw DbFel(u"Kundnummer %1 finns inte i kundregistret. Inget har sparats."_s.arg(kundnummer));
    // Texts from the register are cut to the column's width, while the invoice number and dates
    // are refused above when too long, since a shortened one would mean something else.
    auto kapad = [&](const QString& kolumn, const QString& text) -> QVariant {
        const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
        return k && k->bredd > 0 ? text.left(k->bredd) : text;
    };
    // Removal and insert belong together: a failure between them must not leave the customer
    // without the item.
    Transaktion tr(s);
    serverskrivning(s, u"DELETE FROM Kundres WHERE Fakturanummer = ? AND clientid = ?"_s,
                    {fakturanummer, s.klientid});
    const QStringList kolumner{u"clientid"_s,    u"Fakturanummer"_s, u"Fakturadatum"_s, u"Forfallodatum"_s,
                               u"Kundnamn"_s,    u"Kundnummer"_s,    u"Adress1"_s,      u"Adress2"_s,
                               u"Postnummer"_s,  u"Ort"_s,           u"Land"_s,         u"Kontaktperson"_s,
                               u"Kreditdagar"_s, u"Telefon"_s,       u"Fakturabelopp"_s};
    // The values follow the order of kolumner. Columns not named there, such as Valuta and
    // Antalpaminnelser, are not carried over from the removed row.
    serverskrivning(s, insattningssats(u"Kundres"_s, kolumner),
                    {s.klientid, nytt, fakturadatum, forfallodatum, kapad(u"Kundnamn"_s, s.aktkundnamn),
                     kapad(u"Kundnummer"_s, kundnummer), kapad(u"Adress1"_s, s.aktkundadress1),
                     kapad(u"Adress2"_s, s.aktkundadress2), kapad(u"Postnummer"_s, s.aktkundpostnummer),
                     kapad(u"Ort"_s, s.aktkundort), kapad(u"Land"_s, s.aktkundland),
                     kapad(u"Kontaktperson"_s, s.aktkundkontaktperson), int(s.aktkundkreditdagar),
                     kapad(u"Telefon"_s, s.aktkundtelefon), QVariant::fromValue(belopp)});
    tr.commit();
}
