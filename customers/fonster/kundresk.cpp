/*
 * Shows the customer ledger as a grid of invoices with a total, and lets the user change the
 * selection, mark rows, print reminders or a list, and correct a single item by hand. A radio
 * button either runs its selection at once or opens a text box whose Enter runs it; both ways end
 * in kor, which makes the selection, reads the rows into the grid and totals them. ordning_ keeps
 * the sort order of the selection and is handed to the grid, the reminders and the printed list
 * alike. bredder_ holds the column widths that a selection sets and visaRader applies.
 */
#include "customers/fonster/kundresk.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/kund.h"
#include "core/talformat.h"
#include "core/taltext.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/kundfordranlista.h"
#include "customers/paminnelser.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The heading and start width of one grid column. The width is copied into bredder_, where the
// selections change it, while this table stays constant.
struct Gridkolumn {
    const char* rubrik;
    int bredd; // twips at load; 0 hides the column
};
// The position in this array is the column number in the model, so the order must match the
// columns that kundresradsats reads. The row key follows directly after these 22, as column 22.
constexpr std::array<Gridkolumn, 22> gridkolumner{{
    {"Fakturanr", 1000},
    {"Fakturadatum", 1000},
    {"Förfallodatum", 1000},
    {"Betdatum", 0},
    {"Påmin", 0},
    {"Kundnamn", 3200},
    {"Kundnummer", 1200},
    {"Adress1", 0},
    {"Adress2", 0},
    {"Postnummer", 0},
    {"Ort", 0},
    {"Land", 0},
    {"Kontaktperson", 0},
    {"Kreditdagar", 0},
    {"Telefon", 0},
    {"Telefax", 0},
    {"Komment1", 0},
    {"Komment2", 0},
    {"Valuta", 500},
    {"Fakturabelopp", 1100},
    {"FDagar", 500},
    {"Status", 400},
}};
// Positions in gridkolumner counted from 0: Betdatum is the fourth entry and so has 3. They must
// be changed along with the array when a column is put in or moved.
constexpr int kolBetdatum = 3, kolPamin = 4, kolForfallodatum = 2, kolValuta = 18, kolBelopp = 19;

} // namespace

