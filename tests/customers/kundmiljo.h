#pragma once
// A fresh company database for the customer-register tests, with helpers that store customers, notes,
// ledger rows and number series, and read back what the windows wrote.
#include "core/databas.h"
#include "fonsterprov.h"
#include "printing/dokument.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <ostream>

class KundDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        dialogtest::aterstall();
        s().behorighetsniva = 1;
        s().ftglogonamn = QStringLiteral("Färghuset AB");
    }

    // A customer of the company (or of another one): number, name and further columns with their values.
    void kund(const QString& nr, const QString& namn, const QStringList& kolumner = {},
              Parametrar varden = {}, const QString& klient = {}) {
        QStringList k{QStringLiteral("clientid"), QStringLiteral("Kundnummer"), QStringLiteral("Kundnamn")};
        k += kolumner;
        varden.prepend(namn);
        varden.prepend(nr);
        varden.prepend(klient.isEmpty() ? s().klientid : klient);
        QStringList platser;
        for (qsizetype i = 0; i < k.size(); ++i)
            platser.append(QStringLiteral("?"));
        miljo->kor(
            QStringLiteral("INSERT INTO Kundreg (%1) VALUES (%2)").arg(k.join(u','), platser.join(u',')),
            varden);
    }
    void serie(const QString& namn, double nasta, const QString& senast2 = {}) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"),
                   {s().klientid, namn, nasta, senast2});
    }
    // One column of the company's stored customer; empty when the customer is missing.
    QString kolumn(const QString& nr, const QString& kolumn, const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT %1 FROM Kundreg WHERE clientid = ? AND Kundnummer = ?").arg(kolumn),
            {klient.isEmpty() ? s().klientid : klient, nr});
        return r.tom() ? QString() : r.text(0, kolumn);
    }
    int antal(const QString& tabell, const QString& villkor = QStringLiteral("1 = 1"),
              const Parametrar& p = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tabell, villkor), p);
        return r.heltal(0, QStringLiteral("n"));
    }
    int antalkunder(const QString& nr) {
        return antal(QStringLiteral("Kundreg"), QStringLiteral("clientid = ? AND Kundnummer = ?"),
                     {s().klientid, nr});
    }
};
