#include "recipes/fonster/farliggods.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "products/fonster/fonsterstod.h"
#include "products/fonster/prod10.h"
#include "recipes/farliggods.h"
#include "recipes/satsberakning.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Farliggods::Farliggods(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Farliggods"_s);
    setWindowTitle(u"Farliggodsinfo"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Farliggodsinfo"_s, u"titel"_s);
    const auto ruta = [this](const QString& n, int max) {
        auto* e = namngiven(new QLineEdit(this), n);
        e->setMaxLength(max);
        return e;
    };
    Prodnr = ruta(u"Prodnr"_s, 30);
    Prodnamn = namngiven(new QLabel(this), u"Prodnamn"_s);
    QFont f = Prodnamn->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    Prodnamn->setFont(f);
    amnesnr = ruta(u"amnesnr"_s, 30);
    amnesnamn = ruta(u"amnesnamn"_s, 60);
    farlighetskod = ruta(u"farlighetskod"_s, 30);
    emballagetyp = namngiven(new QComboBox(this), u"emballagetyp"_s);
    emballagetyp->setEditable(true);
    emballagetyp->setInsertPolicy(QComboBox::NoInsert);
    emballagetyp->lineEdit()->setMaxLength(60);
    emballagetyp->addItems({u"Burk"_s, u"Dunk"_s, u"Fat"_s, u"Kartong"_s, u"Aerosol"_s});
    Vikt = ruta(u"Vikt"_s, 20);
    infadress = ruta(u"infadress"_s, 160);
    explorer = knapp(this, u"explorer"_s, u"Internet"_s);
    Spara = knapp(this, u"Spara"_s, u"Spara"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);
    versionsdelar(this, s_, ver, client, namn, rakenid);

    auto* form = new QFormLayout;
    form->addRow(u"Produktnr"_s, Prodnr);
    form->addRow(u"Produktnamn"_s, Prodnamn);
    form->addRow(u"Ämnesnr"_s, amnesnr);
    form->addRow(u"Ämnesnamn"_s, amnesnamn);
    form->addRow(u"Farlighetskod"_s, farlighetskod);
    form->addRow(u"Emballagetyp"_s, emballagetyp);
    form->addRow(u"Vikt"_s, Vikt);
    form->addRow(u"Infoadress"_s, infadress);
    auto* knappar = new QVBoxLayout;
    auto* rad = new QHBoxLayout;
    rad->addWidget(explorer);
    rad->addWidget(Spara);
    knappar->addLayout(rad);
    knappar->addWidget(Avsluta, 0, Qt::AlignRight);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver);
    nere->addStretch();
    nere->addLayout(knappar);
    QVBoxLayout* lagg = fonsterlayout(this, titel);
    lagg->addLayout(form);
    lagg->addLayout(nere);

    connect(Spara, &QPushButton::clicked, this, &Farliggods::Spara_Click);
    connect(explorer, &QPushButton::clicked, this, [this] { RunBrowser(infadress->text()); });
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    if (const auto* p = qobject_cast<Prod10*>(oppetFonster(u"Prod10"_s, s_))) {
        Prodnr->setText(p->prodnr->text());
        Prodnamn->setText(p->prodnamn->text());
    }
    resize(px(8925), std::max(px(4680), sizeHint().height()));
    centreraSomDenAr(this);
    aktiveras();
    foljAktivering(this, [this] { aktiveras(); });
}

void Farliggods::aktiveras() {
    const auto d = hamtafarliggods(s_, Prodnr->text()).value_or(Farliggodsdata{});
    amnesnr->setText(d.amnesnr);
    amnesnamn->setText(d.amnesnamn);
    farlighetskod->setText(d.farlighetskod);
    emballagetyp->setEditText(d.emballagetyp);
    infadress->setText(d.infoadress);
    Vikt->setText(formatera(d.vikt, u"0.###############"));
}

void Farliggods::Spara_Click() {
    const auto vikt = lasAntal(Vikt->text());
    if (!vikt) {
        dialog::meddelande(u"Vikten skrivs som ett tal, till exempel 2,5. Uppgifterna sparades inte."_s);
        return;
    }
    Farliggodsdata d{amnesnr->text(),       amnesnamn->text(),
                     farlighetskod->text(), emballagetyp->currentText(),
                     infadress->text(),     *vikt};
    try {
        sparafarliggods(s_, Prodnr->text(), d);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Uppgifterna kunde inte sparas: "_s + meddelandetext(e), u"Felmeddelande"_s,
                           dialog::Ikon::Kritisk);
    }
}

void Farliggods::RunBrowser(const QString& adress) {
    QString fel;
    const auto url = webbadress(adress, fel);
    if (!url) {
        dialog::meddelande(fel, u"Meddelande"_s, dialog::Ikon::Varning);
        return;
    }
    QDesktopServices::openUrl(*url);
}
