/*
 * Holds the program's screen captions in Swedish, Norwegian and English, and finds them by
 * language number or by name. Each caption is a constant with its own key and three texts in a
 * fixed order, and that same order decides the language numbers 1 to 3 and the list of language
 * names. A chosen language name becomes a number through sprakindexAvNamn, and operator[] turns
 * that number into the text to show. Code that has only a key as a string goes through skarmtext,
 * whose index is built from the list in allaSkarmtexter. A caption therefore has to stand both
 * among the constants and in that list to be found by key.
 */
#include "core/skarmtexter.h"

#include <QHash>

// In each entry the first string is the key that skarmtext looks up, and the braces hold the texts
// for language 1, 2 and 3 in that order. The compiler does not compare the key with the constant's
// own name, so a renamed constant needs its string changed by hand, or lookups keep answering to
// the old key.
const Skarmtext txtbehorighetskontroll{"txtbehorighetskontroll",
                                       {"Behörighetskontroll", "Behørighetskontroll", "Access control"}};
const Skarmtext txtsparainloggingsinfo{"txtsparainloggingsinfo",
                                       {"Spara inloggingsinfo", "Spare inloggingsinfo", "Save login info"}};
const Skarmtext txtorderlagerfakturering{
    "txtorderlagerfakturering", {"Order/lager/fakturering", "Ordre/lager/fakturering", "Order management"}};
const Skarmtext txtavsluta{"txtavsluta", {"Avsluta", "Avslutt", "Quit"}};
const Skarmtext txtdagar{"txtdagar", {"Dagar", "Dager", "Days"}};
// Keys are plain ASCII while captions may hold letters such as ö and ø, so the two are decoded
// differently further down: the key as Latin-1, the text as UTF-8. The ö here takes two bytes in
// UTF-8, and reading those as Latin-1 would show two wrong characters in its place.
const Skarmtext txtsok{"txtsok", {"Sök", "Søk", "Find"}};
const Skarmtext txtrapporter{"txtrapporter", {"Rapporter", "Rapporter", "Rapports"}};
const Skarmtext txthuvudmeny{"txthuvudmeny", {"Huvudmeny", "Hovudmeny", "Main menu"}};
const Skarmtext txtkundreskontra{"txtkundreskontra",
                                 {"Kundreskontra", "Kundreskonto", "Accounts receivable"}};
const Skarmtext txtleverantorsreskontra{"txtleverantorsreskontra",
                                        {"Leverantörsreskontra", "Leverantørsreskonto", "Accounts payable"}};
// A word that is the same in two languages is still written out for both, because operator[] picks
// by position and does not fall back to the Swedish text when a slot has nothing in it.
const Skarmtext txtlager{"txtlager", {"Lager", "Lager", "Stocks"}};
const Skarmtext txtredovisning{"txtredovisning", {"Redovisning", "Redovisning", "Accounting"}};
const Skarmtext txtkundregister{"txtkundregister", {"Kundregister", "Kunderegistre", "Client register"}};
const Skarmtext txtproduktregister{"txtproduktregister",
                                   {"Produktregister", "Produktregistre", "Product register"}};
const Skarmtext txtbokforingsordrar{"txtbokforingsordrar",
                                    {"Bokföringsordrar", "Bokføring", "Accounting orders"}};
const Skarmtext txtkundlista{"txtkundlista", {"Kundlista", "Kundeliste", "Client list"}};
const Skarmtext txtkundnamn{"txtkundnamn", {"Kundnamn", "Kundenavn", "Client name"}};
const Skarmtext txtkundnr{"txtkundnr", {"Kundnr", "Kundenr", "Client nr"}};
// The digit belongs to both key and caption. The two address lines are separate entries, and
// nothing here builds a caption by adding a number to a common stem.
const Skarmtext txtadress1{"txtadress1", {"Adress 1", "Adresse 1", "Address 1"}};
const Skarmtext txtadress2{"txtadress2", {"Adress 2", "Adresse 2", "Address 2"}};
const Skarmtext txtpostnr{"txtpostnr", {"Postnr", "Postnr", "Postal code"}};
const Skarmtext txtort{"txtort", {"Ort", "By", "City"}};
const Skarmtext txtland{"txtland", {"Land", "Land", "Country"}};
const Skarmtext txttelefon{"txttelefon", {"Telefon", "Telefon", "Phone nr"}};
const Skarmtext txttelefax{"txttelefax", {"Telefax", "Telefax", "Fax nr"}};
const Skarmtext txtkontaktperson{"txtkontaktperson", {"Kontaktperson", "Kontaktperson", "Contact person"}};
// The delivery address has a caption for its first line only, so asking skarmtext for a key ending
// in 2 gives nullptr, unlike the ordinary address above, which has both.
const Skarmtext txtleveransadress1{"txtleveransadress1",
                                   {"Leveransadress 1", "Leveranseadresse 1", "Delivery address 1"}};
