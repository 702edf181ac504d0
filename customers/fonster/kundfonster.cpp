/*
 * Ties each customer window's name to a function that creates it, so that other code can open a
 * window by its name without including its class. Each function takes the session and a parent and
 * returns a new widget.
 */
#include "customers/fonster/kundfonster.h"

#include "core/fonster/fonster.h"
#include "customers/fonster/in_utbet.h"
#include "customers/fonster/kassaut.h"
#include "customers/fonster/kund_utskrifter.h"
#include "customers/fonster/kundinfo.h"
#include "customers/fonster/kundlista.h"
#include "customers/fonster/kundr.h"
#include "customers/fonster/kundresbet.h"
#include "customers/fonster/kundresk.h"
#include "printing/fonster/skriv.h"

// The names are plain strings that other code repeats: Kundinfo, for one, looks for the open
// window "Kundr" to find its customer. Renaming one here means changing those places too.
void registreraKundfonster() {
    registreraForhandsgranskning(); // the printouts are shown in skriv
    registreraFonster(QStringLiteral("Kundr"), [](Session& s, QWidget* p) { return new Kundr(s, p); });
    registreraFonster(QStringLiteral("Kundinfo"), [](Session& s, QWidget* p) { return new Kundinfo(s, p); });
    registreraFonster(QStringLiteral("Kund_utskrifter"),
                      [](Session& s, QWidget* p) { return new Kund_utskrifter(s, p); });
    registreraFonster(QStringLiteral("Kundlista"),
                      [](Session& s, QWidget* p) { return new Kundlista(s, p); });
    registreraFonster(QStringLiteral("Kundresk"), [](Session& s, QWidget* p) { return new Kundresk(s, p); });
    registreraFonster(QStringLiteral("Kundresbet"),
                      [](Session& s, QWidget* p) { return new Kundresbet(s, p); });
    registreraFonster(QStringLiteral("Kassaut"), [](Session& s, QWidget* p) { return new Kassaut(s, p); });
    registreraFonster(QStringLiteral("In_utbet"), [](Session& s, QWidget* p) { return new In_utbet(s, p); });
}
