/*
 * Runs the window where a purchase order is entered, saved, printed and received into stock. The
 * header lives in dok_: the boxes write to it through their signals, and visaHuvud writes it back
 * to the boxes. The lines live in the session's work table, shown by the model Data1, and
 * visaRader reads them again together with the sum. Enter in the grid leads to produktrad, which
 * looks up the product, recalculates the line and moves the cursor. Other windows answer through
 * fields in the session, which aktiveras picks up when this window becomes active. Routines that
 * act on the whole order first close an open cell editor.
 */
#include "purchasing/fonster/bestallning.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "documents/dokumentutskrift.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/bestallningsrader.h"
#include "purchasing/bestallningsutskrift.h"
#include "purchasing/bristlista.h"
#include "purchasing/fonster/bestallningsmodell.h"
#include "purchasing/handterminal.h"
#include "purchasing/inleverans.h"
#include "purchasing/webborder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A box with its system name, at most as long as the server column it is stored in (0: no limit).
QLineEdit* ruta(QWidget* foralder, const QString& namn, int hogst = 0) {
    auto* e = namngiven(new QLineEdit(foralder), namn);
    if (hogst > 0) sattMaxlangd(e, hogst);
    return e;
}

QPushButton* bknapp(QWidget* foralder, const QString& namn, const QString& text) {
    auto* b = knapp(foralder, namn, text);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order of the steps matters: the controls must exist before they are laid out and connected,
// and nollstalla_Click needs the delegate, the model and the signals in place, because it closes
// an editor, fills the boxes and reads the lines.
Bestallning::Bestallning(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Beställning"_s);
    setWindowTitle(u"Beställning"_s);
    byggKontroller();
    byggLayout();
    kopplaSignaler();

    // Opening: a new order in the window, the grid's widths, the order kinds.
    ver->setTitle(s_.versionstext);
    client->setText(s_.klientid);
    namn->setText(s_.ftgfirmanamn);
    rakenid->setText(s_.rakenskapsid);
    titel->setText(s_.programtitel + u" - Beställning/Inleverans register"_s);
    Inlevtyp->addItems({u"Inköp"_s, u"Produktion"_s});
    // The signals are connected by now, so this choice also lands in dok_.Inlevtyp, before
    // nollstalla_Click starts the first order and shows the document.
    Inlevtyp->setCurrentText(u"Produktion"_s);
    nollstalla_Click();
    // The system's widths in twips, a little wider, and wide enough for today's fonts to show the heading
    // and a date, a quantity or an amount of the size an order can reach.
    const int bredder[] = {1200, 1200, 2600, 900, 500, 500, 600, 600, 600, 800, 1000, 800};
    for (int k = 0; k < antalBestkolumner; ++k) {
        const QString prov = k == BkBeraknadinlev                     ? u"2010-07-02"_s
                             : k == BkInpris || k == BkSumma          ? u"12 345 678,00"_s
                             : k == BkAntal                           ? u"12 345,00"_s
                             : k == BkPF || k == BkLev || k == BkRest ? u"12 345"_s
                                                                      : QString();
        // The quarter is added in whole pixels, so 80 becomes 100, and the width measured from the
        // heading and the sample text wins if it is larger. The table of widths follows the column
        // numbers and needs one entry for each column.
        TDBGrid1->setColumnWidth(k, std::max(px(bredder[k]) * 5 / 4, minstaKolumnbredd(TDBGrid1, k, prov)));
    }

    // Wide enough for every column side by side, where the screen has the room.
    const int rader = TDBGrid1->horizontalHeader()->length() +
                      TDBGrid1->verticalHeader()->sizeHint().width() +
                      TDBGrid1->verticalScrollBar()->sizeHint().width() + 2 * TDBGrid1->frameWidth();
    const QMargins m = layout()->contentsMargins();
    const int marginaler = m.left() + m.right();
    int bredd = std::max(px(14700), rader + marginaler);
    // The screen caps the width with 16 pixels to spare, but the resize below lets the layout's
    // own minimum win over that cap, so on a very narrow screen the window can be wider than the
    // space available.
    if (const QScreen* skarm = screen()) bredd = std::min(bredd, skarm->availableGeometry().width() - 16);
    resize(std::max(bredd, minimumSizeHint().width()), px(10200));
    centreraSomDenAr(this);
    foljAktivering(this, [this] { aktiveras(); });
}

void Bestallning::byggKontroller() {
    titel = bannerknapp(this, QString(), u"titel"_s);
    bestnr = ruta(this, u"bestnr"_s, 20);
    levnamn = ruta(this, u"levnamn"_s, 55);
    levnamn->setStyleSheet(u"QLineEdit { background: #e0e0e0; }"_s);
    bak = bknapp(this, u"bak"_s, u"Bak"_s);
    fram = bknapp(this, u"fram"_s, u"Fram"_s);
    adress1 = ruta(this, u"adress1"_s, 50);
    adress2 = ruta(this, u"adress2"_s);
    postnummer = ruta(this, u"postnummer"_s);
    Ort = ruta(this, u"Ort"_s);
    LAND = ruta(this, u"LAND"_s);
    telefonr = ruta(this, u"telefonr"_s);
    telefaxr = ruta(this, u"telefaxr"_s);
    varkundnr = ruta(this, u"varkundnr"_s);
    normlevtid = ruta(this, u"normlevtid"_s);
    omlev = namngiven(new QLabel(this), u"omlev"_s);
    omlev->setWordWrap(true);
    bestdatum = ruta(this, u"bestdatum"_s, 12);
    varref = ruta(this, u"varref"_s, 50);
    markning = ruta(this, u"märkning"_s, 50);
    ant = ruta(this, u"ant"_s, 50);
    ant->setMinimumHeight(ant->sizeHint().height() * 3 / 2);
    Inlevtyp = namngiven(new QComboBox(this), u"Inlevtyp"_s);
    // Editable, so the clerk can type a kind outside the two in the list; the text, not the list
    // position, is what goes into the document.
    Inlevtyp->setEditable(true);
    Inlevtyp->lineEdit()->setMaxLength(50);

    Data1 = new Bestallningsmodell(s_, this);
    Data1->setObjectName(u"Data1"_s);
    TDBGrid1 = namngiven(new QTableView(this), u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid1->setMinimumHeight(8 * 20 + 30);
    delegat_ = new Kundvagnsdelegat(TDBGrid1);
    TDBGrid1->setItemDelegate(delegat_);
    // The filter sees keys pressed while the grid itself has the focus. Once a cell editor is open
    // the keys go to the editor, and Enter and F2 come back as signals from the delegate instead.
    TDBGrid1->installEventFilter(this);

    bladdertext = namngiven(new QLabel(u"Prodnummer"_s, this), u"bläddertext"_s);
    pbak = bknapp(this, u"pbak"_s, u"Bak"_s);
    pfram = bknapp(this, u"pfram"_s, u"Fram"_s);
    summaf = namngiven(new QLabel(this), u"summaf"_s);
    summaf->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summaf->setMinimumWidth(px(1600));
    summaf->setFrameShape(QFrame::Panel);
    summaf->setFrameShadow(QFrame::Sunken);

    altprod = bknapp(this, u"altprod"_s, u"Alternativprodukter"_s);
    bristlista = bknapp(this, u"bristlista"_s, u"Hämta bristlistan"_s);
    Franfil = bknapp(this, u"Franfil"_s, u"Hämta från handtermintal fil"_s);
    raderafilen = bknapp(this, u"raderafilen"_s, u"Radera handtermintal fil"_s);
    // Both file buttons stay hidden until nollstalla_Click finds the special version that uses
    // them. A hidden widget takes no room in the layout, so the button column closes up without
    // them.
    Franfil->hide();
    raderafilen->hide();
    Skapaxml = bknapp(this, u"Skapaxml"_s, u"Skapa XML fil"_s);
    Uppdatera = bknapp(this, u"Uppdatera"_s, u"Uppdatera lagret"_s);
    invent = namngiven(new QCheckBox(u"Lagersaldo justering"_s, this), u"invent"_s);
    Skriva = bknapp(this, u"Skriva"_s, u"Skriva ut"_s);
    Spara = bknapp(this, u"Spara"_s, u"Spara"_s);
    Avsluta = bknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    nollstalla = bknapp(this, u"nollställa"_s, u"Nollställa"_s);

    ver = new Versionsram(u"ver"_s, s_.versionstext, this);
    ver->setStyleSheet(u"QGroupBox { color: rgb(128, 128, 128); }"_s);
    client = gralabel(ver, u"client"_s, QString());
    namn = gralabel(ver, u"namn"_s, QString());
    rakenid = gralabel(ver, u"rakenid"_s, QString());
    ver->laggUtEtiketter(client, namn, rakenid);

    meny = new QMenuBar(this);
    lev = meny->addAction(u"Leverantörsregister"_s);
    lev->setObjectName(u"lev"_s);
    plista = meny->addAction(u"Produktlista"_s);
    plista->setObjectName(u"plista"_s);
}

// The inner layouts are created without a parent and get their owner when they are added to an
// outer one, ending in the layout set on the window. A layout left out of that chain would leak
// and its widgets would not be placed.
void Bestallning::byggLayout() {
    const auto etikett = [this](const QString& t) { return new QLabel(t, this); };
    const auto rad = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        h->addWidget(b, 3);
        return h;
    };

    auto* topp = new QHBoxLayout;
    topp->addWidget(titel, 1);
    topp->addWidget(etikett(u"Best.nr."_s));
    bestnr->setMaximumWidth(px(1400));
    topp->addWidget(bestnr);

    // The supplier block: the supplier on the left, contact and order texts in the middle, our numbers,
    // date and kind on the right.
    auto* vanster = new QGridLayout;
    auto* bladdra = new QHBoxLayout;
    bladdra->addWidget(bak);
    bladdra->addWidget(fram);
    bladdra->addStretch();
    vanster->addLayout(bladdra, 0, 1);
    vanster->addWidget(etikett(u"Namn"_s), 1, 0);
    vanster->addWidget(levnamn, 1, 1);
    vanster->addWidget(etikett(u"Adress 1"_s), 2, 0);
    vanster->addWidget(adress1, 2, 1);
    vanster->addWidget(etikett(u"Adress 2"_s), 3, 0);
    vanster->addWidget(adress2, 3, 1);
    vanster->addWidget(etikett(u"Postnr/Ort"_s), 4, 0);
    vanster->addLayout(rad(postnummer, Ort), 4, 1);
    vanster->addWidget(etikett(u"Land"_s), 5, 0);
    vanster->addWidget(LAND, 5, 1);

    auto* mitten = new QGridLayout;
    mitten->addWidget(etikett(u"Telefon"_s), 0, 0);
    mitten->addWidget(telefonr, 0, 1);
    mitten->addWidget(etikett(u"Telefax"_s), 1, 0);
    mitten->addWidget(telefaxr, 1, 1);
    mitten->addWidget(etikett(u"Märkning"_s), 2, 0);
    mitten->addWidget(markning, 2, 1);
    mitten->addWidget(etikett(u"Ant."_s), 3, 0);
    mitten->addWidget(ant, 3, 1);
    mitten->addWidget(omlev, 4, 0, 2, 2);

    auto* hoger = new QGridLayout;
    hoger->addWidget(etikett(u"Vårt kundnummer"_s), 0, 0);
    hoger->addWidget(varkundnr, 0, 1, 1, 2);
    hoger->addWidget(etikett(u"Vårref"_s), 1, 0);
    hoger->addWidget(varref, 1, 1, 1, 2);
    hoger->addWidget(etikett(u"Datum"_s), 2, 0);
    hoger->addWidget(bestdatum, 2, 1, 1, 2);
    hoger->addWidget(etikett(u"Normal leveranstid"_s), 3, 0);
    hoger->addWidget(normlevtid, 3, 1);
    hoger->addWidget(etikett(u"Dagar"_s), 3, 2);
    hoger->addWidget(etikett(u"Inleveranstyp"_s), 4, 0);
    hoger->addWidget(Inlevtyp, 4, 1, 1, 2);

    // Column 1 holds the boxes in all three blocks, so they take up the extra width while the
    // labels keep theirs.
    for (QGridLayout* g : {vanster, mitten, hoger})
        g->setColumnStretch(1, 1);
    auto* huvud = new QHBoxLayout;
    huvud->addLayout(vanster, 4);
    huvud->addSpacing(12);
    huvud->addLayout(mitten, 3);
    huvud->addSpacing(12);
    huvud->addLayout(hoger, 3);

    auto* undergrid = new QHBoxLayout;
    undergrid->addWidget(bladdertext);
    undergrid->addWidget(pbak);
    undergrid->addWidget(pfram);
    undergrid->addStretch();
    undergrid->addWidget(etikett(u"Summa"_s));
    undergrid->addWidget(summaf);

    auto* kolumn1 = new QVBoxLayout;
    // The casts give the list a single element type; the compiler cannot deduce one from a mix of
    // button and check box pointers, and the columns are written alike.
    for (QWidget* w : {static_cast<QWidget*>(altprod), static_cast<QWidget*>(bristlista),
                       static_cast<QWidget*>(Franfil), static_cast<QWidget*>(raderafilen)})
        kolumn1->addWidget(w);
    kolumn1->addStretch();
    auto* kolumn2 = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Skapaxml), static_cast<QWidget*>(Uppdatera),
                       static_cast<QWidget*>(invent), static_cast<QWidget*>(Skriva)})
        kolumn2->addWidget(w);
    kolumn2->addStretch();
    auto* kolumn3 = new QVBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(Spara), static_cast<QWidget*>(Avsluta), static_cast<QWidget*>(nollstalla)})
        kolumn3->addWidget(w);
    kolumn3->addStretch();
    auto* knappar = new QHBoxLayout;
    auto* vansterNere = new QVBoxLayout;
    vansterNere->addLayout(kolumn1);
    vansterNere->addWidget(ver);
    knappar->addLayout(vansterNere, 1);
    knappar->addSpacing(24);
    knappar->addLayout(kolumn2, 1);
    knappar->addSpacing(24);
    knappar->addLayout(kolumn3, 1);

    auto* lagg = new QVBoxLayout(this);
    lagg->setMenuBar(meny);
    lagg->addLayout(topp);
    lagg->addLayout(huvud);
    // The only row with a stretch factor, so a taller window gives its extra height to the lines.
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(undergrid);
    lagg->addLayout(knappar);
}

