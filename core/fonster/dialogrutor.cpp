#include "core/fonster/dialogrutor.h"

#include "core/dialoger.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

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

class Dialogrutor : public dialog::Visare {
public:
    void meddelande(const QString& text, const QString& titel, dialog::Ikon ikon) override {
        QMessageBox box(qtIkon(ikon), titel, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool bekrafta(const QString& fraga, const QString& titel) override {
        QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    }
    bool fragaJaNej(const QString& fraga, const QString& titel, bool nejForval) override {
        QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(nejForval ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    dialog::Svar fragaJaNejAvbryt(const QString& fraga, const QString& titel) override {
        QMessageBox box(QMessageBox::Question, titel, fraga,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        const int svar = box.exec();
        if (svar == QMessageBox::Yes) return dialog::Svar::Ja;
        if (svar == QMessageBox::No) return dialog::Svar::Nej;
        return dialog::Svar::Avbryt;
    }
    QString oppnaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), titel, katalog, filter);
    }
    QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), titel, katalog, filter);
    }
    std::optional<QString> inmatning(const QString& text, const QString& titel,
                                     const QString& forval) override {
        bool ok = false;
        const QString svar =
            QInputDialog::getText(QApplication::activeWindow(), titel, text, QLineEdit::Normal, forval, &ok);
        if (!ok) return std::nullopt;
        return svar;
    }
    std::optional<QString> losenord(const QString& text, const QString& titel) override {
        bool ok = false;
        const QString svar =
            QInputDialog::getText(QApplication::activeWindow(), titel, text, QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        return svar;
    }
};

} // namespace

void installeraDialogrutor() {
    dialog::sattVisare(std::make_unique<Dialogrutor>());
}
