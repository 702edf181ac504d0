#include "core/programkatalog.h"

#include <QCoreApplication>

QString utanAvslutandeSnedstreck(QString katalog) {
    if (katalog.size() > 1 && (katalog.endsWith(QLatin1Char('/')) || katalog.endsWith(QLatin1Char('\\'))))
        katalog.chop(1);
    return katalog;
}

QString hamtaprogramkatalog(const QStringList& argument) {
    const qsizetype i = argument.indexOf(QStringLiteral("--katalog"));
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

QString ogiltigtDatabasnamn(const QString& namn) {
    return QStringLiteral(
               "Databasnamnet \"%1\" kan inte användas: det får inte innehålla / eller \\ och inte vara "
               ". eller .., eftersom databasen ska ligga i programmets mapp.")
        .arg(namn.trimmed());
}
