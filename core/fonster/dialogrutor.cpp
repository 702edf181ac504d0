/*
 * Shows the dialog layer's messages, questions, file choices and inputs as Qt dialogs over the
 * active window, and sets the language of their texts. installeraDialogrutor hands a Dialogrutor
 * to the layer; its methods build a dialog, wait for the answer and turn it into the types the
 * layer expects. The button captions lie in one shared record that installeraQtSprak fills and the
 * dialogs read while they are built, so a change of language must come before the dialog it is to
 * affect. nyListruta and nyFildialog only build, and leave showing and deleting to the caller.
 */
#include "core/fonster/dialogrutor.h"

#include "core/databaskatalog.h"
#include "core/dialoger.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTranslator>
#include <QTreeView>

namespace {

// Qt's own texts that the program's dialogs and boxes show (the file dialog, the standard buttons of every
// message box and button box, the edit menu of a text box), in Swedish. The Swedish catalogue that comes
// with Qt lacks most of them, so a user met "Look in:" and "Yes/No/Cancel" in a Swedish program.
class SvenskaQtTexter : public QTranslator {
public:
    // No catalogue file is loaded into this translator, so the base class would call it empty and
    // installTranslator would report failure.
    bool isEmpty() const override { return false; }
    // A null string makes Qt ask the translator installed before this one, so a context or text
    // that the table lacks falls through to the catalogue and at last to the English source text.
    QString translate(const char* sammanhang, const char* kalla, const char* /*sarskiljning*/,
                      int /*n*/) const override {
        // Built once, at the first lookup, since Qt calls translate for every text it shows.
        static const QHash<QByteArray, QHash<QByteArray, QString>> texter = tabell();
        const auto s = texter.constFind(QByteArray(sammanhang));
        if (s == texter.constEnd()) return {};
        return s->value(QByteArray(kalla));
    }

private:
    // The outer key is Qt's translation context, the inner one the English source text. Both must
    // match Qt's byte for byte, with the ampersands, the line breaks and the space at the end of
    // "Show "; a key that differs is never found. A translation has to keep the %1 of its source,
    // which Qt fills in afterwards.
    static QHash<QByteArray, QHash<QByteArray, QString>> tabell() {
        const QHash<QByteArray, QString> knappar{
            {"OK", QStringLiteral("OK")},
            {"&OK", QStringLiteral("&OK")},
            {"Save", QStringLiteral("Spara")},
            {"&Save", QStringLiteral("&Spara")},
            {"Save All", QStringLiteral("Spara alla")},
            {"Open", QStringLiteral("Öppna")},
            {"&Yes", QStringLiteral("&Ja")},
            {"Yes to &All", QStringLiteral("Ja till &alla")},
            {"&No", QStringLiteral("&Nej")},
            {"N&o to All", QStringLiteral("N&ej till alla")},
            {"Abort", QStringLiteral("Avbryt")},
            {"Retry", QStringLiteral("Försök igen")},
            {"Ignore", QStringLiteral("Ignorera")},
            {"Close", QStringLiteral("Stäng")},
            {"&Close", QStringLiteral("&Stäng")},
            {"Cancel", QStringLiteral("Avbryt")},
            {"&Cancel", QStringLiteral("&Avbryt")},
            {"Discard", QStringLiteral("Förkasta")},
            {"Don't Save", QStringLiteral("Spara inte")},
            {"Close without Saving", QStringLiteral("Stäng utan att spara")},
            {"Help", QStringLiteral("Hjälp")},
            {"Apply", QStringLiteral("Verkställ")},
            {"Reset", QStringLiteral("Återställ")},
            {"Restore Defaults", QStringLiteral("Återställ standardvärden")},
        };
        const QHash<QByteArray, QString> redigering{
            {"&Undo", QStringLiteral("&Ångra")},
            {"&Redo", QStringLiteral("&Gör om")},
            {"Cu&t", QStringLiteral("Klipp &ut")},
            {"&Copy", QStringLiteral("&Kopiera")},
            {"Copy &Link Location", QStringLiteral("Kopiera &länkadress")},
            {"&Paste", QStringLiteral("&Klistra in")},
            {"Delete", QStringLiteral("Ta bort")},
            {"Select All", QStringLiteral("Markera allt")},
        };
        // The placeholder takes the file's suffix: for "txt" the pattern "%1 File" becomes
        // "txt-fil".
        const QHash<QByteArray, QString> filtyper{
            {"Folder", QStringLiteral("Mapp")},     {"File Folder", QStringLiteral("Mapp")},
            {"Drive", QStringLiteral("Enhet")},     {"File", QStringLiteral("Fil")},
            {"%1 File", QStringLiteral("%1-fil")},  {"Alias", QStringLiteral("Alias")},
            {"Shortcut", QStringLiteral("Genväg")}, {"Unknown", QStringLiteral("Okänd")},
        };
        // Qt looks a text up only in the context it is asked under, so the same captions are
        // entered once for each context that may ask for them.
        return {
            {"QPlatformTheme", knappar},
            {"QGnomeTheme", knappar},
            {"QDialogButtonBox", knappar},
            {"QMessageBox",
             {{"Show Details...", QStringLiteral("Visa detaljer...")},
              {"Hide Details...", QStringLiteral("Dölj detaljer...")},
              {"OK", QStringLiteral("OK")}}},
            {"QLineEdit", redigering},
            {"QWidgetTextControl", redigering},
            {"QAbstractSpinBox",
             {{"&Select All", QStringLiteral("&Markera allt")},
              {"&Step up", QStringLiteral("Stega &upp")},
              {"Step &down", QStringLiteral("Stega &ned")}}},
            {"QAbstractFileIconProvider", filtyper},
            {"QFileIconProvider", filtyper},
            {"QFileSystemModel",
             {{"Name", QStringLiteral("Namn")},
              {"Size", QStringLiteral("Storlek")},
              {"Type", QStringLiteral("Typ")},
              {"Kind", QStringLiteral("Typ")},
              {"Date Modified", QStringLiteral("Ändrad")},
              {"Computer", QStringLiteral("Datorn")},
              {"My Computer", QStringLiteral("Den här datorn")},
              {"Invalid filename", QStringLiteral("Ogiltigt filnamn")},
              {"<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no "
               "punctuation marks.",
               QStringLiteral(
                   "<b>Namnet \"%1\" kan inte användas.</b><p>Försök med ett annat namn, med färre "
                   "tecken eller utan skiljetecken.")}}},
            {"QFileDialog",
             {{"Look in:", QStringLiteral("Leta i:")},
              {"Find Directory", QStringLiteral("Sök mapp")},
              {"Back", QStringLiteral("Bakåt")},
              {"Forward", QStringLiteral("Framåt")},
              {"Parent Directory", QStringLiteral("Överordnad mapp")},
              {"Create New Folder", QStringLiteral("Skapa ny mapp")},
              {"List View", QStringLiteral("Listvy")},
              {"Detail View", QStringLiteral("Detaljvy")},
              {"Files of type:", QStringLiteral("Filformat:")},
              {"File &name:", QStringLiteral("Fil&namn:")},
              {"Directory:", QStringLiteral("Mapp:")},
              {"&Open", QStringLiteral("&Öppna")},
              {"&Save", QStringLiteral("&Spara")},
              {"&Choose", QStringLiteral("&Välj")},
              {"Cancel", QStringLiteral("Avbryt")},
              {"&Cancel", QStringLiteral("&Avbryt")},
              {"Open", QStringLiteral("Öppna")},
              {"Save As", QStringLiteral("Spara som")},
              {"All Files (*)", QStringLiteral("Alla filer (*)")},
              {"Directories", QStringLiteral("Mappar")},
              {"Directory", QStringLiteral("Mapp")},
              {"File", QStringLiteral("Fil")},
              {"Recent Places", QStringLiteral("Senaste platser")},
              {"Sidebar", QStringLiteral("Sidopanel")},
              {"Show ", QStringLiteral("Visa ")},
              {"Show &hidden files", QStringLiteral("Visa &dolda filer")},
              {"&Rename", QStringLiteral("&Byt namn")},
              {"&Delete", QStringLiteral("&Ta bort")},
              {"&New Folder", QStringLiteral("&Ny mapp")},
              {"New Folder", QStringLiteral("Ny mapp")},
              {"Delete", QStringLiteral("Ta bort")},
              {"Are you sure you want to delete '%1'?",
               QStringLiteral("Vill du verkligen ta bort \u201d%1\u201d?")},
              {"'%1' is write protected.\nDo you want to delete it anyway?",
               QStringLiteral("\u201d%1\u201d är skrivskyddad.\nVill du ta bort den ändå?")},
              {"Could not delete directory.", QStringLiteral("Mappen kunde inte tas bort.")},
              {"%1 already exists.\nDo you want to replace it?",
               QStringLiteral("%1 finns redan.\nVill du ersätta den?")},
              {"%1\nFile not found.\nPlease verify the correct file name was given.",
               QStringLiteral("%1\nFilen hittades inte.\nKontrollera att rätt filnamn angavs.")},
              {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
               QStringLiteral("%1\nMappen hittades inte.\nKontrollera att rätt mappnamn angavs.")}}},
            {"QInputDialog", {{"Enter a value:", QStringLiteral("Skriv ett värde:")}}},
        };
    }
};

// The standard buttons' captions of the language in use; Qt's Swedish catalogue lacks them.
struct Knapptexter {
    // An empty caption means that the button keeps the text Qt gave it.
    QString ok, avbryt, ja, nej;
};
// Returned by reference, because installeraQtSprak assigns the captions through it and the dialogs
// read the same record.
Knapptexter& knapptexter() {
    static Knapptexter k;
    return k;
}

// Does nothing for a null button, which is what QMessageBox::button returns for a button the box
// lacks. sattKnapptexter can therefore try all four on any box.
void satt(QAbstractButton* b, const QString& text) {
    if (b && !text.isEmpty()) b->setText(text);
}

// Call it when the box has its buttons: one added afterwards keeps Qt's caption.
void sattKnapptexter(QMessageBox& box) {
    const Knapptexter& k = knapptexter();
    satt(box.button(QMessageBox::Ok), k.ok);
    satt(box.button(QMessageBox::Cancel), k.avbryt);
    satt(box.button(QMessageBox::Yes), k.ja);
    satt(box.button(QMessageBox::No), k.nej);
}

// Sits between the file dialog and its file system model and leaves out the rows that
// iDatabaskatalogen places in the database folder.
class UtanDatabaskatalog : public QSortFilterProxyModel {
public:
    UtanDatabaskatalog(QString programkatalog, QObject* foralder)
        : QSortFilterProxyModel(foralder), programkatalog_(std::move(programkatalog)) {}

protected:
    // The row number counts within foralder, so the path has to be looked up through the source
    // model's index. With no file system model underneath, or an empty programkatalog_, every row
    // is let through.
    bool filterAcceptsRow(int rad, const QModelIndex& foralder) const override {
        const auto* m = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!m || programkatalog_.isEmpty()) return true;
        return !iDatabaskatalogen(programkatalog_, m->filePath(m->index(rad, 0, foralder)));
    }

private:
    QString programkatalog_;
};

