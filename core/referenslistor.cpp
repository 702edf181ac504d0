/*
 * Fills the session's reference lists from the database and answers account questions from them.
 * Four loaders share one read by company, while the chart of accounts is read for the current
 * fiscal year as well and throws when the read fails. The two account lookups see just the chart
 * held in the session, so laddakontoplan has to run before them and again after the fiscal year
 * changes. The class name of an account and the number of days in a month are worked out from text
 * alone, without the session.
 */
#include "core/referenslistor.h"

#include "core/databas.h"
#include "core/session.h"

#include <array>

namespace {

// The rows of one register of the company; no order is asked for.
Resultat lasRegister(const Session& s, const QString& tabell) {
    // A table name cannot be a bound parameter, so it is put into the SQL text; callers pass fixed
    // names, never typed text. The company id is bound.
    return serverlasning(s, QStringLiteral("SELECT * FROM %1 WHERE clientid = ?").arg(tabell), {s.klientid});
}

} // namespace

void laddaprodgrupper(Session& s) {
    s.prodgrupplista.clear();
    // The count is stored beside the list and has to follow it: 0 while the list is empty, its
    // size once the rows are in.
    s.antalprodgrupper = 0;
    const Resultat r = lasRegister(s, QStringLiteral("prodgrupper"));
    for (int i = 0; i < r.antal(); ++i) {
        s.prodgrupplista.append({r.text(i, QStringLiteral("Grupp")), r.text(i, QStringLiteral("Gruppnamn")),
                                 r.text(i, QStringLiteral("Gruppnummer")), r.text(i, QStringLiteral("fron")),
                                 r.text(i, QStringLiteral("tom"))});
    }
    s.antalprodgrupper = int(s.prodgrupplista.size());
}

void laddaleveranssatt(Session& s) {
    s.leveranssattlista.clear();
    const Resultat r = lasRegister(s, QStringLiteral("levsatt"));
    // Each row gives one entry, blank or repeated texts included, so the list is as long as the
    // register.
    for (int i = 0; i < r.antal(); ++i)
        s.leveranssattlista.append(r.text(i, QStringLiteral("levsatttext")));
}

void laddaleveransvillkor(Session& s) {
    s.leveransvillkorlista.clear();
    const Resultat r = lasRegister(s, QStringLiteral("levvilkor"));
    for (int i = 0; i < r.antal(); ++i)
        s.leveransvillkorlista.append(r.text(i, QStringLiteral("levvilktext")));
}

void laddavarref(Session& s) {
    s.varreflista.clear();
    const Resultat r = lasRegister(s, QStringLiteral("varref"));
    for (int i = 0; i < r.antal(); ++i)
        s.varreflista.append({r.text(i, QStringLiteral("varref")), r.text(i, QStringLiteral("refkod"))});
}

void laddakontoplan(Session& s) {
    s.kontoplanlista.clear();
    // The order decides which row answers for a number held twice, since hittaKonto takes the last
    // one: of two rows 1930 named "Bank" and "Kassa", "Kassa" answers. NULLS FIRST is spelled out
    // because SQLite and PostgreSQL place nulls differently by default.
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT * FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? "
                                     "ORDER BY Kontonummer NULLS FIRST, Kontonamn NULLS FIRST"),
                      {s.klientid, s.rakenskapsid});
    // The old chart is already gone here, so a caller that catches the error is left with an empty
    // chart, not the previous year's.
    if (!r.ok()) throw r.dbfel();
    // Filled aside and moved in when complete, so the session does not hold half a chart if a row
    // throws.
    QList<Kontoplanrad> lista;
    lista.reserve(r.antal());
    for (int i = 0; i < r.antal(); ++i) {
        Kontoplanrad k;
        k.kontonummer = r.text(i, QStringLiteral("Kontonummer"));
        k.kontonamn = r.text(i, QStringLiteral("Kontonamn"));
        k.kontoklass = hamtakontoklass(k.kontonummer);
        k.ingaendebalans = r.belopp(i, QStringLiteral("Ingaendebalans"));
        // Pairs each budget field with its column, so one loop reads all twelve months.
        const std::array<std::pair<Money Kontoplanrad::*, const char*>, 12> budgetar{{
            {&Kontoplanrad::janbudget, "Janbudget"},
            {&Kontoplanrad::febbudget, "Febbudget"},
            {&Kontoplanrad::marsbudget, "Marsbudget"},
            {&Kontoplanrad::aprilbudget, "Aprilbudget"},
            {&Kontoplanrad::majbudget, "Majbudget"},
            {&Kontoplanrad::junibudget, "Junibudget"},
            {&Kontoplanrad::julibudget, "Julibudget"},
            {&Kontoplanrad::augbudget, "Augbudget"},
            {&Kontoplanrad::septbudget, "Septbudget"},
            {&Kontoplanrad::oktbudget, "Oktbudget"},
            {&Kontoplanrad::novbudget, "Novbudget"},
            {&Kontoplanrad::decbudget, "Decbudget"},
        }};
        for (const auto& [falt, kolumn] : budgetar)
            k.*falt = r.belopp(i, QLatin1String(kolumn));
        k.momstyp = r.heltal(i, QStringLiteral("Momstyp"));
        lista.append(std::move(k));
    }
    s.kontoplanlista = std::move(lista);
}

