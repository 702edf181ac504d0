/*
 * Lists the supplier ledger by a chosen selection, prints it, pays it by giro file or by hand, and
 * adjusts single invoices in a panel. levresurval makes the listing, summaskuld shows it with its
 * total, and printing and payment read the same rows through levresrader in the order held by
 * ordning_. Selections other than the total take two steps: forbered prepares columns and search
 * box, and Enter runs kor. A payment is checked, printed and written to file before the user is
 * asked, and booked after the yes. The panel works apart from this, on the invoice kept in
 * hamtad_.
 */
#include "suppliers/fonster/levresreg.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/talformat.h"
#include "core/taltext.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "suppliers/levskuldlista.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Twips at load; 0 hides the column. The columns after Status show the supplier's address and giro data.
const int bredderVidStart[] = {1000, 3500, 1200, 1000, 1050, 600,  1000, 600,  0,    0,    600, 1500,
                               1500, 900,  1200, 900,  1500, 1200, 1200, 1200, 1200, 1500, 1200};

// Used to fill the panel's amount boxes, so its result must be a text that Money::tolka can read
// back in bel_Lamnad and sp_Click.
QString belopptext(Money m) {
    return taltext(m.toDouble());
}

} // namespace

Levresreg::Levresreg(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Levresreg"_s);
    setWindowTitle(u"Leverantörsreskontra"_s);

    meny = new QMenuBar(this);
    bok = meny->addAction(u"Bokföringsordrar"_s);
    bok->setObjectName(u"bok"_s);
    just = meny->addAction(u"Justering"_s);
    just->setObjectName(u"just"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Leverantörsreskontra"_s, u"titel"_s);
    avmark = new QCheckBox(u"Standard avmarkerat"_s, this);
    avmark->setObjectName(u"avmark"_s);
    avmark->setStyleSheet(u"QCheckBox { color: #808080; }"_s);
    Label3 =
        namnetikett(this, u"Label3"_s, u"OBS: Status kan växlas med F5"_s, Qt::AlignLeft | Qt::AlignVCenter);
    Label3->setStyleSheet(u"QLabel { color: #808080; font-weight: bold; }"_s);

    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(u"Data1"_s);
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // A view does not take ownership of a column delegate; the grid is given as its parent so that
    // it is freed with the grid.
    TDBGrid1->setItemDelegateForColumn(KolBelopp, new Beloppsdelegat(u"Standard"_s, TDBGrid1));
    TDBGrid1->setMinimumSize(px(11355), px(2400));
    // Must be filled before the first listing, since sattBredd and visaKolumner index it without a
    // bounds check.
    bredder_.assign(std::begin(bredderVidStart), std::end(bredderVidStart));

    Kundrestyp = new QGroupBox(u"Informationstyp"_s, this);
    Kundrestyp->setObjectName(u"Kundrestyp"_s);
    Totalfordranoption = alternativknapp(Kundrestyp, u"Totalfordranoption"_s, u"Totalleverantörsskuld"_s);
    datumoption = alternativknapp(Kundrestyp, u"datumoption"_s, u"Per förfallodatum"_s);
    perdatumoption = alternativknapp(Kundrestyp, u"perdatumoption"_s, u"Levskuld per datum"_s);
    bankgirooption = alternativknapp(Kundrestyp, u"bankgirooption"_s, u"Bankgiro betalning"_s);
    postgirooption = alternativknapp(Kundrestyp, u"postgirooption"_s, u"Postgirobetalning"_s);
    manueloption = alternativknapp(Kundrestyp, u"manueloption"_s, u"Manuel betalning"_s);
    Perkundbetoption = alternativknapp(Kundrestyp, u"Perkundbetoption"_s, u"Per lev. betald"_s);
    Perkundoption = alternativknapp(Kundrestyp, u"Perkundoption"_s, u"Skuld per lev."_s);
    fromnroption = alternativknapp(Kundrestyp, u"fromnroption"_s, u"Fr.o.m. nr."_s);
    auto* typer = new QGridLayout(Kundrestyp);
    typer->setVerticalSpacing(2);
    int rad = 0;
    for (QRadioButton* r :
         {Totalfordranoption, datumoption, perdatumoption, bankgirooption, postgirooption, manueloption})
        typer->addWidget(r, rad++, 0);
    // The counter starts over because the second column of buttons begins at the top row again.
    rad = 0;
    for (QRadioButton* r : {Perkundbetoption, Perkundoption, fromnroption})
        typer->addWidget(r, rad++, 1);

    urvaltext = kundruta(this, u"urvaltext"_s);
    urvaltext->setStyleSheet(u"QLineEdit { background: #c0c0c0; color: black; }"_s);
    urvaltext->setMaximumWidth(px(1800));
    // Both filters end up in eventFilter, which tells the two apart by the object: F5 in the grid,
    // typing in the search box.
    urvaltext->installEventFilter(this);
    TDBGrid1->installEventFilter(this);
    Label1 = namnetikett(this, u"Label1"_s, u"Summa"_s);
    Totalt = namnetikett(this, u"Totalt"_s, QString());
    Totalt->setMinimumWidth(px(1500));
    Utskrifter = kundknapp(this, u"Utskrifter"_s, u"Utskrift"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    // The adjustment panel.
    justering = new QWidget(this);
    justering->setObjectName(u"justering"_s);
    Label8 = namnetikett(justering, u"Label8"_s,
                         u"Manuel faktura justeringg (utanför redovisningssystemet)"_s, Qt::AlignCenter);
    Label9 = namnetikett(justering, u"Label9"_s, u"OBS: Var försiktig !!"_s, Qt::AlignCenter);
    for (QLabel* l : {Label8, Label9}) {
        gravarning(l);
        l->setWordWrap(true);
    }
    levr = namnetikett(justering, u"levr"_s, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    LNR = kundruta(justering, u"LNR"_s);
    sok = kundknapp(justering, u"sök"_s, u"Sök"_s);
    faktd = kundruta(justering, u"faktd"_s);
    bel1 = kundruta(justering, u"bel1"_s);
    bel2 = kundruta(justering, u"bel2"_s);
    bel3 = kundruta(justering, u"bel3"_s);
    fof1 = kundruta(justering, u"fof1"_s);
    fof2 = kundruta(justering, u"fof2"_s);
    fof3 = kundruta(justering, u"fof3"_s);
    ftnr = kundruta(justering, u"ftnr"_s);
    bknr = kundruta(justering, u"bknr"_s);
    ptnr = kundruta(justering, u"ptnr"_s);
    sp = kundknapp(justering, u"sp"_s, u"Spara"_s);
    av = kundknapp(justering, u"av"_s, u"Avsluta"_s);
    auto* panel = new QGridLayout(justering);
    panel->setContentsMargins(0, 4, 0, 4);
    panel->setVerticalSpacing(3);
    panel->addWidget(levr, 0, 1, 1, 4);
    panel->addWidget(Label8, 0, 5, 2, 3);
    panel->addWidget(namnetikett(justering, u"Label10"_s, u"Levresnr"_s), 1, 0);
    panel->addWidget(LNR, 1, 1);
    panel->addWidget(sok, 1, 2);
    panel->addWidget(namnetikett(justering, u"Label6"_s, u"Fakt.datum"_s), 1, 3);
    panel->addWidget(faktd, 1, 4);
    panel->addWidget(namnetikett(justering, u"Label4"_s, u"Belopp"_s), 2, 1);
    panel->addWidget(namnetikett(justering, u"Label7"_s, u"Förfallodatum"_s), 2, 2);
    panel->addWidget(Label9, 3, 0, 2, 1);
    QLineEdit* belopp[] = {bel1, bel2, bel3};
    QLineEdit* datum[] = {fof1, fof2, fof3};
    // Amount i and due date i form one part of a split invoice and share row 3 + i, so the parts
    // stand on rows 3 to 5. sp_Click pairs them the same way.
    for (int i = 0; i < 3; ++i) {
        panel->addWidget(belopp[i], 3 + i, 1);
        panel->addWidget(datum[i], 3 + i, 2);
    }
    panel->addWidget(namnetikett(justering, u"Label11"_s, u"Fakt.nr."_s), 3, 3);
    panel->addWidget(ftnr, 3, 4, 1, 2);
    panel->addWidget(namnetikett(justering, u"Label12"_s, u"Bankgironr."_s), 4, 3);
    panel->addWidget(bknr, 4, 4);
    panel->addWidget(namnetikett(justering, u"Label13"_s, u"Postgironr."_s), 5, 3);
    panel->addWidget(ptnr, 5, 4);
    panel->addWidget(sp, 3, 7);
    panel->addWidget(av, 4, 7);
    panel->setColumnStretch(6, 1);
    justering->hide();

    auto* overst = new QHBoxLayout;
    overst->addStretch();
    auto* rubriker = new QVBoxLayout;
    rubriker->addWidget(avmark);
    rubriker->addWidget(Label3);
    overst->addLayout(rubriker);
    auto* summa = new QHBoxLayout;
    summa->addStretch();
    summa->addWidget(Label1);
    summa->addWidget(Totalt);
    auto* hoger = new QVBoxLayout;
    hoger->addLayout(summa);
    hoger->addStretch();
    hoger->addWidget(urvaltext, 0, Qt::AlignRight);
    hoger->addWidget(Avsluta, 0, Qt::AlignRight);
    auto* vanster = new QVBoxLayout;
    vanster->addWidget(Utskrifter, 0, Qt::AlignLeft);
    vanster->addStretch();
    vanster->addWidget(ver);
    auto* nere = new QHBoxLayout;
    nere->addLayout(vanster, 1);
    nere->addWidget(Kundrestyp);
    nere->addLayout(hoger, 1);
    QVBoxLayout* inre = fonsterlayout(this, titel, meny);
    inre->addLayout(overst);
    inre->addWidget(justering);
    inre->addWidget(TDBGrid1, 1);
    inre->addLayout(nere);

    urvaltext->hide();
    resize(px(11835) * 4 / 3, px(6675) * 5 / 4);
    centreraSomDenAr(this);

    connect(bok, &QAction::triggered, this,
            [this] { oppnaByggtFonster(s_, u"Bokordfakt"_s, u"Bokföringsordrar"_s); });
    connect(just, &QAction::triggered, justering, &QWidget::show);
    // Closing the panel only hides it. What was fetched and typed is still there when Justering
    // shows it again; tomPanelen, after a save, is what clears it.
    connect(av, &QPushButton::clicked, justering, &QWidget::hide);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(Totalfordranoption, &QRadioButton::clicked, this, &Levresreg::totallista);
    const std::pair<QRadioButton*, Levresurval> urval[] = {
        {datumoption, Levresurval::Forfallodatum}, {perdatumoption, Levresurval::Levskuldperdatum},
        {bankgirooption, Levresurval::Bankgiro},   {postgirooption, Levresurval::Postgiro},
        {manueloption, Levresurval::Manuell},      {Perkundbetoption, Levresurval::Perlevbetald},
        {Perkundoption, Levresurval::Perlev},      {fromnroption, Levresurval::Fromnr}};
    // The loop variables are copied into each lambda; a reference to u would be dangling once the
    // constructor has returned. The pairs must agree with the table in valtUrval, otherwise the
    // button prepares one selection and Enter runs another.
    for (const auto& [knapp, u] : urval)
        connect(knapp, &QRadioButton::clicked, this, [this, u] { forbered(u); });
    connect(urvaltext, &QLineEdit::returnPressed, this, &Levresreg::urvaltext_Enter);
    connect(Utskrifter, &QPushButton::clicked, this, &Levresreg::Utskrifter_Click);
    connect(TDBGrid1, &QTableView::clicked, this, &Levresreg::TDBGrid1_Click);
    connect(sok, &QPushButton::clicked, this, &Levresreg::sok_Click);
    connect(LNR, &QLineEdit::returnPressed, this, &Levresreg::sok_Click);
    for (int i = 0; i < 3; ++i)
        connect(belopp[i], &QLineEdit::editingFinished, this, [this, i] { bel_Lamnad(i + 1); });
    connect(sp, &QPushButton::clicked, this, &Levresreg::sp_Click);

    // The window opens on every open invoice of the company, each marked.
    Totalfordranoption->setChecked(true);
    // The buttons are connected through clicked, which setChecked does not emit, so the first
    // listing has to be started by hand.
    totallista();
}

// Finds the selection from the button that is down, for the steps that come after the click: Enter
// in the search box and the print button. No match means the total listing, which is the one
// button left out of the table.
Levresurval Levresreg::valtUrval() const {
    const std::pair<const QRadioButton*, Levresurval> urval[] = {
        {datumoption, Levresurval::Forfallodatum}, {perdatumoption, Levresurval::Levskuldperdatum},
        {bankgirooption, Levresurval::Bankgiro},   {postgirooption, Levresurval::Postgiro},
        {manueloption, Levresurval::Manuell},      {Perkundbetoption, Levresurval::Perlevbetald},
        {Perkundoption, Levresurval::Perlev},      {fromnroption, Levresurval::Fromnr}};
    for (const auto& [knapp, u] : urval)
        if (knapp->isChecked()) return u;
    return Levresurval::Totalleverantorsskuld;
}

// Changes only the stored width. The grid shows it after the next visaKolumner, so callers set
// their widths first.
void Levresreg::sattBredd(int kolumn, int twips) {
    bredder_[std::size_t(kolumn)] = twips;
}

bool Levresreg::eventFilter(QObject* o, QEvent* e) {
    // F5 toggles the mark in any column; the key goes on to the grid as it came.
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5)
        vaxla();
    // A key typed under the two date-and-number listings puts the rows in ledger-number order for good.
    if (o == urvaltext && e->type() == QEvent::KeyPress &&
        (perdatumoption->isChecked() || fromnroption->isChecked())) {
        // The grid and levresrader both use ordning_, so total, printout and payment follow the
        // new order too. Nothing in this window sets it back.
        ordning_ = Levresordning::Levresnummer;
        visaRader();
    }
    // The event is passed on in every case, so the typed character still reaches the search box
    // after the rows have been reordered.
    return QWidget::eventFilter(o, e);
}

void Levresreg::visaRader() {
    // The new query resets the model and the grid loses its current cell. Just the row and column
    // numbers of the old index are used afterwards. They restore the position, not the invoice: if
    // the order or the rows changed, another invoice may stand there.
    const QModelIndex aktuell = TDBGrid1->currentIndex();
    Data1->setQuery(levresgridsats(ordning_), lokaldatabas(s_));
    // All rows are loaded before the row count is compared below; otherwise a current cell far
    // down a long list could fall outside the first batch and be lost.
    while (Data1->canFetchMore())
        Data1->fetchMore();
    visaKolumner();
    if (aktuell.isValid() && aktuell.row() < Data1->rowCount())
        TDBGrid1->setCurrentIndex(Data1->index(aktuell.row(), aktuell.column()));
}

void Levresreg::visaKolumner() {
    const QStringList& rubriker = levresgridrubriker();
    for (int k = 0; k < Data1->columnCount(); ++k) {
        // Columns beyond the last heading are kept out of sight, but their values can still be
        // read by name from the model's record.
        if (k >= rubriker.size()) {
            TDBGrid1->setColumnHidden(k, true);
            continue;
        }
        Data1->setHeaderData(k, Qt::Horizontal, rubriker[k]);
        // bredder_ needs an entry for every heading. An entry of 0 hides the column; 900 gives
        // px(900) * 4 / 3, or the heading's own size when that is larger.
        const int bredd = bredder_[std::size_t(k)];
        TDBGrid1->setColumnHidden(k, bredd == 0);
        // The widths were drawn for a smaller screen font: a date or a heading is given room to show whole.
        if (bredd > 0)
            TDBGrid1->setColumnWidth(
                k, std::max(px(bredd) * 4 / 3, TDBGrid1->horizontalHeader()->sectionSizeHint(k)));
    }
}

void Levresreg::summaskuld() {
    // The grid is read again before the sum, so rows and total show the same state of the work
    // table. Every change to the list or its marks ends here: a new selection, a toggled mark and
    // a finished payment.
    visaRader();
    Totalt->setText(formatera(::summaskuld(levresrader(s_, ordning_)), u"Standard"));
    // From the invoice number the cell moves on to the beginning of the next row, as after an entry.
    const QModelIndex i = TDBGrid1->currentIndex();
    // Example: F5 in column 2 of row 4 toggles row 4 and leaves the current cell in row 5, column
    // 0. On the last row the cell stays where it is.
    if (i.isValid() && i.column() == 2 && i.row() + 1 < Data1->rowCount())
        TDBGrid1->setCurrentIndex(Data1->index(i.row() + 1, 0));
}

void Levresreg::vaxla() {
    const QModelIndex i = TDBGrid1->currentIndex();
    if (!i.isValid()) return;
    // The row is identified by its radid and not by its place in the grid, so the right one is
    // toggled whatever order is shown.
    vaxlalevresmarkering(s_, Data1->record(i.row()).value(u"radid"_s).toLongLong());
    summaskuld();
}

void Levresreg::TDBGrid1_Click(const QModelIndex& index) {
    // A mouse press has already made the clicked cell the current one, which is the cell vaxla
    // works on.
    if (index.column() == KolStatus) vaxla();
}

void Levresreg::kor(Levresurval u) {
    Timglas timglas;
    // A fault comes back as a text. List and total are refreshed first and the message shown last,
    // so the user sees behind it what the table really holds.
    const QString fel = levresurval(s_, u, urvaltext->text(), avmark->isChecked());
    summaskuld();
    // Undoes the hiding done by forbered; from now on the print button refers to rows that belong
    // to the chosen selection.
    Utskrifter->show();
    if (!fel.isEmpty()) dialog::meddelande(fel, u"Fel"_s, dialog::Ikon::Kritisk);
}

void Levresreg::totallista() {
    // The widths are set before kor because its refresh is what applies them; no separate
    // visaKolumner is needed here.
    sattBredd(KolBetdatum, 0);
    sattBredd(KolStatus, 600);
    urvaltext->hide();
    kor(Levresurval::Totalleverantorsskuld);
}

void Levresreg::forbered(Levresurval u) {
    switch (u) {
    // This listing keeps the column widths of the one shown before it.
    case Levresurval::Levskuldperdatum:
        break;
    case Levresurval::Perlevbetald:
        sattBredd(KolBetdatum, 900);
        sattBredd(KolStatus, 0);
        break;
    case Levresurval::Fromnr:
        sattBredd(KolBetdatum, 1000);
        sattBredd(KolStatus, 600);
        break;
    default:
        sattBredd(KolBetdatum, 0);
        sattBredd(KolStatus, 600);
    }
    // Applied at once, without a new query: the earlier rows stay in the grid but already with the
    // columns of the coming listing.
    visaKolumner();
    // Nothing is listed until Enter: the grid keeps the previous listing meanwhile.
    Utskrifter->hide();
    // The box starts with a suggested text for the selection, and the cursor is put at its end so
    // that the user can type on or just press Enter.
    const QString text = levresforval(s_, u);
    urvaltext->show();
    urvaltext->setText(text);
    urvaltext->setFocus();
    urvaltext->setCursorPosition(int(text.size()));
}

void Levresreg::urvaltext_Enter() {
    const Levresurval u = valtUrval();
    // The total listing takes no search text and is run straight from its button by totallista.
    if (u == Levresurval::Totalleverantorsskuld) return;
    kor(u);
}

void Levresreg::Utskrifter_Click() {
    const Levresurval u = valtUrval();
    // Read once, at the click, with the marks as they then stand. For a payment this same list
    // goes through check, printout, file and booking, so all four deal with the same invoices.
    const QList<Levresrad> rader = levresrader(s_, ordning_);
    // Selections that mean a payment have a Betalsatt and go to betala; all others are just
    // printed.
    if (const std::optional<Betalsatt> b = betalsatt(u)) {
        betala(u, *b, rader);
        return;
    }
    Timglas timglas;
    skrivlevskuld(s_, u, urvaltext->text(), rader);
}

// Nothing is booked until the user has approved: every return before that point leaves the ledger
// as it was, and at most a printed list has been made. Keep the order of the steps; the file must
// exist when the question is asked, and it must be possible to take it away again on a no.
void Levresreg::betala(Levresurval u, Betalsatt b, const QList<Levresrad>& rader) {
    const auto fel = [](const QString& text) { dialog::meddelande(text, u"Fel"_s, dialog::Ikon::Kritisk); };
    // Declared outside the block because the question and the removal need it. For a manual
    // payment no file is made and it keeps its initial state.
    Betalfil fil;
    {
        // The inner block ends this object's life before the question is put to the user.
        Timglas timglas;
        // Checked before anything is printed or written, so that a list is never printed for a run that
        // cannot be made.
        if (const QStringList k = kontrollerabetalning(s_, b, rader); !k.isEmpty()) {
            fel(u"Betalningen kan inte göras. Rätta följande och gör urvalet igen:\n\n"_s + k.join(u'\n'));
            return;
        }
        const bool markerad =
            std::any_of(rader.begin(), rader.end(), [](const Levresrad& r) { return arMarkerad(r.status); });
        // A file still waiting stops the run only if some row is marked for payment.
        if (const QString v = vantandebetalfil(s_, b); markerad && !v.isEmpty()) {
            fel(v);
            return;
        }
        // The list is printed before the file is written, so a failed printout leaves no payment
        // file behind.
        if (!skrivlevskuld(s_, u, urvaltext->text(), rader)) {
            fel(u"Listan över fakturorna kunde inte skrivas ut. Ingenting har betalats."_s);
            return;
        }
        if (b != Betalsatt::Manuell) {
            QString f;
            // f is filled with the fault if the file could not be made. The run then stops without
            // asking for approval.
            fil = skrivbetalfil(s_, b, rader, f);
            if (!f.isEmpty()) {
                fel(f);
                return;
            }
        }
    }
    if (!dialog::bekrafta(godkannandefraga(b, QFileInfo(fil.filvag).absolutePath(), fil.skriven()),
                          u"OBS!"_s)) {
        // Nothing that looks like a payment file is left behind by a payment that was not approved; a file
        // of another run, waiting for the bank, is never touched.
        if (!tabortbetalfil(fil))
            fel(u"Betalfilen %1 kunde inte tas bort. Skicka den inte till banken."_s.arg(
                QDir::toNativeSeparators(fil.filvag)));
        return;
    }
    QStringList ej;
    // Saved now, because the refresh after the booking overwrites the label with the total of the
    // list that remains, while the receipt must tell what was paid.
    const QString betalt = Totalt->text();
    {
        Timglas timglas;
        // Invoices that could not be booked come back as texts and do not stop the run. The list
        // is emptied of paid rows and refreshed whether or not there were any, and an empty ej
        // means that everything went through.
        ej = betalamarkerade(s_, b, rader);
        tomlevres(s_);
        // The total is the sum of the list as it now stands; what was paid is told beside it.
        summaskuld();
    }
    if (ej.isEmpty()) {
        visaKvittens(this, u"Betalningen är gjord: %1."_s.arg(betalt));
        return;
    }
    // A giro file was written before the booking, so an invoice that failed here is already in it
    // and must be taken out by hand. A manual payment has no file, so its text leaves that out.
    const QString inledning =
        b == Betalsatt::Manuell
            ? u"Följande fakturor har inte bokförts eller flyttats till arkivet:"_s
            : u"Följande fakturor finns i betalfilen men har inte bokförts eller flyttats till arkivet. Ta "
              u"bort dem ur betalningen innan filen skickas till banken:"_s;
    fel(inledning + u"\n\n"_s + ej.join(u'\n'));
}

// ---------------------------------------------------------------- the adjustment panel

void Levresreg::sok_Click() {
    std::optional<Levrespost> post;
    try {
        post = hamtalevres(s_, LNR->text());
    } catch (const DbFel&) {
    }
    if (!post) {
        dialog::meddelande(u"Fakturanummer finns inte bland obetalda fakturorna!"_s, u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    // Remembers the invoice as it was read: its amount is what bel_Lamnad balances against, and
    // its number is what sp_Click compares with. A failed search returns before this line and
    // keeps the earlier invoice, which that comparison then guards against saving under the wrong
    // number.
    hamtad_ = post;
    // Replaces the typed number with the stored one, because sp_Click requires the two texts to be
    // exactly equal.
    LNR->setText(post->levresnr);
    levr->setText(post->levnamn);
    ftnr->setText(post->fakturanr);
    // The split starts with everything in the first part: an invoice of 900 due on one date shows
    // 900, 0 and 0, with that same date in all three boxes.
    for (QLineEdit* f : {fof1, fof2, fof3})
        f->setText(post->forfallodatum);
    bknr->setText(post->bankgiro);
    ptnr->setText(post->postgiro);
    faktd->setText(post->fakturadatum);
    bel1->setText(belopptext(post->belopp));
    bel2->setText(u"0"_s);
    bel3->setText(u"0"_s);
}

// Shares the fetched invoice's amount over the three parts when an amount box is left; falt is 1
// to 3. Before an invoice is fetched there is no amount to share, so nothing happens.
void Levresreg::bel_Lamnad(int falt) {
    if (!hamtad_) return;
    std::array<Money, 3> b;
    QLineEdit* rutor[] = {bel1, bel2, bel3};
    for (int i = 0; i < 3; ++i)
        if (!Money::tolka(rutor[i]->text().trimmed(), b[std::size_t(i)])) return; // no number: left as typed
    balansera(falt, hamtad_->belopp, b);
    // Only the second and third boxes are written back; the first keeps its text as typed. setText
    // does not emit editingFinished, so this does not call the method again.
    for (int i = 1; i < 3; ++i)
        rutor[i]->setText(belopptext(b[std::size_t(i)]));
}

void Levresreg::tomPanelen() {
    for (QLineEdit* e : {LNR, faktd, ftnr, bknr, ptnr, fof1, fof2, fof3})
        e->clear();
    levr->clear();
    for (QLineEdit* e : {bel1, bel2, bel3})
        e->setText(u"0"_s);
    // Forgetting the invoice makes sp_Click refuse until a new search has been made, so the
    // emptied panel cannot be saved over the invoice just handled.
    hamtad_.reset();
}

void Levresreg::sp_Click() {
    const auto fel = [](const QString& text) { dialog::meddelande(text, u"Fel"_s, dialog::Ikon::Kritisk); };
    // The number in the box must still be that of the fetched invoice. If the user fetched one and
    // then typed another number without searching, the boxes describe the first and nothing is
    // saved.
    if (!hamtad_ || LNR->text() != hamtad_->levresnr) {
        fel(u"Hämta fakturan med Sök innan den sparas. Inget har sparats."_s);
        return;
    }
    Levresdelar d;
    d.fakturanr = ftnr->text();
    d.fakturadatum = faktd->text();
    d.bankgiro = bknr->text();
    d.postgiro = ptnr->text();
    const QLineEdit* belopp[] = {bel1, bel2, bel3};
    const QLineEdit* datum[] = {fof1, fof2, fof3};
    for (std::size_t i = 0; i < 3; ++i) {
        // All three amounts are read before anything is stored, so a faulty third one cannot leave
        // a half-made split. The dates are passed on just as typed.
        if (!Money::tolka(belopp[i]->text().trimmed(), d.belopp[i])) {
            fel(u"Beloppet \"%1\" är inget tal. Inget har sparats."_s.arg(belopp[i]->text()));
            return;
        }
        d.forfallodatum[i] = datum[i]->text();
    }
    try {
        // Gets both the invoice as it was fetched and the new parts. On a database fault the panel
        // keeps its contents, so the user can correct them and save again; it is cleared only
        // after a success.
        registreralevres(s_, *hamtad_, d);
    } catch (const DbFel& f) {
        fel(meddelandetext(f));
        return;
    }
    tomPanelen();
}