Kundresk::Kundresk(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Kundresk"_s);
    setWindowTitle(u"Kundreskontra"_s);
    // Lasts until the constructor returns, since the first selection is run at its end.
    Timglas timglas;

    meny = new QMenuBar(this);
    Betalningar = meny->addAction(u"Betalningsregistrering"_s);
    Betalningar->setObjectName(u"Betalningar"_s);
    Bokorder = meny->addAction(u"Bokföringsorder"_s);
    Bokorder->setObjectName(u"Bokorder"_s);
    manuel = meny->addAction(u"Manuelregistrering"_s);
    manuel->setObjectName(u"manuel"_s);
    vreg = meny->addAction(u"Valutaregister"_s);
    vreg->setObjectName(u"vreg"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Kundreskontra"_s, u"titel"_s);

    Data1 = new Arbetstabellmodell(s_, this);
    Data1->setObjectName(u"Data1"_s);
    Kundresgrid = new QTableView(this);
    Kundresgrid->setObjectName(u"Kundresgrid"_s);
    Kundresgrid->setModel(Data1);
    // Nothing is typed in the grid itself: a mark is changed by a click in the status column, and
    // an item through the adjustment panel.
    Kundresgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Kundresgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    Kundresgrid->verticalHeader()->setDefaultSectionSize(20);
    // The amount column shows two decimals without grouping.
    Kundresgrid->setItemDelegateForColumn(kolBelopp, new Beloppsdelegat(u"Fixed"_s, Kundresgrid));
    Kundresgrid->setMinimumSize(px(11355), px(2000));
    for (std::size_t i = 0; i < gridkolumner.size(); ++i)
        bredder_[i] = gridkolumner[i].bredd;

    Kundrestyp = new QGroupBox(u"Informationstyp"_s, this);
    Kundrestyp->setObjectName(u"Kundrestyp"_s);
    // The buttons share the group box as parent, which makes them exclude each other; valtUrval
    // relies on that to find the chosen one.
    Totalfordranoption = alternativknapp(Kundrestyp, u"Totalfordranoption"_s, u"Totalkundfordran"_s);
    datumoption = alternativknapp(Kundrestyp, u"datumoption"_s, u"Per förfallodatum"_s);
    perdatumoption = alternativknapp(Kundrestyp, u"perdatumoption"_s, u"Fordran per datum"_s);
    Perkundoption = alternativknapp(Kundrestyp, u"Perkundoption"_s, u"Fordran per kund"_s);
    Perkundbetoption = alternativknapp(Kundrestyp, u"Perkundbetoption"_s, u"Per kund betald"_s);
    fromfaktnroption = alternativknapp(Kundrestyp, u"fromfaktnroption"_s, u"Fr.o.m. faktnr."_s);
    auto* typer = new QGridLayout(Kundrestyp);
    typer->addWidget(Totalfordranoption, 0, 0);
    typer->addWidget(datumoption, 1, 0);
    typer->addWidget(perdatumoption, 2, 0);
    typer->addWidget(Perkundoption, 0, 1);
    typer->addWidget(Perkundbetoption, 1, 1);
    typer->addWidget(fromfaktnroption, 2, 1);

    urvaltext = kundruta(this, u"urvaltext"_s);
    urvaltext->setStyleSheet(u"QLineEdit { background: #c0c0c0; }"_s);
    urvaltext->setMaximumWidth(px(1800));
    Label1 = namnetikett(this, u"Label1"_s, u"Summa"_s);
    Totalt = namnetikett(this, u"Totalt"_s, QString());
    Totalt->setMinimumWidth(px(1500));
    Paminnelseutskrift = kundknapp(this, u"Påminnelseutskrift"_s, u"Påminnelseutskrift"_s);
    Utskrift = kundknapp(this, u"Utskrift"_s, u"Utskrift"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    // The adjustment panel.
    justering = new QWidget(this);
    justering->setObjectName(u"justering"_s);
    Label8 = namnetikett(justering, u"Label8"_s, u"Manuel faktura justering (utanför redovisningssystemet)"_s,
                         Qt::AlignCenter);
    Label9 = namnetikett(justering, u"Label9"_s, u"OBS: Var försiktig !!"_s, Qt::AlignCenter);
    for (QLabel* l : {Label8, Label9})
        gravarning(l);
    k = namnetikett(justering, u"k"_s, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    kun = kundruta(justering, u"kun"_s);
    fak = kundruta(justering, u"fak"_s);
    bel = kundruta(justering, u"bel"_s);
    fad = kundruta(justering, u"fad"_s);
    fof = kundruta(justering, u"fof"_s);
    sok = kundknapp(justering, u"sök"_s, u"Sök"_s);
    sp = kundknapp(justering, u"sp"_s, u"Spara"_s);
    av = kundknapp(justering, u"av"_s, u"Avsluta"_s);
    auto* panel = new QGridLayout(justering);
    panel->setContentsMargins(0, 4, 0, 4);
    panel->addWidget(Label8, 0, 0, 1, 4);
    panel->addWidget(Label9, 0, 4, 1, 2);
    panel->addWidget(k, 1, 1, 1, 4);
    panel->addWidget(namnetikett(justering, u"Label2"_s, u"Kundnummer"_s), 2, 0);
    panel->addWidget(kun, 2, 1);
    panel->addWidget(namnetikett(justering, u"Label6"_s, u"Fakt.datum"_s), 2, 3);
    panel->addWidget(fad, 2, 4);
    panel->addWidget(namnetikett(justering, u"Label3"_s, u"Fakturanummer"_s), 3, 0);
    panel->addWidget(fak, 3, 1);
    panel->addWidget(sok, 3, 2);
    panel->addWidget(namnetikett(justering, u"Label7"_s, u"Förfallodatum"_s), 3, 3);
    panel->addWidget(fof, 3, 4);
    panel->addWidget(namnetikett(justering, u"Label4"_s, u"Belopp"_s), 4, 0);
    panel->addWidget(bel, 4, 1);
    panel->addWidget(sp, 4, 4);
    panel->addWidget(av, 4, 5);
    panel->setColumnStretch(6, 1);
    // The panel takes no room until the menu choice manuel shows it. The button av only hides it
    // again, so texts left in its boxes are still there the next time.
    justering->hide();

    auto* summa = new QHBoxLayout;
    summa->addStretch();
    summa->addWidget(Label1);
    summa->addWidget(Totalt);
    auto* mitten = new QVBoxLayout;
    mitten->addLayout(summa);
    mitten->addWidget(urvaltext, 0, Qt::AlignRight);
    mitten->addWidget(Paminnelseutskrift, 0, Qt::AlignRight);
    mitten->addStretch();
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Utskrift);
    knappar->addWidget(Avsluta);
    auto* hoger = new QVBoxLayout;
    hoger->addWidget(Kundrestyp);
    hoger->addLayout(knappar);
    auto* nere = new QHBoxLayout;
    // The window's outer layout has no spacing; here the total needs room before the frame's caption.
    nere->setSpacing(px(360));
    nere->addWidget(ver, 0, Qt::AlignBottom);
    nere->addLayout(mitten, 1);
    nere->addLayout(hoger);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(px(360), 6, px(360), 8);
    inre->addWidget(justering);
    inre->addWidget(Kundresgrid, 1);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);

    // Both wait until they are of use: visaUrvalsruta shows the box when a selection needs a text,
    // and kor shows the button at a selection by due date.
    urvaltext->hide();
    Paminnelseutskrift->hide();
    resize(px(12165) * 4 / 3, px(7200));
    centreraSomDenAr(this);

    // At level 4 and above the menu choice does nothing, and no message is given.
    connect(Betalningar, &QAction::triggered, this, [this] {
        if (s_.behorighetsniva < 4) oppnaByggtFonster(s_, u"Kundresbet"_s, u"Betalningsregistrering"_s);
    });
    connect(Bokorder, &QAction::triggered, this,
            [this] { oppnaByggtFonster(s_, u"Bokordfakt"_s, u"Bokföringsorder"_s); });
    connect(vreg, &QAction::triggered, this,
            [this] { oppnaByggtFonster(s_, u"Valutorf"_s, u"Valutaregister"_s); });
    connect(manuel, &QAction::triggered, justering, &QWidget::show);
    connect(av, &QPushButton::clicked, justering, &QWidget::hide);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    // This selection needs no text and runs on the click. The other buttons only open the text box
    // with a suggestion: the working date for the two date choices, nothing for the two customer
    // choices, and the value of fromfaktnrforval for the invoice number. Those selections run at
    // Enter.
    connect(Totalfordranoption, &QRadioButton::clicked, this,
            [this] { kor(Reskontraurval::Totalkundfordran, true); });
    connect(datumoption, &QRadioButton::clicked, this, [this] { visaUrvalsruta(s_.arbetsdatum); });
    connect(perdatumoption, &QRadioButton::clicked, this, [this] { visaUrvalsruta(s_.arbetsdatum); });
    connect(Perkundoption, &QRadioButton::clicked, this, [this] { visaUrvalsruta(QString()); });
    connect(Perkundbetoption, &QRadioButton::clicked, this, [this] { visaUrvalsruta(QString()); });
    connect(fromfaktnroption, &QRadioButton::clicked, this, [this] { visaUrvalsruta(fromfaktnrforval(s_)); });
    perdatumoption->installEventFilter(this);
    connect(urvaltext, &QLineEdit::returnPressed, this, &Kundresk::urvaltext_Enter);
    connect(Kundresgrid, &QTableView::clicked, this, &Kundresk::Kundresgrid_Click);
    connect(Paminnelseutskrift, &QPushButton::clicked, this, &Kundresk::Paminnelseutskrift_Click);
    connect(Utskrift, &QPushButton::clicked, this, &Kundresk::Utskrift_Click);
    connect(sok, &QPushButton::clicked, this, &Kundresk::sok_Click);
    connect(sp, &QPushButton::clicked, this, &Kundresk::sp_Click);

    // The window opens on every open invoice of the company.
    Totalfordranoption->setChecked(true);
    // setChecked does not raise clicked, so checking the button above does not run its selection;
    // it has to be started here.
    kor(Reskontraurval::Totalkundfordran);
}

// A double click on perdatumoption puts the working date back in the box, as a single click does.
// It stops here, so the button does not take it as another press.
bool Kundresk::eventFilter(QObject* o, QEvent* e) {
    if (o == perdatumoption && e->type() == QEvent::MouseButtonDblClick) {
        perdatumoption->setChecked(true);
        visaUrvalsruta(s_.arbetsdatum);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// The total ledger is the fallback, so it is also the answer if no button is checked.
Reskontraurval Kundresk::valtUrval() const {
    if (datumoption->isChecked()) return Reskontraurval::Forfallodatum;
    if (perdatumoption->isChecked()) return Reskontraurval::Perdatum;
    if (Perkundoption->isChecked()) return Reskontraurval::Perkund;
    if (Perkundbetoption->isChecked()) return Reskontraurval::Perkundbetald;
    if (fromfaktnroption->isChecked()) return Reskontraurval::Fromfaktnr;
    return Reskontraurval::Totalkundfordran;
}

// The cursor is placed last so that a suggested date or number can be edited from its end.
void Kundresk::visaUrvalsruta(const QString& text) {
    urvaltext->show();
    urvaltext->setText(text);
    urvaltext->setFocus();
    urvaltext->setCursorPosition(int(text.size()));
}

// Only notes the width, in twips. Nothing changes on the screen until visaRader turns it into
// pixels, or hides the column if it is 0.
void Kundresk::sattBredd(int kolumn, int twips) {
    bredder_[std::size_t(kolumn)] = twips;
}

void Kundresk::visaRader() {
    // Noted before lasIn, because loading the model again can make the grid lose its current cell.
    const QModelIndex aktuell = Kundresgrid->currentIndex();
    // The grid reads the rows it shows as they come into view.
    Data1->lasIn(kundresnyckelsats(ordning_), kundresradsats());
    for (std::size_t i = 0; i < gridkolumner.size(); ++i) {
        const int kolumn = int(i);
        // The headings are char texts with Swedish letters, so they are read as UTF-8 to come out
        // right.
        Data1->setHeaderData(kolumn, Qt::Horizontal, QString::fromUtf8(gridkolumner[i].rubrik));
        Kundresgrid->setColumnHidden(kolumn, bredder_[i] == 0);
        // The widths were drawn for a smaller screen font: a date or a heading is given room to show whole.
        if (bredder_[i] > 0)
            Kundresgrid->setColumnWidth(
                kolumn,
                std::max(px(bredder_[i]) * 4 / 3, Kundresgrid->horizontalHeader()->sectionSizeHint(kolumn)));
    }
    Kundresgrid->setColumnHidden(int(gridkolumner.size()), true); // the row key
    // The place is restored by row number, not by invoice: after another selection the same row
    // may hold a different one. If the new selection is too short to have that row, no place is
    // restored.
    if (aktuell.isValid() && aktuell.row() < Data1->rowCount())
        Kundresgrid->setCurrentIndex(Data1->index(aktuell.row(), aktuell.column()));
}

// Refills the grid as well as the total. The sum comes from the free function of the same name and
// not from the grid, which need not have read all its rows yet. Without a sum the label is left
// empty.
void Kundresk::summafordran() {
    visaRader();
    const std::optional<Money> summa = ::summafordran(s_);
    Totalt->setText(summa ? formatera(*summa, u"Standard") : QString());
}

// Runs one selection from start to end. The widths are set first because summafordran, by way of
// visaRader, applies them when it fills the grid. sagTomt asks for a message when no invoice was
// found; an error text takes precedence, so at most one of the two is shown.
void Kundresk::kor(Reskontraurval u, bool sagTomt) {
    Timglas timglas;
    // A width of 0 hides a column and any other shows it. Perkundbetald, for example, brings up
    // the payment date and Påmin at 1000 and 500 twips and hides the currency and the due date.
    switch (u) {
    case Reskontraurval::Fromfaktnr:
    case Reskontraurval::Perdatum:
        sattBredd(kolBetdatum, 1000);
        break;
    case Reskontraurval::Perkundbetald:
        sattBredd(kolPamin, 500);
        sattBredd(kolValuta, 0);
        sattBredd(kolBetdatum, 1000);
        sattBredd(kolForfallodatum, 0);
        break;
    case Reskontraurval::Forfallodatum:
        sattBredd(kolPamin, 500);
        sattBredd(kolValuta, 0);
        break;
    case Reskontraurval::Totalkundfordran:
    case Reskontraurval::Perkund:
        break;
    }
    // An error text does not stop the run: the grid and the total are refreshed first, and the
    // message comes after them.
    const QString fel = kundresurval(s_, u, urvaltext->text());
    // Must be set before summafordran, which reads the rows in this order. A selection without an
    // order of its own keeps the one before it.
    if (const auto o = urvalsordning(u)) ordning_ = *o;
    summafordran();
    if (u == Reskontraurval::Forfallodatum) Paminnelseutskrift->show();
    if (!fel.isEmpty())
        dialog::meddelande(fel, u"Fel"_s, dialog::Ikon::Kritisk);
    else if (sagTomt && Data1->rowCount() == 0)
        dialog::meddelande(u"Urvalet gav inga fakturor."_s, u"Meddelande"_s);
}

// The total ledger takes no text, so Enter does nothing in a box still open from an earlier
// choice.
void Kundresk::urvaltext_Enter() {
    const Reskontraurval u = valtUrval();
    if (u == Reskontraurval::Totalkundfordran) return;
    kor(u, true);
}

// Switches the mark of the clicked row, and only for a click in the status column. If the database
// refuses, the method returns before the row is read again, so the grid keeps showing the old
// mark.
void Kundresk::Kundresgrid_Click(const QModelIndex& index) {
    if (!index.isValid() || index.column() != statuskolumn) return;
    try {
        // Column 22 is the hidden row key. It identifies the row in the table, whereas the row
        // number only tells where it stands in the current order.
        vaxlamarkering(s_, Data1->index(index.row(), int(gridkolumner.size())).data().toLongLong());
    } catch (const DbFel& f) {
        dialog::meddelande(meddelandetext(f), u"Fel"_s, dialog::Ikon::Kritisk);
        return;
    }
    // The mark changes in its row alone: the other rows stay as they were read.
    Data1->laddaOmRad(index.row());
}

// Passes one number on as a list of one to the free function, whose name differs only in its small
// first letter.
void Kundresk::Uppdaterapaminnelser(const QString& fakturanummer) {
    uppdaterapaminnelser(s_, {fakturanummer});
}

// Reads, prints, asks and only then counts. If the printing returns false or the user does not
// approve it, the method ends before the counting, so the reminders can be printed again without
// having been counted.
void Kundresk::Paminnelseutskrift_Click() {
    Timglas timglas;
    QList<Kundresrad> poster;
    try {
        poster = paminnelserader(s_, ordning_);
    } catch (const DbFel& f) {
        dialog::meddelande(meddelandetext(f), u"Fel"_s, dialog::Ikon::Kritisk);
        return;
    }
    if (!skrivpaminnelser(s_, poster, urvaltext->text(), QTime::currentTime().toString(u"hh:mm"_s))) return;
    if (!dialog::bekrafta(u"Godkänns utskriften ?"_s, u"Varning!"_s)) return;
    // Exactly the items printed are counted, whatever the grid shows by now.
    QStringList fakturor;
    for (const Kundresrad& r : poster)
        fakturor.append(r.fakturanummer);
    // The reminders are already printed and approved at this point, so a failure is reported as
    // one of the counting alone.
    try {
        uppdaterapaminnelser(s_, fakturor);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Påminnelserna kunde inte räknas upp: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
}

// Hands over the selection and the texts as the window shows them, without running kor again; the
// total goes along as the formatted text of the label.
void Kundresk::Utskrift_Click() {
    Timglas timglas;
    try {
        skrivkundfordran(s_, valtUrval(), urvaltext->text(), Totalt->text(), ordning_);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Kundfordran kunde inte skrivas: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
}

// Fills the adjustment panel from the open item with the typed invoice number. If there is none,
// the boxes are left as they were.
void Kundresk::sok_Click() {
    const std::optional<Oppenpost> post = hittaoppenpost(s_, fak->text());
    if (!post) {
        dialog::meddelande(u"Fakturanummer finns inte bland obetalda fakturorna!"_s, u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    // The number is taken back from the item found, so that sp_Click saves under the number the
    // ledger holds, however it was typed.
    fak->setText(post->fakturanummer);
    kun->setText(post->kundnummer);
    try {
        // The lookup leaves the name in s_.aktkundnamn, which k shows below, so it has to come
        // before that line. A failure here does not stop the rest of the panel from being filled.
        hamtakund(s_, kun->text(), u"Kundnummer"_s, QString());
    } catch (const DbFel&) {
        // The name stays that of the last customer looked up, as when the customer is missing.
    }
    // Written as text that sp_Click later parses with Money::tolka, so the two forms must agree.
    bel->setText(taltext(post->fakturabelopp.toDouble()));
    k->setText(s_.aktkundnamn);
    fad->setText(post->fakturadatum);
    fof->setText(post->forfallodatum);
}

// Saves the item in the panel. The amount is parsed before anything is written, and a text that is
// no number ends the method there. After a database error the boxes also keep their contents, so
// the entry can be corrected and saved again; they are emptied only once the save has gone
// through.
void Kundresk::sp_Click() {
    Money belopp;
    if (!Money::tolka(bel->text(), belopp)) {
        dialog::meddelande(u"Beloppet måste vara ett tal. Inget har sparats."_s, u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    try {
        kundresreg(s_, kun->text(), fak->text(), belopp, fad->text(), fof->text());
    } catch (const DbFel& f) {
        dialog::meddelande(meddelandetext(f), u"Fel"_s, dialog::Ikon::Kritisk);
        return;
    }
    for (QLineEdit* e : {kun, fak, fad, fof})
        e->clear();
    bel->setText(u"0"_s);
    k->clear();
}
