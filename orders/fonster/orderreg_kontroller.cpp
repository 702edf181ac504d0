// The order window's controls, their layout and their captions in the session's language.
#include "orders/fonster/orderreg.h"
#include "orders/innehav.h"

#include "core/dialoger.h"

#include "core/databas.h"
#include "core/fonster/fonsterdelar.h"
#include "core/skarmtexter.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "schema/tabeller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the order window in three steps: the controls are created, placed in nested layouts, and
// captioned in the session's language. byggKontroller has to run first, since byggLayout and
// satsTexter follow the member pointers it sets. It also sees to it that the cart's work table is
// there before the grid's model is created on it. The captions given at creation are fixed Swedish
// texts; satsTexter replaces many of them through s_.sprakindex and can run again when that index
// changes, as it only sets texts and titles.
void Orderreg::byggKontroller() {
    // A limit of 0 leaves Qt's default maximum length in place. A limit above 0 also cuts text set
    // from code, not just typing: lowering one shortens what visaDokumenthuvud can show of a
    // loaded document.
    auto ruta = [this](const QString& namn, int grans = 0) {
        auto* e = namngiven(new QLineEdit(this), namn);
        if (grans > 0) e->setMaxLength(grans);
        return e;
    };
    auto etikett = [this](const QString& namn, const QString& text = {}) {
        return namngiven(new QLabel(text, this), namn);
    };
    auto kombo = [this](const QString& namn) {
        auto* c = namngiven(new QComboBox(this), namn);
        // Must stay editable: visaDokumenthuvud fills these boxes with setEditText, which has no
        // effect on a combo box that is not editable, and a stored value need not be among the
        // choices.
        c->setEditable(true);
        // A typed value counts as the box's current text, but Enter does not add it to the list of
        // choices.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto knapp = [this](const QString& namn, const QString& text = {}) {
        return namngiven(new QPushButton(text, this), namn);
    };
    auto kryss = [this](const QString& namn, const QString& text) {
        return namngiven(new QCheckBox(text, this), namn);
    };

    Kundnummer = ruta(QStringLiteral("Kundnummer"), 16);
    Kundnamn = ruta(QStringLiteral("Kundnamn"), 50);
    Adress1 = ruta(QStringLiteral("Adress1"), 50);
    Adress2 = ruta(QStringLiteral("Adress2"), 50);
    Postnummer = ruta(QStringLiteral("Postnummer"), 20);
    Ort = ruta(QStringLiteral("Ort"), 50);
    // One space, not an empty text: isEmpty() is false for Ort until something else is written
    // there.
    Ort->setText(QStringLiteral(" "));
    Land = ruta(QStringLiteral("Land"), 50);
    Erref = ruta(QStringLiteral("Erref"), 30);
    Ertordernr = ruta(QStringLiteral("Ertordernr"), 30);
    Markning = ruta(QStringLiteral("Märkning"), 30);
    Leveransvilkor = kombo(QStringLiteral("Leveransvilkor"));
    Leveranssatt = kombo(QStringLiteral("Leveranssätt"));
    levdatum = ruta(QStringLiteral("levdatum"), 20);
    Kreditdagar = kombo(QStringLiteral("Kreditdagar"));
    Momstyp = kombo(QStringLiteral("Momstyp"));
    Ordertyp = kombo(QStringLiteral("Ordertyp"));
    Varref = ruta(QStringLiteral("Vårref"), 20);
    Ordernummer = ruta(QStringLiteral("Ordernummer"));
    nastafaktnr = etikett(QStringLiteral("nastafaktnr"));
    faktlabel = etikett(QStringLiteral("faktlabel"), QStringLiteral("Nästa faktnr"));
    v = etikett(QStringLiteral("v"));
    valut = etikett(QStringLiteral("valut"));
    // The labels from here to Label are created without text and get their captions in satsTexter,
    // so a new one needs a line there too.
    Label1 = etikett(QStringLiteral("Label1"));
    Label2 = etikett(QStringLiteral("Label2"));
    Label3 = etikett(QStringLiteral("Label3"));
    Label4 = etikett(QStringLiteral("Label4"));
    Label5 = etikett(QStringLiteral("Label5"));
    Label6 = etikett(QStringLiteral("Label6"));
    Label7 = etikett(QStringLiteral("Label7"));
    Label8 = etikett(QStringLiteral("Label8"));
    Label11 = etikett(QStringLiteral("Label11"));
    Label12 = etikett(QStringLiteral("Label12"));
    Label13 = etikett(QStringLiteral("Label13"));
    Label15 = etikett(QStringLiteral("Label15"));
    Label16 = etikett(QStringLiteral("Label16"));
    Label20 = etikett(QStringLiteral("Label20"));
    Label21 = etikett(QStringLiteral("Label21"));
    Label23 = etikett(QStringLiteral("Label23"));
    Label24 = etikett(QStringLiteral("Label24"));
    Label30 = etikett(QStringLiteral("Label30"));
    Label40 = etikett(QStringLiteral("Label40"));
    Label = etikett(QStringLiteral("Label"));

    // The frame is the parent of its radio buttons, and that is what groups them: Qt lets one
    // button at a time be checked among those with the same parent. With the window as their
    // common parent, choosing a document kind here would uncheck the sales type in Frame2 and the
    // print type in Frame1.
    Frame3 = namngiven(new QGroupBox(QStringLiteral("Sök"), this), QStringLiteral("Frame3"));
    OrdOption = namngiven(new QRadioButton(QStringLiteral("Order"), Frame3), QStringLiteral("OrdOption"));
    FoljOption =
        namngiven(new QRadioButton(QStringLiteral("Följesedel"), Frame3), QStringLiteral("FoljOption"));
    SammanOption =
        namngiven(new QRadioButton(QStringLiteral("Sammanst."), Frame3), QStringLiteral("SammanOption"));
    // Gives the search a kind from the start. Kontantoption and Kreditoption get no such default
    // here, so both can be unchecked, and the customer check in orderrader_GotFocus then does not
    // apply.
    OrdOption->setChecked(true);
    raderaordern =
        namngiven(new QPushButton(QStringLiteral("Radera"), Frame3), QStringLiteral("raderaordern"));
    sokorder = kryss(QStringLiteral("sokorder"), QStringLiteral("Sökorder"));
    sokorder->setEnabled(false);

    Frame2 = namngiven(new QGroupBox(QStringLiteral("Försäljningstyp"), this), QStringLiteral("Frame2"));
    Kontantoption =
        namngiven(new QRadioButton(QStringLiteral("Kontant"), Frame2), QStringLiteral("Kontantoption"));
    Kreditoption =
        namngiven(new QRadioButton(QStringLiteral("Kredit"), Frame2), QStringLiteral("Kreditoption"));

    Frame1 = namngiven(new QGroupBox(QStringLiteral("Utskrifttyp"), this), QStringLiteral("Frame1"));
    // Frame1 is the parent for the same reason as in the other frames: the eight print types
    // exclude one another and nothing outside the frame.
    auto typ = [this](const QString& namn, const QString& text) {
        return namngiven(new QRadioButton(text, Frame1), namn);
    };
    Rakningoption = typ(QStringLiteral("Räkningoption"), QStringLiteral("Räkning"));
    Fakturaoption = typ(QStringLiteral("Fakturaoption"), QStringLiteral("Faktura"));
    Foljesedeloption = typ(QStringLiteral("Följesedeloption"), QStringLiteral("Följesedel"));
    Plocklistaoption = typ(QStringLiteral("Plocklistaoption"), QStringLiteral("Plocklista"));
    Orderbekraftelseoption =
        typ(QStringLiteral("Orderbekräftelseoption"), QStringLiteral("Orderbekräftelse"));
    Offertoption = typ(QStringLiteral("Offertoption"), QStringLiteral("Offert"));
    Handpenningoption = typ(QStringLiteral("Handpenningoption"), QStringLiteral("Handpenningkvitto"));
    // Hidden explicitly, so it stays hidden when the window is shown. It still has its place in
    // byggLayout and its caption in satsTexter, and setVisible(true) is enough to bring it out.
    Handpenningoption->setVisible(false);
    IngenOption = typ(QStringLiteral("IngenOption"), QStringLiteral("Ingen"));

    Betalningssatt =
        namngiven(new QGroupBox(QStringLiteral("Betalningssätt"), this), QStringLiteral("Betalningssätt"));
    // Check boxes rather than radio buttons: card and cash can be ticked together, each with an
    // amount box of its own. Both amount boxes start disabled.
    kortoption =
        namngiven(new QCheckBox(QStringLiteral("Kort"), Betalningssatt), QStringLiteral("kortoption"));
    kontantbet =
        namngiven(new QCheckBox(QStringLiteral("Kontant"), Betalningssatt), QStringLiteral("kontantbet"));
    kortbelopp = namngiven(new QLineEdit(Betalningssatt), QStringLiteral("kortbelopp"));
    kontantbelopp = namngiven(new QLineEdit(Betalningssatt), QStringLiteral("kontantbelopp"));
    kortbelopp->setEnabled(false);
    kontantbelopp->setEnabled(false);
    betin = namngiven(new QLineEdit(Betalningssatt), QStringLiteral("betin"));
    vaxel = namngiven(new QLabel(Betalningssatt), QStringLiteral("vaxel"));

    Ordersummafalt = etikett(QStringLiteral("Ordersummafält"));
    Extrarabattfalt = ruta(QStringLiteral("Extrarabattfält"));
    Extrarabattfalt->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
    exrabatt = ruta(QStringLiteral("exrabatt"));
    Momslabel = etikett(QStringLiteral("Momslabel"), QStringLiteral("Moms"));
    Momsfalt = etikett(QStringLiteral("Momsfält"));
    Totaltfalt = etikett(QStringLiteral("Totaltfält"));
    for (QLabel* l : {Ordersummafalt, Momsfalt, Totaltfalt})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HP = ruta(QStringLiteral("HP"));
    hpl = etikett(QStringLiteral("hpl"), QStringLiteral("Handpenn."));

    tillfaxoption = kryss(QStringLiteral("tillfaxoption"), QStringLiteral("Fax"));
    Prisoption = kryss(QStringLiteral("Prisoption"), QStringLiteral("Kundpris på följesedel"));
    caprisoption = kryss(QStringLiteral("caprisoption"), QStringLiteral("Ca.pris på följesedel"));
    caprisoption->setChecked(true);
    extraforst = kryss(QStringLiteral("extraförst"), QStringLiteral("Text i början"));
    OmbFakt = kryss(QStringLiteral("OmbFakt"), QStringLiteral("Ombuds faktura"));
    bjurmarkfil = kryss(QStringLiteral("bjurmarkfil"), QStringLiteral("Bjurmark fakturafil"));
    PLXFakt = kryss(QStringLiteral("PLXFakt"), QStringLiteral("PLX faktura"));
    fnummer = etikett(QStringLiteral("fnummer"));
    Fakttyp = etikett(QStringLiteral("Fakttyp"));
    // Empty until interest is involved: visaHamtat, hamtaRantor and gorSeriefaktura write "Räntor"
    // here.
    rantor = etikett(QStringLiteral("rantor"));
    felmed = etikett(QStringLiteral("felmed"));
    tl = etikett(QStringLiteral("tl"));
    nsernr = ruta(QStringLiteral("nsernr"));
    Label9 = etikett(QStringLiteral("Label9"), QStringLiteral("/"));
    antser = etikett(QStringLiteral("antser"));
    Label17 =
        etikett(QStringLiteral("Label17"), QStringLiteral("OBS: F2 i produktgriden aktiverar Produktlistan"));
    Label17->setStyleSheet(QStringLiteral("color: #808080;"));

    Bladdra = namngiven(new QGroupBox(QStringLiteral("Bläddra"), this), QStringLiteral("Bläddra"));
    Bakat = namngiven(new QPushButton(QStringLiteral("Bakåt"), Bladdra), QStringLiteral("Bakåt"));
    Framat = namngiven(new QPushButton(QStringLiteral("Framåt"), Bladdra), QStringLiteral("Framåt"));
    bladdertext = namngiven(new QLabel(Bladdra), QStringLiteral("bläddertext"));

    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), QString());
    namn = gralabel(ver, QStringLiteral("namn"), QString());
    rakenid = gralabel(ver, QStringLiteral("rakenid"), QString());
    // The three labels are created with ver as their parent and must exist before ver is asked to
    // put them in a row.
    ver->laggUtEtiketterPaEnRad(client, namn, rakenid);
    IPnr = etikett(QStringLiteral("IPnr"));
    Picture1 = etikett(QStringLiteral("Picture1"));
    Logo = etikett(QStringLiteral("Logo"));
    Logo->setVisible(false);
    Progress = namngiven(new QProgressBar(this), QStringLiteral("Progress"));
    Progress->setTextVisible(false);

    // Has to come before Kundvagnsmodell is created below. The name is compared without regard to
    // case, so a table listed with other capitals counts as present and is not created again; a
    // table that exists is left as it is, rows included. If the creation fails, the error is shown
    // and the window is still built, with the model on top of it.
    if (!lokaldatabas(s_).tables().contains(kundvagnstabell, Qt::CaseInsensitive)) {
        try {
            skapaarbetstabell(s_, kundvagnstabell);
        } catch (const DbFel& e) {
            // Without it no row can be entered: said at once rather than at the first row.
            dialog::meddelande(QStringLiteral("Orderradernas arbetstabell kunde inte skapas: ") +
                                   meddelandetext(e),
                               QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        }
    }
    Data1 = namngiven(new Kundvagnsmodell(s_, this), QStringLiteral("Data1"));
    // The function reads dok_ when it is called, not when it is handed over. After another
    // document has been loaded the test therefore uses that document's innehav and lagrattyp, and
    // need not be set again.
    Data1->sattRestprov([this](int64_t id, int radnummer, const QString& produktnummer) {
        return restUtanOrder(s_, dok_.innehav, dok_.lagrattyp, id, radnummer, produktnummer);
    });
    orderrader = namngiven(new QTableView(this), QStringLiteral("orderrader"));
    // Installed before the row height is set further down: that height belongs to the header
    // object, and set earlier it would be lost with the header replaced here.
    orderrader->setVerticalHeader(new Kundvagnsradhuvud(orderrader));
    orderrader->setModel(Data1);
    // A view does not take ownership of its delegate, so the window is its parent. The pointer is
    // kept because radberakning asks medEnter() whether the cursor has to wait for the editor to
    // close, and oppnaCell fetches the open editor through it.
    delegat_ = new Kundvagnsdelegat(this);
    orderrader->setItemDelegate(delegat_);
    // Typing, a double click or a click on the selected cell opens the editor. Moving the cursor
    // does not, so flyttaMarkor can set the current cell without starting an edit. The edit key,
    // F2, is left out, as the hint in Label17 gives that key to the product list. oppnaCell calls
    // edit() directly and does not depend on these triggers.
    orderrader->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::SelectedClicked);
    // One cell at a time, in keeping with Infoga_Click, tagEmotProdukt and bladdraProdukt, which
    // work from the current cell alone.
    orderrader->setSelectionMode(QAbstractItemView::SingleSelection);
    orderrader->verticalHeader()->setDefaultSectionSize(20);
    // The window's eventFilter sees the grid's key and focus events before the grid does. Mouse
    // events go to the grid's viewport and do not pass this filter.
    orderrader->installEventFilter(this);

    Avsluta = knapp(QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));
    nolla = knapp(QStringLiteral("nolla"), QStringLiteral("Nytt"));
    Spara = knapp(QStringLiteral("Spara"), QStringLiteral("Spara"));
    Utskrift = knapp(QStringLiteral("Utskrift"), QStringLiteral("Utskrift"));
    Vinst = knapp(QStringLiteral("Vinst"), QStringLiteral("Vinst"));
    ranta = knapp(QStringLiteral("ränta"), QStringLiteral("Dröjsmålsränta"));
    Infoga = knapp(QStringLiteral("Infoga"), QStringLiteral("Infoga"));
    titel = bannerknapp(this, s_.programtitel, QStringLiteral("titel"));
    Kundn = knapp(QStringLiteral("Kundn"), QStringLiteral("Kundnamn"));
    levadress = knapp(QStringLiteral("levadress"), QStringLiteral("Levadress"));
    xtext = knapp(QStringLiteral("xtext"), QStringLiteral("Extratext"));
    llist = knapp(QStringLiteral("llist"), QStringLiteral("Produktlista"));
    Inlev = knapp(QStringLiteral("Inlev"), QStringLiteral("Inleverans"));
    komp = knapp(QStringLiteral("komp"), QStringLiteral("Komponenter"));
    Seriefakt = knapp(QStringLiteral("Seriefakt"), QStringLiteral("Serie fakt"));
    // Down while a serial run goes on.
    Seriefakt->setCheckable(true);

    meny = namngiven(new QMenuBar(this), QStringLiteral("meny"));
    // addAction does not take ownership, so the action gets the bar or menu as its parent and is
    // deleted with it. The parameter is a plain QWidget so that the same helper serves both the
    // menu bar and its submenus.
    auto atgard = [this](QWidget* i, const QString& namn, const QString& text) {
        auto* a = new QAction(text, i);
        a->setObjectName(namn);
        i->addAction(a);
        return a;
    };
    Produktregister = atgard(meny, QStringLiteral("Produktregister"), QStringLiteral("Produktreg"));
    produktlista = atgard(meny, QStringLiteral("produktlista"), QStringLiteral("Produktlista"));
    // A submenu, not an action: its caption is a title, and satsTexter sets it with setTitle. The
    // same goes for specutskrift.
    Kundregister = namngiven(meny->addMenu(QStringLiteral("Kundregister")), QStringLiteral("Kundregister"));
    Komplett = atgard(Kundregister, QStringLiteral("Komplett"), QStringLiteral("Komplett info"));
    List = atgard(Kundregister, QStringLiteral("List"), QStringLiteral("Lista (sökning)"));
    Inutbet = atgard(meny, QStringLiteral("Inutbet"), QStringLiteral("In/Utbetalningar"));
    samman = atgard(meny, QStringLiteral("samman"), QStringLiteral("Sammanställningar"));
    Dagskassa = atgard(meny, QStringLiteral("Dagskassa"), QStringLiteral("Dagskassa"));
    Vreg = atgard(meny, QStringLiteral("Vreg"), QStringLiteral("Valutareg"));
    specutskrift =
        namngiven(meny->addMenu(QStringLiteral("Specialutskrifter")), QStringLiteral("specutskrift"));
    farliggodsk =
        atgard(specutskrift, QStringLiteral("farliggodsk"), QStringLiteral("Farliggodsdeklaration"));
    oppnalada = atgard(meny, QStringLiteral("oppnalada"), QStringLiteral("Öppnakassalådan"));
}

