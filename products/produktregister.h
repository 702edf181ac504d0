#pragma once
// The product window's data work: the boxes filled from the current product, copied back into it and
// saved, the delete, the search by group and the access rules of the product register.
#include "core/session.h"

#include <QString>
#include <array>
#include <optional>

// What the product window's boxes hold, as texts (numbers with a decimal comma) and ticks.
struct Produktfalt {
    QString prodnr, prodnamn, longnamn, undergrupp;
    bool ejwebaktiv = false, nyhet = false, erbjudande = false;
    QString inpris, grundpris, grundrab, prisfaktor, antal, enhet, vikt, konto, eankod, bestnr, bestpunkt,
        lageradress, leverantor, antiforp;
    bool ejrab = false;
    QString prodgrl, prodtyp;
    std::array<QString, 7> utpris; // list 1 to 7
    QString fran, tom, reapris, brytpunkt, brytlista;
    bool prislista = false;
    QString bildid;
    bool bladderinaktiv = false;
    QString comment1;
};

// The boxes of the current product as a lookup fills them: numbers written plainly, the price factor with
// one to three decimals, and a gross price whose whole-number part is 0 replaced by the purchase price
// (the discount then 0). The list prices are as stored; the margins are worked out afterwards
// (marginalVidUppslag).
Produktfalt faltFranPost(const Aktuellaposter& a);

// The access rules of the product register: level 3 may not use it, level 4 may look but not change.
bool farAnvandaProduktregistret(const Session& s);
bool farAndraProduktregistret(const Session& s);
inline const QString behorighetSaknas = QStringLiteral("Behörighet saknas !!");

// The stock figure the window showed for a product, as the last lookup or save left it.
struct Visatlager {
    QString prodnummer;
    QString antaltext; // the stock box's text as shown
    double antal = 0;  // the stored figure it showed
};

// Saves the boxes as the product of their number: copies them into the current product record and stores
// it in Produktreg, or in fordrojd for delayed prices. A stored product keeps the stock that other
// workstations have booked since it was shown: only a change typed into the stock box (against visat) is
// added to the stored figure; a new product starts with the typed figure. Everything in one transaction.
// Gives the message for the user when nothing was saved (an empty number, a number box that holds no
// number, a text longer than its column, a refusal of the database); empty when saved.
QString sparaprodukten(Session& s, const Produktfalt& f, bool fordrojd,
                       const std::optional<Visatlager>& visat);

// Deletes product prodnummer of the company, or, for delayed prices, its delayed row of that date. Gives
// the number of rows deleted. One transaction. Throws DbFel.
int raderaprodukten(const Session& s, const QString& prodnummer, bool fordrojd, const QString& datum = {});

// The number of the first product (by number) of product group grupp; empty when the group has none.
QString forstaProduktIGrupp(const Session& s, const QString& grupp, bool fordrojd);

// What the text of the product window's search frame is searched as.
enum class Produktsokval { Nummer, Namn, Ean, Grupp };
// Makes the product the search frame's text names the current product: a bar code as typed and then as the
// bar-code rule pads it, the first product (by number) of a group, or the product at a number or a name.
// fordrojd searches the delayed prices (s.fordrojdsok is then "Ja", as the caller sets it). Nothing found
// leaves the current product as it was. Throws DbFel.
void sokprodukt(Session& s, const QString& text, Produktsokval val, bool fordrojd);
