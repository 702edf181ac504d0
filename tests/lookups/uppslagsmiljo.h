#pragma once
// A fresh database with every table of the company database, for the lookup and save tests.
#include "schema/tabeller.h"
#include "testmiljo.h"

class UppslagDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
    }
    // Adds a row of the company (or of another company) with the columns and values given.
    void rad(const QString& tabell, const QStringList& kolumner, Parametrar varden, const QString& klient = {}) {
        QStringList platser;
        for (qsizetype i = 0; i <= kolumner.size(); ++i) platser.append(QStringLiteral("?"));
        varden.prepend(klient.isEmpty() ? s().klientid : klient);
        miljo->kor(QStringLiteral("INSERT INTO %1 (clientid, %2) VALUES (%3)")
                       .arg(tabell, kolumner.join(QStringLiteral(", ")), platser.join(QStringLiteral(", "))),
                   varden);
    }
};
