#include "app/fonsterregistrering.h"

#include "core/fonster.h"

void registreraAllaFonster() {
    // Each folder adds its windows here, one line per window:
    // registreraFonster("Orderreg", [](Session& s, QWidget* p) { return new Orderreg(s, p); });
}
