#include "recipes/fonster/recept.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/nummerserie.h"
#include "core/produkt.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "printing/fonster/skriv.h"
#include "products/fonster/fonsterstod.h"
#include "recipes/fonster/avbrutnasatser.h"
#include "recipes/fonster/receptmodell.h"

#include <QAction>
#include <QCheckBox>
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
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QLabel* etikett(QWidget* f, const QString& text) {
    return new QLabel(text, f);
}

QLineEdit* ruta(QWidget* f, const QString& namn, int bredd = 0) {
    auto* e = namngiven(new QLineEdit(f), namn);
    if (bredd) e->setFixedWidth(bredd);
    return e;
}

QLabel* summaetikett(QWidget* f, const QString& namn) {
    auto* l = namngiven(new QLabel(f), namn);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// A list box filled as the window fills them: the prompt as its text, then the entries.
void fyll(QComboBox* box, const QString& prompt, const QStringList& poster) {
    box->blockSignals(true);
    box->clear();
    box->addItems(poster);
    box->setCurrentIndex(-1);
    box->setEditText(prompt);
    box->blockSignals(false);
}

} // namespace

recept::recept(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"recept"_s);
    setWindowTitle(u"Recepthantering"_s);

    meny = new QMenuBar(this);
    Receptutskrift = meny->addAction(u"Receptutskrift"_s);
    Receptutskrift->setObjectName(u"Receptutskrift"_s);
    ingar = meny->addAction(u"Ingår i Recept"_s);
    ingar->setObjectName(u"ingar"_s);
    Omtapp = meny->addAction(u"Omtappningsorder"_s);
    Omtapp->setObjectName(u"Omtapp"_s);
    Skyddsin = meny->addAction(u"SkyddsinformationsRegister"_s);
    Skyddsin->setObjectName(u"Skyddsin"_s);

    titel = bannerknapp(this, s_.programtitel + u" - Recepthantering"_s, u"titel"_s);

    Frame1 = namngiven(new QGroupBox(u"Registerläge"_s, this), u"Frame1"_s);
    Receptoption = namngiven(new QRadioButton(u"Receptregister"_s, Frame1), u"Receptoption"_s);
    satsoption = namngiven(new QRadioButton(u"Satsutskrifter"_s, Frame1), u"satsoption"_s);
    satshistorikoption = namngiven(new QRadioButton(u"Satshistorik"_s, Frame1), u"satshistorikoption"_s);
    auto* ramlagg = new QVBoxLayout(Frame1);
    ramlagg->addWidget(Receptoption);
    ramlagg->addWidget(satsoption);
    ramlagg->addWidget(satshistorikoption);
    satsoption->setChecked(true);

    Receptkod = namngiven(new QComboBox(this), u"Receptkod"_s);
    Receptkod->setEditable(true);
    Receptkod->setInsertPolicy(QComboBox::NoInsert);
    Receptkod->setMinimumWidth(220);
    Receptkod->lineEdit()->installEventFilter(this);
    Receptnamn = ruta(this, u"Receptnamn"_s);
    version = namngiven(new QLabel(this), u"version"_s);
    fargkodLabel = etikett(this, u"Färgkod"_s);
    fargkod = namngiven(new QComboBox(this), u"fargkod"_s);
    fargkod->setEditable(true);
    fargkod->setInsertPolicy(QComboBox::NoInsert);
    fargkod->setMinimumWidth(220);
    Status = namngiven(new QCheckBox(u"Vilande status"_s, this), u"Status"_s);
    Label10 = namngiven(new QLabel(u"Nästa satsnr"_s, this), u"Label10"_s);
    nextbatch = namngiven(new QLabel(this), u"nextbatch"_s);
    for (QLabel* l : {Label10, nextbatch}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(u"color: rgb(128, 128, 128)"_s);
    }
    raknaom = knapp(this, u"räknaom"_s, u"Receptvikt 100 kg"_s);

    Data1 = new Receptmodell(rader_, this);
    Data1->setObjectName(u"Data1"_s);
    TDBGrid1 = namngiven(new QTableView(this), u"TDBGrid1"_s);
    TDBGrid1->setModel(Data1);
    TDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    TDBGrid1->verticalHeader()->hide();
    TDBGrid1->setTextElideMode(Qt::ElideNone); // the stock alarm is a bar, cut at the column's edge
    TDBGrid1->setMinimumHeight(px(3300));
    TDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto* delegat = new Rutnatsdelegat(TDBGrid1);
    for (int k : {Receptmodell::ReceptVikt, Receptmodell::Satsvikt, Receptmodell::SpecVikt}) {
        delegat->sattTal(k);
        delegat->sattFormat(k, u"###0.000"_s);
    }
    delegat->sattTal(Receptmodell::LagerSaldo);
    delegat->sattFormat(Receptmodell::LagerSaldo, u"####0.000"_s);
    delegat->sattVarden(Receptmodell::Lagertyp, {u"STD"_s, uppdaterasEj});
    delegat->sattBredd(Receptmodell::Prodnr, 35);
    delegat->sattBredd(Receptmodell::Text, extratextLangd);
    TDBGrid1->setItemDelegate(delegat);
    TDBGrid1->installEventFilter(this);

    Fritext = ruta(this, u"Fritext"_s);
    overskottLabel = etikett(this, u"Extra mängd"_s);
    overskott = ruta(this, u"overskott"_s, 90);
    satsviktLabel = etikett(this, u"Önskat satsvikt"_s);
    satsvikt = ruta(this, u"satsvikt"_s, 90);
    satsviktsummaLabel = etikett(this, u"Satsvikt"_s);
    satsviktsumma = summaetikett(this, u"satsviktsumma"_s);
    receptviktLabel = etikett(this, u"Receptvikt"_s);
    receptvikt = summaetikett(this, u"receptvikt"_s);
    SkyddsinfoLabel = etikett(this, u"SkyddsInformation"_s);
    Skyddsinfo = namngiven(new QComboBox(this), u"Skyddsinfo"_s);
    Skyddsinfo->setEditable(true);
    Skyddsinfo->setInsertPolicy(QComboBox::NoInsert);
    Skyddsinfo->setMinimumWidth(200);
    lagerupoption = namngiven(new QCheckBox(u"Lageruppdatering "_s, this), u"lagerupoption"_s);
    lagerupoption->setChecked(true);

    Forpackning1 = namngiven(new QComboBox(this), u"Forpackning1"_s);
    Forpackning2 = namngiven(new QComboBox(this), u"Forpackning2"_s);
    for (QComboBox* c : {Forpackning1, Forpackning2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(180);
        fyll(c, u"Välj recept"_s, {});
    }
    packtext1 = ruta(this, u"packtext1"_s, 110);
    ant1 = ruta(this, u"ant1"_s, 60);
    forp1 = ruta(this, u"förp1"_s, 70);
    Tol1 = ruta(this, u"Tol1"_s, 70);
    sum1 = summaetikett(this, u"sum1"_s);
    packtext2 = ruta(this, u"packtext2"_s, 110);
    Ant2 = ruta(this, u"Ant2"_s, 60);
    forp2 = ruta(this, u"förp2"_s, 70);
    tol2 = ruta(this, u"tol2"_s, 70);
    sum2 = summaetikett(this, u"sum2"_s);

    spararecept = knapp(this, u"spararecept"_s, u"Spara recept"_s);
    radera = knapp(this, u"radera"_s, u"Radera recept"_s);
    Raderasats = knapp(this, u"Raderasats"_s, u"Radera sats"_s);
    Utskrift = knapp(this, u"Utskrift"_s, u"Utskrift"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    ReceptAnm = knapp(this, u"ReceptAnm"_s, u"ReceptAnmärkningar"_s);
    Utskriftstatus = namngiven(new QLabel(this), u"Utskriftstatus"_s);
    Utskriftstatus->setAlignment(Qt::AlignCenter);

    ingarpanel = new QWidget(this);
    Label11 = namngiven(new QLabel(u"Produktnr."_s, ingarpanel), u"Label11"_s);
    pnr = ruta(ingarpanel, u"pnr"_s, 140);
    UTsk = knapp(ingarpanel, u"UTsk"_s, u"Utskrift"_s);
    Avslut = knapp(ingarpanel, u"Avslut"_s, u"Avsluta"_s);
    auto* panellagg = new QHBoxLayout(ingarpanel);
    panellagg->setContentsMargins(0, 0, 0, 0);
    panellagg->addWidget(Label11);
    panellagg->addWidget(pnr);
    panellagg->addWidget(UTsk);
    panellagg->addWidget(Avslut);
    panellagg->addStretch();
    ingarpanel->hide();

    // Layout: the header to the left of the mode frame, the grid, then the batch boxes and the buttons.
    auto* huvud = new QGridLayout;
    huvud->addWidget(etikett(this, u"Receptkod"_s), 0, 0);
    huvud->addWidget(Receptkod, 0, 1);
    huvud->addWidget(etikett(this, u"Namn"_s), 1, 0);
    huvud->addWidget(Receptnamn, 1, 1);
    huvud->addWidget(version, 1, 2);
    huvud->addWidget(fargkodLabel, 2, 0);
    huvud->addWidget(fargkod, 2, 1);
    huvud->addWidget(Status, 2, 2);
    huvud->addWidget(SkyddsinfoLabel, 3, 0);
    huvud->addWidget(Skyddsinfo, 3, 1);
    huvud->addWidget(raknaom, 3, 2);
    huvud->setColumnStretch(1, 1);
    auto* hogeruppe = new QVBoxLayout;
    auto* nasta = new QHBoxLayout;
    nasta->addStretch();
    nasta->addWidget(Label10);
    nasta->addWidget(nextbatch);
    hogeruppe->addLayout(nasta);
    hogeruppe->addWidget(Frame1);
    auto* overst = new QHBoxLayout;
    overst->addLayout(huvud, 1);
    overst->addLayout(hogeruppe);

    auto* satsrutor = new QGridLayout;
    satsrutor->addWidget(etikett(this, u"Fritext"_s), 0, 0);
    satsrutor->addWidget(Fritext, 0, 1, 1, 3);
    satsrutor->addWidget(overskottLabel, 0, 4);
    satsrutor->addWidget(overskott, 0, 5);
    satsrutor->addWidget(satsviktLabel, 1, 4);
    satsrutor->addWidget(satsvikt, 1, 5);
    satsrutor->addWidget(receptviktLabel, 0, 6);
    satsrutor->addWidget(receptvikt, 0, 7);
    satsrutor->addWidget(satsviktsummaLabel, 1, 6);
    satsrutor->addWidget(satsviktsumma, 1, 7);
    satsrutor->addWidget(lagerupoption, 1, 0, 1, 2);
    satsrutor->setColumnStretch(1, 1);

    auto* paket = new QGridLayout;
    paket->addWidget(etikett(this, u"Antal"_s), 0, 2);
    paket->addWidget(etikett(this, u"Vikt Kg"_s), 0, 3);
    paket->addWidget(etikett(this, u"Tolerans gr"_s), 0, 4);
    paket->addWidget(Forpackning1, 1, 0);
    paket->addWidget(packtext1, 1, 1);
    paket->addWidget(ant1, 1, 2);
    paket->addWidget(forp1, 1, 3);
    paket->addWidget(Tol1, 1, 4);
    paket->addWidget(sum1, 1, 5);
    paket->addWidget(Forpackning2, 2, 0);
    paket->addWidget(packtext2, 2, 1);
    paket->addWidget(Ant2, 2, 2);
    paket->addWidget(forp2, 2, 3);
    paket->addWidget(tol2, 2, 4);
    paket->addWidget(sum2, 2, 5);
    paket->setColumnStretch(6, 1);

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(spararecept);
    knappar->addWidget(radera);
    knappar->addWidget(Raderasats);
    knappar->addWidget(ReceptAnm);
    knappar->addStretch();
    knappar->addWidget(Utskrift);
    knappar->addWidget(Avsluta);

    QVBoxLayout* lagg = fonsterlayout(this, titel, meny);
    lagg->addLayout(overst);
    lagg->addWidget(ingarpanel);
    lagg->addWidget(TDBGrid1, 1);
    lagg->addLayout(satsrutor);
    lagg->addLayout(paket);
    lagg->addLayout(knappar);
    lagg->addWidget(Utskriftstatus);

    connect(Receptoption, &QRadioButton::clicked, this, &recept::bytLage);
    connect(satsoption, &QRadioButton::clicked, this, &recept::bytLage);
    connect(satshistorikoption, &QRadioButton::clicked, this, &recept::bytLage);
    connect(Receptkod, &QComboBox::activated, this, &recept::Receptkod_Click);
    connect(fargkod, &QComboBox::activated, this, &recept::fargkod_Click);
    connect(spararecept, &QPushButton::clicked, this, &recept::spararecept_Click);
    connect(radera, &QPushButton::clicked, this, &recept::radera_Click);
    connect(Raderasats, &QPushButton::clicked, this, &recept::Raderasats_Click);
    connect(Utskrift, &QPushButton::clicked, this, &recept::Utskrift_Click);
    connect(raknaom, &QPushButton::clicked, this, &recept::raknaom_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(ReceptAnm, &QPushButton::clicked, this, [this] { oppnaEllerMeddela(u"ReceptAnmärkningar"_s); });
    connect(Omtapp, &QAction::triggered, this, [this] { oppnaEllerMeddela(u"Omtappning"_s); });
    connect(Skyddsin, &QAction::triggered, this, [this] { oppnaEllerMeddela(u"Skyddsinformation"_s); });
    connect(Receptutskrift, &QAction::triggered, this, [this] { receptutskrift(s_); });
    connect(ingar, &QAction::triggered, this, [this] {
        ingarpanel->show();
        pnr->setFocus();
    });
    connect(UTsk, &QPushButton::clicked, this, &recept::UTsk_Click);
    connect(Avslut, &QPushButton::clicked, ingarpanel, &QWidget::hide);
    connect(satsvikt, &QLineEdit::returnPressed, this, &recept::satsvikt_Enter);
    connect(overskott, &QLineEdit::returnPressed, this, &recept::overskott_Enter);
    connect(ant1, &QLineEdit::editingFinished, this, &recept::antal_Andrat);
    connect(Ant2, &QLineEdit::editingFinished, this, &recept::antal_Andrat);
    connect(forp1, &QLineEdit::editingFinished, this, [this] { forp_Andrat(1); });
    connect(forp2, &QLineEdit::editingFinished, this, [this] { forp_Andrat(2); });
    connect(Forpackning1, &QComboBox::activated, this, [this](int i) { Forpackning_Click(1, i); });
    connect(Forpackning2, &QComboBox::activated, this, [this](int i) { Forpackning_Click(2, i); });
    connect(Data1, &Receptmodell::cellAndrad, this, &recept::cellAndrad);

    resize(px(12300), std::max(px(8310), sizeHint().height()));
    centreraSomDenAr(this);
    nollarecept();
    bytLage();
    fyllSkyddsinfo();
    foljAktivering(this, [this] { aktiveras(); });
    avslutaAvbrutnaSatser(s_);
}

recept::~recept() {
    // A sheet still waiting in the preview no longer belongs to a batch: printing it commits nothing.
    if (vantandeSats_ && forhandsvisning_ && forhandsvisning_->operation->text() == skriv::satsutskrift)
        forhandsvisning_->operation->clear();
}

recept::Lage recept::lage() const {
    if (Receptoption->isChecked()) return Lage::Register;
    if (satshistorikoption->isChecked()) return Lage::Historik;
    return Lage::Sats;
}

// ---------------------------------------------------------------- modes and clearing

void recept::nollarecept() {
    rader_.clear();
    Data1->uppdatera();
    Utskriftstatus->clear();
    Receptnamn->clear();
    version->clear();
    for (QLineEdit* e :
         {Fritext, overskott, satsvikt, packtext1, packtext2, ant1, Ant2, forp1, forp2, Tol1, tol2})
        e->clear();
    sum1->clear();
    sum2->clear();
    Status->setChecked(false);
    Skyddsinfo->setEditText(valjKod);
    laddadSats_.clear();
    summarecept();
    const auto nasta = hamtanummerserie(s_, batchserie);
    nextbatch->setText(nasta ? QString::number(*nasta) : QString());
}

void recept::sattKolumner() {
    using K = Receptmodell;
    const Lage l = lage();
    const auto dolj = [this](int k, bool d) { TDBGrid1->setColumnHidden(k, d); };
    const auto bredd = [this](int k, int twips) { TDBGrid1->setColumnWidth(k, px(twips)); };
    dolj(K::Larm, l != Lage::Sats);
    dolj(K::Namn, l == Lage::Historik);
    dolj(K::ReceptVikt, l == Lage::Historik);
    dolj(K::Satsvikt, l == Lage::Register);
    dolj(K::SpecVikt, l != Lage::Sats);
    dolj(K::LagerSaldo, l != Lage::Sats);
    bredd(K::Larm, 500);
    bredd(K::Prodnr, 1200);
    bredd(K::Namn, l == Lage::Register ? 2800 : 2700);
    // The stock type needs room for "Uppdateras EJ"; the text gives it up in the batch mode.
    bredd(K::Text, l == Lage::Sats ? 2000 : 2800);
    bredd(K::ReceptVikt, l == Lage::Register ? 1200 : 1000);
    bredd(K::Satsvikt, l == Lage::Historik ? 1200 : 1000);
    bredd(K::SpecVikt, 1000);
    bredd(K::Lagertyp, 1400);
    bredd(K::LagerSaldo, 1100);
    switch (l) {
    case Lage::Register:
        Data1->sattLast({K::Prodnr, K::Namn, K::Text, K::ReceptVikt, K::Lagertyp}, true);
        break;
    case Lage::Sats:
        Data1->sattLast({K::Text, K::SpecVikt, K::Lagertyp}, false);
        break;
    case Lage::Historik:
        // A stored batch is shown as it was made: its weights are what a deletion gives back.
        Data1->sattLast({}, false);
        break;
    }
}

void recept::bytLage() {
    nollarecept();
    sattKolumner();
    const Lage l = lage();
    if (l == Lage::Historik) {
        satslista_ = hamtainnesats(s_);
        fyll(Receptkod, u"Välj sats"_s, satslista_);
    } else {
        receptlista_ = l == Lage::Register ? hamtainnerecept(s_) : hamtaaktivarecept(s_);
        fyll(Receptkod, u"Välj receptkod"_s, receptlista_);
        fargposter_ = hamtafargkod(s_);
        QStringList texter;
        for (const Fargpost& p : fargposter_)
            texter.append(p.text);
        fyll(fargkod, QString(), texter);
    }
    const bool reg = l == Lage::Register, sats = l == Lage::Sats, hist = l == Lage::Historik;
    fargkodLabel->setVisible(!hist);
    fargkod->setVisible(!hist);
    Status->setVisible(reg);
    radera->setVisible(reg);
    spararecept->setVisible(reg);
    raknaom->setVisible(reg);
    satsviktLabel->setVisible(sats);
    satsvikt->setVisible(sats);
    lagerupoption->setVisible(!reg);
    receptviktLabel->setVisible(!hist);
    receptvikt->setVisible(!hist);
    satsviktsummaLabel->setVisible(!reg);
    satsviktsumma->setVisible(!reg);
    overskottLabel->setVisible(sats);
    overskott->setVisible(sats);
    Raderasats->setVisible(hist);
    SkyddsinfoLabel->setVisible(reg);
    Skyddsinfo->setVisible(reg);
    ReceptAnm->setVisible(reg);
    summarecept();
}

void recept::fyllSkyddsinfo() {
    // The code at hand stays: a recipe saved after a visit to another window keeps its safety code.
    const QString nu = Skyddsinfo->currentText();
    QStringList koder;
    for (const Skyddskod& k : hamtaSIKoder(s_))
        koder.append(k.kod);
    fyll(Skyddsinfo, valjKod, koder);
    if (!nu.isEmpty()) Skyddsinfo->setEditText(nu);
}

void recept::aktiveras() {
    if (skriven_) satskommit();
    fyllSkyddsinfo();
}

// ---------------------------------------------------------------- load, save, delete

bool recept::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == Receptkod->lineEdit()) {
            if (enter) {
                ladda();
                return true;
            }
            if (!k->text().isEmpty()) nykod_ = u"Ny"_s;
        } else if (o == TDBGrid1) {
            const QModelIndex i = TDBGrid1->currentIndex();
            if (enter && i.isValid() && i.column() == Receptmodell::Prodnr) {
                produktuppslag(i.row());
                return true;
            }
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && i.isValid() &&
                lage() == Lage::Register) {
                Data1->taBort(i.row());
                summarecept();
                return true;
            }
        }
    }
    if (o == Receptkod->lineEdit() && e->type() == QEvent::KeyRelease) {
        // The package boxes offer the packages of the code as typed.
        if (!static_cast<QKeyEvent*>(e)->text().isEmpty()) fyllForpackningar();
    }
    return QWidget::eventFilter(o, e);
}

