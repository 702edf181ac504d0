#include "core/fonster/dialogrutor.h"

#include "core/databaskatalog.h"
#include "core/dialoger.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTranslator>

namespace {

// The standard buttons' captions of the language in use; Qt's Swedish catalogue lacks them.
struct Knapptexter {
    QString ok, avbryt, ja, nej;
};
Knapptexter& knapptexter() {
    static Knapptexter k;
    return k;
}

void satt(QAbstractButton* b, const QString& text) {
    if (b && !text.isEmpty()) b->setText(text);
}

void sattKnapptexter(QMessageBox& box) {
    const Knapptexter& k = knapptexter();
    satt(box.button(QMessageBox::Ok), k.ok);
    satt(box.button(QMessageBox::Cancel), k.avbryt);
    satt(box.button(QMessageBox::Yes), k.ja);
    satt(box.button(QMessageBox::No), k.nej);
}

class UtanDatabaskatalog : public QSortFilterProxyModel {
public:
    UtanDatabaskatalog(QString programkatalog, QObject* foralder)
        : QSortFilterProxyModel(foralder), programkatalog_(std::move(programkatalog)) {}

protected:
    bool filterAcceptsRow(int rad, const QModelIndex& foralder) const override {
        const auto* m = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!m || programkatalog_.isEmpty()) return true;
        return !iDatabaskatalogen(programkatalog_, m->filePath(m->index(rad, 0, foralder)));
    }

private:
    QString programkatalog_;
};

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
    explicit Dialogrutor(QString programkatalog) : programkatalog_(std::move(programkatalog)) {}
    void meddelande(const QString& text, const QString& titel, dialog::Ikon ikon) override {
        QMessageBox box(qtIkon(ikon), titel, text, QMessageBox::Ok, QApplication::activeWindow());
        sattKnapptexter(box);
        box.exec();
    }
    bool bekrafta(const QString& fraga, const QString& titel) override {
        QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Cancel);
        sattKnapptexter(box);
        return box.exec() == QMessageBox::Ok;
    }
    bool fragaJaNej(const QString& fraga, const QString& titel, bool nejForval) override {
        QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(nejForval ? QMessageBox::No : QMessageBox::Yes);
        sattKnapptexter(box);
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
        return valjFil(titel, katalog, filter, false);
    }
    QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return valjFil(titel, katalog, filter, true);
    }
    std::optional<QString> inmatning(const QString& text, const QString& titel,
                                     const QString& forval) override {
        QInputDialog d(QApplication::activeWindow());
        d.setWindowTitle(titel);
        d.setLabelText(text);
        d.setTextValue(forval);
        if (!knapptexter().ok.isEmpty()) d.setOkButtonText(knapptexter().ok);
        if (!knapptexter().avbryt.isEmpty()) d.setCancelButtonText(knapptexter().avbryt);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.textValue();
    }
    std::optional<QString> losenord(const QString& text, const QString& titel) override {
        bool ok = false;
        const QString svar =
            QInputDialog::getText(QApplication::activeWindow(), titel, text, QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        return svar;
    }

private:
    QString valjFil(const QString& titel, const QString& katalog, const QString& filter, bool spara) {
        std::unique_ptr<QFileDialog> d(
            nyFildialog(QApplication::activeWindow(), programkatalog_, titel, katalog, filter, spara));
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
        return d->selectedFiles().constFirst();
    }
    QString programkatalog_;
};

} // namespace

QFileDialog* nyFildialog(QWidget* foralder, const QString& programkatalog, const QString& titel,
                         const QString& katalog, const QString& filter, bool spara) {
    const QString start =
        !programkatalog.isEmpty() && iDatabaskatalogen(programkatalog, katalog) ? programkatalog : katalog;
    auto* d = new QFileDialog(foralder, titel, start, filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setProxyModel(new UtanDatabaskatalog(programkatalog, d));
    d->setAcceptMode(spara ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(spara ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!knapptexter().avbryt.isEmpty()) d->setLabelText(QFileDialog::Reject, knapptexter().avbryt);
    return d;
}

void installeraQtSprak(int sprakindex) {
    static QList<QTranslator*> installerade;
    for (QTranslator* t : installerade) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installerade.clear();
    QStringList kataloger;
    if (sprakindex == 1) {
        kataloger = {QStringLiteral("qtbase_sv"), QStringLiteral("qt_sv")};
        knapptexter() = {QStringLiteral("OK"), QStringLiteral("Avbryt"), QStringLiteral("Ja"),
                         QStringLiteral("Nej")};
    } else if (sprakindex == 2) {
        // Qt has Norwegian as nynorsk only; it is still nearer than English.
        kataloger = {QStringLiteral("qtbase_nb"), QStringLiteral("qtbase_nn")};
        knapptexter() = {QStringLiteral("OK"), QStringLiteral("Avbryt"), QStringLiteral("Ja"),
                         QStringLiteral("Nei")};
    } else {
        knapptexter() = {};
    }
    const QString sokvag = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& katalog : kataloger) {
        auto* t = new QTranslator;
        if (t->load(katalog, sokvag) && QCoreApplication::installTranslator(t)) {
            installerade.append(t);
            if (sprakindex == 2) break; // one Norwegian catalogue is enough
        } else {
            delete t;
        }
    }
}

void installeraDialogrutor(const QString& programkatalog) {
    dialog::sattVisare(std::make_unique<Dialogrutor>(programkatalog));
}
