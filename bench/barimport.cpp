/*
 * Builds the test data for the price import benchmark and replays the import's lookups and writes
 * straight through SQLite. lagraProdukter fills the register and benchprisfil works out the lines;
 * the BarImport constructor then prepares the statements, and kor binds and steps them. The column
 * lists at the top, the SQL generated from them and the bind methods must agree on number and
 * order, since values are bound by position alone. A failed prepare or step ends the process
 * through Bardatabas::stopp.
 */
#include "barimport.h"

#include "core/databas.h"
#include "imports/satsskrivning.h"
#include "schema/tabeller.h"

#include <bit>

namespace {

// The columns of a line, as the import sets them on a stored product and on a new one.
const QStringList uppdateradeKolumner{QStringLiteral("Prodnummer"),
                                      QStringLiteral("Prodnamn"),
                                      QStringLiteral("Produktgrupp"),
                                      QStringLiteral("Antiforpack"),
                                      QStringLiteral("Konto"),
                                      QStringLiteral("Leverantor"),
                                      QStringLiteral("Bestallningsnummer"),
                                      QStringLiteral("Eankod"),
                                      QStringLiteral("Enhet"),
                                      QStringLiteral("Komment1"),
                                      QStringLiteral("Prisfaktor"),
                                      QStringLiteral("Inpris"),
                                      QStringLiteral("Grundpris"),
                                      QStringLiteral("Grundprisrab"),
                                      QStringLiteral("Utpris1"),
                                      QStringLiteral("Utpris2"),
                                      QStringLiteral("Utpris3"),
                                      QStringLiteral("Utpris4"),
                                      QStringLiteral("Utpris5"),
                                      QStringLiteral("Utpris6"),
                                      QStringLiteral("Utpris7")};
// A new row has 36 columns: clientid, the 21 shared ones and 14 more. bindNy binds them in this
// order. The list is built from uppdateradeKolumner and so has to be defined after it.
const QStringList nyaKolumner =
    QStringList{QStringLiteral("clientid")} + uppdateradeKolumner +
    QStringList{
        QStringLiteral("Produkttyp"), QStringLiteral("Lageradress"), QStringLiteral("Bestallningspunkt"),
        QStringLiteral("Prislista"),  QStringLiteral("Rabattfran"),  QStringLiteral("Rabatttill"),
        QStringLiteral("Rabattpris"), QStringLiteral("Antal"),       QStringLiteral("Brytpunkt"),
        QStringLiteral("Brytlista"),  QStringLiteral("Vikt"),        QStringLiteral("Bladderaktiv"),
        QStringLiteral("Bildid"),     QStringLiteral("Ejrabatt")};

// Texts are bound from UTF-16 as the routine binds them.
void bindText(sqlite3_stmt* st, int p, const std::optional<QString>& t) {
    if (!t) {
        sqlite3_bind_null(st, p);
        return;
    }
    // The length is given in bytes, two per UTF-16 unit, so "Färg" gives 8. SQLITE_TRANSIENT makes
    // SQLite copy the text, because the caller may pass a temporary.
    sqlite3_bind_text16(st, p, t->utf16(), int(t->size() * 2), SQLITE_TRANSIENT);
}

void bindTal(sqlite3_stmt* st, int p, const std::optional<double>& d) {
    if (d)
        sqlite3_bind_double(st, p, *d);
    else
        sqlite3_bind_null(st, p);
}

} // namespace

// The number keeps eight characters up to 9999999, which holds the following fields of a price
// line in place.
QString benchproduktnummer(int i) {
    return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The numbers stored are 0, steg, 2*steg and so on: antal 3 and steg 2 give P0000000, P0000002 and
// P0000004. One transaction spans the inserts, so they are not committed row by row.
void lagraProdukter(const Session& s, int antal, int steg, const QString& namn) {
    raderatabell(s, QStringLiteral("Produktreg"));
    skapatabell(s, QStringLiteral("Produktreg"));
    Transaktion t(s);
    for (int i = 0; i < antal * steg; i += steg)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, "
                           "Inpris, Utpris1, Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, benchproduktnummer(i), QStringLiteral("%1 %2").arg(namn).arg(i),
             QStringLiteral("LV"), 50.25, 100.0, 10, 1.0, QStringLiteral("st")});
    t.commit();
}

// Gives the largest prepared size that fits in kvar. The sizes are storlek, then the largest power
// of two below it, then halves. With storlek 100 and 30 rows left it tries 100, 64 and 32 and
// returns 16; the 14 rows after that go as 8, 4 and 2. For kvar of at least 1 the result is at
// least 1, so the loops in kor move forward.
int benchradantal(int storlek, int kvar) {
    int n = storlek;
    while (n > kvar)
        n = n >= storlek ? int(std::bit_floor(unsigned(storlek - 1))) : n / 2;
    return n;
}

