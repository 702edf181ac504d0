#pragma once
// A lookup by name in a register where several records may share a name (customers, products): they come
// in the order of name and then number, so a lookup by a name always finds the same record, and browsing
// from the current record steps through its namesakes one by one: the next (or previous) pair of name and
// number after the current one.
#include "core/databas.h"

#include <QString>

struct Namnsteg {
    QString villkor; // the condition after the company's
    QString ordning; // the ORDER BY keys
    Parametrar varden;
};

// namn, nummer: the register's name and number columns. riktning "Framåt" takes the first record after the
// key, "Bakåt" the first before it, any other text the first at or after it. With franAktuell (the key is
// the current record's name) a step goes on from the current record's number among its namesakes.
Namnsteg namnsteg(const QString& namn, const QString& nummer, const QString& nyckel, const QString& riktning,
                  bool franAktuell, const QString& aktuelltNummer);
