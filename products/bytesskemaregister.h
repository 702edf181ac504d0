#pragma once
// Exchange schedules: the weeks of a schedule, each with its type, loaded into the work table bytesskema
// and saved back from it.
#include "core/session.h"

#include <QString>
#include <QStringList>

// The types a week can have; a new week starts as "Byte".
inline const QStringList bytestyper{QStringLiteral("Byte"), QStringLiteral("Utlämning"),
                                    QStringLiteral("Inhämtning"), QStringLiteral("Ej byte")};

// Appends the weeks of the company's schedule skemaid to the work table, ordered by week as text. Gives
// the schedule's id as stored, or nothing when the schedule has no weeks.
std::optional<QString> hamtabytesskema(const Session& s, const QString& skemaid);

// Replaces the company's schedule skemaid by the weeks of the work table, as one transaction. Throws DbFel.
void sparabytesskema(const Session& s, const QString& skemaid);

// Empties the work table.
void nollabytesskema(const Session& s);
