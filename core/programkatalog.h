#pragma once
#include <QString>
#include <QStringList>

// The program folder: "--katalog DIR" on the command line, else BRISKO_KATALOG, else the executable's own
// folder. One trailing "/" is removed.
QString hamtaprogramkatalog(const QStringList& argument = {});
// Removes one trailing separator ("/" or "\"), as the program folder is always written without one.
QString utanAvslutandeSnedstreck(QString katalog);

// Makes the program folder (and the folders above it that are missing) readable by the owner alone; a
// folder that exists already keeps its mode. False when it cannot be made.
bool skapaProgramkatalog(const QString& katalog);
// Makes an empty file readable by the owner alone, unless the file exists already.
void skapaPrivatFil(const QString& vag);

// A database name (Databasename) that names a file of the program folder and nothing else: no "/" or "\",
// not "." or "..", so no setting can put a database or company file outside the folder. Empty is valid
// (the standard name).
bool giltigtDatabasnamn(const QString& namn);
// The name the embedded database and the company file take: the setting, or "Brisko" when it is empty (a
// new workstation).
QString databasnamnEllerStandard(const QString& namn);
// The message that refuses such a name.
QString ogiltigtDatabasnamn(const QString& namn);

// Does nothing; kept because the supplier register calls it.
inline void tomrutin(const QString&, const QString&) {}
