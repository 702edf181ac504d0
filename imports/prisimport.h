#pragma once
// The price-file import: a supplier's price file read under the routine the window shows, each line's
// product fields taken from their positions, its purchase price and seven list prices derived by the
// routine's price rules, and the products re-priced or created in the company's product register.
//
// Every run begins with a check pass: lines are shown one at a time, nothing written, and after each the
// user says whether the check is done. On Yes the whole file, from its first line, is imported in one
// transaction: all of it or, when the database refuses a row, nothing. A line whose purchase price is
// above one of its list prices is left out; the rest of the file is still imported, and the lines left out
// are listed together at the end of the run, each with its line number and its message.
#include "core/money.h"
#include "core/session.h"
#include "imports/importrutin.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The boxes of the window that a line fills: the product fields and the seven list prices (index 1 to 7).
struct Radrutor {
    QString Prodnr, Prodnamn, Enhet, Prodgrl, Prisfaktor, Grundpris, Inpris, Grundrab, Konto, Antiforp,
        Eankod;
    std::array<QString, 8> Utpris;
};

// What the import needs of a product already in the register.
struct Lagradprodukt {
    Money inpris;
    double grundprisrab = 0;
    double prisfaktor = 0; // three decimals, as a lookup reads it
    std::array<Money, 8> utpris;
};

// What a line writes: an empty value keeps the stored column (a new product gets "" or 0 there).
struct Produktskrivning {
    QString nummer, bestallningsnummer, leverantor, komment1;
    std::optional<QString> namn, grupp, antiforp, konto, enhet, eankod;
    std::optional<double> prisfaktor, grundprisrab;
    std::optional<Money> grundpris;
    Money inpris;
    std::array<Money, 8> utpris;
};

enum class Radstatus {
    Skrivs,       // the product is written
    EjIRegistret, // price update of a product that the register lacks: skipped without a message
    Vagrad,       // refused with a message (meddelande)
    Tom,          // a line of nothing but blanks and control characters: passed over without a message
};

struct Radutfall {
    Radrutor rutor; // the boxes as the line leaves them
    Radstatus status = Radstatus::Skrivs;
    QString meddelande;
    Produktskrivning skrivning;
};

// The product number of a line: the field cleaned of blanks and control characters, the routine's prefix
// before it, in upper case.
QString radensProduktnummer(const Importrutin& r, const QString& rad);

// The key a product number is compared by: letter case and trailing blanks do not count.
QString produktnyckel(const QString& nummer);

// One line under the routine r. start: the boxes as the run found them (a box a line does not set shows
// that); lagrad: the stored product of the line's number, or nullptr; grupprabatt: the group discount of
// the routine for a group. Pure: reads and writes nothing.
Radutfall behandlaRad(const Importrutin& r, const Radrutor& start, const QString& rad,
                      const Lagradprodukt* lagrad, const std::function<double(const QString&)>& grupprabatt,
                      const QString& arbetsdatum);

// The routine's boxes as a run starts from them: the product boxes as the window shows them, the routine's
// own values (unit, group, price factor, base discount, account) from r.
Radrutor startrutor(const Importrutin& r, Radrutor produktrutor);

// What a run checks before it reads a line: positions that are whole numbers, a product-number position,
// a purchase price that the lines can get (from the file, or from a base price in the start box Grundpris),
// a list-1 position when list 1 comes from the file. Empty when the routine can run.
QString kontrolleraRutin(const Importrutin& r, const Radrutor& start);

// A line of the file that was not imported: its number in the file (from 1) and why.
struct Vagradrad {
    int rad = 0;
    QString meddelande;
};

struct Importutfall {
    int lasta = 0, andrade = 0, nya = 0, vagrade = 0, ejIRegistret = 0;
    int tomma = 0;                 // empty or blank lines, passed over
    bool skrivet = false;          // the import pass ran and was committed
    QString fel;                   // the database refused the import: nothing was written
    QList<Vagradrad> vagradeRader; // every refused line, in the order of the file
};

// The import pass over every line, without check pass or dialogs: the stored products are read in batches,
// each line worked out, and the products written in one transaction. The refused lines are gathered in
// vagradeRader; forlopp is called now and then with the lines done and the line just handled.
Importutfall importeraRader(Session& s, const Importrutin& r, const Radrutor& start, const QStringList& rader,
                            const std::function<void(int, int, const Radutfall*)>& forlopp = {});

// The refused lines as the end of a run lists them: "Rad 12: " and the line's message.
QStringList vagradeRadtexter(const QList<Vagradrad>& rader);

// What the window shows while a run goes on.
class Importvisning {
public:
    virtual ~Importvisning() = default;
    // The boxes of the line in hand and the state of the check pass (2 while it is on, 0 after it).
    virtual void visaRad(const Radrutor& rutor, int med) = 0;
    virtual void forlopp(int klara, int totalt) = 0;
};

// The whole run of "Starta": the file dialog, the check pass with its question after each line, and the
// import pass, with one message at the end: the summary, and under it the list of the refused lines. The
// lines of the file are counted in lasta; an empty or blank line is neither shown nor imported.
Importutfall korPrisimport(Session& s, const Importrutin& r, const Radrutor& produktrutor, Importvisning& v);
