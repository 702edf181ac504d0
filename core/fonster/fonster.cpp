/*
 * Keeps two tables, factories by name and open windows by session and name, and asks the second
 * before the first, so a factory runs only when that session has no such window alive.
 */
#include "core/fonster/fonster.h"

#include "core/fonster/tangentregler.h"

#include <QHash>
#include <QPointer>

namespace {

QHash<QString, Fonsterfabrik>& fabriker() {
    static QHash<QString, Fonsterfabrik> f;
    return f;
}

QHash<QPair<const Session*, QString>, QPointer<QWidget>>& oppna() {
    static QHash<QPair<const Session*, QString>, QPointer<QWidget>> o;
    return o;
}

} // namespace

void registreraFonster(const QString& namn, Fonsterfabrik fabrik) {
    fabriker().insert(namn, std::move(fabrik));
}

bool fonsterFinns(const QString& namn) {
    return fabriker().contains(namn);
}

QWidget* oppetFonster(const QString& namn, const Session& s) {
    return oppna().value({&s, namn}).data();
}

QWidget* oppnaFonster(const QString& namn, Session& s, QWidget* foralder) {
    if (QWidget* w = oppetFonster(namn, s)) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    const auto it = fabriker().constFind(namn);
    if (it == fabriker().constEnd()) return nullptr;
    QWidget* w = (*it)(s, foralder);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The QPointer turns null when the closed window is deleted, so the next call finds nothing
    // open and builds a new one.
    oppna().insert({&s, namn}, w);
    installeraTangentregler();
    w->show();
    sattForstaFokus(w);
    return w;
}
