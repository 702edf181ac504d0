#pragma once
// The watch of the start measurements, built into both started programs: from the moment the application
// object exists it watches the paint events, and when the window named in BRISKO_BENCH_FONSTER (its
// objectName) is painted for the first time the process ends at once, with status 0. When another window is
// painted first (a message, the master-password question) it ends with status 3, so that a start that does
// not reach the measured window is told and not timed.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <unistd.h>

namespace {

class Startvakt : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        const QWidget* w = static_cast<QWidget*>(o)->window();
        if (!w || !w->isVisible()) return false;
        _exit(w->objectName() == qEnvironmentVariable("BRISKO_BENCH_FONSTER") ? 0 : 3);
    }
};

void installeraStartvakt() {
    QCoreApplication::instance()->installEventFilter(new Startvakt(QCoreApplication::instance()));
}

} // namespace

// Runs as the application object is built, before any window exists.
#define STARTVAKT Q_COREAPP_STARTUP_FUNCTION(installeraStartvakt)
