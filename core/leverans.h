#pragma once
// What a row of a sale delivers now and what it leaves as a back order: the one rule that the row's sums, the
// postings, the printed documents, the decisions that follow a print and the statistics all ask.
//
// A row's Rest is the part of its quantity not delivered now. It stands beside the quantity when it lies
// between 0 and the quantity (on a credit row, a quantity below 0, between the quantity and 0); the row then
// delivers, charges, draws and counts Antal less Rest, and a row that names a product keeps its Rest as the
// back order, to be sold (or credited) in its turn. A Rest outside the quantity, which the grid refuses, is
// none: such a row delivers its whole quantity.
#include <QString>

// Whether a back order can stand beside its quantity.
bool restInomAntal(double antal, double rest);
// The quantity a row delivers now.
double levereradMangd(double antal, double rest);
// The back order a row leaves: its Rest when it stands beside the quantity, else 0.
double kvarvarandeRest(double antal, double rest);
// Whether a row names a product: its number holds more than blanks. Both databases compare texts without
// their trailing blanks, so to them a blank number is no number either.
bool harProduktnummer(const QString& produktnummer);
// Whether a row keeps a back order: a Rest other than 0 that stands beside its quantity, on a row that names
// a product.
bool lamnarRestorder(double antal, double rest, const QString& produktnummer);

// levereradMangd in SQL, on the columns Antal and Rest; tabell is the alias and its dot when the statement
// names one. A Rest that is NULL is none.
QString levereradMangdSql(const QString& tabell = {});
