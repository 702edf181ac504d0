#pragma once
// Fiscal years: a year is its voucher series ("Nästa verifnummer " followed by the id, whose Senast2 holds
// the first and the last date) and its chart of accounts in Kontoplan. These routines fetch a year's
// dates, save them, and create a year with a copy of the current year's chart or the standard chart.
#include "core/money.h"

#include <QHash>
#include <QString>

struct Session;

// The id of a fiscal year is at most as wide as RakenskapID of the chart.
inline constexpr int rakenskapsidBredd = 10;

enum class Rakenskapsarsvar {
    Klart,
    IdSaknas,   // no id was given: nothing was written
    FinnsEj,    // the year has no voucher series (or its next voucher number is 0)
    FinnsRedan, // the year has its voucher series and its chart already: nothing was written
};

inline const QString rakenskapsidSaknasText = QStringLiteral("Räkenskapsid måste angivas?");
inline const QString rakenskapsidFinnsEjText = QStringLiteral("RäkenskapsID finns ej");
inline const QString rakenskapsidFinnsRedanText = QStringLiteral("RäkenskapsID finns redan");

// The name of the voucher series of the fiscal year id.
QString verifserie(const QString& id);
// The two dates as the voucher series keeps them: "yyyy-mm-dd yyyy-mm-dd".
QString rakenskapsarsdatum(const QString& borjan, const QString& slut);

// Peeks the voucher series of id: Klart when its next voucher number is not 0; the session's arsborjan,
// arsslut and senasteverifdatum are then that year's (as every peek of a voucher series sets them), while
// rakenskapsid stays. FinnsEj otherwise.
Rakenskapsarsvar hamtarakenskapsar(Session& s, const QString& id);

// Writes the dates of the fiscal year id into its voucher series, keeping its next voucher number (1 for
// a year without a series, which is created). The date of the last voucher is emptied. One transaction;
// throws DbFel when the database refuses.
Rakenskapsarsvar sparararakenskapsar(const Session& s, const QString& id, const QString& borjan,
                                     const QString& slut);

// Where a new fiscal year's chart of accounts comes from.
enum class Kontoplankalla {
    Kopiera,  // a copy of the current fiscal year's chart ("Kopiera från innevarande år")
    Standard, // the standard chart ("Standard kontoplan")
};

// Every account's sum of journal amounts of the fiscal year dated from fran to till (both included,
// compared as text), restricted to the cost centre ks unless it is empty; one grouped query. An account
// without lines is absent (its sum is 0). Throws DbFel.
QHash<QString, Money> kontosummor(const Session& s, const QString& fran, const QString& till,
                                  const QString& ks, const QString& rakenskapsid);
// The same for every line of the fiscal year, whatever its date: with an account's opening balance, its
// balance at the end of the year.
QHash<QString, Money> arssummor(const Session& s, const QString& rakenskapsid);

// The account that receives the year's result when a new year opens: "Redovisat resultat" of the standard
// chart.
inline const QString aretsResultatkonto = QStringLiteral("2099");

// A balance-sheet account (a number sorting before "3000", as the reports divide the chart); the others
// are result accounts.
bool arBalanskonto(const QString& kontonummer);

struct Nyttrakenskapsar {
    Rakenskapsarsvar svar = Rakenskapsarsvar::Klart;
    // The year's result that no account received, because the chart has no account aretsResultatkonto; 0
    // otherwise.
    Money resultatUtanKonto;
};

// Creates the fiscal year id: its voucher series (next voucher 1, the two dates) and its chart of accounts.
// Kopiera copies the chart of the current fiscal year (kontoplanlista is loaded afresh first) with each
// account's number, name and twelve monthly budgets, accounts without a number left out. The new year
// opens where the current one closes, as its journal stands now: a balance account at its opening balance
// plus the year's journal amounts, a result account at 0, and the year's result (the result accounts'
// closing balances) added to aretsResultatkonto. A balance account with journal lines that the chart lacks
// is added without a name. Standard writes the standard chart. An id that has a voucher series already is
// refused with FinnsRedan and nothing changes; a chart that the id has already (made in the chart window)
// is kept and not added to. The new year does not become the current one. One transaction; throws DbFel.
Nyttrakenskapsar skaparakenskapsar(Session& s, const QString& id, const QString& borjan, const QString& slut,
                                   Kontoplankalla kalla = Kontoplankalla::Kopiera);
