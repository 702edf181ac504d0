/*
 * Builds the settings window, decides what the current login may do in it and saves the
 * workstation's settings. The constructor fills the fields from the shared Session, lays them out
 * and connects menu items and buttons; the fields then hold the edits until Spara_Click gathers
 * them in a Stationsfiltexter and hands it to sparalokalinstallningar. Showing or activating the
 * window leads through event to Form_Activate, which either refuses and hides the window or sets
 * the menu anew in sattMenytillstand. A press on the version label goes through eventFilter to
 * version_Click, which unlocks TU.
 */
#include "core/fonster/about.h"

#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inloggning.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/menyval.h"
#include "core/skrivarlista.h"
#include "core/stationsinstallningar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* rubrik(const QString& text, QWidget* foralder) {
    auto* l = new QLabel(text, foralder);
    l->setStyleSheet(QStringLiteral("color: #505050;"));
    return l;
}

} // namespace

// Makes a printer number field owned by the window. Since the field starts with the translated
// number and Spara_Click reads the field's text, a save hands on the number as the list stands
// now, even when the user typed nothing.
QLineEdit* About::skrivarruta(const QString& namn, int nummer) {
    // The number the chosen printer has in the list now, should printers have come or gone since.
    auto* r = new QLineEdit(QString::number(skrivarnummerNu(s_.programkatalog, s_.klientid, nummer)), this);
    r->setObjectName(namn);
    // A printer number has at most two digits.
    r->setMaxLength(2);
    // Typing is held to whole numbers from 0 to 99, so a minus sign is refused; a text set from
    // code with setText is not checked against this. The field is the validator's parent and
    // deletes it.
    r->setValidator(new QIntValidator(0, 99, r));
    r->setMaximumWidth(48);
    r->setAlignment(Qt::AlignRight);
    return r;
}

