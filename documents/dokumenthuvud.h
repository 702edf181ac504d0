#pragma once
// What the order documents print of the order window: its header boxes, totals and print options, and the
// print context of the copy. The print-and-finish step copies them from the window before each copy; the
// prints read them and the cart (the local work table kundvagn) and change neither, so a print never moves
// the amounts that the postings read afterwards.
//
//     Dokumenthuvud h;                 // filled from Orderreg
//     h.utskriftsnummer = 1234;
//     h.kopiatext = "Original";
//     Skrivare p(s);
//     const Dokumentutfall u = skrivfaktura(s, p, h);
//     if (!u.skriven) ...              // the printer did not take it
#include "core/money.h"
#include "customers/levadress.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct Dokumenthuvud {
    // ------------------------------------------------------------ print context of this copy
    int64_t utskriftsnummer = 0; // the document's number
    QString kopiatext;           // the copy label: "Original", "Kopia  1", "Butikskopia", ...
    QString restmarkering;       // "Rest" in front of the delivery-note title of a back-order print

    // ------------------------------------------------------------ header boxes, their text as shown
    QString Ordernummer;
    QString Kundnummer, Kundnamn, adress1, adress2, postnummer, Ort, LAND;
    QString Erref, Ertordernr, markning; // märkning
    QString levdatum;
    QString Leveranssatt, Leveransvilkor; // Leveranssätt
    QString Varref;                       // Vårref: the seller, printed as the handling person
    // The credit days as the box shows them: "0" is a cash sale. For the bill of a credit sale and for the
    // deposit receipt the print-and-finish step puts "0" here.
    QString Kreditdagar;
    QString Momstyp; // "1" VAT added, "4" prices include VAT, "0" no VAT
    QString kundtelefon, kundtelefax;
    double foljeordernummer = 0;   // the order number of a stored delivery note loaded into the window
    Orderlevadress orderlevadress; // the delivery address of the order in progress (the receipt's buyer)

    // ------------------------------------------------------------ totals as the window's totalling left them
    Money Ordersummafalt, Momsfalt, Totaltfalt; // Ordersummafält, Momsfält, Totaltfält
    Money Extrarabattfalt;                      // Extrarabattfält
    QString Momslabel;                          // "Moms ", "Därav moms " or "Ingen moms "
    // The deposit. A deposit receipt shows it as the amount paid, its VAT share at the company's first rate,
    // and the order's total including VAT less the deposit as the amount left to pay.
    Money HP;
    QString exrabatt;     // the extra discount in per cent, as typed
    QString betin, vaxel; // the amount received, as typed, and the change given back

    // ------------------------------------------------------------ print type and options
    bool Rakningoption = false;     // Räkningoption: print type Räkning
    bool Handpenningoption = false; // print type Handpenningkvitto
    bool OmbFakt = false;           // "Ombuds faktura"
    bool tillfaxoption = false;     // "Fax"
    bool extraforst = false;        // extraförst: "Text i början"
    bool caprisoption = true;       // "Ca.pris på följesedel"
    bool prisoption = false;        // "Kundpris på följesedel"

    // The grid shows the cart by Ordning (after a merge of stored documents), else in stored order.
    bool efterOrdning = false;
    // The pick list of a merged order's back order prints only the cart rows merged from that order, by
    // their keys; none: the whole cart.
    std::optional<QList<int64_t>> rader;
};

// The print job's name of an order document: its kind and, once it has one, its number ("Faktura 5002").
inline QString jobbnamn(const QString& slag, const Dokumenthuvud& h) {
    return h.utskriftsnummer > 0 ? slag + QLatin1Char(' ') + QString::number(h.utskriftsnummer) : slag;
}

// What a print tells its caller.
struct Dokumentutfall {
    bool skriven = false; // the printer took the document
};
