#pragma once
// The import routines of the price-file import: one supplier's fixed-position price file described by the
// positions of its fields, the sources of its prices and the margins and discounts of the seven price
// lists. Routines are kept in the table Importspec of the company's file data/<databasnamn>.mdb, one row
// per routine name, and group discounts in its table Grundprisreg (routine name, product group, grundrab).
// Neither table carries a company key: every company whose workstations name the same database shares
// them. An installation may supply the file; where it is missing, the program makes it with both tables.
#include "core/session.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The processing type of the frame "Bearbetningstyp".
enum class Bearbetning { Ingen, Prisuppdatering, Nyupplaggningar };

// The window's controls as the routine: every box as its text, the check boxes as flags. Lists 2 to 7 use
// index 2 to 7 of rabb; index 1 to 7 of the other arrays.
struct Importrutin {
    QString rutinnamn, filnamn;
    QString pdnst, pdnl, pdnamnst, pdnamnl, enhetst, enhetl, gprisst, gprisl, inprst, inprl;
    QString prisfaktst, prisfaktl, antist, antil, prgruppst, prgruppl, eanst, eanl, utpris1st, utpris1l;
    bool prisore = false, momspris = false, prisfaktoroption = false;
    QString prisfaktcombo, Enhet, anticombo, kontocombo, inpriscombo, enhetscombo, prodgrcombo;
    std::array<QString, 8> priscombo;     // pris1combo .. pris7combo
    std::array<QString, 8> Teckningsgrad; // Teckningsgrad1 .. Teckningsgrad7
    std::array<QString, 8> rabb;          // rabb2 .. rabb7
    QString Leverantor;
    Bearbetning bearbetning = Bearbetning::Ingen;
    QString Prisfaktor, Grundrab, prefix, Konto, Prodgrl, grupprefix;
};

// The routine of a window just opened: the source lists at their first values, "Från rutan" for the
// account, the prefix boxes and the list-1 margin a single blank, everything else empty.
Importrutin nyImportrutin();
// The values of each source list, in their order.
QStringList inpriskallor();
QStringList faltkallor(); // price factor, unit, product group, quantity per package
QStringList kontokallor();
QStringList pris1kallor();
QStringList pris2till6kallor();
QStringList pris7kallor();

// The routine for Kabrin's price file "pcpris.asc": sets the controls it names and leaves the others.
void kabrinPriser(Importrutin& r);

// The outcome of a step on the routine file; fel is empty when it went through.
struct Rutinfil {
    bool ok = false;
    QString fel;
};

// The routine file is the company's file data/<databasnamn>.mdb with the tables Importspec and
// Grundprisreg; each step below makes the file, or the tables that it lacks, when they are missing.

// The names of the stored routines in the order the table returns them, at most 201. Empty when the file
// cannot be had.
QStringList listaImportrutiner(const Session& s);
// Loads the routine of that name (letter case ignored) into r: the columns with a value replace the
// controls' values, a number column without a value gives "0", a text column without one the empty text;
// the file name, the positions of the product number and name, "Capris delas med prisfaktor" and the group
// prefix keep their values when their columns hold none. False, and r unchanged, when there is no such
// routine (or no file).
bool laddaImportrutin(const Session& s, const QString& namn, Importrutin& r);
// Stores r under its name: the routine of that name (letter case ignored) is overwritten, else a row is
// added. An empty name stores nothing and is ok. A number box whose text is no number, or a file that
// cannot be had, stores nothing and says why (naming the file).
Rutinfil sparaImportrutin(const Session& s, const Importrutin& r);

// The group discounts of a routine, product group (in upper case) to percent; nothing when Grundprisreg
// cannot be read (fel says why).
struct Grupprabatter {
    bool ok = false;
    QString fel;
    QHash<QString, double> rabatt;
    double av(const QString& grupp) const { return rabatt.value(grupp.trimmed().toUpper(), 0.0); }
};
Grupprabatter lasGrupprabatter(const Session& s, const QString& rutinnamn);
// One group discount in percent, 0 when Grundprisreg has none for the routine and group.
double hamtagrundrabatt(const Session& s, const QString& rutinnamn, const QString& grupp);
