#pragma once
// The decanting order: a printed instruction to decant a recipe's product into packages. Beside it the
// window keeps the packages of a recipe (produktemb) and the product that stands for a recipe in the
// product register (synonymreg). Decanting moves no stock and stores no order.
#include "printing/rityta.h"
#include "recipes/receptregister.h"

#include <QList>
#include <QString>
#include <optional>

inline const QString finnsEj = QStringLiteral("Finns ej");

// One recipe of the decanting window's list: its code, name and safety code.
struct Receptpost {
    QString kod, namn, sikod;
};
// Every recipe (distinct code, name and safety code) by code, at most 5000.
QList<Receptpost> hamtaReceptposter(const Session& s);
// The first line of a recipe: its name and safety code. Nothing when the code has no lines.
std::optional<Receptpost> hamptarecept(const Session& s, const QString& kod);

// The recipe's synonym, or "Finns ej" when it has none.
QString hamptasysprodnr(const Session& s, const QString& kod);
// Replaces the recipe's synonym, in one transaction. Throws DbFel.
void sparasynonym(const Session& s, const QString& kod, const QString& synprodnr);

// The names of the company's packaging products (product type "EMB"), at most 200.
QStringList hamptaemballage(const Session& s);

// Saves a package of the recipe: one with the same weight and type is replaced (its tolerance changes). In
// one transaction. Throws DbFel.
void sparaforpackning(const Session& s, const QString& kod, double vikt, const QString& emb, double tolerans);
// Deletes the recipe's package of that weight and type; nothing when there is none. Throws DbFel.
void raderaforpackning(const Session& s, const QString& kod, double vikt, const QString& emb);

// What the order prints, as the window's boxes hold it.
struct Omtappningsorder {
    QString produkt;     // the recipe name, or in free-text mode the typed text
    QString franProdukt; // the synonym product's name, or in free-text mode the typed text
    QString enhet, antal, vikt, tolerans, emballage, ovrigt, hardare, hvikt, skyddstext;
    bool specvikt = false, ejstandard = false;
};
// Draws the order as one page, a whole document on the canvas.
void ritaOmtappning(const Session& s, Rityta& c, const Omtappningsorder& o);
