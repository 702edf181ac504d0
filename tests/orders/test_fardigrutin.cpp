// The finishing step as a routine: a document filled by hand and a window stand-in that records what it is
// told, with no order window at all.
#include "core/dialoger.h"
#include "orders/fardigstallning.h"
#include "orders/folje.h"
#include "orders/lagrade.h"
#include "test_ordermiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records the finishing step's questions in the order they come.
class Fonsterattrapp : public Fardigstallningsfonster {
public:
    QStringList anrop;
    QStringList meddelanden; // what visaLagratMeddelande showed
    void visaOrdernummer() override { anrop << u"visaOrdernummer"_s; }
    void visaOrdertyp() override { anrop << u"visaOrdertyp"_s; }
    void visaFoljesedelnummer(int64_t) override { anrop << u"visaFoljesedelnummer"_s; }
    void visaLagratMeddelande(const QString& t) override {
        anrop << u"visaLagratMeddelande"_s;
        meddelanden << t;
    }
    void visaFramsteg(int) override {}
    void fokusVarref() override { anrop << u"fokusVarref"_s; }
    void fokusBetalningssatt() override { anrop << u"fokusBetalningssatt"_s; }
    void fokusBetalningsbox(Betalningsbox) override { anrop << u"fokusBetalningsbox"_s; }
    void avslutaRedigering() override {}
    void nyOrder() override { anrop << u"nyOrder"_s; }
    void nyttKlick() override { anrop << u"nyttKlick"_s; }
    void valjForsaljningstyp(Forsaljningstyp) override { anrop << u"valjForsaljningstyp"_s; }
    void serienAvslutad() override { anrop << u"serienAvslutad"_s; }
    void oppnaSammanstallning() override { anrop << u"oppnaSammanstallning"_s; }
};

class FardigrutinDb : public OrderDb {
protected:
    void SetUp() override {
        OrderDb::SetUp();
        dialogtest::rensaVisade();
        serie(u"Nästa ordernummer"_s, 1001);
        lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer, Antal, Summa) "
                            "VALUES (1, 'P1', 2, 400)"_s);
        // The series' next number, as New order shows it.
        d.forhandsnummer = d.Ordernummer = u"1001"_s;
        d.Kundnummer = u"10"_s;
        d.Kundnamn = u"Färghuset AB"_s;
        d.Varref = u"Anna Ek"_s;
        d.Ordertyp = u"Standard"_s;
        d.Kreditdagar = u"30"_s;
        d.Momstyp = u"1"_s;
        d.utskriftstyp = Utskriftstyp::Faktura;
        d.Totaltfalt = Money::kronor(500);
    }

    Orderdokument d;
    Fonsterattrapp f;
};

} // namespace

TEST_F(FardigrutinDb, UtanVarReferensGorUtskriftenIngenting) {
    d.Varref.clear();
    utskrift(s(), d, f);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Obligatorisk 'Vår referens'!"_s});
    EXPECT_EQ(f.anrop, QStringList{u"fokusVarref"_s});
    EXPECT_EQ(nastaI(u"Nästa ordernummer"_s), 1001);
    EXPECT_FALSE(d.franutskrift);
}

TEST_F(FardigrutinDb, SparaTarOrdernumretEnGangOchLagrarDokumentet) {
    spara(s(), d, f);
    EXPECT_EQ(d.Ordernummer, u"1001"_s);
    EXPECT_EQ(d.egetOrdernummer, u"1001"_s);
    EXPECT_EQ(f.anrop, QStringList{u"visaOrdernummer"_s});
    EXPECT_EQ(nastaI(u"Nästa ordernummer"_s), 1002);
    const Resultat r = serverlasning(
        s(),
        u"SELECT Kundnummer, Kundnamn, Produktnummer FROM Ordrar WHERE clientid = ? AND Ordernummer = ?"_s,
        {s().klientid, u"1001"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), u"Färghuset AB"_s);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"P1"_s);
    // A second save keeps the number the order took, and the window is told nothing new.
    spara(s(), d, f);
    EXPECT_EQ(nastaI(u"Nästa ordernummer"_s), 1002);
    EXPECT_EQ(f.anrop.size(), 1);
    EXPECT_EQ(antal(u"Ordrar"_s), 1);
    EXPECT_FALSE(d.fardigstalls);
}

// Spara, and the delete button on a fetched delivery note, run the sale's posting: when the server breaks it
// off (a deadlock, told by its SQLSTATE whatever the server's language), it runs again whole. Broken off
// once: stored or taken out once, and what the posting tells the clerk ("Raderar följesedel") shown once,
// after the commit. Broken off every time: the program's words, nothing stored or taken out, and no message
// of a deletion that did not happen.
TEST_F(FardigrutinDb, SparaOchRaderaAvbrutnaAvServernKorsOmHelaOchSagerDetEnGang) {
    struct Fall {
        const char* namn;
        bool radera;
        int brytningar;
    };
    const Fall fall[] = {
        {"Spara, avbruten en gång", false, 1},
        {"Spara, avbruten varje gång", false, 1000},
        {"Radera följesedel, avbruten en gång", true, 1},
        {"Radera följesedel, avbruten varje gång", true, 1000},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.namn);
        const bool lyckas = c.brytningar == 1;
        miljo->kor(u"DELETE FROM Ordrar"_s);
        miljo->kor(u"DELETE FROM Foljesedlar"_s);
        Orderdokument dok = d;
        if (c.radera) {
            Postningshuvud h;
            h.Ordernummer = u"1001"_s;
            h.Kundnummer = u"10"_s;
            h.Kundnamn = u"Färghuset AB"_s;
            sparafolje(s(), u"3001"_s, h, lasrader(s()));
            tomkundvagn(s());
            dok.lagrattyp = Lagrattyp::Foljesedel;
            dok.nyorder = false;
            dok.Ordernummer = u"3001"_s;
            ASSERT_TRUE(foljehamta(s(), dok, u"3001"_s, false).hittad);
            dialogtest::svaraJa();
        }
        dialogtest::rensaVisade();
        Fonsterattrapp fonster;
        int korningar = 0;
        ipostning() = [&] {
            if (++korningar <= c.brytningar)
                throw DbFel::franPostgres(u"FEL:  deadlock upptäckt"_s, u"40P01"_s);
        };
        if (c.radera)
            EXPECT_EQ(radera(s(), dok, fonster), lyckas);
        else
            spara(s(), dok, fonster);
        ipostning() = {};
        EXPECT_EQ(antal(u"Foljesedlar"_s), c.radera && !lyckas ? 1 : 0);
        EXPECT_EQ(antal(u"Ordrar"_s), !c.radera && lyckas ? 1 : 0);
        QStringList visade = dialogtest::visadeTexter();
        if (c.radera) visade.removeAll(u"Vill du verkligen ta bort följesedeln ?"_s);
        if (lyckas) {
            EXPECT_EQ(korningar, 2);
            EXPECT_EQ(visade, QStringList());
            EXPECT_EQ(fonster.meddelanden,
                      c.radera ? QStringList{u"Raderar följesedel 3001"_s} : QStringList());
        } else {
            EXPECT_LT(korningar, 10);
            EXPECT_EQ(visade, QStringList{(c.radera ? u"Följesedeln kunde inte tas bort: "_s
                                                    : u"Ordern kunde inte sparas: "_s) +
                                          databasenUpptagen()});
            EXPECT_EQ(fonster.meddelanden, QStringList());
        }
        tomkundvagn(s());
        lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer, Antal, Summa) "
                            "VALUES (1, 'P1', 2, 400)"_s);
    }
}