const Skarmtext txtanteckn{"txtanteckn", {"Anteckn.", "Antekkn.", "Note"}};
const Skarmtext txtstdorder{"txtstdorder", {"Std order", "Std ordre", "Std order"}};
const Skarmtext txtepost{"txtepost", {"Epost", "Epost", "E-mail"}};
const Skarmtext txtbak{"txtbak", {"Bak", "Bak", "Backward"}};
const Skarmtext txtfram{"txtfram", {"Fram", "Fram", "Forward"}};
const Skarmtext txtbladdra{"txtbladdra", {"Bläddra", "Bledder", "Navigate"}};
const Skarmtext txtspara{"txtspara", {"Spara", "Spara", "Save"}};
const Skarmtext txtradera{"txtradera", {"Radera", "Radera", "Delete"}};
const Skarmtext txtgrundnom{"txtgrundnom", {"Grundnom", "Grundnom", "Std.pricelist"}};
const Skarmtext txtrabattmall{"txtrabattmall", {"Rabattmall", "Rabattmall", "Discount plan"}};
const Skarmtext txtrabatt{"txtrabatt", {"Rabatt", "Rabatt", "Discount"}};
const Skarmtext txtkreditdagar{"txtkreditdagar", {"Kreditdagar", "Kreditdagar", "Days of credit"}};
const Skarmtext txtleveranssatt{"txtleveranssatt", {"Leveranssätt", "Leveransesett", "Method of delivery"}};
const Skarmtext txtsaljare{"txtsaljare", {"Säljare", "Selger", "Sales person"}};
const Skarmtext txtkundgrupp{"txtkundgrupp", {"Kundgrupp", "Kundgrupp", "Client group"}};
const Skarmtext txtkundtyp{"txtkundtyp", {"Kundtyp", "Kundtyp", "Client type"}};
const Skarmtext txtdistrikt{"txtdistrikt", {"Distrikt", "Distrikt", "District"}};
// The three texts need not be word for word translations: the Norwegian and English ones name the
// VAT number outright, where the Swedish one says only Reg.nummer.
const Skarmtext txtregnummer{"txtregnummer", {"Reg.nummer", "Mva.nummer", "VAT number"}};
const Skarmtext txtvaluta{"txtvaluta", {"Valuta", "Valuta", "Currency"}};
const Skarmtext txtfakturaperiod{"txtfakturaperiod", {"Fakturaperiod", "Fakturaperiod", "Invoice period"}};
const Skarmtext txtfakturatyp{"txtfakturatyp", {"Fakturatyp", "Fakturatyp", "Invoice type"}};
const Skarmtext txtkreditstatus{"txtkreditstatus", {"Kreditstatus", "Kreditstatus", "Credit status"}};
const Skarmtext txtkreditgrans{"txtkreditgrans", {"Kreditgräns", "Kreditgrænse", "Credit limit"}};
const Skarmtext txtutnyttjadkredit{"txtutnyttjadkredit",
                                   {"Utnyttjadkredit", "Benyttadkredit", "Used credit"}};
