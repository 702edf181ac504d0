/*
 * Collects typed voucher lines in rader_, shows them in a grid and hands them to sparaverifikation
 * once they balance. The grid's delegate reports stored cells and Enter; planera queues both, and
 * behandlaKo later lets cellLagrad copy the cells into rader_ before gridEnter applies the Enter
 * rule. Code that changes rader_ then refreshes the grid, rewrites the work table and calls
 * summadiff, which decides whether Spara is enabled. lage_ is changed through sattLage and chooses
 * which fields show and what Spara_Click sends. The session s_ holds the chart, the supplier last
 * looked up and a pending request for supplier mode.
 */
#include "accounting/fonster/dagbokreg.h"

#include "accounting/fonster/bokforingsdelar.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fokuslamning.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/konton.h"
#include "core/leverantor.h"
#include "core/nummerserie.h"
#include "core/rakenskapsar.h"
#include "core/referenslistor.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The voucher grid's cells: amounts shown in the standard format, a stored cell reported whether or not
// its value changed (the prefilled zero confirmed with Enter counts), and Enter reported after the cell it
// closes has been stored.
class Radredigerare : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called with the index of a stored cell after the model has its new text, so the receiver may
    // read index.data().
    std::function<void(const QModelIndex&)> lagrad;
    // Must stay set while the grid is in use: Dagbokreg::eventFilter calls it without testing it,
    // for Enter pressed outside an editor.
    std::function<void()> enter;
    QPersistentModelIndex nolla; // the next editor of this cell starts with a selected "0"

    // Alters only what is painted. The model keeps the plain text that the editor opens with, and
    // an empty amount stays empty, so the blank entry row shows no zeros.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() == Dagbokreg::KolDebit || i.column() == Dagbokreg::KolKredit) {
            o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            if (!o->text.isEmpty()) o->text = formatera(Money::franText(o->text), u"Standard");
        }
    }
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        QStyledItemDelegate::setEditorData(e, i);
        auto* rad = qobject_cast<QLineEdit*>(e);
        if (!rad) return;
        // Works once per request: the mark is cleared as soon as it is used, so a later edit of
        // the same cell starts from the stored value. The const_cast is needed because the
        // overridden method is const.
        if (nolla.isValid() && QModelIndex(nolla) == i) {
            rad->setText(u"0"_s);
            const_cast<Radredigerare*>(this)->nolla = QPersistentModelIndex();
        }
        // With the content selected, the first key typed replaces it, while Enter alone keeps it.
        rad->selectAll();
    }
    // The report is made here and not through the model's change signal, since QStandardItem sends
    // no signal when the same text is stored again. Confirming an unchanged zero would otherwise
    // go unnoticed.
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        QStyledItemDelegate::setModelData(e, m, i);
        if (lagrad) lagrad(i);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool enterTangent =
            e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        // The base filter has to run first. For Enter it posts the commit of the editor to the
        // event loop, so the run that enter queues afterwards finds the cell already stored.
        const bool r = QStyledItemDelegate::eventFilter(o, e);
        if (enterTangent && enter) enter();
        return r;
    }
};

namespace {

QString lagesrubrik(Dagbokreg::Lage l) {
    switch (l) {
    case Dagbokreg::Lage::Dagbok:
        return u"Dagbokföring"_s;
    case Dagbokreg::Lage::Korrigering:
        return u"Dagbokjustering"_s;
    case Dagbokreg::Lage::Levres:
        return u"Leverantörsreskontra - Dagbokföring"_s;
    }
    return {};
}

// Each text names the mode a press on byta leads to, not the mode the window is in.
const QString tillLevres = u"Till Levres registrering"_s;
const QString tillDagbok = u"Till Dagbok registrering"_s;

// The first account of the loaded chart with this number; the chart ends at a number shorter than two.
const Kontoplanrad* sokKonto(const Session& s, const QString& nr) {
    // The result points into the session's own list, so use it at once and don't keep it past a
    // reload of the chart. Callers must handle nullptr for an unknown number.
    for (const Kontoplanrad& k : s.kontoplanlista) {
        if (k.kontonummer.size() < 2) break;
        if (k.kontonummer == nr) return &k;
    }
    return nullptr;
}

QLabel* etikett(const QString& text, QWidget* f) {
    return new QLabel(text, f);
}

} // namespace

