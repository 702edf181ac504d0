#pragma once
// The handheld terminal's file DATA0001.APP: one fixed-width record per line (CR LF), the workstation's
// 8-bit character set. The first line carries the order's marking in positions 25 to 40; every later line
// whose positions 1 to 3 read "072" is a product: its number in positions 17 to 32, the whole part of the
// quantity in 33 to 38 and its decimal digits in 40 and 41 (each field trimmed of blanks and control
// characters). Other lines are skipped.
#include "purchasing/bestallningsdokument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

inline const QString handterminalfilnamn = QStringLiteral("DATA0001.APP");

struct Handterminalrad {
    QString prodnr;
    std::optional<double> antal; // nothing when the quantity fields are no number
};
struct Handterminalinnehall {
    QString markning;
    QList<Handterminalrad> rader;
};
Handterminalinnehall tolkahandterminalfil(const QByteArray& innehall);

// The folder the file is read from: the program folder's penfil when the program runs from a network
// share (a folder beginning "\\" or "//"), else the installation's setting Handterminalmapp
// (installation.cfg). Empty, with the reason in fel, when the setting is missing or names no absolute folder.
QString handterminalmapp(const Session& s, QString* fel = nullptr);

// Franfil after the new order has started: the file's marking into d.markning, "Handterminalfil" as the
// supplier, the work date as the order date, and one line per product number (in ascending number; the
// quantities of a number summed), each product looked up by exactly its number. A product found gets its
// name, price factor and purchase price and the summed quantity times its price factor; one not found reads
// "Finns ej" with the summed quantity, price factor 1 and price 0. Gives the number of lines.
int lagghandterminalrader(Session& s, Bestallningsdokument& d, const Handterminalinnehall& fil);
