#include "app/fonsterregistrering.h"

#include "accounting/fonster/bokforingsfonster.h"
#include "core/fonster/fonster.h"
#include "core/fonster/installningsfonster.h"
#include "core/fonster/startmeny.h"
#include "customers/fonster/kundfonster.h"
#include "imports/fonster/importfonster.h"
#include "orders/fonster/orderfonster.h"
#include "pricing/fonster/rabattmallf.h"
#include "printing/fonster/skriv.h"
#include "printing/fonster/utskrifter.h"
#include "products/fonster/registrering.h"
#include "purchasing/fonster/registrering.h"
#include "recipes/fonster/registrering.h"
#include "schema/fonster/tabelunder.h"
#include "statistics/fonster/statistikfonster.h"
#include "suppliers/fonster/registrering.h"

void registreraAllaFonster() {
    // Each folder adds its windows here, one line per window:
    // registreraFonster("Orderreg", [](Session& s, QWidget* p) { return new Orderreg(s, p); });
    registreraStartfonster();        // Startmeny, Ordermen, Redmen, Levmeny, About, Login
    registreraInstallningsfonster(); // grundinformation, Texter, Valutorf, Extratext
    registreraForhandsgranskning();  // skriv
    registreraFonster(QStringLiteral("Utskrifter"),
                      [](Session& s, QWidget* p) { return new Utskrifter(s, p); });
    registreraFonster(QStringLiteral("Rabattmallf"),
                      [](Session& s, QWidget* p) { return new Rabattmallf(s, p); });
    registreraTabelunder();     // TabelUnder, only for a login with the master password
    registreraKundfonster();    // Kundr, Kundinfo, Kund_utskrifter, Kundlista, Kundresk, Kundresbet, Kassaut,
                                // In_utbet
    registreraOrderfonster();   // Orderreg
    registreraInkopsfonster();  // Beställning
    registreraProduktfonster(); // Prod10, prodlista, Altlev, Prodgruppf, Lagerlogg, bytesskema
    registreraImportfonster();  // Standardimport, synkro, ImportFarliggods, Importfardigprodukt
    registreraReceptfonster();  // recept, Omtappning, Skyddsinformation, ReceptAnmärkningar, Farliggods
    registreraStatistikfonster();   // orderstat
    registreraLeverantorsfonster(); // Levreg, Levlista, Levresreg
    registreraBokforingsfonster();  // Kontoplan, Dagbokreg, Bokordfakt, SIEexprot
}
