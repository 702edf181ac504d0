#pragma once
// The cart: the rows of the document open in the order window, one row of the local work table kundvagn
// per document row. Each running program has a work database of its own, so two copies of the program on
// one workstation never share a cart. Rows are kept in the order they were stored (after a merge of
// stored documents, in the order of their key Ordning).
//
//     for (const Kundvagnsrad& r : lasrader(s)) ...        // the rows, as the grid shows them
//     tomkundvagn(s);                                       // New order
#include "core/money.h"
#include "core/session.h"

#include <QString>
#include <QVariant>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

inline const QString kundvagnstabell = QStringLiteral("kundvagn");

// The columns of the row grid orderrader, by index: the index is what the grid's edit events carry.
enum Gridkolumn {
    KolProduktnummer = 0,
    KolProduktnamn,
    KolAntal,
    KolEnhet,
    KolPF,
    KolEnhetspris,
    KolAprisMM,
    KolApris,
    KolRabatt,
    KolSumma,
    KolSummaMM,
    KolRest,
    KolOrdning,
    KolInpris,
    KolAntiforpackning,
    KolCaPrisExmoms,
    KolCaMM,
    KolPerEnhet,
    KolOrdertid,
    KolLevdat,
    KolKonto,
    KolPgrupp,
    KolAnteckning,
    KolStatus,
    antalGridkolumner
};

struct Gridkolumndef {
    QString rubrik;        // the grid's caption
    QString kolumn;        // the cart column
    bool tal = false;      // a number column of the cart
    bool standard = false; // shown in the "Standard" number format
};
const std::array<Gridkolumndef, antalGridkolumner>& gridkolumner();
// A grid column by its caption or its cart column, letter case ignored; -1 when there is none.
int gridkolumn(QStringView namn);

using Kolumnmangd = std::bitset<antalGridkolumner>;

// One cart row as the rules read it: an empty number reads as 0, an empty text as "".
struct Kundvagnsrad {
    int64_t id = 0; // the row's key in the work table
    QString produktnummer, produktnamn;
    double antal = 0;
    QString enhet;
    double prisfaktor = 0;
    Money enhetspris, aprismm, apris;
    double rabatt = 0;
    Money summa, summamm;
    double rest = 0;
    std::optional<double> ordning; // rows typed into the grid have none
    Money inpris;
    QString antiforpackning;
    Money caenhetspris, camm, perenhet;
    QString ordertid, levdat, konto, pgrupp, anteckning, status;
    QString kontonummer; // the sales account as a loaded archive row brings it (not a grid column)
    // The units of the row that have left the stock already: drawn by the delivery note it was sent on, as
    // the stored order or note it was fetched from says (not a grid column). A credit row's are below 0.
    double utlevererat = 0;

    // The value of a grid column as it is stored.
    QVariant varde(int kolumn) const;
};

// The stored values of the grid columns of a row (an empty cell stays null), as the grid shows them.
struct Vagnrad {
    int64_t id = 0;
    std::array<QVariant, antalGridkolumner> varden;
};
std::vector<Vagnrad> lasvagnrader(const Session& s, bool efterOrdning = false);
std::optional<Vagnrad> lasvagnrad(const Session& s, int64_t id);

// Every row of the cart, in stored order or (efterOrdning) by Ordning. A failing read gives no rows.
std::vector<Kundvagnsrad> lasrader(const Session& s, bool efterOrdning = false);
std::optional<Kundvagnsrad> lasrad(const Session& s, int64_t id);
int antalrader(const Session& s);

// Writes the columns of the row that a rule has set; a new product number on the row clears what had left the
// stock of the old one (utlevererat). Throws DbFel.
void skrivrad(const Session& s, const Kundvagnsrad& r, const Kolumnmangd& kolumner);

// New order: every row deleted with one statement. Throws DbFel.
void tomkundvagn(const Session& s);
void raderarad(const Session& s, int64_t id);

// What a value typed into a grid cell is stored as. The quantity, price factor, prices and discount
// (columns 2, 4, 6, 7, 8) keep the leading number of the text ("1,5" is 1.5, "12 st" 12, "abc" 0); the
// other number columns take a number written with a decimal comma or point, and refuse anything else
// (nothing); text columns store the text as typed, an empty text as nothing.
std::optional<QVariant> tolkacell(int kolumn, const QString& text);

// Stores a typed cell, as skrivrad does. False when the value was refused. Throws DbFel.
bool sattcell(const Session& s, int64_t id, int kolumn, const QString& text);
// A row started in the grid's empty last line: purchase price, quantity, list price and price 0, price
// factor 1 and discount 0, no Ordning, then the typed cell. Gives the new row's key, or nothing when the
// cell was refused. Throws DbFel.
std::optional<int64_t> nyrad(const Session& s, int kolumn, const QString& text);
// Infoga: the key of a row inserted above a row whose key is aktuell (nothing: no current row, or a row
// without key, counts as 0). steg is the window's insert counter: it grows by 0.001 at every insertion and
// is never reset, so insertions above the same row stand each above the one before.
double infogaordning(std::optional<double> aktuell, double& steg);
// Appends a row with only that Ordning. Throws DbFel.
int64_t infogarad(const Session& s, double ordning);
