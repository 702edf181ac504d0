/*
 * Keeps the accounts in rader_ and shows a selection of them in an editable grid. visade_ maps
 * each grid row to an index in rader_, so display, edits, deletion and printing go through that
 * map, and it must be rebuilt whenever rows of rader_ move. An edit goes from the cell into rader_
 * and on to the work table, while the fiscal year itself is written by Spara_Click, which demands
 * opening balances that sum to zero. fyller_ tells cells filled by the code from cells typed by
 * the user.
 */
#include "accounting/fonster/kontoplan.h"

#include "accounting/fonster/bokforingsdelar.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "printing/forhandsgranskning.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The position in the list is the column index, so the order must agree with the enum Kolumn:
// index 7 is Janbudget (KolJanuari) and index 18 Decbudget (KolDecember). The 27 texts match
// AntalKolumner.
const QStringList rubriker{
    u"Kontonummer"_s,    u"Kontonamn"_s,  u"Kontogrupp"_s, u"Undergrupp"_s, u"Momstyp"_s,     u"Kalkyl"_s,
    u"Ingåendebalans"_s, u"Janbudget"_s,  u"Febbudget"_s,  u"Marsbudget"_s, u"Aprilbudget"_s, u"Majbudget"_s,
    u"Junibudget"_s,     u"Julibudget"_s, u"Augbudget"_s,  u"Septbudget"_s, u"Oktbudget"_s,   u"Novbudget"_s,
    u"Decbudget"_s,      u"Motkonto1"_s,  u"Motkonto1f"_s, u"Motkonto2"_s,  u"Motkonto2f"_s,  u"Motkonto3"_s,
    u"Motkonto3f"_s,     u"Snabbkod"_s,   u"Refkonto"_s};

// The column widths of a view in twips; every column not named is hidden.
QList<std::pair<int, int>> bredder(std::optional<Kontoplanvy> vy) {
    using K = Kontoplan;
    // With no view chosen the columns are those of Alla; the difference lies in the rows, which
    // visa then takes in table order.
    switch (vy.value_or(Kontoplanvy::Alla)) {
    case Kontoplanvy::Alla:
        return {{K::KolKontonummer, 1000}, {K::KolKontonamn, 4000}, {K::KolKontogrupp, 4000}};
    case Kontoplanvy::Ingaende:
        return {{K::KolKontonummer, 1000},
                {K::KolKontonamn, 3800},
                {K::KolKontogrupp, 2800},
                {K::KolIngaende, 1300}};
    case Kontoplanvy::Budget: {
        QList<std::pair<int, int>> b{{K::KolKontonummer, 1000}, {K::KolKontonamn, 3000}};
        // The months lie side by side, columns 7 to 18, so the loop adds twelve columns.
        for (int k = K::KolJanuari; k <= K::KolDecember; ++k)
            b.append({k, 1100});
        return b;
    }
    case Kontoplanvy::Forsaljning:
        return {{K::KolKontonummer, 1000}, {K::KolKontonamn, 3800}, {K::KolMomstyp, 1000}};
    }
    return {};
}

} // namespace

