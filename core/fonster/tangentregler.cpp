#include "core/fonster/tangentregler.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A box the user types into or picks in (a text box, a list box, a grid), as opposed to a button or a
// frame.
bool arRuta(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

bool kanFaFokus(const QWidget* w, const QWidget* fonster) {
    return w->isEnabled() && w->isVisibleTo(fonster) && (w->focusPolicy() & Qt::TabFocus);
}

// Selects the text of a box so that typing replaces it.
void markeraText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!e->isReadOnly()) e->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit()) c->lineEdit()->selectAll();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->selectAll();
    }
}

bool arEnter(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers().toInt() & ~int(Qt::KeypadModifier)) == 0;
}

// A push button or tool button that Enter should press: Qt lets Enter press only the default buttons of a
// dialog, and the program's windows are no dialogs.
QAbstractButton* knappForEnter(QObject* o) {
    if (auto* p = qobject_cast<QPushButton*>(o)) {
        if (p->autoDefault() || p->isDefault()) return nullptr; // Qt presses those itself
        return p;
    }
    return qobject_cast<QToolButton*>(o);
}

class Tangentregler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* mottagare, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || levererar_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!arEnter(k)) return false;
        if (QAbstractButton* b = knappForEnter(mottagare)) {
            if (!k->isAutoRepeat() && b->isEnabled()) b->click();
            e->accept();
            return true;
        }
        auto* ruta = qobject_cast<QWidget*>(mottagare);
        if (!ruta || !arRuta(ruta)) return false;
        // The box's own handling of Enter runs first; when it moves the focus to another box of the same
        // window, that box's text is selected afterwards, whatever the handler did to it.
        const QPointer<QWidget> fran = ruta;
        const QPointer<QWidget> fonster = ruta->window();
        levererar_ = true;
        QCoreApplication::sendEvent(mottagare, e);
        levererar_ = false;
        e->accept(); // it has been through the box and its parents once: not again
        QWidget* nu = QApplication::focusWidget();
        if (fran && fonster && nu && nu != fran && nu->window() == fonster) markeraText(nu);
        return true;
    }

private:
    bool levererar_ = false;
};

} // namespace

void installeraTangentregler() {
    static QPointer<Tangentregler> regler;
    if (regler || !qApp) return;
    regler = new Tangentregler(qApp);
    qApp->installEventFilter(regler);
}

void sattForstaFokus(QWidget* fonster) {
    if (!fonster) return;
    const QWidget* nu = fonster->focusWidget();
    if (nu && nu != fonster && kanFaFokus(nu, fonster)) return; // the window has chosen
    for (QWidget* w = fonster->nextInFocusChain(); w && w != fonster; w = w->nextInFocusChain()) {
        if (w->window() != fonster || !arRuta(w) || !kanFaFokus(w, fonster)) continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}
