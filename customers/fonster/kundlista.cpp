/*
 * Searches for customers and lists the hits in a grid from which one can be picked. The work goes
 * through a local table: the search call fills kundreg, and visaRader then reads that table into
 * the model behind the grid. The three search boxes share this path and differ only in the key
 * they pass. A pick goes back by way of anropandeform, which the opener must set after the window
 * is open and before the user chooses a row.
 */
#include "customers/fonster/kundlista.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/fonster/kundr.h"
#include "customers/fonster/orderkoppling.h"
#include "customers/kundsok.h"
#include "printing/bilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Twips of the system's window measures in pixels.
} // namespace

Kundlista::Kundlista(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session) {
    setObjectName(QStringLiteral("Kundlista"));
    setWindowTitle(QStringLiteral("Kundsökning"));

    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Kundsökning"), QStringLiteral("titel"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QImage bild = laddabild(s_.programkatalog, QStringLiteral("prodlista.jpg"));
    // Without the picture the label is hidden as well, so it takes no room in the top row.
    if (!bild.isNull())
        Picture1->setPixmap(QPixmap::fromImage(bild).scaledToHeight(px(900), Qt::SmoothTransformation));
    Picture1->setVisible(!bild.isNull());

    sok = kundruta(this, QStringLiteral("sok"));
    namnsok = kundruta(this, QStringLiteral("namnsok"));
    postnummer = kundruta(this, QStringLiteral("postnummer"));
    eja = new QCheckBox(QStringLiteral("Inklusive Ej aktiva"), this);
    eja->setObjectName(QStringLiteral("eja"));

    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(Data1);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    Avsluta = kundknapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    auto* rutor = new QGridLayout;
    // The place in this array is the grid column: number 0, name 1 and postcode 2. The check box
    // is put in column 3 by hand, so a fourth search box would need that column moved.
    const std::pair<const char*, QLineEdit*> sokrutor[] = {
        {"Kundnummer sök", sok}, {"Namn sök", namnsok}, {"Postnummer sök", postnummer}};
    for (int i = 0; i < 3; ++i) {
        rutor->addWidget(new QLabel(QString::fromUtf8(sokrutor[i].first), this), 0, i);
        rutor->addWidget(sokrutor[i].second, 1, i);
    }
    rutor->addWidget(eja, 1, 3);
    rutor->setColumnStretch(1, 2);
    auto* overst = new QHBoxLayout;
    overst->addLayout(rutor, 1);
    overst->addWidget(Picture1);
    auto* nere = new QHBoxLayout;
    nere->addStretch();
    nere->addWidget(Avsluta);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addLayout(overst);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    TDBGrid1->setMinimumSize(px(13000), px(5400));
    centrera(this);

    // The search runs on Enter and not on each typed character, since every run refills the work
    // table and reloads the grid.
    connect(sok, &QLineEdit::returnPressed, this, &Kundlista::sok_Enter);
    connect(namnsok, &QLineEdit::returnPressed, this, &Kundlista::namnsok_Enter);
    connect(postnummer, &QLineEdit::returnPressed, this, &Kundlista::postnummer_Enter);
    connect(TDBGrid1, &QAbstractItemView::activated, this, &Kundlista::TDBGrid1_Vald);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    // The grid starts on a search that normally finds nothing.
    hamptaplista(QStringLiteral("xxxx"), QStringLiteral("Kundnamn"));
}

// Reloads the grid from the work table. The order of the selected columns must follow the enum
// Kolumn, because widths, hiding and the pick all go by position: kundnummer is selected second
// and KolKundnr is 1. A column put in on one side only would make a pick hand over the wrong
// field.
void Kundlista::visaRader() {
    Data1->setQuery(
        QStringLiteral(
            "SELECT kundnamn AS Kundnamn, kundnummer AS Kundnr, adress1 AS Adress1, adress2 AS Adress2, "
            "postnummer AS Postnr, ort AS Ort, Land, Kontaktperson, Kreditdagar, Rabatt, "
            "telefon AS Telefon, telefax AS Telefax, Kundtyp, Kundgrupp, Regnr, levadress1 AS Levadress1, "
            "levadress2 AS Levadress2, levadress3 AS Levadress3, Komment1, Komment2, Kreditstatus, "
            "Valuta, Rabattmall FROM kundreg"),
        lokaldatabas(s_));
    // A telephone number is given room to show whole in the program's font.
    const std::pair<int, int> bredder[] = {{KolKundnr, 900},     {KolKundnamn, 3000},   {KolAdress1, 1500},
                                           {KolAdress2, 1500},   {KolPostnr, 900},      {KolOrt, 1500},
                                           {KolTelefon, 1500},   {KolLevadress1, 1500}, {KolLevadress2, 1500},
                                           {KolLevadress3, 1500}};
    // The model has no columns until a query has run, so widths and hiding are set after setQuery
    // and again at each reload.
    for (const auto& [kolumn, bredd] : bredder)
        TDBGrid1->setColumnWidth(kolumn, px(bredd));
    for (int kolumn : {KolLand, KolKontaktperson, KolKreditdagar, KolRabatt, KolTelefax, KolKundtyp,
                       KolKundgrupp, KolRegnr})
        TDBGrid1->setColumnHidden(kolumn, true);
}

// The leading :: in the call below is needed: inside the class the plain name finds this method
// and hides the free function.
void Kundlista::hamptaplista(const QString& text, const QString& nyckel) {
    Timglas timglas;
    try {
        ::hamptaplista(s_, text, nyckel, eja->isChecked());
    } catch (const DbFel& f) {
        dialog::meddelande(QStringLiteral("Sökningen misslyckades: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
    // Runs after a failed search too, so the grid shows what the work table holds at that point.
    visaRader();
}

// The other two boxes are emptied first, so the only search text left on screen is the one the
// list was made from. The two methods below do the same for their own boxes.
void Kundlista::sok_Enter() {
    namnsok->clear();
    postnummer->clear();
    hamptaplista(sok->text(), QStringLiteral("Kundnummer"));
}

void Kundlista::namnsok_Enter() {
    postnummer->clear();
    sok->clear();
    hamptaplista(namnsok->text(), QStringLiteral("Kundnamn"));
}

void Kundlista::postnummer_Enter() {
    namnsok->clear();
    sok->clear();
    hamptaplista(postnummer->text(), QStringLiteral("Postnummer"));
}

void Kundlista::TDBGrid1_Vald(const QModelIndex& index) {
    if (!index.isValid()) return;
    // Cleared before the receiver is known, so it also happens for a pick that goes nowhere.
    s_.aktkundnamn.clear();
    TDBGrid1->selectRow(index.row());
    const QString nummer = Data1->data(Data1->index(index.row(), KolKundnr)).toString();
    // The order context is left in place after a pick, while the card's context is used once and
    // must be set again by the card.
    if (anropandeform == kontextOrder) {
        lamnakundnummer(s_, nummer);
    } else if (anropandeform == kontextKundkort) {
        // The card takes the pick at once; the context is used up.
        anropandeform.clear();
        // The cast gives null when the card is not open, and the pick is then dropped without a
        // message.
        if (auto* kort = qobject_cast<Kundr*>(oppetFonster(QStringLiteral("Kundr"), s_))) {
            kort->kundvald(nummer);
            kort->activateWindow();
        }
    } else {
        return;
    }
    // Reached only when anropandeform named a receiver; otherwise the list stays open. The window
    // is hidden rather than closed, so its boxes and rows are kept.
    hide();
}
