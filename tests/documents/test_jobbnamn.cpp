// A print reaches the print queue named by its document and number, so a shop's queue shows what is what;
// a PDF print suggests that name as its file name.
#include "documents/faktura.h"
#include "documents/foljesedel.h"
#include "documents/kontantkvitto.h"
#include "documents/orderbekraftelse.h"
#include "documents/plocksedel.h"
#include "documents/servicekvitto.h"
#include "dokumentmiljo.h"

#include "core/dialoger.h"
#include "core/dialogforlopp.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class JobbnamnDb : public DokumentDb {
protected:
    void SetUp() override {
        DokumentDb::SetUp();
        standardlayout(s(), kvittotyp);
        rad(u"P1"_s, u"Penslar"_s, 2);
    }
};

TEST_F(JobbnamnDb, VarjeOrderdokumentHeterSomDokumentetOchDessNummer) {
    using Utskrift = Dokumentutfall (*)(Session&, Skrivare&, const Dokumenthuvud&);
    const struct {
        Utskrift utskrift;
        QString namn;
    } fall[] = {
        {skrivfaktura, u"Faktura 7002"_s},
        {skrivfoljesedel, u"Följesedel 7002"_s},
        {skrivkontantkvitto, u"Kontantkvitto 7002"_s},
        {skrivplocksedel, u"Plocksedel 7002"_s},
        {skrivorderbekraftelse, u"Orderbekräftelse 7002"_s},
        {skrivfullorderbekraftelse, u"Orderbekräftelse 7002"_s},
        {skrivoffert, u"Offert 7002"_s},
        {skrivservicekvitto, u"Servicekvitto 7002"_s},
    };
    Dokumenthuvud h = huvud();
    h.utskriftsnummer = 7002;
    for (const auto& f : fall) {
        const QList<Dokument> d = skriv([&](Skrivare& p) { f.utskrift(s(), p, h); });
        ASSERT_EQ(d.size(), 1) << f.namn.toStdString();
        EXPECT_EQ(d[0].namn(), f.namn);
    }
}

TEST_F(JobbnamnDb, EnPdfUtskriftForeslarDokumentetsNamnSomFilnamn) {
    Dokumenthuvud h = huvud();
    h.utskriftsnummer = 10000;
    Skrivare p(s(), std::make_shared<Pdffil>(QString(), s().programkatalog));
    skrivfaktura(s(), p, h); // the dialog is cancelled: nothing is written
    ASSERT_FALSE(dialogtest::visade().isEmpty());
    EXPECT_EQ(dialogtest::visade().last().typ, u"sparaFil"_s);
    // The dialog opens in the program folder with the document's name as the file's.
    EXPECT_EQ(dialogtest::senasteKatalog(), QDir(s().programkatalog).filePath(u"Faktura 10000.pdf"_s));
}

} // namespace
