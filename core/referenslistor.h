#pragma once
// Reference lists loaded into the session (product groups, accounts, delivery methods and terms, our
// references), the series names and fiscal years of the number series, and the account lookups on them.
// Each load replaces its whole list. A list holds every row of its register: an empty key in the middle
// does not end it, and nothing is cut at a fixed row count, so a window that edits a register from its
// list and saves it back never loses rows.
#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Prodgrupp {
    QString grupp; // the group's code
    QString gruppnamn;
    QString gruppnummer;
    QString fron; // first and last product-group code of the range the group stands for
    QString tom;
};

struct Kontoplanrad {
    QString kontonummer;
    QString kontonamn;
    QString kontoklass; // computed from the account number (hamtakontoklass)
    Money ingaendebalans;
    Money janbudget, febbudget, marsbudget, aprilbudget, majbudget, junibudget, julibudget, augbudget,
        septbudget, oktbudget, novbudget, decbudget;
    int momstyp = 0;
};

struct Varref {
    QString varref; // the reference shown on documents
    QString refkod; // the short code a seller types
};

struct Referenslistor {
    QList<Prodgrupp> prodgrupplista;
    int antalprodgrupper = 0;
    QList<Kontoplanrad> kontoplanlista;
    QStringList leveranssattlista;
    QStringList leveransvillkorlista;
    QList<Varref> varreflista;

    // Number series: the company's series names and the fiscal-year ids of its voucher series
    // (lasserienamn), and the dates the peeks read from a voucher series.
    QStringList serienamnlista;
    QStringList rakenskapsarlista;
    QString senasteverifdatum;
    QString rapportarsborjan, rapportarsslut;
    // The accounting reports: the fiscal year their last date lookup found, and the cost centre typed.
    QString rapportrakenskapsid, rapportks;
};

struct Session;

// Loaders: each empties its list and fills it with the company's rows in the order the server gives them.
// A failing read leaves the list empty and is not reported ...
void laddaprodgrupper(Session& s);
void laddaleveranssatt(Session& s);
void laddaleveransvillkor(Session& s);
void laddavarref(Session& s);
// ... except for the chart of the current fiscal year, whose failure reaches the caller (DbFel).
void laddakontoplan(Session& s);

// Name of an account in the loaded chart, or "Finns ej". Account numbers compare exactly; when the chart
// holds a number twice the last of them answers.
QString hamtakontonamn(const Session& s, const QString& kontonummer);
// VAT type of an account in the loaded chart; nothing ("Finns ej") when the account is not there.
std::optional<int> hamtamomstyp(const Session& s, const QString& kontonummer);
// Name of the account class of an account number from the fixed number ranges; empty when none covers it.
QString hamtakontoklass(const QString& kontonummer);
// Days of the month of a date "yyyy-mm-dd": "28", "29", "30" or "31". Throws DbFel (type mismatch) when
// the month, or the year of a February date, is not a number.
QString hamtadagarimanad(const QString& datum);
