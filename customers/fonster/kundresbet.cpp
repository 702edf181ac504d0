/*
 * Takes in a batch of customer payments: invoice numbers typed into a grid are looked up, their
 * paid amounts adjusted, and the batch is then approved or cleared. An edited cell arrives in
 * cellAndrad, which looks up a number through TDBGrid1_Enter or works out a paid amount again, and
 * spara then writes the rows to the work table. The total and the approval read the work table,
 * not the grid, so a change must pass through spara before either of them sees it. fyller_ marks
 * the moments when the program itself fills the grid, so that its own writes are not taken for
 * typing.
 */
#include "customers/fonster/kundresbet.h"

#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The difference description is chosen from its two values.
class Beskrivningsdelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor offers just these two texts, so no free text can enter the column.
    QWidget* createEditor(QWidget* foralder, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(foralder);
        c->addItems({delbetalning, avskrivning});
        return c;
    }
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        auto* c = static_cast<QComboBox*>(e);
        // findText gives -1 for a cell that is empty or holds some other text; max turns that into
        // 0, so the list opens on its first choice instead of with none selected.
        c->setCurrentIndex(std::max(0, c->findText(i.data().toString())));
    }
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        // Writing through the model raises itemChanged, and that is how the choice reaches
        // cellAndrad and the work table.
        m->setData(i, static_cast<QComboBox*>(e)->currentText());
    }
};

// A grid that tells whether a cell is being typed: Enter there ends the typing, which then looks the
// invoice up; it is no second lookup of its own.
class Betalningsrutnat : public QTableView {
public:
    using QTableView::QTableView;
    // state() is protected in QAbstractItemView, so it takes a subclass to let the event filter
    // ask for it.
    bool skrivs() const { return state() == EditingState; }
};

QString beloppstext(Money m) {
    return formatera(m, u"Standard");
}

} // namespace

