#pragma once
// The totals of the open document: the order sum, the extra discount, the VAT and the total to pay, worked
// out from the cart in the money type and shown as money text ("1 250,00"), which the prints and postings
// read back. Every taxed amount is taxed at the company's first VAT rate.
//
//     const Summering t = summeravagnen(s, Momstyp->currentText(), exrabatt->text(), HP->text());
#include "core/money.h"
#include "core/session.h"

#include <QString>
#include <optional>

// The cart's amounts: the sums of the row amounts without and with VAT (nothing for an empty cart), and of
// the rows whose note is exactly "Momsfri" and whose quantity is not 0.
struct Vagnsummor {
    std::optional<Money> summa, summamm;
    Money momsfri, momsfrimm;
};
Vagnsummor lasvagnsummor(const Session& s);

struct Summeringsvillkor {
    QString momstyp;  // the text of Momstyp: "1" VAT added, "4" prices include VAT, "0" no VAT
    QString exrabatt; // the extra discount in per cent as typed ("10", "10,0"); empty or no number: none
    QString hp;       // the deposit box: a number other than 0 (its leading digits) is a deposit
    double moms1 = 0; // the first VAT rate as a fraction
    double moms4 = 0; // the VAT share of an amount including that VAT
    QString valuta;   // the customer's currency: a foreign one is not rounded to kronor
    int ejavrundning = 0;
};
Summeringsvillkor summeringsvillkor(const Session& s, const QString& momstyp, const QString& exrabatt,
                                    const QString& hp);

struct Summering {
    // Ordersummafält (empty for an empty cart) and Extrarabattfält.
    QString ordersumma, extrarabatt;
    // False under a VAT type other than 1, 4 and 0: the label, VAT and total keep what they show.
    bool momsOchTotalt = false;
    QString momslabel, moms, totalt;
    // The same as amounts.
    std::optional<Money> ordersummaBelopp;
    Money rabattBelopp, momsBelopp, totaltBelopp;
};

// Nothing while Momstyp holds no number: the totals are left as they are until it does.
std::optional<Summering> summera(const Vagnsummor& v, const Summeringsvillkor& k);
std::optional<Summering> summeravagnen(const Session& s, const QString& momstyp, const QString& exrabatt,
                                       const QString& hp);

// The extra discount typed as an amount, turned into the per cent that is kept: the amount's share of bas
// (the total including VAT under VAT type 4, else the order sum without VAT, the amount then taken without
// the VAT at the company's rate: andelUtanMoms = 1 / (1 + rate)). Nothing when bas is 0.
std::optional<double> rabattprocent(Money belopp, Money bas, double andelUtanMoms);

// The profit of the open document: the row amounts without VAT less the cost of the goods (purchase price
// times the quantity less the back order times price factor), whatever the VAT type, extra discount or
// rounding of the total.
Money vinst(const Session& s);
inline const QString vinsttext = QStringLiteral("Förtjänsten på ordern : ");
