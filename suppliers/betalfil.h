#pragma once
// The two payment files of a supplier payment run, as the banks read them: BGCDATA.LBS for Bankgirot's
// supplier payments (records of 80 characters) and FAKTURA.BET for Postgirot (records of 100 characters).
// Both are single-byte Windows-1252 text, one record per line ending in CR LF, numbers zero-filled on the
// left, texts padded with blanks, amounts in whole öre without sign and dates yymmdd. Only the rows marked
// for payment are written, in the order given.
//
// A bank reads every position, so nothing is ever cut to fit: every value is checked first, and a file is
// only made when all of them fit their fields. Otherwise the faults come back, one text per fault, and no
// file at all.
#include "suppliers/levreskontra.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The giro number as the files want it: the first dash and every blank taken out, every other character
// kept ("1-2-3" gives "12-3"). The argument is left cleaned too.
QString tabortblankochbind(QString& giro);

// What the bank giro file takes from the company.
struct Bankgiroavsandare {
    QString bankgiro;    // the company's bank giro number as stored (cleaned here)
    bool genast = false; // Telebankgiro: pay at once (ftgtelebankgiro2 1)
    QString arbetsdatum; // "yyyy-mm-dd"
};

// What the postal giro file takes from the company.
struct Postgiroavsandare {
    QString postgiro;   // the company's postal giro number as stored (cleaned here)
    QString girolinknr; // five characters, written as stored
    QString firmanamn;  // its first 16 characters are written in upper case
    QString arbetsdatum;
};

// A payment file's bytes, or the faults that keep it from being made (then data is empty).
struct Betalfildata {
    QByteArray data;
    QStringList fel;
    bool ok() const { return fel.isEmpty(); }
};

// BGCDATA.LBS: the opening record "11", the heading "13", a "14" per payment and a "17" per credit, and the
// closing record "29" with their number and total.
Betalfildata bankgirofil(const Bankgiroavsandare& a, const QList<Levresrad>& rader);
// FAKTURA.BET: the opening record "0", the sender "2", a "53" per payment and a "63" per credit, and the
// closing record "7" with their total.
Betalfildata postgirofil(const Postgiroavsandare& a, const QList<Levresrad>& rader);

// How a row is named in a message: its ledger number and supplier.
QString radnamn(const Levresrad& r);
