/*
 * Runs the preparation of the recipe database and turns its outcome into dialogs. A failure gives
 * a warning and false; batches that could not be tied to a company are listed in a message, but
 * the database is usable and the result true.
 */
#include "recipes/fonster/receptsidan.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "recipes/receptdatabasen.h"

using namespace Qt::StringLiterals;

bool forberedReceptsidan(const Session& s) {
    QStringList utan;
    try {
        utan = forberedReceptdatabasen(s);
    } catch (const DbFel& f) {
        dialog::meddelande(meddelandetext(f), u"Meddelande"_s, dialog::Ikon::Varning);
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