// Ingen, and a value outside the listed ones, ends in NoIcon.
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

// The calls block until the user has answered. exec runs an event loop of its own meanwhile, so
// timers and window events are still handled and the program's state may have changed when a call
// returns.
class Dialogrutor : public dialog::Visare {
public:
    explicit Dialogrutor(QString programkatalog) : programkatalog_(std::move(programkatalog)) {}
    void meddelande(const QString& text, const QString& titel, dialog::Ikon ikon) override {
        QMessageBox box(qtIkon(ikon), titel, text, QMessageBox::Ok, QApplication::activeWindow());
        sattKnapptexter(box);
        box.exec();
    }
    void meddelandeMedLista(const QString& text, const QStringList& lista, const QString& titel,
                            dialog::Ikon ikon) override {
        // Held by unique_ptr so that the box goes away when the method returns; otherwise it would
        // live on as a child of the active window until that window is destroyed.
        std::unique_ptr<QMessageBox> box(nyListruta(QApplication::activeWindow(), text, lista, titel, ikon));
        box->exec();
    }
    bool bekrafta(const QString& fraga, const QString& titel) override {
        QMessageBox box(QMessageBox::Question, titel, fraga, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        // Enter on an untouched box answers Cancel, so confirming takes a deliberate choice.
        // Escape and closing the box also give false.
        box.setDefaultButton(QMessageBox::Cancel);
        sattKnapptexter(box);
        return box.exec() == QMessageBox::Ok;
    }
    // nejForval only decides which button Enter presses. Escape counts as No in either case, since
    // No is the one button of the box with a rejecting role.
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
        sattKnapptexter(box);
        const int svar = box.exec();
        if (svar == QMessageBox::Yes) return dialog::Svar::Ja;
        if (svar == QMessageBox::No) return dialog::Svar::Nej;
        // Cancel, Escape and closing the box all end here, so a caller can tell a dismissed
        // question from a No.
        return dialog::Svar::Avbryt;
    }
    QString oppnaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return valjFil(titel, katalog, filter, false);
    }
    // A katalog that names a file in a folder opens the folder with that file name suggested.
    QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) override {
        return valjFil(titel, katalog, filter, true);
    }
    // No value means that the user cancelled, while an empty string means OK on an empty box;
    // callers must keep the two apart.
    std::optional<QString> inmatning(const QString& text, const QString& titel,
                                     const QString& forval) override {
        QInputDialog d(QApplication::activeWindow());
        d.setWindowTitle(titel);
        d.setLabelText(text);
        d.setTextValue(forval);
        // Tested first, because setting an empty caption would replace Qt's text with nothing.
        if (!knapptexter().ok.isEmpty()) d.setOkButtonText(knapptexter().ok);
        if (!knapptexter().avbryt.isEmpty()) d.setCancelButtonText(knapptexter().avbryt);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.textValue();
    }
    std::optional<QString> losenord(const QString& text, const QString& titel) override {
        bool ok = false;
        // The returned string is empty both after Cancel and after OK on an empty box; only ok
        // tells which it was. getText builds its own dialog, so the captions of knapptexter are
        // not applied to it.
        const QString svar =
            QInputDialog::getText(QApplication::activeWindow(), titel, text, QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        return svar;
    }

private:
    // Cancelling and an empty selection both give an empty string. Both file modes used by
    // nyFildialog allow a single file, so the first path is the whole answer.
    QString valjFil(const QString& titel, const QString& katalog, const QString& filter, bool spara) {
        std::unique_ptr<QFileDialog> d(
            nyFildialog(QApplication::activeWindow(), programkatalog_, titel, katalog, filter, spara));
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
        return d->selectedFiles().constFirst();
    }
    QString programkatalog_;
};

} // namespace