namespace {

// The last row of the chart with this number; nullptr when there is none.
const Kontoplanrad* hittaKonto(const Session& s, const QString& kontonummer) {
    // Runs through the whole list instead of stopping at the first match, which is what makes the
    // last duplicate win. Rows without a number never match, not even an empty search. The pointer
    // goes into the session's list and is dead once the chart is loaded again.
    const Kontoplanrad* hittad = nullptr;
    for (const Kontoplanrad& k : s.kontoplanlista) {
        if (!k.kontonummer.isEmpty() && k.kontonummer == kontonummer) hittad = &k;
    }
    return hittad;
}

} // namespace

QString hamtakontonamn(const Session& s, const QString& kontonummer) {
    const Kontoplanrad* k = hittaKonto(s, kontonummer);
    return k ? k->kontonamn : QStringLiteral("Finns ej");
}

std::optional<int> hamtamomstyp(const Session& s, const QString& kontonummer) {
    const Kontoplanrad* k = hittaKonto(s, kontonummer);
    // A missing account gives nullopt because 0 is a value an account can have.
    if (!k) return std::nullopt;
    return k->momstyp;
}

namespace {

// The number at the start of a text, blanks anywhere skipped; 0 when no number stands there.
double taletIBorjan(const QString& text) {
    // Blanks go first, so "19 30-1" becomes "1930-1" and reads as 1930; "12.5x" reads as 12.5.
    QString t;
    for (QChar c : text)
        if (c != u' ' && c != u'\t') t.append(c);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    const qsizetype siffrorFran = i;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0-9.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == siffrorFran) return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// Both bounds are exclusive: 1099 and 1200 cover the whole numbers 1100 to 1199.
struct Kontoklass {
    int over;  // the class covers numbers above this ...
    int under; // ... and below this
    const char* namn;
};

// Searched from the top, first match wins. Neighbouring ranges overlap only between whole numbers:
// 1199.5 fits the first two and gets the first. The numbers 7900 to 7999, and those from 10000 up,
// are in no range.
constexpr Kontoklass kontoklasser[] = {
    {1099, 1200, "Byggnader och mark"},
    {1199, 1300, "Maskiner och Inventarier"},
    {1299, 1400, "Finansiella anläggningstillgångar"},
    {1399, 1500, "Lager och pågående arbete"},
    {1499, 1600, "Kundfordringar"},
    {1599, 1700, "Övriga kortfristiga fordringar"},
    {1699, 1800, "Förutbetalda kostnader och upplupna intäkter"},
    {1799, 1900, "Kortfristiga placeringar"},
    {1899, 2000, "Kassa och bank"},
    {1999, 2100, "Eget kapital"},
    {2099, 2200, "Obeskattade reserver"},
    {2199, 2300, "Avsättningar"},
    {2299, 2400, "Långfristiga skulder"},
    {2399, 2500, "Kortfristiga skulder"},
    {2499, 2600, "Skatteskulder"},
    {2599, 2700, "Moms och särskilda punktskatter"},
    {2699, 2800, "Personalens skatter avgifter löneavdrag"},
    {2799, 2900, "Övriga kortfristiga skulder"},
    {2899, 3000, "Upplupna kostnader - förutbetalda intäkter"},
    {2999, 4000, "Rörelsens inkomster/intäkter"},
    {3999, 5000, "Utgifter/kostnader varor och material"},
    {4999, 7000, "Övriga rörelseutgifter"},
    {6999, 7700, "Personal kostnader"},
    {7699, 7800, "Nedskrivningar/avskrivningar"},
    {7799, 7900, "Poster av engångskaraktär"},
    {7999, 8700, "Finansiella poster"},
    {8699, 8800, "Extraordinära intäkter och kostnader"},
    {8799, 8900, "Bokslutsdispositioner"},
    {8899, 9000, "Skatter och åretsresultat"},
    {8999, 10000, "Observationskonto"},
};

int heltalEllerFel(const QString& text, const char* vad) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw DbFel(
            QStringLiteral("Typen stämmer inte: %1 \"%2\" är inget tal").arg(QLatin1String(vad), text), 13);
    return v;
}

} // namespace

QString hamtakontoklass(const QString& kontonummer) {
    const double v = taletIBorjan(kontonummer);
    // Also catches a text that does not start with a number, since that reads as 0.
    if (v < 1100) return QStringLiteral("Immateriella anläggningstillgångar");
    for (const Kontoklass& k : kontoklasser)
        if (v > k.over && v < k.under) return QString::fromUtf8(k.namn);
    return {};
}

QString hamtadagarimanad(const QString& datum) {
    const int manad = heltalEllerFel(datum.mid(5, 2), "månaden");
    // The year is read for February only, so a bad year in another month does not throw.
    // "2024-02-10" gives "29"; 1900 gives "28" because it divides by 100 but not by 400, and 2000
    // gives "29".
    if (manad == 2) {
        const int ar = heltalEllerFel(datum.left(4), "året");
        const bool skottar = (ar % 4 == 0 && ar % 100 != 0) || ar % 400 == 0;
        return skottar ? QStringLiteral("29") : QStringLiteral("28");
    }
    if (manad == 4 || manad == 6 || manad == 9 || manad == 11) return QStringLiteral("30");
    return QStringLiteral("31");
}
