/*
 * Searches products into a work table, shows the hits in a read-only grid and passes a picked
 * product number on to the window that wants it. Each search box ends in hamptaplista, which
 * refills the table, notes whether the listing is one of delayed prices, and reselects the model.
 * A double click or Enter goes through TDBGrid1_Valj, which finds receivers among the open windows
 * and by the session's prodlistaanrop. Activation of delayed prices works from the date of the
 * last listing, so a delayed search must come before it.
 */
#include "products/fonster/prodlista.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "printing/skrivare.h"
#include "products/fonster/fonsterstod.h"
#include "products/fonster/prod10.h"
#include "products/produktregister.h"
#include "products/produktsokning.h"
#include "products/valmottagare.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The parent given here owns the box and deletes it. The object name is passed separately since it
// can differ from the member's name, as with fördpriser.
QLineEdit* sokruta(QWidget* foralder, const QString& namn) {
    auto* e = new QLineEdit(foralder);
    e->setObjectName(namn);
    return e;
}

} // namespace

prodlista::prodlista(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("prodlista"));
    setWindowTitle(QStringLiteral("Produktregister . lista"));

    meny = new QMenuBar(this);
    Utsk = meny->addAction(QStringLiteral("Utskrift"));
    Utsk->setObjectName(QStringLiteral("Utsk"));
    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Produktsökning"), QStringLiteral("titel"));

    sok = sokruta(this, QStringLiteral("sok"));
    namnsok = sokruta(this, QStringLiteral("namnsok"));
    prodgrupp = sokruta(this, QStringLiteral("prodgrupp"));
    prodtyp = new QComboBox(this);
    prodtyp->setObjectName(QStringLiteral("prodtyp"));
    prodtyp->setEditable(true);
    // Without NoInsert, pressing Enter on a typed product type would add that text to the
    // drop-down list as well as search for it.
    prodtyp->setInsertPolicy(QComboBox::NoInsert);

    Priser = new QGroupBox(QStringLiteral("Pristyp"), this);
    Priser->setObjectName(QStringLiteral("Priser"));
    NormalOption = new QRadioButton(QStringLiteral("Aktuella priser"), Priser);
    NormalOption->setObjectName(QStringLiteral("NormalOption"));
    NormalOption->setChecked(true);
    Fordrojdapriseroption = new QRadioButton(QStringLiteral("Fördröjda priser"), Priser);
    Fordrojdapriseroption->setObjectName(QStringLiteral("Fördrojdapriseroption"));
    fordpriser = sokruta(Priser, QStringLiteral("fördpriser"));
    // The date box and the button start in the state NormalOption_Click gives them, matching the
    // option checked above; no click has run yet to set it.
    fordpriser->setEnabled(false);
    aktivera = new QPushButton(QStringLiteral("Aktivera"), Priser);
    aktivera->setObjectName(QStringLiteral("aktivera"));
    aktivera->hide();
    auto* prislagg = new QGridLayout(Priser);
    prislagg->addWidget(NormalOption, 0, 0);
    prislagg->addWidget(Fordrojdapriseroption, 1, 0);
    prislagg->addWidget(fordpriser, 1, 1);
    prislagg->addWidget(aktivera, 2, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    data1 = arbetstabellmodell(s_, QStringLiteral("produktlista"), this);
    data1->setObjectName(QStringLiteral("data1"));
    const char* rubriker[] = {"Prodnummer", "Prodnamn", "Grupp", "Antifp",
                              "Antal",      "Enhet",    "Pris1", "Inpris"};
    // Runs over all eight columns, so the headings and the widths further down must follow the
    // order of Kolumn, which is the order of the work table's fields.
    for (int k = 0; k <= KolInpris; ++k)
        data1->setHeaderData(k, Qt::Horizontal, QString::fromLatin1(rubriker[k]));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    delegat->sattTal(KolAntal);
    delegat->sattFormat(KolPris1, QStringLiteral("Fixed"));
    delegat->sattFormat(KolInpris, QStringLiteral("Standard"));
    TDBGrid1->setItemDelegate(delegat);
    const int bredder[] = {2000, 3500, 700, 700, 700, 700, 800, 800};
    for (int k = 0; k <= KolInpris; ++k)
        TDBGrid1->setColumnWidth(k, px(bredder[k]));
    // The grid's key presses pass through eventFilter first, which lets Enter pick a row.
    TDBGrid1->installEventFilter(this);

    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    auto* sokfalt = new QGridLayout;
    // Boxes and labels are paired by position: index i gives both the text in row 0 and the box in
    // row 1 of the same column.
    const QWidget* rutor[] = {sok, namnsok, prodgrupp, prodtyp};
    const char* etiketter[] = {"Prodnummer sök", "Namn sök", "Prodgrupp sök", "Prodtyp sök"};
    for (int i = 0; i < 4; ++i) {
        sokfalt->addWidget(new QLabel(QString::fromUtf8(etiketter[i]), this), 0, i);
        sokfalt->addWidget(const_cast<QWidget*>(rutor[i]), 1, i);
    }
    auto* topp = new QHBoxLayout;
    topp->addLayout(sokfalt, 1);
    topp->addWidget(Priser);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ProgressBar1, 1);
    nere->addStretch();
    nere->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addLayout(topp);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(nere);

    // Enter starts a search on one box alone; the boxes are not combined. The second argument is
    // the mode that hamptaplista matches on, so its spelling matters.
    connect(sok, &QLineEdit::returnPressed, this,
            [this] { hamptaplista(sok->text(), QStringLiteral("Prodnummer")); });
    connect(namnsok, &QLineEdit::returnPressed, this,
            [this] { hamptaplista(namnsok->text(), QStringLiteral("Prodnamn")); });
    connect(prodgrupp, &QLineEdit::returnPressed, this,
            [this] { hamptaplista(prodgrupp->text(), QStringLiteral("Prodgrupp")); });
    // The combo box has no returnPressed signal of its own, so the signal is taken from its inner
    // line edit.
    connect(prodtyp->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { hamptaplista(prodtyp->currentText(), QStringLiteral("Prodtyp")); });
    connect(fordpriser, &QLineEdit::returnPressed, this,
            [this] { hamptaplista(fordpriser->text(), QStringLiteral("Fördröjd")); });
    connect(NormalOption, &QRadioButton::clicked, this, &prodlista::NormalOption_Click);
    connect(Fordrojdapriseroption, &QRadioButton::clicked, this, &prodlista::Fordrojdapriseroption_Click);
    // The pick acts once the grid has finished with the mouse and stands on the row picked.
    connect(TDBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The row number is copied now because a model index should not be kept until the timer
        // fires. TDBGrid1_Valj checks the number again against the rows present by then.
        const int rad = i.row();
        QTimer::singleShot(0, this, [this, rad] { TDBGrid1_Valj(rad); });
    });
    connect(aktivera, &QPushButton::clicked, this, &prodlista::aktivera_Click);
    connect(Utsk, &QAction::triggered, this, &prodlista::Utsk_Click);
    connect(titel, &QPushButton::clicked, this, [this] { oppnaFonster(QStringLiteral("About"), s_); });
    connect(Avsluta, &QPushButton::clicked, this, &prodlista::Avsluta_Click);

    // Load
    resize(px(11500), px(7000));
    centrera(this);
    // The working date is the proposed due date, so visaFordrojda can list at once without the
    // user typing anything.
    fordpriser->setText(s_.arbetsdatum);
    // The types are kept in the session, so a later prodlista reuses them for as long as the mark
    // remains "Klar".
    if (s_.prodtyplistaklar != QLatin1String("Klar")) hamtatyper();
    // At most the first 200 types are offered; another type can still be typed, as the box is
    // editable.
    prodtyp->addItems(s_.prodtyplista.mid(0, 200));
    // Adding items to an empty combo box selects the first one; -1 leaves it without a choice.
    prodtyp->setCurrentIndex(-1);
}

