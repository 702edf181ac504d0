#pragma once
// Workstation settings: printer numbers per document kind, station type and the other values of the
// workstation's file <ClientID>.cfg in the program folder.
#include <QString>
#include <QStringList>

struct Session;

// A printer number is the position of a printer in the workstation's printer list, counted from 1; 0 or a
// number beyond the list selects no printer.
struct Stationsinstallningar {
    int skrivarefaktura = 0;     // Invoice: invoices printed from the order window
    int skrivarestandard = 0;    // Standard: the printer the order window selects again when it is left
    int skrivarepacksedel = 0;   // Pack: pick lists
    int skrivarefoljesedel = 0;  // Delivery: delivery notes, the cash report, cash in and out receipts
    int skrivarerakning = 0;     // Bill: receipts and the cash drawer; 99 = the certified cash register
    int skrivarepostpak = 0;     // PostPak: parcel labels
    int skrivarepaminnelse = 0;  // Reminder: payment reminders
    int skrivarelonespec = 0;    // Wagespec: wage slips
    int skrivaretelefax = 0;     // Telefax: 0 switches the order window's fax option off
    int skrivarebestallning = 0; // Bestskr: purchase orders
    int skrivaretidkort = 0;     // Timecard: time cards
    QString standardref;         // DefaultRef: the order window's default our-reference
    QString standarddokument;    // DefaultDoc: "Invoice", "Delivery", "Pack" or "Ingen"
    QString stationstyp;         // StationType: "Butik" makes the workstation a cash terminal
    int harkvittorems = 0;       // 1 when a receipt-strip printer is attached
    int skrivarefraktsedel = 0;  // Fraktsedel: consignment notes
    int skrivarekolliadress = 0; // Kolliadress: parcel address labels
    int skrivarefarliggods = 0;  // Farliggods: dangerous-goods declarations
    QString standardmomskod;     // Stdmoms: the VAT type the order window preselects ("0" to "3")
    QString databasnamn;         // Databasename: the server database, at most 20 characters
    QString skrivareoffert;      // Offert: printer number of quotes, kept as text
    QString stationsbeteckning;  // StationsID: written on the workstation's cash-book lines
};

// The workstation file of a company: <klientid>.cfg in the program folder.
QString stationsfilvag(const QString& programkatalog, const QString& klientid);

// The VAT type of a workstation that has no settings file yet: prices without VAT, VAT added on the
// total, so a new shop's first documents carry VAT. A file that exists keeps what it says.
inline constexpr char16_t nyStationsMomskod[] = u"1";
// The standard VAT type shown and used for the company klientid: the one held when its workstation file
// exists, else nyStationsMomskod.
QString standardmomskodFor(const QString& programkatalog, const QString& klientid, const QString& halls);

// Reads a workstation file into st. The strip-printer flag and the station type start from nothing; every
// other value keeps what it held unless the file has a line for it. A missing file changes only those two.
void lasstationcfg(const QString& filvag, Stationsinstallningar& st);
// Reads the file of the session's company (klientid) into the session.
void lasstationcfg(Session& s);

// The texts of the settings window's boxes, written to the file unchanged.
struct Stationsfiltexter {
    QString faktura, standard, packsedel, foljesedel, rakning, postpak, paminnelse, lonespec, telefax,
        bestallning, tidkort;
    int sprakindex = 1;
    QString standardref;
    QString standarddokument; // "Delivery", "Invoice", "Pack", "Ingen", or empty for no line
    bool butik = false;
    bool kvittorems = false;
    QString fraktsedel, kolliadress, farliggods, stdmoms, databasnamn, offert, stationsid;
};

// The lines of the workstation file in their order, the last one the date and time of saving.
QStringList stationsfilrader(const Stationsfiltexter& t);
// Writes the whole file anew; false when it cannot be written.
bool skrivstationcfg(const QString& filvag, const Stationsfiltexter& t);
