/*
 * Runs an import from a local file behind a window that shows the file's table. The base class
 * opens the file, fills the grid and runs the import; the two derived windows only lay out their
 * widgets and hand kor their label, their buttons and the import function. The import runs on the
 * window's own thread, so the label is repainted by hand and kor_ keeps a second start and a close
 * away until it ends. Access is checked just after the window is shown.
 */
#include "imports/fonster/lokalimportfonster.h"

#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/foretagsfil.h"
#include "imports/fonster/behorighet.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Lokalimportfonster::Lokalimportfonster(Session& session, QWidget* parent) : QWidget(parent), s_(session) {}

Lokalimportfonster::~Lokalimportfonster() {
    // The model's queries go before the file's connection.
    delete modell_;
}

// To be called once per window: a second call would replace fil_ while the first model still uses
// its connection.
QTableView* Lokalimportfonster::tabellvy(const QString& namn, const QString& fil, const QString& tabell) {
    auto* vy = namngiven(new QTableView(this), namn);
    vy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vy->setMinimumSize(600, 180);
    // Without the file the grid stays empty and fil_ and modell_ stay null, which the destructor
    // copes with, since deleting a null pointer does nothing.
    if (!QFileInfo(fil).isFile()) return vy;
    fil_ = std::make_unique<Filanslutning>(fil, false, 5000);
    // Made without a parent on purpose: as a child of the window it would be deleted after the
    // members, when fil_ had already closed the connection under it.
    modell_ = new QSqlTableModel(nullptr, fil_->db());
    modell_->setTable(tabell);
    modell_->select();
    for (int k = 0; k < modell_->columnCount(); ++k) {
        const QString namn = modell_->headerData(k, Qt::Horizontal).toString();
        // Changes just the caption shown, so a column "pris" is headed "Pris" while the field
        // keeps its name. An empty name stays empty.
        modell_->setHeaderData(k, Qt::Horizontal, namn.left(1).toUpper() + namn.mid(1));
    }
    vy->setModel(modell_);
    vy->horizontalHeader()->setStretchLastSection(true);
    return vy;
}

void Lokalimportfonster::visaSaknadFil(QLabel* etikett, const QString& fil) {
    if (!QFileInfo(fil).isFile())
        etikett->setText(u"Filen %1 finns inte."_s.arg(QDir::toNativeSeparators(fil)));
}

void Lokalimportfonster::kor(QLabel* etikett, const QList<QPushButton*>& knappar,
                             const std::function<Lokalimportutfall(const Importforlopp&)>& import,
                             const QString& klartext) {
    // kor_ is set before the import is called and cleared when it has returned; closeEvent reads
    // the same flag.
    if (kor_) return;
    kor_ = true;
    for (QPushButton* k : knappar)
        k->setEnabled(false);
    const Lokalimportutfall u = import([etikett](const QString& text) {
        etikett->setText(text);
        // The event loop gets no turn from here while the import works, so a plain setText would
        // not be seen until the end; repaint draws the label at once.
        etikett->repaint();
    });
    for (QPushButton* k : knappar)
        k->setEnabled(true);
    kor_ = false;
    // A failed run returns before klartext is set, so the label still shows the last progress text
    // beside the error message.
    if (!u.fel.isEmpty()) {
        dialog::meddelande(u"Importen misslyckades och inget sparades: %1"_s.arg(u.fel), u"Meddelande"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    // An empty klartext leaves the last progress text standing, as the dangerous-goods window
    // wants.
    if (!klartext.isEmpty()) etikett->setText(klartext);
    QString text = u"Importen är klar: %1 rader lästa, %2 skrivna."_s.arg(u.rader).arg(u.skrivna);
    // The sentence about skipped rows is added only when there are some: 10 read, 8 written and 2
    // skipped gives both sentences, and with none skipped the first stands alone.
    if (u.hoppade > 0)
        text += u" %1 rader utan produktnummer eller med felaktigt tal hoppades över."_s.arg(u.hoppade);
    dialog::meddelande(text, u"Meddelande"_s, dialog::Ikon::Information);
}

bool Lokalimportfonster::event(QEvent* e) {
    const bool r = QWidget::event(e);
    // The check waits until the show event has been handled, because it may hide the window and
    // open a message box. With this as context the call is dropped if the window is destroyed
    // first, and isVisible covers a window already closed or hidden again.
    if (e->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) importbehorighet(this, s_);
        });
    return r;
}

void Lokalimportfonster::closeEvent(QCloseEvent* e) {
    // The running import still writes to the label through its callback, so the window must stay
    // until kor has returned.
    if (kor_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

Importfardigprodukt::Importfardigprodukt(Session& session, QWidget* parent)
    : Lokalimportfonster(session, parent) {
    setObjectName(u"Importfardigprodukt"_s);
    setWindowTitle(u"Fardig Produkt Import"_s);
    vaBtn1 = bannerknapp(this, u"Kelpa import rutiner från färdigfil Tossvik"_s, u"vaBtn1"_s);
    Label2 = namngiven(new QLabel(this), u"Label2"_s);
    Label2->setAlignment(Qt::AlignCenter);
    TDBGrid1 = tabellvy(u"TDBGrid1"_s, fardigfil(s_), u"pcart"_s);
    detalj = knapp(this, u"detalj"_s, u"Starta importen av produkterna och priserna"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    QVBoxLayout* inre = fonsterlayout(this, vaBtn1);
    // Uses the same path as the grid above, so the label explains why the grid is empty.
    visaSaknadFil(Label2, fardigfil(s_));
    inre->addWidget(Label2);
    inre->addWidget(TDBGrid1);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(detalj);
    knappar->addStretch();
    knappar->addWidget(Avsluta);
    inre->addLayout(knappar);
    connect(detalj, &QPushButton::clicked, this, &Importfardigprodukt::detalj_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    centrera(this);
}

void Importfardigprodukt::detalj_Click() {
    // Avsluta is locked along with the start button, and the label ends on "Klart" after a run
    // without errors.
    kor(
        Label2, {detalj, Avsluta}, [this](const Importforlopp& f) { return importeraFardigprodukter(s_, f); },
        u"Klart"_s);
}

ImportFarliggods::ImportFarliggods(Session& session, QWidget* parent) : Lokalimportfonster(session, parent) {
    setObjectName(u"ImportFarliggods"_s);
    setWindowTitle(u"Farliggodsinfo import"_s);
    titel = bannerknapp(this, u"Farliggodsinfo Import"_s, u"titel"_s);
    Data1 = tabellvy(u"Data1"_s, farliggodsfil(s_), u"Farliggods"_s);
    Label1 = namngiven(new QLabel(this), u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    visaSaknadFil(Label1, farliggodsfil(s_));
    overfora = knapp(this, u"overfora"_s, u"Överföra till databasen"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addWidget(Data1);
    auto* knappar = new QHBoxLayout;
    knappar->addWidget(Label1, 1);
    knappar->addWidget(overfora);
    knappar->addWidget(Avsluta);
    inre->addLayout(knappar);
    connect(overfora, &QPushButton::clicked, this, &ImportFarliggods::overfora_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    centrera(this);
}

void ImportFarliggods::overfora_Click() {
    kor(Label1, {overfora, Avsluta}, [this](const Importforlopp& f) { return importeraFarligtGods(s_, f); },
        {});
}
