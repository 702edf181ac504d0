#include "printing/bilder.h"

#include <QDir>
#include <QFileInfo>

QString bildvag(const QString& programkatalog, const QString& namn) {
    // Pictures were named with Windows paths in mind, so a backslash counts as a folder separator too.
    if (namn.isEmpty() || namn == u"." || namn == u".." || namn.contains(u'/') || namn.contains(u'\\') ||
        namn.contains(QChar(0)))
        return {};
    return QDir(programkatalog).filePath(QStringLiteral("bilder/") + namn);
}

QImage laddabild(const QString& programkatalog, const QString& namn) {
    const QString vag = bildvag(programkatalog, namn);
    if (vag.isEmpty()) return {};
    return QImage(vag);
}
