#pragma once
// A company set up to finish sales from the order window: customers with and without credit, products in
// stock, the number series of every document, two invoice copies, the built-in print layouts, and every
// print recorded.
#include "core/foretagsfil.h"
#include "orders/fardigstallning.h"
#include "orders/fonster/orderfonster.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "test_ordermiljo.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <utility>

using namespace Qt::StringLiterals;

// The company's settings for finished documents: copies, stock mode "Fakt" with its log, VAT 25 %.
inline void fardiginstallningar(Session& s) {
    s.ftgantalfaktura = 2;
    s.ftgantalkvitto = 1;
    s.ftgantalfoljesedel = 2;
    s.ftglagerup = u"Fakt"_s;
    s.ftglagerred = 1;
    s.ftgmoms1 = 25;
    s.ftgfirmanamn = u"Färghuset i Umeå AB"_s;
}

class FardigstallningDb : public OrderfonsterDb {
protected:
    void SetUp() override {
        OrderfonsterDb::SetUp();
        kopplafardigstallning();
        sparatTryck = ordertryck();
        // The prints that other parts of the program supply: here they print nothing and succeed.
        for (Ordertryck::Tryck* t :
             {&ordertryck().skrivkontantkvitto, &ordertryck().skrivplocksedel, &ordertryck().skrivoffert,
              &ordertryck().skrivorderbekraftelse, &ordertryck().skrivfullorderbekraftelse})
            if (!*t)
                *t = [](Session&, Skrivare&, const Dokumenthuvud&) {
                    return Dokumentutfall{.skriven = true};
                };
        serie(u"Nästa ordernummer"_s, 1001);
        serie(u"Nästa Fakturanummer"_s, 5001);
        serie(u"Nästa räkningsnummer"_s, 7001);
        serie(u"Nästa Följesedelnummer"_s, 3001);
        kund(u"10"_s, u"Färghuset AB"_s, {u"Adress1"_s, u"Ort"_s, u"Kreditdagar"_s},
             {u"Storgatan 1"_s, u"Umeå"_s, 30});
        kund(u"20"_s, u"Måleri Berg"_s, {u"Kreditdagar"_s}, {0});
        produkt(u"P1"_s, u"Täckfärg vit 3L"_s, 200, 120, 1, {u"Enhet"_s, u"Konto"_s, u"Antal"_s},
                {u"st"_s, u"3010"_s, 50});
        produkt(u"P2"_s, u"Pensel 50 mm"_s, 25, 10, 1, {u"Konto"_s, u"Antal"_s}, {u"3010"_s, 40});
        produkt(u"P4"_s, u"Spackel"_s, 124, 60, 1, {u"Antal"_s}, {10});
        fardiginstallningar(s());
        for (const QString& typ : {fakturatyp, foljesedeltyp, kvittotyp})
            aterstallpositioner(s(), typ);
    }
    void TearDown() override {
        ipostning() = {};
        ordertryck() = sparatTryck;
        OrderfonsterDb::TearDown();
    }

    // The window with a customer in the header, our reference, and the rows (product, quantity) in the grid.
    Orderreg& order(const QString& kundnr, const QList<std::pair<QString, QString>>& rader) {
        oppna();
        if (!kundnr.isEmpty()) skriv(barn<QLineEdit>(*w, u"Kundnummer"_s), kundnr);
        skriv(barn<QLineEdit>(*w, u"Vårref"_s), u"Anna Ek"_s, false);
        for (int i = 0; i < rader.size(); ++i) {
            cell(i, KolProduktnummer, rader[i].first);
            cell(i, KolAntal, rader[i].second);
        }
        return *w;
    }
    void skrivut(QRadioButton* typ) {
        klicka(typ);
        klicka(barn<QPushButton>(*w, u"Utskrift"_s));
    }

    // The company's local file where back orders are kept, with its table of back-order rows.
    void restfil() {
        const QString fil = foretagsfilvag(s());
        QDir().mkpath(QFileInfo(fil).path());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"restfil"_s);
            db.setDatabaseName(fil);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u"CREATE TABLE Ordrar (ClientID TEXT, Ordernummer TEXT, produktnummer TEXT, "
                               "antal REAL, Ordertid TEXT)"_s));
        }
        QSqlDatabase::removeDatabase(u"restfil"_s);
    }
    double nasta(const QString& serienamn) { return nastaI(serienamn); }
    QStringList kolumn(const QString& sql, const QString& namn, const Parametrar& p = {}) {
        const Resultat r = serverlasning(s(), sql, p);
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << r.text(i, namn);
        return ut;
    }
    double lager(const QString& nr) {
        return serverlasning(s(), u"SELECT Antal FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"_s,
                             {s().klientid, nr})
            .tal(0, u"Antal"_s);
    }
    // Everything a finished sale can write, as one text: row counts, the number series and the stock.
    QString allaTabeller() {
        QStringList bild;
        for (const char* t : {"Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv", "Ordrar",
                              "Foljesedlar", "Levadress"})
            bild << u"%1=%2"_s.arg(QLatin1String(t)).arg(antal(QLatin1String(t)));
        bild << kolumn(u"SELECT Serienamn, Next1 FROM nummerserier ORDER BY Serienamn"_s, u"Next1"_s);
        bild << kolumn(u"SELECT Prodnummer, Antal FROM Produktreg ORDER BY Prodnummer"_s, u"Antal"_s);
        return bild.join(u' ');
    }
    QStringList texter() const {
        QStringList t;
        for (const Dokument& d : inspelning.dokument)
            for (const Ritpost& p : d.allaTexter())
                t << p.text;
        return t;
    }

    Inspelning inspelning;
    Ordertryck sparatTryck;
};
