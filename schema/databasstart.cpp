// The database at the start: made when new, brought to this version when an earlier one made it, and the
// recipe database beside it looked for over the same connection. A database that is up to date costs the
// start two reads of its catalog and, on a server, one of the server's list of databases.
#include "schema/katalog.h"
#include "schema/tabeller.h"

#include <QSqlDatabase>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The stored documents' version mark came after their tables: an earlier version's tables get it before any
// window saves or finishes one.
const QStringList versionstabeller{u"Ordrar"_s, u"Foljesedlar"_s};

QString receptnamn(const Session& s) {
    return s.receptdatabasnamn.isEmpty() ? receptdatabas : s.receptdatabasnamn;
}

// "A", "A och B", "A, B och C".
QString uppraknat(const QStringList& l) {
    if (l.size() < 2) return l.join(QString());
    return l.mid(0, l.size() - 1).join(u", "_s) + u" och "_s + l.constLast();
}

// A name in a statement that the database makes or grants: always in double quotes, a quote inside
// doubled, so no name can end it.
QString citerat(const QString& namn) {
    return u'"' + QString(namn).replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QString databasanvandaren(const Session& s, const QString& databas) {
    return serverlasning(s, u"SELECT current_user AS u"_s, {}, databas).text(0, u"u"_s);
}

namespace {

QString databasnamnet(const Session& s, const QString& databas = {}) {
    return serveranslutning(s, databas).databaseName();
}

// A new database gets every table of its kind in one transaction: a set-up that fails leaves no table
// behind, and the next start does it all again. Two workstations starting a new server at the same moment
// take turns (the embedded database's write lock, a lock of the transaction on the server), and the second
// finds the tables made. False, and nothing sent, when the catalog read before says the database is not new.
bool skapaOmNy(const Session& s, const Schemakatalog& k, Tabelldatabas vilken, const QString& databas) {
    if (!k.arNy(vilken)) return false;
    Transaktion tr(s, databas);
    if (k.backend == Backend::PostgreSQL)
        serverskrivning(s, u"SELECT pg_advisory_xact_lock(%1)"_s.arg(schemalas), {}, databas);
    if (!lasSchemakatalog(s, databas).arNy(vilken)) return false; // nothing written: the rollback ends it
    if (vilken == Tabelldatabas::Server)
        skapaallatabeller(s);
    else
        skapaallarecepttabeller(s, databas);
    tr.commit();
    return true;
}

// A new server database of that kind gets its tables; the failure in the program's words. The server's
// reason is only added when it is not that the database login may not make tables there.
bool skapaPaServern(const Session& s, const Schemakatalog& k, Tabelldatabas vilken, const QString& databas,
                    const QString& vad) {
    try {
        return skapaOmNy(s, k, vilken, databas);
    } catch (const DbFel& f) {
        qWarning("%s: %s", qPrintable(vad), qPrintable(f.text()));
        const Resultat far = serverlasning(
            s, u"SELECT 1 AS n WHERE has_schema_privilege(current_schema(), 'CREATE')"_s, {}, databas);
        const QString namn = databasnamnet(s, databas);
        if (far.ok() && far.tom())
            throw DbFel(
                u"%1 \"%2\" har ännu inga av programmets tabeller, och databasanvändaren \"%3\" får "
                "inte skapa dem. Ge användaren rätt att skapa tabeller i databasen och starta programmet "
                "igen; inget har ändrats i databasen."_s.arg(vad, namn, databasanvandaren(s, databas)));
        throw DbFel(u"%1 \"%2\" har ännu inga av programmets tabeller, och de kunde inte skapas; inget har "
                    "ändrats i databasen. Starta programmet igen om en stund; lyckas det inte heller, be "
                    "serverns administratör se efter databasen."_s.arg(vad, namn));
    }
}

// What the tables lack of this version's columns, in words: "kolumnen Version i tabellerna Ordrar och
// Foljesedlar".
QString saknadeKolumnerna(const Schemakatalog& k, const QStringList& tabeller) {
    QList<std::pair<QStringList, QStringList>> grupper; // the columns, and the tables that lack just those
    for (const QString& tabell : tabeller) {
        const Tabelldef& t = *tabelldef(tabell);
        QStringList kolumner;
        for (const Kolumn& c : t.kolumner)
            if (!k.har(t.namn, c.namn)) kolumner.append(c.namn);
        if (kolumner.isEmpty()) continue;
        auto g =
            std::find_if(grupper.begin(), grupper.end(), [&](const auto& x) { return x.first == kolumner; });
        if (g == grupper.end())
            grupper.append({kolumner, {t.namn}});
        else
            g->second.append(t.namn);
    }
    QStringList delar;
    for (const auto& [kolumner, i] : grupper)
        delar.append((kolumner.size() == 1 ? u"kolumnen "_s : u"kolumnerna "_s) + uppraknat(kolumner) +
                     (i.size() == 1 ? u" i tabellen "_s : u" i tabellerna "_s) + uppraknat(i));
    return delar.join(u", "_s);
}

} // namespace

std::pair<QString, QString> tabellernasAgare(const Session& s, const Schemakatalog& k,
                                             const QStringList& tabeller, const QString& databas) {
    const QString anvandare = citerat(databasanvandaren(s, databas));
    QStringList agare, satser;
    for (const QString& t : tabeller) {
        const QString a = citerat(k.agare.value(t.toLower()));
        if (!agare.contains(a)) agare.append(a);
        satser.append(u"ALTER TABLE %1 OWNER TO %2;"_s.arg(t.toLower(), anvandare));
    }
    return {uppraknat(agare), satser.join(u'\n')};
}

namespace {

// What holds the table on the server now: the open transactions of other connections that have it locked, as
// "(en transaktion öppen sedan 10:42:07 från 192.168.1.20)"; empty when the server no longer shows one.
QString hallerTabellen(const Session& s, const QString& tabell) {
    const Resultat r = serverlasning(
        s,
        u"SELECT DISTINCT host(a.client_addr) AS adress, to_char(a.xact_start, 'HH24:MI:SS') AS sedan "
        "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.granted "
        "AND l.pid <> pg_backend_pid() AND l.relation = to_regclass(?) ORDER BY sedan"_s,
        {tabell.toLower()});
    QStringList vilka;
    for (int i = 0; i < r.antal(); ++i) {
        QString t = u"en transaktion öppen sedan "_s + r.text(i, u"sedan"_s);
        if (!r.text(i, u"adress"_s).isEmpty()) t += u" från "_s + r.text(i, u"adress"_s);
        vilka.append(t);
    }
    return vilka.isEmpty() ? QString() : u" ("_s + vilka.join(u"; "_s) + u')';
}

// What held up a change at the start longer than it waits: another workstation's transaction on the table,
// or another workstation's start making its changes.
QString vadSomHaller(const Session& s, const Schemafel& f) {
    const QString vem = f.tabell().isEmpty() ? u"en annan arbetsplats gör just nu i ordning databasen"_s
                                             : u"tabellen %1 hålls öppen av en annan arbetsplats%2"_s.arg(
                                                   f.tabell(), hallerTabellen(s, f.tabell()));
    return u"%1, och programmet väntar inte längre än %2 sekunder på den"_s.arg(vem).arg(schemaVantetid);
}

const QString ingenInloggning =
    u"Till dess går det inte att logga in mot databasen; inget har ändrats i den."_s;

// The columns this version needs that an earlier version's tables lack. A database that cannot get them is
// not one clerks can work on: DbFel in the program's words, and nothing is changed.
void laggTillKolumner(const Session& s, const Schemakatalog& k) {
    const auto andringar = [](const Schemakatalog& katalog) {
        QList<Schemaandring> a;
        for (const QString& t : versionstabeller)
            a += saknadeKolumner(katalog, *tabelldef(t));
        return a;
    };
    QStringList tabeller, andras;
    for (const Schemaandring& a : andringar(k)) {
        if (tabeller.contains(a.tabell)) continue;
        tabeller.append(a.tabell);
        if (!k.egen(a.tabell)) andras.append(a.tabell);
    }
    if (tabeller.isEmpty()) return;
    const QString vad = saknadeKolumnerna(k, tabeller);
    const QString namn = databasnamnet(s);
    if (!andras.isEmpty()) {
        const auto [agare, satser] = tabellernasAgare(s, k, andras);
        throw DbFel(u"Databasen \"%1\" är gjord av en tidigare version av programmet, och den här versionen "
                    "behöver %2. Databasanvändaren \"%3\" äger inte %4 (%5 gör det) och får därför inte "
                    "ändra dem. Låt tabellernas ägare eller serverns administratör starta programmet en "
                    "gång, så läggs det till, eller ge användaren tabellerna:\n\n%6\n\n%7"_s.arg(
                        namn, vad, databasanvandaren(s), andras.size() == 1 ? u"tabellen"_s : u"tabellerna"_s,
                        agare, satser, ingenInloggning));
    }
    try {
        andraSchemat(s, {}, andringar);
    } catch (const Schemafel& f) {
        const QString borjan =
            u"Databasen \"%1\" behöver %2 för den här versionen av programmet, men "_s.arg(namn, vad);
        if (f.vantade())
            throw DbFel(
                borjan + vadSomHaller(s, f) +
                u". Starta programmet igen när de andra arbetsplatserna har avslutat det de håller på "
                "med. "_s +
                ingenInloggning);
        throw DbFel(borjan + u"det kunde inte göras. "_s + ingenInloggning + u" Orsak: "_s +
                    meddelandetext(f));
    }
}

// The indexes (and on the embedded database the triggers) this version makes that an earlier version's
// tables lack. An index only makes reads faster: a start that cannot make one works on without it, and
// gives the note why for the user; empty when they are all made.
QString laggTillIndex(const Session& s, const Schemakatalog& k) {
    QStringList egna, andras;
    for (const Tabelldef& t : tabelldefinitioner())
        if (t.databas == Tabelldatabas::Server && !saknadeIndex(k, t).isEmpty())
            (k.egen(t.namn) ? egna : andras).append(t.namn);
    const QString namn = egna.isEmpty() && andras.isEmpty() ? QString() : databasnamnet(s);
    const QString foljd = u"Programmet fungerar utan dem, men läser långsammare."_s;
    QStringList anm;
    if (!egna.isEmpty()) {
        try {
            andraSchemat(s, {}, [&egna](const Schemakatalog& katalog) {
                QList<Schemaandring> a;
                for (const QString& t : egna)
                    a += saknadeIndex(katalog, *tabelldef(t));
                return a;
            });
        } catch (const Schemafel& f) {
            const QString borjan =
                u"Databasen \"%1\" fick inte de index som den här versionen av programmet läser %2 med, men "_s
                    .arg(namn, uppraknat(egna));
            anm.append(f.vantade()
                           ? borjan + vadSomHaller(s, f) + u". "_s + foljd + u" Nästa start försöker igen."_s
                           : borjan + u"de kunde inte göras. "_s + foljd + u" Orsak: "_s + meddelandetext(f));
        }
    }
    if (!andras.isEmpty()) {
        const auto [agare, satser] = tabellernasAgare(s, k, andras);
        anm.append(u"Databasanvändaren \"%1\" äger inte %2 %3 i databasen \"%4\" (%5 gör det) och kan därför "
                   "inte göra de index som den här versionen av programmet läser dem med. %6 Låt tabellernas "
                   "ägare eller serverns administratör starta programmet en gång, eller ge användaren "
                   "tabellerna:\n\n%7"_s.arg(databasanvandaren(s),
                                             andras.size() == 1 ? u"tabellen"_s : u"tabellerna"_s,
                                             uppraknat(andras), namn, agare, foljd, satser));
    }
    return anm.join(u"\n\n"_s);
}

// A recipe database that holds none of the recipe tables gets them all; the failure in the program's words.
void recepttabellerOmNy(const Session& s, const QString& recept) {
    const Schemakatalog k = lasSchemakatalog(s, recept);
    if (k.backend == Backend::SQLite) {
        skapaOmNy(s, k, Tabelldatabas::Recept, recept);
        return;
    }
    try {
        skapaPaServern(s, k, Tabelldatabas::Recept, recept, u"Receptdatabasen"_s);
    } catch (const DbFel& f) {
        throw DbFel(meddelandetext(f) + u" Till dess går recept och satser inte att använda."_s);
    }
}

// The recipe database on a server, looked for in the server's list over the company's connection: one that
// is there is first reached when a recipe, a batch or the table maintenance needs it. A missing one is made
// when the database login may make databases, and given its tables. The message for the user when it is
// missing and cannot be made here.
QString forberedReceptserver(const Session& s, const QString& recept) {
    const auto finns = [&] {
        return !serverlasningEllerFel(s, u"SELECT 1 AS n FROM pg_database WHERE datname = ?"_s, {recept})
                    .tom();
    };
    if (finns()) return {};
    const bool far = !serverlasningEllerFel(s, u"SELECT 1 AS n FROM pg_roles WHERE rolname = current_user "
                                               "AND (rolcreatedb OR rolsuper)"_s)
                          .tom();
    if (far) {
        try {
            // A database is never made inside a transaction, so this stands alone; one that another
            // workstation made at the same moment is made all the same.
            serverskrivning(s, u"CREATE DATABASE "_s + citerat(recept));
        } catch (const DbFel& f) {
            if (!finns()) qWarning("Receptdatabasen kunde inte skapas: %s", qPrintable(f.text()));
        }
    }
    if (!finns()) {
        const QString anvandare = databasanvandaren(s);
        const QString varfor =
            far ? u"kunde inte skapas"_s : u"databasanvändaren \"%1\" får inte skapa den"_s.arg(anvandare);
        return u"Receptdatabasen \"%1\" finns inte på databasservern, och %2. Be serverns administratör "
               "skapa den åt användaren:\n\nCREATE DATABASE %3 OWNER %4;\n\nStarta sedan programmet "
               "igen, så skapas receptdatabasens tabeller. Till dess går recept och satser inte att "
               "använda."_s.arg(recept, varfor, citerat(recept), citerat(anvandare));
    }
    try {
        recepttabellerOmNy(s, recept);
    } catch (const DbFel& f) {
        return meddelandetext(f);
    }
    return {};
}

} // namespace

void skapaRecepttabellerOmNy(const Session& s) {
    recepttabellerOmNy(s, receptnamn(s));
}

QString forberedDatabas(Session& s) {
    skapaallaarbetstabeller(s);
    const Schemakatalog k = lasSchemakatalog(s);
    const bool server = k.backend == Backend::PostgreSQL;
    const bool ny = server ? skapaPaServern(s, k, Tabelldatabas::Server, {}, u"Databasen"_s)
                           : skapaOmNy(s, k, Tabelldatabas::Server, {});
    QStringList anm;
    if (!ny) {
        laggTillKolumner(s, k);
        anm.append(laggTillIndex(s, k));
    }
    if (server)
        anm.append(forberedReceptserver(s, receptnamn(s)));
    else
        recepttabellerOmNy(s, receptnamn(s));
    anm.removeAll(QString());
    return anm.join(u"\n\n"_s);
}