const Skarmtext txtlosen{"txtlosen", {"Lösen", "Løsen", "Password"}};
const Skarmtext txtnykund{"txtnykund", {"Ny kund", "Ny kunde", "New Client"}};
const Skarmtext txtutskrift{"txtutskrift", {"Utskrift", "Utskrift", "To Printer"}};
const Skarmtext txtnastakundnr{"txtnastakundnr", {"Nästa kundnr", "Neste kundenr", "Next Client nr."}};
const Skarmtext txtkundinfo{"txtkundinfo", {"Kundinfo", "Kundeinfo", "Client info"}};
const Skarmtext txtfakturaplan{"txtfakturaplan", {"Fakturaplan", "Fakturaplan", "Invoice plan"}};
const Skarmtext txtonsklevtid{"txtonsklevtid", {"Önsk.levtid", "Önsk.levtid", "Prob delivery"}};
const Skarmtext txterreferens{"txterreferens", {"Er referens", "Er referens", "Your ref."}};
const Skarmtext txtertordernr{"txtertordernr", {"Ert ordernr", "Ert ordernr", "Your order nr"}};
const Skarmtext txtmarkning{"txtmarkning", {"Märkning", "Mærkning", "Identif."}};
const Skarmtext txtleveransvilkor{"txtleveransvilkor", {"Leveransvilkor", "Leveransvilkor", "Conditions"}};
const Skarmtext txtmomstyp{"txtmomstyp", {"Momstyp", "Momstyp", "VAT type"}};
const Skarmtext txtfoljesedel{"txtfoljesedel", {"Följesedel", "Följesedel", "Delivery slip"}};
// A separate entry from txtsammanstallningar further down. Lookup compares whole keys, so a key
// that is the beginning of another, as here or with txtmoms and txtmomstyp, finds only its own
// entry.
const Skarmtext txtsammanst{"txtsammanst", {"Sammanst.", "Sammanst.", "Sammanst."}};
const Skarmtext txtnummer{"txtnummer", {"Nummer", "Nummer", "Number"}};
const Skarmtext txtvarref{"txtvarref", {"Vår ref", "Vår ref", "Our ref"}};
const Skarmtext txtforsaljningstyp{"txtforsaljningstyp",
                                   {"Försäljningstyp", "Försäljningstyp", "Sales type"}};
const Skarmtext txtkredit{"txtkredit", {"Kredit", "Kredit", "Credit"}};
const Skarmtext txtkontant{"txtkontant", {"Kontant", "Kontant", "Cash"}};
const Skarmtext txtordersumma{"txtordersumma", {"Ordersumma", "Ordersumma", "Order sum"}};
const Skarmtext txtextrarabatt{"txtextrarabatt", {"Extra rabatt", "Extra rabatt", "Extra discount"}};
const Skarmtext txtmoms{"txtmoms", {"Moms", "Moms", "VAT"}};
const Skarmtext txttotalt{"txttotalt", {"Totalt", "Totalt", "Total"}};
// Not the same entry as txttelefax, which reads Telefax in Swedish and Fax nr in English. Changing
// one leaves the other as it was.
const Skarmtext txtfax{"txtfax", {"Fax", "Fax", "Fax"}};
const Skarmtext txthandpenning{"txthandpenning", {"Handpenning", "Handpenning", "Deposit"}};
const Skarmtext txtbetalningsatt{"txtbetalningsatt", {"Betalningsätt", "Betalningsätt", "Method of payment"}};
const Skarmtext txtkort{"txtkort", {"Kort", "Kort", "Card"}};
const Skarmtext txtnytt{"txtnytt", {"Nytt", "Nytt", "New"}};
const Skarmtext txtvinst{"txtvinst", {"Vinst", "Vinst", "Profit"}};
const Skarmtext txtrakning{"txtrakning", {"Räkning", "Räkning", "Bill"}};
const Skarmtext txtfaktura{"txtfaktura", {"Faktura", "Faktura", "Invoice"}};
const Skarmtext txtplocklista{"txtplocklista", {"Plocklista", "Plocklista", "Pick list"}};
const Skarmtext txtorderbekraftelse{"txtorderbekraftelse",
                                    {"Orderbekräftelse", "Orderbekräftelse", "Acknolegment"}};
const Skarmtext txtoffert{"txtoffert", {"Offert", "Offert", "Offer"}};
const Skarmtext txthandpenningkvitto{"txthandpenningkvitto",
                                     {"Handpenningkvitto", "Handpenningkvitto", "Deposit reciept"}};
// An ordinary caption that happens to mean none. A failed lookup by key gives nullptr and not this
// entry.
const Skarmtext txtingen{"txtingen", {"Ingen", "Ingen", "None"}};
const Skarmtext txtgodkannfoljesedel{"txtgodkannfoljesedel",
                                     {"Godkänn följesedel", "Godkänn följesedel", "Approve delivery slip"}};
const Skarmtext txtordertyp{"txtordertyp", {"Ordertyp", "Ordertyp", "Order type"}};
// Spaces disappear and å becomes a in the key, so a key has to be spelled as the string here and
// cannot be replaced by the caption itself.
const Skarmtext txtkundprispafoljesedel{
    "txtkundprispafoljesedel", {"Kundpris på följesedel", "Kundpris på följesedel", "Client price del.slip"}};
