// The extra-text window driven as a user: the text lives in the session, the window only edits it.
#include "core/fonster/extratext.h"
#include "setupmiljo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ExtratextDb : public SetupDb {
protected:
    void SetUp() override {
        SetupDb::SetUp();
        registreraFonster(u"Extratext"_s, [](Session& s, QWidget* p) { return new Extratext(s, p); });
    }
    Extratext* oppna() {
        auto* w = qobject_cast<Extratext*>(oppnaFonster(u"Extratext"_s, s()));
        if (w) w->Form_Activate(); // what becoming the active window does
        return w;
    }
};

TEST_F(ExtratextDb, GodkandTextVisasIgenTillsNyOrderTommerDen) {
    Extratext* w = oppna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Extratext"_s);
    EXPECT_EQ(w->Avsluta->text(), u"Godkänna texten"_s);
    EXPECT_EQ(
        w->Label1->text(),
        u"OBS: Denna text skrivs ut på fakturan men sparas inte  Skriv inte längre rader än de får plats!!"_s);
    EXPECT_EQ(w->xtext->toPlainText(), QString());

    tangenter(w->xtext, u"Leverans vecka 12"_s);
    QTest::keyClick(w->xtext, Qt::Key_Return);
    tangenter(w->xtext, u"Ring före"_s);
    QTest::mouseClick(w->Avsluta, Qt::LeftButton);
    EXPECT_EQ(s().orderextratext, u"Leverans vecka 12\nRing före"_s);
    EXPECT_FALSE(w->isVisible()); // hidden, not unloaded

    Extratext* igen = oppna();
    EXPECT_EQ(igen, w);
    EXPECT_EQ(igen->xtext->toPlainText(), u"Leverans vecka 12\nRing före"_s);

    // The order window starts a new order.
    s().orderextratext.clear();
    igen->hide();
    EXPECT_EQ(oppna()->xtext->toPlainText(), QString());
}

TEST_F(ExtratextDb, StangtFonsterBeharGodkandText) {
    s().orderextratext = u"Godkänd förut"_s;
    Extratext* w = oppna();
    ASSERT_NE(w, nullptr);
    w->xtext->setPlainText(u"Ändrat men inte godkänt"_s);
    QPointer<Extratext> stangt(w);
    w->close(); // by the window's frame: the window is unloaded
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stangt.isNull());
    EXPECT_EQ(s().orderextratext, u"Godkänd förut"_s);
    EXPECT_EQ(oppna()->xtext->toPlainText(), u"Godkänd förut"_s);
}

} // namespace
