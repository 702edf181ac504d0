#pragma once
// The two imports from local files: the finished products of table pcart of import.mdb in the program
// folder (three products per row), and the dangerous-goods data of table Farliggods of import.mdb in the
// installation's folder "kelpakatalog" (installation.cfg; without it the folder kelpa of the program
// folder). Both files are SQLite files the installation supplies; the program never creates them. Each
// import runs in one transaction: all of its rows or, when the database refuses one, none.
#include "core/session.h"

#include <QString>
#include <functional>

QString fardigfil(const Session& s);
QString farliggodsfil(const Session& s);

struct Lokalimportutfall {
    int rader = 0;   // source rows read
    int skrivna = 0; // products or dangerous-goods rows written
    int hoppade = 0; // rows left out: no product number, or a price that is no number
    QString fel;     // the file could not be read or the database refused: nothing was written
};

// The row in hand, as "<product number> <row number>".
using Importforlopp = std::function<void(const QString&)>;

// Each row of pcart gives "8-L-", "8-LF-" and "8-LA-" followed by its prodnr, priced from pris, pris2 and
// pris3 (purchase price 0.63, 0.9 and 0.9 of it) in the groups LVK, LVF and LVA. A stored product keeps its
// stock, prices 2 to 7 and other data; its product type and web columns are emptied.
Lokalimportutfall importeraFardigprodukter(const Session& s, const Importforlopp& forlopp = {});
// Each row of Farliggods replaces the company's dangerous-goods row of its product number.
Lokalimportutfall importeraFarligtGods(const Session& s, const Importforlopp& forlopp = {});
