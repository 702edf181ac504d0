#pragma once
// Registers the order window by its name "Orderreg" (core/fonster.h).
#include <functional>

void registreraOrderfonster();

// Sets the order window's hooks for Utskrift and Spara: the print-and-finish step and the save
// (orders/fardigstallning.h) on the window's document.
void kopplafardigstallning();

// How the program ends when the order window's Avsluta is pressed at access level 3 and above: every
// window is closed and the event loop left. Tests put a recorder in its place.
std::function<void()>& programslut();
