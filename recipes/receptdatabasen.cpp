#include "recipes/receptdatabasen.h"

#include "recipes/sats.h"
#include "schema/katalog.h"
#include "schema/tabeller.h"

#include <QMutex>
#include <QSet>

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

} // namespace

QStringList forberedReceptdatabasen(const Session& s) {
    static QMutex las;
    static QSet<QString> forberedda;
    const QString nyckel = s.programkatalog + u'|' + s.odbckalla + u'|' + s.receptdatabasnamn;
    {
        QMutexLocker l(&las);
        if (forberedda.contains(nyckel)) return {};
    }
    const Vantegrans grans(s);
    skapaRecepttabellerOmNy(s);
    const QStringList utan = forberedSatsarkiv(s);
    QMutexLocker l(&las);
    forberedda.insert(nyckel);
    return utan;
}
