#include "core/omforsok.h"

#include "core/databas.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

// How many times a posting runs whole when the server broke it off for meeting another workstation's.
constexpr int postningsforsok = 5;

} // namespace

void postaHelt(const std::function<void()>& postning) {
    if (oppenTransaktion()) {
        postning();
        return;
    }
    for (int forsok = 1;; ++forsok) {
        try {
            postning();
            return;
        } catch (const DbFel& e) {
            if (!omkorbar(e)) throw;
            if (forsok == postningsforsok) throw DbFel::upptagen();
        }
        // A short and growing pause, so that the two postings do not meet again at once.
        QThread::msleep(unsigned(QRandomGenerator::global()->bounded(10, 40) * forsok));
    }
}