// Builds the widgets, lays them out and connects them before any data is loaded. The closing
// nollst_Click needs them all in place, as it empties the fields, creates the first blank grid row
// and sets the focus.
Dagbokreg::Dagbokreg(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"Dagbokreg"_s);
    setWindowTitle(u"Dagbokföring"_s);

    auto* meny = new QMenuBar(this);
    Kontoplanm = meny->addAction(u"Kontoplan"_s);
    Kontoplanm->setObjectName(u"Kontoplanm"_s);
    Levregisterm = meny->addAction(u"Leverantörsregister"_s);
    Levregisterm->setObjectName(u"Levregisterm"_s);
    rubrik = bannerknapp(this, lagesrubrik(Lage::Dagbok), u"rubrik"_s);

    lab = namngiven(new QLabel(u"-"_s, this), u"lab"_s);
    // A QLabel has no click signal, so the press is caught in eventFilter and passed to lab_Click.
    lab->installEventFilter(this);
    Label3 = namngiven(new QLabel(u"Verifikationsnummer"_s, this), u"Label3"_s);
    verifnr = namngiven(new QLabel(this), u"verifnr"_s);
    QFont f = verifnr->font();
    f.setPointSize(12);
    f.setBold(true);
    verifnr->setFont(f);
    vernr = kundruta(this, u"vernr"_s, 12);
    // Shares a layout cell with verifnr; sattLage shows one of the two at a time.
    vernr->hide();
    Datum = kundruta(this, u"Datum"_s, 10);
    Text = kundruta(this, u"Text"_s, 30);

    // Gathers the supplier fields under one parent so that sattLage can show or hide them in one
    // call. SidoOption and byta belong to the window instead and stay visible in the other modes.
    levfalt = new QWidget(this);
    levfalt->setObjectName(u"levfalt"_s);
    Kundnr = kundruta(levfalt, u"Kundnr"_s, 50);
    Fakturanummer = kundruta(levfalt, u"Fakturanummer"_s, 40);
    Forfallodatum = kundruta(levfalt, u"Förfallodatum"_s, 10);
    Fakturabelopp = kundruta(levfalt, u"Fakturabelopp"_s, 20, u"0"_s);
    Postgironummer = namngiven(new QLabel(levfalt), u"Postgironummer"_s);
    Bankgironummer = namngiven(new QLabel(levfalt), u"Bankgironummer"_s);
    SokPG = kundknapp(levfalt, u"SokPG"_s, u"Sök"_s);
    SokBG = kundknapp(levfalt, u"SokBG"_s, u"Sök"_s);
    bak = kundknapp(levfalt, u"bak"_s, u"Bak"_s);
    fram = kundknapp(levfalt, u"fram"_s, u"Fram"_s);
    SidoOption = namngiven(new QCheckBox(u"Sidordnat levres"_s, this), u"SidoOption"_s);
    byta = kundknapp(this, u"byta"_s, tillLevres);
    auto* lev = new QGridLayout(levfalt);
    lev->setContentsMargins(0, 0, 0, 0);
    lev->addWidget(etikett(u"Vår kundnr"_s, levfalt), 0, 0);
    lev->addWidget(Kundnr, 0, 1);
    auto* steg = new QHBoxLayout;
    steg->addWidget(bak);
    steg->addWidget(fram);
    steg->addStretch();
    lev->addLayout(steg, 0, 2, 1, 3);
    lev->addWidget(etikett(u"Fakturanr"_s, levfalt), 1, 0);
    lev->addWidget(Fakturanummer, 1, 1);
    lev->addWidget(etikett(u"Plusgironummer"_s, levfalt), 1, 2);
    lev->addWidget(Postgironummer, 1, 3);
    lev->addWidget(SokPG, 1, 4);
    lev->addWidget(etikett(u"Förfallodatum"_s, levfalt), 2, 0);
    lev->addWidget(Forfallodatum, 2, 1);
    lev->addWidget(etikett(u"Bankgironummer"_s, levfalt), 2, 2);
    lev->addWidget(Bankgironummer, 2, 3);
    lev->addWidget(SokBG, 2, 4);
    lev->addWidget(etikett(u"Fakturabelopp"_s, levfalt), 3, 0);
    lev->addWidget(Fakturabelopp, 3, 1);
    Postgironummer->setMinimumWidth(px(1500));
    Bankgironummer->setMinimumWidth(px(1500));
    lev->setColumnStretch(5, 1);
    levfalt->hide();

    Data1 = new QStandardItemModel(0, AntalKolumner, this);
    Data1->setObjectName(u"Data1"_s);
    Data1->setHorizontalHeaderLabels({u"Kontonr"_s, u"KS"_s, u"Kontonamn"_s, u"Debit"_s, u"Kredit"_s});
    TDBGrid1 = new Bokforingsrutnat(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    // The grid is given as parent because setItemDelegate does not take ownership.
    redigerare_ = new Radredigerare(TDBGrid1);
    // Both callbacks go through planera, since acting directly would move the current cell and
    // open a new editor while the view is still closing the old one.
    redigerare_->lagrad = [this](const QModelIndex& i) { planera(i, false); };
    redigerare_->enter = [this] { planera({}, true); };
    TDBGrid1->setItemDelegate(redigerare_);
    TDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    const int bredder[] = {800, 500, 3600, 1200, 1200};
    for (int k = 0; k < AntalKolumner; ++k)
        TDBGrid1->setColumnWidth(k, px(bredder[k]) * 4 / 3);
    TDBGrid1->setMinimumSize(px(8000) * 4 / 3 + 20, px(2200));
    // Lets eventFilter take Enter and Delete when no cell is being edited; inside an editor the
    // delegate handles Enter.
    TDBGrid1->installEventFilter(this);

    Data2 = new QSqlQueryModel(this);
    Data2->setObjectName(u"Data2"_s);
    TDBGrid2 = new QTableView(this);
    TDBGrid2->setObjectName(u"TDBGrid2"_s);
    TDBGrid2->setModel(Data2);
    TDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid2->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid2->verticalHeader()->hide();
    TDBGrid2->setMinimumWidth(px(2800) * 4 / 3 + 30);

    differens = namngiven(new QLabel(this), u"differens"_s);
    differens->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    differens->setMinimumWidth(px(1500));
    kostpos = namngiven(new QCheckBox(u"KostnadsSt. positionering"_s, this), u"kostpos"_s);
    Label5 =
        namngiven(new QLabel(u"OBS: fr.om. Version 6000218  behöver man inte trycka nollan för att aktivera "
                             "uträkningsfunktionen. T.e.x. moms eller differns. Det räcker med att trycka "
                             "'Enter' på en redan befintlig nolla."_s,
                             this),
                  u"Label5"_s);
    Label5->setWordWrap(true);
    Spara = kundknapp(this, u"Spara"_s, u"Godkänna verifikationen"_s);
    nollst = kundknapp(this, u"nollst"_s, u"Nollställa"_s);
    Avbryt = kundknapp(this, u"Avbryt"_s, u"Avsluta"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    auto* huvud = new QGridLayout;
    lab->setMinimumWidth(px(150));
    huvud->addWidget(lab, 0, 0);
    huvud->addWidget(Label3, 0, 1);
    huvud->addWidget(vernr, 1, 1);
    huvud->addWidget(verifnr, 1, 1);
    huvud->addWidget(etikett(u"Datum"_s, this), 0, 2);
    huvud->addWidget(Datum, 1, 2);
    huvud->addWidget(etikett(u"Text"_s, this), 0, 3);
    huvud->addWidget(Text, 1, 3);
    huvud->addWidget(SidoOption, 0, 4);
    huvud->addWidget(byta, 1, 4);
    huvud->setColumnStretch(3, 1);
    auto* vanster = new QVBoxLayout;
    vanster->addLayout(huvud);
    vanster->addWidget(levfalt);
    vanster->addWidget(TDBGrid1, 1);
    auto* diff = new QHBoxLayout;
    diff->addWidget(kostpos);
    diff->addStretch();
    diff->addWidget(etikett(u"Differens"_s, this));
    diff->addWidget(differens);
    vanster->addLayout(diff);
    vanster->addWidget(Label5);
    auto* hoger = new QVBoxLayout;
    hoger->addWidget(etikett(u"Tillgängliga konton"_s, this));
    hoger->addWidget(TDBGrid2, 1);
    auto* mitt = new QHBoxLayout;
    mitt->addLayout(vanster, 1);
    mitt->addLayout(hoger);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver);
    nere->addStretch();
    nere->addWidget(nollst, 0, Qt::AlignBottom);
    nere->addWidget(Spara, 0, Qt::AlignBottom);
    nere->addWidget(Avbryt, 0, Qt::AlignBottom);
    QVBoxLayout* inre = fonsterlayout(this, rubrik, meny);
    inre->addLayout(mitt, 1);
    inre->addLayout(nere);
    resize(px(12000) * 4 / 3, px(8250));
    centreraSomDenAr(this);

    foljDatumfix(Datum, s_);
    foljDatumfix(Forfallodatum, s_);
    // The voucher date must lie within the fiscal year, whereas the due date is allowed to fall
    // outside it.
    foljLamning(Datum, [this] { provaDatum(Datum, true); });
    foljLamning(Forfallodatum, [this] { provaDatum(Forfallodatum, false); });
    connect(Datum, &QLineEdit::returnPressed, Text, qOverload<>(&QWidget::setFocus));
    connect(Text, &QLineEdit::returnPressed, this, &Dagbokreg::Text_Enter);
    connect(vernr, &QLineEdit::returnPressed, this, &Dagbokreg::vernr_Enter);
    connect(Kundnr, &QLineEdit::returnPressed, Fakturanummer, qOverload<>(&QWidget::setFocus));
    connect(Fakturanummer, &QLineEdit::returnPressed, this, [this] {
        Forfallodatum->setFocus();
        Forfallodatum->end(false);
    });
    connect(Forfallodatum, &QLineEdit::returnPressed, this, [this] {
        Fakturabelopp->setFocus();
        Fakturabelopp->selectAll();
    });
    Fakturabelopp->installEventFilter(this);
    connect(Fakturabelopp, &QLineEdit::returnPressed, this, &Dagbokreg::Fakturabelopp_Enter);
    connect(TDBGrid2, &QTableView::doubleClicked, this, &Dagbokreg::kontoValt);
    connect(Spara, &QPushButton::clicked, this, &Dagbokreg::Spara_Click);
    connect(nollst, &QPushButton::clicked, this, &Dagbokreg::nollst_Click);
    connect(Avbryt, &QPushButton::clicked, this, &QWidget::close);
    connect(byta, &QPushButton::clicked, this, &Dagbokreg::byta_Click);
    connect(bak, &QPushButton::clicked, this, [this] { levsok(u"Bakåt"_s); });
    connect(fram, &QPushButton::clicked, this, [this] { levsok(u"Framåt"_s); });
    // Ticking or unticking switches number series, so the voucher is started over and visaNummer
    // fetches the number from the other series. A setChecked that changes the state has the same
    // effect as a click.
    connect(SidoOption, &QCheckBox::toggled, this, &Dagbokreg::nollst_Click);
    // The session fields are filled in before Levlista is opened. The connections below capture
    // this lambda by value because it is a local that ends with the constructor.
    const auto girosok = [this](const QString& typ) {
        s_.girosoktyp = typ;
        s_.anropandeform = u"Dagbokreg"_s;
        oppnaByggtFonster(s_, u"Levlista"_s, u"Leverantörslistan"_s);
    };
    connect(SokPG, &QPushButton::clicked, this, [girosok] { girosok(u"P"_s); });
    connect(SokBG, &QPushButton::clicked, this, [girosok] { girosok(u"B"_s); });
    connect(Kontoplanm, &QAction::triggered, this,
            [this] { oppnaByggtFonster(s_, u"Kontoplan"_s, u"Kontoplan"_s); });
    connect(Levregisterm, &QAction::triggered, this,
            [this] { oppnaByggtFonster(s_, u"Levreg"_s, u"Leverantörsregistret"_s); });
    foljAktivering(this, [this] { aktiveras(); });

    // Opening: the next voucher number, a date within the fiscal year, the chart and an empty voucher.
    const std::optional<int64_t> nasta = hamtanummerserie(s_, verifserie(s_.rakenskapsid));
    verifnr->setText(nasta ? QString::number(*nasta) : QString());
    // The last voucher date is reused when there is one; otherwise the working date is moved to
    // the nearest end of the fiscal year if it falls outside. The comparison is between strings,
    // so it relies on fixed-width dates written year first.
    QString datum = s_.senasteverifdatum;
    if (datum.isEmpty()) {
        datum = s_.arbetsdatum;
        if (!s_.arsborjan.isEmpty() && datum < s_.arsborjan) datum = s_.arsborjan;
        if (!s_.arsslut.isEmpty() && datum > s_.arsslut) datum = s_.arsslut;
    }
    Datum->setText(datum);
    kostpos->setChecked(s_.ftggirolinkfil == u"1"_s);
    bokforingsforsok([this] { laddakontoplan(s_); });
    // Leaves the text of Datum alone, so the date chosen above survives the clearing.
    nollst_Click();
}

