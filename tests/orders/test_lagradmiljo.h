#pragma once
// The order window finishing stored documents as the user does it: fetch a document by its number, finish or
// save it by the print type, and count the copies printed. Shared by the tests of stored documents.
#include "test_fardigmiljo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <utility>

class LagradMiljo : public FardigstallningDb {
protected:
    // Fetches a stored document by its number, as the user does: the search option, the number and Enter.
    void hamta(Orderreg& o, bool foljesedel, const QString& nr) {
        klicka(barn<QRadioButton>(o, foljesedel ? u"FoljOption"_s : u"OrdOption"_s));
        skriv(barn<QLineEdit>(o, u"Ordernummer"_s), nr);
    }
    // Finishes or saves the document in the window as the user does: the print type (for a receipt or
    // deposit the cash paid), Utskrift and the approval of an invoice; or Spara.
    void avsluta(Orderreg& o, const QString& atgard) {
        dialogtest::svaraJa();
        if (atgard == spara) {
            klicka(barn<QPushButton>(o, u"Spara"_s));
            return;
        }
        if (atgard == handpenning)
            skriv(barn<QLineEdit>(o, u"HP"_s), u"100"_s);
        else
            klicka(barn<QRadioButton>(o, atgard));
        if (atgard == kvitto || atgard == handpenning) {
            if (!barn<QCheckBox>(o, u"kontantbet"_s)->isChecked())
                klicka(barn<QCheckBox>(o, u"kontantbet"_s));
            skriv(barn<QLineEdit>(o, u"kontantbelopp"_s),
                  atgard == kvitto ? barn<QLabel>(o, u"Totaltfält"_s)->text() : u"100"_s);
        }
        klicka(barn<QPushButton>(o, u"Utskrift"_s));
    }
    // Counts every copy any road prints from here on; efterForstaKopian runs once, after the next copy.
    const int& raknaUtskrifter() {
        Ordertryck& t = ordertryck();
        for (Ordertryck::Tryck* tryck :
             {&t.skrivfaktura, &t.skrivfoljesedel, &t.skrivkvittoremsa, &t.skrivkontantkvitto,
              &t.skrivplocksedel, &t.skrivoffert, &t.skrivorderbekraftelse, &t.skrivfullorderbekraftelse})
            if (*tryck)
                *tryck = [this, f = *tryck](Session& s, Skrivare& p, const Dokumenthuvud& h) {
                    ++utskrifter_;
                    const Dokumentutfall u = f(s, p, h);
                    if (efterForstaKopian) std::exchange(efterForstaKopian, {})();
                    return u;
                };
        return utskrifter_;
    }
    const QString faktura = u"Fakturaoption"_s, kvitto = u"Räkningoption"_s, folje = u"Följesedeloption"_s;
    const QString spara = u"Spara"_s, handpenning = u"Handpenning"_s;
    int utskrifter_ = 0;
    std::function<void()> efterForstaKopian;
};