// Lays out each part by itself and joins the parts at the end. A layout created without a parent
// is taken over by the one it is added to; one created on a frame becomes that frame's own layout.
// To be run once per window: a widget takes a single layout, and Qt refuses a second one.
void Orderreg::byggLayout() {
    auto* huvud = new QGridLayout;
    huvud->setHorizontalSpacing(6);
    huvud->setVerticalSpacing(2);
    int r = 0;
    // Adds one line to the header and moves r on, so the order of the calls is the order on the
    // screen. Without b the field takes the space of both columns: Adress1 lands in row 2 and
    // spans columns 1 and 2, while Kundnummer in row 0 keeps to column 1 and leaves column 2 to
    // valutor.
    auto rad = [&](QLabel* l, QWidget* a, QWidget* b = nullptr) {
        huvud->addWidget(l, r, 0);
        huvud->addWidget(a, r, 1, 1, b ? 1 : 2);
        if (b) huvud->addWidget(b, r, 2);
        ++r;
    };
    // Two labels gathered in one widget, because rad takes a single widget for the last column.
    // Without margins of its own it lines up with the field beside it.
    auto* valutor = new QWidget(this);
    auto* vl = new QHBoxLayout(valutor);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(v);
    vl->addWidget(valut);
    rad(Label1, Kundnummer, valutor);
    rad(Label2, Kundnamn, Kundn);
    rad(Label3, Adress1);
    rad(Label4, Adress2);
    rad(Label5, Postnummer, Ort);
    rad(Label8, Land, levadress);

    // The references stand three to a row with their labels beside them, and the search and sales-type
    // frames are two rows each: the header leaves the grid room for ten rows on a screen 800 pixels high.
    auto* referenser = new QGridLayout;
    referenser->setHorizontalSpacing(6);
    referenser->setVerticalSpacing(2);
    // The order here is the reading order on the screen. The label for levdatum is created on the
    // spot and has no member, so satsTexter cannot reach it and its text is the same in each
    // language.
    const std::pair<QLabel*, QWidget*> par[] = {
        {Label11, Erref},       {Label40, Ertordernr},
        {Label12, Markning},    {Label7, Leveransvilkor},
        {Label6, Leveranssatt}, {new QLabel(QStringLiteral("Lev.datum"), this), levdatum},
        {Label15, Kreditdagar}, {Label, Momstyp},
        {Label30, Ordertyp}};
    // Each pair takes two columns, three pairs to a row. levdatum is number 5: row 5 / 3 = 1, its
    // label in column (5 % 3) * 2 = 4 and the field in column 5. Ordertyp, number 8, comes last in
    // row 2.
    for (int i = 0; i < int(std::size(par)); ++i) {
        referenser->addWidget(par[i].first, i / 3, (i % 3) * 2);
        referenser->addWidget(par[i].second, i / 3, (i % 3) * 2 + 1);
    }
    for (int k = 1; k < 6; k += 2)
        referenser->setColumnStretch(k, 1);

    auto* sok = new QGridLayout(Frame3);
    sok->setVerticalSpacing(2);
    sok->setContentsMargins(8, 4, 8, 4);
    sok->addWidget(Label16, 0, 0);
    sok->addWidget(Ordernummer, 0, 1);
    sok->addWidget(raderaordern, 0, 2);
    sok->addWidget(OrdOption, 1, 0);
    sok->addWidget(FoljOption, 1, 1);
    sok->addWidget(SammanOption, 1, 2);
    auto* forsaljning = new QHBoxLayout(Frame2);
    forsaljning->setContentsMargins(8, 4, 8, 4);
    forsaljning->addWidget(Kontantoption);
    forsaljning->addWidget(Kreditoption);
    auto* hoger = new QGridLayout;
    hoger->addWidget(Frame3, 0, 0, 1, 3);
    // Two rows high, with Varref and the next invoice number stacked to the right of it in rows 1
    // and 2. A row added between them has to be matched in this span.
    hoger->addWidget(Frame2, 1, 0, 2, 1);
    hoger->addWidget(Label13, 1, 1);
    hoger->addWidget(Varref, 1, 2);
    hoger->addWidget(faktlabel, 2, 1);
    hoger->addWidget(nastafaktnr, 2, 2);
    auto* serie = new QHBoxLayout;
    serie->addWidget(Seriefakt);
    serie->addWidget(nsernr);
    serie->addWidget(Label9);
    serie->addWidget(antser);
    hoger->addLayout(serie, 3, 0, 1, 3);
    hoger->addWidget(sokorder, 4, 0);
    hoger->addWidget(Picture1, 4, 1, 1, 2);

    auto* overst = new QHBoxLayout;
    auto* vanster = new QVBoxLayout;
    vanster->addLayout(huvud);
    vanster->addLayout(referenser);
    // Spare width is shared three to two between the customer side and the search side.
    overst->addLayout(vanster, 3);
    overst->addLayout(hoger, 2);

    auto* bladdra = new QHBoxLayout(Bladdra);
    bladdra->setContentsMargins(8, 2, 8, 4);
    bladdra->addWidget(Bakat);
    bladdra->addWidget(Framat);
    // The text takes the spare width, so the two buttons stay together at the left. radEnter
    // writes bladdring.text here after each entry.
    bladdra->addWidget(bladdertext, 1);

    auto* typer = new QGridLayout(Frame1);
    typer->setVerticalSpacing(2);
    QRadioButton* alla[] = {Rakningoption,          Fakturaoption, Foljesedeloption,  Plocklistaoption,
                            Orderbekraftelseoption, Offertoption,  Handpenningoption, IngenOption};
    // Filled column by column, four to a column: number 4, Orderbekraftelseoption, starts the
    // second column in row 0. The hidden Handpenningoption is number 6, row 2 in that column, and
    // leaves a gap between Offertoption and IngenOption. The bound 8 is written out and has to
    // follow the length of alla.
    for (int i = 0; i < 8; ++i)
        typer->addWidget(alla[i], i % 4, i / 4);

    auto* betalning = new QGridLayout(Betalningssatt);
    betalning->addWidget(kontantbet, 0, 0);
    betalning->addWidget(kontantbelopp, 0, 1);
    betalning->addWidget(kortoption, 1, 0);
    betalning->addWidget(kortbelopp, 1, 1);
    // This label and "Tillbaka" below have no members either, and keep these texts whatever the
    // language.
    betalning->addWidget(new QLabel(QStringLiteral("Bet.In"), Betalningssatt), 2, 0);
    betalning->addWidget(betin, 2, 1);
    betalning->addWidget(new QLabel(QStringLiteral("Tillbaka"), Betalningssatt), 3, 0);
    betalning->addWidget(vaxel, 3, 1);

    auto* val = new QVBoxLayout;
    val->setSpacing(2);
    for (QCheckBox* c : {tillfaxoption, Prisoption, caprisoption, extraforst, OmbFakt, bjurmarkfil, PLXFakt})
        val->addWidget(c);

    auto* summor = new QGridLayout;
    summor->setVerticalSpacing(2);
    // The discount has two boxes: exrabatt with the percent sign on this line, and Extrarabattfalt
    // above it. Label21 and Label23 get the same caption in satsTexter, so the sign is what tells
    // them apart.
    auto* procent = new QHBoxLayout;
    procent->addWidget(Label23);
    procent->addWidget(exrabatt);
    procent->addWidget(new QLabel(QStringLiteral("%"), this));
    summor->addWidget(Label20, 0, 0);
    summor->addWidget(Ordersummafalt, 0, 1);
    summor->addWidget(Label21, 1, 0);
    summor->addWidget(Extrarabattfalt, 1, 1);
    summor->addLayout(procent, 2, 0, 1, 2);
    summor->addWidget(Momslabel, 3, 0);
    summor->addWidget(Momsfalt, 3, 1);
    summor->addWidget(Label24, 4, 0);
    summor->addWidget(Totaltfalt, 4, 1);
    summor->addWidget(hpl, 5, 0);
    summor->addWidget(HP, 5, 1);

    auto* knappar = new QGridLayout;
    knappar->setVerticalSpacing(2);
    QPushButton* kn[] = {Utskrift, Spara, nolla, Infoga, llist, xtext, Vinst, ranta, Inlev, komp, Avsluta};
    // Two to a row, in the order of kn: eleven buttons give six rows, with Avsluta, number 10,
    // alone in row 5. The count is taken from the array, so a button added to kn is placed without
    // a change here.
    for (int i = 0; i < int(std::size(kn)); ++i)
        knappar->addWidget(kn[i], i / 2, i % 2);

    auto* nederst = new QHBoxLayout;
    nederst->addWidget(Frame1);
    nederst->addLayout(val);
    nederst->addWidget(Betalningssatt);
    nederst->addLayout(summor);
    nederst->addLayout(knappar);

    auto* status = new QHBoxLayout;
    // The casts give the list one element type: with labels, a group box and a progress bar mixed,
    // the compiler could not deduce it. Logo is hidden and takes no room in the row until it is
    // shown.
    for (QWidget* w :
         {static_cast<QWidget*>(Bladdra), static_cast<QWidget*>(Label17), static_cast<QWidget*>(felmed),
          static_cast<QWidget*>(fnummer), static_cast<QWidget*>(Fakttyp), static_cast<QWidget*>(rantor),
          static_cast<QWidget*>(tl), static_cast<QWidget*>(Progress), static_cast<QWidget*>(IPnr),
          static_cast<QWidget*>(ver), static_cast<QWidget*>(Logo)})
        status->addWidget(w);

    auto* lagg = new QVBoxLayout(this);
    // As the layout's menu bar it stands at the top edge, outside the margins set on the next
    // line, and the rest is placed below it.
    lagg->setMenuBar(meny);
    lagg->setContentsMargins(6, 0, 6, 4);
    lagg->setSpacing(3);
    // A lower banner than the other windows' and the hint on two lines: the room goes to the rows.
    titel->setMinimumHeight(32);
    // Works on the exact text of the banner's style sheet: if bannerknapp's padding is written in
    // another way, nothing is replaced and the banner keeps its height of padding.
    titel->setStyleSheet(titel->styleSheet().replace(QStringLiteral("padding: 8px 16px"),
                                                     QStringLiteral("padding: 4px 16px")));
    Label17->setWordWrap(true);
    lagg->addWidget(titel);
    lagg->addLayout(overst);
    // The only item here with a stretch factor, so the rows get the height left over when the
    // window grows.
    lagg->addWidget(orderrader, 1);
    lagg->addLayout(nederst);
    lagg->addLayout(status);
}