// Runs each time the window is activated, not just at opening, so the account list is read again
// and a supplier picked in another window is taken up here.
void Dagbokreg::aktiveras() {
    Data2->setQuery(u"SELECT kontonummer AS Kontonr, kontonamn AS Kontonamn FROM Kontoplan ORDER BY rowid"_s,
                    lokaldatabas(s_));
    // The widths come after the query because the model has no columns until one has run.
    TDBGrid2->setColumnWidth(0, px(700) * 4 / 3);
    TDBGrid2->setColumnWidth(1, px(2100) * 4 / 3);
    // Changing the box fires toggled and thereby nollst_Click, which empties the voucher.
    if (s_.ftgsidolev == 1 && !SidoOption->isChecked()) SidoOption->setChecked(true);
    // The supplier menu asks for the supplier-invoice mode once; the request is then taken.
    if (s_.levfakturalage == -1) {
        s_.levfakturalage = 0;
        if (lage_ != Lage::Levres) byta_Click();
    }
    // In supplier mode this looks up the name in Text, which completes a pick delivered by
    // tagEmotLeverantor; in the other modes it puts the focus in the grid.
    Text_Enter();
    if (lage_ == Lage::Levres) byta->setText(tillDagbok);
}

// The one place where lage_ is assigned, keeping the heading, the number field and byta in step
// with it. Lines and field contents are left as they are, so changing mode does not discard a
// voucher in progress.
void Dagbokreg::sattLage(Lage lage) {
    lage_ = lage;
    rubrik->setText(lagesrubrik(lage));
    // The journal layout covers the supplier fields with the grid.
    levfalt->setVisible(lage == Lage::Levres);
    vernr->setVisible(lage == Lage::Korrigering);
    verifnr->setVisible(lage != Lage::Korrigering);
    byta->setEnabled(lage != Lage::Korrigering);
    byta->setText(lage == Lage::Levres ? tillDagbok : tillLevres);
}