// The caller owns the box. With a null foralder nothing else deletes it; the list is a child of
// the box and goes with it.
QMessageBox* nyListruta(QWidget* foralder, const QString& text, const QStringList& lista,
                        const QString& titel, dialog::Ikon ikon) {
    auto* box = new QMessageBox(qtIkon(ikon), titel, text, QMessageBox::Ok, foralder);
    sattKnapptexter(*box);
    auto* rader = new QPlainTextEdit(box);
    rader->setObjectName(QStringLiteral("lista"));
    rader->setReadOnly(true);
    // Without wrapping, each entry of lista stays on one line and a long one scrolls sideways.
    rader->setLineWrapMode(QPlainTextEdit::NoWrap);
    rader->setPlainText(lista.join(u'\n'));
    rader->setMinimumSize(560, 260);
    // The list stands between the text and the button, across the box.
    auto* g = qobject_cast<QGridLayout*>(box->layout());
    auto* knappar = box->findChild<QDialogButtonBox*>();
    if (g && knappar) {
        // Taken before anything is moved. If the grid has 3 rows, the list goes into row 3 and the
        // buttons into row 4, both across all columns.
        const int rad = g->rowCount();
        // Only the layout lets go of the button box, which remains a child of the message box and
        // is placed anew below the list.
        g->removeWidget(knappar);
        g->addWidget(rader, rad, 0, 1, g->columnCount());
        g->addWidget(knappar, rad + 1, 0, 1, g->columnCount());
    } else if (g) {
        g->addWidget(rader, g->rowCount(), 0, 1, g->columnCount());
    }
    return box;
}

