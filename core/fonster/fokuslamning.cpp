/*
 * Calls a function when a widget loses the focus, through an event filter that is the widget's
 * child and is deleted with it. The event itself goes on to the widget afterwards.
 */
#include "core/fonster/fokuslamning.h"

#include <QEvent>
#include <QFocusEvent>

namespace {

class Lamningsvakt : public QObject {
public:
    Lamningsvakt(QWidget* ruta, std::function<void()> lamnad, Lamning lage)
        : QObject(ruta), lamnad_(std::move(lamnad)), lage_(lage) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusOut || pagar_) return QObject::eventFilter(o, e);
        const Qt::FocusReason orsak = static_cast<QFocusEvent*>(e)->reason();
        if (orsak == Qt::PopupFocusReason) return QObject::eventFilter(o, e);
        if (orsak == Qt::ActiveWindowFocusReason && lage_ == Lamning::TillKontroll)
            return QObject::eventFilter(o, e);
        // The callback may itself move the focus, for instance by opening a message box; the flag
        // keeps that from calling it again inside itself.
        pagar_ = true;
        lamnad_();
        pagar_ = false;
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> lamnad_;
    Lamning lage_;
    bool pagar_ = false;
};

} // namespace

void foljLamning(QWidget* ruta, std::function<void()> lamnad, Lamning lage) {
    ruta->installEventFilter(new Lamningsvakt(ruta, std::move(lamnad), lage));
}
