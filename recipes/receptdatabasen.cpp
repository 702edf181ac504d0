#include "recipes/receptdatabasen.h"

#include "recipes/sats.h"
#include "schema/katalog.h"
#include "schema/tabeller.h"

#include <QMutex>
#include <QSet>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// On the server every wait of the preparation for a lock another workstation holds ends after
// schemaVantetid seconds, the catalog reads outside the archive's transaction included: a recipe window is
// opened by a clerk, who is better told than kept waiting behind another workstation's open transaction. The
// connections of the company and the recipe database keep the bound until the preparation ends, and then
// get back the wait they had.
class Vantegrans {
public:
    explicit Vantegrans(const Session& s) : s_(s) {
        if (serverbackend(s) != Backend::PostgreSQL) return;
        // Both reached before either is bound: a bound is never left behind on the company's connection,
        // where it would cut every posting's wait short.
        QStringList databaser, anslutningar;
        for (const QString& db : {QString(), s.receptdatabasnamn}) {
            const QString namn = serveranslutning(s, db).connectionName();
            if (anslutningar.contains(namn)) continue;
            anslutningar.append(namn);
            databaser.append(db);
        }
        try {
            for (const QString& db : databaser) {
                const Resultat r = serverlasning(s, u"SELECT current_setting('lock_timeout') AS v"_s, {}, db);
                if (!r.ok()) throw r.dbfel();
                satt(db, u"%1s"_s.arg(schemaVantetid));
                forut_.append({db, r.text(0, u"v")});
            }
        } catch (const DbFel&) {
            aterstall();
            throw;
        }
    }
    ~Vantegrans() { aterstall(); }
    Vantegrans(const Vantegrans&) = delete;
    Vantegrans& operator=(const Vantegrans&) = delete;

private:
    void satt(const QString& db, const QString& varde) const {
        serverskrivning(s_, u"SELECT set_config('lock_timeout', ?, false)"_s, {varde}, db);
    }
    void aterstall() const {
        for (const auto& [db, forut] : forut_) {
            try {
                satt(db, forut);
            } catch (const DbFel&) {
                // A connection that broke off gets the server's own wait when it is opened again.
            }
        }
    }

    const Session& s_;
    QList<std::pair<QString, QString>> forut_; // database, its wait before
};

QString receptdatabasen(const Session& s) {
    return s.receptdatabasnamn.isEmpty() ? receptdatabas : s.receptdatabasnamn;
}

const QString tillDess = u"Till dess går recept och satser inte att använda; inget har ändrats."_s;

bool paServern(const Session& s) {
    try {
        return serverbackend(s) == Backend::PostgreSQL;
    } catch (const DbFel&) {
        return false;
    }
}

// The server is gone or turned the connection away (SQLSTATE class 08, a server shutting down or starting),
// or the recipe database does not answer now.
bool nas(const Session& s, const DbFel& f) {
    if (f.slag() == Felslag::Frankopplad) return false;
    try {
        return serverlasning(s, u"SELECT 1 AS n"_s, {}, s.receptdatabasnamn).ok();
    } catch (const DbFel&) {
        return false;
    }
}