void Bestallning::kopplaSignaler() {
    // The boxes write the document as they change.
    const struct {
        QLineEdit* ruta;
        QString Bestallningsdokument::*falt;
    } rutor[] = {
        {bestnr, &Bestallningsdokument::bestnr},
        {levnamn, &Bestallningsdokument::levnamn},
        {adress1, &Bestallningsdokument::adress1},
        {adress2, &Bestallningsdokument::adress2},
        {postnummer, &Bestallningsdokument::postnummer},
        {Ort, &Bestallningsdokument::Ort},
        {LAND, &Bestallningsdokument::LAND},
        {telefonr, &Bestallningsdokument::telefonr},
        {telefaxr, &Bestallningsdokument::telefaxr},
        {varkundnr, &Bestallningsdokument::varkundnr},
        {normlevtid, &Bestallningsdokument::normlevtid},
        {bestdatum, &Bestallningsdokument::bestdatum},
        {varref, &Bestallningsdokument::varref},
        {markning, &Bestallningsdokument::markning},
        {ant, &Bestallningsdokument::ant},
    };
    for (const auto& r : rutor) {
        // The member pointer is copied into the lambda, because the table is a local array that is
        // gone when the signals fire. A new header box must be added both here and in visaHuvud,
        // otherwise it is either shown but not stored or stored but not shown.
        auto falt = r.falt;
        connect(r.ruta, &QLineEdit::textChanged, this, [this, falt](const QString& t) { dok_.*falt = t; });
    }
    connect(Inlevtyp, &QComboBox::currentTextChanged, this, [this](const QString& t) { dok_.Inlevtyp = t; });

    connect(levnamn, &QLineEdit::returnPressed, this, &Bestallning::levnamn_Enter);
    connect(bestnr, &QLineEdit::returnPressed, this, &Bestallning::bestnr_Enter);
    connect(bak, &QPushButton::clicked, this, [this] { levuppslag(u"Bakåt"_s); });
    connect(fram, &QPushButton::clicked, this, [this] { levuppslag(u"Framåt"_s); });
    connect(pbak, &QPushButton::clicked, this, [this] { bladdra(Bladderriktning::Bakat); });
    connect(pfram, &QPushButton::clicked, this, [this] { bladdra(Bladderriktning::Framat); });
    connect(nollstalla, &QPushButton::clicked, this, &Bestallning::nollstalla_Click);
    connect(Spara, &QPushButton::clicked, this, &Bestallning::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(altprod, &QPushButton::clicked, this, &Bestallning::altprod_Click);
    connect(bristlista, &QPushButton::clicked, this, &Bestallning::bristlista_Click);
    connect(Franfil, &QPushButton::clicked, this, &Bestallning::Franfil_Click);
    connect(raderafilen, &QPushButton::clicked, this, &Bestallning::raderafilen_Click);
    connect(Uppdatera, &QPushButton::clicked, this, &Bestallning::Uppdatera_Click);
    connect(Skriva, &QPushButton::clicked, this, &Bestallning::Skriva_Click);
    connect(Skapaxml, &QPushButton::clicked, this, &Bestallning::Skapaxml_Click);
    connect(lev, &QAction::triggered, this, &Bestallning::lev_Click);
    connect(plista, &QAction::triggered, this, &Bestallning::plista_Click);
    connect(ver, &Versionsram::dubbelklick, this, [this] { oppnaFonster(u"About"_s, s_); });

    connect(Data1, &Bestallningsmodell::cellLagrad, this, &Bestallning::cellLagrad);
    // After the grid has closed its editor: the message box takes the focus.
    connect(Data1, &Bestallningsmodell::mottagenRad, this, &Bestallning::mottagenRad, Qt::QueuedConnection);
    // Enter pressed inside a cell editor arrives here, while Enter on the grid itself arrives
    // through eventFilter; both end in produktrad. A negative row means there is no cell to act on
    // and is dropped.
    connect(delegat_, &Kundvagnsdelegat::enter, this, [this](int rad, int kolumn) {
        if (rad >= 0) produktrad(rad, kolumn);
    });
    connect(delegat_, &Kundvagnsdelegat::f2, this, &Bestallning::plista_Click);
}

// ---------------------------------------------------------------------------------------- showing

void Bestallning::visaHuvud() {
    const struct {
        QLineEdit* ruta;
        const QString* varde;
    } rutor[] = {
        {bestnr, &dok_.bestnr},       {levnamn, &dok_.levnamn},       {adress1, &dok_.adress1},
        {adress2, &dok_.adress2},     {postnummer, &dok_.postnummer}, {Ort, &dok_.Ort},
        {LAND, &dok_.LAND},           {telefonr, &dok_.telefonr},     {telefaxr, &dok_.telefaxr},
        {varkundnr, &dok_.varkundnr}, {normlevtid, &dok_.normlevtid}, {bestdatum, &dok_.bestdatum},
        {varref, &dok_.varref},       {markning, &dok_.markning},     {ant, &dok_.ant},
    };
    for (const auto& r : rutor) {
        // A copy: setText writes the document back through the box's signal.
        const QString v = *r.varde;
        // An unchanged box is left alone, since setText would move the cursor to the end and clear
        // the selection and the undo history.
        if (r.ruta->text() != v) r.ruta->setText(v);
    }
    omlev->setText(dok_.omlev);
    // Copied for the same reason as the boxes: setting the text fires the signal that assigns to
    // dok_.Inlevtyp.
    const QString typ = dok_.Inlevtyp;
    Inlevtyp->setCurrentText(typ);
}

void Bestallning::visaRader() {
    Data1->select();
    summera();
}

// The sum is asked for by session, not added up from the grid, so a line has to be written to the
// work table before it counts. A failed read empties the label without a message, so that no
// outdated sum stays on show.
void Bestallning::summera() {
    try {
        summaf->setText(summatext(bestsumma(s_)));
    } catch (const DbFel&) {
        summaf->clear();
    }
}

// Confirms the cell being typed in, so that a save, a printout or a delivery works on what the
// clerk sees. It has to run before the lines are read or replaced.
void Bestallning::avslutaRedigering() {
    // Only an editor the grid still has open: one closed by Enter waits for its deletion.
    QLineEdit* e = delegat_->oppenEditor();
    if (e && TDBGrid1->indexWidget(delegat_->oppetIndex()) == e) delegat_->bekrafta();
}

void Bestallning::visaFel(const QString& text) {
    dialog::meddelande(text, u"Varning!"_s, dialog::Ikon::Kritisk);
}

// ---------------------------------------------------------------------------------------- activation

void Bestallning::aktiveras() {
    // Two conditions must hold: tagEmotProdukt has put a number into the grid, and the list was
    // opened from here, which plista_Click marks with "bestreg". Ordinary activations pass
    // straight through.
    if (produktValjd_ && s_.prodlistaanrop == u"bestreg"_s) {
        // The product list has written a number into the current line: look it up, once, so that a later
        // activation neither fills the line again nor sets its quantity back.
        produktValjd_ = false;
        TDBGrid1->setFocus();
        QCoreApplication::processEvents();
        const QModelIndex i = TDBGrid1->currentIndex();
        // Without a current cell the row just past the last line is used, counted from 0: with 3
        // lines that is row 3.
        const int rad = i.isValid() ? i.row() : Data1->antalRader();
        TDBGrid1->setCurrentIndex(Data1->index(rad, BkProdnummer));
        produktrad(rad, BkProdnummer);
    }
    if (s_.altlevlage == u"NyProd"_s) {
        // A supplier picked among the alternative suppliers: once, so a later activation neither starts
        // another new order nor writes the article over the line again.
        s_.altlevlage.clear();
        // An article from another supplier cannot join this order, so a new one is started and the
        // supplier looked up first. With the same supplier the article goes into the order already
        // in the window. The row is worked out afterwards, since starting a new order replaces the
        // lines.
        if (dok_.levnamn != s_.altlevnamn) {
            nollstalla_Click();
            dok_.levnamn = s_.altlevnamn;
            levuppslag(QString());
            QCoreApplication::processEvents();
        }
        const QModelIndex i = TDBGrid1->currentIndex();
        const int rad = i.isValid() ? i.row() : Data1->antalRader();
        auto r = radFor(rad);
        if (!r) return;
        if (arMottagen(*r)) {
            mottagenRad(rad, BkProdnummer);
            return;
        }
        r->Prodnummer = s_.altlevbestnummer;
        r->bestnr = s_.altlevbestnummer;
        r->Prodnamn = s_.altlevtext;
        r->PF = 1;
        r->inpris = Money::franDouble(s_.altlevinpris);
        // radFor may have appended the line, which then lies last and not on the row asked for.
        // With 3 lines and the cursor on row 5 the new line is row 3, and min(5, 3) finds it.
        skrivRad(std::min(rad, Data1->antalRader() - 1), *r);
        summera();
    }
}

// Puts the chosen number in the current row and leaves the lookup to aktiveras, which runs once
// this window is active again. The flag tells aktiveras that a number is waiting.
void Bestallning::tagEmotProdukt(const QString& prodnummer) {
    const QModelIndex i = TDBGrid1->currentIndex();
    const int rad = i.isValid() ? i.row() : Data1->antalRader();
    Data1->setData(Data1->index(rad, BkProdnummer), prodnummer, Qt::EditRole);
    produktValjd_ = true;
    // The row count is read again after the write, and the row is held within it, so the cursor
    // lands on a row the model has.
    TDBGrid1->setCurrentIndex(Data1->index(std::min(rad, Data1->rowCount() - 1), BkProdnummer));
}

// ---------------------------------------------------------------------------------------- header

void Bestallning::levnamn_Enter() {
    levuppslag(QString());
}

// An empty direction comes from Enter and from aktiveras, the other two values from the browse
// buttons. The leading :: reaches the free function that this member hides; it works on dok_, and
// the boxes are then filled from there.
void Bestallning::levuppslag(const QString& riktning) {
    ::levuppslag(s_, dok_, riktning);
    visaHuvud();
}

void Bestallning::bestnr_Enter() {
    // Read before the window is cleared, since nollstalla_Click shows a new order and so
    // overwrites the box.
    const QString nummer = bestnr->text().trimmed();
    nollstalla_Click();
    try {
        besthamta(s_, dok_, nummer);
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
    }
    visaHuvud();
    visaRader();
}

void Bestallning::nollstalla_Click() {
    // Must come before the new order is started, otherwise a value still in the editor could be
    // written into the new order's lines.
    avslutaRedigering();
    nyBestallning(s_, dok_);
    visaHuvud();
    visaRader();
    if (specialversion::virkmo(s_.ftgspecialversion)) {
        Franfil->show();
        raderafilen->show();
    }
}

// ---------------------------------------------------------------------------------------- lines

std::optional<Bestallningsrad> Bestallning::radFor(int rad) {
    // Gives the line on the row, or appends an empty one to the work table when the row has none.
    // The appended line is the last one, so its row can differ from the one asked for and callers
    // have to adjust. Nothing is returned when the append failed, and the clerk has then already
    // been told.
    if (auto r = Data1->rad(rad)) return r;
    try {
        laggtillbestrad(s_, Bestallningsrad{});
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
        return std::nullopt;
    }
    Data1->select();
    return Data1->rad(Data1->antalRader() - 1);
}

void Bestallning::produktrad(int rad, int kolumn) {
    // The message boxes below let events through while they wait, and writing a line can send
    // signals, so another Enter could get in halfway. The flag turns such a nested call away.
    if (iProduktrad_) return;
    iProduktrad_ = true;
    auto r = Data1->rad(rad);
    bool fylld = false;
    // Only the product number and order number cells start a lookup. Enter in another cell just
    // recalculates the line, and a row without a line does neither.
    const bool uppslag = r && (kolumn == BkProdnummer || kolumn == BkBestnr);
    if (uppslag && arMottagen(*r)) {
        // A received line is not filled again: that would put another product or quantity over what came
        // in. Enter after a refused product number needs no second word; a browse does.
        if (dok_.bladdring != Bladderriktning::Ingen) mottagenRad(rad, BkProdnummer);
    } else if (uppslag) {
        try {
            const Produktutfall u = fyllprodukt(s_, dok_, *r);
            fylld = u == Produktutfall::Fylld;
            if (u == Produktutfall::FinnsEj)
                dialog::meddelande(u"Produkten finns inte registrerad !!!"_s, u"Varning!"_s,
                                   dialog::Ikon::Kritisk);
        } catch (const DbFel& f) {
            visaFel(meddelandetext(f));
        }
    }
    // Cleared whatever the outcome was, so that the next plain Enter is a lookup and not another
    // browse step.
    dok_.bladdring = Bladderriktning::Ingen;
    if (r) {
        // The line is computed again after every Enter; only a new quantity (or a new product) sets the
        // delivered quantity, so a delivery corrected in Lev survives an Enter elsewhere.
        beraknarad(*r, fylld || kolumn == BkAntal);
        skrivRad(rad, *r);
    }
    // The lookup works on dok_ and may have changed the order date, so this box alone is brought
    // up to date. The copy is needed because the box's signal assigns to the same string.
    if (bestdatum->text() != dok_.bestdatum) bestdatum->setText(QString(dok_.bestdatum));
    summera();
    iProduktrad_ = false;

    if (fylld) {
        // fylld becomes true only in the branch where r holds a line, so r can be read here
        // without another test. A product with a price sends the cursor on to the quantity.
        if (r->inpris > Money()) {
            flyttaMarkor(rad, BkAntal);
        } else {
            // No purchase price: the order number's cell opens with the product's name to be adjusted.
            flyttaMarkor(rad, BkBestnr);
            TDBGrid1->edit(TDBGrid1->currentIndex());
            if (QLineEdit* e = delegat_->oppenEditor()) e->setText(r->Prodnamn);
        }
    }
    // Enter in the quantity of row 2 goes on to the product number of row 3, ready for the next
    // product. On the last row flyttaMarkor keeps the cursor where the grid ends.
    if (kolumn == BkAntal) flyttaMarkor(rad + 1, BkProdnummer);
}

void Bestallning::cellLagrad(int rad, int kolumn) {
    // Other cells are stored without recalculation. A changed quantity also sets the delivered
    // quantity again, while a changed remainder leaves it to beraknarad with the flag off.
    if (kolumn != BkAntal && kolumn != BkRest) return;
    auto r = Data1->rad(rad);
    if (!r) return;
    beraknarad(*r, kolumn == BkAntal);
    skrivRad(rad, *r);
    summera();
}

void Bestallning::flyttaMarkor(int rad, int kolumn) {
    // Callers may pass a row past the end, such as the one after the last line. The model must
    // have at least one row, because clamp requires that its upper bound is not below the lower
    // one.
    rad = std::clamp(rad, 0, Data1->rowCount() - 1);
    TDBGrid1->setFocus();
    TDBGrid1->setCurrentIndex(Data1->index(rad, kolumn));
}

void Bestallning::raderaRad(int rad) {
    const auto r = Data1->rad(rad);
    if (!r) return;
    // The window lets the line go, the stored order does not (lagrabestallning keeps it): the clerk is told
    // so, since the goods stay in stock either way.
    if (arMottagen(*r) && !dialog::bekrafta(mottagenRadFraga(*r, rad + 1))) return;
    try {
        // Deleted by the line's id and not by its row, as rows shift when lines go. The grid is
        // then read again even after a failure, and the cursor stays on the same row number, which
        // now holds the following line.
        raderabestrad(s_, r->id);
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
    }
    visaRader();
    flyttaMarkor(rad, BkProdnummer);
}

void Bestallning::mottagenRad(int rad, int kolumn) {
    const auto r = Data1->rad(rad);
    // The call can be queued, so the line may be gone by the time it runs. The clerk's line
    // numbers start at 1, hence rad + 1 in the message.
    if (!r) return;
    dialog::meddelande(mottagenRadVagran(*r, rad + 1, kolumn), u"Meddelande"_s, dialog::Ikon::Varning);
}

void Bestallning::bladdra(Bladderriktning riktning) {
    // The direction travels in dok_, where produktrad finds it. Browsing needs the cursor in the
    // product number or order number cell; from another column the first click only moves it to
    // the product number and the next one browses.
    dok_.bladdring = riktning;
    const QModelIndex i = TDBGrid1->currentIndex();
    const int rad = i.isValid() ? i.row() : 0;
    const int kolumn = i.isValid() ? i.column() : BkProdnummer;
    produktrad(rad, kolumn);
    // Needed although produktrad clears it too: a call turned away by the flag iProduktrad_
    // returns before reaching that line, and the direction would linger until the next Enter.
    dok_.bladdring = Bladderriktning::Ingen;
    flyttaMarkor(rad, BkProdnummer);
}

bool Bestallning::eventFilter(QObject* o, QEvent* e) {
    if (o == TDBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = TDBGrid1->currentIndex();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Handled here and not passed on, so the grid's own response to Enter does not run as
            // well. Without a current cell the row past the last line is sent, where produktrad
            // finds no line to change.
            produktrad(i.isValid() ? i.row() : Data1->antalRader(), i.isValid() ? i.column() : BkProdnummer);
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            plista_Click();
            return true;
        }
        // Delete alone goes on to the grid; only Ctrl+Delete on a current cell removes the line.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && i.isValid()) {
            raderaRad(i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------- buttons

void Bestallning::steg(const std::function<void()>& rutin, const QString& inledning) {
    // The common frame for routines that change the whole order: commit the open cell, run the
    // routine, report a database error, show everything again. The window is refreshed after a
    // failure too, since the routine may have changed part of the document before it threw.
    avslutaRedigering();
    QString fel;
    {
        // The inner block ends the hourglass before the message box opens, so the clerk does not
        // meet a busy cursor while answering.
        Timglas t;
        try {
            rutin();
        } catch (const DbFel& f) {
            fel = meddelandetext(f, inledning);
        }
    }
    if (!fel.isEmpty()) visaFel(fel);
    visaHuvud();
    visaRader();
}

void Bestallning::skrivRad(int rad, const Bestallningsrad& r) {
    // A failed write is reported and goes no further, so callers carry on with their cursor moves
    // and sums. They cannot tell from the call whether the line was stored.
    try {
        Data1->skrivOchVisa(rad, r);
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
    }
}

void Bestallning::Spara_Click() {
    // The window starts a new order after the save, so the number the order got is shown afterwards.
    QString kvittens;
    steg([this, &kvittens] {
        // The stored lines, not the window's: a received line taken out of the window is still stored.
        const int sparade = lagrabestallning(s_, dok_);
        // The text is built before nyBestallning resets the document and with it the number. If
        // the saving throws, both steps are skipped: the order stays in the window and the empty
        // text keeps the receipt from showing.
        kvittens = sparade > 0 ? u"Beställning %1 är sparad."_s.arg(dok_.bestnr)
                               : u"Beställningen har inga rader, inget har sparats."_s;
        nyBestallning(s_, dok_);
    });
    if (!kvittens.isEmpty()) visaKvittens(this, kvittens);
}

void Bestallning::altprod_Click() {
    // These session fields are the question to the other window and must be set before it opens.
    // The answer comes back in the same altlevlage as "NyProd", which aktiveras waits for.
    s_.altlevlage = u"Beställning"_s;
    s_.altlevprodnummer = s_.aktprodnummer;
    oppnaByggtFonster(s_, u"Altlev"_s, u"Alternativa leverantörer"_s);
}

void Bestallning::lev_Click() {
    oppnaByggtFonster(s_, u"Levreg"_s, u"Leverantörsregistret"_s);
}

void Bestallning::plista_Click() {
    // Marks who asked for the list; aktiveras looks up the chosen product only while this value
    // stands.
    s_.prodlistaanrop = u"bestreg"_s;
    oppnaByggtFonster(s_, u"prodlista"_s, u"Produktlistan"_s);
}

void Bestallning::bristlista_Click() {
    // The :: picks the free function, as the plain name is the button in this class. steg shows
    // the appended lines and, through visaHuvud, the order date that may have changed.
    steg([this] { ::bristlista(s_, dok_); });
}

void Bestallning::Franfil_Click() {
    // The file's lines go into a new order, so whatever stood in the window is cleared first, even
    // when it turns out that there is no folder or no file.
    nollstalla_Click();
    QString fel;
    const QString mapp = handterminalmapp(s_, &fel);
    if (mapp.isEmpty()) {
        visaFel(fel);
        return;
    }
    QFile fil(QDir(mapp).filePath(handterminalfilnamn));
    if (!fil.exists()) return;
    // A file that cannot be read counts as one without product lines.
    const QByteArray innehall = fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
    fil.close();
    try {
        lagghandterminalrader(s_, dok_, tolkahandterminalfil(innehall));
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
    }
    visaHuvud();
    visaRader();
    // The same question as behind the delete button. If the clerk answers no the file stays, and
    // the next fetch reads the same lines again.
    raderafilen_Click();
}

void Bestallning::raderafilen_Click() {
    QString fel;
    const QString mapp = handterminalmapp(s_, &fel);
    // An empty folder name means it could not be settled, and fel then holds the reason. Stopping
    // here also prevents a path built from the bare file name.
    if (mapp.isEmpty()) {
        visaFel(fel);
        return;
    }
    if (dialog::fragaJaNej(u"Vill du radera filen ?"_s, u"Varning!"_s, true))
        QFile::remove(QDir(mapp).filePath(handterminalfilnamn));
}

void Bestallning::Uppdatera_Click() {
    QString kvittens;
    const QString misslyckad =
        u"Inleveransen kunde inte göras. Inget har förts in i lagret, och beställningen "
        u"finns kvar i fönstret.\n\n"_s;
    steg(
        [this, &kvittens] {
            // Counted before the delivery, as it separates two cases that both book 0 lines: three
            // lines already received give the text about received lines, an empty order the
            // shorter one. One booked line gets the singular text and four the plural.
            const bool rader = Data1->antalRader() > 0;
            const int bokade = inleverera(s_, dok_, invent->isChecked());
            kvittens =
                bokade == 0 && rader
                    ? u"Ingen rad att föra in i lagret: raderna är redan inlevererade. Beställningen har "
                      u"inte ändrats."_s
                : bokade == 0 ? u"Ingen rad att föra in i lagret."_s
                : bokade == 1 ? u"Lagret är uppdaterat med 1 rad."_s
                              : u"Lagret är uppdaterat med %1 rader."_s.arg(bokade);
        },
        misslyckad);
    if (!kvittens.isEmpty()) visaKvittens(this, kvittens);
}

void Bestallning::Skriva_Click() {
    avslutaRedigering();
    valjdokumentskrivare(s_, s_.skrivarebestallning);
    try {
        // The number is settled before printing so that it stands on the paper, and visaHuvud then
        // shows it in the window. If it cannot be had, nothing is printed.
        dokumentnummer(s_, dok_, true);
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
        return;
    }
    visaHuvud();
    // stdbestutskrift takes its positions from this layout and expects it to be loaded, so the
    // printing stops here without it.
    if (!layoutForUtskrift(s_, fakturatyp)) return;
    try {
        Skrivare p(s_);
        stdbestutskrift(s_, p, dok_, lasbestallningsrader(s_));
    } catch (const DbFel& f) {
        visaFel(meddelandetext(f));
        return;
    }
    // Asked after the printing, because a save starts a new order in the window and the printed
    // one would no longer be there to print.
    if (dialog::bekrafta(u"Ska beställningen sparas ?"_s, u"Varning!"_s)) Spara_Click();
}

void Bestallning::Skapaxml_Click() {
    avslutaRedigering();
    // Errors arrive in two ways, as text in the outcome or as a thrown database error, and both
    // end in u.fel so that one message covers them. The lines are not read again here, only the
    // header.
    Webborderutfall u;
    {
        Timglas t;
        try {
            u = skapawebborder(s_, dok_);
        } catch (const DbFel& f) {
            u.fel = meddelandetext(f);
        }
    }
    visaHuvud();
    if (!u.fel.isEmpty()) visaFel(u.fel);
}
