/*
 * Holds three fixed tables of print positions, one for each kind of document, with 95, 73 and 50
 * entries. Each function builds its table on the first call and returns a reference to that same
 * constant list from then on. An entry carries a name, an x, a y and two texts. Its place in the
 * list is its number, so the order of the lines is itself data: an entry inserted in the middle
 * would renumber those after it. The tables are numbered separately, and a number has to be used
 * with the table it belongs to.
 */
#include "printing/utskrposition.h"

using namespace Qt::StringLiterals;

// The built-in layouts that the reset buttons of the layout editor write: whole millimetres from the page's
// left and top edges. Names are stored exactly as here, trailing blanks and letter case included; the
// prints find a position by its number, never by its name.

const QList<Standardposition>& standardfakturapositioner() {
    // Element n - 1 holds position n, since QList counts from 0 and the trailing comments from 1:
    // position 58, the company name, is p[57]. A name cannot serve as a key, because Telefonl
    // stands at both 13 and 62 and Telefonv at both 14 and 63. The last two fields take the
    // wording in Swedish and in English, as with Faktura and Invoice at 1. Positions 31 to 44 and
    // 75 to 85 give only a column: their y is 0, which Skrivare::skrivtext would take as the top
    // edge, so the row's y has to come from the print.
    static const QList<Standardposition> p{
        {u"Rubrikl"_s, 160, 1, u"Faktura"_s, u"Invoice"_s},                       // 1
        {u"Nummerl"_s, 160, 8, u"Nummer"_s, u"Number"_s},                         // 2
        {u"Nummerv"_s, 175, 8, u""_s, u""_s},                                     // 3
        {u"Datuml"_s, 150, 18, u"Datum"_s, u"Date"_s},                            // 4
        {u"Datumv"_s, 165, 18, u""_s, u""_s},                                     // 5
        {u"Kundnrl"_s, 150, 22, u"Kundnr."_s, u"Cust.nr."_s},                     // 6
        {u"Kundnrv"_s, 165, 22, u""_s, u""_s},                                    // 7
        {u"Kundnamn"_s, 110, 38, u""_s, u""_s},                                   // 8
        {u"Adress1"_s, 110, 42, u""_s, u""_s},                                    // 9
        {u"Adress2"_s, 110, 46, u""_s, u""_s},                                    // 10
        {u"Postnr"_s, 110, 52, u""_s, u""_s},                                     // 11
        {u"Ort"_s, 126, 52, u""_s, u""_s},                                        // 12
        {u"Telefonl"_s, 110, 64, u"Telefon"_s, u"Phone."_s},                      // 13
        {u"Telefonv"_s, 135, 64, u""_s, u""_s},                                   // 14
        {u"Errefl"_s, 110, 68, u"Er ref."_s, u"Your ref."_s},                     // 15
        {u"Errefv"_s, 135, 68, u""_s, u""_s},                                     // 16
        {u"Erornrl"_s, 110, 72, u"Ert Ordernummer"_s, u"Your Order Nr"_s},        // 17
        {u"Erornrv"_s, 135, 72, u""_s, u""_s},                                    // 18
        {u"Märknl"_s, 110, 80, u"Märkning"_s, u"Marked"_s},                       // 19
        {u"Märknv"_s, 135, 80, u""_s, u""_s},                                     // 20
        {u"Levsättl"_s, 20, 64, u"Leveranssätt"_s, u"Delivery method"_s},         // 21
        {u"Levsättv"_s, 44, 64, u""_s, u""_s},                                    // 22
        {u"Levvilkl"_s, 20, 68, u"Leveransvilkor"_s, u"Terms of delivery"_s},     // 23
        {u"Levvilkv"_s, 44, 68, u""_s, u""_s},                                    // 24
        {u"BetalnVilkl"_s, 20, 72, u"Betalningsvilkor"_s, u"Terms of payment"_s}, // 25
        {u"BetalnVilkv"_s, 44, 72, u""_s, u""_s},                                 // 26
        {u"Förfallodatuml"_s, 20, 76, u"Förfallodatum"_s, u"Date due"_s},         // 27
        {u"Förfallodatumv"_s, 44, 76, u""_s, u""_s},                              // 28
        {u"Ordernrl"_s, 20, 80, u"Ordernummer"_s, u"Order number"_s},             // 29
        {u"Ordernrv"_s, 44, 80, u""_s, u""_s},                                    // 30
        {u"Prodnrl"_s, 20, 0, u"Produktnr."_s, u"Product Nr."_s},                 // 31
        {u"Prodnrv"_s, 20, 0, u""_s, u""_s},                                      // 32
        {u"Prodnamnl"_s, 50, 0, u"Beskrivning"_s, u"Description"_s},              // 33
        {u"Prodnamnv"_s, 50, 0, u""_s, u""_s},                                    // 34
        {u"Antförpl"_s, 101, 0, u"Ant/fp."_s, u"Nr/unit"_s},                      // 35
        {u"Antförpv"_s, 107, 0, u""_s, u""_s},                                    // 36
        {u"Enhetl"_s, 113, 0, u"Enh"_s, u"Unit"_s},                               // 37
        {u"Enhetv"_s, 115, 0, u""_s, u""_s},                                      // 38
        {u"Antall"_s, 125, 0, u"Antal"_s, u"Quant."_s},                           // 39
        {u"Antalv"_s, 133, 0, u""_s, u""_s},                                      // 40
        {u"Restl"_s, 0, 0, u"Rest."_s, u"Back."_s},                               // 41
        {u"Restv"_s, 142, 0, u""_s, u""_s},                                       // 42
        {u"aprisl"_s, 146, 0, u"Ápris"_s, u"@"_s},                                // 43
        {u"aprisv"_s, 156, 0, u""_s, u""_s},                                      // 44
        {u"Komment1"_s, 90, 248, u""_s, u""_s},                                   // 45
        {u"Komment2"_s, 90, 252, u""_s, u""_s},                                   // 46
        {u"Inget"_s, 65, 248, u""_s, u""_s},                                      // 47
        {u"Kopian"_s, 155, 248, u"Kopia"_s, u"Copy"_s},                           // 48
        {u"Vårrefl"_s, 155, 252, u"Handläggare"_s, u"Reg. by"_s},                 // 49
        {u"Vårrefv"_s, 175, 252, u""_s, u""_s},                                   // 50
        {u"FotStreck"_s, 20, 264, u""_s, u""_s},                                  // 51
        {u"Bankgirol"_s, 31, 268, u"Bankgiro"_s, u"Bank giro"_s},                 // 52
        {u"Bankgirov"_s, 31, 272, u""_s, u""_s},                                  // 53
        {u"Regnrl"_s, 96, 268, u"Regnummer"_s, u"VAT number"_s},                  // 54
        {u"Regnrv"_s, 93, 272, u""_s, u""_s},                                     // 55
        {u"Postgirol"_s, 160, 268, u"Postgiro"_s, u"Postal giro"_s},              // 56
        {u"Postgirov"_s, 158, 272, u""_s, u""_s},                                 // 57
        {u"Firmanamn"_s, 20, 1, u""_s, u""_s},                                    // 58
        {u"PostAdress1"_s, 20, 8, u""_s, u""_s},                                  // 59
        {u"PostAdress2"_s, 20, 12, u""_s, u""_s},                                 // 60
        {u"PostAdress3"_s, 20, 16, u""_s, u""_s},                                 // 61
        {u"Telefonl"_s, 20, 20, u"Telefon"_s, u"Phone"_s},                        // 62
        {u"Telefonv"_s, 36, 20, u""_s, u""_s},                                    // 63
        {u"Telefaxl"_s, 20, 24, u"Telefax"_s, u"Fax nr"_s},                       // 64
        {u"Telefaxv"_s, 36, 24, u""_s, u""_s},                                    // 65
        {u"Leveransl"_s, 20, 38, u""_s, u""_s},                                   // 66
        {u"Levadress1"_s, 40, 38, u""_s, u""_s},                                  // 67
        {u"Levadress2"_s, 40, 46, u""_s, u""_s},                                  // 68
        {u"Levadress3"_s, 40, 52, u""_s, u""_s},                                  // 69
        {u"Sidbyte"_s, 220, 0, u""_s, u""_s},                                     // 70
        {u"Endast text utskrifter"_s, 0, 0, u""_s, u""_s},                        // 71
        {u"Streck "_s, 0, 0, u""_s, u""_s},                                       // 72
        {u"Radhöjd "_s, 4, 0, u""_s, u""_s},                                      // 73
        {u"Produktrad start "_s, 88, 0, u""_s, u""_s},                            // 74
        {u"Rabattv"_s, 166, 0, u""_s, u""_s},                                     // 75
        {u"RadSummal"_s, 175, 0, u"Summa"_s, u"Sum"_s},                           // 76
        {u"RadSummav"_s, 188, 0, u""_s, u""_s},                                   // 77
        {u"Summal"_s, 140, 0, u"Summa"_s, u"Total"_s},                            // 78
        {u"Summav"_s, 188, 0, u""_s, u""_s},                                      // 79
        {u"Momsl"_s, 140, 0, u"Moms"_s, u"VAT"_s},                                // 80
        {u"Momsv"_s, 188, 0, u""_s, u""_s},                                       // 81
        {u"Totaltl"_s, 140, 0, u"Totalt"_s, u"Total"_s},                          // 82
        {u"Totaltv"_s, 188, 0, u""_s, u""_s},                                     // 83
        {u"Extrarabattl"_s, 140, 0, u"Rabatt"_s, u"Discount"_s},                  // 84
        {u"Extrarabattv"_s, 188, 0, u""_s, u""_s},                                // 85
        {u"Sida"_s, 20, 252, u"Sida"_s, u"Page"_s},                               // 86
        {u"Postgfaktnr(20,202)"_s, 0, 202, u""_s, u""_s},                         // 87
        {u"Postgbelopp(142,260)"_s, 0, 260, u""_s, u""_s},                        // 88
        {u"Postgpostnr(110,202)"_s, 0, 202, u""_s, u""_s},                        // 89
        {u"Postgkundnamn(110,228)"_s, 0, 228, u""_s, u""_s},                      // 90
        {u"Postgiroadress1(110,232)"_s, 0, 232, u""_s, u""_s},                    // 91
        {u"Postgiroadress2(110,236)"_s, 0, 236, u""_s, u""_s},                    // 92
        {u"Postgiroadress3(110,241)"_s, 0, 241, u""_s, u""_s},                    // 93
        {u"PostgMotnamn(110,212)"_s, 0, 212, u""_s, u""_s},                       // 94
        {u"PostgSenast(20,214)"_s, 0, 214, u""_s, u""_s},                         // 95
    };
    // An x of 0 switches an item off when it reaches Skrivare::skrivtext, whatever its y; 41 and
    // 87 to 95 have it. Those last nine still hold a y, the same number that ends the pair in the
    // name: Postgfaktnr(20,202) is stored as x 0 and y 202. The pair is only part of the name, and
    // editing it moves nothing. 78 to 85 put labels at x 140 and values at x 188, which is also
    // the x of the row sum at 77. To move that column of amounts, change 77, 79, 81, 83 and 85
    // together.
    return p;
}

