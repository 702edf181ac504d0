/*
 * Shows a passing text in a label that is made once for a window and then reused. visaKvittens
 * goes from the given widget to its top-level window, finds the label there or creates it, and
 * visa fills, places and raises it and starts the timer that hides it.
 */
#include "core/fonster/kvittens.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int visningstidMs = 6000;

// Keeps the label at the foot of the window as the window changes size.
class Kvittensetikett : public QLabel {
public:
    explicit Kvittensetikett(QWidget* fonster) : QLabel(fonster) {
        setObjectName(QStringLiteral("kvittens"));
        setAlignment(Qt::AlignCenter);
        setMargin(6);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setStyleSheet(
            QStringLiteral("QLabel#kvittens { background: #e3f4e0; color: #1d4d17; border: 1px solid "
                           "#7fae76; }"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        tid_.setSingleShot(true);
        connect(&tid_, &QTimer::timeout, this, &QWidget::hide);
        fonster->installEventFilter(this);
    }
    void visa(const QString& text) {
        setText(text);
        placera();
        show();
        raise();
        // Starting a running timer begins it anew, so a text that replaces another after 4 seconds
        // still gets its full 6.
        tid_.start(visningstidMs);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Resize && isVisible()) placera();
        return QLabel::eventFilter(o, e);
    }

private:
    void placera() {
        const QWidget* f = parentWidget();
        adjustSize();
        // At least a third of the window, at most its width less 16. In a window of 900, a label
        // of 200 becomes 300 and one of 1000 becomes 884, with 8 left on either side.
        const int bredd = qMin(qMax(width(), f->width() / 3), f->width() - 16);
        resize(bredd, height());
        move((f->width() - bredd) / 2, f->height() - height() - 8);
    }
    QTimer tid_;
};

} // namespace

void visaKvittens(QWidget* fonster, const QString& text) {
    if (!fonster) return;
    fonster = fonster->window();
    // Only this file makes a label of that name.
    auto* k = static_cast<Kvittensetikett*>(
        fonster->findChild<QLabel*>(QStringLiteral("kvittens"), Qt::FindDirectChildrenOnly));
    if (!k) k = new Kvittensetikett(fonster);
    k->visa(text);
}
