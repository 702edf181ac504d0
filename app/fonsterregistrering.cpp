#include "app/fonsterregistrering.h"

#include "core/fonster.h"
#include "core/installningsfonster.h"
#include "core/startmeny.h"
#include "customers/kundfonster.h"
#include "orders/orderfonster.h"
#include "pricing/rabattmallf.h"
#include "printing/skriv.h"
#include "printing/utskrifter.h"
#include "products/registrering.h"
#include "schema/tabelunder.h"

void registreraAllaFonster() {
    // Each folder adds its windows here, one line per window:
    // registreraFonster("Orderreg", [](Session& s, QWidget* p) { return new Orderreg(s, p); });
    registreraStartfonster();        // Startmeny, Ordermen, Redmen, Levmeny, About, Login
    registreraInstallningsfonster(); // grundinformation, Texter, Valutorf, Extratext
    registreraFonster(QStringLiteral("skriv"), [](Session& s, QWidget* p) { return new skriv(s, p); });
    registreraFonster(QStringLiteral("Utskrifter"),
                      [](Session& s, QWidget* p) { return new Utskrifter(s, p); });
    registreraFonster(QStringLiteral("Rabattmallf"),
                      [](Session& s, QWidget* p) { return new Rabattmallf(s, p); });
    registreraTabelunder();     // TabelUnder, only for a login with the master password
    registreraKundfonster();    // Kundr, Kundinfo, Kund_utskrifter, Kundlista
    registreraOrderfonster();   // Orderreg
    registreraProduktfonster(); // Prod10, prodlista, Altlev, Prodgruppf, Lagerlogg, bytesskema
}