// Positions 1 to 12 and 47 to 73 have the same coordinates as in standardfakturapositioner, but
// they are separate literals: a change to the letter head, address or footer there must be
// repeated here if the two documents are to stay alike. In between, the tables part. 13 is at x 20
// here and at x 110 there, and 41 is Caprisl here but Restl there, so code for one table cannot
// take over the other's numbers unchecked.
const QList<Standardposition>& standardfoljesedelpositioner() {
    // 25 holds the product start, 88, which standardfakturapositioner keeps at 74. 26 to 28 repeat
    // the names of 16 to 18 with other coordinates: Errefv is (139, 64) as 16 and (160, 1) as 26,
    // so a search by name would stop at the first. At 25, 70 and 73 the x field carries a setting
    // with y 0, not a place across the page; the 220 at 70 is even wider than the 210 mm of an A4
    // sheet. Passing such an entry on as a text position would misplace it.
    static const QList<Standardposition> p{
        {u"Rubrikl"_s, 160, 1, u""_s, u""_s},              // 1
        {u"Nummerl"_s, 160, 8, u""_s, u""_s},              // 2
        {u"Nummerv"_s, 175, 8, u""_s, u""_s},              // 3
        {u"Datuml"_s, 150, 18, u""_s, u""_s},              // 4
        {u"Datumv"_s, 165, 18, u""_s, u""_s},              // 5
        {u"Kundnrl"_s, 150, 22, u""_s, u""_s},             // 6
        {u"Kundnrv"_s, 165, 22, u""_s, u""_s},             // 7
        {u"Kundnamn"_s, 110, 38, u""_s, u""_s},            // 8
        {u"Adress1"_s, 110, 42, u""_s, u""_s},             // 9
        {u"Adress2"_s, 110, 46, u""_s, u""_s},             // 10
        {u"Postnr"_s, 110, 52, u""_s, u""_s},              // 11
        {u"Ort"_s, 126, 52, u""_s, u""_s},                 // 12
        {u"Telefonl"_s, 20, 64, u""_s, u""_s},             // 13
        {u"Telefonv"_s, 40, 64, u""_s, u""_s},             // 14
        {u"Errefl"_s, 110, 64, u""_s, u""_s},              // 15
        {u"Errefv"_s, 139, 64, u""_s, u""_s},              // 16
        {u"Erornrl"_s, 110, 68, u""_s, u""_s},             // 17
        {u"Erornrv"_s, 139, 68, u""_s, u""_s},             // 18
        {u"Märknl"_s, 110, 72, u""_s, u""_s},              // 19
        {u"Märknv"_s, 139, 72, u""_s, u""_s},              // 20
        {u"Levsättl"_s, 20, 68, u""_s, u""_s},             // 21
        {u"Levsättv"_s, 45, 68, u""_s, u""_s},             // 22
        {u"Levvilkl"_s, 20, 72, u""_s, u""_s},             // 23
        {u"Levvilkv"_s, 45, 72, u""_s, u""_s},             // 24
        {u"Produktstart"_s, 88, 0, u""_s, u""_s},          // 25
        {u"Errefv"_s, 160, 1, u""_s, u""_s},               // 26
        {u"Erornrl"_s, 20, 8, u""_s, u""_s},               // 27
        {u"Erornrv"_s, 175, 8, u""_s, u""_s},              // 28
        {u"Ordernrl"_s, 20, 76, u""_s, u""_s},             // 29
        {u"Ordernrv"_s, 45, 76, u""_s, u""_s},             // 30
        {u"Prodnrl"_s, 20, 0, u""_s, u""_s},               // 31
        {u"Prodnrv"_s, 20, 0, u""_s, u""_s},               // 32
        {u"Prodnamnl"_s, 45, 0, u""_s, u""_s},             // 33
        {u"Prodnamnv"_s, 45, 0, u""_s, u""_s},             // 34
        {u"Antförpl"_s, 98, 0, u""_s, u""_s},              // 35
        {u"Antförpv"_s, 102, 0, u""_s, u""_s},             // 36
        {u"Enhetl"_s, 110, 0, u""_s, u""_s},               // 37
        {u"Enhetv"_s, 110, 0, u""_s, u""_s},               // 38
        {u"Antall"_s, 122, 0, u""_s, u""_s},               // 39
        {u"Antalv"_s, 128, 0, u""_s, u""_s},               // 40
        {u"Caprisl"_s, 139, 0, u""_s, u""_s},              // 41
        {u"Caprisv"_s, 145, 0, u""_s, u""_s},              // 42
        {u"Ertprisl"_s, 162, 0, u""_s, u""_s},             // 43
        {u"Ertprisv"_s, 171, 0, u""_s, u""_s},             // 44
        {u"Fskattl"_s, 20, 252, u""_s, u""_s},             // 45
        {u"Exmoms"_s, 75, 252, u""_s, u""_s},              // 46
        {u"Mottagit"_s, 65, 248, u""_s, u""_s},            // 47
        {u"Kopian"_s, 155, 248, u""_s, u""_s},             // 48
        {u"Vårrefl"_s, 155, 252, u""_s, u""_s},            // 49
        {u"Vårrefv"_s, 175, 252, u""_s, u""_s},            // 50
        {u"FotStreck"_s, 20, 264, u""_s, u""_s},           // 51
        {u"Bankgirol"_s, 31, 268, u""_s, u""_s},           // 52
        {u"Bankgirov"_s, 31, 272, u""_s, u""_s},           // 53
        {u"Regnrl"_s, 96, 268, u""_s, u""_s},              // 54
        {u"Regnrv"_s, 93, 272, u""_s, u""_s},              // 55
        {u"Postgirol"_s, 160, 268, u""_s, u""_s},          // 56
        {u"Postgirov"_s, 158, 272, u""_s, u""_s},          // 57
        {u"Firmanamn"_s, 20, 1, u""_s, u""_s},             // 58
        {u"PostAdress1"_s, 20, 8, u""_s, u""_s},           // 59
        {u"PostAdress2"_s, 20, 12, u""_s, u""_s},          // 60
        {u"PostAdress3"_s, 20, 16, u""_s, u""_s},          // 61
        {u"Telefonl"_s, 20, 20, u""_s, u""_s},             // 62
        {u"Telefonv"_s, 36, 20, u""_s, u""_s},             // 63
        {u"Telefaxl"_s, 20, 24, u""_s, u""_s},             // 64
        {u"Telefaxv"_s, 36, 24, u""_s, u""_s},             // 65
        {u"Leveransl"_s, 20, 38, u""_s, u""_s},            // 66
        {u"Levadress1"_s, 40, 38, u""_s, u""_s},           // 67
        {u"Levadress2"_s, 40, 46, u""_s, u""_s},           // 68
        {u"Levadress3"_s, 40, 52, u""_s, u""_s},           // 69
        {u"Sidbyte"_s, 220, 0, u""_s, u""_s},              // 70
        {u"Endast text utskrifter"_s, 0, 0, u""_s, u""_s}, // 71
        {u"Streck "_s, 0, 0, u""_s, u""_s},                // 72
        {u"Radhöjd "_s, 4, 0, u""_s, u""_s},               // 73
    };
    // The list ends at 73, so a loop must take its length from the list and not from the 95 of
    // standardfakturapositioner; reading p[94] here is out of range. A new position belongs at the
    // end, where it leaves the existing numbers alone. The list is constant and shared by its
    // callers, so one that wants to edit positions works on a copy. Names such as Märknl hold
    // letters outside ASCII: saving this source in an encoding the compiler does not expect would
    // change the names that are stored.
    return p;
}

