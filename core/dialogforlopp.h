#pragma once
// What the dialog layer (core/dialoger.h) has shown so far, for a window that must know whether a routine
// has told the user something, and for the tests.
#include <QString>

namespace dialog {
// How many dialogs the layer has shown so far. A window compares two readings to learn whether a routine
// has already told the user why it did nothing.
long antalVisade();
} // namespace dialog

namespace dialogtest {
// The folder, or the file suggested in it, that the last file dialog opened at.
QString senasteKatalog();
} // namespace dialogtest
