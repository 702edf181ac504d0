#pragma once
// Every change of the stock goes through one routine: a sale's moves, a goods receipt or stock count, a
// recipe batch and its undoing, the product register's typed change. It takes the product rows in one order,
// that of their product numbers as the server compares them (lasordning), so two postings that share
// products wait for each other instead of taking them crosswise, which the server would break off as a
// deadlock. A posting takes its record locks (lasposten, a batch's lock) before its product rows, never
// after them. Each move is one relative statement, so the moves of several workstations at one moment all
// count.
#include "core/session.h"

#include <QList>
#include <QString>

struct Lagerflytt {
    enum class Slag {
        Andring,     // antal added to the stock (a negative antal takes away)
        Inventering, // the stock set to antal: a stock count
        Vikt,        // antal kilograms added as stock units over the product's price factor
    };
    QString prodnr;
    double antal = 0;
    Slag slag = Slag::Andring;
};

// What one move did.
struct Lagerflyttat {
    // Product rows changed: 0 when the company has no such product, or for Vikt no price factor (a row in
    // kilograms would not add up with the stock units); such a product keeps its stock.
    int rader = 0;
    double enheter = 0; // stock units moved: antal, or for Vikt antal over the price factor
};

// Applies the moves in the lasordning of their product numbers (moves of one product in the order given),
// in one transaction that joins the caller's; a change of 0 touches no row. Gives what each move did, in
// the order given. Throws DbFel.
QList<Lagerflyttat> lagerflytt(const Session& s, const QList<Lagerflytt>& flyttar);
