#pragma once
// Registers the order window "Orderreg" and its document summary "Ordersamman" (core/fonster.h).
#include <functional>

void registreraOrderfonster();

// Sets every hook of the order window: Utskrift and Spara (the print-and-finish step and the save of
// orders/fardigstallning.h), the loaders of stored documents, the interest lines and the serial invoice.
void kopplafardigstallning();

// How the program ends when the order window's Avsluta is pressed at access level 3 and above: every
// window is closed and the event loop left. Tests put a recorder in its place.
std::function<void()>& programslut();