const Skarmtext txtcaprispafoljesedel{
    "txtcaprispafoljesedel", {"Ca pris på följesedel", "Ca pris på följesedel", "Norm.price on delivery"}};
const Skarmtext txtdrojsmalsranta{"txtdrojsmalsranta",
                                  {"Dröjsmålsränta", "Dröjsmålsränta", "Overdue interest"}};
const Skarmtext txtinleverans{"txtinleverans", {"Inleverans", "Inleverans", "On order"}};
const Skarmtext txtkomponenter{"txtkomponenter", {"Komponenter", "Komponenter", "Components"}};
const Skarmtext txtseriefakt{"txtseriefakt", {"Serie fakt", "Serie fakt", "Series invoice"}};
const Skarmtext txtproduktlista{"txtproduktlista", {"Produktlista", "Produktlista", "Product-list"}};
const Skarmtext txtinutbetalningar{"txtinutbetalningar",
                                   {"In/Utbetalningar", "In/Utbetalningar", "In/Out register"}};
const Skarmtext txtsammanstallningar{"txtsammanstallningar",
                                     {"Sammanställningar", "Sammanställningar", "Sammanställningar"}};
const Skarmtext txtspecialutskrifter{"txtspecialutskrifter",
                                     {"Specialutskrifter", "Specialutskrifter", "Special reports"}};
// The slash is part of the shown text only; the key runs the two words together, as it does for
// txtinutbetalningar.
const Skarmtext txtbestallningarinleverans{
    "txtbestallningarinleverans",
    {"Beställningar/Inleverans", "Beställningar/Inleverans", "Supply orders/Arrivals"}};
const Skarmtext txtstatistik{"txtstatistik", {"Statistik", "Statistik", "Statistic"}};
// A new caption takes three changes: the constant here, its address in allaSkarmtexter, and the
// array size 102 in this file's signature and definition as well as in the declaration.
const Skarmtext txtordrar{"txtordrar", {"Ordrar", "Ordre", "Orders"}};

// The position in this list plus one is the language number, so the order must follow the order of
// the texts in each caption. Swapping two names here would make a user who picks one language see
// the other.
const QStringList& spraknamnen() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and the list can be used without regard to the order in which source files set up
    // their globals.
    static const QStringList namn{QStringLiteral("Svenska"), QStringLiteral("Norsk"),
                                  QStringLiteral("English")};
    return namn;
}

// Svenska gives 0 + 1 = 1, Norsk 2 and English 3. The comparison is exact, including case: for
// norsk or an empty name indexOf gives -1, and the result is 0. That 0 marks an unknown language
// for a caller that checks, and operator[] shows Swedish for it.
int sprakindexAvNamn(const QString& namn) {
    return int(spraknamnen().indexOf(namn)) + 1;
}

// The text in the given language, as a new string decoded at each call. With txtkundnr, 2 gives
// Kundenr and 3 gives Client nr, while 0 or 7 gives the Swedish Kundnr.
QString Skarmtext::operator[](int sprakindex) const {
    // Has to come before the subtraction below: an index of 0 would become -1, which as a size_t
    // is a huge number far outside the three texts. The parameter is a copy, so the caller's
    // language number is left unchanged.
    if (sprakindex < 1 || sprakindex > 3) sprakindex = 1;
    return QString::fromUtf8(sprak[size_t(sprakindex - 1)]);
}