// The session is kept by reference and must outlive the window. The order of the sections matters:
// widgets and actions must exist before they are laid out and connected, and sattMenytillstand
// comes last because it reads the action pointers.
About::About(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Om ") + s_.programtitel);

    // ---- menu
    meny = new QMenuBar(this);
    meny->setObjectName(QStringLiteral("meny"));
    // i is the menu bar or the Import menu; both accept an action through QWidget::addAction. The
    // window owns the action, not the menu it is shown in.
    const auto punkt = [this](QWidget* i, const QString& namn, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(namn);
        i->addAction(a);
        return a;
    };
    Utskrift = punkt(meny, QStringLiteral("Utskrift"), QStringLiteral("Utskriftpositioner"));
    TU = punkt(meny, QStringLiteral("TU"), QStringLiteral("TabelUnderhåll"));
    TU->setEnabled(false);
    textnum = punkt(meny, QStringLiteral("textnum"), QStringLiteral("Texter+nrserier"));
    Grundinfo = punkt(meny, QStringLiteral("Grundinfo"), QStringLiteral("Grundinfo"));
    Aimport = meny->addMenu(QStringLiteral("Import"));
    Aimport->setObjectName(QStringLiteral("Aimport"));
    // The submenu and the action that represents it in the menu bar are two objects; both get the
    // name, so that a search for either type finds it.
    Aimport->menuAction()->setObjectName(QStringLiteral("Aimport"));
    stdimp = punkt(Aimport, QStringLiteral("stdimp"), QStringLiteral("Standard Import"));
    Farlig = punkt(Aimport, QStringLiteral("Farlig"), QStringLiteral("Import Farliggodsinfo"));
    fimport = punkt(Aimport, QStringLiteral("fimport"), QStringLiteral("Import från fardig fil"));
    Valuta = punkt(meny, QStringLiteral("Valuta"), QStringLiteral("Valutakurser"));
    SIEexport = punkt(meny, QStringLiteral("SIEexport"), QStringLiteral("SIEexport"));
    syn = punkt(meny, QStringLiteral("syn"), QStringLiteral("Synkronisering"));

    // ---- heading and information
    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Inställningar "), QStringLiteral("titel"));
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblTitle = new QLabel(s_.programtitel, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    lblTitle->setFont(f);
    version = new QLabel(s_.versionstext, this);
    version->setObjectName(QStringLiteral("version"));
    // A QLabel has no clicked signal, so the window watches the label's events and eventFilter
    // picks out the mouse presses.
    version->installEventFilter(this);
    cl = new QLabel(s_.klientid, this);
    cl->setObjectName(QStringLiteral("cl"));
    bib = new QLabel(s_.programkatalog, this);
    bib->setObjectName(QStringLiteral("bib"));
    bib->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bniva = new QLabel(QString::number(s_.behorighetsniva), this);
    bniva->setObjectName(QStringLiteral("bniva"));
    Instskrivare = new QComboBox(this);
    Instskrivare->setObjectName(QStringLiteral("Instskrivare"));
    // The numbers shown count from 1 in list order: the printer at index 0 gets " 1" after its
    // name. Spara_Click does not read the selection, so choosing a printer here changes no
    // setting.
    const QStringList skrivare = installeradeSkrivare();
    for (int i = 0; i < skrivare.size(); ++i)
        Instskrivare->addItem(skrivare[i] + QLatin1Char(' ') + QString::number(i + 1));
    Instskrivare->setPlaceholderText(QStringLiteral("Installerade skrivare"));
    // Filling an empty combo box selects its first item; the placeholder text shows only while
    // nothing is selected, hence -1.
    Instskrivare->setCurrentIndex(-1);
    Instskrivare->setMinimumWidth(260);

    // ---- local settings
    odbcsourcer = new QLineEdit(s_.odbckalla, this);
    odbcsourcer->setObjectName(QStringLiteral("odbcsourcer"));
    odbcsourcer->setMaxLength(20);
    dbnamn = new QLineEdit(s_.databasnamn, this);
    dbnamn->setObjectName(QStringLiteral("dbnamn"));
    dbnamn->setMaxLength(20);
    stdmomsr = new QLineEdit(standardmomskodFor(s_.programkatalog, s_.klientid, s_.standardmomskod), this);
    stdmomsr->setObjectName(QStringLiteral("stdmomsr"));
    stdmomsr->setMaxLength(1);
    stdmomsr->setMaximumWidth(48);
    defaultrefr = new QLineEdit(s_.standardref, this);
    defaultrefr->setObjectName(QStringLiteral("defaultrefr"));
    defaultrefr->setMaxLength(20);
    StationsIDr = new QLineEdit(s_.stationsbeteckning, this);
    StationsIDr->setObjectName(QStringLiteral("StationsIDr"));
    StationsIDr->setMaxLength(20);
    butikoption = new QCheckBox(QStringLiteral("Kassaterminal"), this);
    butikoption->setObjectName(QStringLiteral("butikoption"));
    butikoption->setChecked(s_.stationstyp == u"Butik");
    rems = new QCheckBox(QStringLiteral("Remsskrivare"), this);
    rems->setObjectName(QStringLiteral("rems"));
    rems->setChecked(s_.harkvittorems == 1);
    // The four radio buttons share this box as parent, which makes them mutually exclusive:
    // checking one clears the others.
    auto* stdutskrift = new QGroupBox(QStringLiteral("STD utskrift"), this);
    Fakturaoption = new QRadioButton(QStringLiteral("Faktura"), stdutskrift);
    Fakturaoption->setObjectName(QStringLiteral("Fakturaoption"));
    foljeoption = new QRadioButton(QStringLiteral("Följesedel"), stdutskrift);
    // The object name is spelled with "ö", unlike the member, so a lookup by name must use that
    // spelling.
    foljeoption->setObjectName(QStringLiteral("följeoption"));
    packoption = new QRadioButton(QStringLiteral("Packsedel"), stdutskrift);
    packoption->setObjectName(QStringLiteral("packoption"));
    IngenOption = new QRadioButton(QStringLiteral("Ingen"), stdutskrift);
    IngenOption->setObjectName(QStringLiteral("IngenOption"));
    // The same words are written back by Spara_Click, so the two chains must be kept in step. Any
    // value not tested here, "Invoice" or an empty one included, selects Fakturaoption, and so
    // exactly one button is checked from the start.
    if (s_.standarddokument == u"Delivery")
        foljeoption->setChecked(true);
    else if (s_.standarddokument == u"Pack")
        packoption->setChecked(true);
    else if (s_.standarddokument == u"Ingen")
        IngenOption->setChecked(true);
    else
        Fakturaoption->setChecked(true);
    auto* dok = new QVBoxLayout(stdutskrift);
    for (QRadioButton* o : {Fakturaoption, foljeoption, packoption, IngenOption})
        dok->addWidget(o);

    billprr = skrivarruta(QStringLiteral("billprr"), s_.skrivarerakning);
    invoiceprr = skrivarruta(QStringLiteral("invoiceprr"), s_.skrivarefaktura);
    packprr = skrivarruta(QStringLiteral("packprr"), s_.skrivarepacksedel);
    deliveryprr = skrivarruta(QStringLiteral("deliveryprr"), s_.skrivarefoljesedel);
    postprr = skrivarruta(QStringLiteral("postprr"), s_.skrivarepostpak);
    paminprr = skrivarruta(QStringLiteral("paminprr"), s_.skrivarepaminnelse);
    lonbeskprr = skrivarruta(QStringLiteral("lonbeskprr"), s_.skrivarelonespec);
    telefaxprr = skrivarruta(QStringLiteral("telefaxprr"), s_.skrivaretelefax);
    timecardprr = skrivarruta(QStringLiteral("timecardprr"), s_.skrivaretidkort);
    // The session holds this setting as a text, so the field is first made with 0 like the others
    // and its content then replaced by the text as it stands, without the translation through
    // skrivarnummerNu. The two-character limit still applies.
    offertprr = skrivarruta(QStringLiteral("offertprr"), 0);
    offertprr->setText(s_.skrivareoffert);
    fraktsedprr = skrivarruta(QStringLiteral("fraktsedprr"), s_.skrivarefraktsedel);
    farliggodsprr = skrivarruta(QStringLiteral("farliggodsprr"), s_.skrivarefarliggods);
    kolliadrprr = skrivarruta(QStringLiteral("kolliadrprr"), s_.skrivarekolliadress);
    bestprr = skrivarruta(QStringLiteral("bestprr"), s_.skrivarebestallning);
    // Never placed in a layout and hidden at once, but not idle: Spara_Click reads it, so the
    // value survives a save although the user cannot see it.
    Standardprr = skrivarruta(QStringLiteral("Standardprr"), s_.skrivarestandard);
    Standardprr->hide();

    Spara = new QPushButton(QStringLiteral("Spara lokalinställningarna"), this);
    Spara->setObjectName(QStringLiteral("Spara"));
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Read once, when the window is built; a change of the setting shows the next time the window
    // is created. The trimming makes a value of blanks count as no address.
    webbadress_ = Installningsfil::las(Installation(s_.programkatalog).filvag())
                      .varde(QStringLiteral("webbadress"))
                      .trimmed();
    tilltornvik = new QPushButton(QStringLiteral("Till ") + webbadress_, this);
    tilltornvik->setObjectName(QStringLiteral("tilltornvik"));
    // The address is a setting of the installation; without one there is nowhere to go.
    tilltornvik->setVisible(!webbadress_.isEmpty());
    Avsluta = new QPushButton(QStringLiteral("Avsluta"), this);
    Avsluta->setObjectName(QStringLiteral("Avsluta"));

    // ---- layout
    auto* huvud = new QGridLayout;
    huvud->setHorizontalSpacing(12);
    huvud->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    huvud->addWidget(lblTitle, 0, 1);
    huvud->addWidget(version, 1, 1);
    auto* info = new QGridLayout;
    info->setHorizontalSpacing(12);
    info->addWidget(rubrik(QStringLiteral("ClientID"), this), 0, 0);
    info->addWidget(cl, 0, 1);
    info->addWidget(rubrik(QStringLiteral("Program map"), this), 1, 0);
    info->addWidget(bib, 1, 1);
    info->addWidget(rubrik(QStringLiteral("Påloggade behörighetsnivå"), this), 2, 0);
    info->addWidget(bniva, 2, 1);
    info->addWidget(rubrik(QStringLiteral("Skrivare"), this), 3, 0);
    info->addWidget(Instskrivare, 3, 1, Qt::AlignLeft);
    info->setColumnStretch(1, 1);
    huvud->addLayout(info, 0, 2, 2, 1);
    huvud->setColumnStretch(2, 1);

    auto* lokal = new QGroupBox(QStringLiteral("Lokalainställningar"), this);
    auto* skrivarrutnat = new QGridLayout;
    skrivarrutnat->setHorizontalSpacing(8);
    skrivarrutnat->setVerticalSpacing(4);
    // The printer fields in display order. Only the labels and positions come from this table;
    // reordering it does not affect what is saved, since Spara_Click reads the members by name.
    const std::pair<const char*, QLineEdit*> skrivarrutor[] = {
        {"Kvittoskrivare", billprr},         {"Fakturaskrivare", invoiceprr},
        {"Plocklistaskrivare", packprr},     {"Följesedelskrivare", deliveryprr},
        {"Postpaketskrivare", postprr},      {"Betalningspåminnelser", paminprr},
        {"Lönespecifikationer", lonbeskprr}, {"Telefaxskrivare", telefaxprr},
        {"Tidskort", timecardprr},           {"Offerter", offertprr},
        {"Fraktsedlar", fraktsedprr},        {"Farliggods", farliggodsprr},
        {"Kolliadress", kolliadrprr},        {"Beställningar", bestprr},
    };
    // Fills two groups of seven rows, each a label column and a field column. Index 9, "Offerter",
    // lands in row 9 % 7 = 2 with its label in column 9 / 7 * 2 = 2 and its field in column 3. The
    // bound 14 is written by hand and must follow the size of the table.
    for (int i = 0; i < 14; ++i) {
        auto* l = new QLabel(QString::fromUtf8(skrivarrutor[i].first), lokal);
        l->setBuddy(skrivarrutor[i].second);
        skrivarrutnat->addWidget(l, i % 7, (i / 7) * 2);
        skrivarrutnat->addWidget(skrivarrutor[i].second, i % 7, (i / 7) * 2 + 1);
    }
    // Column 2 holds the labels of the second group; the minimum width keeps it apart from the
    // first group's fields.
    skrivarrutnat->setColumnMinimumWidth(2, 150);
    auto* stdlabel = new QLabel(QStringLiteral("STD skrivare"), lokal);
    stdlabel->hide();
    auto* obs =
        new QLabel(QStringLiteral("OBS: Kvittoskrivare nummer 99 skickar kvittona till det certifierade "
                                  "kassaregistret i stället för till en skrivare."),
                   lokal);
    obs->setWordWrap(true);
    obs->setStyleSheet(QStringLiteral("color: #7a4b00;"));

    auto* texter = new QGridLayout;
    texter->setHorizontalSpacing(8);
    texter->setVerticalSpacing(4);
    const std::pair<const char*, QLineEdit*> textrutor[] = {
        {"ODBC sourcenamn", odbcsourcer}, {"Databasnamn", dbnamn},     {"Std momstyp", stdmomsr},
        {"Std vårreferens", defaultrefr}, {"StationsID", StationsIDr},
    };
    // As above, the bound must follow the number of rows in textrutor.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(textrutor[i].first), lokal);
        l->setBuddy(textrutor[i].second);
        texter->addWidget(l, i, 0);
        texter->addWidget(textrutor[i].second, i, 1);
    }
    auto* hoger = new QVBoxLayout;
    hoger->addLayout(texter);
    hoger->addWidget(butikoption);
    hoger->addWidget(rems);
    hoger->addWidget(stdutskrift);
    hoger->addStretch();
    auto* vanster = new QVBoxLayout;
    vanster->addLayout(skrivarrutnat);
    vanster->addWidget(obs);
    vanster->addStretch();
    auto* lokallagg = new QHBoxLayout(lokal);
    lokallagg->setSpacing(20);
    // The stretch factors 3 and 2 share out extra width, the larger part going to the printer
    // side.
    lokallagg->addLayout(vanster, 3);
    lokallagg->addLayout(hoger, 2);

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(Spara);
    knappar->addWidget(cmdSysInfo);
    knappar->addWidget(tilltornvik);
    knappar->addStretch();
    knappar->addWidget(Avsluta);

    QVBoxLayout* inre = fonsterlayout(this, titel, meny);
    inre->addLayout(huvud);
    inre->addWidget(lokal);
    inre->addLayout(knappar);
    centrera(this);

    // Binds a window name to what oppnare returns for it, and that is connected directly as the
    // handler. TU is the exception and goes to TU_Click, since it has a condition of its own to
    // test at the moment of the click.
    const auto oppna = [this](const QString& namn) { return oppnare(s_, namn); };
    connect(Utskrift, &QAction::triggered, this, oppna(QStringLiteral("Utskrifter")));
    connect(TU, &QAction::triggered, this, &About::TU_Click);
    connect(textnum, &QAction::triggered, this, oppna(QStringLiteral("Texter")));
    connect(Grundinfo, &QAction::triggered, this, oppna(QStringLiteral("grundinformation")));
    connect(stdimp, &QAction::triggered, this, oppna(QStringLiteral("Standardimport")));
    connect(Farlig, &QAction::triggered, this, oppna(QStringLiteral("ImportFarliggods")));
    connect(fimport, &QAction::triggered, this, oppna(QStringLiteral("Importfardigprodukt")));
    connect(Valuta, &QAction::triggered, this, oppna(QStringLiteral("Valutorf")));
    connect(SIEexport, &QAction::triggered, this, oppna(QStringLiteral("SIEexprot")));
    connect(syn, &QAction::triggered, this, oppna(QStringLiteral("synkro")));
    connect(Spara, &QPushButton::clicked, this, &About::Spara_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &About::cmdSysInfo_Click);
    connect(tilltornvik, &QPushButton::clicked, this, &About::tilltornvik_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    // Gives the menu its first state, so that it is right even before Form_Activate has run.
    sattMenytillstand();
}

// The base class handles the event first and its answer is returned unchanged; the checks here are
// an addition and consume nothing. The timer is tied to this window, so a call still waiting is
// dropped if the window is destroyed.
bool About::event(QEvent* e) {
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::Show) {
        // After the window is on the screen, so that a refusal can hide it again.
        QTimer::singleShot(0, this, &About::Form_Activate);
    } else if (e->type() == QEvent::WindowActivate) {
        // Runs on every return to the window, so a login level changed in the meantime is taken up
        // here.
        Form_Activate();
    }
    return r;
}

