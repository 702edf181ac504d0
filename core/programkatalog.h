#pragma once
#include <QString>
#include <QStringList>

// The program folder: "--katalog DIR" on the command line, else BRISKO_KATALOG, else the executable's own
// folder. One trailing "/" is removed.
QString hamtaprogramkatalog(const QStringList& argument = {});
// Removes one trailing separator ("/" or "\"), as the program folder is always written without one.
QString utanAvslutandeSnedstreck(QString katalog);

// Does nothing; kept because the supplier register calls it.
inline void tomrutin(const QString&, const QString&) {}
