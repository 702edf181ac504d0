/*
 * Registers the customer windows under their text names, each with a function that builds the
 * window from a session and a parent widget, so no window is created until its function is called.
 */
#include "customers/kundfonster.h"

#include "core/fonster.h"
#include "customers/kund_utskrifter.h"
#include "customers/kundinfo.h"
#include "customers/kundlista.h"
#include "customers/kundr.h"

void registreraKundfonster() {
    registreraFonster(QStringLiteral("Kundr"), [](Session& s, QWidget* p) { return new Kundr(s, p); });
    registreraFonster(QStringLiteral("Kundinfo"), [](Session& s, QWidget* p) { return new Kundinfo(s, p); });
    registreraFonster(QStringLiteral("Kund_utskrifter"),
                      [](Session& s, QWidget* p) { return new Kund_utskrifter(s, p); });
    registreraFonster(QStringLiteral("Kundlista"),
                      [](Session& s, QWidget* p) { return new Kundlista(s, p); });
}
