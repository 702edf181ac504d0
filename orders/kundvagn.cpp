/*
 * Reads and writes the cart with SQL built from one column table, gridkolumner, whose order is
 * that of the enum Gridkolumn. Reads share one select list and go through lasalla or lasen, which
 * hand each result row to radFran (values made ready for the rules) or vagnradFran (values as
 * stored, nulls kept). Rules write through skrivrad; typed text passes tolkacell before sattcell
 * or nyrad stores it. Both update paths also reset Utlevererat when the product number changes. No
 * rows are cached here, so a read after a write queries the table again.
 */
#include "orders/kundvagn.h"

#include "core/databas.h"
#include "core/falt.h"
#include "orders/ordertal.h"

#include <algorithm>
#include <cmath>

namespace {

// A quote mark inside the name is not doubled, so the argument has to be a fixed name from
// gridkolumner, not typed text.
QString citerad(const QString& kolumn) {
    return QLatin1Char('"') + kolumn + QLatin1Char('"');
}

// A cell can hold a number where a text is expected. Up to 15 significant digits are kept without
// an exponent, so a product number stored as the real 1234567 reads "1234567". Null becomes the
// empty text.
QString text(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Built once, on the first call. The readers go by position: the key is column 0, the grid columns
// are 1 to 24, Kontonummer is 25 and Utlevererat 26. A new column that is not in the grid belongs
// at the end, or those positions shift.
const QString& valdaKolumner() {
    static const QString k = [] {
        QStringList namn{QStringLiteral("rowid AS radid")};
        for (const Gridkolumndef& g : gridkolumner())
            namn.append(citerad(g.kolumn));
        namn.append(QStringLiteral("Kontonummer"));
        namn.append(QStringLiteral("Utlevererat"));
        return namn.join(QStringLiteral(", "));
    }();
    return k;
}

Kundvagnsrad radFran(const Resultat& r, int i) {
    Kundvagnsrad k;
    // The columns come in the grid's order after the key.
    auto v = [&](int kol) { return r.varde(i, kol + 1); };
    k.id = r.varde(i, 0).toLongLong();
    k.produktnummer = text(v(KolProduktnummer));
    k.produktnamn = text(v(KolProduktnamn));
    k.antal = celltal(v(KolAntal));
    k.enhet = text(v(KolEnhet));
    k.prisfaktor = celltal(v(KolPF));
    k.enhetspris = Money::franVariant(v(KolEnhetspris));
    k.aprismm = Money::franVariant(v(KolAprisMM));
    k.apris = Money::franVariant(v(KolApris));
    k.rabatt = celltal(v(KolRabatt));
    k.summa = Money::franVariant(v(KolSumma));
    k.summamm = Money::franVariant(v(KolSummaMM));
    k.rest = celltal(v(KolRest));
    // A null or blank cell leaves ordning unset, so a row without a key stays distinct from a row
    // whose key is 0.
    if (const QVariant o = v(KolOrdning); o.isValid() && !o.isNull() && !text(o).trimmed().isEmpty())
        k.ordning = celltal(o);
    k.inpris = Money::franVariant(v(KolInpris));
    k.antiforpackning = text(v(KolAntiforpackning));
    k.caenhetspris = Money::franVariant(v(KolCaPrisExmoms));
    k.camm = Money::franVariant(v(KolCaMM));
    k.perenhet = Money::franVariant(v(KolPerEnhet));
    k.ordertid = text(v(KolOrdertid));
    k.levdat = text(v(KolLevdat));
    k.konto = text(v(KolKonto));
    k.pgrupp = text(v(KolPgrupp));
    k.anteckning = text(v(KolAnteckning));
    k.status = text(v(KolStatus));
    k.kontonummer = text(r.varde(i, antalGridkolumner + 1));
    k.utlevererat = celltal(r.varde(i, antalGridkolumner + 2));
    return k;
}

// Amounts are stored as plain numbers, so the conversion to double happens here for each Money
// column that varde gives out.
QVariant lagrat(Money m) {
    return m.toDouble();
}

// What left the stock with a delivery note left as the row's product: a row typed over with another product
// has left nothing of that one yet. Added to an UPDATE that sets the product number to the value bound next
// (SET reads the row as it was before the update).
const QString nyProdukt =
    QStringLiteral(", Utlevererat = CASE WHEN Produktnummer IS ? THEN Utlevererat ELSE 0 END");

} // namespace

// The position of an entry is its Gridkolumn index, so a new column goes in at the same place here
// and in the enum. Caption and cart column can differ: PF is stored in Prisfaktor and CaPrisExmoms
// in Caenhetspris.
const std::array<Gridkolumndef, antalGridkolumner>& gridkolumner() {
    static const std::array<Gridkolumndef, antalGridkolumner> k{{
        {QStringLiteral("Produktnummer"), QStringLiteral("Produktnummer"), false, false},
        {QStringLiteral("Produktnamn"), QStringLiteral("Produktnamn"), false, false},
        {QStringLiteral("Antal"), QStringLiteral("Antal"), true, false},
        {QStringLiteral("Enhet"), QStringLiteral("Enhet"), false, false},
        {QStringLiteral("PF"), QStringLiteral("Prisfaktor"), true, false},
        {QStringLiteral("Enhetspris"), QStringLiteral("Enhetspris"), true, true},
        {QStringLiteral("aprisMM"), QStringLiteral("aprismm"), true, true},
        {QStringLiteral("apris"), QStringLiteral("apris"), true, true},
        {QStringLiteral("Rabatt"), QStringLiteral("Rabatt"), true, true},
        {QStringLiteral("Summa"), QStringLiteral("Summa"), true, true},
        {QStringLiteral("SummaMM"), QStringLiteral("SummaMM"), true, true},
        {QStringLiteral("Rest"), QStringLiteral("Rest"), true, false},
        {QStringLiteral("Ordning"), QStringLiteral("Ordning"), true, false},
        {QStringLiteral("Inpris"), QStringLiteral("Inpris"), true, true},
        {QStringLiteral("Antiförpackning"), QStringLiteral("Antiförpackning"), false, false},
        {QStringLiteral("CaPrisExmoms"), QStringLiteral("Caenhetspris"), true, true},
        {QStringLiteral("CaMM"), QStringLiteral("CaMM"), true, false},
        {QStringLiteral("PerEnhet"), QStringLiteral("Perenhet"), true, false},
        {QStringLiteral("Ordertid"), QStringLiteral("Ordertid"), false, false},
        {QStringLiteral("Levdat"), QStringLiteral("Levdat"), false, false},
        {QStringLiteral("Konto"), QStringLiteral("Konto"), false, false},
        {QStringLiteral("Pgrupp"), QStringLiteral("pgrupp"), false, false},
        {QStringLiteral("Anteckning"), QStringLiteral("Anteckning"), false, false},
        {QStringLiteral("Status"), QStringLiteral("Status"), false, false},
    }};
    return k;
}

// Both names are tried on one entry before the next, and the first hit wins: "pf" and "Prisfaktor"
// both give 4.
int gridkolumn(QStringView namn) {
    for (int i = 0; i < antalGridkolumner; ++i) {
        const Gridkolumndef& g = gridkolumner()[size_t(i)];
        if (namn.compare(g.rubrik, Qt::CaseInsensitive) == 0 ||
            namn.compare(g.kolumn, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The way back from radFran for a single column. A row without Ordning gives an empty QVariant
// rather than 0, so writing that column does not invent a key; an index outside the grid gives an
// empty QVariant too.
QVariant Kundvagnsrad::varde(int kolumn) const {
    switch (kolumn) {
    case KolProduktnummer:
        return produktnummer;
    case KolProduktnamn:
        return produktnamn;
    case KolAntal:
        return antal;
    case KolEnhet:
        return enhet;
    case KolPF:
        return prisfaktor;
    case KolEnhetspris:
        return lagrat(enhetspris);
    case KolAprisMM:
        return lagrat(aprismm);
    case KolApris:
        return lagrat(apris);
    case KolRabatt:
        return rabatt;
    case KolSumma:
        return lagrat(summa);
    case KolSummaMM:
        return lagrat(summamm);
    case KolRest:
        return rest;
    case KolOrdning:
        return ordning ? QVariant(*ordning) : QVariant();
    case KolInpris:
        return lagrat(inpris);
    case KolAntiforpackning:
        return antiforpackning;
    case KolCaPrisExmoms:
        return lagrat(caenhetspris);
    case KolCaMM:
        return lagrat(camm);
    case KolPerEnhet:
        return lagrat(perenhet);
    case KolOrdertid:
        return ordertid;
    case KolLevdat:
        return levdat;
    case KolKonto:
        return konto;
    case KolPgrupp:
        return pgrupp;
    case KolAnteckning:
        return anteckning;
    case KolStatus:
        return status;
    default:
        return {};
    }
}

namespace {
// The rowid settles equal keys in stored order. SQLite sorts nulls first, so with efterOrdning the
// rows without Ordning come before the keyed ones.
QString ordning(bool efterOrdning) {
    return efterOrdning ? QStringLiteral("Ordning, rowid") : QStringLiteral("rowid");
}

// The values are passed on unconverted, so an empty cell can still be told from a 0. The two
// columns after the grid's are left out.
Vagnrad vagnradFran(const Resultat& r, int i) {
    Vagnrad v;
    v.id = r.varde(i, 0).toLongLong();
    for (int k = 0; k < antalGridkolumner; ++k)
        v.varden[size_t(k)] = r.varde(i, k + 1);
    return v;
}
} // namespace

namespace {
// Every row of the cart, or the one row of a key, with the key and the grid's columns (radFran, vagnradFran).
template <class Rad>
std::vector<Rad> lasalla(const Session& s, bool efterOrdning, Rad (*fran)(const Resultat&, int)) {
    std::vector<Rad> rader;
    const Resultat r = lokallasning(s, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                           .arg(valdaKolumner(), kundvagnstabell, ordning(efterOrdning)));
    rader.reserve(size_t(r.antal()));
    for (int i = 0; i < r.antal(); ++i)
        rader.push_back(fran(r, i));
    return rader;
}

template <class Rad>
std::optional<Rad> lasen(const Session& s, int64_t id, Rad (*fran)(const Resultat&, int)) {
    const Resultat r = lokallasning(
        s, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(valdaKolumner(), kundvagnstabell),
        {qlonglong(id)});
    if (r.tom()) return std::nullopt;
    return fran(r, 0);
}
} // namespace

std::vector<Vagnrad> lasvagnrader(const Session& s, bool efterOrdning) {
    return lasalla(s, efterOrdning, &vagnradFran);
}

std::optional<Vagnrad> lasvagnrad(const Session& s, int64_t id) {
    return lasen(s, id, &vagnradFran);
}

std::vector<Kundvagnsrad> lasrader(const Session& s, bool efterOrdning) {
    return lasalla(s, efterOrdning, &radFran);
}

std::optional<Kundvagnsrad> lasrad(const Session& s, int64_t id) {
    return lasen(s, id, &radFran);
}

int antalrader(const Session& s) {
    const Resultat r = lokallasning(s, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(kundvagnstabell));
    return r.tom() ? 0 : r.heltal(0, QStringLiteral("n"));
}

// The marked columns are taken in index order, and the parameters must follow the question marks.
// With Produktnummer and Antal marked, the bound values are the product number, the quantity, the
// product number again for nyProdukt, and last the row's key.
void skrivrad(const Session& s, const Kundvagnsrad& r, const Kolumnmangd& kolumner) {
    // Without a marked column the SET list would be empty and the statement invalid.
    if (kolumner.none()) return;
    QStringList satt;
    Parametrar p;
    for (int k = 0; k < antalGridkolumner; ++k) {
        if (!kolumner.test(size_t(k))) continue;
        satt.append(citerad(gridkolumner()[size_t(k)].kolumn) + QStringLiteral(" = ?"));
        p.append(r.varde(k));
    }
    QString sats = satt.join(QStringLiteral(", "));
    if (kolumner.test(KolProduktnummer)) {
        sats += nyProdukt;
        p.append(r.varde(KolProduktnummer));
    }
    p.append(qlonglong(r.id));
    lokalskrivning(s, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(kundvagnstabell, sats), p);
}

void tomkundvagn(const Session& s) {
    lokalskrivning(s, QStringLiteral("DELETE FROM %1").arg(kundvagnstabell));
}

void raderarad(const Session& s, int64_t id) {
    lokalskrivning(s, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(kundvagnstabell), {qlonglong(id)});
}

// Two kinds of nothing come out: std::nullopt means the text is refused, while an empty QVariant
// is an accepted value that clears the cell. Callers must test the optional before they use the
// value.
std::optional<QVariant> tolkacell(int kolumn, const QString& text) {
    if (kolumn < 0 || kolumn >= antalGridkolumner) return std::nullopt;
    switch (kolumn) {
    case KolAntal:
    case KolPF:
    case KolAprisMM:
    case KolApris:
    case KolRabatt: {
        QString t = text;
        sqlvarde(t);
        return QVariant(ledandetal(t));
    }
    default:
        break;
    }
    if (!gridkolumner()[size_t(kolumn)].tal) return text.isEmpty() ? QVariant() : QVariant(text);
    QString t = text;
    // Blanks and no-break spaces are taken as digit grouping, so "1 250,5" is read as 1250.5. A
    // cell with nothing else in it is cleared, not refused.
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    if (t.isEmpty()) return QVariant();
    double d = 0;
    if (!lasTal(t, d) || !std::isfinite(d)) return std::nullopt;
    return QVariant(d);
}

// tolkacell also refuses an index outside the grid, so it has to run before gridkolumner is
// indexed below. A product number is bound twice: for its own column and for the comparison in
// nyProdukt.
bool sattcell(const Session& s, int64_t id, int kolumn, const QString& text) {
    const auto v = tolkacell(kolumn, text);
    if (!v) return false;
    const bool produkt = kolumn == KolProduktnummer;
    Parametrar p{*v};
    if (produkt) p.append(*v);
    p.append(qlonglong(id));
    lokalskrivning(s,
                   QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE rowid = ?")
                       .arg(kundvagnstabell, citerad(gridkolumner()[size_t(kolumn)].kolumn),
                            produkt ? nyProdukt : QString()),
                   p);
    return true;
}

namespace {
// SQLite keeps this key per connection, so it must be read straight after the insert, before
// another insert on the same connection replaces it.
int64_t senasteRad(const Session& s) {
    const Resultat r = lokallasning(s, QStringLiteral("SELECT last_insert_rowid() AS id"));
    if (r.tom()) throw DbFel(QStringLiteral("Raden kunde inte läggas till i kundvagnen"));
    return r.varde(0, 0).toLongLong();
}
} // namespace

std::optional<int64_t> nyrad(const Session& s, int kolumn, const QString& text) {
    const auto v = tolkacell(kolumn, text);
    if (!v) return std::nullopt;
    // One statement: the row's starting values with the typed cell in place of its own.
    QStringList namn{QStringLiteral("Inpris"), QStringLiteral("Antal"),      QStringLiteral("Caenhetspris"),
                     QStringLiteral("apris"),  QStringLiteral("Prisfaktor"), QStringLiteral("Rabatt")};
    // Matched to namn by position; the 1 belongs to Prisfaktor.
    Parametrar varden{0, 0, 0, 0, 1, 0};
    const QString& cell = gridkolumner()[size_t(kolumn)].kolumn;
    const auto i = std::find_if(namn.begin(), namn.end(), [&cell](const QString& n) {
        return n.compare(cell, Qt::CaseInsensitive) == 0;
    });
    // A column may be named only once in the insert. A typed Antal therefore replaces the 0 in its
    // place, while a typed Produktnamn is added as a seventh column.
    if (i != namn.end()) {
        varden[i - namn.begin()] = *v;
    } else {
        namn.append(citerad(cell));
        varden.append(*v);
    }
    // RETURNING gives the key in the same statement as the insert, which is why it is run as a
    // read. A read reports failure in its result, so r.ok() is checked here and turned into an
    // exception.
    const Resultat r =
        lokallasning(s, insattningssats(kundvagnstabell, namn) + QStringLiteral(" RETURNING rowid"), varden);
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) throw DbFel(QStringLiteral("Raden kunde inte läggas till i kundvagnen"));
    return r.varde(0, 0).toLongLong();
}

// With steg at 0 and a current key of 5 the first call gives 4.999 and the second, above the same
// row, 4.998. Without a key the first call gives -0.001. The caller must keep steg between calls.
double infogaordning(std::optional<double> aktuell, double& steg) {
    // Counted in thousandths, so that the keys are exactly 4.999, 4.998 and so on.
    steg = std::round((steg + 0.001) * 1000) / 1000;
    // Six decimals remove floating-point residue but keep a current key that is finer than
    // thousandths: 4.9985 less 0.003 gives 4.9955.
    return std::round((aktuell.value_or(0) - steg) * 1000000) / 1000000;
}

int64_t infogarad(const Session& s, double ordning) {
    // The insert and the reading of its key share one transaction, and the commit comes only once
    // the key is known.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, QStringLiteral("INSERT INTO %1 (Ordning) VALUES (?)").arg(kundvagnstabell), {ordning});
    const int64_t id = senasteRad(s);
    t.commit();
    return id;
}
