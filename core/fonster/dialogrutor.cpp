#include "core/fonster/dialogrutor.h"

#include "core/databaskatalog.h"
#include "core/dialoger.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QSortFilterProxyModel>

namespace {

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
        return valjFil(titel, katalog, filter, false);
    }
    QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return valjFil(titel, katalog, filter, true);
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
    return d;
}

void installeraDialogrutor(const QString& programkatalog) {
    dialog::sattVisare(std::make_unique<Dialogrutor>(programkatalog));
}
