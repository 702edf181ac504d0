#pragma once
// Where the embedded databases live: a folder of their own in the program folder, which no file dialog of
// the program starts in or shows. SQLite's locks on a file belong to the whole process, and closing any
// other descriptor of the same file drops them all; a file dialog that opens a database file to learn its
// type is enough. With the locks gone, a second copy of the program takes the database for unused and
// deletes the write-ahead log this one still writes into, and what is saved afterwards is lost.
#include <QString>

// The folder of the embedded databases (created, readable by the owner only, when a database is opened).
QString databaskatalog(const QString& programkatalog);
// True for the folder itself and for anything inside it.
bool iDatabaskatalogen(const QString& programkatalog, const QString& vag);

// The file of the embedded database dbnamn, with its folder created. An installation that still keeps the
// file in the program folder has it moved into the folder first, while no program has it open; when
// another program uses it, it is used where it is until a later start can move it.
QString inbyggdDatabasfil(const QString& programkatalog, const QString& dbnamn);
