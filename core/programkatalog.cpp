/*
 * Finds the program folder, checks the database names that will become files in it, and creates
 * the folder and its files for the owner alone. The name functions trim their input in the same
 * way, so check, standard name and message agree on one text.
 */
#include "core/programkatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString utanAvslutandeSnedstreck(QString katalog) {
    // The size test keeps a lone "/" as the root; "/a//" loses only one separator and becomes
    // "/a/".
    if (katalog.size() > 1 && (katalog.endsWith(QLatin1Char('/')) || katalog.endsWith(QLatin1Char('\\'))))
        katalog.chop(1);
    return katalog;
}

QString hamtaprogramkatalog(const QStringList& argument) {
    const qsizetype i = argument.indexOf(QStringLiteral("--katalog"));
    // "--katalog" as the last argument has no value and is passed over, leaving the choice to the
    // environment.
    if (i >= 0 && i + 1 < argument.size()) return utanAvslutandeSnedstreck(argument[i + 1]);
    const QString env = qEnvironmentVariable("BRISKO_KATALOG");
    if (!env.isEmpty()) return utanAvslutandeSnedstreck(env);
    return utanAvslutandeSnedstreck(QCoreApplication::applicationDirPath());
}

bool giltigtDatabasnamn(const QString& namn) {
    const QString n = namn.trimmed();
    return n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
           !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

QString databasnamnEllerStandard(const QString& namn) {
    const QString n = namn.trimmed();
    return n.isEmpty() ? QStringLiteral("Brisko") : n;
}

QString ogiltigtDatabasnamn(const QString& namn) {
    return QStringLiteral(
               "Databasnamnet \"%1\" kan inte användas: det får inte innehålla / eller \\ och inte vara "
               ". eller .., eftersom databasen ska ligga i programmets mapp.")
        .arg(namn.trimmed());
}

bool skapaProgramkatalog(const QString& katalog) {
    if (QDir(katalog).exists()) return true;
    // Each missing folder is made with mode 0700 from the start, whatever the umask.
    const QString absolut = QDir(katalog).absolutePath();
    QString vag;
    for (const QString& del : absolut.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        vag += QLatin1Char('/') + del;
        if (QDir(vag).exists()) continue;
        const QByteArray namn = QFile::encodeName(vag);
        // A failed mkdir is accepted if the folder exists by now, as when another process made it
        // in between.
        if (::mkdir(namn.constData(), 0700) != 0 && !QDir(vag).exists()) return false;
    }
    return true;
}

void skapaPrivatFil(const QString& vag) {
    const QByteArray namn = QFile::encodeName(vag);
    // O_EXCL makes the call fail on an existing file, leaving its content and mode alone; no
    // failure is reported.
    const int fd = ::open(namn.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}
