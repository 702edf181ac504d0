#include "recipes/receptdatabasen.h"

#include "recipes/sats.h"
#include "schema/tabeller.h"

#include <QMutex>
#include <QSet>

QStringList forberedReceptdatabasen(const Session& s) {
    static QMutex las;
    static QSet<QString> forberedda;
    const QString nyckel = s.programkatalog + u'|' + s.odbckalla + u'|' + s.receptdatabasnamn;
    {
        QMutexLocker l(&las);
        if (forberedda.contains(nyckel)) return {};
    }
    skapaRecepttabellerOmNy(s);
    const QStringList utan = forberedSatsarkiv(s);
    QMutexLocker l(&las);
    forberedda.insert(nyckel);
    return utan;
}
