#include "recipes/fonster/omtappning.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonsterdelar.h"
#include "core/produkt.h"
#include "core/talformat.h"
#include "printing/forhandsgranskning.h"
#include "products/fonster/fonsterstod.h"
#include "recipes/satsberakning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString fritext = u"Fritext läge"_s;
const QString valjEmballage = u"Välj emballage"_s;

QComboBox* lista(QWidget* f, const QString& namn, int bredd) {
    auto* c = namngiven(new QComboBox(f), namn);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(px(bredd));
    return c;
}

void fyll(QComboBox* c, const QString& prompt, const QStringList& poster) {
    c->blockSignals(true);
    c->clear();
    c->addItems(poster);
    c->setCurrentIndex(-1);
    c->blockSignals(false);
    c->setEditText(prompt);
}

void fel(const QString& vad, const DbFel& e) {
    dialog::meddelande(vad + e.text(), u"Felmeddelande"_s, dialog::Ikon::Kritisk);
}

} // namespace

Omtappning::Omtappning(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Omtappning"_s);
    setWindowTitle(u"Omtappning"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Omtappningsorder"_s, u"titel"_s);
    Medd = namngiven(new QLabel(this), u"Medd"_s);
    QFont stor = Medd->font();
    stor.setPointSizeF(13.5);
    stor.setBold(true);
    Medd->setFont(stor);

    Receptkod = lista(this, u"Receptkod"_s, 2715);
    Receptkod->lineEdit()->installEventFilter(this);
    receptnamnr = namngiven(new QLabel(this), u"receptnamnr"_s);
    synprodnr = namngiven(new QLineEdit(this), u"synprodnr"_s);
    synprodnr->setMaxLength(20);
    synprodnr->setMinimumWidth(px(2055));
    Spara = knapp(this, u"Spara"_s, u"Spara synonym"_s);
    synonym = namngiven(new QLabel(this), u"synonym"_s);
    QFont fet = synonym->font();
    fet.setBold(true);
    synonym->setFont(fet);
    enhet = lista(this, u"enhet"_s, 3015);
    antal = namngiven(new QLineEdit(this), u"antal"_s);
    vikt = namngiven(new QLineEdit(this), u"vikt"_s);
    vikt->installEventFilter(this);
    tolerans = namngiven(new QLineEdit(this), u"tolerans"_s);
    specvikt = namngiven(new QCheckBox(u"Specialvikt"_s, this), u"specvikt"_s);
    emballage = lista(this, u"emballage"_s, 2715);
    ovrigt = namngiven(new QLineEdit(this), u"ovrigt"_s);
    ejstandard = namngiven(new QCheckBox(u"Ej standardetikett"_s, this), u"ejstandard"_s);
    hardare = namngiven(new QLineEdit(this), u"hardare"_s);
    hvikt = namngiven(new QLineEdit(this), u"hvikt"_s);
    Forpackning = lista(this, u"Forpackning"_s, 2655);
    Forpackning->setEditText(u"Välj recept"_s);
    Check1 = namngiven(new QCheckBox(u"Emballage register underhåll"_s, this), u"Check1"_s);

    embunderhall = namngiven(new QGroupBox(u"Recept"_s, this), u"embunderhall"_s);
    fvikt = namngiven(new QLineEdit(embunderhall), u"fvikt"_s);
    femb = lista(embunderhall, u"femb"_s, 1575);
    ftol = namngiven(new QLineEdit(embunderhall), u"ftol"_s);
    fradera = knapp(embunderhall, u"fradera"_s, u"Radera"_s);
    fspar = knapp(embunderhall, u"fspar"_s, u"Spara"_s);
    auto* ram = new QGridLayout(embunderhall);
    auto* rubrik = new QLabel(u"Registerunderhåll"_s, embunderhall);
    rubrik->setFont(fet);
    ram->addWidget(rubrik, 0, 0, 1, 3);
    ram->addWidget(new QLabel(u"Vikt"_s, embunderhall), 1, 0);
    ram->addWidget(new QLabel(u"Emballagetyp"_s, embunderhall), 1, 1);
    ram->addWidget(new QLabel(u"Tolerans g"_s, embunderhall), 1, 2);
    ram->addWidget(fvikt, 2, 0);
    ram->addWidget(femb, 2, 1);
    ram->addWidget(ftol, 2, 2);
    ram->addWidget(fradera, 3, 0);
    ram->addWidget(fspar, 3, 2);
    embunderhall->hide();

    utskrift = knapp(this, u"utskrift"_s, u"Utskrift"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    SIText = namngiven(new QLabel(this), u"SIText"_s);
    SIText->setWordWrap(true);
    versionsdelar(this, s_, ver, client, namn, rakenid);

    // Layout: the order's boxes on the left, the synonym, packages and buttons on the right.
    auto* vanster = new QFormLayout;
    vanster->addRow(u"Receptkod"_s, Receptkod);
    vanster->addRow(u"Namn"_s, receptnamnr);
    vanster->addRow(u"Omtappas från"_s, enhet);
    vanster->addRow(u"Antal"_s, antal);
    auto* viktrad = new QHBoxLayout;
    viktrad->addWidget(vikt);
    viktrad->addWidget(new QLabel(u"KG   ±"_s, this));
    viktrad->addWidget(tolerans);
    viktrad->addWidget(new QLabel(u"gr"_s, this));
    vanster->addRow(u"Vikt"_s, viktrad);
    vanster->addRow(QString(), specvikt);
    vanster->addRow(u"Emballage"_s, emballage);
    vanster->addRow(u"Övrigt"_s, ovrigt);
    vanster->addRow(QString(), ejstandard);
    vanster->addRow(u"Härdare"_s, hardare);
    auto* hviktrad = new QHBoxLayout;
    hviktrad->addWidget(hvikt);
    hviktrad->addWidget(new QLabel(u"kilo"_s, this));
    vanster->addRow(u"Vikt"_s, hviktrad);

    auto* hoger = new QVBoxLayout;
    auto* synform = new QFormLayout;
    auto* synrad = new QHBoxLayout;
    synrad->addWidget(synprodnr);
    synrad->addWidget(Spara);
    synform->addRow(u"Produkt synonym (prod.nr.)"_s, synrad);
    synform->addRow(u"Namn"_s, synonym);
    hoger->addLayout(synform);
    hoger->addStretch();
    hoger->addWidget(Forpackning);
    hoger->addWidget(Check1);
    hoger->addWidget(embunderhall);
    hoger->addStretch();
    hoger->addWidget(utskrift);
    hoger->addWidget(Avsluta);

    auto* mitt = new QHBoxLayout;
    mitt->addLayout(vanster, 1);
    mitt->addLayout(hoger);
    QVBoxLayout* lagg = fonsterlayout(this, titel);
    lagg->addWidget(Medd, 0, Qt::AlignRight);
    lagg->addLayout(mitt);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver);
    nere->addWidget(SIText, 1);
    lagg->addLayout(nere);

    connect(titel, &QPushButton::clicked, this, &Omtappning::titel_Click);
    connect(Receptkod, &QComboBox::activated, this, &Omtappning::valjRecept);
    connect(Forpackning, &QComboBox::activated, this, &Omtappning::Forpackning_Click);
    connect(Forpackning, &QComboBox::editTextChanged, this, &Omtappning::Forpackning_Andrad);
    connect(Check1, &QCheckBox::clicked, this, &Omtappning::Check1_Click);
    connect(fspar, &QPushButton::clicked, this, &Omtappning::fspar_Click);
    connect(fradera, &QPushButton::clicked, this, &Omtappning::fradera_Click);
    connect(Spara, &QPushButton::clicked, this, &Omtappning::Spara_Click);
    connect(utskrift, &QPushButton::clicked, this, &Omtappning::utskrift_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    recept_ = hamtaReceptposter(s_);
    QStringList koder;
    for (const Receptpost& r : recept_)
        koder.append(r.kod);
    fyll(Receptkod, u"Välj receptkod"_s, koder);
    const QStringList emb = hamptaemballage(s_);
    for (QComboBox* c : {enhet, emballage, femb})
        fyll(c, valjEmballage, emb);
    skyddskoder_ = hamtaSIKoder(s_);

    resize(px(10245), std::max(px(6630), sizeHint().height()));
    centreraSomDenAr(this);
    foljAktivering(this, [this] { aktiveras(); });
}

bool Omtappning::fritextlage() const {
    return Medd->text() == fritext;
}

void Omtappning::aktiveras() {
    skyddskoder_ = hamtaSIKoder(s_);
}

bool Omtappning::eventFilter(QObject* o, QEvent* e) {
    if (o == Receptkod->lineEdit()) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                valjRecept();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && embunderhall->isHidden()) {
            Check1->setChecked(false);
        }
    } else if (o == vikt && e->type() == QEvent::FocusOut) {
        vikt_LostFocus();
    }
    return QWidget::eventFilter(o, e);
}

