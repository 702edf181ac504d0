/*
 * Holds a fixed list of accounts and copies into a company's chart for one fiscal year those whose
 * numbers are missing there. The existing numbers are read first, then the list is walked and one
 * row is inserted for each number not found, with all the inserts in a single transaction. Only
 * the account number decides whether an account is present, so a renamed account is left as it is.
 * Running it again on a chart that already has all the numbers adds nothing.
 */
#include "core/stdkontoplan.h"

#include "core/databas.h"

using namespace Qt::StringLiterals;

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. An account added here reaches an existing chart only when skapastdkontoplan is run
// for it again, and a name changed here does not alter rows already written. Keep the numbers
// unique and ascending.
const QList<Standardkonto>& standardkontoplan() {
    static const QList<Standardkonto> konton{{u"1030"_s, u"Imateriella tillgånger"_s},
                                             {u"1039"_s, u"Avskrivning imateriella tillgånger"_s},
                                             {u"1212"_s, u"Byggnadsinventarier"_s},
                                             {u"1219"_s, u"Avskrivning Byggnadsinventarier"_s},
                                             {u"1220"_s, u"Inventarier"_s},
                                             {u"1229"_s, u"Värdeminskning Inventarier"_s},
                                             {u"1240"_s, u"Bilar"_s},
                                             {u"1249"_s, u"Värdeminskning bilar"_s},
                                             {u"1400"_s, u"Lager"_s},
                                             {u"1470"_s, u"Produkter i arbete"_s},
                                             {u"1510"_s, u"Kundfordran"_s},
                                             {u"1610"_s, u"Fordringar anställda"_s},
                                             {u"1690"_s, u"Övriga kortfristiga fordringar"_s},
                                             {u"1700"_s, u"Förutbetalda kostnader/Uppluppna Intäkter"_s},
                                             {u"1710"_s, u"Förutbetalda hyror"_s},
                                             {u"1910"_s, u"Kassa"_s},
                                             {u"1920"_s, u"Postgirot"_s},
                                             {u"1940"_s, u"Bankkonto"_s},
                                             {u"2010"_s, u"Eget kapital Handelsbolag Enskildfirma"_s},
                                             {u"2081"_s, u"Aktiekapital"_s},
                                             {u"2091"_s, u"Balanserad vinst eller förlust"_s},
                                             {u"2098"_s, u"Vinst eller förlust föregående år"_s},
                                             {u"2099"_s, u"Redovisat resultat"_s},
                                             {u"2197"_s, u"Skatteutjämningsreserv"_s},
                                             {u"2330"_s, u"Checkkredit"_s},
                                             {u"2340"_s, u"Banklån"_s},
                                             {u"2420"_s, u"Förskott från kunder"_s},
                                             {u"2440"_s, u"Leverantörskulder"_s},
                                             {u"2510"_s, u"Skatteskuld"_s},
                                             {u"2610"_s, u"Utgående moms"_s},
                                             {u"2641"_s, u"Ingående moms"_s},
                                             {u"2650"_s, u"Momsredovisning"_s},
                                             {u"2710"_s, u"Personalens preliminärskatter"_s},
                                             {u"2720"_s, u"Personalens kvarskatt"_s},
                                             {u"2910"_s, u"Uppluppa löner"_s},
                                             {u"2920"_s, u"Upplupna semesterlöner"_s},
                                             {u"2940"_s, u"Upplupna arbetsgivareavgifter"_s},
                                             {u"2960"_s, u"Upplupna räntor"_s},
                                             {u"2990"_s, u"Upplupna kostnader/förutbetalad intäkter"_s},
                                             {u"3010"_s, u"Försäljning momspliktig"_s},
                                             {u"3011"_s, u"Försäljning 2"_s},
                                             {u"3014"_s, u"Försäljning momsfri"_s},
                                             {u"3081"_s, u"Lämnade kassarabatter"_s},
                                             {u"3740"_s, u"Öresutjämning"_s},
                                             {u"3999"_s, u"Diverse övriga intäkter"_s},
                                             {u"4010"_s, u"Inköp till försäljning"_s},
                                             {u"4910"_s, u"Lagerförändring"_s},
                                             {u"4940"_s, u"Förändring produkter i arbete"_s},
                                             {u"5010"_s, u"Lokal hyra"_s},
                                             {u"5090"_s, u"Övriga lokalhyra"_s},
                                             {u"5170"_s, u"Bygnadsreparationer"_s},
                                             {u"5310"_s, u"Energi/El"_s},
                                             {u"5460"_s, u"Förbrukningsmaterial"_s},
                                             {u"5611"_s, u"Bil drivmedel"_s},
                                             {u"5612"_s, u"Bilförsäkring och skatt"_s},
                                             {u"5613"_s, u"Bilreparationer"_s},
                                             {u"5614"_s, u"Bil leasing"_s},
                                             {u"5710"_s, u"Frakter"_s},
                                             {u"5800"_s, u"Resekostnader"_s},
                                             {u"5900"_s, u"Reklamkostnader"_s},
                                             {u"6070"_s, u"Representation"_s},
                                             {u"6100"_s, u"Kontorskostnader"_s},
                                             {u"6211"_s, u"Telefonkostnader"_s},
                                             {u"6212"_s, u"Internetkostnader"_s},
                                             {u"6250"_s, u"Portokostnader"_s},
                                             {u"6310"_s, u"Försäkringspremier"_s},
                                             {u"6350"_s, u"Nedskrivna kundfordringar"_s},
                                             {u"6550"_s, u"Konsultarvode"_s},
                                             {u"6590"_s, u"Provisioner"_s},
                                             {u"6970"_s, u"Facklitteratur"_s},
                                             {u"6980"_s, u"Föreningsavgifter"_s},
                                             {u"6990"_s, u"Övriga kostnader"_s},
                                             {u"6992"_s, u"Ej avdragsgilla kostnader"_s},
                                             {u"7010"_s, u"Löner"_s},
                                             {u"7389"_s, u"Övriga personalkostnader"_s},
                                             {u"7410"_s, u"Pensionsförsäkringar"_s},
                                             {u"7510"_s, u"Arbetsgivareavgifter"_s},
                                             {u"7831"_s, u"Avskrivningar"_s},
                                             // The late-payment interest the invoices charge is
                                             // booked here; a chart without it leaves those lines
                                             // outside every account of the reports.
                                             {u"8050"_s, u"Dröjsmålsräntor"_s},
                                             {u"8300"_s, u"Ränteintäkter"_s},
                                             {u"8400"_s, u"Räntekostnader"_s},
                                             {u"8710"_s, u"Extraordinära intäkter"_s}};
    return konton;
}