// Switches correction on from either of the other modes, but switching it off leads to the journal
// mode even if it was entered from supplier mode. The lines stay in the grid, and outside
// correction mode they are saved as a new voucher.
void Dagbokreg::lab_Click() {
    if (lage_ == Lage::Korrigering) {
        sattLage(Lage::Dagbok);
        return;
    }
    sattLage(Lage::Korrigering);
    vernr->setFocus();
}

void Dagbokreg::byta_Click() {
    // The button is disabled during correction, but aktiveras also calls this method directly.
    if (lage_ == Lage::Korrigering) return;
    sattLage(lage_ == Lage::Levres ? Lage::Dagbok : Lage::Levres);
    Text->setFocus();
}

// The number is for display: Spara_Click does not pass it on to sparaverifikation. If none can be
// fetched the label is left blank.
void Dagbokreg::visaNummer() {
    const bool sido = SidoOption->isChecked();
    Label3->setText(sido ? u"Levresnummer"_s : u"Verifikationsnummer"_s);
    const std::optional<int64_t> nasta =
        hamtanummerserie(s_, sido ? serie::levresnummer + u' ' : verifserie(s_.rakenskapsid));
    verifnr->setText(nasta ? QString::number(*nasta) : QString());
}

// Empties the voucher and the supplier fields and fetches the next number. The date and the mode
// are kept, so a run of vouchers or supplier invoices can be entered without setting them again.
void Dagbokreg::nollst_Click() {
    Timglas timglas;
    rader_.clear();
    debitmarkor_ = false;
    skrivArbetstabell();
    visaRader();
    Text->clear();
    Kundnr->clear();
    Fakturanummer->clear();
    Forfallodatum->clear();
    Fakturabelopp->setText(u"0"_s);
    Postgironummer->clear();
    Bankgironummer->clear();
    nollaleverantor(s_);
    visaNummer();
    summadiff();
    Datum->setFocus();
    Datum->end(false);
}

