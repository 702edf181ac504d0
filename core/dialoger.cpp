/*
 * Shows the program's messages and questions by one of three routes, tried in the same order by
 * each dialog function. An active test mode records the dialog and takes the next scripted answer;
 * otherwise the installed Visare shows it. With neither, messages and yes/no questions go to
 * standard error, and every question gets its most cautious answer: No, cancel, or no file. The
 * dialogtest functions fill the answer queue and read the record, sharing one Testlage across all
 * threads.
 */
#include "core/dialoger.h"

#include "core/dialogforlopp.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace {

struct Testlage {
    // Two workstations of a test may run in two threads of one program.
    std::recursive_mutex las;
    bool aktiv = false;
    std::deque<QString> svar; // "ja", "nej", "fil:<path>", "text:<text>"
    QList<dialogtest::Visat> visade;
};

Testlage& testlage() {
    static Testlage t;
    return t;
}

// Records the dialog before looking for an answer, so one with an empty queue is still seen in
// visade. Answers leave in the order they were queued; nullopt means none was left, which the
// callers turn into No or cancel.
std::optional<QString> nastaSvar(const QString& typ, const QString& titel, const QString& text) {
    Testlage& t = testlage();
    const std::lock_guard<std::recursive_mutex> l(t.las);
    t.visade.append({typ, titel, text});
    if (t.svar.empty()) return std::nullopt;
    QString s = t.svar.front();
    t.svar.pop_front();
    return s;
}

std::atomic<long>& raknare() {
    static std::atomic<long> n{0};
    return n;
}

// The folder handed to the latest file dialog, kept on every route so that a test can check where
// it would start.
QString& senaste() {
    static QString k;
    return k;
}

std::unique_ptr<dialog::Visare>& visaren() {
    static std::unique_ptr<dialog::Visare> v;
    return v;
}

// A program without the window library still tells what happened, and answers every question No.
void utanFonster(const QString& titel, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titel), qPrintable(text));
}

} // namespace

namespace dialog {

// Counts calls on all three routes, so it also rises in test mode and without a Visare.
long antalVisade() {
    return raknare();
}

// Takes ownership and destroys the Visare set before; a null one brings back the route without
// windows.
void sattVisare(std::unique_ptr<Visare> visare) {
    visaren() = std::move(visare);
}

void meddelande(const QString& text, const QString& titel, Ikon ikon) {
    ++raknare();
    if (testlage().aktiv) {
        // A message takes an answer off the queue too and ignores it, so a test that queues
        // answers must count the messages shown between its questions.
        nastaSvar(QStringLiteral("meddelande"), titel, text);
        return;
    }
    if (visaren())
        visaren()->meddelande(text, titel, ikon);
    else
        utanFonster(titel, text);
}

void meddelandeMedLista(const QString& text, const QStringList& lista, const QString& titel, Ikon ikon) {
    ++raknare();
    if (testlage().aktiv) {
        // Text and list are recorded as one string, a line each: "A" with the list "B", "C"
        // becomes "A\nB\nC".
        nastaSvar(QStringLiteral("meddelandeMedLista"), titel, (QStringList{text} + lista).join(u'\n'));
        return;
    }
    if (visaren())
        visaren()->meddelandeMedLista(text, lista, titel, ikon);
    else
        utanFonster(titel, (QStringList{text} + lista).join(u'\n'));
}

bool bekrafta(const QString& fraga, const QString& titel) {
    ++raknare();
    if (testlage().aktiv)
        return nastaSvar(QStringLiteral("bekrafta"), titel, fraga).value_or(QString()) == u"ja";
    if (visaren()) return visaren()->bekrafta(fraga, titel);
    utanFonster(titel, fraga);
    return false;
}

// nejForval reaches only the Visare; the test record does not hold it.
bool fragaJaNej(const QString& fraga, const QString& titel, bool nejForval) {
    ++raknare();
    if (testlage().aktiv)
        return nastaSvar(QStringLiteral("jaNej"), titel, fraga).value_or(QString()) == u"ja";
    if (visaren()) return visaren()->fragaJaNej(fraga, titel, nejForval);
    utanFonster(titel, fraga);
    return false;
}

Svar fragaJaNejAvbryt(const QString& fraga, const QString& titel) {
    ++raknare();
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("jaNejAvbryt"), titel, fraga).value_or(QString());
        // Anything but "ja" or "nej", an empty queue included, counts as cancel.
        return s == u"ja" ? Svar::Ja : s == u"nej" ? Svar::Nej : Svar::Avbryt;
    }
    if (visaren()) return visaren()->fragaJaNejAvbryt(fraga, titel);
    utanFonster(titel, fraga);
    return Svar::Avbryt;
}

QString oppnaFil(const QString& titel, const QString& katalog, const QString& filter) {
    ++raknare();
    senaste() = katalog;
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("oppnaFil"), titel, filter).value_or(QString());
        // "fil:/tmp/a.txt" gives "/tmp/a.txt". An answer of another kind gives an empty path, the
        // same as no file chosen.
        return s.startsWith(u"fil:") ? s.mid(4) : QString();
    }
    return visaren() ? visaren()->oppnaFil(titel, katalog, filter) : QString();
}

QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) {
    ++raknare();
    senaste() = katalog;
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("sparaFil"), titel, filter).value_or(QString());
        return s.startsWith(u"fil:") ? s.mid(4) : QString();
    }
    return visaren() ? visaren()->sparaFil(titel, katalog, filter) : QString();
}

std::optional<QString> inmatning(const QString& text, const QString& titel, const QString& forval) {
    ++raknare();
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("inmatning"), titel, text).value_or(QString());
        // An answer of just "text:" gives an empty text, which differs from nullopt, the cancelled
        // input.
        if (s.startsWith(u"text:")) return s.mid(5);
        return std::nullopt;
    }
    return visaren() ? visaren()->inmatning(text, titel, forval) : std::nullopt;
}

std::optional<QString> losenord(const QString& text, const QString& titel) {
    // The record gets the prompt and title only, never the password that was answered.
    ++raknare();
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("losenord"), titel, text).value_or(QString());
        if (s.startsWith(u"text:")) return s.mid(5);
        return std::nullopt;
    }
    return visaren() ? visaren()->losenord(text, titel) : std::nullopt;
}

} // namespace dialog

namespace dialogtest {

void aktivera() {
    testlage().aktiv = true;
}
QString senasteKatalog() {
    return senaste();
}

// Clears answers and record but leaves test mode on, and keeps the dialog count and the latest
// folder.
void aterstall() {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().svar.clear();
    testlage().visade.clear();
}
void svaraJa() {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().svar.push_back(QStringLiteral("ja"));
}
void svaraNej() {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().svar.push_back(QStringLiteral("nej"));
}
void svaraFil(const QString& vag) {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().svar.push_back(QStringLiteral("fil:") + vag);
}
void svaraText(const QString& text) {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().svar.push_back(QStringLiteral("text:") + text);
}
// Gives a reference to the live list, so aterstall and rensaVisade empty what the caller holds;
// visadeTexter gives a copy.
const QList<Visat>& visade() {
    return testlage().visade;
}
QStringList visadeTexter() {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    QStringList r;
    for (const auto& v : testlage().visade)
        r.append(v.text);
    return r;
}
// Unanswered entries stay in the queue, unlike with aterstall.
void rensaVisade() {
    const std::lock_guard<std::recursive_mutex> l(testlage().las);
    testlage().visade.clear();
}

} // namespace dialogtest
