#pragma once
// The session values every window reads. The program has one Session; each test makes its own.
#include "core/aktuellaposter.h"
#include "core/foretagsinstallningar.h"
#include "core/referenslistor.h"
#include "core/stationsinstallningar.h"
#include "core/utskriftsstatus.h"

#include <QString>
#include <array>

// Each family of values lives in its own header; the session carries them all under their own names.
struct Session : Foretagsinstallningar,
                 Stationsinstallningar,
                 Aktuellaposter,
                 Referenslistor,
                 Utskriftsstatus {
    // Start-up and connect data
    QString programkatalog; // the program folder, never ending in "/"
    QString odbckalla;      // data source of the server database (local.cfg, ODBCSource)
    // databasnamn (the server database) is a workstation setting: Stationsinstallningar.
    QString receptdatabasnamn = QStringLiteral("recept"); // the recipe database on the same data source

    // Login
    QString klientid; // company key, condition of nearly every statement
    // The login was made with the installation's master password (opens table maintenance). The password
    // itself is never kept in the session.
    bool inloggadMedHuvudlosen = false;
    int behorighetsniva = 0; // 0 before any login, then 1, 3, 4, 5 or 6
    int sprakindex = 1;      // 1 Swedish, 2 Norwegian, 3 English
    // spraknamn and rakenskapsid are company settings (Foretagsinstallningar); the files and menus change
    // them too.
    QString arbetsdatum; // "yyyy-mm-dd"
    QString arsborjan, arsslut;
    QString versionstext = QStringLiteral("Version 61006.09a");
    QString programtitel = QStringLiteral("Brisko2010");
    QString skyddadform;
    // Hand-over from the supplier menu to the journal window: -1 opens it for supplier invoices.
    int levfakturalage = 0;

    // Picker hand-overs. The window that opens a picker list names itself; the list writes its choice into
    // that window and hides; the window acts on it when it is activated again. The values stay set.
    QString anropandeform; // the window the supplier list serves: "Prodreg", "Altlev", "Dagbokreg"
    QString
        girosoktyp; // what the supplier list searches for the journal window: "B" bank giro, else postal giro
    QString prodlistaanrop; // the window the product search list serves: "prod10", "orderreg", "bestreg"
    QString
        altlevlage; // "Beställning": the alternative suppliers serve the purchase window; "NyProd": picked
    QString altlevprodnummer; // the purchase window's product for the alternative suppliers
    QString altlevnamn, altlevbestnummer, altlevtext; // the picked alternative supplier's row
    double altlevinpris = 0;
    // The company's product types for the search list, and "Klar" once loaded (a product save empties it).
    QStringList prodtyplista;
    QString prodtyplistaklar;

    // The extra text of the order in progress (the Extratext window): printed with the order, never stored
    // with it; a new order empties it.
    QString orderextratext;

    // The recipe code the recipe window last looked for in a recipe mode; the remark window writes its
    // remark.
    QString aktreceptnr;

    // Result of the last error classification (hanterafel).
    int felstatus = 0;

    // The local work database of this running program (its connection name).
    QString lokalanslutning() const;
};
