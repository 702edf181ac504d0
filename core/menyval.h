#pragma once
// Rules of the menus: the work date, the order menu's client-specific button and the saving of the
// workstation's settings from the settings window.
#include "core/stationsinstallningar.h"

#include <QString>
#include <optional>

struct Session;

// The work date typed in the main menu as "yyyy-mm-dd", or nothing when the text is no date. Accepts
// "2010-06-18", "2010-6-8", "2010/06/18", "20100618", "100618" and "10-06-18".
std::optional<QString> tolkaArbetsdatum(const QString& text);

// The order menu's button Special for a client key (compared exactly, letter case included).
struct Specialknapp {
    bool visas = false;
    QString text;
    bool receptlosen = false; // a click asks for the company's sixth password, then opens the recipes
};
Specialknapp specialknapp(const QString& klientnyckel);

// Saves the settings window's local settings: local.cfg, language.cfg and the workstation file of the
// session's company, then reads the workstation file back into the session. Gives the text to show the
// user when something could not be saved, or the empty text.
QString sparalokalinstallningar(Session& s, const QString& odbckalla, const QString& databasnamn,
                                const Stationsfiltexter& station);