void recept::ladda() {
    Timglas timglas;
    const QString text = Receptkod->currentText();
    nollarecept();
    Laddning l;
    if (lage() == Lage::Historik) {
        if (const auto nr = satsnummerAvPost(text)) {
            l = laddasats(s_, *nr);
            if (l.hittad) laddadSats_ = *nr;
        }
    } else {
        const QString kod = receptkodAvPost(text);
        s_.aktreceptnr = kod;
        l = laddarecept(s_, kod, lage() == Lage::Sats);
    }
    if (l.hittad) {
        Receptkod->setEditText(l.huvud.receptnr);
        Receptnamn->setText(l.huvud.receptnamn);
        version->setText(l.huvud.version);
        fargkod->setEditText(l.huvud.fargkod);
        if (lage() != Lage::Historik) {
            // No package weight stored reads as an empty box rather than a weight of 0.
            if (l.huvud.stvikt1 != 0) forp1->setText(formatera(l.huvud.stvikt1, u"0.###############"));
            Status->setChecked(l.huvud.vilande);
            Skyddsinfo->setEditText(l.huvud.sikod);
        }
        rader_ = l.rader;
    }
    Data1->uppdatera();
    summarecept();
    fyllForpackningar();
    if (lage() != Lage::Historik) {
        const QString anm = hamtaanmarkning(s_, s_.aktreceptnr);
        if (anm.size() >= 2) dialog::meddelande(anm, u"OBS!"_s, dialog::Ikon::Fraga);
    }
}