void Omtappning::fyllForpackningar() {
    const QList<::Forpackning> l = hamtaprodemb(s_, Receptkod->currentText());
    QStringList poster;
    toleranser_ = {0};
    for (int n = 0; n < l.size(); ++n) {
        poster.append(QString::number(n + 1) + u" - "_s + l[n].post());
        toleranser_.append(l[n].tolerans);
    }
    Forpackning->blockSignals(true);
    Forpackning->clear();
    Forpackning->addItems(poster);
    Forpackning->setCurrentIndex(-1);
    Forpackning->blockSignals(false);
}

void Omtappning::valjRecept() {
    const QString kod = Receptkod->currentText();
    const auto r = hamptarecept(s_, kod);
    QString sikod;
    if (r) {
        receptnamnr->setText(r->namn);
        sikod = r->sikod;
    }
    SIText->clear();
    for (const Skyddskod& k : skyddskoder_)
        if (!sikod.isEmpty() && k.kod == sikod) SIText->setText(k.text);
    const QString syn = hamptasysprodnr(s_, kod);
    embunderhall->setTitle(kod);
    if (Check1->isChecked()) embunderhall->hide();
    for (QLineEdit* e : {tolerans, fvikt, ftol})
        e->clear();
    femb->setEditText(QString());
    fyllForpackningar();
    Forpackning->setEditText(u"Välj Förpackning"_s);
    if (syn == finnsEj) {
        synonym->setText(finnsEj);
        synprodnr->clear();
        return;
    }
    synprodnr->setText(syn);
    QString svar;
    try {
        svar = hamtaprodukt(s_, syn, u"Prodnummer"_s, QString());
    } catch (const DbFel&) {
        svar = finnsEj;
    }
    if (svar != u"JA") {
        synonym->setText(finnsEj);
        return;
    }
    synonym->setText(s_.aktprodnamn);
    QString namnet;
    for (const Receptpost& p : recept_)
        if (p.kod == kod) namnet = p.namn;
    receptnamnr->setText(namnet);
}