// Every caption above, in the order of definition. The order carries no meaning for the lookup,
// which goes by key. The list holds addresses of the constants and not copies, so a pointer taken
// from it is the same as the address of the named constant.
const std::array<const Skarmtext*, 102>& allaSkarmtexter() {
    // The size is written out by hand. With more addresses than 102 the code does not compile, but
    // with fewer the remaining places are filled with nullptr without any error, and the loop in
    // skarmtext would then read through a null pointer. Size and list must change together.
    static const std::array<const Skarmtext*, 102> alla{&txtbehorighetskontroll,
                                                        &txtsparainloggingsinfo,
                                                        &txtorderlagerfakturering,
                                                        &txtavsluta,
                                                        &txtdagar,
                                                        &txtsok,
                                                        &txtrapporter,
                                                        &txthuvudmeny,
                                                        &txtkundreskontra,
                                                        &txtleverantorsreskontra,
                                                        &txtlager,
                                                        &txtredovisning,
                                                        &txtkundregister,
                                                        &txtproduktregister,
                                                        &txtbokforingsordrar,
                                                        &txtkundlista,
                                                        &txtkundnamn,
                                                        &txtkundnr,
                                                        &txtadress1,
                                                        &txtadress2,
                                                        &txtpostnr,
                                                        &txtort,
                                                        &txtland,
                                                        &txttelefon,
                                                        &txttelefax,
                                                        &txtkontaktperson,
                                                        &txtleveransadress1,
                                                        &txtanteckn,
                                                        &txtstdorder,
                                                        &txtepost,
                                                        &txtbak,
                                                        &txtfram,
                                                        &txtbladdra,
                                                        &txtspara,
                                                        &txtradera,
                                                        &txtgrundnom,
                                                        &txtrabattmall,
                                                        &txtrabatt,
                                                        &txtkreditdagar,
                                                        &txtleveranssatt,
                                                        &txtsaljare,
                                                        &txtkundgrupp,
                                                        &txtkundtyp,
                                                        &txtdistrikt,
                                                        &txtregnummer,
                                                        &txtvaluta,
                                                        &txtfakturaperiod,
                                                        &txtfakturatyp,
                                                        &txtkreditstatus,
                                                        &txtkreditgrans,
                                                        &txtutnyttjadkredit,
                                                        &txtlosen,
                                                        &txtnykund,
                                                        &txtutskrift,
                                                        &txtnastakundnr,
                                                        &txtkundinfo,
                                                        &txtfakturaplan,
                                                        &txtonsklevtid,
                                                        &txterreferens,
                                                        &txtertordernr,
                                                        &txtmarkning,
                                                        &txtleveransvilkor,
                                                        &txtmomstyp,
                                                        &txtfoljesedel,
                                                        &txtsammanst,
                                                        &txtnummer,
                                                        &txtvarref,
                                                        &txtforsaljningstyp,
                                                        &txtkredit,
                                                        &txtkontant,
                                                        &txtordersumma,
                                                        &txtextrarabatt,
                                                        &txtmoms,
                                                        &txttotalt,
                                                        &txtfax,
                                                        &txthandpenning,
                                                        &txtbetalningsatt,
                                                        &txtkort,
                                                        &txtnytt,
                                                        &txtvinst,
                                                        &txtrakning,
                                                        &txtfaktura,
                                                        &txtplocklista,
                                                        &txtorderbekraftelse,
                                                        &txtoffert,
                                                        &txthandpenningkvitto,
                                                        &txtingen,
                                                        &txtgodkannfoljesedel,
                                                        &txtordertyp,
                                                        &txtkundprispafoljesedel,
                                                        &txtcaprispafoljesedel,
                                                        &txtdrojsmalsranta,
                                                        &txtinleverans,
                                                        &txtkomponenter,
                                                        &txtseriefakt,
                                                        &txtproduktlista,
                                                        &txtinutbetalningar,
                                                        &txtsammanstallningar,
                                                        &txtspecialutskrifter,
                                                        &txtbestallningarinleverans,
                                                        &txtstatistik,
                                                        &txtordrar};
    return alla;
}

// Finds a caption by its key, for example txtsok. The match is exact and case-sensitive, and an
// unknown or empty key gives nullptr, so a caller must test the result before using operator[] on
// it. The pointer refers to one of the constants above: it is not to be deleted.
const Skarmtext* skarmtext(QStringView namn) {
    // The index is filled once, at the first lookup, and only read afterwards. C++ lets one thread
    // run the initialization while others wait, so concurrent first calls do not build it twice.
    // Calling allaSkarmtexter alone does not build it.
    static const QHash<QString, const Skarmtext*> index = [] {
        QHash<QString, const Skarmtext*> h;
        // The key comes from the string inside the entry. If two entries carried the same key,
        // insert would replace the earlier one without notice, and the earlier caption could then
        // be reached only through its constant.
        for (const Skarmtext* t : allaSkarmtexter())
            h.insert(QString::fromLatin1(t->namn), t);
        return h;
    }();
    // The hash is keyed by QString, so the view is copied into one for the search. value leaves
    // the index as it is when the key is absent, whereas operator[] on a non-const hash would add
    // an empty entry.
    return index.value(namn.toString(), nullptr);
}

// The captions are constants of the program; nothing is left to fill at start-up.
void laddatexter() {
    (void)allaSkarmtexter();
}