void prodlista::hamtatyper() {
    // The leading :: is required: inside the class the plain name finds this method, which hides
    // the free function that reads the types.
    s_.prodtyplista = ::hamtatyper(s_);
    s_.prodtyplistaklar = QStringLiteral("Klar");
}

void prodlista::hamptaplista(const QString& nyckel, const QString& lage) {
    ::hamptaplista(s_, nyckel, lage);
    // The key is stored as it was searched, so a date typed later without Enter does not change
    // what aktivera_Click brings into force. Any other mode empties it, which disables activation.
    listningsdatum_ = lage == QStringLiteral("Fördröjd") ? nyckel : QString();
    // The work table has been refilled behind the model's back, and the grid shows the new rows
    // first after this select.
    data1->select();
    TDBGrid1->scrollToTop();
}

void prodlista::visaFordrojda() {
    // setChecked does not emit clicked, so the handler is called by hand on the next line. That
    // call also enables the date box, which must happen before setFocus, since a disabled box
    // cannot take focus.
    Fordrojdapriseroption->setChecked(true);
    Fordrojdapriseroption_Click();
    fordpriser->setFocus();
    hamptaplista(fordpriser->text(), QStringLiteral("Fördröjd"));
    // Puts the cursor after the date without selecting it.
    fordpriser->end(false);
}