QFileDialog* nyFildialog(QWidget* foralder, const QString& programkatalog, const QString& titel,
                         const QString& katalog, const QString& filter, bool spara) {
    // A start inside the database folder is replaced by the program folder, as the proxy model
    // would hide the contents of the folder asked for.
    const QString start =
        !programkatalog.isEmpty() && iDatabaskatalogen(programkatalog, katalog) ? programkatalog : katalog;
    auto* d = new QFileDialog(foralder, titel, start, filter);
    // The proxy model and the search for the tree view below work only with Qt's own dialog, since
    // a desktop's native one has neither.
    d->setOption(QFileDialog::DontUseNativeDialog);
    // QFileDialog puts its own file system model under the proxy, which is why no source model is
    // set here. The dialog is the proxy's parent and deletes it.
    d->setProxyModel(new UtanDatabaskatalog(programkatalog, d));
    d->setAcceptMode(spara ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, opening only a file that does.
    d->setFileMode(spara ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!knapptexter().avbryt.isEmpty()) d->setLabelText(QFileDialog::Reject, knapptexter().avbryt);
    // Every column of the detail view shows its heading and its values whole; the name takes the rest.
    if (auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = lista->header();
        h->setStretchLastSection(false);
        // This call sets the mode of all columns, so the exception for column 0 has to come after
        // it.
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // At least 820 by 520, but at most nine tenths of the free screen area. A size hint of 600 by
    // 400 is raised to 820 by 520; on a screen with 800 by 600 free the limit is 720 by 540, which
    // gives 720 by 520.
    QSize storlek = d->sizeHint().expandedTo(QSize(820, 520));
    if (const QScreen* skarm = foralder ? foralder->screen() : QGuiApplication::primaryScreen())
        storlek = storlek.boundedTo(skarm->availableSize() * 0.9);
    d->resize(storlek);
    return d;
}

// Can be called again to change language, as it first takes back what the call before installed.
// The application object must exist. An index other than 1 or 2 installs nothing and empties the
// captions, so Qt's own English texts are shown.
void installeraQtSprak(int sprakindex) {
    // Qt does not take ownership of an installed translator, so this list keeps them until the
    // next call removes and deletes them.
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
        // A catalogue that is not found is passed over without notice. For Swedish both names are
        // tried and both may be installed; for Norwegian the second is tried only when the first
        // fails.
        if (t->load(katalog, sokvag) && QCoreApplication::installTranslator(t)) {
            installerade.append(t);
            if (sprakindex == 2) break; // one Norwegian catalogue is enough
        } else {
            delete t;
        }
    }
    if (sprakindex == 1) {
        // Installed last, so it is asked first: its texts win over the catalogue's where both have one.
        auto* egna = new SvenskaQtTexter;
        QCoreApplication::installTranslator(egna);
        installerade.append(egna);
    }
}

// The layer takes over the object, which keeps its own copy of programkatalog. An empty path turns
// off the hiding of the database folder.
void installeraDialogrutor(const QString& programkatalog) {
    dialog::sattVisare(std::make_unique<Dialogrutor>(programkatalog));
}
