#pragma once
// Readable Qt texts and amounts in the messages of failed checks, once for every test program.
#include "core/money.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const Money& m, std::ostream* os) {
    *os << m.sqlText().toStdString();
}
