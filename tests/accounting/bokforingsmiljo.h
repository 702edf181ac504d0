/*
 * Test fixture on top of DbTest, together with two functions that type into a grid as a user
 * would. SetUp creates the tables, then sets the session's year, dates and VAT rates; derived
 * fixtures call it first and add their own accounts and rows. The reading helpers query the server
 * on each call, so a test compares what was stored and not what a window shows.
 */
#pragma once
// A fresh company database for the bookkeeping tests: a fiscal year 2024 with its voucher series, a small
// chart of accounts, and helpers that read back the journal, the supplier ledger and the booking queue.
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/foretagsinstallningar.h"
#include "core/referenslistor.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <ostream>

class BokforingDb : public DbTest {
protected:
    // The tables have to exist before serie inserts its row at the end. Expected due dates in the
    // tests count from the work date set here, 2024-03-12.
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        dialogtest::aterstall();
        s().behorighetsniva = 1;
        s().rakenskapsid = QStringLiteral("2024");
        s().arbetsdatum = QStringLiteral("2024-03-12");
        s().arsborjan = QStringLiteral("2024-01-01");
        s().arsslut = QStringLiteral("2024-12-31");
        s().ftgfirmanamn = QStringLiteral("Färghuset AB");
        s().momssatser = beraknamomssatser(25, 12, 6);
        serie(QStringLiteral("Nästa verifnummer 2024"), 1, QStringLiteral("2024-01-01 2024-12-31"));
    }
    // Windows go before the database they were opened on. A name with no open window gives a null
    // pointer, which delete ignores. A test that opens a window not named here has to delete it
    // itself.
    void TearDown() override {
        for (const char* namn : {"Kontoplan", "Dagbokreg", "Bokordfakt", "SIEexprot", "skriv", "Redmen",
                                 "Levmeny", "About", "Startmeny", "Ordermen", "Kundresk"})
            delete oppetFonster(QLatin1String(namn), s());
        DbTest::TearDown();
    }
    void serie(const QString& namn, double nasta, const QString& senast2 = {}) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"),
                   {s().klientid, namn, nasta, senast2});
    }
    // Writes the account to the table without refreshing the session's chart; call laddakontoplan
    // after the last account, as standardkonton does.
    void konto(const QString& nr, const QString& namn, double ib = 0,
               const QString& ar = QStringLiteral("2024")) {
        rad(QStringLiteral("Kontoplan"),
            {QStringLiteral("RakenskapID"), QStringLiteral("Kontonummer"), QStringLiteral("Kontonamn"),
             QStringLiteral("Ingaendebalans")},
            {ar, nr, namn, ib});
    }
    // Account 2610 is absent here, and a voucher test expects the text for a missing account
    // because of it.
    void standardkonton() {
        konto(QStringLiteral("1510"), QStringLiteral("Kundfordringar"));
        konto(QStringLiteral("1930"), QStringLiteral("Bankkonto"));
        konto(QStringLiteral("2440"), QStringLiteral("Leverantörskulder"));
        konto(QStringLiteral("2641"), QStringLiteral("Ingående moms"));
        konto(QStringLiteral("3010"), QStringLiteral("Försäljning"));
        konto(QStringLiteral("4010"), QStringLiteral("Inköp"));
        laddakontoplan(s());
    }
    struct Journalrad {
        double nummer;
        QString datum, konto;
        Money belopp;
        QString text, ks;
        bool operator==(const Journalrad&) const = default;
        friend void PrintTo(const Journalrad& r, std::ostream* os) {
            *os << r.nummer << " " << r.datum.toStdString() << " " << r.konto.toStdString() << " "
                << r.belopp.sqlText().toStdString() << " " << r.text.toStdString() << " "
                << r.ks.toStdString();
        }
    };
    // Rows come by voucher and then by account number, not in the order typed: a voucher entered
    // as 1930, 1510 is read back with 1510 first.
    QList<Journalrad> journal() {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT * FROM Dagbok WHERE ClientId = ? ORDER BY Verifnummer, Kontonummer"),
            {s().klientid});
        QList<Journalrad> j;
        for (int i = 0; i < r.antal(); ++i)
            j.append({r.tal(i, u"Verifnummer"), r.text(i, u"Datum"), r.text(i, u"Kontonummer"),
                      r.belopp(i, u"Belopp"), r.text(i, u"Text"), r.text(i, u"KS")});
        return j;
    }
    // Gives -1 when the company has no series of that name.
    double nasta(const QString& serie) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"),
            {s().klientid, serie});
        return r.tom() ? -1 : r.tal(0, u"Next1");
    }
    // The table name is put into the SQL text as it stands, and the table needs a clientid column.
    int antal(const QString& tabell) {
        const Resultat r =
            serverlasning(s(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE clientid = ?").arg(tabell),
                          {s().klientid});
        return r.heltal(0, u"n");
    }
};

// Types into the open cell editor of a grid (opening the current cell when none is open), then Enter, and
// lets the window handle what the keys caused.
inline QLineEdit* oppenRedigerare(QTableView* g) {
    // A closed editor can remain as a hidden child until Qt deletes it, so a hidden one is passed
    // over.
    for (QLineEdit* l : g->viewport()->findChildren<QLineEdit*>())
        if (l->isVisible()) return l;
    return nullptr;
}
inline void skrivICell(QTableView* g, const QString& text) {
    // An editor the window has opened itself is used where it stands, so successive calls follow
    // the cursor from cell to cell.
    QLineEdit* e = oppenRedigerare(g);
    if (!e) {
        g->setFocus();
        g->edit(g->currentIndex());
        e = oppenRedigerare(g);
    }
    // A failed ASSERT leaves this function but not the calling test, which goes on.
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    // Handling one event may post another, such as a move to the next cell, so the queue is run
    // three times.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