// Walks the same sizes as benchradantal: storlek 100 prepares 100, 64, 32, 16, 8, 4, 2 and 1.
// Change both together, because operator[] throws for a size that was not prepared.
Satser::Satser(sqlite3* h, const std::function<QString(int)>& sql, int storlek) {
    for (int n = storlek; n >= 1; n = n == storlek ? int(std::bit_floor(unsigned(storlek - 1))) : n / 2) {
        const QByteArray u = sql(n).toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            Bardatabas::stopp(sqlite3_errmsg(h));
        satser_[n] = st;
        if (n == 1) break;
    }
}

Satser::~Satser() {
    for (auto& [n, st] : satser_)
        sqlite3_finalize(st);
}

// The statement must be stepped until SQLITE_DONE, since an UPDATE with RETURNING hands back rows
// first. The reset makes it ready for the next batch but keeps the old bindings, so callers bind
// each parameter again.
void stega(sqlite3* h, sqlite3_stmt* st) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
    if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h));
    sqlite3_reset(st);
}

Importrutin benchimportrutin() {
    Importrutin r = nyImportrutin();
    kabrinPriser(r);
    r.bearbetning = Bearbetning::Nyupplaggningar;
    return r;
}

// Prices run from 0010000 to 0014999 and repeat after 5000 lines. The index i is shared by rader,
// skrivningar and nya, and kor relies on that.
Benchprisfil benchprisfil(const Session& s, const Importrutin& r, int antal) {
    Benchprisfil f;
    f.rader.reserve(antal);
    for (int i = 0; i < antal; ++i) {
        f.rader << benchproduktnummer(i) +
                       QStringLiteral("Färg nummer %1").arg(i).leftJustified(30, QLatin1Char(' ')) +
                       QStringLiteral("st LV  ") +
                       QString::number(10000 + i % 5000).rightJustified(7, QLatin1Char('0')) +
                       QLatin1Char('\r');
        f.skrivningar << behandlaRad(
                             r, startrutor(r, {}), f.rader.last(), nullptr,
                             [](const QString&) { return 0.0; }, s.arbetsdatum)
                             .skrivning;
        f.nya << (i % 2 == 1);
    }
    return f;
}

// The object keeps a reference to fil, which must outlive it, and uses the program's own
// connection without closing it. Satsskrivning is needed only here, to supply the batch size and
// the SQL text.
BarImport::BarImport(const Session& s, const Benchprisfil& fil)
    : h_(Bardatabas::handtag(serveranslutning(s))), fil_(fil), klient_(s.klientid.toUtf8()) {
    Satsskrivning sk(serveranslutning(s), QStringLiteral("Produktreg"), QStringLiteral("Prodnummer"),
                     uppdateradeKolumner, true, nyaKolumner, s.klientid);
    storlek_ = sk.satsstorlek();
    uppdatera_ = std::make_unique<Satser>(
        h_, [&](int n) { return sk.uppdateringssats(n); }, storlek_);
    infoga_ = std::make_unique<Satser>(
        h_, [&](int n) { return sk.infogningssats(n); }, storlek_);
    const qsizetype antal = fil.skrivningar.size();
    // An IN list has a fixed number of placeholders, so the last, shorter round needs its own
    // statement: 1234 lines take sizes 500 and 234, while 1000 lines take 500 alone.
    for (int n : {500, int(antal % 500)}) {
        if (n == 0 || lasa_.contains(n)) continue;
        QStringList platser;
        platser.fill(QStringLiteral("?"), n);
        const QByteArray sql = QStringLiteral("SELECT Prodnummer, Inpris, Grundprisrab, Prisfaktor, Utpris1, "
                                              "Utpris2, Utpris3, Utpris4, Utpris5, Utpris6, Utpris7 FROM "
                                              "Produktreg WHERE clientid = ? AND Prodnummer IN (%1)")
                                   .arg(platser.join(QLatin1Char(',')))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            Bardatabas::stopp(sqlite3_errmsg(h_));
        lasa_[n] = st;
    }
    // Converted once and kept as a member, so that kor can bind these bytes with SQLITE_STATIC,
    // which makes no copy.
    for (const Produktskrivning& w : fil.skrivningar)
        nummer_ << w.nummer.toUtf8();
}

BarImport::~BarImport() {
    for (sqlite3_stmt* st : std::as_const(lasa_))
        sqlite3_finalize(st);
}

