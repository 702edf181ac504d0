/*
 * Makes the bookkeeping windows known by name, each with a function that builds a new window for a
 * given session and parent.
 */
#include "accounting/fonster/bokforingsfonster.h"

#include "accounting/fonster/bokordfakt.h"
#include "accounting/fonster/dagbokreg.h"
#include "accounting/fonster/kontoplan.h"
#include "accounting/fonster/redrapport.h"
#include "accounting/fonster/sieexprot.h"
#include "core/fonster/fonster.h"
#include "printing/fonster/skriv.h"

void registreraBokforingsfonster() {
    registreraForhandsgranskning(); // the chart and the booking voucher are shown in skriv
    // Nothing is built at this point: session and parent arrive as arguments when a window is
    // wanted. The name must be spelt as the code that opens the window spells it.
    registreraFonster(QStringLiteral("Kontoplan"),
                      [](Session& s, QWidget* p) { return new Kontoplan(s, p); });
    registreraFonster(QStringLiteral("Dagbokreg"),
                      [](Session& s, QWidget* p) { return new Dagbokreg(s, p); });
    registreraFonster(QStringLiteral("Bokordfakt"),
                      [](Session& s, QWidget* p) { return new Bokordfakt(s, p); });
    registreraFonster(QStringLiteral("Redrapport"),
                      [](Session& s, QWidget* p) { return new Redrapport(s, p); });
    registreraFonster(QStringLiteral("SIEexprot"),
                      [](Session& s, QWidget* p) { return new SIEexprot(s, p); });
}
