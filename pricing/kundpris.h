#pragma once
// The customer price on the session: the current customer, the company settings and the template rows
// that laddarabattmall read for the customer.
//
// An order row:   rader = laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer);
//                 Kundprisresultat r = beraknakundpris(s, prodnr, rader);  // r.prissatt false: refuse the
//                 row
// Many products:  Kundprissattning k(s);   // the current customer; its templates and rate read once
//                 for each product row of a read: k.pris(prodnr, prisprodukt(resultat, rad))
#include "core/databas.h"
#include "core/session.h"
#include "pricing/prisregel.h"

#include <QString>
#include <functional>

// The message that refuses a row of a customer whose currency has no usable rate.
QString valutakursfel(const QString& valuta);

// The rate of the customer's currency (kronor per unit); nullopt when it is 0 or cannot be read.
std::optional<double> kundvalutakurs(const Session& s, const QString& valuta);

// The customer's and the company's values from the session; prislistanr as given (0 is read as 1).
Prisvillkor prisvillkor(const Session& s, int prislistanr);

// The price values of the current product, or of row rad of a read of Produktreg that holds the columns
// of prisproduktkolumner. A value that cannot be read counts as 0 (a campaign list as no campaign).
Prisprodukt prisprodukt(const Aktuellaposter& a);
Prisprodukt prisprodukt(const Resultat& r, int rad);
inline const QString prisproduktkolumner =
    QStringLiteral("Prodnummer, Utpris1, Utpris2, Utpris3, Utpris4, Utpris5, Utpris6, Utpris7, Inpris, "
                   "Produktgrupp, Rabattfran, "
                   "Rabatttill, Rabattpris");

// Reads the price values of every row of one read, finding its columns once.
class Prisproduktlasare {
public:
    explicit Prisproduktlasare(const Resultat& r);
    Prisprodukt operator()(int rad) const;
    QString prodnummer(int rad) const;

    // The columns of a read of Produktreg, found once; -1 for a column the read lacks.
    struct Kolumner {
        int prodnummer, utpris[8], inpris, grupp, fran, till, rabattpris;
    };
    template <class Las> static Kolumner kolumner(Las kolumn);
    // The price values of a row that reads its columns as Radlasning does (text, belopp, tal).
    template <class Rad> static Prisprodukt las(const Kolumner& k, const Rad& rad);
    // The same for a row-by-row read, for callers outside this file.
    static Kolumner kolumner(const Radlasning& l);
    static Prisprodukt lasrad(const Kolumner& k, const Radlasning& l);

private:
    const Resultat& r_;
    Kolumner k_;
};

// Prices one row for the current customer at s.prislistanr (0 becomes 1, in the session too). The product
// is looked up by its exact number and becomes the current product; an empty number or one that no product
// has gives 0 and leaves the current product alone. For a customer in a foreign currency aktprodutpris1 is
// converted too. When the currency has no usable rate the user is told and the result is not priced
// (prissatt false): the caller refuses the row.
Kundprisresultat beraknakundpris(Session& s, const QString& prodnr, const Rabattrader& rader);

// Prices many products for one customer: the template rows and the currency rate are read once.
class Kundprissattning {
public:
    // The session's current customer at its own price list (Grundnominering) and templates.
    explicit Kundprissattning(const Session& s);
    Kundprissattning(const Session& s, const Prisvillkor& villkor, Rabattrader rader);
    // The index points into the rows it holds.
    Kundprissattning(const Kundprissattning&) = delete;
    Kundprissattning& operator=(const Kundprissattning&) = delete;

    // False when the customer's currency has no usable rate: no product can be priced (fel() says why).
    bool valutaOk() const { return !utlandsk_ || kurs_.has_value(); }
    QString fel() const;
    Kundprisresultat pris(const QString& prodnr, const Prisprodukt& p) const;
    const Rabattrader& rader() const { return rader_; }
    const Prisvillkor& villkor() const { return villkor_; }

private:
    Prisvillkor villkor_;
    Rabattrader rader_;
    Rabattradindex index_;
    bool utlandsk_ = false;
    std::optional<double> kurs_;
};

// Every product of the company in product-number order, read straight from the database and priced for the
// customer of k: f(prodnr, product, price) for each. Throws DbFel when the read fails.
void prisaprodukter(
    const Session& s, const Kundprissattning& k,
    const std::function<void(const QString&, const Prisprodukt&, const Kundprisresultat&)>& f);

// Prices the current product, which a lookup has just made current, as beraknakundpris prices it after its
// own lookup: an order row reads its product once.
Kundprisresultat prisaktuellprodukt(Session& s, const Rabattrader& rader);

// A combined product "A+B" sold as one row. Gives "JA" when both halves exist: s.blandpris is then the
// customer price per unit of the combination and the current product is half A carrying the combined
// number, name ("A-name+B-name"), price factor (the sum) and list-1 price (in kronor). Otherwise gives an
// empty text and the figures must not be used.
QString blandprodukt(Session& s, const QString& kod, const Rabattrader& rader);

// One half of a combined product: its customer price, list-1 price in kronor and price factor.
struct Blandhalva {
    Money pris;
    Money utpris1;
    double prisfaktor = 0;
};
struct Blandpriser {
    Money pris;    // (priceA * pfA + priceB * pfB) / (pfA + pfB)
    Money utpris1; // the same of the list-1 prices
    double prisfaktor = 0;
};
// nullopt when the price factors add up to 0.
std::optional<Blandpriser> blandapriser(const Blandhalva& a, const Blandhalva& b);
