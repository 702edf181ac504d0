#pragma once
// The thirteen sales statistics of the statistics window orderstat. Each sums the invoiced-line history
// Orderarkiv (statistic 13 the customer ledger, statistic 6 the older company files) over a period, and
// draws the result on the preview window: a heading, one line per group with its sales, purchase, profit
// and margin, and the totals. A statistic whose selection finds nothing draws nothing and leaves the
// preview as it was.
//
//     Statistikval v;  v.from = "2010-01-01";  v.tom = "2010-12-31";
//     prodgrstat(s, v);                  // statistic 4: sales per product group
#include "core/installation.h"
#include "core/money.h"
#include "core/session.h"

#include <QString>
#include <optional>

// What the window's boxes hold when a statistic's button is clicked (typed texts, used as typed).
struct Statistikval {
    QString from, tom;  // the period, "yyyy-mm-dd"
    QString kundnr;     // customer number (statistic 7: our reference)
    QString kundnrtom;  // upper end of a customer range (11, 13)
    QString prodgr, ht; // product-group code and how many of its characters count
    QString kg;         // customer group (8, 11, 13)
    QString prodnummer; // product (9)
    QString salj;       // seller (6) or supplier (10)
    QString kontonr;    // account (12)
    enum class Inklusive { Kassa, Kredit, Bada } inklusive = Inklusive::Bada; // statistic 4
};

// Each gives whether it drew a document. A failing read counts as no rows, except where noted.
bool kundstatgrupp(Session& s, const Statistikval& v);   // 1: per product group, one customer or all
bool kundstatprod(Session& s, const Statistikval& v);    // 2: per product of one customer
bool kundstatrad(Session& s, const Statistikval& v);     // 3: per product and invoice of one customer
bool prodgrstat(Session& s, const Statistikval& v);      // 4: per product group, cash/credit/both
bool prodgrstatprod(Session& s, const Statistikval& v);  // 5: per product of a group prefix
bool prodgrstatsalj(Session& s, const Statistikval& v);  // 6: per group for one seller, older files
bool gruppvarref(Session& s, const Statistikval& v);     // 7: per product group of one our reference
bool sammvarref(Session& s, const Statistikval& v);      // 8: per our reference
bool vemsomharkopt(Session& s, const Statistikval& v);   // 9: buyers of one product
bool kundstatlevprod(Session& s, const Statistikval& v); // 10: per product of one supplier, one customer
bool kundforsstat(Session& s, const Statistikval& v);    // 11: customers ranked by sales
bool Kontostat(Session& s, const Statistikval& v);       // 12: lines booked on one account
bool Kundresstat(Session& s, const Statistikval& v);     // 13: customers ranked, with ledger sums

// The customer-group check of statistics 11 and 13: reads the customer (an apostrophe and what follows
// become "Ö", in the caller's number too) and answers "JA" when its group is kg exactly, else "Nej" (also
// when no customer has the number: group and name are empty then), with the customer's group and name. The
// statistics keep these to themselves; the session's current customer is not touched. nullopt when the
// register cannot be read.
struct Kundgruppsvar {
    QString svar = QStringLiteral("Nej");
    QString grupp, namn;
};
std::optional<Kundgruppsvar> raknakundgrupp(const Session& s, QString& kundnummer, const QString& kg);
// The invoiced amount of one customer in the period as the ledger holds it: open and paid items. nullopt
// when the ledger cannot be read.
std::optional<Money> hamptakundstatistik(const Session& s, const Statistikval& v, const QString& kundnummer);

// The product-group condition of statistics 3 and 11: every group that begins with the first n
// characters of prodgr (letter case ignored), when n (the ht text) is at least its own length; the whole
// code otherwise; no condition when ht is no number. Gives the SQL condition on pgrupp and its values.
struct Gruppvillkor {
    QString sql;
    QList<QVariant> varden;
};
std::optional<Gruppvillkor> prefixvillkor(Backend b, const QString& prodgr, const QString& ht);

// The period rule of a database that holds one calendar year (a name beginning with "ZK"): the box just
// left sets the year of the other. Gives the other box's new text, or nothing when it stays.
std::optional<QString> kalenderarsregel(const QString& databasnamn, const QString& lamnad,
                                        const QString& annan);
