/*
 * Keeps the lines of a purchase order in a local work table and resets the order's header. Lines
 * are read and written whole as Bestallningsrad, or one cell at a time from typed text, and rowid
 * identifies a line throughout. Cell edits pass through cellvarde, which refuses text that does
 * not fit the column before anything is written. The total is added up from the stored lines each
 * time it is asked for, so it follows every edit that has reached the table.
 */
#include "purchasing/bestallningsdokument.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/nummerserie.h"
#include "core/talformat.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Grid heading, database column and a mark for number columns. The position is the column number
// that callers pass and that constants such as BkInpris stand for, so the order here must follow
// theirs.
const std::array<Bestkolumndef, antalBestkolumner> kolumner{{
    {u"Prodnummer"_s, u"Prodnummer"_s},
    {u"Bestnr"_s, u"bestnr"_s},
    {u"Prodnamn"_s, u"Prodnamn"_s},
    {u"Beräk.inlev"_s, u"beraknadinlev"_s},
    {u"PF"_s, u"PF"_s, true},
    {u"Antal"_s, u"Antal"_s, true},
    {u"Enh"_s, u"Enhet"_s},
    {u"Lev"_s, u"Antlev"_s, true},
    {u"Rest"_s, u"restad"_s, true},
    {u"Inpris"_s, u"inpris"_s, true},
    {u"Summa"_s, u"summa"_s, true},
    {u"Status"_s, u"Status"_s},
}};

// Shared by both readers, so radFran finds every column it asks for. A field added to the row
// belongs here, in radFran, in varden and in skrivkolumner.
const QString valda = u"rowid AS radid, ordning, Prodnummer, bestnr, Prodnamn, Antal, Enhet, Antlev, restad, "
                      u"PF, inpris, summa, "
                      "Status, beraknadinlev"_s;

Bestallningsrad radFran(const Resultat& r, int i) {
    Bestallningsrad b;
    b.id = r.varde(i, u"radid").toLongLong();
    // A null ordning stays without a value, which keeps it apart from a stored 0; varden writes it
    // back as null.
    if (!r.varde(i, u"ordning").isNull()) b.ordning = r.heltal(i, u"ordning");
    b.Prodnummer = r.text(i, u"Prodnummer");
    b.bestnr = r.text(i, u"bestnr");
    b.Prodnamn = r.text(i, u"Prodnamn");
    b.Antal = r.tal(i, u"Antal");
    b.Enhet = r.text(i, u"Enhet");
    b.Antlev = r.tal(i, u"Antlev");
    b.restad = r.tal(i, u"restad");
    b.PF = r.tal(i, u"PF");
    b.inpris = r.belopp(i, u"inpris");
    b.summa = r.belopp(i, u"summa");
    b.Status = r.text(i, u"Status");
    b.beraknadinlev = r.text(i, u"beraknadinlev");
    return b;
}

// The values must stand in exactly the order of skrivkolumner, 13 of each, since they are bound by
// position. The id is not among them; skrivbestrad adds it last for its WHERE.
Parametrar varden(const Bestallningsrad& r) {
    return {r.ordning ? QVariant(*r.ordning) : QVariant(),
            r.Prodnummer,
            r.bestnr,
            r.Prodnamn,
            r.Antal,
            r.Enhet,
            r.Antlev,
            r.restad,
            r.PF,
            QVariant::fromValue(r.inpris),
            QVariant::fromValue(r.summa),
            r.Status,
            r.beraknadinlev};
}

const QStringList skrivkolumner{u"ordning"_s, u"Prodnummer"_s, u"bestnr"_s,       u"Prodnamn"_s, u"Antal"_s,
                                u"Enhet"_s,   u"Antlev"_s,     u"restad"_s,       u"PF"_s,       u"inpris"_s,
                                u"summa"_s,   u"Status"_s,     u"beraknadinlev"_s};

} // namespace

// Does no range check of its own: k must lie between 0 and antalBestkolumner - 1, which the cell
// functions test first.
const Bestkolumndef& bestkolumn(int k) {
    return kolumner[size_t(k)];
}

std::vector<Bestallningsrad> lasbestallningsrader(const Session& s) {
    const Resultat r = lokallasning(s, u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(valda, bestallningstabell));
    if (!r.ok()) throw r.dbfel();
    std::vector<Bestallningsrad> rader;
    rader.reserve(size_t(r.antal()));
    for (int i = 0; i < r.antal(); ++i)
        rader.push_back(radFran(r, i));
    return rader;
}

// No value means that the line does not exist; a failed read throws instead.
std::optional<Bestallningsrad> lasbestallningsrad(const Session& s, int64_t id) {
    const Resultat r = lokallasning(s, u"SELECT %1 FROM %2 WHERE rowid = ?"_s.arg(valda, bestallningstabell),
                                    {qlonglong(id)});
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return std::nullopt;
    return radFran(r, 0);
}

// Ignores r.id and returns the rowid the database gave the line. It is asked for straight after
// the insert, because another insert on the same connection would change the answer.
int64_t laggtillbestrad(const Session& s, const Bestallningsrad& r) {
    lokalskrivning(s, insattningssats(bestallningstabell, skrivkolumner), varden(r));
    const Resultat id = lokallasning(s, u"SELECT last_insert_rowid() AS id"_s);
    return id.varde(0, u"id").toLongLong();
}

