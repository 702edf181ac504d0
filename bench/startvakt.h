#pragma once
// The watch of the start measurements, built into both started programs: from the moment the application
// object exists it watches the paint events, and when the window named in BRISKO_BENCH_FONSTER (its
// objectName) is painted for the first time the process ends at once, with status 0. When another window is
// painted first (a message, the master-password question) it ends with status 3, so that a start that does
// not reach the measured window is told and not timed.
//
// With BRISKO_BENCH_STEGFIL naming a file, the process ends instead once the work that the window's first
// paint set going has run (the program opens and prepares its database right after that paint), and the file
// gets the microseconds from the paint to then: the database step. A window painted on the way (a message
// about the database) ends it with status 3 as before, and so does a step that is still waiting in a dialog
// of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimer>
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
        if (w->objectName() != qEnvironmentVariable("BRISKO_BENCH_FONSTER")) _exit(3);
        const QString stegfil = qEnvironmentVariable("BRISKO_BENCH_STEGFIL");
        if (stegfil.isEmpty()) _exit(0);
        if (malad_.isValid()) return false;
        malad_.start();
        // Posted after the task the paint set going, which runs first.
        QTimer::singleShot(0, this, [this, stegfil] {
            if (QThread::currentThread()->loopLevel() > 1) _exit(3);
            const QByteArray us = QByteArray::number(malad_.nsecsElapsed() / 1000);
            QFile f(stegfil);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(us) != us.size()) _exit(4);
            f.close();
            _exit(0);
        });
        return false;
    }

private:
    QElapsedTimer malad_;
};

void installeraStartvakt() {
    QCoreApplication::instance()->installEventFilter(new Startvakt(QCoreApplication::instance()));
}

} // namespace

// Runs as the application object is built, before any window exists.
#define STARTVAKT Q_COREAPP_STARTUP_FUNCTION(installeraStartvakt)