Kundresbet::Kundresbet(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Kundresbet"_s);
    setWindowTitle(u"Kundreskontra betalningar"_s);

    titel = bannerknapp(this, s_.programtitel + u" - Betalningsregistrering"_s, u"titel"_s);
    Betdatum = kundruta(this, u"Betdatum"_s, 10, s_.arbetsdatum);
    Bettyp = new QComboBox(this);
    Bettyp->setObjectName(u"Bettyp"_s);
    // Chosen from the list: a type the booking does not know would book the receivables against themselves.
    Bettyp->addItems(betalningstyper);
    betid = kundruta(this, u"betid"_s, 10);

    Data1 = new QStandardItemModel(0, AntalKolumner, this);
    Data1->setObjectName(u"Data1"_s);
    // The labels stand in the order of the enum Kolumn, as do the values in rad and sattRad; a new
    // column must go in at the same place in all of them.
    Data1->setHorizontalHeaderLabels({u"Fakturanr"_s, u"Kundnr"_s, u"Kundnamn"_s, u"Valuta"_s,
                                      u"Faktbelopp"_s, u"Betbelopp"_s, u"Diff"_s, u"DiffBeskrivning"_s,
                                      u"FaktDatum"_s, u"FörfDatum"_s});
    TDBGrid1 = new Betalningsrutnat(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    // The view does not take ownership of a column delegate; it is deleted because the grid is its
    // parent.
    TDBGrid1->setItemDelegateForColumn(KolDiffBeskrivning, new Beskrivningsdelegat(TDBGrid1));
    TDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid1->setMinimumSize(px(11175), px(2955));
    TDBGrid1->installEventFilter(this);

    noll = kundknapp(this, u"noll"_s, u"Nollställa"_s);
    Label6 = new QLabel(u"Summa"_s, this);
    Label6->setObjectName(u"Label6"_s);
    Totalt = new QLabel(this);
    Totalt->setObjectName(u"Totalt"_s);
    Totalt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Totalt->setMinimumWidth(px(1500));
    godkannaid = kundknapp(this, u"godkännaid"_s, u"Godkänna IDn"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    auto* huvud = new QGridLayout;
    huvud->setHorizontalSpacing(12);
    Bettyp->setMinimumWidth(px(1800));
    const std::pair<const char*, QWidget*> rutor[] = {
        {"Betalningsdatum", Betdatum}, {"Betalningstyp", Bettyp}, {"Betalnings id", betid}};
    // The bound matches the three entries of rutor, and the stretch column below is the one after
    // them; a fourth field means changing both.
    for (int i = 0; i < 3; ++i) {
        huvud->addWidget(new QLabel(QString::fromUtf8(rutor[i].first), this), 0, i);
        huvud->addWidget(rutor[i].second, 1, i);
    }
    huvud->setColumnStretch(3, 1);
    auto* underGrid = new QHBoxLayout;
    underGrid->addWidget(noll);
    underGrid->addStretch();
    underGrid->addWidget(Label6);
    underGrid->addWidget(Totalt);
    underGrid->addStretch();
    underGrid->addWidget(godkannaid);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver);
    nere->addStretch();
    nere->addWidget(Avsluta, 0, Qt::AlignBottom);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addLayout(huvud);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(underGrid);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    resize(px(11490) * 4 / 3, px(5820) * 4 / 3);
    centreraSomDenAr(this);

    foljDatumfix(Betdatum, s_);
    connect(Betdatum, &QLineEdit::returnPressed, Bettyp, qOverload<>(&QWidget::setFocus));
    // Row 0 exists even in an empty batch, because visa ends by adding an empty row.
    connect(betid, &QLineEdit::returnPressed, this, [this] {
        TDBGrid1->setCurrentIndex(Data1->index(0, KolFakturanr));
        TDBGrid1->setFocus();
    });
    Bettyp->installEventFilter(this);
    connect(Data1, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* i) { cellAndrad(i->index()); });
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { summerabet(); });
    connect(noll, &QPushButton::clicked, this, &Kundresbet::noll_Click);
    connect(godkannaid, &QPushButton::clicked, this, &Kundresbet::godkannaid_Click);
    connect(titel, &QPushButton::clicked, this,
            [this] { oppnaByggtFonster(s_, u"About"_s, u"Om programmet"_s); });
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    foljAktivering(this, [this] { aktiveras(); });

    // A batch left unapproved by the last session of this window is not taken up again.
    sparabetalningsrader(s_, {});
    // visa totals what the work table holds, so the table has to be emptied before this call. The
    // user is left with one empty row to type in.
    visa({});
}

