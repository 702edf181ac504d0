#pragma once
// The import and synchronisation windows serve access levels 1 and 2 only, as the settings window that
// opens them does: any other session is refused with "Behörighet saknas !!" and the window closes.
#include "core/session.h"

#include <QWidget>

// To be called when the window is shown: gives false, and closes the window, for a refused session.
bool importbehorighet(QWidget* fonster, const Session& s);
