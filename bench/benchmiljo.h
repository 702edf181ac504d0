#pragma once
// The measured company: a session of company BENCH on a fresh embedded database in a temporary program
// folder, work date 2010-06-18.
#include "core/session.h"

#include <QString>
#include <QTemporaryDir>

inline void benchsession(Session& s, const QTemporaryDir& katalog) {
    s.programkatalog = katalog.path();
    s.odbckalla = QStringLiteral("Brisko");
    s.databasnamn = QStringLiteral("bench");
    s.klientid = QStringLiteral("BENCH");
    s.arbetsdatum = QStringLiteral("2010-06-18");
}
