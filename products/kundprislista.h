#pragma once
// The customer price list of the price-list window: one product group priced for one customer by the
// company's price rule ("Rek.pris", the list price; "Ert pris", the customer's price excluding VAT), printed
// on the current printer, and collected for the customer's spreadsheet (Prisblad) and the customer's price
// file "<first eight characters of the customer number>.pri" in the folder that stands for the diskette.
// Also the two lists of the older company file: the pre-announced prices and the legacy price lookup.
#include "core/money.h"
#include "core/session.h"
#include "products/prislistor.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One product of a customer price list, as the file and the spreadsheet carry it.
struct Kundprisrad {
    QString prodnummer; // trimmed
    QString prodnamn;
    double prisfaktor = 0;
    QString antiforpack;
    QString enhet;
    Money listpris; // Utpris1 rounded to half kronor
    Money kundpris; // the price rule's price, rounded to tenths
    QString eankod;
};

// Whether a customer number can name a file: letters, digits, blanks, "-" and "_", so that the price
// file and the spreadsheet stay inside their folders.
bool giltigtFilnamnsnummer(const QString& kundnummer);

// The customer's rows of the group (or nothing, with the reason in fel): the customer must exist with
// exactly that number. Makes the customer current, sets prislistanr to the customer's price list, reads
// the template rows once and prices every product of the selection that the price-list rule keeps.
struct Kundprislista {
    bool ok = false;
    QString fel;
    QList<Kundprisrad> rader;
    QString kundnamn;
};
Kundprislista kundprislisterader(Session& s, const Prislisteval& v, const Gruppfynd& g,
                                 const QString& kundnummer);
// Prints the list of kundprislisterader on the current printer with its heading and page frame.
void skrivkundprislista(Session& s, const Gruppfynd& g, const QList<Kundprisrad>& rader);

// One line of the price file, ended by CR LF, in Windows-1252: number 16, name 25, price factor x 100
// ("000000"), package 6, unit 4, list price in öre ("000000000"), customer price in öre, then the EAN code.
// Longer texts are cut to their field so the fields after them keep their places; an amount that needs
// more digits widens its field rather than lose them.
QByteArray prirad(const Kundprisrad& r);
// The price file's name for a customer: the first eight characters of the number and ".pri".
QString prifilnamn(const QString& kundnummer);
// Appends the lines to the customer's price file in mapp (created, owner-only, when missing). A file never
// mixes two customers: the folder keeps a record of the customer each file was written for, and a file
// written for another customer (two numbers sharing their first eight characters), or one whose customer
// is not known, is refused with the reason in fel. False with the reason in fel also when the folder or the
// file cannot be written.
bool skrivprifil(const QString& mapp, const QString& kundnummer, const QList<Kundprisrad>& rader,
                 QString& fel);
// Removes the program's own price files (*.pri) of the folder and the record of their customers; nothing
// else there is touched.
int raderaprifiler(const QString& mapp);

// The pre-announced customer price list: the customer and the pre-announced list prices from the older
// company file (tables kundreg, Fördprisreg and Produktreg), the customer price from the server. False with
// the reason in fel when the file, a table or the customer is missing; nothing is printed then.
bool skrivforaviseradepriser(Session& s, const Gruppfynd& g, const QString& kundnummer, QString& fel);

// The price of one product for the session's price list from the older company file's Produktreg: a
// campaign valid on the work date, else list prislistanr, else the company's basic list, else list 1.
// The number comes back trimmed. nullopt with the reason in fel when the file or the table is missing or a
// list number is outside the table's eleven slots.
std::optional<double> hamtakundprisaccess(const Session& s, QString& prodnummer, QString& fel);