void prodlista::NormalOption_Click() {
    // Switches the boxes and nothing else: the grid keeps its last listing until a new search. The
    // type box is usable in both modes and is therefore not in the list.
    for (QWidget* w :
         {static_cast<QWidget*>(sok), static_cast<QWidget*>(namnsok), static_cast<QWidget*>(prodgrupp)})
        w->setEnabled(true);
    fordpriser->setEnabled(false);
    aktivera->hide();
}

void prodlista::Fordrojdapriseroption_Click() {
    // Acts when the option is really checked, since the method is public and is also called
    // directly from visaFordrojda.
    if (!Fordrojdapriseroption->isChecked()) return;
    for (QWidget* w :
         {static_cast<QWidget*>(sok), static_cast<QWidget*>(namnsok), static_cast<QWidget*>(prodgrupp)})
        w->setEnabled(false);
    fordpriser->setEnabled(true);
    aktivera->show();
}

void prodlista::TDBGrid1_Valj(int rad) {
    // A pick can arrive late through the timer, after a new search has shortened the list, so a
    // row outside the current ones is dropped.
    if (rad < 0 || rad >= data1->rowCount()) return;
    TDBGrid1->selectRow(rad);
    const QVariant v = data1->data(data1->index(rad, KolProdnummer));
    const QString nummer = v.isNull() ? QString() : v.toString();
    // A visible product window gets the number whatever prodlistaanrop says. The method does not
    // return afterwards, so a caller named in the session is served as well.
    if (auto* produkt = qobject_cast<Prod10*>(oppetFonster(QStringLiteral("Prod10"), s_));
        produkt && produkt->isVisible()) {
        produkt->franLista(nummer);
        hide();
    }
    // Maps the caller's mark in the session to the registered name of its window. The names are
    // read as UTF-8 because of the ä in one of them.
    const struct {
        const char* anrop;
        const char* fonster;
    } mottagare[] = {{"orderreg", "Orderreg"}, {"bestreg", "Beställning"}};
    for (const auto& m : mottagare) {
        if (s_.prodlistaanrop != QLatin1String(m.anrop)) continue;
        // The cast asks whether the window can receive a product. If it yields null, nothing is
        // sent and the list is not hidden here.
        if (auto* w = dynamic_cast<Produktmottagare*>(oppetFonster(QString::fromUtf8(m.fonster), s_))) {
            w->tagEmotProdukt(nummer);
            hide();
        }
    }
}

void prodlista::aktivera_Click() {
    // Only a delayed listing is brought into force, and only as it was listed.
    if (listningsdatum_.isEmpty() || data1->rowCount() == 0) return;
    // Checked after the test for an empty listing, so a click with nothing to activate stays
    // silent.
    if (!farAndraProduktregistret(s_)) {
        dialog::meddelande(behorighetSaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    try {
        aktiverafordrojda(s_, listningsdatum_, [this](int klara, int totalt) {
            // A maximum of 0 would turn the bar into a busy indicator, hence at least 1. With 3 of
            // 12 done the bar stands at 25 percent.
            ProgressBar1->setMaximum(std::max(totalt, 1));
            ProgressBar1->setValue(klara);
            // Lets the bar repaint during the long call while user input is held back, so a second
            // click cannot start another activation inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const DbFel& e) {
        // The exception skips the hide at the end of the method, so the bar is taken away here
        // before the message waits for an answer.
        ProgressBar1->hide();
        dialog::meddelande(QStringLiteral("Priserna kunde inte aktiveras, inget har ändrats: ") +
                               meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return;
    }
    ProgressBar1->hide();
}

void prodlista::Utsk_Click() {
    Skrivare p(s_);
    skrivproduktlista(s_, p);
}

void prodlista::Avsluta_Click() {
    // Forgets which window asked for the list, so a later pick is not sent to it. A pick hides the
    // list without clearing this.
    s_.prodlistaanrop.clear();
    close();
}

bool prodlista::eventFilter(QObject* o, QEvent* e) {
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main keyboard's Enter and Key_Enter the keypad's. On an empty grid the
        // current index is invalid and the key goes on as usual.
        if ((tangent == Qt::Key_Return || tangent == Qt::Key_Enter) && TDBGrid1->currentIndex().isValid()) {
            TDBGrid1_Valj(TDBGrid1->currentIndex().row());
            // True stops the event here, so the grid does not handle the same Enter too.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