void Omtappning::Forpackning_Andrad(const QString& text) {
    emballage->setEditText(text);
    const qsizetype kg = text.indexOf(u"Kg"_s);
    vikt->setText(kg < 0 ? QString() : text.left(kg));
}

void Omtappning::Forpackning_Click(int index) {
    if (index < 0) return;
    const Forpackningspost p = tolkaForpackning(Forpackning->itemText(index));
    if (p.emb) emballage->setEditText(*p.emb);
    if (p.vikt) vikt->setText(*p.vikt);
    if (p.plats) tolerans->setText(toleranstext(toleranser_, *p.plats));
    vikt_LostFocus();
    if (!embunderhall->isHidden()) {
        fvikt->setText(vikt->text());
        femb->setEditText(emballage->currentText());
        ftol->setText(tolerans->text());
    }
}

void Omtappning::vikt_LostFocus() {
    if (ledandeTal(tolerans->text()) != 0) return;
    if (const auto v = lasVarde(vikt->text())) tolerans->setText(QString::number(standardtolerans(*v)));
}

void Omtappning::Check1_Click() {
    if (Check1->isChecked()) {
        femb->setEditText(QString());
        fvikt->clear();
        embunderhall->show();
    } else {
        embunderhall->hide();
    }
}

bool Omtappning::lasForpackning(double& v, double& tol) {
    const auto a = lasAntal(fvikt->text()), b = lasAntal(ftol->text());
    if (!a || !b) {
        dialog::meddelande(u"Vikt och tolerans skrivs som tal, till exempel 2,5."_s);
        return false;
    }
    v = *a;
    tol = *b;
    return true;
}

void Omtappning::fspar_Click() {
    double v = 0, tol = 0;
    if (!lasForpackning(v, tol)) return;
    try {
        sparaforpackning(s_, embunderhall->title(), v, femb->currentText(), tol);
    } catch (const DbFel& e) {
        fel(u"Förpackningen kunde inte sparas: "_s, e);
        return;
    }
    forpackningarAndrade();
}

void Omtappning::forpackningarAndrade() {
    fyllForpackningar();
    Forpackning->setEditText(u"Välj Emballage"_s);
    fvikt->clear();
    femb->setEditText(QString());
    ftol->clear();
}

void Omtappning::fradera_Click() {
    double v = 0, tol = 0;
    if (!lasForpackning(v, tol)) return;
    try {
        raderaforpackning(s_, embunderhall->title(), v, femb->currentText());
    } catch (const DbFel& e) {
        fel(u"Förpackningen kunde inte tas bort: "_s, e);
        return;
    }
    forpackningarAndrade();
}

void Omtappning::Spara_Click() {
    try {
        sparasynonym(s_, Receptkod->currentText(), synprodnr->text());
    } catch (const DbFel& e) {
        fel(u"Synonymen kunde inte sparas: "_s, e);
        return;
    }
    Receptkod->setEditText(QString());
    synprodnr->clear();
}

void Omtappning::titel_Click() {
    if (!fritextlage()) {
        Medd->setText(fritext);
        fspar->hide();
    } else {
        Medd->clear();
        fspar->show();
    }
}

void Omtappning::utskrift_Click() {
    Omtappningsorder o;
    o.produkt = fritextlage() ? Receptkod->currentText() : receptnamnr->text();
    o.franProdukt = fritextlage() ? synprodnr->text() : synonym->text();
    o.enhet = enhet->currentText();
    o.antal = antal->text();
    o.vikt = vikt->text();
    o.tolerans = tolerans->text();
    o.specvikt = specvikt->isChecked();
    o.emballage = emballage->currentText();
    o.ovrigt = ovrigt->text();
    o.ejstandard = ejstandard->isChecked();
    o.hardare = hardare->text();
    o.hvikt = hvikt->text();
    o.skyddstext = SIText->text();
    if (Rityta* c = forhandsgranskning(s_)) ritaOmtappning(s_, *c, o);
}
