#pragma once
// The current customer, product and supplier records that the lookups fill and their callers read.
// A lookup that finds nothing leaves its record as it was, so every window goes on with the previous one.
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct Aktuellaposter {
    // ------------------------------------------------------------------ current customer (Kundreg)
    QString aktkundnummer;
    QString aktkundnamn;
    QString aktkundadress1;
    QString aktkundadress2;
    QString aktkundpostnummer;
    QString aktkundort;
    QString aktkundland;
    QString aktkundtelefon;
    // The agent's order that the last commission row was written to.
    QString levadressordernr;
    QString aktkundtelefax;
    QString aktkundlevadress1;
    QString aktkundlevadress2;
    QString aktkundlevadress3;
    QString aktkundrabattmall;          // discount template number
    int16_t aktkundgrundnominering = 0; // price list number
    QString aktkundkomment1;
    QString aktkundkomment2;
    QString aktkundkontaktperson;
    QString aktkundleveranssatt;
    int16_t aktkundkreditdagar = 0;
    double aktkundrabatt = 0;
    QString aktkundsaljare;
    QString aktkundkreditstatus;
    QString aktkundgrupp;
    QString aktkundtyp;
    QString aktkunddistrikt;
    QString aktkundregnr;
    QString aktkundvaluta;
    QString aktkundfakturatyp;
    QString aktkundfakturaperiod;
    QString aktkundkreditgrans; // the credit limit as the card shows it ("5000", "2500,5")
    Money aktkundutnyttjadkredit;
    QString aktkundlosen;
    QString aktkundemail;
    QString aktkundsenfakt; // date of the last serial invoice
    int16_t aktkundserieantal = 0;
    double aktkundseriesenast = 0;
    // Number of the customer found by the last successful lookup; only the lookup sets it.
    QString senastkundnummer;
    // The customer's price list for the price rule; the order window sets it from aktkundgrundnominering
    // (0 is read as 1).
    int prislistanr = 0;

    // ------------------------------------------------------------------ current product (Produktreg /
    // fordrojd)
    QString aktprodnummer; // held in upper case
    QString aktprodnamn;
    QString aktprodlongnamn; // web data: only for client key "WWW"
    QString aktprodundergrupp;
    int16_t aktprodejwebaktiv = 0;
    int16_t aktprodnyhet = 0;
    int16_t aktproderbjudande = 0;
    QString aktproddatum; // date a delayed row applies from (fordrojd only)
    Money aktprodinpris;
    Money aktprodgrundpris;
    double aktprodgrundprisrab = 0;
    double aktprodprisfaktor = 0; // rounded to three decimals when read
    double aktprodantal = 0;      // stock; a save never writes it back over a stored product
    QString aktprodenhet;
    double aktprodvikt = 0;
    QString aktprodkonto;
    QString aktprodeankod;
    QString aktprodbestallningsnummer;
    double aktprodbestallningspunkt = 0;
    QString aktprodlageradress;
    QString aktprodleverantor;
    QString aktprodantiforpack;
    int16_t aktprodejrabatt = 0;
    QString aktprodgrupp;
    QString aktprodtyp;
    Money aktprodutpris1, aktprodutpris2, aktprodutpris3, aktprodutpris4, aktprodutpris5, aktprodutpris6,
        aktprodutpris7;
    QString aktprodrabattfran;
    QString aktprodrabatttill;
    int16_t aktprodrabattpris = 0; // price list number of the campaign price
    double aktprodbrytpunkt = 0;
    double aktprodbrytlista = 0;
    int16_t aktprodprislista = 0; // 1: left out of the price lists
    QString aktprodbildid;
    QString aktprodkomment1;
    // Read only by the save; the caller sets them before each save.
    QString nykomment1;
    QString nyrabattfran;
    QString nyrabatttill;
    int aktprodbladderaktiv = 0;
    // "Ja" while the product register works on the delayed prices (table fordrojd).
    QString fordrojdsok;
    // Customer price per unit of the last combined product "A+B" priced.
    Money blandpris;

    // Sales price of price list 1 to 7 (any other number gives price list 1).
    Money& aktprodutpris(int lista);
    Money aktprodutpris(int lista) const;

    // ------------------------------------------------------------------ current supplier (Levreg)
    QString aktlevnamn;
    QString aktlevadress1;
    QString aktlevadress2;
    QString aktlevpostnummer;
    QString aktlevort;
    QString aktlevland;
    QString aktlevtelefon;
    QString aktlevtelefax;
    QString aktlevkomment1;
    QString aktlevkontaktperson;
    int16_t aktlevkreditdagar = 0;
    QString aktlevbankgiro;
    QString aktlevpostgiro;
    QString aktlevbankkonto;
    QString aktlevvartkundnr;  // the company's customer number at the supplier
    QString aktlevstdlevdagar; // standard delivery time in days, as text ("0" when unknown)
    QString aktlevgrupp;
    QString aktlevtyp;
    QString aktlevregnr;
    QString aktlevvaluta;
    QString aktlevemail;
    QString aktlevurl;

    // ------------------------------------------------------------------ delivery address of an order
    // (Levadress)
    QString levadressrad1;
    QString levadressrad2;
    QString levadressrad3;
};
