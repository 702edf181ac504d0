#pragma once
// Batches whose commit or deletion the program stopped between the recipe database and the stock: settled
// when a company logs in and again when the recipe window opens, with a word to the user for each batch
// whose sheet in hand no longer stands for what was stored.
#include "core/session.h"

// Settles the logged-in company's batches (avslutaSatser) and says what became of those undone; a database
// that cannot be reached is said too, and the batches wait for the next time.
void avslutaAvbrutnaSatser(const Session& s);
