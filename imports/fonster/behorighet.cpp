/*
 * Checks the session's access level and refuses by hiding the window, showing a message and then
 * queueing the close.
 */
#include "imports/fonster/behorighet.h"

#include "core/dialoger.h"

#include <QTimer>

bool importbehorighet(QWidget* fonster, const Session& s) {
    if (s.behorighetsniva >= 1 && s.behorighetsniva <= 2) return true;
    fonster->hide();
    dialog::meddelande(QStringLiteral("Behörighet saknas !!"), QStringLiteral("Meddelande"),
                       dialog::Ikon::Kritisk);
    // Queued on the event loop, so the window is not closed while the caller is still running.
    QTimer::singleShot(0, fonster, &QWidget::close);
    return false;
}
