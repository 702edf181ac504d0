/*
 * Summarises stored documents of one type between two dates, customer by customer, and sends the
 * chosen ones to the order window. Two local work tables carry the data: ordersamman has the
 * customers and orderspec the chosen customer's documents. Each action first changes these tables
 * and then calls visaRader, which reads both again into the grids. A click on a customer fills the
 * second grid, and a click there marks a document or opens it. The tables must exist before the
 * first reading, so the constructor creates them before it builds the controls.
 */
#include "orders/fonster/ordersamman.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "orders/ordermottagare.h"
#include "schema/tabeller.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The values are column positions in the first SELECT in visaRader and must follow its order.
enum { KolKundnr, KolKundnamn, KolSumma };
// The same holds for the second SELECT; KolRad is the hidden rowid that vaxlamarkering needs.
enum { KolId, KolDatum, KolMarkning, KolSpecsumma, KolStatus, KolRad };

// Both grids are read-only and select one whole row at a time, so the current row stands for one
// customer or one document.
QTableView* grid(QWidget* foralder, const QString& namn, QSqlQueryModel* modell) {
    auto* g = namngiven(new QTableView(foralder), namn);
    g->setModel(modell);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->setVisible(false);
    return g;
}

// Every row of the query, not only those the grid has asked for so far.
void lasAlla(QSqlQueryModel* m) {
    // The model fetches rows in batches, and rowCount tells only of those fetched. Without this
    // loop, the search in Form_Activate and the return to a clicked row could miss rows further
    // down.
    while (m->canFetchMore())
        m->fetchMore();
}

} // namespace

Ordersamman::Ordersamman(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"Ordersamman"_s);
    setWindowTitle(u"Registrerade följesedlar"_s);
    // Table names are compared without regard to case. If a table cannot be created the user is
    // told, and the window is still built.
    for (const QString& t : {u"ordersamman"_s, u"orderspec"_s})
        if (!lokaldatabas(s_).tables().contains(t, Qt::CaseInsensitive)) {
            try {
                skapaarbetstabell(s_, t);
            } catch (const DbFel& e) {
                dialog::meddelande(u"Sammanställningens arbetstabell kunde inte skapas: "_s +
                                       meddelandetext(e),
                                   u"Fel"_s, dialog::Ikon::Kritisk);
            }
        }
    byggKontroller();

    titel->setText(s_.programtitel + u" - Innestående Order/Följesedel sammanställning"_s);
    const QPixmap bild(s_.programkatalog + u"/bilder/ordersamman.jpg"_s);
    if (!bild.isNull()) Picture1->setPixmap(bild.scaledToHeight(px(1200), Qt::SmoothTransformation));
    // Stays off until a customer has been clicked, since there are no documents to merge before
    // that.
    tillfakt->setEnabled(false);
    // Rows left from an earlier use are removed before the grids are filled for the first time.
    try {
        lokalskrivning(s_, u"DELETE FROM orderspec"_s);
        lokalskrivning(s_, u"DELETE FROM ordersamman"_s);
    } catch (const DbFel&) {
        // The first summary empties them again, and says so if it cannot.
    }
    visaRader();
    From->setText(franDatum(s_.arbetsdatum));
    // Only the date part is kept: 2010-12-31 08:00 becomes 2010-12-31.
    tom->setText(s_.arbetsdatum.left(10));
    (forvaldtyp(s_) == Sammanstallningstyp::Foljesedel ? STDfoljesedeloption : Stdorderoption)
        ->setChecked(true);
    raderaranta->setVisible(false);

    // The buttons are connected after the preset type was ticked, so that tick does not start a
    // summary while the window is being built.
    const std::pair<QRadioButton*, Sammanstallningstyp> typer[] = {
        {Stdorderoption, Sammanstallningstyp::Order},
        {STDfoljesedeloption, Sammanstallningstyp::Foljesedel},
        {STDoffertoption, Sammanstallningstyp::Offert},
        {Stdaterkommande, Sammanstallningstyp::Aterkommande},
        {Historikoption, Sammanstallningstyp::Historik},
        {Rantaoption, Sammanstallningstyp::Ranta}};
    for (const auto& [knapp, t] : typer)
        connect(knapp, &QRadioButton::toggled, this, [this, t](bool p) {
            // A change of type toggles two buttons, the old one off and the new one on. Only the
            // one switched on passes, which gives one summary per change.
            if (p) typ_Click(t);
        });
    connect(hamtakunder, &QPushButton::clicked, this, &Ordersamman::hamtakunder_Click);
    connect(raderaranta, &QPushButton::clicked, this, &Ordersamman::raderaranta_Click);
    connect(tillfakt, &QPushButton::clicked, this, &Ordersamman::tillfakt_Click);
    connect(Avsluta, &QPushButton::clicked, this, &Ordersamman::Avsluta_Click);
    connect(titel, &QPushButton::clicked, this, [this] { oppnaFonster(u"About"_s, s_); });
    // The grid has made the clicked row its current row when these come.
    connect(sammgrid, &QTableView::clicked, this, [this](const QModelIndex& i) { sammgrid_Klick(i.row()); });
    connect(SPECGRID, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SPECGRID_Klick(i.row(), i.column()); });
    foljDatumfix(From, s_);
    foljDatumfix(tom, s_);
    foljAktivering(this, [this] { Form_Activate(); });
    // The window is never narrower than its contents need, even when the fixed width is less.
    resize(std::max(px(11500), sizeHint().width()), px(7000));
    centreraSomDenAr(this);
}

