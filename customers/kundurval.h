#pragma once
// The customer selection of the customer printouts, and the customers' turnover of the fiscal year so far.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>

// What the printouts window's boxes ask for.
struct Kundurval {
    QString from = QStringLiteral("a");
    QString tom = QStringLiteral("ÖÖ");
    bool namnordning = true;                       // range and order on the name, else on the number
    QString Distrikt, Kundgrupp, Kundtyp, Saljare; // equality filters; empty adds no condition
    bool medEjAktiva = false;                      // include customers whose Kundtyp is "Ej aktiv"
};

// One selected customer, its fields read null-safe (texts empty, numbers 0).
struct Kundrad {
    QString Kundnamn, Kundnummer, Adress1, Adress2, Postnummer, Ort, Land, Telefon, Telefax, Kontaktperson;
    double Kreditdagar = 0, Rabatt = 0, Grundnominering = 0;
    QString Rabattmall, Regnr, Kundtyp, Kundgrupp, Levadress1, Levadress2, Levadress3;
    // Invoice amounts of the customer, open and paid, dated from arsborjan through the work date (only when
    // asked for).
    Money omsattning;
};

// The upper bound's last character: the range runs from `from` through `tom` followed by it.
inline const QString urvalsgrans = QStringLiteral("\u00B7");

// The company's customers whose key (name or number) lies from u.from through u.tom + "·" in the
// database's text order, without inactive customers unless asked, filtered by the four boxes, in key
// order. medOmsattning: each customer's turnover is summed in the same query. Throws DbFel when the read
// fails.
QList<Kundrad> valjkunder(const Session& s, const Kundurval& u, bool medOmsattning = false);
// The statement valjkunder runs and its values.
struct Kundurvalsfraga {
    QString sql;
    QList<QVariant> varden;
};
Kundurvalsfraga kundurvalsfraga(const Session& s, const Kundurval& u, bool medOmsattning);

// The sum of a customer's open invoices (Kundres), respectively paid invoices (kundresark), dated from
// arsborjan through arbetsdatum, both inclusive; 0 when there are none. Throws DbFel when the read fails.
Money kundfordran(const Session& s, const QString& kundnummer);
Money kundfordranarkiv(const Session& s, const QString& kundnummer);
