#pragma once
// A company for the document prints: the tables the prints read, the built-in layouts in the session, a
// cart filled row by row, and readers of what a print drew (texts with their places in millimetres).
#include "core/databas.h"
#include "documents/dokumenthuvud.h"
#include "printing/dokument.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

// Where a text placed at millimetres times 57 twips lands, in millimetres.
inline double tw(double mm) {
    return twipsTillMm(mm * 57);
}

// The built-in layout of a kind, as the session holds a loaded layout.
inline void standardlayout(Session& s, const QString& typ) {
    Positionslayout* l = positionslayout(s, typ);
    const QList<Standardposition>& std = standardpositioner(typ);
    for (qsizetype i = 0; i < std.size() && i + 1 <= l->sistarad(); ++i) {
        const Standardposition& p = std[i];
        l->rader[size_t(i) + 1] = {p.namn, double(p.xpos), double(p.ypos), p.svenska, p.english};
    }
    l->laddad = QStringLiteral("JA");
}

class DokumentDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"Levadress", "Produktreg", "farliggods"})
            skapatabell(s(), QString::fromLatin1(t));
        skapaarbetstabell(s(), QStringLiteral("kundvagn"));
        standardlayout(s(), fakturatyp);
        standardlayout(s(), foljesedeltyp);
        s().ftgorderformat = QStringLiteral("Normal");
        s().ftgfirmanamn = QStringLiteral("Färghuset AB");
        s().ftgadress1 = QStringLiteral("Storgatan 1");
        s().ftgtelefon = QStringLiteral("010-123 45");
        s().ftgbankgiro = QStringLiteral("123-4567");
        s().ftgpostgiro = QStringLiteral("98 76 54-3");
        s().ftgmoms1 = 25;
        s().aktkundvaluta = QStringLiteral("SEK");
    }

    // A cart row with its product number, name and quantity, and further columns.
    void rad(const QString& nr, const QString& namn, double antal, const QStringList& kolumner = {},
             const Parametrar& varden = {}) {
        QStringList k{QStringLiteral("Produktnummer"), QStringLiteral("Produktnamn"),
                      QStringLiteral("Antal")};
        k += kolumner;
        Parametrar v{nr, namn, antal};
        v += varden;
        QStringList platser;
        for (qsizetype i = 0; i < k.size(); ++i)
            platser << QStringLiteral("?");
        lokalskrivning(
            s(),
            QStringLiteral("INSERT INTO kundvagn (%1) VALUES (%2)").arg(k.join(u','), platser.join(u',')), v);
    }
    void levadress(const QString& order, const QString& r1, const QString& r2, const QString& r3) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO Levadress (clientid, Ordernummer, Levadress1, Levadress2, Levadress3) "
                       "VALUES (?, ?, ?, ?, ?)"),
                   {s().klientid, order, r1, r2, r3});
    }
    void produkt(const QString& nr, const QString& namn, double prisfaktor) {
        miljo->kor(
            QStringLiteral(
                "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Prisfaktor) VALUES (?, ?, ?, ?)"),
            {s().klientid, nr, namn, prisfaktor});
    }

    // A header of an invoice to a customer with 30 credit days and a total of 1 250,00.
    static Dokumenthuvud huvud() {
        Dokumenthuvud h;
        h.utskriftsnummer = 1234;
        h.kopiatext = QStringLiteral("Original");
        h.Ordernummer = QStringLiteral("5001");
        h.Kundnummer = QStringLiteral("100");
        h.Kundnamn = QStringLiteral("Målarfirman Berg");
        h.adress1 = QStringLiteral("Box 12");
        h.postnummer = QStringLiteral("123 45");
        h.Ort = QStringLiteral("Målarby");
        h.Varref = QStringLiteral("Eva");
        h.Kreditdagar = QStringLiteral("30");
        h.Momstyp = QStringLiteral("1");
        h.Momslabel = QStringLiteral("Moms ");
        h.Ordersummafalt = Money::kronor(1000);
        h.Momsfalt = Money::kronor(250);
        h.Totaltfalt = Money::kronor(1250);
        return h;
    }

    // The header of a cash sale, prices including VAT: 1 250,00 of which 250,00 VAT, receipt number 42.
    static Dokumenthuvud kontanthuvud() {
        Dokumenthuvud h = huvud();
        h.utskriftsnummer = 42;
        h.Kreditdagar = QStringLiteral("0");
        h.Momstyp = QStringLiteral("4");
        h.Momslabel = QStringLiteral("Därav moms ");
        h.Ordersummafalt = Money::kronor(1250);
        h.Momsfalt = Money::kronor(250);
        h.Totaltfalt = Money::kronor(1250);
        return h;
    }

    // What one print drew: the recording of the documents it handed over.
    QList<Dokument> skriv(const std::function<void(Skrivare&)>& utskrift) {
        Inspelning insp;
        Skrivare p(s());
        utskrift(p);
        return insp.dokument;
    }
};

// ------------------------------------------------------------------ reading a drawn document
inline QStringList texter(const Dokument& d, int sida = 0) {
    QStringList t;
    for (const Ritpost& p : sida == 0 ? d.allaTexter() : d.texter(sida))
        t << p.text;
    return t;
}

// The first text that reads exactly so (on page sida, 0: any page).
inline std::optional<Ritpost> hitta(const Dokument& d, const QString& text, int sida = 0) {
    for (const Ritpost& p : sida == 0 ? d.allaTexter() : d.texter(sida))
        if (p.text == text) return p;
    return std::nullopt;
}

inline int antal(const Dokument& d, const QString& text) {
    return int(texter(d).count(text));
}

// The texts whose top-left corner is at (x, y) millimetres on page sida.
inline QStringList texterVid(const Dokument& d, int sida, double x, double y, double tol = 0.05) {
    QStringList t;
    for (const Ritpost& p : d.texter(sida))
        if (std::fabs(p.pos.x() - x) <= tol && std::fabs(p.pos.y() - y) <= tol) t << p.text;
    return t;
}

// The right edge of a text in millimetres.
inline double hogerkant(const Ritpost& p) {
    return p.pos.x() + textbreddMm(p.text, p.typsnitt);
}

inline bool nara(double a, double b, double tol = 0.02) {
    return std::fabs(a - b) <= tol;
}
