/*
 * Registers the purchase window under its name, with a function that creates it on request.
 */
#include "purchasing/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "purchasing/fonster/bestallning.h"

void registreraInkopsfonster() {
    registreraFonster(QStringLiteral("Beställning"),
                      [](Session& s, QWidget* p) { return new Bestallning(s, p); });
}