// rakenskapsid_ is copied here and not read from the session again, which ties the window to the
// year it was opened for.
Kontoplan::Kontoplan(Session& s, QWidget* foralder)
    : QWidget(foralder, Qt::Window), s_(s), rakenskapsid_(s.rakenskapsid) {
    setObjectName(u"Kontoplan"_s);
    setWindowTitle(u"Kontoplan"_s);

    auto* meny = new QMenuBar(this);
    QMenu* utskrifter = meny->addMenu(u"Utskrifter"_s);
    utskrifter->setObjectName(u"Utskrifter"_s);
    kontout = utskrifter->addAction(u"Kontoplan"_s);
    kontout->setObjectName(u"kontout"_s);
    // Clicking the title does nothing in this window.
    titel = bannerknapp(this, s_.programtitel + u" - Kontoplan"_s, u"titel"_s);

    Data1 = new QStandardItemModel(0, AntalKolumner, this);
    Data1->setObjectName(u"Data1"_s);
    Data1->setHorizontalHeaderLabels(rubriker);
    TDBGrid1 = new Bokforingsrutnat(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Covers the opening balance and the twelve months, columns 6 to 18. The view does not take
    // ownership of a delegate, so each one gets the grid as its parent to be deleted with it.
    for (int k = KolIngaende; k <= KolDecember; ++k)
        TDBGrid1->setItemDelegateForColumn(k, new Beloppsdelegat(u"Standard"_s, TDBGrid1));
    TDBGrid1->setMinimumSize(px(9800), px(4200));
    TDBGrid1->installEventFilter(this);

    OBS =
        new QLabel(u"OBS: För att fördela en budget belopp jämt över 12 månader skriv 'F' framför beloppet i "
                   "januari månadens ruta"_s,
                   this);
    OBS->setObjectName(u"OBS"_s);
    OBS->setStyleSheet(u"color: grey"_s);
    OBS->setWordWrap(true);
    OBS->hide();
    summad = new QLabel(this);
    summad->setObjectName(u"summad"_s);
    summad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summad->setMinimumWidth(px(1500));
    versionsram(this, s_, ver, client, namn, rakenid);

    auto* Frame1 = new QGroupBox(u"Val"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Option1 = namngiven(new QRadioButton(u"Kontoplan"_s, Frame1), u"Option1"_s);
    ingoption = namngiven(new QRadioButton(u"Ingåendebalans"_s, Frame1), u"ingoption"_s);
    budgetoption = namngiven(new QRadioButton(u"Budget"_s, Frame1), u"budgetoption"_s);
    forsoption = namngiven(new QRadioButton(u"Försäljingstyp"_s, Frame1), u"forsoption"_s);
    // setChecked does not emit clicked, so the button looks chosen while vy_ stays empty until the
    // user clicks a view.
    Option1->setChecked(true);
    auto* val = new QHBoxLayout(Frame1);
    for (QRadioButton* b : {Option1, ingoption, budgetoption, forsoption})
        val->addWidget(b);
    Spara = kundknapp(this, u"Spara"_s, u"Spara förändringarna"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    Progress = new QProgressBar(this);
    Progress->setObjectName(u"Progress"_s);
    Progress->setRange(0, 100);
    Progress->setValue(0);

    auto* underGrid = new QHBoxLayout;
    underGrid->addWidget(OBS, 1);
    underGrid->addWidget(summad);
    auto* knappar = new QVBoxLayout;
    knappar->addWidget(Spara);
    knappar->addWidget(Avsluta);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver);
    nere->addWidget(Frame1);
    nere->addStretch();
    nere->addLayout(knappar);
    QVBoxLayout* inre = fonsterlayout(this, titel, meny);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(underGrid);
    inre->addLayout(nere);
    inre->addWidget(Progress);
    resize(px(10410) * 4 / 3, px(7185) * 4 / 3);
    centreraSomDenAr(this);

    connect(Option1, &QRadioButton::clicked, this, [this] { valjVy(Kontoplanvy::Alla); });
    connect(ingoption, &QRadioButton::clicked, this, [this] { valjVy(Kontoplanvy::Ingaende); });
    connect(budgetoption, &QRadioButton::clicked, this, [this] { valjVy(Kontoplanvy::Budget); });
    connect(forsoption, &QRadioButton::clicked, this, [this] { valjVy(Kontoplanvy::Forsaljning); });
    // The model emits itemChanged for items set by code as well as for typed text; cellAndrad
    // relies on fyller_ to tell them apart.
    connect(Data1, &QStandardItemModel::itemChanged, this, &Kontoplan::cellAndrad);
    connect(Spara, &QPushButton::clicked, this, &Kontoplan::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(kontout, &QAction::triggered, this, &Kontoplan::kontout_Click);

    {
        Timglas timglas;
        // After a failed load the session's list is emptied, so that kontoskriv below does not
        // work from a partial or earlier list.
        if (!bokforingsforsok([this] { laddakontoplan(s_); })) s_.kontoplanlista.clear();
    }
    // Has to come before summadiff, which sums the rows that this call reads into rader_.
    kontoskriv();
    summadiff();
}

void Kontoplan::kontoskriv() {
    // The leading :: picks the free function that fills the work table; without it the name would
    // find this method. The table is written before it is read back, and if either step fails
    // rader_ keeps its earlier rows.
    bokforingsforsok([this] {
        ::kontoskriv(s_);
        rader_ = laskontoplantabell(s_);
    });
    visa();
}

void Kontoplan::valjVy(Kontoplanvy vy) {
    // Must be set before visa, which takes both the row selection and the column widths from it.
    vy_ = vy;
    visa();
    if (vy == Kontoplanvy::Ingaende) summadiff();
    if (vy == Kontoplanvy::Budget) OBS->show();
    if (vy == Kontoplanvy::Forsaljning) summad->setText(u"0"_s);
}

// Rebuilds the map, the cells and the visible columns from rader_. Any change that moves rows in
// rader_ has to be followed by this call.
void Kontoplan::visa() {
    fyller_ = true;
    if (vy_) {
        visade_ = vyrader(rader_, *vy_);
    } else {
        visade_.clear();
        for (int i = 0; i < rader_.size(); ++i)
            visade_.append(i);
    }
    // Going down to no rows first discards the old items, and with them the grid's current cell;
    // raderaRad therefore sets the current cell again afterwards.
    Data1->setRowCount(0);
    Data1->setRowCount(int(visade_.size()) + 1); // and an empty row for a new account
    for (int r = 0; r < visade_.size(); ++r)
        visaRad(r, &rader_[visade_[r]]);
    visaRad(int(visade_.size()), nullptr);
    // Hides everything first, so that columns from the previous view do not linger when the new
    // one names fewer.
    for (int k = 0; k < AntalKolumner; ++k)
        TDBGrid1->setColumnHidden(k, true);
    for (const auto& [k, b] : bredder(vy_)) {
        TDBGrid1->setColumnHidden(k, false);
        TDBGrid1->setColumnWidth(k, px(b) * 4 / 3);
    }
    fyller_ = false;
}

// Fills one grid row from an account, or blanks it when k is null. Each cell gets a new item, and
// the model deletes the item it replaces.
void Kontoplan::visaRad(int rad, const Kontoplanrad* k) {
    // The earlier value is put back at the end instead of false: visa calls this in a loop and
    // needs the flag to stay set between the rows.
    const bool tidigare = fyller_;
    fyller_ = true;
    const Kontoplanrad tom;
    const Kontoplanrad& konto = k ? *k : tom;
    // An empty cell holds no value at all, so that the amount columns show nothing rather than 0,00.
    auto satt = [&](int kolumn, const QString& text) {
        Data1->setItem(rad, kolumn, text.isEmpty() ? new QStandardItem() : new QStandardItem(text));
    };
    satt(KolKontonummer, konto.kontonummer);
    satt(KolKontonamn, konto.kontonamn);
    satt(KolKontogrupp, konto.kontoklass);
    satt(KolMomstyp, k ? QString::number(konto.momstyp) : QString());
    satt(KolIngaende, k ? redigeringsbelopp(konto.ingaendebalans) : QString());
    const auto budget = manadsbudgetar();
    for (int m = 0; m < 12; ++m)
        satt(KolJanuari + m, k ? redigeringsbelopp(konto.*budget[m]) : QString());
    // Columns 3 and 5, like those after December, are given blank items, since no value from the
    // account is shown in them.
    for (int kolumn : {3, 5})
        satt(kolumn, {});
    for (int kolumn = KolDecember + 1; kolumn < AntalKolumner; ++kolumn)
        satt(kolumn, {});
    fyller_ = tidigare;
}

// Takes a typed cell into rader_, redraws the row from the stored values and writes the work
// table. The row keeps its place even if the edit would sort it elsewhere or out of the view; that
// waits for the next visa.
void Kontoplan::cellAndrad(QStandardItem* item) {
    if (fyller_) return;
    const int r = item->row();
    // The blank row sits just after the mapped ones. With 40 accounts of which 5 are shown, typing
    // in grid row 5 appends account index 40, sets visade_[5] to 40 and leaves grid row 6 as the
    // new blank row.
    if (r == visade_.size()) {
        // Typing into the empty last row adds an account.
        rader_.append(Kontoplanrad{});
        visade_.append(int(rader_.size()) - 1);
        fyller_ = true;
        Data1->setRowCount(int(visade_.size()) + 1);
        visaRad(int(visade_.size()), nullptr);
        fyller_ = false;
    }
    // Taken after the append above, which may move the list's storage and would leave an earlier
    // reference dangling.
    Kontoplanrad& k = rader_[visade_[r]];
    // Row, text and column are read before visaRad below replaces this item; item must not be used
    // after that call.
    const QString text = item->text();
    const int kolumn = item->column();
    const auto budget = manadsbudgetar();
    switch (kolumn) {
    case KolKontonummer:
        k.kontonummer = text.trimmed();
        break;
    case KolKontonamn:
        k.kontonamn = text;
        break;
    case KolKontogrupp:
        k.kontoklass = text;
        break;
    case KolMomstyp:
        // Text that is not a whole number, blank included, becomes 0.
        k.momstyp = text.trimmed().toInt();
        break;
    case KolIngaende:
        k.ingaendebalans = typatbelopp(text);
        break;
    case KolJanuari:
        // A value here means the text asked for a spread: all twelve months, January included, get
        // that same amount. Otherwise the text is an amount for January alone.
        if (const std::optional<Money> m = budgetfordelning(text)) {
            for (auto falt : budget)
                k.*falt = *m;
        } else {
            k.janbudget = typatbelopp(text);
        }
        break;
    default:
        // February to December, counted from January: column 9 gives index 2, March. Text in any
        // other column is not stored, and the redraw blanks it.
        if (kolumn > KolJanuari && kolumn <= KolDecember) k.*budget[kolumn - KolJanuari] = typatbelopp(text);
        break;
    }
    // Redraws the whole row and not just the cell, because a spread changes twelve cells and a
    // typed amount is shown again in its edit format.
    visaRad(r, &k);
    sparaArbetstabell();
    if (kolumn == KolIngaende) summadiff();
}

void Kontoplan::sparaArbetstabell() {
    bokforingsforsok([this] { skrivkontoplantabell(s_, rader_); });
}

// Sums all of rader_, not just the rows in view, so the figure is the same one that Spara_Click
// tests before rounding.
void Kontoplan::summadiff() {
    summad->setText(formatera(summaingaende(rader_), u"Standard"));
}

bool Kontoplan::eventFilter(QObject* o, QEvent* e) {
    // The cast holds because the constructor creates the grid as a Bokforingsrutnat. While
    // skrivs() is true Delete passes through to the grid; otherwise it removes the row, and
    // returning true keeps the key from the grid.
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress &&
        !static_cast<Bokforingsrutnat*>(TDBGrid1)->skrivs() &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        raderaRad();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Kontoplan::raderaRad() {
    const int r = TDBGrid1->currentIndex().row();
    // No current cell gives -1, and the blank last row equals the size; neither stands for an
    // account.
    if (r < 0 || r >= visade_.size()) return;
    // Later accounts move down one index, so visade_ is out of date until visa has rebuilt it.
    rader_.removeAt(visade_[r]);
    visa();
    // The same grid row now holds the following account. Deleting row 4 of 5 shown accounts leaves
    // 4, and min(4, 4) lands on the blank row.
    TDBGrid1->setCurrentIndex(Data1->index(std::min(r, int(visade_.size())), KolKontonummer));
    sparaArbetstabell();
    summadiff();
}

void Kontoplan::Spara_Click() {
    // Rounding to two decimals comes first, so a remainder of 0.004 counts as balanced while 0.01
    // stops the save.
    if (!summaingaende(rader_).avrundad(2).arNoll()) {
        dialog::meddelande(obalanseradIngaendeText);
        return;
    }
    Timglas timglas;
    Progress->setValue(5);
    Progress->setValue(20);
    bool klart = false;
    // The bar reaches 100 when the call went through, the answer was Sparad and there were
    // accounts to save; in other cases it stays at 20.
    if (bokforingsforsok(
            [&] { klart = sparakontoplan(s_, rakenskapsid_, rader_) == Kontoplansvar::Sparad; }) &&
        klart && !rader_.isEmpty())
        Progress->setValue(100);
}

void Kontoplan::kontout_Click() {
    Timglas timglas;
    QList<Kontoplanrad> lista;
    // Prints the rows of the current view in grid order, with edits that have not yet been saved
    // to the fiscal year.
    for (int i : visade_)
        lista.append(rader_[i]);
    if (Rityta* c = forhandsgranskning(s_)) ritakontoplan(s_, *c, lista);
}