void BarImport::kor() {
    const QList<Produktskrivning>& rader = fil_.skrivningar;
    for (qsizetype i = 0; i < rader.size(); i += 500) {
        const int n = int(std::min<qsizetype>(500, rader.size() - i));
        // n is 500 or the remainder, the two sizes the constructor prepared.
        sqlite3_stmt* st = lasa_[n];
        sqlite3_bind_text(st, 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
        for (int j = 0; j < n; ++j)
            sqlite3_bind_text(st, j + 2, nummer_[i + j].constData(), int(nummer_[i + j].size()),
                              SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < 11; ++c)
                benchmark::DoNotOptimize(c == 0 ? double(sqlite3_column_bytes(st, c))
                                                : sqlite3_column_double(st, c));
        if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h_));
        sqlite3_reset(st);
    }
    sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr);
    // Both lists hold indexes into rader, which also fit nummer_.
    QList<int> upd, ins;
    // Empties both lists, each in batches of the prepared sizes.
    auto skriv = [&] {
        for (qsizetype i = 0; i < upd.size();) {
            const int n = benchradantal(storlek_, int(upd.size() - i));
            sqlite3_stmt* st = (*uppdatera_)[n];
            int p = 1;
            for (int j = 0; j < n; ++j) {
                // Each updated row takes 22 parameters: its number as key, then the 21 columns,
                // where the number comes again. The client id follows once after the last row, so
                // for two rows it is parameter 45.
                sqlite3_bind_text(st, p++, nummer_[upd[i + j]].constData(), -1, SQLITE_STATIC);
                p = bindUppdatering(st, p, rader[upd[i + j]]);
            }
            sqlite3_bind_text(st, p, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
            stega(h_, st);
            i += n;
        }
        for (qsizetype i = 0; i < ins.size();) {
            const int n = benchradantal(storlek_, int(ins.size() - i));
            sqlite3_stmt* st = (*infoga_)[n];
            int p = 1;
            for (int j = 0; j < n; ++j)
                p = bindNy(st, p, rader[ins[i + j]]);
            stega(h_, st);
            i += n;
        }
        upd.clear();
        ins.clear();
    };
    for (int i = 0; i < rader.size(); ++i) {
        (fil_.nya[i] ? ins : upd) << i;
        // One full list flushes both. With storlek 100 and alternating lines, upd fills at i = 198
        // while ins holds 99, which are written as 64, 32, 2 and 1.
        if (upd.size() >= storlek_ || ins.size() >= storlek_) skriv();
    }
    // Writes what remains below a full batch, before the commit.
    skriv();
    sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
}

// Binds the 21 columns in the order of uppdateradeKolumner and returns the next free position. A
// missing value is bound as NULL for an update, but as an empty text or 0 when ny is set.
int BarImport::bindUppdatering(sqlite3_stmt* st, int p, const Produktskrivning& w, bool ny) const {
    auto t = [&](const std::optional<QString>& v) {
        bindText(st, p++, ny && !v ? std::optional(QString()) : v);
    };
    auto d = [&](const std::optional<double>& v) { bindTal(st, p++, ny && !v ? std::optional(0.0) : v); };
    t(w.nummer);
    t(w.namn);
    t(w.grupp);
    t(w.antiforp);
    t(w.konto);
    t(w.leverantor);
    t(w.bestallningsnummer);
    t(w.eankod);
    t(w.enhet);
    t(w.komment1);
    d(w.prisfaktor);
    d(w.inpris.toDouble());
    d(w.grundpris ? std::optional(w.grundpris->toDouble()) : std::nullopt);
    d(w.grundprisrab);
    // The price lists are read from index 1 to 7, matching Utpris1 to Utpris7.
    for (int n = 1; n <= 7; ++n)
        d(w.utpris[n].toDouble());
    return p;
}

// Binds the 36 values of one inserted row. Here the client id comes first in every row, unlike the
// update, which takes it once at the end.
int BarImport::bindNy(sqlite3_stmt* st, int p, const Produktskrivning& w) const {
    sqlite3_bind_text(st, p++, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
    p = bindUppdatering(st, p, w, true);
    for (int k = 0; k < 14; ++k) {
        // Produkttyp .. Ejrabatt: "" for the texts, 0 for the numbers.
        static constexpr bool texter[14] = {true,  true,  false, false, true,  true, false,
                                            false, false, false, false, false, true, false};
        // The flags follow the last 14 names of nyaKolumner by position: index 12, Bildid, gets an
        // empty text and index 13, Ejrabatt, gets 0.
        if (texter[k])
            sqlite3_bind_text(st, p++, "", 0, SQLITE_STATIC);
        else
            sqlite3_bind_int(st, p++, 0);
    }
    return p;
}
