/*
 * Builds a window where the user names a target database and starts one of four passes against it.
 * Each button's handler wraps its pass in a lambda and hands it to kor, which finds the target
 * from the two database boxes, locks the buttons, runs the pass and shows the outcome in a dialog.
 * During the run the pass calls back with a key, which textruta shows. The flag kor_ keeps a
 * second pass from starting, and the window from closing, until the first has returned.
 */
#include "imports/fonster/synkro.h"

#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "imports/fonster/behorighet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Synkro::Synkro(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(u"synkro"_s);
    setWindowTitle(u"Lagersynkronisering"_s);
    titel = bannerknapp(this, u"Brisko -Lagersynkronisering"_s, u"titel"_s);
    Label4 = namngiven(new QLabel(u"OBS: Var försiktig!!!"_s, this), u"Label4"_s);
    QFont f = Label4->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label4->setFont(f);
    Label4->setStyleSheet(u"color: #808080;"_s);
    Label4->setAlignment(Qt::AlignCenter);
    Label2 = namngiven(new QLabel(u"Mål"_s, this), u"Label2"_s);
    Label3 = namngiven(new QLabel(u"ODBC source"_s, this), u"Label3"_s);
    Label1 = namngiven(new QLabel(u"Databasnamn"_s, this), u"Label1"_s);
    Label5 = namngiven(new QLabel(u"ProduktGrupp"_s, this), u"Label5"_s);
    for (QLabel* l : {Label3, Label1, Label5})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    synkodbcsource = namngiven(new QLineEdit(this), u"synkodbcsource"_s);
    synkdatabasnamn = namngiven(new QLineEdit(this), u"synkdatabasnamn"_s);
    prodgrupp = namngiven(new QLineEdit(this), u"prodgrupp"_s);
    textruta = namngiven(new QLabel(this), u"textruta"_s);
    textruta->setAlignment(Qt::AlignCenter);
    vaBtn1 = knapp(this, u"vaBtn1"_s, u"Farliggods sync"_s);
    prodnamn = knapp(this, u"prodnamn"_s, u"Produktnamn rättlese "_s);
    Prodsynk = knapp(this, u"Prodsynk"_s, u"Produktreg synkronisering"_s);
    kundsynk = knapp(this, u"kundsynk"_s, u"Kundreg synkronisering"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    auto* v = new Versionsram(u"ver"_s, s_.versionstext, this);
    ver = v;
    client = gralabel(ver, u"client"_s, s_.klientid);
    namn = gralabel(ver, u"namn"_s, s_.ftgfirmanamn);
    rakenid = gralabel(ver, u"rakenid"_s, s_.rakenskapsid);
    v->laggUtEtiketter(client, namn, rakenid);

    auto* rutor = new QGridLayout;
    rutor->addWidget(Label2, 0, 1);
    rutor->addWidget(vaBtn1, 0, 2);
    rutor->addWidget(Label3, 1, 0);
    rutor->addWidget(synkodbcsource, 1, 1);
    rutor->addWidget(Label1, 2, 0);
    rutor->addWidget(synkdatabasnamn, 2, 1);
    rutor->addWidget(Label5, 3, 0);
    rutor->addWidget(prodgrupp, 3, 1);
    auto* knappar = new QGridLayout;
    knappar->addWidget(prodnamn, 0, 0);
    knappar->addWidget(Prodsynk, 0, 1);
    knappar->addWidget(ver, 1, 0, 2, 1);
    knappar->addWidget(kundsynk, 1, 1);
    knappar->addWidget(Avsluta, 2, 1, Qt::AlignRight);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addWidget(Label4);
    inre->addLayout(rutor);
    inre->addWidget(textruta);
    inre->addLayout(knappar);

    connect(Prodsynk, &QPushButton::clicked, this, &Synkro::Prodsynk_Click);
    connect(prodnamn, &QPushButton::clicked, this, &Synkro::prodnamn_Click);
    connect(kundsynk, &QPushButton::clicked, this, &Synkro::kundsynk_Click);
    connect(vaBtn1, &QPushButton::clicked, this, &Synkro::vaBtn1_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    centrera(this);
}

bool Synkro::event(QEvent* e) {
    const bool r = QWidget::event(e);
    // The call to importbehorighet waits for the event loop's next turn, so the show event is
    // finished first. With this as context the call is dropped if the window is deleted before
    // then, and isVisible skips it if the window was hidden meanwhile.
    if (e->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) importbehorighet(this, s_);
        });
    return r;
}

void Synkro::closeEvent(QCloseEvent* e) {
    // Disabling Avsluta does not stop a close from the title bar, so one that arrives during a
    // pass is refused here; the pass still writes to textruta through its callback.
    if (kor_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void Synkro::kor(const QString& vad,
                 const std::function<Synkutfall(const Session& mal, const Synkvisning&)>& pass) {
    if (kor_) return;
    QString fel;
    // The target is settled before anything is locked: when there is none, fel holds the reason
    // and the window stays usable for another name.
    const auto mal = synkmal(s_, synkodbcsource->text(), synkdatabasnamn->text(), fel);
    if (!mal) {
        dialog::meddelande(fel, u"Meddelande"_s, dialog::Ikon::Varning);
        return;
    }
    kor_ = true;
    for (QPushButton* b : {vaBtn1, prodnamn, Prodsynk, kundsynk, Avsluta})
        b->setEnabled(false);
    const Synkutfall u = pass(*mal, [this](const QString& nyckel) {
        textruta->setText(nyckel);
        // setText only schedules a paint, which would wait for the event loop; repaint draws the
        // key at once while the pass still holds this thread.
        textruta->repaint();
    });
    for (QPushButton* b : {vaBtn1, prodnamn, Prodsynk, kundsynk, Avsluta})
        b->setEnabled(true);
    kor_ = false;
    if (!u.fel.isEmpty()) {
        // Both places are filled by one call, so a percent sign and digit inside the error text
        // are not taken for a place to fill.
        dialog::meddelande(u"%1 misslyckades och inget sparades: %2"_s.arg(vad, u.fel), u"Meddelande"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    // With 120 rows written and 3 skipped the text ends "120 rader skrivna. 3 rader hoppades
    // över."; with none skipped the second sentence is left out.
    QString text = u"%1 är klar: %2 rader skrivna."_s.arg(vad).arg(u.kopierade);
    if (u.hoppade > 0) text += u" %1 rader hoppades över."_s.arg(u.hoppade);
    dialog::meddelande(text, u"Meddelande"_s, dialog::Ikon::Information);
}

void Synkro::Prodsynk_Click() {
    // The group is read at the click and copied into the lambda, and an empty box is passed on as
    // an empty group.
    const QString grupp = prodgrupp->text();
    kor(u"Produktsynkroniseringen"_s, [this, grupp](const Session& mal, const Synkvisning& visa) {
        return synkaProdukter(s_, mal, grupp, visa);
    });
}

void Synkro::prodnamn_Click() {
    kor(u"Namnrättningen"_s,
        [this](const Session& mal, const Synkvisning& visa) { return rattaProduktnamn(s_, mal, visa); });
}

void Synkro::kundsynk_Click() {
    kor(u"Kundsynkroniseringen"_s,
        [this](const Session& mal, const Synkvisning& visa) { return synkaKunder(s_, mal, visa); });
}

void Synkro::vaBtn1_Click() {
    kor(u"Farligt gods-synkroniseringen"_s,
        [this](const Session& mal, const Synkvisning& visa) { return synkaFarligtGods(s_, mal, visa); });
}