// The first five numbers name the same items in all three tables, though 1 to 3 have other
// coordinates here. From 6 on this table goes its own way: 6 is Klockanv and not Kundnrl, and the
// company name is 40 instead of 58. A number borrowed from another table therefore picks a
// different item without any error, or lies beyond the end when it is above 50.
const QList<Standardposition>& standardkvittopositioner() {
    // Here the y field carries the settings that the other two tables keep in x: the product start
    // 50 at 11, the page break 124 at 48 and the row height 4 at 50, each with x 0. Code that
    // reads them has to choose the field by table; taking x at 50 would give a row height of 0,
    // and rows that never move down. Positions 12 to 29 and 34 to 39 are the reverse case: they
    // fix a column and have y 0, so the print has to supply the height on the page.
    static const QList<Standardposition> p{
        {u"Rubrikl"_s, 150, 1, u""_s, u""_s},              // 1
        {u"Nummerl"_s, 150, 14, u""_s, u""_s},             // 2
        {u"Nummerv"_s, 165, 14, u""_s, u""_s},             // 3
        {u"Datuml"_s, 150, 18, u""_s, u""_s},              // 4
        {u"Datumv"_s, 165, 18, u""_s, u""_s},              // 5
        {u"Klockanv"_s, 165, 22, u""_s, u""_s},            // 6
        {u"KundL"_s, 110, 32, u""_s, u""_s},               // 7
        {u"Kund1"_s, 110, 38, u""_s, u""_s},               // 8
        {u"Kund2"_s, 110, 42, u""_s, u""_s},               // 9
        {u"Kund3"_s, 110, 46, u""_s, u""_s},               // 10
        {u"Produktradstart"_s, 0, 50, u""_s, u""_s},       // 11
        {u"Prodnrl"_s, 20, 0, u""_s, u""_s},               // 12
        {u"Prodnrv"_s, 20, 0, u""_s, u""_s},               // 13
        {u"Prodnamnl"_s, 45, 0, u""_s, u""_s},             // 14
        {u"Prodnamnv"_s, 45, 0, u""_s, u""_s},             // 15
        {u"Antförpl"_s, 98, 0, u""_s, u""_s},              // 16
        {u"Antförpv"_s, 102, 0, u""_s, u""_s},             // 17
        {u"Enhetl"_s, 110, 0, u""_s, u""_s},               // 18
        {u"Enhetv"_s, 110, 0, u""_s, u""_s},               // 19
        {u"Antall"_s, 118, 0, u""_s, u""_s},               // 20 clear of the bold "Enh"
        {u"Antalv"_s, 120, 0, u""_s, u""_s},               // 21
        {u"Caprisl"_s, 130, 0, u""_s, u""_s},              // 22
        {u"Caprisv"_s, 142, 0, u""_s, u""_s},              // 23
        {u"rabl"_s, 144, 0, u""_s, u""_s},                 // 24
        {u"rabv"_s, 146, 0, u""_s, u""_s},                 // 25
        {u"Ertprisl"_s, 160, 0, u""_s, u""_s},             // 26
        {u"Ertprisv"_s, 171, 0, u""_s, u""_s},             // 27
        {u"Summal"_s, 176, 0, u""_s, u""_s},               // 28
        {u"summav"_s, 190, 0, u""_s, u""_s},               // 29
        {u"Fskattl"_s, 20, 128, u""_s, u""_s},             // 30
        {u"Kopian"_s, 100, 128, u""_s, u""_s},             // 31
        {u"Vårrefl"_s, 155, 132, u""_s, u""_s},            // 32
        {u"Vårrefv"_s, 175, 132, u""_s, u""_s},            // 33
        {u"Bankgirol"_s, 31, 0, u""_s, u""_s},             // 34
        {u"Bankgirov"_s, 31, 0, u""_s, u""_s},             // 35
        {u"Regnrl"_s, 96, 0, u""_s, u""_s},                // 36
        {u"Regnrv"_s, 93, 0, u""_s, u""_s},                // 37
        {u"Postgirol"_s, 160, 0, u""_s, u""_s},            // 38
        {u"Postgirov"_s, 158, 0, u""_s, u""_s},            // 39
        {u"Firmanamn"_s, 20, 1, u""_s, u""_s},             // 40
        {u"PostAdress1"_s, 20, 8, u""_s, u""_s},           // 41
        {u"PostAdress2"_s, 20, 12, u""_s, u""_s},          // 42
        {u"PostAdress3"_s, 20, 16, u""_s, u""_s},          // 43
        {u"Telekvnl"_s, 20, 20, u""_s, u""_s},             // 44
        {u"Telekvnv"_s, 36, 20, u""_s, u""_s},             // 45
        {u"Telefaxl"_s, 20, 24, u""_s, u""_s},             // 46
        {u"Telefaxv"_s, 36, 24, u""_s, u""_s},             // 47
        {u"Sidbyte"_s, 0, 124, u""_s, u""_s},              // 48
        {u"Endast text utskrifter"_s, 0, 0, u""_s, u""_s}, // 49
        {u"Radhöjd "_s, 0, 4, u""_s, u""_s},               // 50
    };
    // Positions 34 to 39 use the x values 31, 31, 96, 93, 160 and 158, the same as 52 to 57 in the
    // other tables and as the labels and numbers in Skrivare::skrivsidfot. Nothing ties them
    // together in code, so a footer column is moved in each place by hand. The largest y in this
    // table is 132, at 32 and 33, so on an A4 sheet, 297 mm high, the items with a fixed height
    // stay in the upper half.
    return p;
}
