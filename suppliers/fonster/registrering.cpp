/*
 * Makes the supplier windows openable by name, each name tied to a function that builds a new
 * window from the session and a parent widget, after the preview has been registered first.
 */
#include "suppliers/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "printing/fonster/skriv.h"
#include "suppliers/fonster/levlista.h"
#include "suppliers/fonster/levreg.h"
#include "suppliers/fonster/levresreg.h"

void registreraLeverantorsfonster() {
    registreraForhandsgranskning(); // the supplier list is shown in skriv
    registreraFonster(QStringLiteral("Levreg"), [](Session& s, QWidget* p) { return new Levreg(s, p); });
    registreraFonster(QStringLiteral("Levlista"), [](Session& s, QWidget* p) { return new Levlista(s, p); });
    registreraFonster(QStringLiteral("Levresreg"),
                      [](Session& s, QWidget* p) { return new Levresreg(s, p); });
}