// Creates the controls and their layout without connecting any signals; the constructor does that
// afterwards. The models come first because the grids are given them when they are made.
void Ordersamman::byggKontroller() {
    titel = bannerknapp(this, QString(), u"titel"_s);
    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(u"Data1"_s);
    Data2 = new QSqlQueryModel(this);
    Data2->setObjectName(u"Data2"_s);
    sammgrid = grid(this, u"sammgrid"_s, Data1);
    SPECGRID = grid(this, u"SPECGRID"_s, Data2);
    // A view does not take ownership of its delegate, so each one gets its grid as parent and is
    // deleted with it.
    sammgrid->setItemDelegateForColumn(KolSumma, new Beloppsdelegat(u"Standard"_s, sammgrid));
    SPECGRID->setItemDelegateForColumn(KolSpecsumma, new Beloppsdelegat(u"Standard"_s, SPECGRID));
    sum = namnetikett(this, u"sum"_s, QString());

    Frame1 = namngiven(new QGroupBox(u"Typ"_s, this), u"Frame1"_s);
    Stdorderoption = alternativknapp(Frame1, u"Stdorderoption"_s, u"STD order"_s);
    STDfoljesedeloption = alternativknapp(Frame1, u"STDfoljesedeloption"_s, u"STD följesedel"_s);
    STDoffertoption = alternativknapp(Frame1, u"STDoffertoption"_s, u"Offerter"_s);
    Stdaterkommande = alternativknapp(Frame1, u"Stdaterkommande"_s, u"Återkommande"_s);
    Historikoption = alternativknapp(Frame1, u"Historikoption"_s, u"Historik"_s);
    Rantaoption = alternativknapp(Frame1, u"Rantaoption"_s, u"Dröjsmålsränta"_s);
    auto* typer = new QVBoxLayout(Frame1);
    for (QRadioButton* r :
         {Stdorderoption, STDfoljesedeloption, STDoffertoption, Stdaterkommande, Historikoption, Rantaoption})
        typer->addWidget(r);

    From = kundruta(this, u"From"_s, 10);
    tom = kundruta(this, u"tom"_s, 10);
    for (QLineEdit* e : {From, tom})
        e->setAlignment(Qt::AlignCenter);
    // The object name has ä while the member has a, so a lookup by name must use the Swedish
    // spelling.
    hamtakunder = kundknapp(this, u"hämtakunder"_s, u"Sammanställa"_s);
    raderaranta = kundknapp(this, u"raderaranta"_s, u"Radera kunden"_s);
    kvalbox = namngiven(new QCheckBox(u"Kontant"_s, this), u"kvalbox"_s);
    kundnr = namnetikett(this, u"kundnr"_s, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    kundnamn = namnetikett(this, u"kundnamn"_s, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {kundnr, kundnamn}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(px(1200));
    }
    tillfakt = kundknapp(this, u"tillfakt"_s, u"Till orderreg bilden"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    Picture1 = namnetikett(this, u"Picture1"_s, QString(), Qt::AlignCenter);

    auto* vanster = new QVBoxLayout;
    vanster->addWidget(sammgrid, 1);
    vanster->addWidget(sum);

    auto* datum = new QGridLayout;
    datum->addWidget(new QLabel(u"From. Datum"_s, this), 0, 0);
    datum->addWidget(From, 0, 1);
    datum->addWidget(new QLabel(u"Tom Datum"_s, this), 1, 0);
    datum->addWidget(tom, 1, 1);
    auto* mitten = new QVBoxLayout;
    mitten->addWidget(Frame1);
    mitten->addLayout(datum);
    mitten->addWidget(hamtakunder);
    mitten->addWidget(raderaranta);
    mitten->addWidget(kvalbox);
    mitten->addStretch(1);
    mitten->addWidget(Picture1);
    mitten->addWidget(Avsluta);

    auto* plattor = new QHBoxLayout;
    plattor->addWidget(kundnr);
    plattor->addWidget(kundnamn, 1);
    auto* hoger = new QVBoxLayout;
    hoger->addLayout(plattor);
    hoger->addWidget(SPECGRID, 1);
    hoger->addWidget(tillfakt);

    auto* delar = new QHBoxLayout;
    // Spare width goes to the two grids in the proportion 4 to 5, and the middle column keeps its
    // own width.
    delar->addLayout(vanster, 4);
    delar->addLayout(mitten, 0);
    delar->addLayout(hoger, 5);
    auto* yttre = new QVBoxLayout(this);
    yttre->addWidget(titel);
    yttre->addLayout(delar, 1);
}

// Running the queries again resets the models, and the grids lose their current row. A caller that
// wants it back keeps the row number and sets it afterwards; sorting by rowid keeps the rows in
// the same order as long as none are added or removed.
void Ordersamman::visaRader() {
    Data1->setQuery(u"SELECT Kundnr, Kundnamn, summa AS Summa FROM ordersamman ORDER BY rowid"_s,
                    lokaldatabas(s_));
    Data2->setQuery(u"SELECT ID, DATUM AS Datum, MARKNING AS \"Märkning\", summa AS Summa, STATUS AS Status, "
                    "rowid AS rad FROM orderspec ORDER BY rowid"_s,
                    lokaldatabas(s_));
    lasAlla(Data1);
    lasAlla(Data2);
    sammgrid->setColumnWidth(KolKundnr, px(1000));
    sammgrid->setColumnWidth(KolKundnamn, px(2500));
    sammgrid->setColumnWidth(KolSumma,
                             std::max(px(1000), minstaKolumnbredd(sammgrid, KolSumma, u"1 234 567,00"_s)));
    SPECGRID->setColumnWidth(KolId, px(1000));
    SPECGRID->setColumnWidth(KolDatum,
                             std::max(px(1000), minstaKolumnbredd(SPECGRID, KolDatum, u"2010-12-31"_s)));
    SPECGRID->setColumnWidth(KolMarkning, px(2000));
    SPECGRID->setColumnWidth(
        KolSpecsumma, std::max(px(1000), minstaKolumnbredd(SPECGRID, KolSpecsumma, u"1 234 567,00"_s)));
    SPECGRID->setColumnWidth(KolStatus, std::max(px(500), minstaKolumnbredd(SPECGRID, KolStatus)));
    // Hiding affects only the view: SPECGRID_Klick still reads the key from the model.
    SPECGRID->setColumnHidden(KolRad, true);
    // Every column in sight without scrolling sideways.
    for (QTableView* g : {sammgrid, SPECGRID}) {
        // The width is both frame edges, the scroll bar, 4 pixels to spare and the visible
        // columns. With a frame of 1, a bar of 17 and columns of 100, 250 and 100 it is 2 + 17 + 4
        // + 450 = 473.
        int bredd = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width() + 4;
        for (int k = 0; k < g->model()->columnCount(); ++k)
            if (!g->isColumnHidden(k)) bredd += g->columnWidth(k);
        g->setMinimumWidth(bredd);
    }
}

// Order is the answer when none of the other five buttons is ticked, so there is always a type.
Sammanstallningstyp Ordersamman::typ() const {
    if (STDfoljesedeloption->isChecked()) return Sammanstallningstyp::Foljesedel;
    if (STDoffertoption->isChecked()) return Sammanstallningstyp::Offert;
    if (Stdaterkommande->isChecked()) return Sammanstallningstyp::Aterkommande;
    if (Historikoption->isChecked()) return Sammanstallningstyp::Historik;
    if (Rantaoption->isChecked()) return Sammanstallningstyp::Ranta;
    return Sammanstallningstyp::Order;
}

void Ordersamman::summa() {
    sum->setText(formatera(sammanstallningssumma(s_), u"Standard"));
    // Draws the new total at once instead of waiting for the event loop.
    sum->repaint();
}

void Ordersamman::Form_Activate() {
    // The message below can make the window active again when it closes. The flag keeps that
    // activation from showing it a second time.
    if (stangs_) return;
    if (s_.behorighetsniva > 2) {
        stangs_ = true;
        dialog::meddelande(u"Behörighet saknas !!"_s, u"Meddelande"_s, dialog::Ikon::Kritisk);
        // The close waits until control is back in the event loop, so the window is not closed in
        // the middle of its own activation.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Each activation builds the summary again, so changes made in the order window show when the
    // user comes back.
    hamtakunder_Click();
    if (Data1->rowCount() == 0 || valdkundnamn_.isEmpty()) return;
    int rad = 0;
    // Stops at the first name that is not before the chosen one, or at the last row. With rows B,
    // D and E, a chosen C that is gone lands on D, and a chosen F lands on E. This relies on the
    // rows being in name order.
    while (rad < Data1->rowCount() - 1 &&
           Data1->data(Data1->index(rad, KolKundnamn)).toString() < valdkundnamn_)
        ++rad;
    sammgrid->setCurrentIndex(Data1->index(rad, KolKundnr));
    sammgrid->setFocus();
}

void Ordersamman::hamtakunder_Click() {
    Timglas t;
    try {
        byggsammanstallning(s_, typ(), From->text(), tom->text());
        // The interest lines per customer are kept from this moment, because raderaranta_Click
        // later passes them on for deletion.
        if (typ() == Sammanstallningstyp::Ranta) rantor_ = rantorPerKund(s_);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Sammanställningen kunde inte göras: "_s + meddelandetext(e), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
    // The grids are read again after an error too, so they show what the tables hold.
    visaRader();
    summa();
    // The new summary has no clicked customer yet, so merging is off again.
    tillfakt->setEnabled(false);
}

void Ordersamman::typ_Click(Sammanstallningstyp t) {
    // Deleting applies only to interest, so its button follows the type.
    raderaranta->setVisible(t == Sammanstallningstyp::Ranta);
    hamtakunder_Click();
}

void Ordersamman::raderaranta_Click() {
    Timglas t;
    const QModelIndex i = sammgrid->currentIndex();
    if (i.isValid()) {
        const QString nr = Data1->data(Data1->index(i.row(), KolKundnr)).toString();
        const QString namn = Data1->data(Data1->index(i.row(), KolKundnamn)).toString();
        if (dialog::bekrafta(u"Vill du verkligen ta bort räntedebiteringarna till "_s + namn + u' ' + nr,
                             u"Varning!"_s)) {
            try {
                // The deletion gets the customer's lines as they were when the summary was built;
                // a number not in rantor_ gives an empty value.
                raderarantor(s_, nr, rantor_.value(nr));
            } catch (const DbFel& e) {
                dialog::meddelande(u"Räntedebiteringarna kunde inte tas bort: "_s + meddelandetext(e),
                                   u"Fel"_s, dialog::Ikon::Kritisk);
            }
        }
    }
    // The summary is rebuilt whether the user agreed or not, and after a failed deletion as well.
    hamtakunder_Click();
}

void Ordersamman::sammgrid_Klick(int rad) {
    if (rad < 0 || rad >= Data1->rowCount()) return;
    // Number and name are read before the lists are refreshed, while the row still belongs to the
    // customer who was clicked.
    const QString nr = Data1->data(Data1->index(rad, KolKundnr)).toString();
    const QString namn = Data1->data(Data1->index(rad, KolKundnamn)).toString();
    kundnr->setText(nr);
    kundnamn->setText(namn);
    // Remembered so that Form_Activate can find the customer again after a rebuild.
    valdkundnamn_ = namn;
    Timglas t;
    try {
        listadokument(s_, typ(), From->text(), tom->text(), nr);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Kundens dokument kunde inte listas: "_s + meddelandetext(e), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
    // Only stored orders and delivery notes are merged into one invoice.
    tillfakt->setEnabled(sammanfogas(typ()));
    visaRader();
    // Puts back the current row that visaRader cleared; raderaranta_Click takes its customer from
    // it.
    sammgrid->setCurrentIndex(Data1->index(rad, KolKundnr));
}

void Ordersamman::SPECGRID_Klick(int rad, int kolumn) {
    // A row outside the model is ignored, so the reads below have a document to work on.
    if (rad < 0 || rad >= Data2->rowCount()) return;
    const QString id = Data2->data(Data2->index(rad, KolId)).toString();
    const qint64 nyckel = Data2->data(Data2->index(rad, KolRad)).toLongLong();
    // A click in the ID column opens that document in the order window, and the state of kvalbox
    // goes with it.
    if (kolumn == KolId) {
        if (Sammanstallningsmottagare* o = orderfonster()) {
            o->oppnaLagrat(typ(), id, kvalbox->isChecked());
            tillOrderfonstret();
        }
    }
    try {
        vaxlamarkering(s_, nyckel);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Markeringen kunde inte ändras: "_s + meddelandetext(e), u"Fel"_s,
                           dialog::Ikon::Kritisk);
    }
    visaRader();
    // The clicked cell becomes current again, as the refresh has reset the grid.
    SPECGRID->setCurrentIndex(Data2->index(rad, kolumn));
}

void Ordersamman::tillfakt_Click() {
    // The type is tested here as well, so the merge does not depend on the button's state alone.
    if (!sammanfogas(typ())) return;
    if (Sammanstallningsmottagare* o = orderfonster()) {
        o->sammanfoga(typ());
        tillOrderfonstret();
    }
}

void Ordersamman::Avsluta_Click() {
    // Only a window that is already open is told; this lookup does not open one as orderfonster
    // does. With no window the cast gives null and the call is skipped.
    if (auto* o = dynamic_cast<Sammanstallningsmottagare*>(oppetFonster(u"Orderreg"_s, s_)))
        o->sammanstallningStangd();
    s_.seriegodkand = 0;
    close();
}

// Uses the open order window, or opens one. The result is null when there is no window or when it
// does not implement the receiver interface, so callers must test it.
Sammanstallningsmottagare* Ordersamman::orderfonster() {
    QWidget* w = oppetFonster(u"Orderreg"_s, s_);
    if (!w) w = oppnaFonster(u"Orderreg"_s, s_);
    return dynamic_cast<Sammanstallningsmottagare*>(w);
}

void Ordersamman::tillOrderfonstret() {
    // The window is hidden, not closed, so the type, the dates and the chosen customer are still
    // there when it is shown again.
    hide();
    // The order window is looked up again by name, since the receiver interface is not used as a
    // widget here.
    if (QWidget* w = oppetFonster(u"Orderreg"_s, s_)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// Must run before the window can be opened by its name. The parent passed to the factory becomes
// the new window's owner.
void registreraOrdersamman() {
    registreraFonster(u"Ordersamman"_s, [](Session& s, QWidget* p) { return new Ordersamman(s, p); });
}
