/*
 * Lets a posting test fill a database, make a chosen write fail and read back what was stored.
 * PostDb creates the tables and company settings before each test; the test then adds products,
 * builds cart rows, runs the posting and checks stock and row counts. A planned failure is a
 * trigger in the database itself, so it must be set before the posting it is to stop.
 */
#pragma once
// A fresh company database and work database for the posting tests, with a header and cart rows that the
// tests build up case by case.
#include "orders/postning.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QtNumeric>

// Makes the inserts into the table fail, as a full disk or a broken connection would: every insert, or those
// whose kolumn holds varde.
inline void stoppaInsattningar(TestMiljo& miljo, const QString& tabell, const QString& kolumn = {},
                               const QString& varde = {}) {
    // Both texts are pasted into the SQL, so varde must hold no apostrophe. Produktnummer and P2
    // give NEW.Produktnummer = 'P2', which lets a P1 row through.
    const QString villkor = kolumn.isEmpty() ? QString() : QStringLiteral("NEW.%1 = '%2'").arg(kolumn, varde);
    if (miljo.backend() == Backend::PostgreSQL) {
        // PostgreSQL needs a function behind the trigger. The name stopp is fixed, so a second
        // call in the same database clashes with the first.
        miljo.kor(QStringLiteral("CREATE FUNCTION stopp() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN IF %1 THEN RAISE EXCEPTION 'stopp'; END IF; RETURN NEW; END $$")
                      .arg(villkor.isEmpty() ? QStringLiteral("true") : villkor));
        miljo.kor(
            QStringLiteral("CREATE TRIGGER stopp BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION stopp()")
                .arg(tabell));
    } else {
        // ABORT undoes only the failing statement in SQLite and leaves the transaction open;
        // undoing the earlier steps is up to the caller.
        miljo.kor(QStringLiteral(
                      "CREATE TRIGGER stopp BEFORE INSERT ON %1 %2 BEGIN SELECT RAISE(ABORT, 'stopp'); END")
                      .arg(tabell, villkor.isEmpty() ? QString() : QStringLiteral("WHEN ") + villkor));
    }
}

class PostDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        s().ftgtelefon = QStringLiteral("08-123 45");
        s().ftgtelefax = QStringLiteral("08-123 46");
        // With Fakt the invoice is what draws the stock, which the stock checks rely on.
        s().ftglagerup = QStringLiteral("Fakt");
        s().ftglagerred = 1;
    }
    void produkt(const QString& nr, QVariant antal, const QString& klient = {}, double utpris1 = 0,
                 double prisfaktor = 1, double inpris = 0) {
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Antal"), QStringLiteral("Utpris1"),
             QStringLiteral("Prisfaktor"), QStringLiteral("Inpris")},
            {nr, antal, utpris1, prisfaktor, inpris}, klient);
    }
    // The stock of a product; nothing when the company has no such product.
    double lager(const QString& nr, const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Antal FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"),
            {klient.isEmpty() ? s().klientid : klient, nr});
        EXPECT_EQ(r.antal(), 1) << qPrintable(nr);
        // NaN equals nothing, so the caller's comparison fails as well.
        return r.tom() ? qQNaN() : r.tal(0, QStringLiteral("Antal"));
    }
    int antal(const QString& tabell, const QString& villkor = {}, const Parametrar& p = {}) {
        // Table and condition become part of the SQL text; values belong in p, one for each
        // question mark.
        const Resultat r = serverlasning(
            s(),
            QStringLiteral("SELECT COUNT(*) AS n FROM %1%2")
                .arg(tabell, villkor.isEmpty() ? QString() : QStringLiteral(" WHERE ") + villkor),
            p);
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        // No count is -1, so a failed query cannot pass for an empty table.
        return r.ok() ? r.heltal(0, QStringLiteral("n")) : -1;
    }
    void stoppaInsattningar(const QString& tabell, const QString& kolumn = {}, const QString& varde = {}) {
        ::stoppaInsattningar(*miljo, tabell, kolumn, varde);
    }
};

inline Kundvagnsrad vagnrad(const QString& nr, double antal, const QString& namn = {}) {
    Kundvagnsrad v;
    v.produktnummer = nr;
    // P1 without a name becomes "Namn P1"; with no product number either, the name stays empty.
    v.produktnamn = namn.isEmpty() && !nr.isEmpty() ? QStringLiteral("Namn ") + nr : namn;
    v.antal = antal;
    v.prisfaktor = 1;
    return v;
}
