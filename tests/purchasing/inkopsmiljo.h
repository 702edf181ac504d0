#pragma once
// A company for the purchasing tests: every table, the work tables, the work date 2010-06-18, and helpers
// that store suppliers, products and the number series and read the stored orders, stock and stock log back.
#include "core/databas.h"
#include "printing/utskrposition.h"
#include "purchasing/bestallningsdokument.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <ostream>

// The built-in invoice layout, as the session holds a loaded one (the printout borrows its positions).
inline void standardfaktura(Session& s) {
    Positionslayout* l = positionslayout(s, fakturatyp);
    const QList<Standardposition>& std = standardpositioner(fakturatyp);
    for (qsizetype i = 0; i < std.size() && i + 1 <= l->sistarad(); ++i)
        l->rader[size_t(i) + 1] = {std[i].namn, double(std[i].xpos), double(std[i].ypos), std[i].svenska,
                                   std[i].english};
    l->laddad = QStringLiteral("JA");
}

// Another workstation on the same server: a session of its own with its own work tables, made and used on
// one thread. Its connections are closed when it goes.
struct Arbetsplats {
    explicit Arbetsplats(const Session& annan) : s(annan) { skapaallaarbetstabeller(s); }
    ~Arbetsplats() {
        stangAnslutningar();
        QSqlDatabase::removeDatabase(s.lokalanslutning());
    }
    Arbetsplats(const Arbetsplats&) = delete;
    Arbetsplats& operator=(const Arbetsplats&) = delete;
    Session s;
    Bestallningsdokument d;
};

class InkopDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        s().arbetsdatum = QStringLiteral("2010-06-18");
        s().behorighetsniva = 1;
    }

    void serie(double nasta, const QString& klient = {}) {
        rad(QStringLiteral("nummerserier"), {QStringLiteral("Serienamn"), QStringLiteral("Next1")},
            {bestserie, nasta}, klient);
    }
    double nasta() {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"),
            {s().klientid, bestserie});
        return r.tom() ? -1 : r.tal(0, QStringLiteral("Next1"));
    }
    // A product with its purchase price, price factor and stock, and further columns.
    void produkt(const QString& nr, const QString& namn, double inpris, double pf, QVariant antal,
                 const QStringList& kolumner = {}, Parametrar varden = {}, const QString& klient = {}) {
        varden = Parametrar{nr, namn, inpris, pf, antal} + varden;
        rad(QStringLiteral("Produktreg"),
            QStringList{QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Inpris"),
                        QStringLiteral("Prisfaktor"), QStringLiteral("Antal")} +
                kolumner,
            varden, klient);
    }
    void leverantor(const QString& namn, const QStringList& kolumner = {}, Parametrar varden = {}) {
        varden.prepend(namn);
        rad(QStringLiteral("levreg"), QStringList{QStringLiteral("Levnamn")} + kolumner, varden);
    }
    // The stock of a product; NaN when the company has none.
    double lager(const QString& nr, const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Antal FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"),
            {klient.isEmpty() ? s().klientid : klient, nr});
        return r.tom() ? std::nan("") : r.tal(0, QStringLiteral("Antal"));
    }
    // The stored rows of an order, by Ordning.
    Resultat lagrad(const QString& nummer, const QString& klient = {}) {
        return serverlasning(
            s(),
            QStringLiteral(
                "SELECT * FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ? ORDER BY Ordning"),
            {klient.isEmpty() ? s().klientid : klient, nummer});
    }
    Resultat lagerlogg() {
        return serverlasning(
            s(),
            QStringLiteral(
                "SELECT prodnr, ID, Datum, Antal FROM lagerlogg WHERE clientid = ? ORDER BY prodnr"),
            {s().klientid});
    }
    // A line of the order in the window.
    int64_t rad(const QString& nr, double antal, double antlev,
                const QString& status = QStringLiteral("Reg")) {
        Bestallningsrad r;
        r.Prodnummer = nr;
        r.bestnr = QStringLiteral("L-") + nr;
        r.Prodnamn = QStringLiteral("Namn ") + nr;
        r.Antal = antal;
        r.Antlev = antlev;
        r.PF = 1;
        r.inpris = Money::kronor(10);
        r.summa = Money::kronor(10) * antal;
        r.Status = status;
        return laggtillbestrad(s(), r);
    }
    using DbTest::rad;
};