// Passes the whole list and not just the changed line, so it must follow each change to rader_.
// The outcome is not examined, and the window goes on working from rader_.
void Dagbokreg::skrivArbetstabell() {
    bokforingsforsok([this] { skrivverifikationsrader(s_, rader_); });
}

// Redraws one grid row from rader_, or as blank if r lies past the last line. Items are created
// the first time a row is shown and reused later; the account name is made read-only at that
// point.
void Dagbokreg::visaRad(int r) {
    fyller_ = true;
    const Verifikationsrad tom;
    const bool finns = r < rader_.size();
    const Verifikationsrad& rad = finns ? rader_[r] : tom;
    const QString varden[AntalKolumner] = {rad.kontonummer, rad.ks, rad.kontonamn,
                                           finns ? redigeringsbelopp(rad.debit) : QString(),
                                           finns ? redigeringsbelopp(rad.kredit) : QString()};
    for (int k = 0; k < AntalKolumner; ++k) {
        if (QStandardItem* i = Data1->item(r, k)) {
            i->setText(varden[k]);
        } else {
            auto* ny = new QStandardItem(varden[k]);
            if (k == KolKontonamn) ny->setFlags(ny->flags() & ~Qt::ItemIsEditable);
            Data1->setItem(r, k, ny);
        }
    }
    fyller_ = false;
}

// Keeps one blank entry row below the lines: with two lines the grid gets three rows, 0 to 2, and
// row 2 is the blank one.
void Dagbokreg::visaRader() {
    Data1->setRowCount(int(rader_.size()) + 1);
    for (int r = 0; r <= rader_.size(); ++r)
        visaRad(r);
}

// The enabled state of Spara doubles as the balance check that Spara_Click relies on. The
// difference is rounded to two decimals first, so 0.004 still allows saving while 0.01 does not.
// The :: is needed because the label differens hides the function of that name.
void Dagbokreg::summadiff() {
    const Money d = ::differens(rader_);
    differens->setText(formatera(d, u"Standard"));
    Spara->setEnabled(d.avrundad(2).arNoll());
}