void recept::Receptkod_Click(int index) {
    if (index < 0) return;
    nykod_.clear();
    Receptkod->setEditText(Receptkod->itemText(index));
    ladda();
}

void recept::fargkod_Click(int index) {
    if (index < 0 || index >= fargposter_.size()) return;
    Receptkod->setEditText(fargposter_[index].receptnr);
    ladda();
}

void recept::fyllForpackningar() {
    const QList<Forpackning> l = hamtaprodemb(s_, Receptkod->currentText());
    QStringList poster;
    toleranser_ = {0};
    for (int n = 0; n < l.size(); ++n) {
        poster.append(QString::number(n + 1) + u" - "_s + l[n].post());
        toleranser_.append(l[n].tolerans);
    }
    fyll(Forpackning1, u"Välj Förpackning"_s, poster);
    fyll(Forpackning2, u"Välj Förpackning"_s, poster);
}

void recept::bekraftaCell() {
    const QModelIndex i = TDBGrid1->currentIndex();
    if (!i.isValid()) return;
    TDBGrid1->setCurrentIndex(QModelIndex());
    TDBGrid1->setCurrentIndex(i);
}

void recept::spararecept_Click() {
    const QString kod = Receptkod->currentText();
    if (kod.isEmpty()) {
        dialog::bekrafta(u"Ingen recept kod ?"_s, u"Omöjlig updrag"_s);
        return;
    }
    if (nykod_ == u"Ny") {
        // The stored recipe that the save would replace, found as the save's delete finds it ("r1" is R1).
        bool finns = false;
        try {
            finns = receptfinns(s_, kod);
        } catch (const DbFel& e) {
            dialog::meddelande(u"Receptet kunde inte sparas, det sparade är oförändrat: "_s +
                                   meddelandetext(e),
                               u"Felmeddelande"_s, dialog::Ikon::Kritisk);
            return;
        }
        if (finns && !dialog::bekrafta(u"Vill du verkligen skriva över befintlig recept ?"_s)) return;
    }
    bekraftaCell();
    if (rader_.isEmpty()) {
        dialog::meddelande(u"Receptet har inga rader och sparades inte."_s, u"Meddelande"_s);
        return;
    }
    nykod_.clear();
    if (Receptnamn->text().size() > receptnamnLangd)
        Receptnamn->setText(Receptnamn->text().left(receptnamnLangd));
    if (fargkod->currentText().size() > fargkodLangd)
        fargkod->setEditText(fargkod->currentText().left(fargkodLangd));
    Recepthuvud h;
    h.receptnr = kod;
    h.receptnamn = Receptnamn->text();
    h.fargkod = fargkod->currentText();
    h.sikod = Skyddsinfo->currentText();
    h.vilande = Status->isChecked();
    h.stvikt1 = lasAntal(forp1->text()).value_or(0);
    try {
        Timglas timglas;
        ::spararecept(s_, h, rader_);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Receptet kunde inte sparas, det sparade är oförändrat: "_s + meddelandetext(e),
                           u"Felmeddelande"_s, dialog::Ikon::Kritisk);
        return;
    }
    rader_.clear();
    Data1->uppdatera();
    Receptkod->setEditText(QString());
    Receptnamn->clear();
    version->clear();
    Receptoption->setChecked(true);
    bytLage();
    visaKvittens(this, u"Receptet %1 är sparat."_s.arg(kod));
}