// Enter moves on from the type list to the reference, and in the grid it starts the lookup.
// Returning true stops the key here, so the widget does not act on it as well.
bool Kundresbet::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tangent == Qt::Key_Return || tangent == Qt::Key_Enter;
        if (enter && o == Bettyp) {
            betid->setFocus();
            return true;
        }
        // The cast holds because the constructor makes TDBGrid1 a Betalningsrutnat, although the
        // field is declared as a plain QTableView.
        if (enter && o == TDBGrid1 && !static_cast<Betalningsrutnat*>(TDBGrid1)->skrivs()) {
            TDBGrid1_Enter();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Kundresbet::aktiveras() {
    // Rows typed but not yet approved stay: a look at the ledger in between loses nothing.
    Betdatum->setFocus();
    const std::pair<int, int> bredder[] = {
        {KolFakturanr, 1000}, {KolKundnr, 1000}, {KolKundnamn, 3000}, {KolFaktbelopp, 1000},
        {KolBetbelopp, 1000}, {KolValuta, 700},  {KolDiff, 1000},     {KolDiffBeskrivning, 2000}};
    // The drawn width is a lower bound: a heading that needs more room gets it. A width the user
    // has dragged is set back here.
    for (const auto& [kolumn, bredd] : bredder)
        TDBGrid1->setColumnWidth(
            kolumn, std::max(px(bredd) * 4 / 3, TDBGrid1->horizontalHeader()->sectionSizeHint(kolumn)));
    // The two dates are hidden rather than left out of the model: rad reads them back from their
    // cells, so they follow the invoice to the work table.
    TDBGrid1->setColumnHidden(KolFakturadatum, true);
    TDBGrid1->setColumnHidden(KolForfallodatum, true);
}

// Rebuilds a row from the texts of its cells. The amounts therefore pass through the display
// format, and what beloppstext writes must be something Money::franText can read.
Betalningsrad Kundresbet::rad(int r) const {
    auto t = [&](int k) { return Data1->index(r, k).data().toString(); };
    return {t(KolFakturanr),
            t(KolKundnr),
            t(KolKundnamn),
            t(KolValuta),
            Money::franText(t(KolFaktbelopp)),
            Money::franText(t(KolBetbelopp)),
            Money::franText(t(KolDiff)),
            t(KolDiffBeskrivning),
            t(KolFakturadatum),
            t(KolForfallodatum)};
}

// Replaces all the cells of a row with new items and decides anew which of them can be edited.
// fyller_ is set meanwhile, since putting in an item would otherwise raise itemChanged and start
// cellAndrad on a half-filled row.
void Kundresbet::sattRad(int r, const Betalningsrad& b) {
    fyller_ = true;
    const bool hamtad = b.hamtad();
    // The invoice and paid amounts are blank until an invoice has been fetched. The difference
    // depends on its description instead: without one the cell is blank, whatever the difference
    // is.
    const QString varden[AntalKolumner] = {b.fakturanr,
                                           b.kundnr,
                                           b.kundnamn,
                                           b.valuta,
                                           hamtad ? beloppstext(b.faktbelopp) : QString(),
                                           hamtad ? beloppstext(b.betbelopp) : QString(),
                                           b.diffbeskrivning.isEmpty() ? QString() : beloppstext(b.diff),
                                           b.diffbeskrivning,
                                           b.fakturadatum,
                                           b.forfallodatum};
    for (int k = 0; k < AntalKolumner; ++k) {
        auto* item = new QStandardItem(varden[k]);
        // Only the number, the paid amount and the description are typed; the rest come from the invoice.
        const bool redigerbar =
            k == KolFakturanr || (hamtad && (k == KolBetbelopp || k == KolDiffBeskrivning));
        // A new QStandardItem can be edited by default, so the flag is taken away where typing is
        // not wanted.
        if (!redigerbar) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The range covers columns 4 to 6, the three amounts; it relies on their being neighbours
        // in Kolumn.
        if (k >= KolFaktbelopp && k <= KolDiff) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The amount the row holds, exactly, for a typed text that is no amount.
        if (k == KolBetbelopp) item->setData(b.betbelopp.sqlText(), Qt::UserRole);
        Data1->setItem(r, k, item);
    }
    fyller_ = false;
}

// A row counts by its invoice number alone, so the empty row at the end is left out, and so is a
// row whose number has been erased.
QList<Betalningsrad> Kundresbet::rader() const {
    QList<Betalningsrad> r;
    for (int i = 0; i < Data1->rowCount(); ++i) {
        const Betalningsrad b = rad(i);
        if (!b.fakturanr.isEmpty()) r.append(b);
    }
    return r;
}

// insertRow alone gives cells without items; sattRad supplies them and thereby sets what can be
// typed in them.
void Kundresbet::laggTillTomRad() {
    const int r = Data1->rowCount();
    Data1->insertRow(r);
    sattRad(r, {});
}

// Fills the grid only. The rows are not written to the work table, so a caller that wants the
// total to match saves them first, as noll_Click and godkannaid_Click do.
void Kundresbet::visa(const QList<Betalningsrad>& rader) {
    fyller_ = true;
    Data1->setRowCount(0);
    for (const Betalningsrad& b : rader) {
        const int r = Data1->rowCount();
        Data1->insertRow(r);
        sattRad(r, b);
    }
    laggTillTomRad();
    summerabet();
}

// The whole grid is handed over each time, not just the changed row. The total comes second
// because it is read from the work table.
void Kundresbet::spara() {
    sparabetalningsrader(s_, rader());
    summerabet();
}

// The leading :: picks the free function, which the member of the same name would otherwise hide.
// When there is no total the label is left empty.
void Kundresbet::summerabet() {
    const std::optional<Money> summa = ::summerabet(lasbetalningsrader(s_));
    Totalt->setText(summa ? beloppstext(*summa) : QString());
}

// Sorts an edit by its column: a number is looked up, a paid amount is checked and its row worked
// out again, and a change elsewhere, such as a description, is just saved. The number branch
// returns early because TDBGrid1_Enter saves by itself when the invoice is found.
void Kundresbet::cellAndrad(const QModelIndex& index) {
    if (fyller_) return;
    const int r = index.row();
    if (index.column() == KolFakturanr) {
        // A number typed and committed with Enter is looked up at once.
        TDBGrid1->setCurrentIndex(index);
        TDBGrid1_Enter();
        return;
    }
    if (index.column() == KolBetbelopp) {
        // Example: a row paid at 500 where "abc" is typed goes back to 500 from the UserRole copy,
        // which an edit of the cell's text leaves alone. That branch returns before spara, so the
        // work table is not touched.
        Betalningsrad b = rad(r);
        Money betalt;
        // Copied before sattRad puts in new items: read afterwards, the index would give the
        // restored amount and the message would quote that.
        const QString typat = index.data().toString();
        if (Money::tolka(typat, betalt)) {
            andrabetalt(b, betalt);
        } else {
            // A text that is no amount would be booked as a payment of 0: the row keeps what it had.
            b.betbelopp = Money::franText(index.data(Qt::UserRole).toString());
            sattRad(r, b);
            dialog::meddelande(
                u"\"%1\" är inget belopp. Skriv det betalda beloppet i kronor, till exempel 1250,50."_s.arg(
                    typat),
                u"Fel"_s, dialog::Ikon::Kritisk);
            return;
        }
        // Written back so that the recalculated row shows, and so that the UserRole copy follows
        // the new amount.
        sattRad(r, b);
    }
    spara();
}

// Looks up only from the number column; in another column Enter just moves down. When the number
// is not found the method returns without moving, so the user stands in the cell that needs
// correcting.
void Kundresbet::TDBGrid1_Enter() {
    QModelIndex aktuell = TDBGrid1->currentIndex();
    if (!aktuell.isValid()) return;
    const int r = aktuell.row();
    if (aktuell.column() == KolFakturanr) {
        const QString typat = Data1->index(r, KolFakturanr).data().toString();
        const std::optional<Betalningsrad> b = hamtabetalningsrad(s_, typat);
        if (!b) {
            dialog::meddelande(u"Fakturanummer finns inte bland obetalda fakturorna!"_s, u"Fel"_s,
                               dialog::Ikon::Kritisk);
            return;
        }
        sattRad(r, *b);
        // A new empty row is added only when the last one has been used, so a number corrected
        // higher up adds none. With rows 0 to 2 and a hit in row 2, row 3 is added, and the step
        // down below can then go to it.
        if (r == Data1->rowCount() - 1) laggTillTomRad();
        spara();
    }
    if (r + 1 < Data1->rowCount()) TDBGrid1->setCurrentIndex(Data1->index(r + 1, KolFakturanr));
}

void Kundresbet::noll_Click() {
    sparabetalningsrader(s_, {});
    visa({});
}

// Books the rows of the work table under the date, type and reference in the boxes. The button is
// off for the duration, so a click handled meanwhile cannot start the booking a second time.
void Kundresbet::godkannaid_Click() {
    godkannaid->setEnabled(false);
    Godkannande g;
    {
        // The inner block ends the Timglas before the message box can open.
        Timglas timglas;
        g = godkannbetalningar(s_, {Betdatum->text(), Bettyp->currentText(), betid->text()},
                               lasbetalningsrader(s_));
    }
    // The rows that were not booked stay, so that nothing typed is lost.
    sparabetalningsrader(s_, g.overhoppade);
    visa(g.overhoppade);
    godkannaid->setEnabled(true);
    // The message comes last, when the table, the grid and the button already show the outcome.
    if (!g.meddelanden.isEmpty())
        dialog::meddelande(g.meddelanden.join(u'\n') + u"\n\nDessa rader står kvar."_s, u"Fel"_s,
                           dialog::Ikon::Varning);
}