// Several reports before the next turn of the event loop share one run of behandlaKo. Cells are
// held as persistent indexes, which follow their row and turn invalid if it is removed in the
// meantime.
void Dagbokreg::planera(const QModelIndex& lagrad, bool enter) {
    if (lagrad.isValid()) lagrade_.append(QPersistentModelIndex(lagrad));
    if (enter) enterVantar_ = true;
    if (koPlanerad_) return;
    koPlanerad_ = true;
    QMetaObject::invokeMethod(this, &Dagbokreg::behandlaKo, Qt::QueuedConnection);
}

void Dagbokreg::behandlaKo() {
    // The flag and the list are reset before the work begins, so that a cell stored as a
    // consequence of it is queued for a new run instead of being lost or changing the list being
    // looped over.
    koPlanerad_ = false;
    const QList<QPersistentModelIndex> lagrade = std::exchange(lagrade_, {});
    for (const QPersistentModelIndex& i : lagrade)
        if (i.isValid()) cellLagrad(i);
    // Comes after the cells, because gridEnter needs the stored amount and the debitmarkor_ that
    // cellLagrad sets.
    if (std::exchange(enterVantar_, false)) gridEnter();
}

void Dagbokreg::redigera(int rad, int kolumn, bool nolla) {
    const QModelIndex i = Data1->index(rad, kolumn);
    TDBGrid1->setFocus();
    TDBGrid1->setCurrentIndex(i);
    // Must be set before edit, which creates the editor and fills it through setEditorData at
    // once.
    if (nolla) redigerare_->nolla = QPersistentModelIndex(i);
    TDBGrid1->edit(i);
}

// Copies one stored cell into its line and decides where typing continues. debitmarkor_ ends up
// true only when the debit cell was the one stored, apart from KS, which leaves it as it was;
// gridEnter uses it to tell whether the line is finished.
void Dagbokreg::cellLagrad(const QModelIndex& index) {
    const int r = index.row();
    // Typing in the blank entry row refers to a line that does not exist yet, so the list is grown
    // to reach it.
    while (rader_.size() <= r)
        rader_.append(Verifikationsrad{});
    Verifikationsrad& rad = rader_[r];
    const QString text = index.data().toString();
    switch (index.column()) {
    case KolKonto: {
        rad.kontonummer = text.trimmed();
        debitmarkor_ = false;
        if (const Kontoplanrad* k = sokKonto(s_, rad.kontonummer)) {
            rad.kontonamn = k->kontonamn;
            // The row is redrawn before the next editor opens, since the view reloads an open
            // editor when its cell changes and that would replace the prefilled zero.
            visaRad(r);
            // Compares the first character: with kostpos ticked, 4010 goes on to the cost centre
            // while 1930 goes straight to debit. The empty test guards the index [0].
            if (kostpos->isChecked() && !rad.kontonummer.isEmpty() && rad.kontonummer[0] > u'2')
                redigera(r, KolKS, false);
            else
                redigera(r, KolDebit, true);
        } else {
            // The unknown number remains in the line, but no further cell is opened.
            dialog::meddelande(u"Konto finns inte"_s);
        }
        break;
    }
    case KolKS:
        rad.ks = text;
        visaRad(r);
        redigera(r, KolDebit, true);
        break;
    case KolKontonamn:
        rad.kontonamn = text;
        debitmarkor_ = false;
        break;
    case KolDebit:
        // Spaces are taken out before parsing, so 1 250 is read as 1250.
        rad.debit = Money::franText(text.trimmed().remove(u' '));
        debitmarkor_ = true;
        break;
    case KolKredit:
        rad.kredit = Money::franText(text.trimmed().remove(u' '));
        debitmarkor_ = false;
        break;
    }
    visaRad(r);
    // True when the entry row has just become a line. With two lines and three rows, filling row 2
    // gives three lines, and the grid grows to four rows.
    if (Data1->rowCount() <= rader_.size()) visaRader();
    skrivArbetstabell();
    summadiff();
}

// Finishes the current line when Enter is pressed. After a debit it fills in a zero amount and
// moves to the account cell of the next row; after other cells it tidies the line and stays.
void Dagbokreg::gridEnter() {
    const int r = TDBGrid1->currentIndex().row();
    // Covers both no current cell (-1) and the blank entry row, neither of which has a line to
    // finish.
    if (r < 0 || r >= rader_.size()) {
        summadiff();
        return;
    }
    Verifikationsrad& rad = rader_[r];
    // A zero debit asks for a calculated amount, worked out by fyllbelopp from the account, the
    // rounded remaining difference and a rate from the session. An amount that was typed is kept.
    if (debitmarkor_ && rad.debit.arNoll())
        rad.debit = fyllbelopp(rad.kontonummer, ::differens(rader_).avrundad(2), s_.momssatser[4]);
    normalisera(rad);
    visaRad(r);
    if (debitmarkor_) {
        if (Data1->rowCount() <= r + 1) visaRader();
        TDBGrid1->setCurrentIndex(Data1->index(r + 1, KolKonto));
        // Cleared so that another Enter on the new row does not move on again before a debit has
        // been stored there.
        debitmarkor_ = false;
    }
    skrivArbetstabell();
    summadiff();
    // rowAt gives -1 when no row lies at the top, hence the lower bound of 0. In an unscrolled
    // grid the first line leaves the cursor on row 1, so the focus stays; a balancing second line
    // leaves it on row 2, and 2 - 0 >= 2 sends the focus to Spara.
    const int forsta = std::max(0, TDBGrid1->rowAt(0));
    if (Spara->isEnabled() && TDBGrid1->currentIndex().row() - forsta >= 2) Spara->setFocus();
}

