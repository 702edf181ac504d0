// The tables of the company and the recipe databases, column by column in the order the system defines
// them, with the widths of their text columns. Tables without a company column (valutareg, the recipe
// tables but the batch archive) are shared by every company of the data source.
#include "schema/tabeller.h"

using namespace Qt::StringLiterals;
using enum Kolumntyp;

// Built once, on the first call; the reference stays valid afterwards. Each entry holds name,
// database kind, columns and index keys, one inner list for each index with its columns in key
// order: Produktreg has five, kundvagn none. saknadeKolumner compares these names, ignoring case,
// with an existing database. A new column therefore belongs last, where ALTER TABLE puts it; a
// renamed one is added empty beside the old, whose data stays behind; and a changed type or width
// does not reach tables already made. Text types carry a width, the others none.
const QList<Tabelldef>& tabelldefinitioner() {
    // clang-format off
    static const QList<Tabelldef> alla{
        // The company passwords are kept as hashes, longer than the plain passwords of ten characters.
        {u"foretagreg"_s, Tabelldatabas::Server,
         {
          {u"ClientID"_s, Varchar, 25}, {u"Yearbegin"_s, Varchar, 10}, {u"Yearend"_s, Varchar, 10},
          {u"YearID"_s, Varchar, 10}, {u"Logonamn"_s, Varchar, 25}, {u"Firmanamn"_s, Varchar, 35},
          {u"Postadress1"_s, Varchar, 35}, {u"Postadress2"_s, Varchar, 35}, {u"Postadress3"_s, Varchar, 35},
          {u"Besoksadress1"_s, Varchar, 35}, {u"Besoksadress2"_s, Varchar, 35}, {u"Land"_s, Varchar, 30},
          {u"Levadress1"_s, Varchar, 35}, {u"Levadress2"_s, Varchar, 35}, {u"Telefon"_s, Varchar, 35},
          {u"Telefax"_s, Varchar, 35}, {u"Password1"_s, Varchar, 128}, {u"Regnr"_s, Varchar, 20},
          {u"Postgiro"_s, Varchar, 15}, {u"Bankgiro"_s, Varchar, 12}, {u"Bank"_s, Varchar, 30},
          {u"Komment1"_s, Varchar, 90}, {u"Komment2"_s, Varchar, 90}, {u"Fortryckbankgiro"_s, Int},
          {u"Fortrycktfot"_s, Int}, {u"Telebankgiro"_s, Int}, {u"Girolink"_s, Int}, {u"RakenskapID"_s, Varchar, 25},
          {u"Password2"_s, Varchar, 128}, {u"Password3"_s, Varchar, 128}, {u"Password4"_s, Varchar, 128},
          {u"Password5"_s, Varchar, 128}, {u"Password6"_s, Varchar, 128}, {u"Bankkonto"_s, Varchar, 25},
          {u"Specialversion"_s, Varchar, 25}, {u"Standardblankett"_s, Varchar, 25},
          {u"Standardfaktura"_s, Varchar, 25}, {u"Standardlonespec"_s, Varchar, 25}, {u"Antalkvitto"_s, Int},
          {u"Antalfoljesedel"_s, Int}, {u"Antalfaktura"_s, Int}, {u"AntalOrderbekraft"_s, Int},
          {u"Antallonespec"_s, Int}, {u"Grundlista"_s, Int}, {u"Drojsmalsranta"_s, Float}, {u"Moms1"_s, Float},
          {u"Moms2"_s, Float}, {u"Moms3"_s, Float}, {u"Bankkonteringsnr"_s, Varchar, 7}, {u"Lagerup"_s, Varchar, 10},
          {u"Stdforsaljning"_s, Varchar, 10}, {u"Expavgift"_s, Money}, {u"Avgiftsgrans"_s, Money},
          {u"Ettikettlangd"_s, Int}, {u"Ettantalibred"_s, Int}, {u"Sidolev"_s, Int}, {u"Inteean"_s, Int},
          {u"Sprak"_s, Varchar, 20}, {u"Menystatus"_s, Int}, {u"Faktfolj"_s, Int}, {u"Girolinknr"_s, Varchar, 5},
          {u"epost"_s, Varchar, 50}, {u"kontaktperson"_s, Varchar, 50}, {u"Fakttill"_s, Varchar, 50},
          {u"Girolinkfil"_s, Varchar, 14}, {u"Rabradfakt"_s, Int}, {u"Arbavgift"_s, Float}, {u"Ejprisspar"_s, Int},
          {u"Nolllagerspar"_s, Int}, {u"A5kvitto"_s, Int}, {u"Rantdagar"_s, Int}, {u"Rantbelopp"_s, Money},
          {u"Baseu97"_s, Int}, {u"Ejavrundning"_s, Int}, {u"Sokorder"_s, Int}, {u"Utmoms"_s, Varchar, 6},
          {u"Ejcapris"_s, Int}, {u"Lagerred"_s, Int}, {u"Garantitext"_s, Varchar, 255},
          {u"Orderformat"_s, Varchar, 20}, {u"Meddelande"_s, Varchar, 255}, {u"textrad"_s, Int}
         },
         {{u"ClientID"_s}}},
        {u"nummerserier"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Serienamn"_s, Varchar, 50}, {u"Next1"_s, Float}, {u"Next2"_s, Float},
          {u"Pool1"_s, Float}, {u"Pool2"_s, Float}, {u"Pool3"_s, Float}, {u"Pool4"_s, Float},
          {u"Senast1"_s, Varchar, 30}, {u"Senast2"_s, Varchar, 30}
         },
         {{u"clientid"_s, u"Serienamn"_s}}},
        {u"valutareg"_s, Tabelldatabas::Server,
         {
          {u"ValutaID"_s, Varchar, 50}, {u"ValutaKoef"_s, Float}
         },
         {{u"ValutaID"_s}}},
        {u"varref"_s, Tabelldatabas::Server,
         {
          {u"ClientID"_s, Varchar, 25}, {u"varref"_s, Varchar, 50}, {u"refkod"_s, Varchar, 50}
         },
         {{u"ClientID"_s}}},
        {u"levsatt"_s, Tabelldatabas::Server,
         {
          {u"ClientID"_s, Varchar, 25}, {u"levsatttext"_s, Varchar, 50}
         },
         {{u"ClientID"_s}}},
        {u"levvilkor"_s, Tabelldatabas::Server,
         {
          {u"ClientID"_s, Varchar, 25}, {u"levvilktext"_s, Varchar, 50}
         },
         {{u"ClientID"_s}}},
        {u"Utskrposition"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Utskrifttyp"_s, Varchar, 20}, {u"Positnr"_s, Int},
          {u"Namn"_s, Varchar, 40}, {u"XPos"_s, Float}, {u"YPos"_s, Float}, {u"Svenska"_s, Varchar, 60},
          {u"English"_s, Varchar, 60}
         },
         {{u"clientid"_s, u"Utskrifttyp"_s, u"Positnr"_s}}},
        // The customer's password (losen) is kept as a hash, like the company passwords.
        {u"Kundreg"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Kundnamn"_s, Varchar, 35}, {u"Kundnummer"_s, Varchar, 12},
          {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9},
          {u"Ort"_s, Varchar, 22}, {u"Land"_s, Varchar, 20}, {u"Kontaktperson"_s, Varchar, 25},
          {u"Kreditdagar"_s, Int}, {u"Rabatt"_s, Float}, {u"Telefon"_s, Varchar, 35}, {u"Telefax"_s, Varchar, 35},
          {u"Kundtyp"_s, Varchar, 20}, {u"Kundgrupp"_s, Varchar, 20}, {u"Regnr"_s, Varchar, 20},
          {u"Levadress1"_s, Varchar, 30}, {u"Levadress2"_s, Varchar, 30}, {u"Levadress3"_s, Varchar, 30},
          {u"Komment1"_s, Varchar, 60}, {u"Komment2"_s, Varchar, 60}, {u"Kreditstatus"_s, Varchar, 20},
          {u"Valuta"_s, Varchar, 10}, {u"Rabattmall"_s, Varchar, 15}, {u"Grundnominering"_s, Int},
          {u"Postgiro"_s, Varchar, 15}, {u"Bankgiro"_s, Varchar, 15}, {u"Saljare"_s, Varchar, 25},
          {u"Distrikt"_s, Varchar, 20}, {u"Kreditgrans"_s, Money}, {u"Leveranssatt"_s, Varchar, 25},
          {u"Fakturatyp"_s, Varchar, 20}, {u"Fakturaperiod"_s, Varchar, 20}, {u"email"_s, Varchar, 40},
          {u"Utnyttjadkredit"_s, Money}, {u"losen"_s, Varchar, 128}, {u"Senfakt"_s, Varchar, 10},
          {u"Serieantal"_s, Numeric18}, {u"Seriesenast"_s, Numeric18}
         },
         {{u"clientid"_s, u"Kundnummer"_s}, {u"clientid"_s, u"Kundnamn"_s}}},
        {u"kundinfo"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"Kundnr"_s, Varchar, 30}, {u"Text"_s, Varchar, 2024}
         },
         {{u"ClientId"_s, u"Kundnr"_s}}},
        {u"Levadress"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Ordernummer"_s, Varchar, 20}, {u"Levadress1"_s, Varchar, 30},
          {u"Levadress2"_s, Varchar, 30}, {u"Levadress3"_s, Varchar, 30}, {u"Tom"_s, Varchar, 30},
          {u"Typ"_s, Varchar, 14}
         },
         {{u"clientid"_s, u"Ordernummer"_s}}},
        {u"Produktreg"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Prodnummer"_s, Varchar, 80}, {u"Prodnamn"_s, Varchar, 80},
          {u"Produktgrupp"_s, Varchar, 50}, {u"Produkttyp"_s, Varchar, 10}, {u"Antiforpack"_s, Varchar, 8},
          {u"Inpris"_s, Money}, {u"Utpris1"_s, Money}, {u"Utpris2"_s, Money}, {u"Utpris3"_s, Money},
          {u"Utpris4"_s, Money}, {u"Utpris5"_s, Money}, {u"Utpris6"_s, Money}, {u"Utpris7"_s, Money},
          {u"Leverantor"_s, Varchar, 35}, {u"Lageradress"_s, Varchar, 12}, {u"Bestallningspunkt"_s, Float},
          {u"Bestallningsnummer"_s, Varchar, 16}, {u"Prislista"_s, Numeric18}, {u"Rabattfran"_s, Varchar, 12},
          {u"Rabatttill"_s, Varchar, 12}, {u"Rabattpris"_s, Numeric18}, {u"Komment1"_s, Varchar, 60},
          {u"Antal"_s, Float}, {u"Brytpunkt"_s, Float}, {u"Brytlista"_s, Numeric18}, {u"Eankod"_s, Varchar, 14},
          {u"Konto"_s, Varchar, 8}, {u"Prisfaktor"_s, Float}, {u"Vikt"_s, Float}, {u"Enhet"_s, Varchar, 8},
          {u"Levforpack"_s, Varchar, 6}, {u"Grundpris"_s, Money}, {u"Grundprisrab"_s, Float},
          {u"Bladderaktiv"_s, Float}, {u"Bildid"_s, Varchar, 25}, {u"Longnamn"_s, Varchar, 500},
          {u"Undergrupp"_s, Varchar, 50}, {u"ejwebaktiv"_s, Float}, {u"erbjudande"_s, Float}, {u"Nyhet"_s, Float},
          {u"Kfp"_s, Float}, {u"Ejrabatt"_s, Float}
         },
         // The price lists, the customer price lists and the synchronisation select a group's range; the
         // account statistic takes the products of one account, their numbers from the index alone.
         {{u"clientid"_s, u"Prodnummer"_s},
          {u"clientid"_s, u"Prodnamn"_s},
          {u"clientid"_s, u"Eankod"_s},
          {u"clientid"_s, u"Produktgrupp"_s},
          {u"clientid"_s, u"Konto"_s, u"Prodnummer"_s}}},
        {u"fordrojd"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"datum"_s, Varchar, 14}, {u"Prodnummer"_s, Varchar, 80},
          {u"Prodnamn"_s, Varchar, 80}, {u"Produktgrupp"_s, Varchar, 10}, {u"Produkttyp"_s, Varchar, 10},
          {u"Antiforpack"_s, Varchar, 8}, {u"Inpris"_s, Money}, {u"Utpris1"_s, Money}, {u"Utpris2"_s, Money},
          {u"Utpris3"_s, Money}, {u"Utpris4"_s, Money}, {u"Utpris5"_s, Money}, {u"Utpris6"_s, Money},
          {u"Utpris7"_s, Money}, {u"Leverantor"_s, Varchar, 35}, {u"Lageradress"_s, Varchar, 12},
          {u"Bestallningspunkt"_s, Float}, {u"Bestallningsnummer"_s, Varchar, 16}, {u"Prislista"_s, Numeric18},
          {u"Rabattfran"_s, Varchar, 12}, {u"Rabatttill"_s, Varchar, 12}, {u"Rabattpris"_s, Numeric18},
          {u"Komment1"_s, Varchar, 60}, {u"Antal"_s, Float}, {u"Brytpunkt"_s, Float}, {u"Brytlista"_s, Numeric18},
          {u"Eankod"_s, Varchar, 14}, {u"Konto"_s, Varchar, 8}, {u"Prisfaktor"_s, Float}, {u"Vikt"_s, Float},
          {u"Enhet"_s, Varchar, 8}, {u"Levforpack"_s, Varchar, 6}, {u"Grundpris"_s, Money},
          {u"Grundprisrab"_s, Float}, {u"Bladderaktiv"_s, Float}, {u"Bildid"_s, Varchar, 25}, {u"Ejrabatt"_s, Float}
         },
         {{u"clientid"_s, u"Prodnummer"_s}}},
        {u"prodgrupper"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Grupp"_s, Varchar, 20}, {u"Gruppnamn"_s, Varchar, 50},
          {u"Gruppnummer"_s, Varchar, 20}, {u"fron"_s, Varchar, 20}, {u"ordning"_s, Float}, {u"webshop"_s, Float},
          {u"tom"_s, Varchar, 20}
         },
         {{u"clientid"_s}}},
        {u"Rabattmall"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Rabattmallnr"_s, Varchar, 20}, {u"Mallbeskrivning"_s, Varchar, 50},
          {u"Produktgrupp"_s, Varchar, 10}, {u"Produktnummer"_s, Varchar, 16}, {u"Prislista"_s, Int},
          {u"Rabatt"_s, Float}, {u"Fastpris"_s, Money}, {u"Fron"_s, Varchar, 12}, {u"Tom"_s, Varchar, 12},
          {u"Teckningsgrad"_s, Float}, {u"Inpris"_s, Money}, {u"Andrad"_s, Varchar, 25},
          {u"Produktnamn"_s, Varchar, 35}, {u"PrisFaktor"_s, Float}
         },
         {{u"clientid"_s, u"Rabattmallnr"_s}}},
        {u"Altlev"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"prodnr"_s, Varchar, 30}, {u"Levnamn"_s, Varchar, 60},
          {u"Bestnummer"_s, Varchar, 16}, {u"Text"_s, Varchar, 100}, {u"Altinpris"_s, Float}
         },
         {{u"clientid"_s, u"prodnr"_s}}},
        {u"farliggods"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"prodnr"_s, Varchar, 30}, {u"amnesnr"_s, Varchar, 30},
          {u"amnesnamn"_s, Varchar, 60}, {u"farlighetskod"_s, Varchar, 30}, {u"emballagetyp"_s, Varchar, 60},
          {u"infoadress"_s, Varchar, 160}, {u"vikt"_s, Float}
         },
         {{u"clientid"_s, u"prodnr"_s}}},
        {u"lagerlogg"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"prodnr"_s, Varchar, 30}, {u"ID"_s, Varchar, 60},
          {u"Datum"_s, Varchar, 20}, {u"Antal"_s, Float}
         },
         // A batch's rows are found by their id: renamed when it commits, read back and deleted when it is
         // undone.
         {{u"clientid"_s, u"prodnr"_s}, {u"clientid"_s, u"ID"_s}}},
        {u"bytesskema"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"skemaid"_s, Varchar, 30}, {u"typ"_s, Varchar, 30},
          {u"Vecka"_s, Varchar, 20}
         },
         {{u"ClientId"_s, u"skemaid"_s}}},
        {u"Levreg"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Levnamn"_s, Varchar, 35}, {u"Adress1"_s, Varchar, 30},
          {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 30},
          {u"Land"_s, Varchar, 20}, {u"Kontaktperson"_s, Varchar, 25}, {u"Kreditdagar"_s, Int},
          {u"Telefon"_s, Varchar, 35}, {u"Telefax"_s, Varchar, 35}, {u"Levtyp"_s, Varchar, 20},
          {u"Levgrupp"_s, Varchar, 20}, {u"Regnr"_s, Varchar, 20}, {u"Komment1"_s, Varchar, 260},
          {u"Komment2"_s, Varchar, 260}, {u"Valuta"_s, Varchar, 10}, {u"Postgiro"_s, Varchar, 15},
          {u"Bankgiro"_s, Varchar, 15}, {u"Bankkonto"_s, Varchar, 80}, {u"Vartkundnr"_s, Varchar, 55},
          {u"Stdlevdagar"_s, Int}, {u"URL"_s, Varchar, 80}, {u"email"_s, Varchar, 40}
         },
         {{u"clientid"_s, u"Levnamn"_s}}},
        // Stored orders and delivery notes end with the version mark of the save that stored them, and each
        // row with the units of it that have left the stock (Utlevererat: drawn by a delivery note).
        {u"Ordrar"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Ordernummer"_s, Varchar, 20}, {u"Orderdatum"_s, Varchar, 12},
          {u"Ordertid"_s, Varchar, 12}, {u"Erreferens"_s, Varchar, 30}, {u"Kundnamn"_s, Varchar, 35},
          {u"Kundnummer"_s, Varchar, 12}, {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30},
          {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22}, {u"Land"_s, Varchar, 20}, {u"Kreditdagar"_s, Int},
          {u"Telefon"_s, Varchar, 20}, {u"Telefax"_s, Varchar, 20}, {u"Valuta"_s, Varchar, 10},
          {u"Produktnummer"_s, Varchar, 80}, {u"Produktnamn"_s, Varchar, 80}, {u"Antal"_s, Float},
          {u"apris"_s, Money}, {u"Prisfaktor"_s, Float}, {u"Antiforpackning"_s, Varchar, 8},
          {u"Kontonummer"_s, Varchar, 8}, {u"Varreferens"_s, Varchar, 35}, {u"Leveranssatt"_s, Varchar, 35},
          {u"Erordernummer"_s, Varchar, 35}, {u"Markning"_s, Varchar, 35}, {u"Inpris"_s, Money},
          {u"pgrupp"_s, Varchar, 10}, {u"Caenhetspris"_s, Money}, {u"Enhet"_s, Varchar, 8}, {u"Rabatt"_s, Float},
          {u"Extrarab"_s, Float}, {u"Levvilkor"_s, Varchar, 25}, {u"Ordning"_s, Int}, {u"Ordertyp"_s, Varchar, 20},
          {u"Momstyp"_s, Int}, {u"Levdat"_s, Varchar, 12}, {u"Anteckning"_s, Varchar, 40}, {u"Status"_s, Varchar, 4},
          {u"Rest"_s, Float}, {u"Version"_s, Varchar, 40}, {u"Utlevererat"_s, Float}
         },
         {{u"clientid"_s, u"Ordernummer"_s}}},
        {u"Foljesedlar"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Foljesedelnummer"_s, Varchar, 20}, {u"Ordernummer"_s, Varchar, 20},
          {u"Foljesedeldatum"_s, Varchar, 12}, {u"Foljesedeltid"_s, Varchar, 12}, {u"Erreferens"_s, Varchar, 30},
          {u"Kundnamn"_s, Varchar, 35}, {u"Kundnummer"_s, Varchar, 12}, {u"Adress1"_s, Varchar, 30},
          {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22},
          {u"Land"_s, Varchar, 20}, {u"Kreditdagar"_s, Int}, {u"Telefon"_s, Varchar, 20},
          {u"Telefax"_s, Varchar, 20}, {u"Valuta"_s, Varchar, 10}, {u"Produktnummer"_s, Varchar, 80},
          {u"Produktnamn"_s, Varchar, 80}, {u"Antal"_s, Float}, {u"apris"_s, Money}, {u"Prisfaktor"_s, Float},
          {u"Antiforpackning"_s, Varchar, 8}, {u"Kontonummer"_s, Varchar, 8}, {u"Varreferens"_s, Varchar, 35},
          {u"Leveranssatt"_s, Varchar, 35}, {u"Erordernummer"_s, Varchar, 35}, {u"Markning"_s, Varchar, 35},
          {u"Inpris"_s, Money}, {u"pgrupp"_s, Varchar, 10}, {u"Caenhetspris"_s, Money}, {u"Enhet"_s, Varchar, 8},
          {u"Rabatt"_s, Float}, {u"Extrarab"_s, Float}, {u"Levvilkor"_s, Varchar, 25}, {u"Ordning"_s, Int},
          {u"Ordertyp"_s, Varchar, 20}, {u"Momstyp"_s, Int}, {u"Levdat"_s, Varchar, 12},
          {u"Anteckning"_s, Varchar, 40}, {u"Status"_s, Varchar, 4}, {u"Rest"_s, Float},
          {u"Version"_s, Varchar, 40}, {u"Utlevererat"_s, Float}
         },
         {{u"clientid"_s, u"Foljesedelnummer"_s}}},
        {u"Drojsranta"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Ordernummer"_s, Varchar, 20}, {u"Orderdatum"_s, Varchar, 12},
          {u"Ordertid"_s, Varchar, 12}, {u"Erreferens"_s, Varchar, 30}, {u"Kundnamn"_s, Varchar, 50},
          {u"Kundnummer"_s, Varchar, 20}, {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30},
          {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 50}, {u"Land"_s, Varchar, 20}, {u"Kreditdagar"_s, Int},
          {u"Telefon"_s, Varchar, 50}, {u"Telefax"_s, Varchar, 50}, {u"Valuta"_s, Varchar, 10},
          {u"Produktnummer"_s, Varchar, 80}, {u"Produktnamn"_s, Varchar, 80}, {u"Antal"_s, Float},
          {u"apris"_s, Money}, {u"Prisfaktor"_s, Float}, {u"Antiforpackning"_s, Varchar, 8},
          {u"Kontonummer"_s, Varchar, 8}, {u"Varreferens"_s, Varchar, 35}, {u"Leveranssatt"_s, Varchar, 35},
          {u"Erordernummer"_s, Varchar, 35}, {u"Markning"_s, Varchar, 50}, {u"Inpris"_s, Money},
          {u"pgrupp"_s, Varchar, 10}, {u"Caenhetspris"_s, Money}, {u"Enhet"_s, Varchar, 8}, {u"Rabatt"_s, Float},
          {u"Extrarab"_s, Float}, {u"Levvilkor"_s, Varchar, 50}, {u"Ordning"_s, Float}, {u"Ordertyp"_s, Varchar, 20},
          {u"Momstyp"_s, Int}, {u"Levdat"_s, Varchar, 12}, {u"Anteckning"_s, Varchar, 40}, {u"Status"_s, Varchar, 4},
          {u"Rest"_s, Float}
         },
         {{u"clientid"_s, u"Kundnummer"_s}}},
        // Ordning, after the archive's own columns, keeps the lines of a document in the order they were printed.
        {u"Orderarkiv"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Rakningsnummer"_s, Varchar, 20}, {u"IDnummer"_s, Varchar, 20},
          {u"Regdatum"_s, Varchar, 14}, {u"Regtid"_s, Varchar, 14}, {u"Erreferens"_s, Varchar, 30},
          {u"Kundnamn"_s, Varchar, 35}, {u"Kundnummer"_s, Varchar, 20}, {u"Adress1"_s, Varchar, 30},
          {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22},
          {u"Land"_s, Varchar, 20}, {u"Kreditdagar"_s, Int}, {u"Telefon"_s, Varchar, 20},
          {u"Telefax"_s, Varchar, 20}, {u"Valuta"_s, Varchar, 10}, {u"Produktnummer"_s, Varchar, 80},
          {u"Produktnamn"_s, Varchar, 80}, {u"Antal"_s, Float}, {u"apris"_s, Money}, {u"Prisfaktor"_s, Float},
          {u"Antiforpackning"_s, Varchar, 8}, {u"Kontonummer"_s, Varchar, 10}, {u"Varreferens"_s, Varchar, 35},
          {u"Leveransatt"_s, Varchar, 35}, {u"Erordernummer"_s, Varchar, 35}, {u"Markning"_s, Varchar, 35},
          {u"Inpris"_s, Money}, {u"pgrupp"_s, Varchar, 10}, {u"Caenhetspris"_s, Money}, {u"Enhet"_s, Varchar, 8},
          {u"Rabatt"_s, Float}, {u"Extrarab"_s, Numeric18}, {u"Levvilkor"_s, Varchar, 25},
          {u"Timestamp"_s, DateTime}, {u"Ordertyp"_s, Varchar, 20}, {u"Rakningstyp"_s, Varchar, 20},
          {u"momstyp"_s, Int}, {u"Levdat"_s, Varchar, 12}, {u"Radsumma"_s, Money}, {u"Radkostnad"_s, Money},
          {u"Rest"_s, Float}, {u"Ordning"_s, Int}
         },
         {{u"clientid"_s, u"Rakningsnummer"_s, u"Rakningstyp"_s},
          {u"clientid"_s, u"Regdatum"_s},
          {u"clientid"_s, u"Kundnummer"_s, u"Regdatum"_s},
          {u"clientid"_s, u"Produktnummer"_s, u"Regdatum"_s}}},
        {u"Kassabok"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Rakningsnummer"_s, Varchar, 20}, {u"Varref"_s, Varchar, 30},
          {u"Datum"_s, Varchar, 12}, {u"TID"_s, Varchar, 12}, {u"Ordernummer"_s, Varchar, 20},
          {u"Typ"_s, Varchar, 20}, {u"Text"_s, Varchar, 80}, {u"Belopp"_s, Money}, {u"Moms"_s, Money}
         },
         {{u"clientid"_s, u"Datum"_s}}},
        {u"faktplan"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Kundnr"_s, NVarchar, 16}, {u"Prodnummer"_s, NVarchar, 16},
          {u"Produktnamn"_s, NVarchar, 50}, {u"Antal"_s, Float}, {u"Ganger"_s, Float}, {u"ordning"_s, Float},
          {u"Pris"_s, Float}, {u"P1"_s, Int}, {u"P1text"_s, NVarchar, 40}, {u"P2"_s, Int},
          {u"P2text"_s, NVarchar, 40}, {u"P3"_s, Int}, {u"P3text"_s, NVarchar, 40}, {u"P4"_s, Int},
          {u"P4text"_s, NVarchar, 40}, {u"P5"_s, Int}, {u"P5text"_s, NVarchar, 40}, {u"P6"_s, Int},
          {u"P6text"_s, NVarchar, 40}, {u"P7"_s, Int}, {u"P7text"_s, NVarchar, 40}, {u"P8"_s, Int},
          {u"P8text"_s, NVarchar, 40}, {u"P9"_s, Int}, {u"P9text"_s, NVarchar, 40}, {u"P10"_s, Int},
          {u"P10text"_s, NVarchar, 40}, {u"P11"_s, Int}, {u"P11text"_s, NVarchar, 40}, {u"P12"_s, Int},
          {u"P12text"_s, NVarchar, 40}
         },
         {{u"clientid"_s, u"Kundnr"_s}}},
        {u"bestallningsreg"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"bestallningsID"_s, Varchar, 20}, {u"Leverantor"_s, Varchar, 55},
          {u"regdatum"_s, Varchar, 12}, {u"Levdatum"_s, Varchar, 12}, {u"Inleveranstyp"_s, Varchar, 50},
          {u"InleveransID"_s, Varchar, 50}, {u"Anteckning"_s, Varchar, 250}, {u"Markning"_s, Varchar, 50},
          {u"Varref"_s, Varchar, 50}, {u"Referens"_s, Varchar, 50}, {u"Kreditdagar"_s, Float}, {u"Ordning"_s, Int},
          {u"Prodnummer"_s, Varchar, 80}, {u"Bestnummer"_s, Varchar, 80}, {u"Prodnamn"_s, Varchar, 80},
          {u"Enhet"_s, Varchar, 50}, {u"Antal"_s, Float}, {u"Antlev"_s, Float}, {u"Restad"_s, Float},
          {u"apris"_s, Money}, {u"Prisfaktor"_s, Float}, {u"ResursID"_s, Varchar, 50}, {u"Status"_s, Varchar, 20},
          {u"Rest"_s, Float}
         },
         {{u"clientid"_s, u"bestallningsID"_s}}},
        {u"kundvagn"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"ipnr"_s, Varchar, 30}, {u"ordning"_s, Float}, {u"prodnr"_s, Varchar, 30},
          {u"prodnamn"_s, Varchar, 80}, {u"enhet"_s, Varchar, 12}, {u"status"_s, Varchar, 20},
          {u"Kundnamn"_s, Varchar, 40}, {u"Kundnr"_s, Varchar, 40}, {u"Adress1"_s, Varchar, 40},
          {u"Adress2"_s, Varchar, 40}, {u"Ort"_s, Varchar, 40}, {u"Postnr"_s, Varchar, 40}, {u"Land"_s, Varchar, 40},
          {u"Telefon"_s, Varchar, 60}, {u"Telefax"_s, Varchar, 60}, {u"epost"_s, Varchar, 60},
          {u"Datum"_s, Varchar, 60}, {u"ant"_s, Varchar, 255}, {u"Antal"_s, Float}, {u"pris"_s, Money}
         },
         {}},
        {u"Kundres"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Fakturanummer"_s, Varchar, 20}, {u"Fakturadatum"_s, Varchar, 12},
          {u"Forfallodatum"_s, Varchar, 12}, {u"Antalpaminnelser"_s, Int}, {u"Kundnamn"_s, Varchar, 35},
          {u"Kundnummer"_s, Varchar, 12}, {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30},
          {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22}, {u"Land"_s, Varchar, 20},
          {u"Kontaktperson"_s, Varchar, 25}, {u"Kreditdagar"_s, Int}, {u"Telefon"_s, Varchar, 40},
          {u"Telefax"_s, Varchar, 40}, {u"Komment1"_s, Varchar, 60}, {u"Komment2"_s, Varchar, 60},
          {u"Valuta"_s, Varchar, 10}, {u"Fakturabelopp"_s, Money}, {u"Delbetalningar"_s, Int},
          {u"Betdatum"_s, Varchar, 12}, {u"Betid"_s, Varchar, 30}, {u"Bettyp"_s, Varchar, 20},
          {u"Rantafakt"_s, Varchar, 14}
         },
         {{u"clientid"_s, u"Fakturanummer"_s}, {u"clientid"_s, u"Kundnummer"_s, u"Fakturadatum"_s}}},
        {u"kundresark"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Fakturanummer"_s, Varchar, 20}, {u"Fakturadatum"_s, Varchar, 12},
          {u"Forfallodatum"_s, Varchar, 12}, {u"Antalpaminnelser"_s, Int}, {u"Kundnamn"_s, Varchar, 35},
          {u"Kundnummer"_s, Varchar, 20}, {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30},
          {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22}, {u"Land"_s, Varchar, 20},
          {u"Kontaktperson"_s, Varchar, 30}, {u"Kreditdagar"_s, Int}, {u"Telefon"_s, Varchar, 40},
          {u"Telefax"_s, Varchar, 40}, {u"Komment1"_s, Varchar, 60}, {u"Komment2"_s, Varchar, 60},
          {u"Valuta"_s, Varchar, 10}, {u"Fakturabelopp"_s, Money}, {u"Delbetalningar"_s, Int},
          {u"Betdatum"_s, Varchar, 12}, {u"Betid"_s, Varchar, 30}, {u"Bettyp"_s, Varchar, 20},
          {u"Rantafakt"_s, Varchar, 14}
         },
         {{u"clientid"_s, u"Fakturanummer"_s}, {u"clientid"_s, u"Kundnummer"_s, u"Fakturadatum"_s}}},
        {u"kundrestillf"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Fakturanummer"_s, Varchar, 20}, {u"Fakturadatum"_s, Varchar, 12},
          {u"Forfallodatum"_s, Varchar, 12}, {u"Antalpaminnelser"_s, Int}, {u"Kundnamn"_s, Varchar, 35},
          {u"Kundnummer"_s, Varchar, 20}, {u"Adress1"_s, Varchar, 30}, {u"Adress2"_s, Varchar, 30},
          {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 22}, {u"Land"_s, Varchar, 20},
          {u"Kontaktperson"_s, Varchar, 30}, {u"Kreditdagar"_s, Int}, {u"Telefon"_s, Varchar, 40},
          {u"Telefax"_s, Varchar, 40}, {u"Komment1"_s, Varchar, 60}, {u"Komment2"_s, Varchar, 60},
          {u"Valuta"_s, Varchar, 10}, {u"Fakturabelopp"_s, Money}, {u"Delbetalningar"_s, Int},
          {u"Betdatum"_s, Varchar, 12}, {u"Betid"_s, Varchar, 30}, {u"Bettyp"_s, Varchar, 20},
          {u"Rantafakt"_s, Varchar, 14}
         },
         {{u"clientid"_s, u"Fakturanummer"_s}}},
        {u"Levres"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"Levresnr"_s, Varchar, 40}, {u"Fakturanr"_s, Varchar, 40},
          {u"Fakturadatum"_s, Varchar, 12}, {u"Forfallodatum"_s, Varchar, 12}, {u"Betdatum"_s, Varchar, 12},
          {u"Betid"_s, Varchar, 20}, {u"Levnamn"_s, Varchar, 50}, {u"Adress1"_s, Varchar, 30},
          {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 30},
          {u"Land"_s, Varchar, 30}, {u"Kontaktperson"_s, Varchar, 80}, {u"Kreditdagar"_s, Int},
          {u"Telefon"_s, Varchar, 80}, {u"Telefax"_s, Varchar, 40}, {u"Komment"_s, Varchar, 1024},
          {u"bankgiro"_s, Varchar, 40}, {u"postgiro"_s, Varchar, 40}, {u"bankkonto"_s, Varchar, 50},
          {u"Status"_s, Varchar, 50}, {u"Valuta"_s, Varchar, 10}, {u"Vartkundnr"_s, Varchar, 50},
          {u"Fakturabelopp"_s, Money}, {u"Orgbelopp"_s, Money}
         },
         {{u"clientid"_s, u"Levresnr"_s}}},
        {u"Levresarkiv"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 30}, {u"Levresnr"_s, Varchar, 40}, {u"Fakturanr"_s, Varchar, 40},
          {u"Fakturadatum"_s, Varchar, 12}, {u"Forfallodatum"_s, Varchar, 12}, {u"Betdatum"_s, Varchar, 12},
          {u"Betid"_s, Varchar, 20}, {u"Levnamn"_s, Varchar, 50}, {u"Adress1"_s, Varchar, 30},
          {u"Adress2"_s, Varchar, 30}, {u"Postnummer"_s, Varchar, 9}, {u"Ort"_s, Varchar, 30},
          {u"Land"_s, Varchar, 30}, {u"Kontaktperson"_s, Varchar, 80}, {u"Kreditdagar"_s, Int},
          {u"Telefon"_s, Varchar, 80}, {u"Telefax"_s, Varchar, 40}, {u"Komment"_s, Varchar, 1024},
          {u"bankgiro"_s, Varchar, 40}, {u"postgiro"_s, Varchar, 40}, {u"bankkonto"_s, Varchar, 50},
          {u"Status"_s, Varchar, 50}, {u"Valuta"_s, Varchar, 10}, {u"Vartkundnr"_s, Varchar, 50},
          {u"Fakturabelopp"_s, Money}, {u"Orgbelopp"_s, Money}
         },
         {{u"clientid"_s, u"Levresnr"_s}}},
        {u"Bokorder"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Verifnamn"_s, Varchar, 35}, {u"Datum"_s, Varchar, 50},
          {u"Kontonummer"_s, SmallInt}, {u"Belopp"_s, Money}, {u"Text"_s, Varchar, 50}, {u"KS"_s, Varchar, 10},
          {u"ID"_s, Varchar, 50}
         },
         {{u"clientid"_s, u"Verifnamn"_s, u"Datum"_s}}},
        {u"Dagbok"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 20}, {u"RakenskapID"_s, Varchar, 10}, {u"Verifnummer"_s, Float},
          {u"Datum"_s, Varchar, 14}, {u"Kontonummer"_s, Varchar, 10}, {u"Belopp"_s, Money}, {u"Text"_s, Varchar, 50},
          {u"KS"_s, Varchar, 50}
         },
         {{u"ClientId"_s, u"RakenskapID"_s, u"Verifnummer"_s}}},
        {u"Kontoplan"_s, Tabelldatabas::Server,
         {
          {u"ClientID"_s, Varchar, 20}, {u"RakenskapID"_s, Varchar, 10}, {u"Kontonummer"_s, Varchar, 6},
          {u"Kontonamn"_s, Varchar, 40}, {u"Kontogrupp"_s, Varchar, 60}, {u"Undergrupp"_s, Varchar, 60},
          {u"Momstyp"_s, SmallInt}, {u"Kalkyl"_s, Int}, {u"Ingaendebalans"_s, Money}, {u"Janbudget"_s, Money},
          {u"Febbudget"_s, Money}, {u"Marsbudget"_s, Money}, {u"Aprilbudget"_s, Money}, {u"Majbudget"_s, Money},
          {u"Junibudget"_s, Money}, {u"Julibudget"_s, Money}, {u"Augbudget"_s, Money}, {u"Septbudget"_s, Money},
          {u"Oktbudget"_s, Money}, {u"Novbudget"_s, Money}, {u"Decbudget"_s, Money}, {u"Motkonto1"_s, Varchar, 6},
          {u"Motkonto1f"_s, Varchar, 16}, {u"Motkonto2"_s, Varchar, 6}, {u"Motkonto2f"_s, Varchar, 16},
          {u"Motkonto3"_s, Varchar, 6}, {u"Motkonto3f"_s, Varchar, 16}, {u"Snabbkod"_s, Varchar, 3},
          {u"Refkonto"_s, Varchar, 6}
         },
         {{u"ClientID"_s, u"RakenskapID"_s, u"Kontonummer"_s}}},
        {u"Utplacering"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"Kundnr"_s, Varchar, 30}, {u"Avtal"_s, Varchar, 50},
          {u"Placadress1"_s, Varchar, 100}, {u"Tur"_s, Varchar, 30}, {u"ordning"_s, Int},
          {u"Placering"_s, Varchar, 80}, {u"Produktnr"_s, Varchar, 16}, {u"Produktnamn"_s, Varchar, 80},
          {u"Antal"_s, Int}, {u"Senastebyte"_s, Varchar, 20}, {u"Status"_s, Varchar, 50},
          {u"Bytesskema"_s, Varchar, 40}, {u"startdatum"_s, Varchar, 20}, {u"slutdatum"_s, Varchar, 20},
          {u"Nastabyte"_s, Varchar, 20}
         },
         {}},
        {u"qxkororder"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"qxkororderid"_s, Varchar, 50}, {u"ordning"_s, Int},
          {u"Status"_s, Varchar, 50}, {u"Datum"_s, Varchar, 20}, {u"chaufor"_s, Varchar, 50},
          {u"Bil"_s, Varchar, 30}, {u"TurID"_s, Varchar, 30}, {u"orderanteckningar"_s, Varchar, 250},
          {u"Kundnr"_s, Varchar, 30}, {u"Kundnamn"_s, Varchar, 30}, {u"levadress"_s, Varchar, 100},
          {u"Placering"_s, Varchar, 80}, {u"Prodnr"_s, Varchar, 50}, {u"Prodnamn"_s, Varchar, 80}, {u"Antal"_s, Int},
          {u"Senastebyte"_s, Varchar, 20}, {u"typ"_s, Varchar, 50}, {u"Bytesskema"_s, Varchar, 40},
          {u"radanteckningar"_s, Varchar, 20}, {u"stoptid"_s, Float}, {u"fransenast"_s, Float}
         },
         {}},
        {u"turskema"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"turid"_s, Varchar, 30}, {u"chaufor"_s, Varchar, 50},
          {u"Bil"_s, Varchar, 30}, {u"Datum"_s, Varchar, 15}, {u"Status"_s, Varchar, 20},
          {u"Anteckningar"_s, Varchar, 255}
         },
         {}},
        {u"turlista"_s, Tabelldatabas::Server,
         {
          {u"ClientId"_s, Varchar, 30}, {u"turid"_s, Varchar, 30}, {u"kundnr"_s, Varchar, 30},
          {u"Kundnamn"_s, Varchar, 40}, {u"ordning"_s, Float}, {u"stopptid"_s, Float}, {u"kortidfransen"_s, Float},
          {u"Turinfo"_s, Varchar, 100}
         },
         {}},
        {u"uthyrning"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"typ"_s, Varchar, 50}, {u"Undertyp"_s, Varchar, 50},
          {u"Namn"_s, Varchar, 50}, {u"Adress1"_s, Varchar, 50}, {u"Adress2"_s, Varchar, 50},
          {u"Telefon"_s, Varchar, 50}, {u"Hamtat"_s, Varchar, 50}, {u"Lanattill"_s, Varchar, 50},
          {u"Lamnat"_s, Varchar, 50}, {u"Status"_s, Varchar, 50}, {u"Fritext"_s, Varchar, 550},
          {u"Pris"_s, Varchar, 50}
         },
         {}},
        {u"operationer"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 50}, {u"StrukturId"_s, Varchar, 50}, {u"OperationsNr"_s, Varchar, 60},
          {u"Resursnamn"_s, Varchar, 60}, {u"Timmar"_s, Float}, {u"Ording"_s, Float}
         },
         {}},
        {u"material"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 50}, {u"StrukturId"_s, Varchar, 50}, {u"Prodnr"_s, Varchar, 60},
          {u"OperationsID"_s, Varchar, 60}, {u"Antal"_s, Float}, {u"Ording"_s, Float}
         },
         {}},
        {u"ordertexter"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 20}, {u"Texttyp"_s, Char, 50}, {u"Text"_s, Char, 50}, {u"Ordning"_s, Int}
         },
         {}},
        {u"importspec"_s, Tabelldatabas::Server,
         {
          {u"clientid"_s, Varchar, 50}, {u"Rutinnamn"_s, Varchar, 50}, {u"filnamn"_s, Varchar, 50},
          {u"Fastaposition"_s, SmallInt}, {u"prodnrst"_s, SmallInt}, {u"prodnrl"_s, SmallInt},
          {u"prodnamnst"_s, SmallInt}, {u"prodnamnl"_s, SmallInt}, {u"enhetst"_s, SmallInt}, {u"enhetl"_s, SmallInt},
          {u"gprisst"_s, SmallInt}, {u"gprisl"_s, SmallInt}, {u"inprisst"_s, SmallInt}, {u"inprisl"_s, SmallInt},
          {u"prisfaktst"_s, SmallInt}, {u"prisfaktl"_s, SmallInt}, {u"antist"_s, SmallInt}, {u"antil"_s, SmallInt},
          {u"prgruppst"_s, SmallInt}, {u"prgruppl"_s, SmallInt}, {u"utpris1st"_s, SmallInt},
          {u"utprisl"_s, SmallInt}, {u"eanst"_s, SmallInt}, {u"eanl"_s, SmallInt}, {u"viktst"_s, SmallInt},
          {u"viktl"_s, SmallInt}, {u"forpacknst"_s, SmallInt}, {u"forpacknl"_s, SmallInt},
          {u"farligkodst"_s, SmallInt}, {u"farligkodl"_s, SmallInt}, {u"prisore"_s, SmallInt},
          {u"Momspris"_s, SmallInt}, {u"Leverantör"_s, NVarchar, 30}, {u"prisfaktorcombo"_s, NVarchar, 30},
          {u"anticombo"_s, Varchar, 50}, {u"kontocombo"_s, Varchar, 50}, {u"pris1combo"_s, Varchar, 50},
          {u"pris2combo"_s, Varchar, 50}, {u"pris3combo"_s, Varchar, 50}, {u"pris4combo"_s, Varchar, 50},
          {u"pris5combo"_s, Varchar, 50}, {u"pris6combo"_s, Varchar, 50}, {u"pris7combo"_s, Varchar, 50},
          {u"teckn1"_s, Float}, {u"teckn2"_s, Float}, {u"teckn3"_s, Float}, {u"teckn4"_s, Float},
          {u"teckn5"_s, Float}, {u"teckn6"_s, Float}, {u"teckn7"_s, Float}, {u"prodgruppcombo"_s, Varchar, 50},
          {u"enhetscombo"_s, Varchar, 50}, {u"inpriscombo"_s, Varchar, 50}, {u"enhet"_s, Varchar, 50}
         },
         {}},
        {u"recept"_s, Tabelldatabas::Recept,
         {
          {u"receptnr"_s, Varchar, 20}, {u"ordning"_s, Int}, {u"Receptnamn"_s, Varchar, 80},
          {u"Prodnr"_s, Varchar, 35}, {u"Vikt"_s, Float}, {u"Version"_s, Varchar, 12}, {u"status"_s, Varchar, 50},
          {u"Datum"_s, Varchar, 12}, {u"Extratext"_s, Varchar, 100}, {u"lagertyp"_s, Varchar, 20},
          {u"fargkod"_s, Varchar, 40}, {u"Stvikt1"_s, Float}, {u"SIKod"_s, Varchar, 10}
         },
         {{u"receptnr"_s}}},
        // Every company numbers its batches from its own series, so a batch is the company's and its number:
        // the company column comes last, where a database of an earlier version gets it added.
        {u"satsark"_s, Tabelldatabas::Recept,
         {
          {u"satsnr"_s, Varchar, 20}, {u"ordning"_s, Int}, {u"Receptnamn"_s, Varchar, 80},
          {u"Prodnr"_s, Varchar, 35}, {u"Vikt"_s, Float}, {u"Datum"_s, Varchar, 12}, {u"exvikt"_s, Float},
          {u"Receptnr"_s, Varchar, 20}, {u"Fargkod"_s, Varchar, 50}, {u"Text"_s, Varchar, 100},
          {u"lagertyp"_s, Varchar, 20}, {u"ClientID"_s, Varchar, 25}
         },
         {{u"satsnr"_s}, {u"ClientID"_s, u"satsnr"_s}}},
        {u"produktemb"_s, Tabelldatabas::Recept,
         {
          {u"receptnr"_s, Varchar, 20}, {u"Vikt"_s, Float}, {u"tolerans"_s, Float}, {u"emb"_s, Varchar, 40}
         },
         {{u"receptnr"_s}}},
        {u"Anmarkning"_s, Tabelldatabas::Recept,
         {
          {u"receptnr"_s, Varchar, 20}, {u"AnmText"_s, Varchar, 240}
         },
         {{u"receptnr"_s}}},
        {u"Skyddsinfo"_s, Tabelldatabas::Recept,
         {
          {u"receptnr"_s, Varchar, 20}, {u"SIKod"_s, Varchar, 10}, {u"SIText"_s, Varchar, 240}
         },
         {{u"SIKod"_s}}},
        {u"synonymreg"_s, Tabelldatabas::Recept,
         {
          {u"receptnr"_s, Varchar, 20}, {u"synprodnr"_s, Varchar, 20}
         },
         {{u"receptnr"_s}}},
    };
    // clang-format on
    return alla;
}

