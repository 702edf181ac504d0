#include "app/fonsterregistrering.h"

#include "core/fonster.h"
#include "printing/skriv.h"
#include "printing/utskrifter.h"
#include "schema/tabelunder.h"

void registreraAllaFonster() {
    // Each folder adds its windows here, one line per window:
    // registreraFonster("Orderreg", [](Session& s, QWidget* p) { return new Orderreg(s, p); });
    registreraFonster(QStringLiteral("skriv"), [](Session& s, QWidget* p) { return new skriv(s, p); });
    registreraFonster(QStringLiteral("Utskrifter"), [](Session& s, QWidget* p) { return new Utskrifter(s, p); });
    registreraTabelunder(); // TabelUnder, only for a login with the master password
}
