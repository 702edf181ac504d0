#pragma once
// The screen texts: captions of the main windows in Swedish (1), Norwegian (2) and English (3),
// chosen by the session's sprakindex. Filled once at start-up (laddatexter) and read-only afterwards.
#include <QString>
#include <QStringList>
#include <array>

struct Skarmtext {
    const char* namn;
    std::array<const char*, 3> sprak;
    // Element 1 Swedish, 2 Norwegian, 3 English; an index outside 1 to 3 gives Swedish.
    QString operator[](int sprakindex) const;
};

// The languages by the names the settings files and the company row give them, in sprakindex order.
const QStringList& spraknamnen();
// The sprakindex of a language name (1 to 3); 0 for any other text.
int sprakindexAvNamn(const QString& namn);

void laddatexter();
// Every caption of the table, in its order.
const std::array<const Skarmtext*, 102>& allaSkarmtexter();
// The caption of that name (for captions looked up by name), or nullptr.
const Skarmtext* skarmtext(QStringView namn);

extern const Skarmtext txtbehorighetskontroll;
extern const Skarmtext txtsparainloggingsinfo;
extern const Skarmtext txtorderlagerfakturering;
extern const Skarmtext txtavsluta;
extern const Skarmtext txtdagar;
extern const Skarmtext txtsok;
extern const Skarmtext txtrapporter;
extern const Skarmtext txthuvudmeny;
extern const Skarmtext txtkundreskontra;
extern const Skarmtext txtleverantorsreskontra;
extern const Skarmtext txtlager;
extern const Skarmtext txtredovisning;
extern const Skarmtext txtkundregister;
extern const Skarmtext txtproduktregister;
extern const Skarmtext txtbokforingsordrar;
extern const Skarmtext txtkundlista;
extern const Skarmtext txtkundnamn;
extern const Skarmtext txtkundnr;
extern const Skarmtext txtadress1;
extern const Skarmtext txtadress2;
extern const Skarmtext txtpostnr;
extern const Skarmtext txtort;
extern const Skarmtext txtland;
extern const Skarmtext txttelefon;
extern const Skarmtext txttelefax;
extern const Skarmtext txtkontaktperson;
extern const Skarmtext txtleveransadress1;
extern const Skarmtext txtanteckn;
extern const Skarmtext txtstdorder;
extern const Skarmtext txtepost;
extern const Skarmtext txtbak;
extern const Skarmtext txtfram;
extern const Skarmtext txtbladdra;
extern const Skarmtext txtspara;
extern const Skarmtext txtradera;
extern const Skarmtext txtgrundnom;
extern const Skarmtext txtrabattmall;
extern const Skarmtext txtrabatt;
extern const Skarmtext txtkreditdagar;
extern const Skarmtext txtleveranssatt;
extern const Skarmtext txtsaljare;
extern const Skarmtext txtkundgrupp;
extern const Skarmtext txtkundtyp;
extern const Skarmtext txtdistrikt;
extern const Skarmtext txtregnummer;
extern const Skarmtext txtvaluta;
extern const Skarmtext txtfakturaperiod;
extern const Skarmtext txtfakturatyp;
extern const Skarmtext txtkreditstatus;
extern const Skarmtext txtkreditgrans;
extern const Skarmtext txtutnyttjadkredit;
extern const Skarmtext txtlosen;
extern const Skarmtext txtnykund;
extern const Skarmtext txtutskrift;
extern const Skarmtext txtnastakundnr;
extern const Skarmtext txtkundinfo;
extern const Skarmtext txtfakturaplan;
extern const Skarmtext txtonsklevtid;
extern const Skarmtext txterreferens;
extern const Skarmtext txtertordernr;
extern const Skarmtext txtmarkning;
extern const Skarmtext txtleveransvilkor;
extern const Skarmtext txtmomstyp;
extern const Skarmtext txtfoljesedel;
extern const Skarmtext txtsammanst;
extern const Skarmtext txtnummer;
extern const Skarmtext txtvarref;
extern const Skarmtext txtforsaljningstyp;
extern const Skarmtext txtkredit;
extern const Skarmtext txtkontant;
extern const Skarmtext txtordersumma;
extern const Skarmtext txtextrarabatt;
extern const Skarmtext txtmoms;
extern const Skarmtext txttotalt;
extern const Skarmtext txtfax;
extern const Skarmtext txthandpenning;
extern const Skarmtext txtbetalningsatt;
extern const Skarmtext txtkort;
extern const Skarmtext txtnytt;
extern const Skarmtext txtvinst;
extern const Skarmtext txtrakning;
extern const Skarmtext txtfaktura;
extern const Skarmtext txtplocklista;
extern const Skarmtext txtorderbekraftelse;
extern const Skarmtext txtoffert;
extern const Skarmtext txthandpenningkvitto;
extern const Skarmtext txtingen;
extern const Skarmtext txtgodkannfoljesedel;
extern const Skarmtext txtordertyp;
extern const Skarmtext txtkundprispafoljesedel;
extern const Skarmtext txtcaprispafoljesedel;
extern const Skarmtext txtdrojsmalsranta;
extern const Skarmtext txtinleverans;
extern const Skarmtext txtkomponenter;
extern const Skarmtext txtseriefakt;
extern const Skarmtext txtproduktlista;
extern const Skarmtext txtinutbetalningar;
extern const Skarmtext txtsammanstallningar;
extern const Skarmtext txtspecialutskrifter;
extern const Skarmtext txtbestallningarinleverans;
extern const Skarmtext txtstatistik;
extern const Skarmtext txtordrar;
