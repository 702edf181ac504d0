#pragma once
// Several workstations on one database at once: each a thread of its own with its own copy of the session,
// and so its own connections, closed when the thread ends. The work of workstation i gets its session, its
// number and the start line that every workstation meets before a round (arrive_and_wait), so that the
// rounds run at the same time. A DbFel that ends a workstation's work is its result, and the others stop
// waiting for it at the start line.
#include "core/databas.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <QThread>
#include <barrier>
#include <functional>
#include <vector>

using Startlinje = std::barrier<>;

// Runs the work on that many workstations at once and waits until all are done. Gives each workstation's
// failure, an empty text where its work went through.
inline std::vector<QString>
samtidigaArbetsplatser(const Session& session, int antal,
                       const std::function<void(Session&, int, Startlinje&)>& arbete) {
    std::vector<QString> fel(static_cast<std::size_t>(antal));
    Startlinje start(antal);
    QList<QThread*> tradar;
    for (int i = 0; i < antal; ++i) {
        tradar.append(QThread::create([&, i] {
            Session egen = session;
            try {
                arbete(egen, i, start);
            } catch (const DbFel& e) {
                fel[std::size_t(i)] = e.text();
                start.arrive_and_drop();
            }
            stangAnslutningar();
        }));
    }
    for (QThread* t : tradar)
        t->start();
    for (QThread* t : tradar) {
        t->wait();
        delete t;
    }
    return fel;
}
