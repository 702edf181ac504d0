// The work tables of the local database: the copies of server rows that the windows list and edit in their
// grids. They hold the rows of the logged-in company only and have no company column.
#include "schema/tabeller.h"

using namespace Qt::StringLiterals;

namespace {

// Makes a text column. fromUtf16 reads up to the terminating zero, and the u"" literals keep
// letters such as those in "Vårtkundnr" and "förfallodatum" without passing through an 8-bit
// encoding.
Kolumn t(const char16_t* n) {
    return {QString::fromUtf16(n), Kolumntyp::Varchar};
}
// Makes a whole-number column, used for credit days, day counts and positions. The same name need
// not mean the same type: Ordning is an Int in Recept but a Float in kundvagn.
Kolumn h(const char16_t* n) {
    return {QString::fromUtf16(n), Kolumntyp::Int};
}
// Makes a Float column, used for quantities, weights, discounts and price factors. The summa of
// orderspec and ordersamman is also a Float, while the Summa of kundvagn is Money, so check the
// type before moving sums between them.
Kolumn f(const char16_t* n) {
    return {QString::fromUtf16(n), Kolumntyp::Float};
}
// Makes a Money column, used for prices, ledger amounts, debit and credit, and the monthly
// budgets.
Kolumn b(const char16_t* n) {
    return {QString::fromUtf16(n), Kolumntyp::Money};
}

// Ties a definition to the local database, so no entry in the list below has to name it. The
// columns are taken by value and moved on, which lets callers pass either a braced list or a
// joined one, as Kontoplan does. The last member of Tabelldef is left empty for these tables.
Tabelldef lokal(const QString& namn, QList<Kolumn> kolumner) {
    return {namn, Tabelldatabas::Lokal, std::move(kolumner), {}};
}

// Gives the twelve budget columns of Kontoplan, January to December, each as Money. The names are
// written out because their month parts are shortened unevenly ("janbudget" but "marsbudget" and
// "aprilbudget"), so they cannot be built from a fixed number of letters.
QList<Kolumn> manadsbudgetar() {
    QList<Kolumn> k;
    // The loop keeps the order of the names, and with it the order of the columns in the finished
    // list.
    for (const char16_t* m :
         {u"janbudget", u"febbudget", u"marsbudget", u"aprilbudget", u"majbudget", u"junibudget",
          u"julibudget", u"augbudget", u"septbudget", u"oktbudget", u"novbudget", u"decbudget"})
        k.append(b(m));
    return k;
}

} // namespace

