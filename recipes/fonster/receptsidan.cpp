#include "recipes/fonster/receptsidan.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "recipes/receptdatabasen.h"
#include "schema/katalog.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString receptdatabasen(const Session& s) {
    return s.receptdatabasnamn.isEmpty() ? receptdatabas : s.receptdatabasnamn;
}

const QString tillDess = u"Till dess går recept och satser inte att använda; inget har ändrats."_s;

// The server is gone or turned the connection away (SQLSTATE class 08, a server shutting down or starting),
// or the recipe database does not answer now.
bool nas(const Session& s, const DbFel& f) {
    const QString k = f.sqlstate();
    if (k.startsWith(u"08"_s) || k == u"57P01"_s || k == u"57P02"_s || k == u"57P03"_s) return false;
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
    if (andras.isEmpty())
        return u"Databasanvändaren \"%1\" får inte läsa och ändra tabellerna i receptdatabasen \"%2\". Be "
               "serverns administratör ge användaren rätt till dem, och försök sedan igen. "_s.arg(anvandare,
                                                                                                   db) +
               tillDess;
    const bool en = andras.size() == 1;
    return u"Receptdatabasen \"%1\" behöver göras i ordning för den här versionen av programmet, men "
           "databasanvändaren \"%2\" äger inte %3 %4 (%5 gör det) och får därför inte ändra %6. Låt %7 ägare "
           "eller serverns administratör öppna recepthanteringen en gång, så görs det, eller be "
           "administratören "
           "ge användaren %8:\n\n%9\n\n"_s.arg(db, anvandare, en ? u"tabellen"_s : u"tabellerna"_s,
                                               andras.join(u", "_s), agare, en ? u"den"_s : u"dem"_s,
                                               en ? u"tabellens"_s : u"tabellernas"_s,
                                               en ? u"tabellen"_s : u"tabellerna"_s, satser) +
           tillDess;
}

// Why the recipe database could not be made ready and what to do, in the program's words; the database's own
// text has gone to the log.
QString varforInte(const Session& s, const DbFel& f) {
    const QString db = receptdatabasen(s);
    if (f.slag() == Felslag::Upptagen)
        return u"Receptdatabasen \"%1\" används just nu av en annan arbetsplats, och programmet kom inte åt "
               u"den. "
               "Försök igen om en stund, när den andra arbetsplatsen har avslutat det den håller på med. "_s
                   .arg(db) +
               tillDess;
    const bool server = serverbackend(s) == Backend::PostgreSQL;
    if (!nas(s, f))
        return (server ? u"Receptdatabasen \"%1\" kan inte nås från den här arbetsplatsen. Se efter att "
                         "databasservern är igång och går att nå härifrån, och försök sedan igen. "_s
                       : u"Receptdatabasen \"%1\" kan inte öppnas. Se efter att programkatalogen och filerna "
                         "i den går att läsa och skriva, och försök sedan igen. "_s)
                   .arg(db) +
               tillDess;
    if (f.sqlstate() == u"42501"_s) return rattighet(s);
    // A failure the schema has told in the program's words already carries no SQLSTATE of its own.
    if (server && f.sqlstate().isEmpty()) return f.text();
    return u"Receptdatabasen \"%1\" kunde inte göras i ordning för den här versionen av programmet. Försök "
           "igen om en stund; lyckas det inte heller, be %2 se efter receptdatabasen. "_s.arg(
               db, server ? u"serverns administratör"_s : u"den som sköter programmet"_s) +
           tillDess;
}

} // namespace

bool forberedReceptsidan(const Session& s) {
    QStringList utan;
    try {
        utan = forberedReceptdatabasen(s);
    } catch (const DbFel& f) {
        qWarning("Receptdatabasen kunde inte göras i ordning: %s (SQLSTATE %s)", qPrintable(f.text()),
                 qPrintable(f.sqlstate()));
        dialog::meddelande(varforInte(s, f), u"Meddelande"_s, dialog::Ikon::Varning);
        return false;
    }
    if (!utan.isEmpty())
        dialog::meddelande(
            u"Satsarkivet håller nu varje sats under sitt företag. För satserna %1 gick det inte att se "
            u"vilket "
            "företag som gjorde dem: de finns kvar i satsarkivet men visas inte i något företags "
            "satshistorik."_s.arg(utan.join(u", "_s)),
            u"Meddelande"_s);
    return true;
}
