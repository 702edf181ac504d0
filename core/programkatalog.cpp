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
