#pragma once
// The recipe database made ready the first time a run uses it (recipes/receptdatabasen.h), with a word to the
// user for what that tells: before the recipe windows open, and at a login that has a batch to settle.
#include "core/session.h"

// False when the recipe database cannot be used now; the user has been told why.
bool forberedReceptsidan(const Session& s);
