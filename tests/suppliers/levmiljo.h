#pragma once
// A fresh company database for the supplier tests: suppliers and ledger rows put in by their columns (the
// supplier-invoice entry that registers ledger rows is a window of the bookkeeping), and the steps a user
// takes in a window.
#include "core/databas.h"
#include "core/dialoger.h"
#include "fonsterprov.h"
#include "printing/dokument.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <ostream>

class LevDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        dialogtest::aterstall();
        s().behorighetsniva = 1;
        s().arbetsdatum = QStringLiteral("2010-06-18");
        s().ftgfirmanamn = QStringLiteral("Färghuset AB");
    }

    // The company's giro numbers and bank account, as a payment run reads them.
    void giroforetag() {
        s().ftgbankgiro = QStringLiteral("5050-1055");
        s().ftgpostgiro = QStringLiteral("12 34 56-7");
        s().ftggirolinknr = QStringLiteral("12345");
        s().ftgbankkonteringsnr = QStringLiteral("1930");
    }

    // A supplier of the company (or of another one) with further columns and their values.
    void lev(const QString& namn, const QStringList& kolumner = {}, Parametrar varden = {},
             const QString& klient = {}) {
        QStringList k{QStringLiteral("Levnamn")};
        k += kolumner;
        varden.prepend(namn);
        rad(QStringLiteral("Levreg"), k, varden, klient);
    }

    // An open (Levres) or paid (Levresarkiv) supplier invoice, as the supplier-invoice entry registers it;
    // a null text is stored as null.
    void levres(const QString& levresnr, const QString& levnamn, const QString& fakturadatum,
                const QString& forfallodatum, double belopp, const QString& bankgiro = {},
                const QString& postgiro = {}, const QString& betdatum = {},
                const QString& tabell = QStringLiteral("Levres"), const QString& klient = {}) {
        const auto nullOmTom = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
        rad(tabell,
            {QStringLiteral("Levresnr"), QStringLiteral("Levnamn"), QStringLiteral("Fakturadatum"),
             QStringLiteral("Forfallodatum"), QStringLiteral("Fakturabelopp"), QStringLiteral("Orgbelopp"),
             QStringLiteral("bankgiro"), QStringLiteral("postgiro"), QStringLiteral("Betdatum"),
             QStringLiteral("Fakturanr"), QStringLiteral("Valuta"), QStringLiteral("Ort"),
             QStringLiteral("Komment"), QStringLiteral("Status")},
            {nullOmTom(levresnr), nullOmTom(levnamn), nullOmTom(fakturadatum), nullOmTom(forfallodatum),
             belopp, belopp, nullOmTom(bankgiro), nullOmTom(postgiro), nullOmTom(betdatum),
             QStringLiteral("F") + levresnr, QStringLiteral("SEK"), QStringLiteral("Ort ") + levnamn,
             QString(), QString()},
            klient);
    }

    int antal(const QString& tabell, const QString& villkor = QStringLiteral("1 = 1"),
              const Parametrar& p = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tabell, villkor), p);
        return r.heltal(0, QStringLiteral("n"));
    }
    // One column of the company's stored supplier; nothing when the supplier is missing.
    QVariant levkolumn(const QString& namn, const QString& kolumn, const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT %1 AS v FROM Levreg WHERE clientid = ? AND Levnamn = ?").arg(kolumn),
            {klient.isEmpty() ? s().klientid : klient, namn});
        return r.tom() ? QVariant() : r.varde(0, QStringLiteral("v"));
    }
};

// Replaces a box's text by typing, as a user does (å, ä, ö included).
inline void skrivIn(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    tangenter(e, text);
}

inline void enter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}