// One index picks the language in each of the text tables, so s_.sprakindex must be valid for them
// all before the call. Controls not named here, such as faktlabel, Infoga, llist, xtext and
// Dagskassa, are left with the caption from byggKontroller.
void Orderreg::satsTexter() {
    const int sp = s_.sprakindex;
    Label1->setText(txtkundnr[sp]);
    Label2->setText(txtkundnamn[sp]);
    Label3->setText(txtadress1[sp]);
    Label4->setText(txtadress2[sp]);
    // One label for two fields: Postnummer and Ort share a line in the header.
    Label5->setText(txtpostnr[sp] + QStringLiteral("/") + txtort[sp]);
    Label15->setText(txtkreditdagar[sp]);
    // The same in each language, but it must be set here, since Label8 is created empty.
    Label8->setText(QStringLiteral("Land"));
    Label11->setText(txterreferens[sp]);
    Label40->setText(txtertordernr[sp]);
    Label12->setText(txtmarkning[sp]);
    Label7->setText(txtleveransvilkor[sp]);
    Label6->setText(txtleveranssatt[sp]);
    Label->setText(txtmomstyp[sp]);
    sokorder->setText(txtsok[sp]);
    levadress->setText(QStringLiteral("Levadress"));
    komp->setText(txtkomponenter[sp]);
    Seriefakt->setText(txtseriefakt[sp]);
    Inlev->setText(txtinleverans[sp]);
    Kundn->setText(txtkundnamn[sp]);
    ranta->setText(txtdrojsmalsranta[sp]);
    Label30->setText(txtordertyp[sp]);
    Bladdra->setTitle(txtbladdra[sp]);
    Bakat->setText(txtbak[sp]);
    Framat->setText(txtfram[sp]);
    Vinst->setText(txtvinst[sp]);
    Prisoption->setText(txtkundprispafoljesedel[sp]);
    caprisoption->setText(txtcaprispafoljesedel[sp]);
    OrdOption->setText(txtordrar[sp]);
    FoljOption->setText(txtfoljesedel[sp]);
    SammanOption->setText(txtsammanst[sp]);
    Label16->setText(txtnummer[sp]);
    Label13->setText(txtvarref[sp]);
    Frame2->setTitle(txtforsaljningstyp[sp]);
    Kreditoption->setText(txtkredit[sp]);
    Kontantoption->setText(txtkontant[sp]);
    Label20->setText(txtordersumma[sp]);
    Label21->setText(txtextrarabatt[sp]);
    Momslabel->setText(txtmoms[sp]);
    Label24->setText(txttotalt[sp]);
    Label23->setText(txtextrarabatt[sp]);
    Utskrift->setText(txtutskrift[sp]);
    tillfaxoption->setText(txtfax[sp]);
    hpl->setText(txthandpenning[sp]);
    Betalningssatt->setTitle(txtbetalningsatt[sp]);
    kortoption->setText(txtkort[sp]);
    // Shares its text with Kontantoption. Several texts serve two controls in this way, such as
    // txtkundnamn, txtfoljesedel, txthandpenning and txtutskrift: a change made for one of them
    // shows on the other, which may have less room for it.
    kontantbet->setText(txtkontant[sp]);
    Frame1->setTitle(txtutskrift[sp]);
    Rakningoption->setText(txtrakning[sp]);
    Fakturaoption->setText(txtfaktura[sp]);
    Foljesedeloption->setText(txtfoljesedel[sp]);
    Plocklistaoption->setText(txtplocklista[sp]);
    Orderbekraftelseoption->setText(txtorderbekraftelse[sp]);
    Offertoption->setText(txtoffert[sp]);
    Handpenningoption->setText(txthandpenning[sp]);
    IngenOption->setText(txtingen[sp]);
    Avsluta->setText(txtavsluta[sp]);
    nolla->setText(txtnytt[sp]);
    Spara->setText(txtspara[sp]);
    Produktregister->setText(txtproduktregister[sp]);
    produktlista->setText(txtproduktlista[sp]);
    Kundregister->setTitle(txtkundregister[sp]);
    Inutbet->setText(txtinutbetalningar[sp]);
    samman->setText(txtsammanstallningar[sp]);
    specutskrift->setTitle(txtspecialutskrifter[sp]);
}