// An opening can bring both a Show and a WindowActivate event, and a message box runs its own
// event loop in which further ones arrive. granskar_ turns away such a nested call, so the refusal
// is not shown twice; a hidden window is skipped as well.
void About::Form_Activate() {
    if (granskar_ || !isVisible()) return;
    granskar_ = true;
    // Levels 1 and 2 are admitted, and so is 0, which stands for no login yet; 3 and above are
    // refused. The window is hidden before the message, so its contents are not on view while the
    // message waits for an answer.
    if (s_.behorighetsniva > 2) {
        hide();
        dialog::meddelande(QStringLiteral("Behörighet saknas !!"), QStringLiteral("Meddelande"),
                           dialog::Ikon::Kritisk);
        granskar_ = false;
        return;
    }
    sattMenytillstand();
    granskar_ = false;
}

// Called by the constructor and by each Form_Activate that admits the user. It works from the
// session's current level, so a return to level 0 greys the menu again.
void About::sattMenytillstand() {
    // Before any login the window serves the workstation's own settings only.
    const bool inloggad = s_.behorighetsniva > 0;
    // Disabling the Import menu's own action closes the whole submenu, so stdimp, Farlig and
    // fimport need no entry here.
    for (QAction* a : {Utskrift, textnum, Grundinfo, Aimport->menuAction(), Valuta, SIEexport, syn})
        a->setEnabled(inloggad);
    // Needs both a login and an earlier press on the version label. Without the remembered flag,
    // the next activation would lock the item again.
    TU->setEnabled(inloggad && tuUpplast_);
}

