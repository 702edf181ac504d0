#pragma once
// The register of safety-information codes, and the remark of a recipe: both in the recipe database,
// common to every company.
#include "core/session.h"

#include <QString>

// Saves the code with its text (an existing code gets the new text), in one transaction. Texts are stored
// as typed. Throws DbFel.
void sparaSkyddskod(const Session& s, const QString& kod, const QString& text);
// Deletes the code; recipes that name it keep the name. Throws DbFel.
void raderaSkyddskod(const Session& s, const QString& kod);
// Replaces the recipe's remark, in one transaction, as typed. Throws DbFel.
void sparaanmarkning(const Session& s, const QString& kod, const QString& text);
