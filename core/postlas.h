#pragma once
// Saves of one record from several workstations at once: each save replaces the record whole (a delete and
// inserts, or an update and maybe an insert), so two of them must not interleave or the record is stored
// twice. lasposten, called first inside the save's Transaktion, makes every other save of the same record
// wait until this one is committed or rolled back; saves of other records go on.
#include <QString>

struct Session;

// Holds the lock of one record (a table and its key in the logged-in company) until the open transaction
// ends. The key compares as the server compares texts: letter case and trailing blanks do not count. On the
// embedded database the whole database is locked for writing, which also keeps what the save reads next from
// going stale. Throws DbFel.
void lasposten(const Session& s, const QString& tabell, const QString& nyckel);

// The key of a record as the server compares it (letter case and trailing blanks do not count), for writes
// that take several records' locks: taken in the order of this key, two writers sharing records wait for
// each other instead of locking them crosswise.
QString lasordning(const QString& nyckel);
