#include "core/fonster/tangentregler.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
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

// A box that shows nothing but a zero that the program put there, not one the user typed: typing into it
// replaces the zero. Where the caret stands in it says nothing: a click places it before or after the
// zero by where it lands, and a window that fills its boxes when it becomes active fills them after the
// click that activated it.
bool visarOrordNolla(const QLineEdit* e) {
    if (e->isReadOnly() || e->isModified() || e->hasSelectedText() || e->echoMode() != QLineEdit::Normal)
        return false;
    static const QRegularExpression nolla(QStringLiteral("^(0+[,.]?0*|[,.]0+)$"));
    return nolla.match(e->text().trimmed()).hasMatch();
}

// A key that types a character into a box (not a shortcut, not a key that moves the caret or deletes).
bool skriverTecken(const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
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
        switch (e->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
                klickadIn_ = qobject_cast<QLineEdit*>(mottagare);
            return false;
        case QEvent::MouseButtonRelease:
            // The click that brought the focus into the box has placed its caret by now: a zero of the
            // program's is selected instead, so the user sees that typing replaces it.
            if (klickadIn_ && klickadIn_ == mottagare) {
                QLineEdit* ruta = klickadIn_;
                klickadIn_ = nullptr;
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && ruta->hasFocus() &&
                    visarOrordNolla(ruta))
                    ruta->selectAll();
            }
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        if (levererar_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (auto* ruta = qobject_cast<QLineEdit*>(mottagare);
            ruta && skriverTecken(k) && visarOrordNolla(ruta))
            ruta->selectAll();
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
    QPointer<QLineEdit> klickadIn_;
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
