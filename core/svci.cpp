#include "core/svci.h"

// Built twice: into the program, and with BRISKO_SQLITE_TILLAGG as the extension the sqlite3 shell loads,
// where every call into SQLite goes through the table the shell hands over.
#ifdef BRISKO_SQLITE_TILLAGG
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QCollator& kollator() {
    thread_local QCollator k = [] {
        QCollator k(QLocale(QLocale::Swedish, QLocale::Sweden));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return k;
}

// The characters the byte path compares by itself: ASCII and å, ä, ö, Å, Ä, Ö, each one collation element
// with no accent of its own. Characters of one rank compare equal (a letter and its capital); ASCII rank 0
// is a character the comparison skips (control characters); anything else goes the key path. The ranks
// are taken from the collator, so both paths give its answers.
struct Rangtabell {
    std::array<uint16_t, 128> ascii{};
    std::array<uint16_t, 64> c3{}; // the second byte of a character 0xC3 0x80..0xBF; 0: not known
};

const Rangtabell& rangtabell() {
    static const Rangtabell tabell = [] {
        QCollator& k = kollator();
        struct Tecken {
            QString text;
            int ascii = -1;
            int c3 = -1;
        };
        std::vector<Tecken> tecken;
        Rangtabell t;
        const QString bas = QStringLiteral("a");
        for (int c = 0; c < 128; ++c) {
            const QString text{QChar(char16_t(c))};
            // Skipped by the collator: "a" followed by it is "a".
            if (k.compare(bas + text, bas) == 0) continue;
            tecken.push_back({text, c, -1});
        }
        for (char16_t c : {u'å', u'ä', u'ö', u'Å', u'Ä', u'Ö'}) {
            const QString text(QChar{c});
            tecken.push_back({text, -1, uchar(text.toUtf8()[1]) - 0x80});
        }
        std::stable_sort(tecken.begin(), tecken.end(),
                         [&k](const Tecken& a, const Tecken& b) { return k.compare(a.text, b.text) < 0; });
        uint16_t rang = 0;
        for (size_t i = 0; i < tecken.size(); ++i) {
            if (i == 0 || k.compare(tecken[i - 1].text, tecken[i].text) != 0) ++rang;
            if (tecken[i].ascii >= 0)
                t.ascii[size_t(tecken[i].ascii)] = rang;
            else
                t.c3[size_t(tecken[i].c3)] = rang;
        }
        return t;
    }();
    return tabell;
}

// The rank of the character at p[i] and its length in bytes; -1 when the byte path does not know it.
inline int rangAv(const Rangtabell& t, const uchar* p, qsizetype i, qsizetype n, int& langd) {
    const uchar c = p[i];
    if (c < 0x80) {
        langd = 1;
        return t.ascii[c];
    }
    if (c == 0xC3 && i + 1 < n) {
        const uchar d = p[i + 1];
        if (d >= 0x80 && d < 0xC0 && t.c3[d - 0x80] != 0) {
            langd = 2;
            return t.c3[d - 0x80];
        }
    }
    return -1;
}

// A combining mark after a character makes it another one ("a" and a ring is "å"): a difference is only
// settled when what follows each character is a known character or the end.
inline bool avslutat(const Rangtabell& t, const uchar* p, qsizetype i, qsizetype n) {
    int langd = 0;
    return i >= n || rangAv(t, p, i, n, langd) >= 0;
}

// The byte path: false when the texts hold a character it does not know before the first difference.
bool jamforBytevis(const uchar* a, qsizetype la, const uchar* b, qsizetype lb, int& ut) {
    const Rangtabell& t = rangtabell();
    qsizetype i = 0, j = 0;
    for (;;) {
        int ra = 0, rb = 0, na = 1, nb = 1;
        while (i < la && (ra = rangAv(t, a, i, la, na)) == 0)
            i += na;
        while (j < lb && (rb = rangAv(t, b, j, lb, nb)) == 0)
            j += nb;
        const bool slutA = i >= la, slutB = j >= lb;
        if ((!slutA && ra < 0) || (!slutB && rb < 0)) return false;
        if (slutA || slutB) {
            ut = slutA ? (slutB ? 0 : -1) : 1;
            return true;
        }
        if (ra != rb) {
            if (!avslutat(t, a, i + na, la) || !avslutat(t, b, j + nb, lb)) return false;
            ut = ra < rb ? -1 : 1;
            return true;
        }
        i += na;
        j += nb;
    }
}

// The key path: the collator's sort key of each text, kept for the texts seen lately (a sort or an index
// search meets the same texts many times).
std::shared_ptr<const QCollatorSortKey> sorteringsnyckel(QByteArrayView text) {
    thread_local QHash<QByteArray, std::shared_ptr<const QCollatorSortKey>> minne;
    const QByteArray sokt = QByteArray::fromRawData(text.data(), text.size());
    if (const auto it = minne.constFind(sokt); it != minne.constEnd()) return *it;
    if (minne.size() >= 20000) minne.clear();
    auto nyckel = std::make_shared<const QCollatorSortKey>(kollator().sortKey(QString::fromUtf8(text)));
    minne.insert(text.toByteArray(), nyckel);
    return nyckel;
}

QByteArrayView utanSlutblanka(QByteArrayView t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ')
        --n;
    return t.first(n);
}

int sqliteJamfor(void*, int la, const void* a, int lb, const void* b) {
    return svciJamfor(QByteArrayView(static_cast<const char*>(a), la),
                      QByteArrayView(static_cast<const char*>(b), lb));
}

// lower() and upper() that know å, ä and ö (SQLite's own know only ASCII).
void svCase(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray r =
        (upper ? QString::fromUtf8(t, n).toUpper() : QString::fromUtf8(t, n).toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}
void svLower(sqlite3_context* c, int n, sqlite3_value** v) {
    svCase(c, n, v, false);
}
void svUpper(sqlite3_context* c, int n, sqlite3_value** v) {
    svCase(c, n, v, true);
}

} // namespace

int svciJamfor(QByteArrayView a, QByteArrayView b) {
    a = utanSlutblanka(a);
    b = utanSlutblanka(b);
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0) return 0;
    // An empty text comes first, as the collator has it.
    if (a.isEmpty()) return -1;
    if (b.isEmpty()) return 1;
    int ut = 0;
    if (jamforBytevis(reinterpret_cast<const uchar*>(a.data()), a.size(),
                      reinterpret_cast<const uchar*>(b.data()), b.size(), ut))
        return ut;
    const int r = sorteringsnyckel(a)->compare(*sorteringsnyckel(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int registreraSvci(sqlite3* h) {
    int rc = sqlite3_create_collation_v2(h, "SVCI", SQLITE_UTF8, nullptr, sqliteJamfor, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, svLower,
                                        nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, svUpper,
                                        nullptr, nullptr, nullptr);
    return rc;
}

#ifdef BRISKO_SQLITE_TILLAGG
// The entry point the shell's ".load .../svci" looks for.
extern "C" Q_DECL_EXPORT int sqlite3_svci_init(sqlite3* h, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return registreraSvci(h);
}
#endif
