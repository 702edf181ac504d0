/*
 * Tells whether a stored document is still the one a window holds by comparing texts, not dates or
 * contents. The marks of its rows are read and folded into one string, which is held against the
 * string the window kept; a mismatch becomes the refusal shown to the user. The check takes no
 * lock itself, so its answer lasts only while the caller keeps others from saving.
 */
#include "orders/lagringsversion.h"

#include "core/databas.h"
#include "orders/stadning.h"

#include <QStringList>
#include <QUuid>

using namespace Qt::StringLiterals;

QString nyLagringsversion() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString lagringsversion(const Resultat& r) {
    // Every row of one save carries the same mark; rows of different marks (stored by hand) make a version
    // of their own, whatever order the server reads them in.
    QStringList v;
    for (int i = 0; i < r.antal(); ++i) {
        const QString m = r.text(i, u"Version"_s).trimmed();
        if (!v.contains(m)) v.append(m);
    }
    // Rows marked b, a, b give "a,b". Rows that all have blank marks give an empty text.
    v.sort();
    return v.join(u',');
}

std::optional<QString> lasLagringsversion(const Session& s, bool foljesedel, const QString& nummer) {
    const QString sql = foljesedel
                            ? u"SELECT Version FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ?"_s
                            : u"SELECT Version FROM Ordrar WHERE Ordernummer = ? AND clientid = ?"_s;
    const Resultat r = serverlasningEllerFel(s, sql, {nummer, s.klientid});
    // Kept apart from an empty text, which means that rows are stored but carry no mark.
    if (r.tom()) return std::nullopt;
    return lagringsversion(r);
}

QString lagratAndrat(bool foljesedel, const QString& nummer) {
    return (foljesedel
                ? u"Följesedel %1 har ändrats på en annan arbetsplats sedan den hämtades hit. Inget har "
                  "sparats eller bokförts. Hämta följesedeln på nytt."_s
                : u"Order %1 har ändrats på en annan arbetsplats sedan den hämtades hit. Inget har "
                  "sparats eller bokförts. Hämta ordern på nytt."_s)
        .arg(nummer);
}

QString lagratSomHamtat(const Session& s, bool foljesedel, const QString& nummer, const QString& version) {
    const std::optional<QString> lagrad = lasLagringsversion(s, foljesedel, nummer);
    if (!lagrad) return lagratBorta(foljesedel, nummer);
    if (*lagrad != version) return lagratAndrat(foljesedel, nummer);
    return {};
}