// The list is built on the first call and shared by later ones. Callers get a const reference, so
// a table or column is added here and not by changing the returned list. Spelling varies between
// tables, as with "fakturanummer" in kundres and "Fakturanr" in kundresbet, so take a column name
// from its own table's entry.
const QList<Tabelldef>& arbetstabelldefinitioner() {
    // Dates are text columns throughout, so a query compares them character by character unless it
    // converts them. Postal codes, telephone numbers and account numbers are text too, which keeps
    // leading zeros. Kontoplan joins three lists: 4 columns, the 12 months and momstyp, 17 in all.
    // Its outer parts are spelled QList<Kolumn>{...} because a bare braced list cannot be an
    // operand of +.
    static const QList<Tabelldef> alla{
        // Text registers and print positions
        lokal(u"Varref"_s, {t(u"varref"), t(u"refkod")}),
        lokal(u"Levsatt"_s, {t(u"levsatttext")}),
        lokal(u"Levvilkor"_s, {t(u"levvilktext")}),
        lokal(u"Utskriftpositioner"_s, {t(u"Utskrifttyp"), h(u"Positnr"), t(u"Namn"), f(u"XPos"), f(u"YPos"),
                                        t(u"Svenska"), t(u"English")}),
        // Customers, products and suppliers
        lokal(u"kundreg"_s,
              {t(u"kundnummer"),   t(u"kundnamn"),  t(u"adress1"),       t(u"adress2"),     t(u"ort"),
               t(u"postnummer"),   t(u"telefon"),   t(u"telefax"),       t(u"levadress1"),  t(u"levadress2"),
               t(u"levadress3"),   t(u"Land"),      t(u"Kontaktperson"), h(u"Kreditdagar"), f(u"Rabatt"),
               t(u"Kundtyp"),      t(u"Kundgrupp"), t(u"Regnr"),         t(u"Komment1"),    t(u"Komment2"),
               t(u"Kreditstatus"), t(u"Valuta"),    t(u"Rabattmall")}),
        lokal(u"produktlista"_s, {t(u"prodnummer"), t(u"prodnamn"), t(u"produktgrupp"), t(u"antiforpack"),
                                  f(u"antal"), t(u"enhet"), b(u"pris1"), b(u"inpris")}),
        lokal(u"prodgrupper"_s, {t(u"grupp"), t(u"gruppnamn"), t(u"gruppnummer"), t(u"from"), t(u"tom")}),
        lokal(u"Rabattmall"_s,
              {t(u"Rabattmallnr"), t(u"mallbeskrivning"), t(u"produktgrupp"), t(u"produktnummer"),
               h(u"prislista"), f(u"rabatt"), b(u"fastpris"), t(u"from"), t(u"tom"), f(u"teckningsgrad"),
               b(u"inpris"), t(u"produktnamn"), f(u"pf")}),
        lokal(u"Altlev"_s, {t(u"Levnamn"), t(u"Bestnummer"), t(u"Text"), f(u"Altinpris")}),
        lokal(u"lagerlogg"_s, {t(u"prodnr"), t(u"datum"), t(u"ID"), f(u"antal")}),
        lokal(u"bytesskema"_s, {t(u"vecka"), t(u"typ")}),
        lokal(u"levreg"_s,
              {t(u"levnamn"),    t(u"adress1"),       t(u"adress2"),     t(u"ort"),      t(u"postnummer"),
               t(u"Telefon"),    t(u"telefax"),       t(u"Postgiro"),    t(u"Bankgiro"), t(u"Bank"),
               t(u"Land"),       t(u"Kontaktperson"), h(u"Kreditdagar"), f(u"Rabatt"),   t(u"Levtyp"),
               t(u"Levgrupp"),   t(u"Regnr"),         t(u"Kontonummer"), t(u"Komment2"), t(u"Valuta"),
               t(u"Vårtkundnr"), h(u"Normlevtid")}),
        // Orders, purchase orders and the cash report
        // The documents the collective-invoicing summary marked ("X") for one invoice
        lokal(u"orderspec"_s, {t(u"ID"), t(u"DATUM"), t(u"MARKNING"), t(u"STATUS"), f(u"summa")}),
        // The collective-invoicing summary: the open documents of a period summed per customer
        lokal(u"ordersamman"_s, {t(u"Kundnr"), t(u"Kundnamn"), f(u"summa")}),
        lokal(u"kundvagn"_s, {f(u"Ordning"),      t(u"Produktnummer"), t(u"Produktnamn"),
                              f(u"Antal"),        t(u"Enhet"),         t(u"Antiförpackning"),
                              t(u"pgrupp"),       b(u"Inpris"),        f(u"Rest"),
                              t(u"Anteckning"),   f(u"Prisfaktor"),    b(u"apris"),
                              b(u"aprismm"),      b(u"Enhetspris"),    b(u"Perenhet"),
                              b(u"Caenhetspris"), b(u"CaMM"),          f(u"Rabatt"),
                              b(u"Summa"),        b(u"SummaMM"),       t(u"Konto"),
                              t(u"Kontonummer"),  t(u"Levdat"),        t(u"Status"),
                              t(u"Ordernummer"),  t(u"Orderdatum"),    t(u"Ordertid"),
                              t(u"Erreferens"),   t(u"Kundnamn"),      t(u"Kundnummer"),
                              t(u"Adress1"),      t(u"Adress2"),       t(u"Postnummer"),
                              t(u"Ort"),          t(u"Land"),          h(u"Kreditdagar"),
                              t(u"Telefon"),      t(u"Telefax"),       t(u"Valuta"),
                              t(u"Vårreferens"),  t(u"Leveranssätt"),  t(u"Erordernummer"),
                              t(u"Märkning"),     f(u"Extrarab"),      t(u"Levvilkor"),
                              t(u"Ordertyp"),     h(u"Momstyp"),       f(u"Utlevererat")}),
        lokal(u"bestallningreg"_s, {h(u"ordning"), t(u"Prodnummer"), t(u"bestnr"), t(u"Prodnamn"),
                                    f(u"Antal"), t(u"Enhet"), f(u"Antlev"), f(u"restad"), f(u"PF"),
                                    b(u"inpris"), b(u"summa"), t(u"Status"), t(u"beraknadinlev")}),
        lokal(u"Kassabok"_s, {t(u"ID"), t(u"Datum"), t(u"Tid"), t(u"Typ"), t(u"Varref"), t(u"Text"),
                              b(u"Belopp"), b(u"Moms"), b(u"Kontant"), b(u"Kort")}),
        // Ledgers and bookkeeping
        lokal(u"kundres"_s,
              {t(u"fakturanummer"), t(u"Kundnummer"), t(u"Kundnamn"), t(u"adress1"), t(u"adress2"),
               t(u"postnummer"), t(u"ort"), t(u"land"), t(u"telefon"), t(u"telefax"), t(u"kontaktperson"),
               t(u"valuta"), t(u"betdatum"), t(u"fakturadatum"), b(u"fakturabelopp"), t(u"förfallodatum"),
               h(u"antalpåminnelser"), h(u"dagar"), t(u"Status")}),
        lokal(u"kundresbet"_s,
              {t(u"Fakturanr"), t(u"kundnr"), t(u"Kundnamn"), b(u"Faktbelopp"), b(u"Betbelopp"), t(u"Valuta"),
               b(u"Diff"), t(u"Diffbeskrivning"), t(u"Fakturadatum"), t(u"Forfallodatum")}),
        lokal(u"levres"_s,
              {t(u"levresnummer"),  t(u"fakturanummer"), t(u"regdatum"), t(u"förfallodatum"), t(u"bank"),
               t(u"vårtkundnr"),    b(u"belopp"),        t(u"levnamn"),  t(u"adress1"),       t(u"adress2"),
               t(u"postnummer"),    t(u"ort"),           t(u"land"),     t(u"telefon"),       t(u"telefax"),
               t(u"kontaktperson"), t(u"valuta"),        t(u"bankgiro"), t(u"postgiro"),      t(u"betdatum"),
               t(u"betid"),         b(u"orgbelopp"),     t(u"Status"),   h(u"dagar")}),
        lokal(u"Dagbok"_s, {t(u"Kontonummer"), t(u"KS"), t(u"Kontonamn"), b(u"Debit"), b(u"Kredit")}),
        lokal(u"Kontoplan"_s,
              QList<Kolumn>{t(u"kontonummer"), t(u"kontonamn"), t(u"kontogrupp"), b(u"ingaendebalans")} +
                  manadsbudgetar() + QList<Kolumn>{h(u"momstyp")}),
        // Recipes
        lokal(u"Recept"_s, {t(u"receptnr"), t(u"receptnamn"), h(u"Ordning"), t(u"prodnr"), t(u"prodnamn"),
                            f(u"Vikt"), f(u"satsVikt"), f(u"Specvikt"), t(u"Extratext"), t(u"lagertyp"),
                            f(u"lagersaldo"), t(u"larm"), f(u"Stdvikt1")}),
    };
    // The reference stays valid after the call because the list is static; a plain local would be
    // destroyed on return and leave callers with a dangling reference.
    return alla;
}
