/*
 * Looks up the open order window by its name on each call and reads or writes its customer number
 * through Orderkund, so no pointer to the window is kept between calls.
 */
#include "customers/fonster/orderkoppling.h"

#include "core/fonster/fonster.h"
#include "customers/kundmottagare.h"

#include <QWidget>

namespace {
Orderkund* orderkund(const Session& s) {
    // The cast also gives null for a window that does not implement Orderkund.
    return dynamic_cast<Orderkund*>(oppetFonster(orderfonstret, s));
}
} // namespace

bool orderfonstretVisas(const Session& s) {
    const QWidget* w = oppetFonster(orderfonstret, s);
    return w && w->isVisible();
}

std::optional<QString> orderkundnummer(const Session& s) {
    const Orderkund* o = orderkund(s);
    if (!o) return std::nullopt;
    return o->kundnummer();
}

bool lamnakundnummer(const Session& s, const QString& kundnummer) {
    Orderkund* o = orderkund(s);
    if (!o) return false;
    o->sattKundnummer(kundnummer);
    return true;
}