void recept::radera_Click() {
    if (!dialog::bekrafta(u"Vill du verkligen ta bort recepten ?"_s)) return;
    try {
        raderarecept(s_, Receptkod->currentText());
    } catch (const DbFel& e) {
        dialog::meddelande(u"Receptet kunde inte tas bort: "_s + meddelandetext(e), u"Felmeddelande"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    rader_.clear();
    Data1->uppdatera();
    Receptkod->setEditText(QString());
    Receptnamn->clear();
    fargkod->setEditText(QString());
    version->clear();
    summarecept();
}

void recept::Raderasats_Click() {
    if (!dialog::bekrafta(u"Vill du verkligen ta bort satsen ?"_s)) return;
    if (laddadSats_.isEmpty() || laddadSats_ != Receptkod->currentText()) {
        dialog::meddelande(u"Ladda först den sats som ska tas bort."_s);
        return;
    }
    bool raderad = false;
    try {
        Timglas timglas;
        raderad = raderasats(s_, laddadSats_, lagerupoption->isChecked());
    } catch (const Satsfel& e) {
        dialog::meddelande(
            (e.lagerKvar() ? u"Satsen kunde inte tas bort. Lagret som lades tillbaka för den dras igen nästa "
                             "gång recepthanteringen öppnas: "_s
                           : u"Satsen kunde inte tas bort, inget är ändrat: "_s) +
                meddelandetext(e),
            u"Felmeddelande"_s, dialog::Ikon::Kritisk);
        return;
    } catch (const DbFel& e) {
        dialog::meddelande(u"Satsen kunde inte tas bort, inget är ändrat: "_s + meddelandetext(e),
                           u"Felmeddelande"_s, dialog::Ikon::Kritisk);
        return;
    }
    // Another workstation deleted it first and gave its stock back: nothing more is given back here.
    if (!raderad)
        dialog::meddelande(u"Sats %1 finns inte längre, den har redan tagits bort. Inget lager har lagts "
                           "tillbaka."_s.arg(laddadSats_));
    satsnummer_ = laddadSats_.toLongLong();
    rader_.clear();
    Data1->uppdatera();
    laddadSats_.clear();
    Receptkod->setEditText(QString());
    Receptnamn->clear();
    version->clear();
    summarecept();
}

void recept::oppnaEllerMeddela(const QString& fonster) {
    // A window that does not open on its database has told the clerk why itself.
    if (!fonsterFinns(fonster))
        dialog::meddelande(u"Fönstret %1 finns inte i den här versionen av programmet."_s.arg(fonster));
    else
        oppnaFonster(fonster, s_);
}

// ---------------------------------------------------------------- batch calculation

void recept::summarecept() {
    receptvikt->setText(visaSumma(::receptviktsumma(rader_)));
    satsviktsumma->setText(visaSumma(::satsviktsumma(rader_)));
}

Forpackningsrutor recept::lasRutor() const {
    return {satsvikt->text(), ant1->text(),  forp1->text(), Tol1->text(), sum1->text(),     packtext1->text(),
            Ant2->text(),     forp2->text(), tol2->text(),  sum2->text(), packtext2->text()};
}

void recept::visaRutor(const Forpackningsrutor& f) {
    satsvikt->setText(f.satsvikt);
    ant1->setText(f.ant1);
    forp1->setText(f.forp1);
    Tol1->setText(f.tol1);
    sum1->setText(f.sum1);
    packtext1->setText(f.packtext1);
    Ant2->setText(f.ant2);
    forp2->setText(f.forp2);
    tol2->setText(f.tol2);
    sum2->setText(f.sum2);
    packtext2->setText(f.packtext2);
}

void recept::beraknavikt() {
    Forpackningsrutor f = lasRutor();
    andraForpackningsantal(f);
    visaRutor(f);
    // The calculation never runs on an extra amount that is no number.
    const auto extra = lasAntal(overskott->text());
    if (!extra) return;
    bekraftaCell();
    ::beraknavikt(rader_, onskadvikt_, *extra, lage() == Lage::Register);
    Data1->uppdatera();
    summarecept();
}

void recept::onskadViktInmatning() {
    const auto v = lasVarde(satsvikt->text());
    if (!v) return;
    onskadvikt_ = *v;
    beraknavikt();
}

void recept::satsvikt_Enter() {
    onskadViktInmatning();
}

void recept::overskott_Enter() {
    beraknavikt();
}

void recept::antal_Andrat() {
    Forpackningsrutor f = lasRutor();
    antalinmatning(f);
    visaRutor(f);
    onskadViktInmatning();
}

void recept::forp_Andrat(int rad) {
    Forpackningsrutor f = lasRutor();
    paketrad(f, rad);
    visaRutor(f);
    onskadViktInmatning();
}

void recept::Forpackning_Click(int rad, int index) {
    QComboBox* box = rad == 2 ? Forpackning2 : Forpackning1;
    if (index < 0) return;
    Forpackningsrutor f = lasRutor();
    forpackningsval(f, rad, box->itemText(index), toleranser_);
    visaRutor(f);
    onskadViktInmatning();
}

void recept::raknaom_Click() {
    satsvikt->setText(u"100"_s);
    onskadViktInmatning();
}

void recept::cellAndrad(int rad, int kolumn) {
    if (kolumn == Receptmodell::ReceptVikt) {
        summarecept();
    } else if (kolumn == Receptmodell::SpecVikt) {
        const auto extra = lasAntal(overskott->text());
        const auto onskad = extra ? onskadAvSpecvikt(rader_[rad], *extra, ::receptviktsumma(rader_))
                                  : std::optional<double>();
        if (!onskad) {
            rader_[rad].specvikt = 0;
            return;
        }
        onskadvikt_ = *onskad;
        satsvikt->setText(formatera(*onskad, u"#####.000"));
        // The grid is still inside its edit: scale once it has finished.
        QTimer::singleShot(0, this, [this] { beraknavikt(); });
    } else if (kolumn == Receptmodell::Prodnr && lage() == Lage::Register) {
        produktuppslag(rad);
    }
}

void recept::produktuppslag(int rad) {
    if (rad < 0 || rad >= rader_.size()) return;
    const QString text = rader_[rad].prodnr;
    QString svar;
    try {
        svar = hamtaprodukt(s_, text, u"Prodnummer"_s, QString());
    } catch (const DbFel& e) {
        dialog::meddelande(u"Produktregistret kan inte läsas: "_s + meddelandetext(e), u"Felmeddelande"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    if (svar == u"JA") {
        rader_[rad].prodnr = s_.aktprodnummer;
        rader_[rad].prodnamn = s_.aktprodnamn;
        emit Data1->dataChanged(Data1->index(rad, 0), Data1->index(rad, Receptmodell::Antal - 1));
    } else if (text.size() <= 16) {
        dialog::meddelande(u"Produkten finns inte registrerad !!!"_s, u"Varning!"_s, dialog::Ikon::Kritisk);
    }
}

// ---------------------------------------------------------------- printouts and the batch commit

Satsarkdata recept::satsarkdata() const {
    Satsarkdata d;
    d.receptblad = lage() == Lage::Register;
    d.satsnummer = satsnummer_;
    d.receptkod = Receptkod->currentText();
    d.receptnamn = Receptnamn->text();
    d.version = version->text();
    d.fritext = Fritext->text();
    d.overskott = overskott->text();
    d.satsvikt = satsvikt->text();
    d.receptvikt = receptvikt->text();
    d.packtext1 = packtext1->text();
    d.ant1 = ant1->text();
    d.forp1 = forp1->text();
    d.tol1 = Tol1->text();
    d.packtext2 = packtext2->text();
    d.ant2 = Ant2->text();
    d.forp2 = forp2->text();
    d.tol2 = tol2->text();
    d.rader = rader_;
    return d;
}

void recept::Utskrift_Click() {
    const Lage l = lage();
    const auto vikt = lasAntal(satsvikt->text());
    // A stored batch is reprinted as it was stored: its weight box is hidden in the history.
    const bool historik = l == Lage::Historik && !laddadSats_.isEmpty();
    if (l != Lage::Register && !historik && !(vikt && *vikt > 0)) {
        if (l == Lage::Historik) {
            dialog::meddelande(u"Ladda först den sats som ska skrivas ut."_s);
            return;
        }
        const QString text = satsvikt->text().trimmed();
        const QString varfor = text.isEmpty() ? u"ingen satsvikt är angiven"_s
                               : !vikt        ? u"\"%1\" är ingen vikt"_s.arg(text)
                                              : u"satsvikten måste vara större än 0"_s;
        dialog::meddelande(u"Satsen skrivs inte ut: %1. Skriv önskad satsvikt i kg, större än 0, eller välj "
                           "förpackningar."_s.arg(varfor));
        satsvikt->setFocus();
        return;
    }
    // The batch is the weight the box shows, typed with Enter or not: the lines are scaled to it as Enter
    // scales them, so that the sheet, the archive and the stock drawn all hold the same batch.
    if (l == Lage::Sats) satsvikt_Enter();
    bekraftaCell();
    if (historik)
        satsnummer_ = laddadSats_.toLongLong();
    else if (l == Lage::Sats)
        satsnummer_ = hamtanummerserie(s_, batchserie).value_or(0);
    skriv* f = skriv::visa(s_);
    if (!f) return;
    Satsarkdata d = satsarkdata();
    if (historik && d.satsvikt.isEmpty()) d.satsvikt = formatera(::satsviktsumma(rader_), u"######.000");
    ritaSatsark(s_, *f->vsPrinter, d);
    if (l != Lage::Sats) return;
    // The sheet is drawn: it waits for its print as this batch.
    vantandeArk_ = d;
    vantandeSats_ =
        Sats{Receptkod->currentText(), Receptnamn->text(), lasAntal(overskott->text()).value_or(0), rader_};
    skriven_ = false;
    f->operation->setText(skriv::satsutskrift);
    if (forhandsvisning_ != f) {
        forhandsvisning_ = f;
        connect(f, &skriv::satsutskriftSkrivs, this, &recept::satsutskriftSkrivs, Qt::DirectConnection);
        connect(f, &skriv::satsutskriftPagar, this, &recept::satsutskriftPagar);
        connect(f, &skriv::satsutskriftMisslyckades, this, &recept::satsutskriftMisslyckades,
                Qt::DirectConnection);
    }
}

void recept::satsutskriftSkrivs(bool& ok) {
    if (!vantandeSats_) return;
    try {
        satsnummer_ = tasatsnummer(s_);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Satsen fick inget nummer och skrivs inte ut: "_s + meddelandetext(e),
                           u"Felmeddelande"_s, dialog::Ikon::Kritisk);
        ok = false;
        return;
    }
    // The paper carries the number the batch is stored under.
    vantandeArk_.satsnummer = satsnummer_;
    ritaSatsark(s_, *forhandsvisning_->vsPrinter, vantandeArk_);
}

void recept::satsutskriftMisslyckades() {
    if (!vantandeSats_ || satsnummer_ <= 0) return;
    // The sheet was not printed: the batch keeps waiting in the preview, and its number goes back to the
    // series unless another workstation has taken a number since (then it stays a gap).
    try {
        minskaserie(s_, batchserie, satsnummer_);
    } catch (const DbFel&) {
        // The number stays used: a gap in the series, never a number given out twice.
    }
}

void recept::satsutskriftPagar() {
    if (!vantandeSats_) return;
    skriven_ = true;
    Utskriftstatus->setText(skriv::satsutskriftpagar);
    QTimer::singleShot(0, this, [this] {
        if (skriven_) satskommit();
    });
}

void recept::satskommit() {
    if (!skriven_ || !vantandeSats_) return;
    skriven_ = false;
    const Sats sats = *vantandeSats_;
    vantandeSats_.reset();
    {
        Timglas timglas;
        try {
            sparasats(s_, satsnummer_, sats, lagerupoption->isChecked());
        } catch (const Satsfel& e) {
            Utskriftstatus->clear();
            dialog::meddelande(
                (e.lagerKvar() ? u"Sats %1 kunde inte sparas. Lagret som drogs för den läggs tillbaka nästa "
                                 "gång recepthanteringen öppnas: "_s
                               : u"Sats %1 kunde inte sparas och inget lager har dragits: "_s)
                        .arg(satsnummer_) +
                    meddelandetext(e),
                u"Felmeddelande"_s, dialog::Ikon::Kritisk);
            return;
        } catch (const DbFel& e) {
            Utskriftstatus->clear();
            dialog::meddelande(u"Sats %1 kunde inte sparas och inget lager har dragits: "_s.arg(satsnummer_) +
                                   meddelandetext(e),
                               u"Felmeddelande"_s, dialog::Ikon::Kritisk);
            return;
        }
    }
    nollarecept();
    Utskriftstatus->clear();
}

void recept::UTsk_Click() {
    ingarIRecept(s_, pnr->text());
}
