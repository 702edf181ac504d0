#pragma once
// The Swedish comparison of the embedded database (collation SVCI): letter case does not count, å, ä and ö
// are letters of their own after z, and trailing blanks do not count, as on the system's original server.
// The same code is built into the program and into the SQLite extension "svci" that the sqlite3 shell
// loads, so that both sort and find texts alike and keep each other's indexes sound.
#include <QByteArrayView>

struct sqlite3;

// <0, 0 or >0 as a sorts before, with or after b (UTF-8 texts).
int svciJamfor(QByteArrayView a, QByteArrayView b);

// Registers the collation SVCI and lower() and upper() that know å, ä and ö on a connection. Gives SQLite's
// result code.
int registreraSvci(sqlite3* h);