// The company table as an older database Foretag holds it: the search name in the place of ClientID and the
// database name in the place of RakenskapID, without the columns added later.
const Tabelldef& aldreForetagreg() {
    // clang-format off
    static const Tabelldef t{u"foretagreg"_s, Tabelldatabas::Foretag,
         {
          {u"Soknamn"_s, Varchar, 25}, {u"Yearbegin"_s, Varchar, 10}, {u"Yearend"_s, Varchar, 10},
          {u"Logonamn"_s, Varchar, 25}, {u"Firmanamn"_s, Varchar, 35}, {u"Postadress1"_s, Varchar, 35},
          {u"Postadress2"_s, Varchar, 35}, {u"Postadress3"_s, Varchar, 35}, {u"Besoksadress1"_s, Varchar, 35},
          {u"Besoksadress2"_s, Varchar, 35}, {u"Land"_s, Varchar, 30}, {u"Levadress1"_s, Varchar, 35},
          {u"Levadress2"_s, Varchar, 35}, {u"Telefon"_s, Varchar, 35}, {u"Telefax"_s, Varchar, 35},
          {u"Password1"_s, Varchar, 10}, {u"Regnr"_s, Varchar, 20}, {u"Postgiro"_s, Varchar, 15},
          {u"Bankgiro"_s, Varchar, 12}, {u"Bank"_s, Varchar, 30}, {u"Komment1"_s, Varchar, 90},
          {u"Komment2"_s, Varchar, 90}, {u"Fortryckbankgiro"_s, Int}, {u"Fortrycktfot"_s, Int},
          {u"Telebankgiro"_s, Int}, {u"Girolink"_s, Int}, {u"databasnamn"_s, Varchar, 15},
          {u"Password2"_s, Varchar, 10}, {u"Password3"_s, Varchar, 10}, {u"Bankkonto"_s, Varchar, 25},
          {u"Specialversion"_s, Varchar, 25}, {u"Standardblankett"_s, Varchar, 25},
          {u"Standardfaktura"_s, Varchar, 25}, {u"Standardlonespec"_s, Varchar, 25}, {u"Antalkvitto"_s, Int},
          {u"Antalfoljesedel"_s, Int}, {u"Antalfaktura"_s, Int}, {u"AntalOrderbekraft"_s, Int},
          {u"Antallonespec"_s, Int}, {u"Grundlista"_s, Int}, {u"Drojsmalsranta"_s, Float}, {u"Moms1"_s, Float},
          {u"Moms2"_s, Float}, {u"Moms3"_s, Float}, {u"Bankkonteringsnr"_s, Varchar, 7}, {u"Lagerup"_s, Varchar, 10},
          {u"Stdforsaljning"_s, Varchar, 10}, {u"Expavgift"_s, Money}, {u"Avgiftsgrans"_s, Money},
          {u"Ettikettlangd"_s, Int}, {u"Ettantalibred"_s, Int}, {u"Sidolev"_s, Int}, {u"Inteean"_s, Int},
          {u"Sprak"_s, Varchar, 20}, {u"Menystatus"_s, Int}, {u"Faktfolj"_s, Int}, {u"Girolinknr"_s, Varchar, 5},
          {u"Girolinkfil"_s, Varchar, 14}, {u"Rabradfakt"_s, Int}, {u"Arbavgift"_s, Float}, {u"Ejprisspar"_s, Int},
          {u"Nolllagerspar"_s, Int}, {u"A5kvitto"_s, Int}, {u"Rantdagar"_s, Int}, {u"Rantbelopp"_s, Money},
          {u"Baseu97"_s, Int}, {u"Ejavrundning"_s, Int}, {u"Sokorder"_s, Int}, {u"Utmoms"_s, Varchar, 6},
          {u"Ejcapris"_s, Int}, {u"Lagerred"_s, Int}, {u"Garantitext"_s, Varchar, 255}, {u"textrad"_s, Int}
         },
         {}};
    // clang-format on
    return t;
}
