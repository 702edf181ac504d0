#include "core/fonster/aktivering.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QPointer>

namespace {

// Watches which top-level window of the program became active last. The standard dialogs do not count as
// a window of their own: closing one gives the focus back to the window that opened it, and that is no
// return from another window.
class Aktiveringsvakt : public QObject {
public:
    static Aktiveringsvakt& instans() {
        static QPointer<Aktiveringsvakt> vakt;
        if (!vakt) {
            vakt = new Aktiveringsvakt(qApp);
            qApp->installEventFilter(vakt);
        }
        return *vakt;
    }

    void folj(QWidget* w, std::function<void()> aktiveras) {
        const bool ny = !foljda_.contains(w);
        foljda_[w] = Foljd{std::move(aktiveras), false};
        if (ny) connect(w, &QObject::destroyed, this, [this, w] { foljda_.remove(w); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const auto typ = e->type();
        if (typ == QEvent::MouseButtonPress && o->isWidgetType()) {
            // A click into a window that is not the active one activates it, but the window system tells
            // so only after the click has been handled.
            auto* w = static_cast<QWidget*>(o);
            QWidget* f = w->window();
            if (!f->isActiveWindow() && foljda_.contains(f)) {
                klickat_ = f;
                klickad_ = (w->focusPolicy() & Qt::ClickFocus) ? w : nullptr;
                sedanKlicket_.start();
            }
            return false;
        }
        if ((typ == QEvent::WindowActivate || typ == QEvent::Hide) && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (!w->isWindow()) return false;
            if (typ == QEvent::WindowActivate)
                aktiverad(w);
            else if (senaste_ == w)
                // A window that is shown again after being hidden comes back as from another window.
                senaste_ = nullptr;
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Foljd {
        std::function<void()> aktiveras;
        bool aktiverad = false;
    };

    void aktiverad(QWidget* w) {
        const Qt::WindowType typ = w->windowType();
        if (arDialogruta(w) || typ == Qt::Popup || typ == Qt::ToolTip || typ == Qt::SplashScreen) return;
        const bool franAnnat = senaste_ != w;
        senaste_ = w;
        const auto it = foljda_.find(w);
        if (it == foljda_.end() || (it->aktiverad && !franAnnat)) return;
        it->aktiverad = true;
        // The box the click that activated the window went into keeps the focus, whatever box the handler
        // puts it in: the user types into the box clicked.
        const bool avKlick = klickat_ == w && sedanKlicket_.isValid() && sedanKlicket_.elapsed() < 2000;
        const QPointer<QWidget> klickad = avKlick ? klickad_ : nullptr;
        klickat_ = nullptr;
        klickad_ = nullptr;
        // A copy: the handler may close the window, which removes it from the list.
        const std::function<void()> f = it->aktiveras;
        if (f) f();
        if (klickad && klickad->isVisible() && klickad->isEnabled() && klickad->window()->isActiveWindow() &&
            QApplication::focusWidget() != klickad)
            klickad->setFocus(Qt::OtherFocusReason);
    }

    QHash<QWidget*, Foljd> foljda_;
    QPointer<QWidget> senaste_;
    QPointer<QWidget> klickat_; // the window a click went into while it was not active
    QPointer<QWidget> klickad_; // the control it went into, when a click gives that the focus
    QElapsedTimer sedanKlicket_;
};

} // namespace

bool arDialogruta(const QWidget* fonster) {
    if (!fonster) return false;
    for (const char* klass :
         {"QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog", "QColorDialog", "QFontDialog",
          "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"})
        if (fonster->inherits(klass)) return true;
    return false;
}

void foljAktivering(QWidget* fonster, std::function<void()> aktiveras) {
    Aktiveringsvakt::instans().folj(fonster, std::move(aktiveras));
}