// Overwrites every column of the line, so r should be a line read in full and then changed. An id
// no longer in the table changes nothing.
void skrivbestrad(const Session& s, const Bestallningsrad& r) {
    QStringList satt;
    for (const QString& k : skrivkolumner)
        satt << k + u" = ?"_s;
    Parametrar p = varden(r);
    p << qlonglong(r.id);
    lokalskrivning(s, u"UPDATE %1 SET %2 WHERE rowid = ?"_s.arg(bestallningstabell, satt.join(u", "_s)), p);
}

namespace {
// A typed cell's value for its column: a number column reads a decimal comma or point.
std::optional<QVariant> cellvarde(int kolumn, const QString& text) {
    // No value means the text is refused. Text columns take the text as typed, blanks included.
    const Bestkolumndef& k = bestkolumn(kolumn);
    if (!k.tal) return QVariant(text);
    const QString t = text.trimmed();
    // Emptying a number cell stores a zero of the column's own kind, Money for the two amounts and
    // a plain number for the rest.
    if (t.isEmpty())
        return kolumn == BkInpris || kolumn == BkSumma ? QVariant::fromValue(Money()) : QVariant(0.0);
    if (kolumn == BkInpris || kolumn == BkSumma) {
        Money m;
        // Ordinary and non-breaking spaces are removed first, so an amount with grouped thousands
        // such as "1 250,50" is read as 1250,50.
        if (!Money::tolka(QString(t).remove(u' ').remove(QChar(0xA0)), m)) return std::nullopt;
        return QVariant::fromValue(m);
    }
    double d = 0;
    if (!lasTal(t, d)) return std::nullopt;
    return d;
}
} // namespace

// Returns false, with nothing written, for an unknown column or refused text. Only the one cell
// changes: a new Antal or inpris does not recalculate summa here.
bool sattbestcell(const Session& s, int64_t id, int kolumn, const QString& text) {
    if (kolumn < 0 || kolumn >= antalBestkolumner) return false;
    const auto v = cellvarde(kolumn, text);
    if (!v) return false;
    // The column name put into the statement comes from the fixed table above; the typed text is
    // only ever bound as a value.
    lokalskrivning(
        s, u"UPDATE %1 SET %2 = ? WHERE rowid = ?"_s.arg(bestallningstabell, bestkolumn(kolumn).kolumn),
        {*v, qlonglong(id)});
    return true;
}

// Starts a line from its first typed cell. The columns not named in the insert get the table's
// defaults, and refused text creates no line.
std::optional<int64_t> nybestrad(const Session& s, int kolumn, const QString& text) {
    if (kolumn < 0 || kolumn >= antalBestkolumner) return std::nullopt;
    const auto v = cellvarde(kolumn, text);
    if (!v) return std::nullopt;
    lokalskrivning(s, u"INSERT INTO %1 (%2) VALUES (?)"_s.arg(bestallningstabell, bestkolumn(kolumn).kolumn),
                   {*v});
    return lokallasning(s, u"SELECT last_insert_rowid() AS id"_s).varde(0, u"id").toLongLong();
}

void raderabestrad(const Session& s, int64_t id) {
    lokalskrivning(s, u"DELETE FROM %1 WHERE rowid = ?"_s.arg(bestallningstabell), {qlonglong(id)});
}

void tombestallningsrader(const Session& s) {
    lokalskrivning(s, u"DELETE FROM %1"_s.arg(bestallningstabell));
}

// Adds up the stored summa of each line, without recalculating it from quantity and price. No
// lines gives no value, which summatext shows as an empty text, whereas lines that add up to zero
// are shown as a number.
std::optional<Money> bestsumma(const Session& s) {
    Money summa;
    const std::vector<Bestallningsrad> rader = lasbestallningsrader(s);
    if (rader.empty()) return std::nullopt;
    for (const Bestallningsrad& r : rader)
        summa += r.summa;
    return summa;
}

QString summatext(const std::optional<Money>& summa) {
    return summa ? formatera(*summa, u"Standard") : QString();
}

void nollabestallning(Session& s, Bestallningsdokument& d) {
    // Each step runs even when the one before failed: the header is emptied also when the work table is not
    // there, and the next number is still shown.
    try {
        tombestallningsrader(s);
    } catch (const DbFel&) {
    }
    d.levnamn.clear();
    d.adress1.clear();
    d.adress2.clear();
    d.postnummer.clear();
    d.Ort.clear();
    d.markning.clear();
    d.LAND.clear();
    d.nybestallning = true;
    d.egetNummer.clear();
    d.hamtadeRader.clear();
    // Without a number from the series the box is left empty.
    const auto nasta = hamtanummerserie(s, bestserie);
    d.bestnr = nasta ? QString::number(*nasta) : QString();
}

// Also clears the fields that nollabestallning leaves alone, such as telephone, reference and
// order date. Calling nollabestallning by itself therefore keeps them for the next order.
void nyBestallning(Session& s, Bestallningsdokument& d) {
    nollabestallning(s, d);
    d.telefonr.clear();
    d.telefaxr.clear();
    d.ant.clear();
    d.varref.clear();
    d.bestdatum.clear();
    d.varkundnr.clear();
    d.normlevtid.clear();
    d.omlev.clear();
}
