/*
 * Gives the recipe tests a ready company and short ways into its two databases. SetUp creates the
 * tables, after which a test fills them through the row helpers, runs the recipe code and reads
 * the outcome back with receptdb, lager and nastaBatch. Helpers for recipes and the batch archive
 * pass receptdatabasnamn along, while those for products and number series work on the company
 * database. Printouts are read from the open preview window, which TearDown removes before the
 * base class cleans up.
 */
#pragma once
// A company with products, the batch number series and an empty recipe database. On the embedded database
// the recipe database is a file of its own beside the company database; on PostgreSQL the test's own
// database holds its tables too, so parallel test runs never share recipes.
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "printing/fonster/skriv.h"
#include "recipes/sats.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QCoreApplication>

// Every text of a printed document, page after page.
inline QStringList texter(const Dokument& d) {
    QStringList t;
    for (const Ritpost& p : d.allaTexter())
        t.append(p.text);
    return t;
}

class ReceptmiljoDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        dialogtest::aktivera();
        // Has to come before the recipe tables are created below, since they are made in the
        // database named here.
        if (miljo->backend() == Backend::PostgreSQL) s().receptdatabasnamn = s().databasnamn;
        for (const char* t : {"Produktreg", "nummerserier", "lagerlogg"})
            skapatabell(s(), QString::fromLatin1(t));
        skapaallarecepttabeller(s(), s().receptdatabasnamn);
        skapaarbetstabell(s(), QStringLiteral("Recept"));
        registreraForhandsgranskning();
    }
    void TearDown() override {
        if (QWidget* f = oppetFonster(QStringLiteral("skriv"), s())) delete f;
        DbTest::TearDown();
    }

    void produkt(const QString& nr, const QString& namn, double antal, double prisfaktor,
                 double bestallningspunkt = 0, const QString& klient = {}) {
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Antal"),
             QStringLiteral("Prisfaktor"), QStringLiteral("bestallningspunkt")},
            {nr, namn, antal, prisfaktor, bestallningspunkt}, klient);
    }
    void batchserie(double nasta) {
        // Inside this method the plain name means the method itself, so the series name needs the
        // leading colons.
        rad(QStringLiteral("nummerserier"), {QStringLiteral("Serienamn"), QStringLiteral("Next1")},
            {::batchserie, nasta});
    }
    // One recipe line.
    void receptrad(const QString& kod, int ordning, const QString& prodnr, double vikt,
                   const QString& status = QStringLiteral("Aktiv"),
                   const QString& namn = QStringLiteral("Blå"), const QString& fargkod = {},
                   const QString& lagertyp = QStringLiteral("STD")) {
        // Calls with the same kod and different ordning build up one recipe. The safety code is
        // stored as the prompt text Välj kod, so a test that needs a real code updates the row
        // afterwards.
        serverskrivning(
            s(),
            insattningssats(QStringLiteral("recept"),
                            {QStringLiteral("receptnr"), QStringLiteral("ordning"),
                             QStringLiteral("Receptnamn"), QStringLiteral("Prodnr"), QStringLiteral("Vikt"),
                             QStringLiteral("status"), QStringLiteral("fargkod"), QStringLiteral("lagertyp"),
                             QStringLiteral("Version"), QStringLiteral("SIKod")}),
            {kod, ordning, namn, prodnr, vikt, status, fargkod, lagertyp, QStringLiteral("2010-01-02"),
             QStringLiteral("Välj kod")},
            s().receptdatabasnamn);
    }
    // The batch archive as the earlier version made it, empty: no company column, indexed by number alone.
    void aldreSatsarkiv() {
        const QString db = s().receptdatabasnamn;
        // Dropping the table takes its rows along, so a test calls this before it fills the
        // archive.
        serverskrivning(s(), QStringLiteral("DROP TABLE satsark"), {}, db);
        // A copy of the current definition is changed, never the shared one. All columns but
        // ClientID therefore follow the present table.
        Tabelldef gammal = *tabelldef(QStringLiteral("satsark"));
        gammal.kolumner.removeIf([](const Kolumn& k) { return k.namn == QStringLiteral("ClientID"); });
        gammal.index = {{QStringLiteral("satsnr")}};
        for (const QString& sql : skapasatser(miljo->backend(), gammal))
            serverskrivning(s(), sql, {}, db);
    }
    Resultat receptdb(const QString& sql, const Parametrar& p = {}) {
        return serverlasning(s(), sql, p, s().receptdatabasnamn);
    }
    // An empty klient means the session's own company.
    double lager(const QString& nr, const QString& klient = {}) {
        return serverlasning(
                   s(), QStringLiteral("SELECT Antal FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"),
                   {klient.isEmpty() ? s().klientid : klient, nr})
            .tal(0, QStringLiteral("Antal"));
    }
    // Selects by series name alone, so the answer is clear only while a single company has a batch
    // series.
    double nastaBatch() {
        return serverlasning(s(), QStringLiteral("SELECT Next1 FROM nummerserier WHERE Serienamn = ?"),
                             {::batchserie})
            .tal(0, QStringLiteral("Next1"));
    }
    // Null when no preview is open, since qobject_cast passes null through.
    skriv* forhandsvisning() { return qobject_cast<skriv*>(oppetFonster(QStringLiteral("skriv"), s())); }
    static void vanta() {
        // Work that a handler posts during one pass gets its turn in the next. Nothing here waits
        // for time to pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};
