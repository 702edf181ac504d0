#pragma once
// The purchase order the purchase window works on. The header and what the window keeps about the order
// between the steps are a plain value, the window fills it from its boxes as they change; the lines live in
// the work table bestallningreg of the program's work database, one row per line in the order they were
// added. The routines of this folder (storage, lines, goods receipt, printout, files) take this value and
// the lines, never the window.
//
//     Bestallningsdokument d;                 // as the window fills it
//     nybestallning(s, d);                    // empty lines and header, the next number peeked
//     d.levnamn = "Färgkompaniet";
//     const auto rader = lasbestallningsrader(s);
#include "core/money.h"
#include "core/nummerserie.h"
#include "core/session.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

inline const QString bestallningstabell = QStringLiteral("bestallningreg");
// The series purchase orders are numbered from; the standard series of set-up include it, and a company
// without it is told so.
inline const QString& bestserie = serie::bestnr;

// The direction of the next product lookup in the grid (the buttons pbak and pfram); every Enter resets it.
enum class Bladderriktning { Ingen, Framat, Bakat };

struct Bestallningsdokument {
    // ------------------------------------------------------------ header boxes, as typed
    QString bestnr; // the order number shown
    QString levnamn, adress1, adress2, postnummer, Ort, LAND, telefonr, telefaxr, varkundnr, normlevtid;
    QString omlev; // the supplier's comment line
    QString bestdatum, varref, markning, ant, Inlevtyp = QStringLiteral("Produktion");

    // ------------------------------------------------------------ kept between the steps
    bool nybestallning = true; // false: a stored order fetched by its number
    // The number this order took from the series. Once taken, the save, the printout, the web order file
    // and the goods receipt all carry it, and the window never shows a peeked one in its place.
    QString egetNummer;
    Bladderriktning bladdring = Bladderriktning::Ingen;
    // The stored order as the fetch found it, one entry per stored row in its order, with the work-table
    // row the fetch made of it. The save and the goods receipt compare the stored order with it, so a line
    // that another workstation received after the fetch is neither stored as unreceived nor booked again.
    struct Hamtadrad {
        int64_t id = 0;  // the work-table row
        int Ordning = 0; // the stored row's position
        QString Prodnummer;
        bool klar = false; // received when fetched
    };
    std::vector<Hamtadrad> hamtadeRader;
};

// One line of the order as the rules read it: an empty number reads as 0, an empty text as "".
struct Bestallningsrad {
    int64_t id = 0;             // the row's key in the work table
    std::optional<int> ordning; // lines typed into the grid have none
    QString Prodnummer, bestnr, Prodnamn;
    double Antal = 0;
    QString Enhet;
    double Antlev = 0, restad = 0, PF = 0;
    Money inpris, summa;
    QString Status, beraknadinlev;
};

// The grid's twelve columns, by position, and their work-table columns.
enum Bestkolumn {
    BkProdnummer = 0,
    BkBestnr,
    BkProdnamn,
    BkBeraknadinlev,
    BkPF,
    BkAntal,
    BkEnhet,
    BkLev,
    BkRest,
    BkInpris,
    BkSumma,
    BkStatus,
    antalBestkolumner
};
struct Bestkolumndef {
    QString rubrik; // the grid's caption
    QString kolumn; // the work-table column
    bool tal = false;
};
const Bestkolumndef& bestkolumn(int k);

// ------------------------------------------------------------ the work table
std::vector<Bestallningsrad> lasbestallningsrader(const Session& s);
std::optional<Bestallningsrad> lasbestallningsrad(const Session& s, int64_t id);
// Appends a line; gives its key.
int64_t laggtillbestrad(const Session& s, const Bestallningsrad& r);
// Writes every column of the line with key r.id.
void skrivbestrad(const Session& s, const Bestallningsrad& r);
// A typed cell: a number column reads a decimal comma or point; a text that is no number is refused (false,
// nothing written). An empty number cell stores 0.
bool sattbestcell(const Session& s, int64_t id, int kolumn, const QString& text);
// A new line started by typing into the grid's empty last line.
std::optional<int64_t> nybestrad(const Session& s, int kolumn, const QString& text);
void raderabestrad(const Session& s, int64_t id);
void tombestallningsrader(const Session& s);

// The order total: the sum of the lines' amounts; nothing when the order has no lines.
std::optional<Money> bestsumma(const Session& s);
// A total as the window shows it: "Standard" (thousands grouped, two decimals), empty for no lines.
QString summatext(const std::optional<Money>& summa);

// ------------------------------------------------------------ new order
// nollabestallning: the lines and the core header emptied, a new order, and the next number peeked (empty
// when the company has no series).
void nollabestallning(Session& s, Bestallningsdokument& d);
// The full start of a new order (nollställa): also the rest of the header; the order kind stays.
void nyBestallning(Session& s, Bestallningsdokument& d);
