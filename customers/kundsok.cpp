#include "customers/kundsok.h"

#include "core/databas.h"
#include "core/falt.h"
#include "customers/kundkort.h"
#include "schema/tabeller.h"

int hamptaplista(const Session& s, const QString& text, const QString& nyckel, bool medEjAktiva) {
    QString kolumn;
    if (nyckel == QLatin1String("Kundnamn"))
        kolumn = QStringLiteral("Kundnamn");
    else if (nyckel == QLatin1String("Kundnummer"))
        kolumn = QStringLiteral("Kundnummer");
    else if (nyckel == QLatin1String("Postnummer"))
        kolumn = QStringLiteral("Postnummer");
    else
        throw DbFel(QStringLiteral("Okänd söknyckel för kundlistan: \"%1\"").arg(nyckel));

    if (!lokaldatabas(s).tables().contains(kundsoktabell, Qt::CaseInsensitive))
        skapaarbetstabell(s, kundsoktabell);
    // A prefix condition: an upper bound such as the text + "zzzzz" would leave out å, ä and ö, which sort
    // after z.
    Parametrar p{s.klientid, borjarMedVarde(text)};
    QString villkor = QStringLiteral("clientid = ? AND %1").arg(borjarMedVillkor(serverbackend(s), kolumn));
    if (!medEjAktiva) {
        // A customer without a type is active: only "Ej aktiv" marks an inactive one.
        villkor += QStringLiteral(" AND COALESCE(Kundtyp, '') <> ?");
        p << ejaktiv;
    }
    // The list keeps the first 30 characters of an address, 20 of a town or phone number and 12 of a
    // postcode; the other columns of the work table stay empty.
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT Kundnummer, Kundnamn, Adress1, Adress2, Ort, Postnummer, Telefon, Telefax, Levadress1, "
            "Levadress2, Levadress3 FROM Kundreg WHERE %1 ORDER BY %2 NULLS FIRST, Kundnummer NULLS FIRST, "
            "Kundnamn NULLS FIRST LIMIT %3")
            .arg(villkor, kolumn)
            .arg(kundsokgrans),
        p);
    if (!r.ok()) throw r.dbfel();
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, QStringLiteral("DELETE FROM kundreg"));
    for (int i = 0; i < r.antal(); ++i) {
        auto f = [&](const char* namn, int hogst = -1) {
            return kapaText(r.text(i, QLatin1String(namn)), hogst);
        };
        lokalskrivning(
            s,
            QStringLiteral(
                "INSERT INTO kundreg (kundnummer, kundnamn, adress1, adress2, ort, postnummer, telefon, "
                "telefax, levadress1, levadress2, levadress3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {f("Kundnummer"), f("Kundnamn"), f("Adress1", 30), f("Adress2", 30), f("Ort", 20),
             f("Postnummer", 12), f("Telefon", 20), f("Telefax", 20), f("Levadress1"), f("Levadress2"),
             f("Levadress3")});
    }
    t.commit();
    return r.antal();
}