// Reacts to any mouse button. The base class's answer is returned, so the press still reaches the
// label.
bool About::eventFilter(QObject* o, QEvent* e) {
    if (o == version && e->type() == QEvent::MouseButtonPress) version_Click();
    return QWidget::eventFilter(o, e);
}

// Does nothing before a login. Afterwards the unlocking lasts as long as this window object, since
// nothing sets tuUpplast_ back.
void About::version_Click() {
    if (s_.behorighetsniva == 0) return;
    tuUpplast_ = true;
    TU->setEnabled(true);
}

// The last of three conditions for this window: sattMenytillstand demands a login, version_Click
// the press on the label, and here the kind of login decides.
void About::TU_Click() {
    // Only for a login made with the master password; any other login gets nothing, without a message.
    if (s_.inloggadMedHuvudlosen) oppnaFonster(QStringLiteral("TabelUnder"), s_);
}

// From level 1 up the save goes ahead without a question. A cancelled or wrong password returns
// before anything is gathered, and the fields keep what was typed, so the user can simply try
// again.
void About::Spara_Click() {
    // Before a login anybody at the workstation could reach these files, so the installation's master
    // password is asked for first.
    if (s_.behorighetsniva == 0) {
        const auto losen = dialog::losenord(
            QStringLiteral("Ange installationens huvudlösenord för att spara inställningarna:"),
            QStringLiteral("Huvudlösenord"));
        // No value means that the box was cancelled, which ends quietly. An empty text confirmed
        // with OK is a value and goes on to the check.
        if (!losen) return;
        if (!arHuvudlosen(s_.programkatalog, *losen)) {
            dialog::meddelande(QStringLiteral("Fel huvudlösenord. Inställningarna sparades inte."),
                               QStringLiteral("Felmeddelande"), dialog::Ikon::Varning);
            return;
        }
    }
    // The texts are handed over as they stand in the fields, numbers included; an emptied field
    // gives an empty text.
    Stationsfiltexter t;
    t.faktura = invoiceprr->text();
    t.standard = Standardprr->text();
    t.packsedel = packprr->text();
    t.foljesedel = deliveryprr->text();
    t.rakning = billprr->text();
    t.postpak = postprr->text();
    t.paminnelse = paminprr->text();
    t.lonespec = lonbeskprr->text();
    t.telefax = telefaxprr->text();
    t.bestallning = bestprr->text();
    t.tidkort = timecardprr->text();
    // The window has no field for this one; it is carried over from the session so that the save
    // does not replace it with a default.
    t.sprakindex = s_.sprakindex;
    t.standardref = defaultrefr->text();
    // The counterpart of the choice made in the constructor. One button is always checked, so one
    // of the branches is taken and their order does not matter.
    if (foljeoption->isChecked())
        t.standarddokument = QStringLiteral("Delivery");
    else if (Fakturaoption->isChecked())
        t.standarddokument = QStringLiteral("Invoice");
    else if (packoption->isChecked())
        t.standarddokument = QStringLiteral("Pack");
    else if (IngenOption->isChecked())
        t.standarddokument = QStringLiteral("Ingen");
    t.butik = butikoption->isChecked();
    t.kvittorems = rems->isChecked();
    t.fraktsedel = fraktsedprr->text();
    t.kolliadress = kolliadrprr->text();
    t.farliggods = farliggodsprr->text();
    t.stdmoms = stdmomsr->text();
    t.databasnamn = dbnamn->text();
    t.offert = offertprr->text();
    t.stationsid = StationsIDr->text();
    // The database name travels twice, as an argument and inside t, both times from the same
    // field. An empty answer counts as success and is passed over in silence; any other is the
    // message for the user.
    const QString fel = sparalokalinstallningar(s_, odbcsourcer->text(), dbnamn->text(), t);
    if (!fel.isEmpty()) dialog::meddelande(fel, QStringLiteral("Felmeddelande"), dialog::Ikon::Varning);
}

void About::cmdSysInfo_Click() {
    const QString system = QSysInfo::prettyProductName();
    // An empty product name is taken to mean that the system cannot be described, and the
    // remaining details are then not shown either.
    if (system.isEmpty()) {
        dialog::meddelande(QStringLiteral("System Information Is Unavailable At This Time"), s_.programtitel,
                           dialog::Ikon::Ingen);
        return;
    }
    // One arg call with all six texts fills the places in a single pass. With chained calls, a
    // value that itself contained "%2" would be taken for a place to fill.
    const QString text = QStringLiteral("System: %1\nKärna: %2 %3\nProcessor: %4\nDatornamn: %5\nQt: %6")
                             .arg(system, QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                                  QSysInfo::currentCpuArchitecture(), QSysInfo::machineHostName(),
                                  QString::fromLatin1(qVersion()));
    dialog::meddelande(text, QStringLiteral("Systeminformation"));
}

void About::tilltornvik_Click() {
    // The button is hidden when the address is empty, but the method is public and can be called
    // directly, hence the test. fromUserInput accepts an address typed without a scheme and
    // supplies one.
    if (!webbadress_.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(webbadress_));
}
