// Pictures of the supplier windows, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_suppliers --gtest_filter='Skarmbilder*'
//
// The supplier register, the search list after a search, the ledger with its listing and the adjustment
// panel open, and the supplier list in the preview; the ledger's bank giro payment with a row unmarked, its
// approval question and the message that stops a run. Without BRISKO_SKARMBILDER the test is skipped.
#include "core/fonster/fonster.h"
#include "levmiljo.h"
#include "printing/fonster/skriv.h"
#include "printing/utskriftsenhet.h"
#include "suppliers/fonster/levlista.h"
#include "suppliers/fonster/levreg.h"
#include "suppliers/fonster/levresreg.h"
#include "suppliers/fonster/registrering.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQueryModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SkarmbilderDb : public LevDb {
protected:
    void SetUp() override {
        LevDb::SetUp();
        katalog_ = qEnvironmentVariable("BRISKO_SKARMBILDER");
        if (katalog_.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
        QDir().mkpath(katalog_);
        registreraLeverantorsfonster();
        s().rakenskapsid = u"2010"_s;
        s().klientid = u"FH"_s;
        lev(u"Alcro-Beckers Färg AB"_s,
            {u"Adress1"_s, u"Postnummer"_s, u"Ort"_s, u"Telefon"_s, u"Telefax"_s, u"Kreditdagar"_s,
             u"Bankgiro"_s, u"Postgiro"_s, u"Kontaktperson"_s, u"Valuta"_s, u"Stdlevdagar"_s, u"Vartkundnr"_s,
             u"email"_s},
            {u"Industrivägen 12"_s, u"171 48"_s, u"Solna"_s, u"08-555 123 00"_s, u"08-555 123 01"_s, 30,
             u"5050-1055"_s, u"12345-6"_s, u"Åsa Lindqvist"_s, u"SEK"_s, 5, u"K-10042"_s,
             u"order@exempel.se"_s});
        const char* namn[] = {"Beckers Måleri", "Colorama Grossist", "Flügger Färg",      "Jotun Sverige",
                              "Nordsjö Proffs", "Teknos AB",         "Tikkurila Sverige", "Östgöta Pensel"};
        for (const char* n : namn)
            lev(QString::fromUtf8(n), {u"Ort"_s, u"Telefon"_s, u"Bankgiro"_s},
                {u"Stockholm"_s, u"08-123 45 67"_s, u"5050-2000"_s});
        for (int i = 0; i < 12; ++i)
            levres(u"2010-%1"_s.arg(i + 1, 4, 10, QLatin1Char('0')), QString::fromUtf8(namn[i % 8]),
                   u"2010-05-%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')),
                   u"2010-06-%1"_s.arg(i * 2 + 5, 2, 10, QLatin1Char('0')), 1234.5 * (i + 1), u"5050-2000"_s);
    }
    void spara(QWidget* w, const QString& namn) { sparaSkarmbild(w, katalog_, namn); }
    QString katalog_;
};

TEST_F(SkarmbilderDb, Leverantorsfonstren) {
    auto* r = qobject_cast<Levreg*>(oppnaFonster(u"Levreg"_s, s()));
    ASSERT_NE(r, nullptr);
    spara(r, u"levreg"_s);
    r->Utsk->trigger();
    if (QWidget* p = oppetFonster(u"skriv"_s, s())) spara(p, u"leverantorlista"_s);

    s().anropandeform = u"Prodreg"_s;
    auto* l = qobject_cast<Levlista*>(oppnaFonster(u"Levlista"_s, s()));
    ASSERT_NE(l, nullptr);
    l->namnsok->setText(QString());
    l->namnsok_Enter();
    spara(l, u"levlista"_s);

    auto* f = qobject_cast<Levresreg*>(oppnaFonster(u"Levresreg"_s, s()));
    ASSERT_NE(f, nullptr);
    spara(f, u"levresreg"_s);
    f->bankgirooption->click();
    f->urvaltext_Enter();
    f->just->trigger();
    f->LNR->setText(u"2010-0003"_s);
    f->sok_Click();
    spara(f, u"levresreg-justering"_s);
    for (const char* n : {"Levreg", "Levlista", "Levresreg", "skriv"})
        delete oppetFonster(QLatin1String(n), s());
}

TEST_F(SkarmbilderDb, Betalningskorningen) {
    s().ftgbankgiro = u"5050-1055"_s;
    auto* f = qobject_cast<Levresreg*>(oppnaFonster(u"Levresreg"_s, s()));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    f->bankgirooption->click();
    f->urvaltext->setText(u"2010-06-20"_s);
    f->urvaltext_Enter();
    f->TDBGrid1->setFocus();
    f->TDBGrid1->setCurrentIndex(f->Data1->index(1, Levresreg::KolLevnamn));
    QTest::keyClick(f->TDBGrid1, Qt::Key_F5);
    spara(f, u"levresreg-bankgiro"_s);

    // The questions as the desktop shows them, with the texts the run gave the dialog layer.
    const auto rita = [&](const QString& namn, QMessageBox::Icon ikon, QMessageBox::StandardButtons knappar) {
        ASSERT_FALSE(dialogtest::visade().isEmpty());
        const dialogtest::Visat v = dialogtest::visade().last();
        QMessageBox box(ikon, v.titel, v.text, knappar, f);
        box.show();
        QApplication::processEvents();
        spara(&box, namn);
    };
    Inspelning insp;
    f->Utskrifter->click(); // no answer: Cancel
    rita(u"levresreg-godkann"_s, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel);
    s().ftgbankgiro = u"5050-10S5"_s;
    f->Utskrifter->click();
    rita(u"levresreg-stopp"_s, QMessageBox::Critical, QMessageBox::Ok);
    delete f;
}

} // namespace