// The database login may not alter or use the recipe tables: the tables another role owns, with the
// statements that give them to the login, where the catalog tells them.
QString rattighet(const Session& s) {
    const QString db = receptdatabasen(s);
    QString anvandare, agare, satser;
    QStringList andras;
    try {
        const Schemakatalog k = lasSchemakatalog(s, s.receptdatabasnamn);
        for (const QString& t : recepttabeller())
            if (k.har(t) && !k.egen(t)) andras.append(t.toLower());
        anvandare = databasanvandaren(s, s.receptdatabasnamn);
        if (!andras.isEmpty()) std::tie(agare, satser) = tabellernasAgare(s, k, andras, s.receptdatabasnamn);
    } catch (const DbFel& f) {
        qWarning("Receptdatabasens katalog kunde inte läsas: %s", qPrintable(f.text()));
    }
    if (andras.isEmpty()) {
        const QString text =
            u"Databasanvändaren \"%1\" får inte läsa och ändra tabellerna i receptdatabasen "
            "\"%2\". Be serverns administratör ge användaren rätt till dem, och försök sedan "
            "igen. "_s;
        return text.arg(anvandare, db) + tillDess;
    }
    const bool en = andras.size() == 1;
    const QString text =
        u"Receptdatabasen \"%1\" behöver göras i ordning för den här versionen av programmet, "
        "men databasanvändaren \"%2\" äger inte %3 %4 (%5 gör det) och får därför inte ändra "
        "%6. Låt %7 ägare eller serverns administratör öppna recepthanteringen en gång, så görs "
        "det, eller be administratören ge användaren %3:\n\n%8\n\n"_s;
    return text.arg(db, anvandare, en ? u"tabellen"_s : u"tabellerna"_s, andras.join(u", "_s), agare,
                    en ? u"den"_s : u"dem"_s, en ? u"tabellens"_s : u"tabellernas"_s, satser) +
           tillDess;
}

// Why the recipe database could not be made ready and what to do, in the program's words, read under the
// preparation's bound; the database's own text goes to the log.
QString varforInte(const Session& s, const DbFel& f) {
    loggaFel(f);
    const QString db = receptdatabasen(s);
    if (f.slag() == Felslag::Upptagen) {
        const QString text =
            u"Receptdatabasen \"%1\" används just nu av en annan arbetsplats, och programmet "
            "kom inte åt den. Försök igen om en stund, när den andra arbetsplatsen har avslutat "
            "det den håller på med. "_s;
        return text.arg(db) + tillDess;
    }
    const bool server = paServern(s);
    if (!nas(s, f)) {
        QString text = u"Receptdatabasen \"%1\" kan inte öppnas. Se efter att programkatalogen och filerna i "
                       "den går att läsa och skriva, och försök sedan igen. "_s;
        // The server answers on the company's connection: the recipe database is missing there or turns the
        // login away.
        if (server && serverlasning(s, u"SELECT 1 AS n"_s).ok())
            text =
                u"Receptdatabasen \"%1\" kan inte nås på databasservern, fast servern svarar: den finns "
                "inte där, eller databasanvändaren får inte ansluta till den. Be serverns administratör se "
                "efter den, och försök sedan igen. "_s;
        else if (server)
            text = u"Receptdatabasen \"%1\" kan inte nås från den här arbetsplatsen. Se efter att "
                   "databasservern är igång och går att nå härifrån, och försök sedan igen. "_s;
        return text.arg(db) + tillDess;
    }
    if (server && f.slag() == Felslag::Behorighet) return rattighet(s);
    // A failure the schema has told in the program's words stands as it is.
    if (f.egnaOrd()) return f.text();
    const QString text = u"Receptdatabasen \"%1\" kunde inte göras i ordning för den här versionen av "
                         "programmet. Försök igen om en stund; lyckas det inte heller, be %2 se efter "
                         "receptdatabasen. "_s;
    return text.arg(db, server ? u"serverns administratör"_s : u"den som sköter programmet"_s) + tillDess;
}

} // namespace

QStringList forberedReceptdatabasen(const Session& s) {
    static QMutex las;
    static QSet<QString> forberedda;
    const QString nyckel = s.programkatalog + u'|' + s.odbckalla + u'|' + s.receptdatabasnamn;
    {
        QMutexLocker l(&las);
        if (forberedda.contains(nyckel)) return {};
    }
    QStringList utan;
    std::optional<QString> fel;
    try {
        const Vantegrans grans(s);
        try {
            skapaRecepttabellerOmNy(s);
            utan = forberedSatsarkiv(s);
        } catch (const DbFel& f) {
            fel = varforInte(s, f);
        }
    } catch (const DbFel& f) {
        // The bound could not be set: a database of the preparation was not reached.
        fel = varforInte(s, f);
    }
    if (fel) throw DbFel(*fel);
    QMutexLocker l(&las);
    forberedda.insert(nyckel);
    return utan;
}
