/*
 * Finds one supplier row by name within the session's company and copies it into the session's
 * aktlev fields, and reads an order's delivery address into the levadressrad lines. The two reads
 * treat failure differently: the supplier lookup answers with a text and leaves the session as it
 * was, while the address read throws. nollaleverantor empties the same fields that the lookup
 * fills.
 */
#include "core/leverantor.h"

#include "core/databas.h"
#include "core/postfalt.h"

#include <functional>

QString hamtaleverantor(Session& s, const QString& soktext, const QString& nyckeltyp,
                        const QString& riktning) {
    const QString finnsEj = QStringLiteral("Finns ej");
    if (nyckeltyp != QLatin1String("Levnamn")) return finnsEj;
    QString villkor = QStringLiteral("Levnamn >= ?");
    QString ordning = QStringLiteral("Levnamn NULLS FIRST");
    if (riktning == QStringLiteral("Framåt")) {
        villkor = QStringLiteral("Levnamn > ?");
    } else if (riktning == QStringLiteral("Bakåt")) {
        // The order must turn with the comparison, since LIMIT 1 keeps the first row: with Alfa,
        // Beta and Ceder, a step back from Ceder gives Beta, but in rising order it would give
        // Alfa.
        villkor = QStringLiteral("Levnamn < ?");
        ordning = QStringLiteral("Levnamn DESC NULLS LAST");
    }
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT * FROM Levreg WHERE clientid = ? AND %1 ORDER BY %2 LIMIT 1")
                          .arg(villkor, ordning),
                      {s.klientid, soktext});
    // Leaves before any session field is touched, so the supplier already shown stays whole.
    if (!r.ok() || r.tom()) return finnsEj;

    // A field that cannot be read keeps what it held; the others are still copied.
    auto falt = [](const std::function<void()>& steg) {
        try {
            steg();
        } catch (const DbFel&) {
        }
    };
    auto txt = [&](QString& mal, const char* kolumn) {
        // The column is read inside the step, so a DbFel comes before the assignment and mal keeps
        // its text.
        falt([&] { mal = r.text(0, QLatin1String(kolumn)); });
    };
    txt(s.aktlevnamn, "Levnamn");
    txt(s.aktlevadress1, "Adress1");
    txt(s.aktlevadress2, "Adress2");
    txt(s.aktlevpostnummer, "Postnummer");
    txt(s.aktlevort, "Ort");
    txt(s.aktlevland, "Land");
    txt(s.aktlevtelefon, "Telefon");
    txt(s.aktlevtelefax, "Telefax");
    txt(s.aktlevkomment1, "Komment1");
    txt(s.aktlevkontaktperson, "Kontaktperson");
    // kortHeltal throws for a value such as 40000; the step catches it, and the fields after this
    // one are still filled.
    falt([&] { s.aktlevkreditdagar = kortHeltal(r, 0, QStringLiteral("Kreditdagar")); });
    txt(s.aktlevbankgiro, "Bankgiro");
    txt(s.aktlevpostgiro, "Postgiro");
    txt(s.aktlevbankkonto, "Bankkonto");
    txt(s.aktlevvartkundnr, "Vartkundnr");
    falt([&] {
        s.aktlevstdlevdagar = beloppSomText(Money::franDouble(r.tal(0, QStringLiteral("Stdlevdagar"))));
    });
    txt(s.aktlevgrupp, "Levgrupp");
    txt(s.aktlevtyp, "Levtyp");
    txt(s.aktlevregnr, "Regnr");
    txt(s.aktlevvaluta, "Valuta");
    txt(s.aktlevemail, "email");
    txt(s.aktlevurl, "URL");
    return {};
}

void nollaleverantor(Session& s) {
    // A text field added to hamtaleverantor must be added here too, or it would keep the previous
    // supplier's value after the emptying.
    for (QString* t : {&s.aktlevnamn,      &s.aktlevadress1,       &s.aktlevadress2,     &s.aktlevpostnummer,
                       &s.aktlevort,       &s.aktlevland,          &s.aktlevtelefon,     &s.aktlevtelefax,
                       &s.aktlevkomment1,  &s.aktlevkontaktperson, &s.aktlevbankgiro,    &s.aktlevpostgiro,
                       &s.aktlevbankkonto, &s.aktlevvartkundnr,    &s.aktlevstdlevdagar, &s.aktlevgrupp,
                       &s.aktlevtyp,       &s.aktlevregnr,         &s.aktlevvaluta,      &s.aktlevemail,
                       &s.aktlevurl})
        t->clear();
    s.aktlevkreditdagar = 0;
}

void hamtalevadress(Session& s, const QString& ordernummer) {
    // Emptied before the read, so that neither an order without an address nor a failed read can
    // show the previous order's lines.
    s.levadressrad1.clear();
    s.levadressrad2.clear();
    s.levadressrad3.clear();
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT Levadress1, Levadress2, Levadress3 FROM Levadress WHERE "
                                     "Ordernummer = ? AND clientid = ? LIMIT 1"),
                      {ordernummer, s.klientid});
    // Thrown so that the caller can tell a failed read from an order that has no address.
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return;
    s.levadressrad1 = r.text(0, QStringLiteral("Levadress1"));
    s.levadressrad2 = r.text(0, QStringLiteral("Levadress2"));
    s.levadressrad3 = r.text(0, QStringLiteral("Levadress3"));
}
