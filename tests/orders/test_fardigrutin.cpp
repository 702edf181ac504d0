// The finishing step as a routine: a document filled by hand and a window stand-in that records what it is
// told, with no order window at all.
#include "core/dialoger.h"
#include "orders/fardigstallning.h"
#include "test_ordermiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records the finishing step's questions in the order they come.
class Fonsterattrapp : public Fardigstallningsfonster {
public:
    QStringList anrop;
    void visaOrdernummer() override { anrop << u"visaOrdernummer"_s; }
    void visaOrdertyp() override { anrop << u"visaOrdertyp"_s; }
    void visaFoljesedelnummer(int64_t) override { anrop << u"visaFoljesedelnummer"_s; }
    void visaLagratMeddelande(const QString&) override { anrop << u"visaLagratMeddelande"_s; }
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
        d.Ordernummer = u"1001"_s;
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
