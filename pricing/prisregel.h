#pragma once
// The customer price rule on plain values: the product's prices, the customer's price list and currency,
// the template rows loaded for the customer and the company settings it needs. No database, no session:
// the session form (kundpris.h) looks the product up and hands its values here.
#include "core/money.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// One row of a discount template as the price rule uses it.
struct Rabattrad {
    QString rabattmallnr;
    QString mallbeskrivning;
    QString produktgrupp;  // not empty: a group row for every product whose group begins with it
    QString produktnummer; // not empty: a product row for exactly this product
    int prislista =
        0; // 1-7 list prices, 9 purchase price, 10 purchase price + 18 %; 0 on a product row: fixed price
    double rabatt = 0;             // percent off; negative is a surcharge
    std::optional<Money> fastpris; // empty when the stored value is null or no number
};
using Rabattrader = std::vector<Rabattrad>;

// The product's values the rule reads.
struct Prisprodukt {
    std::array<Money, 8> utpris{}; // [1]..[7] the list prices; [0] unused
    Money inpris;
    QString grupp;
    QString rabattfran; // campaign, "yyyy-mm-dd"
    QString rabatttill;
    int rabattpris = 0; // the price list that is the campaign price
};

// The customer's and the company's values the rule reads.
struct Prisvillkor {
    int prislistanr = 1;    // the customer's price list; 0 is read as 1
    QString valuta;         // the customer's currency
    int grundlista = 1;     // the company's base list, a ceiling for every customer
    QString specialversion; // client key; "Virkmo" skips the ceilings
    int ejavrundning = 0;   // not 0: no rounding to tenths
    QString arbetsdatum;    // "yyyy-mm-dd", the day the campaign is tested against
};

struct Kundprisresultat {
    Money pris;
    Money utpris1; // list 1 as the customer sees it: converted for a foreign currency
    // False when the customer's currency has a rate of 0 or none that can be read: the price cannot be
    // given and the row must be refused.
    bool prissatt = true;
};

// Prices one found product. prodnr is the product number the caller asked for (product rows match it
// exactly). valutakurs: kronor per unit of the customer's currency (read only for a foreign currency;
// nullopt when it could not be read).
Kundprisresultat beraknakundpris(const QString& prodnr, const Prisprodukt& p, const Prisvillkor& v,
                                 const Rabattrader& rader, std::optional<double> valutakurs = 1.0);

// The same rule over some of a customer's rows, in their order: those a product can match, as the index
// below gives them. Rows the product cannot match change nothing, so the price is the same.
Kundprisresultat beraknakundprisUrval(const QString& prodnr, const Prisprodukt& p, const Prisvillkor& v,
                                      const std::vector<const Rabattrad*>& rader,
                                      std::optional<double> valutakurs);

// The rows of one customer by group code and product number, for pricing many products: each product is
// priced from the few rows that can match it instead of scanning all of them. The rows must outlive the
// index. Not for use from several threads at once: it keeps what it has found per product group.
class Rabattradindex {
public:
    explicit Rabattradindex(const Rabattrader& rader);
    // The rows that can match a product of that number and group code, in the rows' own order; valid until
    // the next call.
    const std::vector<const Rabattrad*>& rader(const QString& prodnr, const QString& grupp) const;

private:
    const std::vector<int>& forGrupp(const QString& grupp) const;
    const Rabattrader* rader_;
    QHash<QString, std::vector<int>> grupprader_;
    QHash<QString, std::vector<int>> produktrader_;
    int langstaKod_ = 0;
    mutable QHash<QString, std::pair<std::vector<int>, std::vector<const Rabattrad*>>> perGrupp_;
    mutable std::vector<const Rabattrad*> urval_;
};

// "yyyy-mm-dd" as a day number for comparing dates; nullopt when it is no date.
std::optional<int> dagnummer(const QString& datum);
