#pragma once
// Fixture of the import tests: a company with the product register, the routine file
// data/<databasnamn>.mdb with its tables Importspec and Grundprisreg as an installation supplies them, and
// a price file written in the program folder.
#include "core/databas.h"
#include "core/foretagsfil.h"
#include "imports/importrutin.h"
#include "imports/prisimport.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

// The routine file's tables, as the installation's data holds them.
inline void skapaRutinfil(const Session& s) {
    QDir(s.programkatalog).mkpath(QStringLiteral("data"));
    Filanslutning f(foretagsfilvag(s), true, 1000);
    QSqlQuery q(f.db());
    QStringList kolumner;
    const QStringList text{"rutinnamn",      "filnamn",     "prisfaktorcombo", "enhet",      "anticombo",
                           "kontocombo",     "inpriscombo", "pris1combo",      "pris2combo", "pris3combo",
                           "pris4combo",     "pris5combo",  "pris6combo",      "pris7combo", "enhetscombo",
                           "prodgruppcombo", "leverantör",  "prefix",          "konto",      "prodgrupp",
                           "grupprefix"};
    const QStringList tal{"prodnrst",        "prodnrl",   "prodnamnst", "prodnamnl",       "enhetst",
                          "enhetl",          "gprisst",   "gprisl",     "inprisst",        "inprisl",
                          "prisfaktst",      "prisfaktl", "antist",     "antil",           "prgruppst",
                          "prgruppl",        "eanst",     "eanl",       "utpris1st",       "utprisl",
                          "prisore",         "momspris",  "teckn1",     "teckn2",          "teckn3",
                          "teckn4",          "teckn5",    "teckn6",     "teckn7",          "rabb2",
                          "rabb3",           "rabb4",     "rabb5",      "rabb6",           "rabb7",
                          "prisuppdatering", "prisfakt",  "grundrab",   "prisfaktoroption"};
    for (const QString& k : text)
        kolumner << QStringLiteral("\"%1\" TEXT").arg(k);
    for (const QString& k : tal)
        kolumner << QStringLiteral("\"%1\" REAL").arg(k);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Importspec (%1)").arg(kolumner.join(u", "))))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX \"Rutinnamn index\" ON Importspec (rutinnamn)")));
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TABLE Grundprisreg (rutinnamn TEXT, prodgrupp TEXT, grundrab REAL)")));
}

inline void skrivBytes(const QString& vag, const QByteArray& bytes) {
    QFile f(vag);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A text padded with blanks (or cut) to n characters, in Latin-1.
inline QByteArray kolumn(const QByteArray& t, int n) {
    return t.leftJustified(n, ' ', true);
}