// For example, a chart that holds only 1910 and 3010 gets the other 80 of the 82 accounts, and the
// result is 80. An empty chart gets all 82. An account of the company's own, such as 1911, is
// neither touched nor counted.
int skapastdkontoplan(const Session& s, const QString& rakenskapsid) {
    // Both the company and the fiscal year limit the search: an account that exists only in
    // another year's chart counts as missing here and is added for this year.
    const Resultat finns =
        serverlasning(s, u"SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ?"_s,
                      {s.klientid, rakenskapsid});
    // A failed read must not pass for an empty chart, since every standard account would then look
    // missing and be inserted. Throwing here ends the routine before the transaction is opened.
    if (!finns.ok()) throw finns.dbfel();
    // The numbers are trimmed because the comparison below is exact: a stored "1910 " would
    // otherwise not match "1910", and the account would be added a second time.
    QStringList befintliga;
    for (int i = 0; i < finns.antal(); ++i)
        befintliga.append(finns.text(i, u"Kontonummer"_s).trimmed());

    // From here until the commit the inserts belong together, so a chart does not end up with only
    // part of the missing accounts.
    Transaktion t(s);
    int nya = 0;
    for (const Standardkonto& k : standardkontoplan()) {
        // An account already there is skipped without comparing its name, which keeps a name the
        // company has chosen itself.
        if (befintliga.contains(k.nummer)) continue;
        // The values are bound to the question marks by position, so their order must follow the
        // column list. Only these four columns are given; the others in the row are left to the
        // database.
        serverskrivning(
            s, u"INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn) VALUES (?, ?, ?, ?)"_s,
            {s.klientid, rakenskapsid, k.nummer, k.namn});
        // Counts inserted rows only, so accounts skipped above are not part of the result.
        ++nya;
    }
    // The commit comes after the whole loop and before the return, so the caller gets a count only
    // once the rows have been committed. With nothing missing, it closes a transaction without
    // inserts and the result is 0.
    t.commit();
    return nya;
}
