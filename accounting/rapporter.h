#pragma once
// The accounting reports of the current company and fiscal year, drawn on the preview canvas: the trial
// balance "Saldobalans", the balance sheet "Balansräkning", the journal "Dagbok", the income statement
// "Resultaträkning", the general-ledger transactions "Huvudbok - Transaktioner" and the VAT report
// "Momsrapport". Each report is a builder of rows that reads the database and a drawer of pages; the
// builders take every account sum of a report from one grouped query, so a report costs a handful of
// statements however many accounts the chart holds.
#include "core/money.h"
#include "core/rakenskapsar.h"
#include "core/session.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class Rityta;

inline const QString utanforRakenskapsarText = QStringLiteral("Datum utanför befintliga räkenskapsår!!");

// --- Shared services ---

// The fiscal year of the list rakenskapsarlista whose dates hold datum (both ends included, compared as
// text); the first in list order wins. rapportarsborjan, rapportarsslut and rapportrakenskapsid are that
// year's; when none holds the date all three are empty and the result is false. Shows no message: a
// report says it once per run. Throws DbFel.
bool getrstartochslut(Session& s, const QString& datum);

// The budget sum of the months from fran's month to till's, going from December to January when till's
// month comes before fran's; years and days are not looked at.
Money budgetsumma(const std::array<Money, 12>& budget, const QString& fran, const QString& till);
// Every account's twelve monthly budgets in the chart of the fiscal year. Throws DbFel.
QHash<QString, std::array<Money, 12>> kontobudgetar(const Session& s, const QString& rakenskapsid);

// An amount in the number format "Standard" and the x at which it ends on the edge kant: kant minus
// faktor times its width in the report window's font.
int hogerkant(double kant, double faktor, const QString& text);

// --- Trial balance and balance sheet ---

struct Balansrad {
    QString konto, namn, klass;
    Money ib, summa; // opening balance, journal sum of the period
    Money saldo() const { return ib + summa; }
};
// The accounts of the current fiscal year's chart, and the accounts with journal lines that the chart lacks
// (with an empty name), the balance-sheet accounts only (numbers sorting before "3000") when baraBalans,
// that have an opening balance or a journal sum from arsborjan to tom, in text order. Nothing when neither
// the chart nor the journal holds such an account at all. Throws DbFel.
std::optional<QList<Balansrad>> balansrader(const Session& s, const QString& tom, bool baraBalans);
// "Kalkylerad resultat": the journal sums of the listed balance-sheet accounts, opening balances left out.
Money kalkyleratresultat(const QList<Balansrad>& rader);

void ritasaldobalans(const Session& s, Rityta& c, const QString& tom, const QList<Balansrad>& rader);
void ritabalansrakning(const Session& s, Rityta& c, const QString& tom, bool forandring,
                       const QList<Balansrad>& rader);

// --- Journal ---

struct Dagboksrad {
    double verifnummer = 0;
    QString datum, konto, text, ks;
    Money belopp;
};
// The lines of the current fiscal year's vouchers numbered from fran to till, by voucher and account.
// Throws DbFel.
QList<Dagboksrad> dagboksrader(const Session& s, double fran, double till);
// Draws the journal; an unbalanced voucher and an account missing from the loaded chart are said in
// messages (title "Fel") while the drawing goes on.
void ritadagbok(const Session& s, Rityta& c, const QList<Dagboksrad>& rader);

// --- General-ledger transactions ---

struct Huvudboksrad {
    QString text, datum;
    double verifnummer = 0;
    Money belopp;
};
struct Huvudbokskonto {
    QString konto, namn;
    Money ingaende; // opening balance plus the lines of the year dated before the period
    QList<Huvudboksrad> rader;
};
// The accounts whose numbers (read as numbers from their leading digits) lie from kontofran to kontotill
// and that have lines in the period, each with its lines in date or voucher order; an account the chart
// lacks has an empty name and no opening balance. Nothing when the period is empty. Throws DbFel.
std::optional<QList<Huvudbokskonto>> huvudbokskonton(const Session& s, const QString& fran,
                                                     const QString& till, const QString& kontofran,
                                                     const QString& kontotill, bool datumordning);
void ritahuvudbok(const Session& s, Rityta& c, const QString& fran, const QString& till, bool saldo,
                  const QList<Huvudbokskonto>& konton);

// --- Income statement ---

enum class Kolumnslag { Saldo, Period, Budget, Differens, Inget };
struct Resultatkolumn {
    Kolumnslag slag = Kolumnslag::Inget;
    QString datum;
};
struct Resultatval {
    std::array<Resultatkolumn, 3> kolumner;
    bool kalklager = false;
    double bruttovinst = 20; // gross margin in percent for the calculated stock change
    QString ks;              // cost centre; empty: all
};
struct Resultatrad {
    QString konto, namn, klass;
    std::array<Money, 3> v;
};
struct Resultatrakning {
    QList<Resultatrad> rader;      // the printed accounts
    std::array<bool, 3> utanfor{}; // the column's date lies in no fiscal year: it sums to 0
    QString arsborjan, arsslut;    // the fiscal year found for column 1
};
// The result accounts (after "2999") of the current fiscal year's chart, and those with journal lines that
// the chart lacks (with an empty name), whose columns 1 and 2 are not both 0, each column summed in the
// fiscal year that holds its own date. Nothing when neither has a result account. Throws DbFel.
std::optional<Resultatrakning> resultatrakning(Session& s, const Resultatval& val);
void ritaresultatrakning(const Session& s, Rityta& c, const Resultatval& val, const Resultatrakning& r);

// --- VAT report ---

struct Omsattningsrad {
    QString konto, text;
    Money saldo;
};
struct Momsrapport {
    Money utgaende, ingaende, eu; // U, I and E: booked signs
    QList<Omsattningsrad> omsattning;
    Money hogmoms; // T1: turnover on accounts of VAT type 1
};
// The sums of the period from fran to till of the current fiscal year; the vouchers with a line on a
// VAT-settlement account (2650, 1650) are left out of the input and EU VAT, and of the output VAT when
// undanta. Throws DbFel.
Momsrapport momsrapport(const Session& s, const QString& fran, const QString& till, bool undanta);
void ritamomsrapport(const Session& s, Rityta& c, const QString& fran, const QString& till,
                     const Momsrapport& m);
// Rounded to whole kronor, a half up.
Money helakronor(Money m);
