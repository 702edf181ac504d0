#pragma once
// A company's stored order 77 of customer 10, P1 x 3 at 200 and P2 x 1 at 25, and what the order window does
// with it as the user works: fetched by its number, finished as an invoice, receipt or delivery note, and
// what is then stored, archived, charged and left in stock.
#include "orders/ordertal.h"
#include "test_fardigmiljo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class RestleveransDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
        miljo->kor(u"UPDATE Produktreg SET Antal = 50"_s);
    }
    // A stored order line of customer 10 with its back order.
    void orderrad(const QString& nr, const QString& produkt, double antal, double apris, int ordning,
                  double rest = 0) {
        rad(u"Ordrar"_s,
            {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
             u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s, u"Erreferens"_s,
             u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s, u"Rest"_s},
            {nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1, u"3010"_s,
             u"Anna Ek"_s, u"Per Berg"_s, 1, 30, u"Standard"_s, ordning, rest});
    }
    void order77(double rest) {
        orderrad(u"77"_s, u"P1"_s, 3, 200, 1, rest);
        orderrad(u"77"_s, u"P2"_s, 1, 25, 2);
    }
    // A stored delivery note line of customer 10, made from order 77.
    void foljesedelrad(const QString& nr, const QString& produkt, double antal, double apris, int ordning,
                       double rest = 0) {
        rad(u"Foljesedlar"_s,
            {u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s, u"Kundnamn"_s,
             u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s,
             u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s, u"Rest"_s},
            {nr, u"77"_s, u"2010-06-02"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1, u"3010"_s,
             u"Anna Ek"_s, 1, 30, u"Standard"_s, ordning, rest});
    }
    // Nothing sold or stored yet and every product 50 in stock, as each case of a test starts.
    void nyDag() {
        for (const char* t :
             {"Ordrar", "Foljesedlar", "Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv"})
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        miljo->kor(u"UPDATE Produktreg SET Antal = 50"_s);
    }
    Orderreg& nyttFonster() {
        delete w;
        w = nullptr;
        return oppna();
    }
    // Fetches a stored document by its number, as the user does: the search option, the number and Enter.
    void hamta(Orderreg& o, bool foljesedel, const QString& nr) {
        klicka(barn<QRadioButton>(o, foljesedel ? u"FoljOption"_s : u"OrdOption"_s));
        skriv(barn<QLineEdit>(o, u"Ordernummer"_s), nr);
    }
    // Finishes the document as the user does: the print type (a receipt paid in cash, the total), Utskrift
    // and the approval of an invoice.
    void avsluta(Orderreg& o, const QString& typ) {
        dialogtest::svaraJa();
        klicka(barn<QRadioButton>(o, typ));
        if (typ == kvitto) {
            if (!barn<QCheckBox>(o, u"kontantbet"_s)->isChecked())
                klicka(barn<QCheckBox>(o, u"kontantbet"_s));
            skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), totalt(o));
        }
        klicka(barn<QPushButton>(o, u"Utskrift"_s));
    }
    QString totalt(Orderreg& o) { return barn<QLabel>(o, u"Totaltfält"_s)->text(); }
    // What the customer has been charged, with VAT: the invoices' receivables and the receipts' cash.
    Money debiterat() {
        Money m;
        const Resultat k = serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres"_s);
        for (int i = 0; i < k.antal(); ++i)
            m += k.belopp(i, u"Fakturabelopp"_s);
        const Resultat b = serverlasning(s(), u"SELECT Belopp FROM Kassabok"_s);
        for (int i = 0; i < b.antal(); ++i)
            m += b.belopp(i, u"Belopp"_s);
        return m;
    }
    // What is stored under a number: product, quantity and back order of each row.
    QStringList lagrad(const QString& tabell, const QString& nyckel, const QString& nr) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Produktnummer, Antal, Rest FROM %1 WHERE clientid = ? AND %2 = ? ORDER BY Ordning"_s.arg(
                tabell, nyckel),
            {s().klientid, nr});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << u"%1 %2 %3"_s.arg(r.text(i, u"Produktnummer"_s))
                      .arg(r.tal(i, u"Antal"_s))
                      .arg(r.tal(i, u"Rest"_s));
        return ut;
    }
    QStringList ordern(const QString& nr) { return lagrad(u"Ordrar"_s, u"Ordernummer"_s, nr); }
    // The archived lines as the statistics count them: quantity delivered and amount, per product.
    QStringList arkiverat() {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Produktnummer, Antal, Rest, Radsumma FROM Orderarkiv ORDER BY Rakningsnummer, Ordning"_s);
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << u"%1 %2 %3"_s.arg(r.text(i, u"Produktnummer"_s))
                      .arg(r.tal(i, u"Antal"_s) - r.tal(i, u"Rest"_s))
                      .arg(pengatext(r.belopp(i, u"Radsumma"_s)));
        return ut;
    }
    const QString faktura = u"Fakturaoption"_s, kvitto = u"Räkningoption"_s, folje = u"Följesedeloption"_s;
};
