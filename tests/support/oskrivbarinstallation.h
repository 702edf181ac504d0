#pragma once
// A program folder whose installation.cfg (or another of its files) cannot be written. The tests run as root,
// and root writes into a folder of mode 0500 all the same; what stops root too is a folder standing where the
// file belongs: it can be neither opened as the file nor replaced by a new file renamed over it.
#include <QDir>
#include <QString>

inline bool sparraFil(const QString& programkatalog, const QString& namn) {
    return QDir(programkatalog).mkpath(namn + QStringLiteral("/upptagen"));
}

inline bool sparraInstallationsfilen(const QString& programkatalog) {
    return sparraFil(programkatalog, QStringLiteral("installation.cfg"));
}
