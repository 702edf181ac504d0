#pragma once
// Rules of the customer card: the record shown in the card's boxes and read back from them, the rights to
// change the register, browsing, a new number, and the card's save and delete.
#include "core/session.h"
#include "core/taltext.h"

#include <QString>
#include <optional>

// The texts of the card's boxes, one per column of Kundreg that the card shows (Postgiro and Bankgiro are
// not shown). Named as the boxes.
struct Kundrutor {
    QString Kundnr, Kundnamn, adress1, adress2, postnummer, Ort, LAND, Telefonnr, Telefax, Kontaktman;
    QString Lev1, Lev2, Lev3, Komment, komment2, epost;
    QString Grundnom, Rabattmall, Rabatt, Kreditdagar, Leveranssatt, Saljare, Kundgrupp, Kundtype, Distrikt;
    QString Regnr, Valuta, Fakturaperiod, Fakturatyp, Kreditstatus, kreditgrans, uttnyttjad;
    QString antperar, sendebnr, senfakt;
    // A new password typed into the masked box; empty keeps the stored one. A password is never shown.
    QString losen;
};

// The most characters each text box takes: the width of its column, so a text can never be too long for
// the row it is saved into.
namespace kundbredd {
inline constexpr int Kundnr = 12, Kundnamn = 35, adress = 30, postnummer = 9, Ort = 22, LAND = 20,
                     Telefon = 35, Kontaktman = 25, Lev = 30, Komment = 60, epost = 40, Rabattmall = 15,
                     Leveranssatt = 25, Saljare = 25, Kort = 20, Valuta = 10, senfakt = 10, losen = 64;
}

inline const QString ejaktiv = QStringLiteral("Ej aktiv");
inline const QString behorighetsaknas = QStringLiteral("Behörighet saknas !!");

// Access levels 1 to 3 may save and delete customers; 4 to 6 (and no login) may only look.
bool kanAndraKunder(const Session& s);

// The current customer as the boxes show it: numbers as their text with a decimal comma, whole numbers
// "0" when empty. The password box stays empty.
Kundrutor kundrubriker(const Aktuellaposter& kund);

// True when nummer is the number of customer kund as the database compares numbers (letter case and
// trailing blanks do not count); a record without a number is no customer.
bool sammaKund(const Aktuellaposter& kund, const QString& nummer);

// The boxes read back into a customer record, starting from the record kund (fields without a box, such as
// the stored password when none was typed, keep its values). A card saved under another number than kund's
// makes a copy: the stored password stays with its own customer and the copy gets none. Numbers are
// converted before anything is written: a box that is no number, or a whole number beyond -32768..32767,
// gives the message for the user and leaves ut unchanged. A typed password is stored as its hash.
std::optional<QString> lasKundrutor(const Kundrutor& rutor, const Aktuellaposter& kund, Aktuellaposter& ut);

// The name of the company's customer that has this number, or nothing when no customer has it.
std::optional<QString> kundnamnForNummer(const Session& s, const QString& kundnummer);

// Saves the card: the customer record kund replaces the company's customer of number kund.aktkundnummer, in
// one transaction, and becomes the session's current customer. Throws DbFel (code 70 without the right to
// change customers); nothing has been written then.
void sparakundkort(Session& s, const Aktuellaposter& kund);

// Deletes the company's customer of that number (only that company's row). Throws DbFel as the save does.
void raderakund(const Session& s, const QString& kundnummer);

// The next customer number of the series "Nästa kundnr", taken at once (used even if the customer is never
// saved). Throws NummerserieSaknas when the company has no such series.
QString nastakundnummer(const Session& s);

// One step of browsing from text in the order of the key (nyckel "Kundnummer" or "Kundnamn"; empty browses by
// number), riktning "Framåt" or "Bakåt". hoppaEjAktiva: customers whose Kundtyp is exactly "Ej aktiv" are
// passed over. Gives true when the current customer moved to another customer; at the end of the register
// (also when every customer left in that direction is inactive) it gives false and the current customer is
// the one from which the step began.
bool bladdrakund(Session& s, const QString& text, const QString& nyckel, const QString& riktning,
                 bool hoppaEjAktiva);

// The current customer's fields (the customer part of the session's current records).
Aktuellaposter kundpost(const Aktuellaposter& poster);
void sattkundpost(Aktuellaposter& poster, const Aktuellaposter& kund);
