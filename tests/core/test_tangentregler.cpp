// The keys that work alike in every window opened from the menus: the focus in the first box when the
// window chose no other, Enter on a focused button presses it, and a box that Enter moves to has its text
// selected so that typing replaces it.
#include "core/fonster/fonster.h"
#include "fonsterprov.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window with a button, a read-only box and two boxes; valtFokus names the control the window itself
// puts the focus in (none when empty). Enter in "forsta" moves to "andra", which holds "30".
class Provfonster : public QWidget {
public:
    explicit Provfonster(const QString& valtFokus) : QWidget(nullptr, Qt::Window) {
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"knapp", "verktyg"}) {
            QAbstractButton* b = QByteArray(n) == "knapp"
                                     ? static_cast<QAbstractButton*>(new QPushButton(this))
                                     : new QToolButton(this);
            b->setObjectName(QString::fromLatin1(n));
            b->setText(QString::fromLatin1(n));
            connect(b, &QAbstractButton::clicked, this, [this, n] { tryckt << QString::fromLatin1(n); });
            l->addWidget(b);
        }
        auto* las = new QLineEdit(u"bara läsa"_s, this);
        las->setReadOnly(true);
        l->addWidget(las);
        auto* forsta = namngiven(new QLineEdit(this), u"forsta"_s);
        auto* andra = namngiven(new QLineEdit(u"30"_s, this), u"andra"_s);
        l->addWidget(forsta);
        l->addWidget(andra);
        connect(forsta, &QLineEdit::returnPressed, andra, [andra] { andra->setFocus(); });
        if (!valtFokus.isEmpty()) findChild<QWidget*>(valtFokus)->setFocus();
    }
    QStringList tryckt;

private:
    template <class T> static T* namngiven(T* w, const QString& n) {
        w->setObjectName(n);
        return w;
    }
};

Provfonster* oppna(Session& s, const QString& valtFokus) {
    const QString namn = u"Provfonster"_s + valtFokus;
    registreraFonster(namn, [valtFokus](Session&, QWidget*) { return new Provfonster(valtFokus); });
    auto* w = static_cast<Provfonster*>(oppnaFonster(namn, s));
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
}

void stang(QWidget* w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Tangentregler, FonstretOppnasMedFokusIForstaRutanNarDetInteValtAnnat) {
    const struct {
        QString valt, fokus;
    } fall[] = {{{}, u"forsta"_s}, {u"andra"_s, u"andra"_s}, {u"knapp"_s, u"knapp"_s}};
    for (const auto& f : fall) {
        Session s;
        Provfonster* w = oppna(s, f.valt);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << f.valt.toStdString();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), f.fokus) << f.valt.toStdString();
        stang(w);
    }
}

TEST(Tangentregler, EnterPaEnKnappTryckerPaDen) {
    Session s;
    Provfonster* w = oppna(s, {});
    for (const char* n : {"knapp", "verktyg"}) {
        auto* b = barn<QAbstractButton>(*w, QString::fromLatin1(n));
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(w->tryckt, (QStringList{u"knapp"_s, u"knapp"_s, u"verktyg"_s, u"verktyg"_s}));
    stang(w);
}

TEST(Tangentregler, EnterTillNastaRutaMarkerarDessTextSaAttSkrivningErsatterDen) {
    Session s;
    Provfonster* w = oppna(s, {});
    auto* forsta = barn<QLineEdit>(*w, u"forsta"_s);
    auto* andra = barn<QLineEdit>(*w, u"andra"_s);
    forsta->setFocus();
    QTest::keyClick(forsta, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), andra);
    QTest::keyClicks(andra, u"45"_s);
    EXPECT_EQ(andra->text(), u"45"_s);
    stang(w);
}

} // namespace
