// Window activation: coming back from another window of the program counts, coming back from the
// window's own message box or from another program does not.
#include "core/fonster/aktivering.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

void aktivera(QWidget* w, int rad = __builtin_LINE()) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << rad;
    QApplication::processEvents();
}

TEST(Aktivering, RaknasVidForstaVisningOchVidAterkomstFranAnnatFonster) {
    auto fonster = std::make_unique<QWidget>(nullptr, Qt::Window);
    auto annat = std::make_unique<QWidget>(nullptr, Qt::Window);
    int aktiveringar = 0;
    foljAktivering(fonster.get(), [&] { ++aktiveringar; });

    aktivera(fonster.get());
    EXPECT_EQ(aktiveringar, 1);
    aktivera(annat.get());
    aktivera(fonster.get());
    EXPECT_EQ(aktiveringar, 2);

    // Its own message box closing gives the focus back: no activation.
    auto* ruta = new QMessageBox(QMessageBox::Information, QStringLiteral("Meddelande"),
                                 QStringLiteral("Text"), QMessageBox::Ok, fonster.get());
    aktivera(ruta);
    ruta->close();
    delete ruta;
    aktivera(fonster.get());
    EXPECT_EQ(aktiveringar, 2);

    // The program getting the focus back from another program while this window was the active one: the
    // window system activates it again, which is no activation of the program's own.
    QEvent tillbaka(QEvent::WindowActivate);
    QApplication::sendEvent(fonster.get(), &tillbaka);
    EXPECT_EQ(aktiveringar, 2);

    // Hidden and shown again: an activation, as coming from another window.
    fonster->hide();
    fonster->show();
    QApplication::sendEvent(fonster.get(), &tillbaka);
    EXPECT_EQ(aktiveringar, 3);
}

TEST(Aktivering, EttStangtFonsterGloms) {
    int aktiveringar = 0;
    {
        QWidget fonster(nullptr, Qt::Window);
        foljAktivering(&fonster, [&] { ++aktiveringar; });
        aktivera(&fonster);
    }
    QWidget annat(nullptr, Qt::Window);
    aktivera(&annat);
    EXPECT_EQ(aktiveringar, 1);
}

} // namespace
