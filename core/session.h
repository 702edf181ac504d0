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
struct Session : Foretagsinstallningar, Stationsinstallningar, Aktuellaposter, Referenslistor, Utskriftsstatus {
    // Start-up and connect data
    QString programkatalog;  // the program folder, never ending in "/"
    QString odbckalla;       // data source of the server database (local.cfg, ODBCSource)
    QString databasnamn;     // server database (workstation settings, Databasename)

    // Login
    QString klientid;        // company key, condition of nearly every statement
    QString inloggningslosen;
    int behorighetsniva = 0; // 0 before any login, then 1, 3, 4, 5 or 6
    int sprakindex = 1;      // 1 Swedish, 2 Norwegian, 3 English
    QString spraknamn = QStringLiteral("Svenska");
    QString arbetsdatum;     // "yyyy-mm-dd"
    QString rakenskapsid;
    QString arsborjan, arsslut;
    QString versionstext = QStringLiteral("Version 61006.09a");
    QString programtitel = QStringLiteral("Brisko2010");
    QString skyddadform;

    // VAT factors: 1-3 the rates as fractions, 4-6 the VAT share of a VAT-inclusive amount.
    std::array<double, 11> momssatser{};

    // Result of the last error classification (hanterafel).
    int felstatus = 0;

    // The local work database of this running program (its connection name).
    QString lokalanslutning() const;
};
