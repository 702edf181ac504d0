#include "core/timglas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {
// The pointer belongs to the windows' thread; a routine run in another thread leaves it alone.
bool harPekare() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}
} // namespace

void visatimglas() {
    if (harPekare()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void visapil() {
    if (harPekare() && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
