#include "core/dialoger.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace {

struct Testlage {
    bool aktiv = false;
    std::deque<QString> svar; // "ja", "nej", "fil:<path>", "text:<text>"
    QList<dialogtest::Visat> visade;
};

Testlage& testlage() {
    static Testlage t;
    return t;
}

std::optional<QString> nastaSvar(const QString& typ, const QString& titel, const QString& text) {
    Testlage& t = testlage();
    t.visade.append({typ, titel, text});
    if (t.svar.empty()) return std::nullopt;
    QString s = t.svar.front();
    t.svar.pop_front();
    return s;
}

QMessageBox::Icon qtIkon(dialog::Ikon i) {
    switch (i) {
    case dialog::Ikon::Information:
        return QMessageBox::Information;
    case dialog::Ikon::Fraga:
        return QMessageBox::Question;
    case dialog::Ikon::Varning:
        return QMessageBox::Warning;
    case dialog::Ikon::Kritisk:
        return QMessageBox::Critical;
    case dialog::Ikon::Ingen:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace dialog {

void meddelande(const QString& text, const QString& titel, Ikon ikon) {
    if (testlage().aktiv) {
        nastaSvar(QStringLiteral("meddelande"), titel, text);
        return;
    }
    QMessageBox box(qtIkon(ikon), titel, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool bekrafta(const QString& fraga, const QString& titel) {
    if (testlage().aktiv)
        return nastaSvar(QStringLiteral("bekrafta"), titel, fraga).value_or(QString()) == u"ja";
    QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

bool fragaJaNej(const QString& fraga, const QString& titel, bool nejForval) {
    if (testlage().aktiv)
        return nastaSvar(QStringLiteral("jaNej"), titel, fraga).value_or(QString()) == u"ja";
    QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(nejForval ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString oppnaFil(const QString& titel, const QString& katalog, const QString& filter) {
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("oppnaFil"), titel, filter).value_or(QString());
        return s.startsWith(u"fil:") ? s.mid(4) : QString();
    }
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titel, katalog, filter);
}

QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) {
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("sparaFil"), titel, filter).value_or(QString());
        return s.startsWith(u"fil:") ? s.mid(4) : QString();
    }
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titel, katalog, filter);
}

std::optional<QString> inmatning(const QString& text, const QString& titel, const QString& forval) {
    if (testlage().aktiv) {
        const QString s = nastaSvar(QStringLiteral("inmatning"), titel, text).value_or(QString());
        if (s.startsWith(u"text:")) return s.mid(5);
        return std::nullopt;
    }
    bool ok = false;
    const QString svar =
        QInputDialog::getText(QApplication::activeWindow(), titel, text, QLineEdit::Normal, forval, &ok);
    if (!ok) return std::nullopt;
    return svar;
}

} // namespace dialog

namespace dialogtest {

void aktivera() {
    testlage().aktiv = true;
}
void aterstall() {
    testlage().svar.clear();
    testlage().visade.clear();
}
void svaraJa() {
    testlage().svar.push_back(QStringLiteral("ja"));
}
void svaraNej() {
    testlage().svar.push_back(QStringLiteral("nej"));
}
void svaraFil(const QString& vag) {
    testlage().svar.push_back(QStringLiteral("fil:") + vag);
}
void svaraText(const QString& text) {
    testlage().svar.push_back(QStringLiteral("text:") + text);
}
const QList<Visat>& visade() {
    return testlage().visade;
}
QStringList visadeTexter() {
    QStringList r;
    for (const auto& v : testlage().visade)
        r.append(v.text);
    return r;
}
void rensaVisade() {
    testlage().visade.clear();
}

} // namespace dialogtest
