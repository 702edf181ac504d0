/*
 * Edits an import routine and runs the price import with it, showing each line in the same boxes
 * the user types in. Since a run overwrites those boxes, forekorning_ keeps what they held before;
 * varde prefers the kept value, and rutinen and starta_Click read the boxes through it.
 * Importrutin carries the settings between window and storage: rutinen gathers them and visaRutin
 * shows them. korPrisimport gets the window itself and reports back through visaRad and forlopp.
 * kor_ marks a run in progress and blocks a second start and a close.
 */
#include "imports/fonster/standardimport.h"

#include "core/dialoger.h"
#include "core/falt.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/talruta.h"
#include "core/talformat.h"
#include "imports/fonster/behorighet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit* ruta(QWidget* p, const QString& namn, int bredd = 0) {
    auto* e = namngiven(new QLineEdit(p), namn);
    // A given width is fixed; with none the box is at least 170 wide and may grow with its column.
    if (bredd > 0)
        e->setFixedWidth(bredd);
    else
        e->setMinimumWidth(170);
    return e;
}
QLineEdit* posruta(QWidget* p, const QString& namn) {
    return ruta(p, namn, 48);
}
QComboBox* kallista(QWidget* p, const QString& namn, const QStringList& varden) {
    auto* c = namngiven(new QComboBox(p), namn);
    // Editable, and read through its text instead of its index, so a routine can hold a source
    // that is not among the listed choices.
    c->setEditable(true);
    c->addItems(varden);
    c->setCurrentIndex(0);
    c->setMinimumWidth(150);
    return c;
}
QLabel* rubrik(QWidget* p, const QString& text) {
    auto* l = new QLabel(text, p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Standardimport::Standardimport(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(u"Standardimport"_s);
    setWindowTitle(u" "_s);
    // The title bar is asked for without a close button, which leaves Avsluta as the window's own
    // way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    titel = bannerknapp(this, s_.programtitel + u" - Importparametrar"_s, u"titel"_s);

    // The file settings.
    rutinnamn = kallista(this, u"rutinnamn"_s, listaImportrutiner(s_));
    // Starts with no routine chosen; kallista had selected the first one, which would look loaded
    // although its settings were not.
    rutinnamn->setCurrentIndex(-1);
    rutinnamn->setMinimumWidth(220);
    // Without this, Enter in the name box could add the typed text to the list as if it were a
    // stored routine.
    rutinnamn->setInsertPolicy(QComboBox::NoInsert);
    filename = ruta(this, u"filename"_s, 220);
    momsoption = namngiven(new QCheckBox(u"Priset inkl.moms"_s, this), u"momsoption"_s);
    prisoreoption = namngiven(new QCheckBox(u"Priset i öre"_s, this), u"prisoreoption"_s);
    prisfaktoroption =
        namngiven(new QCheckBox(u"Capris delas med prisfaktor"_s, this), u"prisfaktoroption"_s);
    auto* filram = new QGridLayout;
    filram->addWidget(new QLabel(u"Rutin namn"_s, this), 0, 0);
    filram->addWidget(rutinnamn, 0, 1);
    filram->addWidget(momsoption, 0, 2);
    filram->addWidget(new QLabel(u"Filnamn"_s, this), 1, 0);
    filram->addWidget(filename, 1, 1);
    filram->addWidget(prisoreoption, 1, 2);
    filram->addWidget(prisfaktoroption, 2, 2);
    filram->setColumnStretch(3, 1);

    // The product fields, one row each: caption, box, source list, start position and length.
    Prodnr = ruta(this, u"Prodnr"_s);
    prefix = ruta(this, u"prefix"_s, 60);
    Prodnamn = ruta(this, u"Prodnamn"_s);
    Inpris = ruta(this, u"Inpris"_s);
    Grundpris = ruta(this, u"Grundpris"_s);
    Grundrab = ruta(this, u"Grundrab"_s);
    Prisfaktor = ruta(this, u"Prisfaktor"_s);
    Antal = ruta(this, u"Antal"_s);
    Antiforp = ruta(this, u"Antiförp"_s);
    Prodgrl = ruta(this, u"Prodgrl"_s);
    grupprefix = ruta(this, u"grupprefix"_s);
    Enhet = ruta(this, u"Enhet"_s);
    vikt = ruta(this, u"vikt"_s);
    Konto = ruta(this, u"Konto"_s);
    Eankod = ruta(this, u"Eankod"_s);
    Bestnr = ruta(this, u"Bestnr"_s);
    Bestpunkt = ruta(this, u"Bestpunkt"_s);
    Lageradress = ruta(this, u"Lageradress"_s);
    Leverantor = ruta(this, u"Leverantör"_s);
    Leverantor->setMaxLength(30);
    Enhet->setMaxLength(5);
    Konto->setMaxLength(5);
    Prodgrl->setMaxLength(5);
    inpriscombo = kallista(this, u"inpriscombo"_s, inpriskallor());
    prisfaktcombo = kallista(this, u"prisfaktcombo"_s, faltkallor());
    anticombo = kallista(this, u"anticombo"_s, faltkallor());
    prodgrcombo = kallista(this, u"prodgrcombo"_s, faltkallor());
    enhetscombo = kallista(this, u"enhetscombo"_s, faltkallor());
    kontocombo = kallista(this, u"kontocombo"_s, kontokallor());
    pdnst = posruta(this, u"pdnst"_s);
    pdnl = posruta(this, u"pdnl"_s);
    pdnamnst = posruta(this, u"pdnamnst"_s);
    pdnamnl = posruta(this, u"pdnamnl"_s);
    inprst = posruta(this, u"inprst"_s);
    inprl = posruta(this, u"inprl"_s);
    gprisst = posruta(this, u"gprisst"_s);
    gprisl = posruta(this, u"gprisl"_s);
    prisfaktst = posruta(this, u"prisfaktst"_s);
    prisfaktl = posruta(this, u"prisfaktl"_s);
    antist = posruta(this, u"antist"_s);
    antil = posruta(this, u"antil"_s);
    prgruppst = posruta(this, u"prgruppst"_s);
    prgruppl = posruta(this, u"prgruppl"_s);
    enhetst = posruta(this, u"enhetst"_s);
    enhetl = posruta(this, u"enhetl"_s);
    eanst = posruta(this, u"eanst"_s);
    eanl = posruta(this, u"eanl"_s);

    auto* falt = new QGridLayout;
    falt->setHorizontalSpacing(8);
    falt->setVerticalSpacing(4);
    falt->addWidget(rubrik(this, u"Start pos."_s), 0, 3);
    falt->addWidget(rubrik(this, u"Len"_s), 0, 4);
    // One line of the field grid. A null pointer means the product field has no such cell, and the
    // loop below leaves that place empty.
    struct Rad {
        const char* text;
        QLineEdit* ruta;
        QComboBox* kalla;
        QLineEdit* start;
        QLineEdit* langd;
    };
    // The order here is the order on screen. The captions are plain UTF-8 bytes, which is why the
    // loop turns them into text with fromUtf8.
    const Rad rader[] = {
        {"Produktnr.", Prodnr, nullptr, pdnst, pdnl},
        {"Produktnamn", Prodnamn, nullptr, pdnamnst, pdnamnl},
        {"Inpris", Inpris, inpriscombo, inprst, inprl},
        {"Grundpris", Grundpris, nullptr, gprisst, gprisl},
        {"Grund Rabatt", Grundrab, nullptr, nullptr, nullptr},
        {"Prisfaktor", Prisfaktor, prisfaktcombo, prisfaktst, prisfaktl},
        {"Antal", Antal, nullptr, nullptr, nullptr},
        {"Antal i förp.", Antiforp, anticombo, antist, antil},
        {"Produkt grupp", Prodgrl, prodgrcombo, prgruppst, prgruppl},
        {"Grupp prefix", grupprefix, nullptr, nullptr, nullptr},
        {"Enhet", Enhet, enhetscombo, enhetst, enhetl},
        {"Vikt", vikt, nullptr, nullptr, nullptr},
        {"Konto", Konto, kontocombo, nullptr, nullptr},
        {"Eankod", Eankod, nullptr, eanst, eanl},
        {"Beställningnr", Bestnr, nullptr, nullptr, nullptr},
        {"Best.punkt", Bestpunkt, nullptr, nullptr, nullptr},
        {"Lageradress", Lageradress, nullptr, nullptr, nullptr},
        {"Leverantör", Leverantor, nullptr, nullptr, nullptr},
    };
    // Row 0 holds the headings, so the first product field lands on row 1.
    int r = 1;
    for (const Rad& rad : rader) {
        falt->addWidget(new QLabel(QString::fromUtf8(rad.text), this), r, 0);
        falt->addWidget(rad.ruta, r, 1);
        if (rad.kalla) falt->addWidget(rad.kalla, r, 2);
        if (rad.start) falt->addWidget(rad.start, r, 3);
        if (rad.langd) falt->addWidget(rad.langd, r, 4);
        ++r;
    }
    // The product-number prefix stands beside the number under its own caption.
    auto* prefixrad = new QHBoxLayout;
    prefixrad->addWidget(new QLabel(u"Lägg till prefex"_s, this));
    prefixrad->addWidget(prefix);
    prefixrad->addStretch();
    // Cell 1, 2 is free because "Produktnr." comes first in the table and has no source list.
    // Moving that line, or giving it a list, would put two things in one cell.
    falt->addLayout(prefixrad, 1, 2);

    // The price lists.
    utpris1st = posruta(this, u"utpris1st"_s);
    utpris1l = posruta(this, u"utpris1l"_s);
    auto* listor = new QGridLayout;
    listor->setHorizontalSpacing(8);
    listor->setVerticalSpacing(4);
    listor->addWidget(rubrik(this, u"Prislista"_s), 0, 0);
    listor->addWidget(rubrik(this, u"Utpris"_s), 0, 1);
    listor->addWidget(rubrik(this, u"TG %"_s), 0, 3);
    listor->addWidget(rubrik(this, u"Start pos."_s), 0, 4);
    listor->addWidget(rubrik(this, u"Len"_s), 0, 5);
    listor->addWidget(rubrik(this, u"Minst tg"_s), 2, 3);
    listor->addWidget(rubrik(this, u"Rabatt"_s), 2, 4);
    // The arrays are indexed by the price list's own number, 1 to 7, here and in the loops that
    // read them.
    for (int n = 1; n <= 7; ++n) {
        Utpris[n] = ruta(this, u"Utpris%1"_s.arg(n), 90);
        priscombo[n] = kallista(this, u"pris%1combo"_s.arg(n),
                                n == 1   ? pris1kallor()
                                : n == 7 ? pris7kallor()
                                         : pris2till6kallor());
        Teckningsgrad[n] = ruta(this, u"Teckningsgrad%1"_s.arg(n), 56);
        // Row 2 is taken by the headings "Minst tg" and "Rabatt", so list 1 stands on row 1, list
        // 2 on row 3 and list 7 on row 8.
        const int rad = n == 1 ? 1 : n + 1;
        listor->addWidget(new QLabel(QString::number(n), this), rad, 0);
        listor->addWidget(Utpris[n], rad, 1);
        listor->addWidget(priscombo[n], rad, 2);
        listor->addWidget(Teckningsgrad[n], rad, 3);
        // List 1 alone has a start position and a length in the file. The others have a discount
        // box in that column, so rabb[1] is not created here and loops over rabb must begin at 2.
        if (n == 1) {
            listor->addWidget(utpris1st, rad, 4);
            listor->addWidget(utpris1l, rad, 5);
        } else {
            rabb[n] = ruta(this, u"rabb%1"_s.arg(n), 56);
            listor->addWidget(rabb[n], rad, 4);
        }
    }

    auto* ram = namngiven(new QGroupBox(u"Bearbetningstyp"_s, this), u"Bearbetningstyp"_s);
    Prisuppdatering = namngiven(new QRadioButton(u"Prisuppdatering"_s, ram), u"Prisuppdatering"_s);
    Nyupplaggningar = namngiven(new QRadioButton(u"Nyuppläggningar"_s, ram), u"Nyupplaggningar"_s);
    // The group makes the two choices exclude each other; visaRutin has to lift that for a moment
    // to show a routine with neither.
    bearbetning_ = new QButtonGroup(this);
    bearbetning_->addButton(Prisuppdatering);
    bearbetning_->addButton(Nyupplaggningar);
    auto* ramlagg = new QVBoxLayout(ram);
    ramlagg->addWidget(Prisuppdatering);
    ramlagg->addWidget(Nyupplaggningar);

    Spara = knapp(this, u"Spara"_s, u"Spara"_s);
    starta = knapp(this, u"starta"_s, u"Starta"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    med = namngiven(new QLabel(this), u"med"_s);
    forloppet = namngiven(new QProgressBar(this), u"forlopp"_s);
    // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would make Qt show a moving busy bar
    // before anything has started.
    forloppet->setRange(0, 1);
    forloppet->setValue(0);
    forloppet->setTextVisible(false);
    Logo = namngiven(new QLabel(s_.ftglogonamn, this), u"Logo"_s);
    QFont lf = Logo->font();
    lf.setPointSizeF(lf.pointSizeF() * 1.6);
    lf.setBold(true);
    Logo->setFont(lf);
    Logo->setStyleSheet(u"color: #808080;"_s);
    Logo->setAlignment(Qt::AlignCenter);
    Ybegin = namngiven(new QLabel(s_.arsborjan, this), u"Ybegin"_s);
    Yend = namngiven(new QLabel(s_.arsslut, this), u"Yend"_s);

    auto* hoger = new QVBoxLayout;
    hoger->addLayout(filram);
    hoger->addSpacing(8);
    hoger->addLayout(listor);
    hoger->addStretch();
    auto* knapprad = new QHBoxLayout;
    knapprad->addWidget(ram);
    knapprad->addStretch();
    auto* knappar = new QGridLayout;
    knappar->addWidget(med, 0, 0);
    knappar->addWidget(Spara, 0, 1);
    knappar->addWidget(starta, 0, 2);
    knappar->addWidget(Avsluta, 0, 3);
    knappar->addWidget(forloppet, 1, 0, 1, 4);
    knapprad->addLayout(knappar);
    hoger->addLayout(knapprad);
    auto* logo = new QVBoxLayout;
    logo->addWidget(Logo);
    auto* ar = new QHBoxLayout;
    ar->addStretch();
    ar->addWidget(Ybegin);
    ar->addWidget(new QLabel(u"–"_s, this));
    ar->addWidget(Yend);
    ar->addStretch();
    logo->addLayout(ar);
    hoger->addLayout(logo);

    auto* delar = new QHBoxLayout;
    delar->setSpacing(24);
    delar->addLayout(falt);
    delar->addLayout(hoger, 1);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addLayout(delar);

    // Fills the boxes with a new routine's settings, then blanks the name. It must come after the
    // widgets are created, since visaRutin writes to nearly all the input boxes, and it runs
    // before the signals below are connected.
    visaRutin(nyImportrutin());
    rutinnamn->setEditText(QString());

    // activated comes only from a choice by the user, so visaRutin can set the name without
    // loading the routine a second time. The name is taken from the chosen item, not from the edit
    // text.
    connect(rutinnamn, &QComboBox::activated, this,
            [this](int i) { rutinnamn_Click(rutinnamn->itemText(i)); });
    // Key presses in an editable combo box normally reach its inner line edit, so the filter is
    // put on both.
    rutinnamn->installEventFilter(this);
    if (rutinnamn->lineEdit()) rutinnamn->lineEdit()->installEventFilter(this);
    connect(Spara, &QPushButton::clicked, this, &Standardimport::Spara_Click);
    connect(starta, &QPushButton::clicked, this, &Standardimport::starta_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    // A box the user types in holds the value from then on, not the one it had before a run.
    for (QLineEdit* e : arbetsrutor())
        connect(e, &QLineEdit::textEdited, this, [this, e] { forekorning_.remove(e); });
    for (QLineEdit* e : {Antal, Bestpunkt, vikt})
        foljTalruta(e, s_);
    connect(Prisfaktor, &QLineEdit::textChanged, this, [this] {
        if (!Antal->text().isEmpty()) rensaTalruta(Prisfaktor, s_);
    });
    // Spaces are removed before the number is read, so "1 250" counts as 1250 and is shown with
    // two decimals. Text that cannot be read as a number is left as typed. The check runs when the
    // box is left or Enter is pressed, not while the user types.
    connect(Inpris, &QLineEdit::editingFinished, this, [this] {
        double d = 0;
        QString t = Inpris->text();
        t.remove(u' ');
        if (!t.isEmpty() && lasTal(t, d)) Inpris->setText(formatera(d, u"#####0.00"));
    });
    centrera(this);
}

bool Standardimport::event(QEvent* e) {
    const bool r = QWidget::event(e);
    // Put off until the show event is done, because a refusal hides the window and opens a message
    // box. The call is dropped if the window is destroyed before then.
    if (e->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) importbehorighet(this, s_);
        });
    return r;
}

void Standardimport::closeEvent(QCloseEvent* e) {
    // A run in progress keeps its window: the run reads and writes its boxes.
    if (kor_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool Standardimport::eventFilter(QObject* o, QEvent* e) {
    if ((o == rutinnamn || o == rutinnamn->lineEdit()) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Both Enter keys are taken here, and returning true stops the event, so the combo box
        // does not act on the key as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            rutinnamn_Enter();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Pairs each text field of a routine with its box, for use in both directions: rutinen writes
// through the pointers and visaRutin reads through them. A field added here is therefore both
// saved and shown. The pointers lead into r, so r must outlive the list.
QList<std::pair<QString*, QLineEdit*>> Standardimport::rutinrutor(Importrutin& r) const {
    return {
        {&r.pdnst, pdnst},           {&r.pdnl, pdnl},
        {&r.pdnamnst, pdnamnst},     {&r.pdnamnl, pdnamnl},
        {&r.enhetst, enhetst},       {&r.enhetl, enhetl},
        {&r.gprisst, gprisst},       {&r.gprisl, gprisl},
        {&r.inprst, inprst},         {&r.inprl, inprl},
        {&r.prisfaktst, prisfaktst}, {&r.prisfaktl, prisfaktl},
        {&r.antist, antist},         {&r.antil, antil},
        {&r.prgruppst, prgruppst},   {&r.prgruppl, prgruppl},
        {&r.eanst, eanst},           {&r.eanl, eanl},
        {&r.utpris1st, utpris1st},   {&r.utpris1l, utpris1l},
        {&r.Enhet, Enhet},           {&r.Leverantor, Leverantor},
        {&r.Prisfaktor, Prisfaktor}, {&r.Grundrab, Grundrab},
        {&r.prefix, prefix},         {&r.Konto, Konto},
        {&r.Prodgrl, Prodgrl},       {&r.grupprefix, grupprefix},
    };
}

// The boxes that visaRad overwrites during a run. The two lists must match: a box missing here
// would keep no earlier value, and the last line shown in it would be taken for the user's own
// input at the next run.
QList<QLineEdit*> Standardimport::arbetsrutor() const {
    QList<QLineEdit*> l{Prodnr, Prodnamn, Enhet, Prodgrl,  Prisfaktor, Grundpris,
                        Inpris, Grundrab, Konto, Antiforp, Eankod};
    for (int n = 1; n <= 7; ++n)
        l << Utpris[n];
    return l;
}

// If Enhet held "st" before a run and the run's last line shows "kg", this still gives "st". Once
// the user types in the box, its entry is removed and the text on screen counts.
QString Standardimport::varde(QLineEdit* ruta) const {
    const auto it = forekorning_.constFind(ruta);
    return it != forekorning_.constEnd() ? *it : ruta->text();
}

Importrutin Standardimport::rutinen() const {
    // Built afresh from the window at each call, so a save or a run uses the settings as they
    // stand, including changes not yet saved.
    Importrutin r;
    r.rutinnamn = rutinnamn->currentText();
    r.filnamn = filename->text();
    // A routine box that shows a run's last line still holds the routine's own value for a save or a run.
    for (const auto& [falt, ruta] : rutinrutor(r))
        *falt = varde(ruta);
    r.prisore = prisoreoption->isChecked();
    r.momspris = momsoption->isChecked();
    r.prisfaktoroption = prisfaktoroption->isChecked();
    r.prisfaktcombo = prisfaktcombo->currentText();
    r.anticombo = anticombo->currentText();
    r.kontocombo = kontocombo->currentText();
    r.inpriscombo = inpriscombo->currentText();
    r.enhetscombo = enhetscombo->currentText();
    r.prodgrcombo = prodgrcombo->currentText();
    for (int n = 1; n <= 7; ++n) {
        r.priscombo[n] = priscombo[n]->currentText();
        r.Teckningsgrad[n] = Teckningsgrad[n]->text();
        if (n >= 2) r.rabb[n] = rabb[n]->text();
    }
    // With neither button chosen the routine gets Bearbetning::Ingen, so that state is kept
    // instead of being turned into one of the two.
    r.bearbetning = Prisuppdatering->isChecked()   ? Bearbetning::Prisuppdatering
                    : Nyupplaggningar->isChecked() ? Bearbetning::Nyupplaggningar
                                                   : Bearbetning::Ingen;
    return r;
}

void Standardimport::visaRutin(const Importrutin& r) {
    rutinnamn->setEditText(r.rutinnamn);
    filename->setText(r.filnamn);
    // rutinrutor hands out pointers that can be written through and so needs a routine that is not
    // const; the copy is only read.
    Importrutin kopia = r;
    for (const auto& [falt, ruta] : rutinrutor(kopia)) {
        // The routine's value replaces the one kept from before a run; otherwise varde would go on
        // giving the old value behind the new text.
        forekorning_.remove(ruta);
        ruta->setText(*falt);
    }
    prisoreoption->setChecked(r.prisore);
    momsoption->setChecked(r.momspris);
    prisfaktoroption->setChecked(r.prisfaktoroption);
    // setEditText shows the text whether or not it is in the list, so a stored source outside the
    // standard choices survives loading and saving.
    prisfaktcombo->setEditText(r.prisfaktcombo);
    anticombo->setEditText(r.anticombo);
    kontocombo->setEditText(r.kontocombo);
    inpriscombo->setEditText(r.inpriscombo);
    enhetscombo->setEditText(r.enhetscombo);
    prodgrcombo->setEditText(r.prodgrcombo);
    for (int n = 1; n <= 7; ++n) {
        priscombo[n]->setEditText(r.priscombo[n]);
        Teckningsgrad[n]->setText(r.Teckningsgrad[n]);
        if (n >= 2) rabb[n]->setText(r.rabb[n]);
    }
    // An exclusive group does not let its checked button be unchecked, so a routine with
    // Bearbetning::Ingen would leave the previous choice standing. Exclusion is switched back on
    // once both buttons are set.
    bearbetning_->setExclusive(false);
    Prisuppdatering->setChecked(r.bearbetning == Bearbetning::Prisuppdatering);
    Nyupplaggningar->setChecked(r.bearbetning == Bearbetning::Nyupplaggningar);
    bearbetning_->setExclusive(true);
}

void Standardimport::rutinnamn_Click(const QString& namn) {
    // The window's present settings are the starting point, so whatever the loading leaves
    // untouched keeps its value. If loading fails, nothing is shown and the window stays as it
    // was.
    Importrutin r = rutinen();
    if (laddaImportrutin(s_, namn, r)) visaRutin(r);
}

void Standardimport::rutinnamn_Enter() {
    // The adjustment is made on a gathered copy and the whole routine is then shown again, so the
    // kept values of the routine's boxes are dropped and the new texts count.
    Importrutin r = rutinen();
    kabrinPriser(r);
    visaRutin(r);
}

void Standardimport::Spara_Click() {
    // Saves through rutinen, so a box still showing an import line is stored with its value from
    // before the run. Success is silent; only an error gives a message.
    const Rutinfil f = sparaImportrutin(s_, rutinen());
    if (!f.ok) dialog::meddelande(f.fel, u"Meddelande"_s, dialog::Ikon::Varning);
}

void Standardimport::starta_Click() {
    // Guards against a second run, while the disabled buttons show the user that one is going on.
    // Both are undone in the same order once the import has returned.
    if (kor_) return;
    kor_ = true;
    for (QWidget* w :
         {static_cast<QWidget*>(Spara), static_cast<QWidget*>(starta), static_cast<QWidget*>(Avsluta)})
        w->setEnabled(false);
    // The run starts from the values the boxes held before any run showed a line in them: nothing of an
    // earlier run's lines carries over to this one.
    for (QLineEdit* e : arbetsrutor())
        if (!forekorning_.contains(e)) forekorning_.insert(e, e->text());
    // Enhet, Prodgrl, Prisfaktor, Grundrab and Konto are not copied here, because they belong to
    // the routine and reach the run through rutinen. Both ways read through varde, so the run gets
    // the values from before an earlier run.
    Radrutor rutor;
    rutor.Prodnr = varde(Prodnr);
    rutor.Prodnamn = varde(Prodnamn);
    rutor.Grundpris = varde(Grundpris);
    rutor.Inpris = varde(Inpris);
    rutor.Antiforp = varde(Antiforp);
    rutor.Eankod = varde(Eankod);
    for (int n = 1; n <= 7; ++n)
        rutor.Utpris[n] = varde(Utpris[n]);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns when the run is over. Passing the window lets the import call visaRad and forlopp
    // along the way; the wait cursor and the locked buttons last until then.
    korPrisimport(s_, rutinen(), rutor, *this);
    QApplication::restoreOverrideCursor();
    for (QWidget* w :
         {static_cast<QWidget*>(Spara), static_cast<QWidget*>(starta), static_cast<QWidget*>(Avsluta)})
        w->setEnabled(true);
    kor_ = false;
}

// Shows one import line in the boxes. setText does not send textEdited, so the kept values in
// forekorning_ stay in place; only typing by the user drops them.
void Standardimport::visaRad(const Radrutor& r, int medvarde) {
    med->setText(QString::number(medvarde));
    const std::pair<const QString*, QLineEdit*> rutor[] = {
        {&r.Prodnr, Prodnr},         {&r.Prodnamn, Prodnamn},   {&r.Enhet, Enhet},   {&r.Prodgrl, Prodgrl},
        {&r.Prisfaktor, Prisfaktor}, {&r.Grundpris, Grundpris}, {&r.Inpris, Inpris}, {&r.Grundrab, Grundrab},
        {&r.Konto, Konto},           {&r.Antiforp, Antiforp},   {&r.Eankod, Eankod},
    };
    for (const auto& [falt, ruta] : rutor)
        ruta->setText(*falt);
    for (int n = 1; n <= 7; ++n)
        Utpris[n]->setText(r.Utpris[n]);
    // Draws the line at once, since the import holds the thread and an ordinary update would wait
    // for the event loop.
    repaint();
}

void Standardimport::forlopp(int klara, int totalt) {
    // At least 1 as the upper end, because a total of 0 would give the range 0 to 0, which Qt
    // draws as a busy bar.
    forloppet->setRange(0, std::max(1, totalt));
    forloppet->setValue(klara);
    // Lets the window redraw during the run, while clicks and typing are held back until a later
    // turn of the event loop. The user therefore cannot change a box between two lines of the
    // import.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
