#pragma once
// The customer price list's spreadsheet: what the price-list window collects for one customer while it is
// open, saved as a real .xlsx file by "Spara Excelfil". Row 1 holds the title, row 2 the heads (both bold),
// and from row 3 one row per listed product.
#include "products/kundprislista.h"

#include <QList>
#include <QString>

class Prisblad {
public:
    // Adds a list's rows. A list for another customer than the rows collected so far starts the sheet over,
    // so two customers' prices never mix in one sheet.
    void lagg(const QString& kundnummer, const QList<Kundprisrad>& rader);
    void rensa();
    QString kundnummer() const { return kundnummer_; }
    const QList<Kundprisrad>& rader() const { return rader_; }
    // The next row a list writes (from 3 once a list has run; 0 for an empty sheet).
    int excelrad() const { return rader_.isEmpty() && kundnummer_.isEmpty() ? 0 : 3 + int(rader_.size()); }
    // Writes the sheet as an .xlsx file, owner-only (under a temporary name first, so a failed save leaves no
    // half file).
    // False with the reason in fel.
    bool spara(const QString& fil, QString& fel) const;

private:
    QString kundnummer_;
    QList<Kundprisrad> rader_;
};

// The file name "PRISER<customer number><work date>.xlsx" in the installation's folder for price lists
// (installation setting mapp.priser, default the folder PRISER of the program folder). Empty when the
// customer number cannot name a file.
QString prisbladsnamn(const Session& s, const QString& kundnummer);
// Removes the temporary files that saves killed half way left in that folder (older than ten minutes, so
// that a save running in another copy of the program keeps its own). A save does the same, and removes
// its own file's left-over whatever its age.
void rensaprisbladsrester(const Session& s);