void Dagbokreg::kontoValt(const QModelIndex& index) {
    const QString konto = Data2->index(index.row(), 0).data().toString();
    int r = TDBGrid1->currentIndex().row();
    // With no current cell the account goes into the blank entry row.
    if (r < 0) r = int(rader_.size());
    const QModelIndex cell = Data1->index(r, KolKonto);
    TDBGrid1->setFocus();
    TDBGrid1->setCurrentIndex(cell);
    // As if typed and confirmed with Enter.
    Data1->setData(cell, konto);
    // Writing to the model directly bypasses the delegate, so the report it would have made is
    // queued by hand.
    planera(cell, true);
}

// Checks a date box when it is left. An accepted date is written back from text; a rejected one
// gives a message and returns the focus to the box.
bool Dagbokreg::provaDatum(QLineEdit* ruta, bool aret) {
    QString text = ruta->text();
    Datumprov p = provaverifdatum(s_, text);
    if (!aret && p == Datumprov::UtanforAret) p = Datumprov::Ok; // the due date may lie in another year
    if (p == Datumprov::Ok) {
        // A due date that passes while blank is left blank.
        if (aret || !text.trimmed().isEmpty()) ruta->setText(text);
        return true;
    }
    dialog::meddelande(p == Datumprov::Ogiltigt ? ogiltigtDatumText : utanforAretText, u"Fel"_s,
                       dialog::Ikon::Kritisk);
    ruta->setFocus();
    return false;
}

// Serves both Enter in Text and window activation. In supplier mode a successful lookup therefore
// overwrites the supplier fields and works out the due date again each time the window is
// activated.
void Dagbokreg::Text_Enter() {
    if (lage_ != Lage::Levres) {
        TDBGrid1->setFocus();
        const int r = std::max(0, TDBGrid1->currentIndex().row());
        // Keeps the current cell if there is one and otherwise starts at row 0, column 0.
        TDBGrid1->setCurrentIndex(Data1->index(r, std::max(0, TDBGrid1->currentIndex().column())));
        return;
    }
    nollaleverantor(s_);
    // A non-empty result stops here, before any field has been overwritten.
    if (!hamtaleverantor(s_, Text->text(), u"Levnamn"_s, {}).isEmpty()) return;
    visaLeverantor(true);
    Fakturanummer->setFocus();
}

// Shows the supplier held in the session, so a lookup must come first. The due date follows from
// Datum and the supplier's credit days, and is skipped when merely browsing with levsok. The ::
// reaches the function that the parameter hides.
void Dagbokreg::visaLeverantor(bool forfallodag) {
    Text->setText(s_.aktlevnamn);
    Kundnr->setText(s_.aktlevvartkundnr);
    Postgironummer->setText(s_.aktlevpostgiro);
    Bankgironummer->setText(s_.aktlevbankgiro);
    if (forfallodag) Forfallodatum->setText(::forfallodag(Datum->text(), s_.aktlevkreditdagar));
}

void Dagbokreg::levsok(const QString& riktning) {
    hamtaleverantor(s_, Text->text(), u"Levnamn"_s, riktning);
    visaLeverantor(false);
}

void Dagbokreg::tagEmotLeverantor(const QString& levnamn) {
    Text->setText(levnamn);
    if (lage_ != Lage::Korrigering) sattLage(Lage::Levres);
    s_.levfakturalage = 0;
}

void Dagbokreg::Fakturabelopp_Enter() {
    // Typed into the grid as the user would: the supplier-debt account, then the amount as a credit.
    Money belopp;
    // Text that can't be read as an amount counts as zero, and the line is added all the same.
    if (!Money::tolka(Fakturabelopp->text().trimmed().remove(u' '), belopp)) belopp = Money();
    int r = TDBGrid1->currentIndex().row();
    // The current row is used only if the cursor stands in its account column; otherwise a new
    // line is added at the end, so a line being filled in is not overwritten.
    if (r < 0 || TDBGrid1->currentIndex().column() != KolKonto) r = int(rader_.size());
    while (rader_.size() <= r)
        rader_.append(Verifikationsrad{});
    Verifikationsrad& rad = rader_[r];
    rad.kontonummer = stdkonto::leverantorsskuld;
    if (const Kontoplanrad* k = sokKonto(s_, rad.kontonummer))
        rad.kontonamn = k->kontonamn;
    else
        dialog::meddelande(u"Konto finns inte"_s);
    // An amount of 500 is entered as debit -500, which normalisera turns into a credit. A negative
    // invoice of -200 gives debit 200 instead.
    rad.debit = -belopp;
    normalisera(rad);
    debitmarkor_ = false;
    visaRader();
    TDBGrid1->setFocus();
    TDBGrid1->setCurrentIndex(Data1->index(r + 1, KolKonto));
    skrivArbetstabell();
    summadiff();
}

// Loads a stored voucher over the one on screen. If the text is not a number, or nothing could be
// fetched, it returns with lines, text and date unchanged.
void Dagbokreg::vernr_Enter() {
    bool ok = false;
    const double nummer = vernr->text().trimmed().toDouble(&ok);
    if (!ok) return;
    Timglas timglas;
    std::optional<Lastverifikation> v;
    if (!bokforingsforsok([&] { v = hamtaverifikation(s_, nummer); }) || !v) return;
    rader_ = v->rader;
    debitmarkor_ = false;
    Text->setText(v->text);
    Datum->setText(v->datum);
    skrivArbetstabell();
    visaRader();
    summadiff();
}

// Gathers the voucher from the fields and rader_, saves it and clears the window for the next one.
void Dagbokreg::Spara_Click() {
    // The cell being typed counts: its value and Enter are handled first.
    if (koPlanerad_) behandlaKo();
    // Tested after the queue has run, since the value just typed may have upset the balance.
    if (!Spara->isEnabled()) return;
    Verifikationssparning v;
    v.datum = Datum->text();
    v.text = Text->text();
    v.rader = rader_;
    v.sidordnat = SidoOption->isChecked();
    if (lage_ == Lage::Korrigering && !v.sidordnat) {
        bool ok = false;
        // The number is read from the box at saving, not remembered from vernr_Enter, so what
        // stands in vernr now decides which voucher is corrected. It must be a whole number of at
        // least 1.
        const qlonglong nummer = vernr->text().trimmed().toLongLong(&ok);
        if (!ok || nummer < 1) {
            dialog::meddelande(u"Skriv numret på verifikationen som ska rättas."_s, u"Fel"_s,
                               dialog::Ikon::Kritisk);
            vernr->setFocus();
            return;
        }
        v.korrigering = nummer;
    }
    if (lage_ == Lage::Levres) {
        Money belopp;
        // The invoice is attached only for a readable amount other than zero; without one the
        // voucher is saved alone. A missing invoice number becomes a dash.
        if (Money::tolka(Fakturabelopp->text().trimmed().remove(u' '), belopp) && !belopp.arNoll()) {
            if (Fakturanummer->text().isEmpty()) Fakturanummer->setText(u"-"_s);
            v.faktura = Levfaktura{Fakturanummer->text(), Forfallodatum->text(), Text->text(), belopp};
        }
    }
    Timglas timglas;
    // On failure everything stays on screen, mode and number included, so the user can try again.
    if (!bokforingsforsok([&] { sparaverifikation(s_, v); })) return;
    // A corrected voucher is written once: the next voucher is a new one, never written over it again.
    if (lage_ == Lage::Korrigering) {
        vernr->clear();
        sattLage(Lage::Dagbok);
    }
    nollst_Click();
}

// Removes the current line; on the blank entry row there is nothing to remove. Row r still exists
// afterwards: deleting row 2 of three lines leaves two lines and the blank row 2, where the cursor
// lands.
void Dagbokreg::raderaRad() {
    const int r = TDBGrid1->currentIndex().row();
    if (r < 0 || r >= rader_.size()) return;
    rader_.removeAt(r);
    visaRader();
    TDBGrid1->setCurrentIndex(Data1->index(r, KolKonto));
    skrivArbetstabell();
    summadiff();
}

bool Dagbokreg::eventFilter(QObject* o, QEvent* e) {
    if (o == lab && e->type() == QEvent::MouseButtonPress) {
        lab_Click();
        return true;
    }
    if (o == Fakturabelopp && e->type() == QEvent::FocusIn) {
        // Queued so that it runs after the box has handled the focus and a mouse press, which
        // would otherwise clear the selection.
        QMetaObject::invokeMethod(Fakturabelopp, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress &&
        !static_cast<Bokforingsrutnat*>(TDBGrid1)->skrivs()) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Return || tangent == Qt::Key_Enter) {
            // Goes through the same queue as Enter in an editor. Returning true keeps the view
            // from acting on the key as well.
            redigerare_->enter();
            return true;
        }
        if (tangent == Qt::Key_Delete) {
            raderaRad();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
