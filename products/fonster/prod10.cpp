/*
 * Builds the product card window, fills its boxes from the product record held in the session, and
 * saves, deletes or reprices that product. Lookups end in soktext_KeyPress, which reads the search
 * state in sokkolumn_, soknyckel_ and sokriktning_, fetches the record and refills the card
 * through fyllFalt. A save goes the other way: lasFalt gathers the boxes and Godkanna_Click hands
 * them on together with visat_, the stock snapshot taken when the card was filled. Prices and
 * margins are kept in step by the focus-out handlers that eventFilter calls. Rows are indexed 0 to
 * 6 in the code but shown as price lists 1 to 7.
 */
#include "products/fonster/prod10.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/fonster/talruta.h"
#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/produkt.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"
#include "products/fonster/fonsterstod.h"
#include "products/fonster/prodlista.h"
#include "products/marginaler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Works as a flag as well as a text: franLista puts it in Status, and aktiveras compares Status
// with it to see that a product number is waiting to be looked up.
const QString franListaText = QStringLiteral("Från lista");
// Key of the dynamic property where ruta keeps a box's designed length, so that visaText can
// return to it after a long value has widened the box.
const char* grundlangd = "grundlangd";

// A box limited to its column's width; a stored value that is longer is still shown whole.
QLineEdit* ruta(QWidget* foralder, const QString& namn, int langd = 0, bool hoger = false) {
    auto* e = new QLineEdit(foralder);
    e->setObjectName(namn);
    // With length 0 the box keeps Qt's own limit and gets no property, which makes visaText leave
    // its limit alone.
    if (langd > 0) {
        e->setMaxLength(langd);
        e->setProperty(grundlangd, langd);
    }
    if (hoger) e->setAlignment(Qt::AlignRight);
    return e;
}

// Shows a stored value without cutting it. A box designed for 5 characters gets limit 8 for an
// 8-character value, and goes back to max(5, 3) = 5 when a 3-character value follows.
void visaText(QLineEdit* e, const QString& text) {
    const QVariant grund = e->property(grundlangd);
    // The limit has to be raised before setText, because QLineEdit cuts the text it is given at
    // the current limit.
    if (grund.isValid()) e->setMaxLength(std::max(grund.toInt(), int(text.size())));
    e->setText(text);
}

QCheckBox* kryss(QWidget* foralder, const QString& namn, const QString& text) {
    auto* c = new QCheckBox(text, foralder);
    c->setObjectName(namn);
    return c;
}

QLabel* etikett(QWidget* foralder, const QString& text) {
    return new QLabel(text, foralder);
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent. The order inside matters:
// widgets are created first, since the layout, the event filters and the connections further down
// all use the member pointers, and the activation hook is set last.
Prod10::Prod10(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Prod10"));
    setWindowTitle(QStringLiteral("Produktregister"));
    const int sp = s_.sprakindex;

    meny = new QMenuBar(this);
    auto meny_ = [this](const QString& namn, const QString& text) {
        QAction* a = meny->addAction(text);
        a->setObjectName(namn);
        return a;
    };
    Levlist = meny_(QStringLiteral("Levlist"), QStringLiteral("Levlista"));
    produktlista = meny_(QStringLiteral("produktlista"), QStringLiteral("Produktlista"));
    aktpriser = meny_(QStringLiteral("aktpriser"), QStringLiteral("Aktivera Priser"));
    prodgrupp = meny_(QStringLiteral("prodgrupp"), QStringLiteral("Produktgrupper"));
    Rabattmallar = meny_(QStringLiteral("Rabattmallar"), QStringLiteral("Rabattmallar"));
    Rapporter = meny_(QStringLiteral("Rapporter"), QStringLiteral("Rapporter"));
    lagerloggen = meny_(QStringLiteral("lagerloggen"), QStringLiteral("Lagerlogg"));

    titel =
        bannerknapp(this, s_.programtitel + QStringLiteral(" - Produktregister"), QStringLiteral("titel"));

    prodnr = ruta(this, QStringLiteral("prodnr"), 16);
    prodnamn = ruta(this, QStringLiteral("prodnamn"), 35);
    // The object names keep Swedish letters that the member names drop, so a lookup by object name
    // must use the string given here and not the identifier.
    Antiforp = ruta(this, QStringLiteral("Antiförp"), 8);
    Prodgrl = ruta(this, QStringLiteral("Prodgrl"), 35);
    undergruppt = ruta(this, QStringLiteral("undergruppt"), 35);
    prodtyp = ruta(this, QStringLiteral("prodtyp"), 10);
    Inpris = ruta(this, QStringLiteral("Inpris"), 0, true);
    Grundpris = ruta(this, QStringLiteral("Grundpris"));
    Grundrab = ruta(this, QStringLiteral("Grundrab"));
    Prisfaktor = ruta(this, QStringLiteral("Prisfaktor"));
    antal = ruta(this, QStringLiteral("antal"));
    enhet = ruta(this, QStringLiteral("enhet"), 5);
    vikt = ruta(this, QStringLiteral("vikt"));
    Konto = ruta(this, QStringLiteral("Konto"), 5);
    Eankod = ruta(this, QStringLiteral("Eankod"), 13);
    bestnr = ruta(this, QStringLiteral("bestnr"), 16);
    Bestpunkt = ruta(this, QStringLiteral("Bestpunkt"));
    Lageradress = ruta(this, QStringLiteral("Lageradress"), 10);
    Leverantor = ruta(this, QStringLiteral("Leverantör"), 30);
    bildid = ruta(this, QStringLiteral("bildid"), 25);
    comment1 = ruta(this, QStringLiteral("comment1"), 30);
    longnamnt = new QPlainTextEdit(this);
    longnamnt->setObjectName(QStringLiteral("longnamnt"));
    longnamnt->setMaximumHeight(60);
    FROM = ruta(this, QStringLiteral("FROM"), 12);
    tom = ruta(this, QStringLiteral("tom"), 12);
    Reapris = ruta(this, QStringLiteral("Reapris"), 1, true);
    Brytpunkt = ruta(this, QStringLiteral("Brytpunkt"));
    Brytlista = ruta(this, QStringLiteral("Brytlista"));
    Fordatum = ruta(this, QStringLiteral("Fördatum"), 14);
    // Index k is zero-based while the object names count from 1: Utpris[0] is named "Utpris1" and
    // belongs to price list 1.
    for (int k = 0; k < 7; ++k) {
        Utpris[size_t(k)] = ruta(this, QStringLiteral("Utpris%1").arg(k + 1), 0, true);
        Teckningsgrad[size_t(k)] = ruta(this, QStringLiteral("Teckningsgrad%1").arg(k + 1));
        auto* b = new QLabel(this);
        b->setObjectName(QStringLiteral("Teckningsbidrag%1").arg(k + 1));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setMinimumWidth(70);
        Teckningsbidrag[size_t(k)] = b;
    }

    Prislista = kryss(this, QStringLiteral("Prislista"), QStringLiteral("Ej på prislistan"));
    ejrab = kryss(this, QStringLiteral("ejrab"), QStringLiteral("Ej rabatt(end. pris 1)"));
    Bladderinaktiv = kryss(this, QStringLiteral("Blädderinaktiv"), QStringLiteral("Blädderinaktiv"));
    ejwebaktivv = kryss(this, QStringLiteral("ejwebaktivv"), QStringLiteral("Ej webaktiv"));
    nyhetv = kryss(this, QStringLiteral("nyhetv"), QStringLiteral("Nyhet"));
    erbjudandev = kryss(this, QStringLiteral("erbjudandev"), QStringLiteral("Erbjudande"));
    fordoption = kryss(this, QStringLiteral("fördoption"), QStringLiteral("Fördröjda priser"));

    bltyp = new QLabel(this);
    bltyp->setObjectName(QStringLiteral("bltyp"));
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    soktext = ruta(this, QStringLiteral("soktext"));
    Sokgrupp = new QGroupBox(QStringLiteral("Sök begrepp"), this);
    Sokgrupp->setObjectName(QStringLiteral("Sokgrupp"));
    // The buttons get Sokgrupp as parent, and radio buttons with the same parent exclude each
    // other, so one search option at a time is chosen.
    auto radio = [this](const QString& namn, const QString& text) {
        auto* r = new QRadioButton(text, Sokgrupp);
        r->setObjectName(namn);
        return r;
    };
    Prodoption = radio(QStringLiteral("Prodoption"), QStringLiteral("Produktnr"));
    Eanoption = radio(QStringLiteral("Eanoption"), QStringLiteral("Eankod"));
    gruppoption = radio(QStringLiteral("gruppoption"), QStringLiteral("Grupp"));
    Namnoption = radio(QStringLiteral("Namnoption"), QStringLiteral("Namn"));
    Prodoption->setChecked(true);
    auto* soklagg = new QHBoxLayout(Sokgrupp);
    for (QRadioButton* r : {Prodoption, Eanoption, gruppoption, Namnoption})
        soklagg->addWidget(r);

    versionsdelar(this, s_, ver, client, namn, rakenid);

    Framat = knapp(this, QStringLiteral("Framåt"), QStringLiteral("Framåt"));
    Bakat = knapp(this, QStringLiteral("Bakåt"), QStringLiteral("Bakåt"));
    sok = knapp(this, QStringLiteral("sök"), txtsok[sp]);
    farlig = knapp(this, QStringLiteral("farlig"), QStringLiteral("Farligt gods"));
    vaBtn1 = knapp(this, QStringLiteral("vaBtn1"), QStringLiteral("Alt. leverantörer"));
    justering = knapp(this, QStringLiteral("justering"), QStringLiteral("Justering"));
    Nyprod = knapp(this, QStringLiteral("Nyprod"), QStringLiteral("Ny produkt"));
    Godkanna = knapp(this, QStringLiteral("Godkänna"), QStringLiteral("Godkänna"));
    radera = knapp(this, QStringLiteral("radera"), QStringLiteral("Radera"));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), txtavsluta[sp]);
    alt = knapp(this, QStringLiteral("alt"), QStringLiteral("Alternativ"));
    kompon = knapp(this, QStringLiteral("kompon"), QStringLiteral("Komponenter"));
    operat = knapp(this, QStringLiteral("operat"), QStringLiteral("Operationer"));
    Inlev = knapp(this, QStringLiteral("Inlev"), QStringLiteral("Inleveranser"));
    visabild = knapp(this, QStringLiteral("visabild"), QStringLiteral("Visa bild"));

    // ---------------------------------------------------------------- layout
    auto* falt = new QGridLayout;
    // Each label and box pair takes two grid columns: par(6, 1, ...) puts the label in column 2
    // and the box in column 3 of row 6.
    auto par = [&](int rad, int kol, const QString& text, QWidget* w) {
        falt->addWidget(etikett(this, text), rad, kol * 2);
        falt->addWidget(w, rad, kol * 2 + 1);
    };
    par(0, 0, QStringLiteral("Produktnr."), prodnr);
    par(0, 1, QStringLiteral("Produktnamn"), prodnamn);
    par(1, 0, QStringLiteral("Produkt grupp"), Prodgrl);
    par(1, 1, QStringLiteral("Produkttyp"), prodtyp);
    // This label is kept in a member, unlike those made by par, because it must be hidden together
    // with its box when the www variant is not in use. The same goes for longnamntext.
    undergrupptext = etikett(this, QStringLiteral("Undergrupp"));
    falt->addWidget(undergrupptext, 2, 0);
    falt->addWidget(undergruppt, 2, 1);
    par(3, 0, QStringLiteral("Antal i förp."), Antiforp);
    par(3, 1, QStringLiteral("Enhet"), enhet);
    par(4, 0, QStringLiteral("Antal"), antal);
    par(4, 1, QStringLiteral("Vikt"), vikt);
    par(5, 0, QStringLiteral("Konto"), Konto);
    par(5, 1, QStringLiteral("Eankod"), Eankod);
    par(6, 0, QStringLiteral("Beställningnr"), bestnr);
    par(6, 1, QStringLiteral("Best.punkt"), Bestpunkt);
    par(7, 0, QStringLiteral("Lageradress"), Lageradress);
    par(7, 1, QStringLiteral("Leverantör"), Leverantor);
    par(8, 0, QStringLiteral("Bild id"), bildid);
    falt->addWidget(comment1, 8, 2, 1, 2);
    par(9, 0, QStringLiteral("Inpris"), Inpris);
    par(9, 1, QStringLiteral("Grundpris"), Grundpris);
    par(10, 0, QStringLiteral("Rabatt"), Grundrab);
    par(10, 1, QStringLiteral("Prisfaktor"), Prisfaktor);
    longnamntext = etikett(this, QStringLiteral("Produktbeskrivning"));
    falt->addWidget(longnamntext, 11, 0);
    falt->addWidget(longnamnt, 11, 1, 1, 3);

    auto* priser = new QGridLayout;
    priser->addWidget(etikett(this, QStringLiteral("Prislista")), 0, 0);
    priser->addWidget(etikett(this, QStringLiteral("Utpris")), 0, 1);
    priser->addWidget(etikett(this, QStringLiteral("%")), 0, 2);
    // Row 0 holds the headings, so list k + 1 lands in grid row k + 1. The seven lists fill rows 1
    // to 7, which leaves row 8 for the justering button.
    for (int k = 0; k < 7; ++k) {
        priser->addWidget(etikett(this, QString::number(k + 1)), k + 1, 0);
        priser->addWidget(Utpris[size_t(k)], k + 1, 1);
        priser->addWidget(Teckningsgrad[size_t(k)], k + 1, 2);
        priser->addWidget(Teckningsbidrag[size_t(k)], k + 1, 3);
    }
    priser->addWidget(justering, 8, 1);
    auto* kampanj = new QGridLayout;
    kampanj->addWidget(etikett(this, QStringLiteral("Fr.o.m.")), 0, 0);
    kampanj->addWidget(FROM, 0, 1);
    kampanj->addWidget(etikett(this, QStringLiteral("Tom.")), 0, 2);
    kampanj->addWidget(tom, 0, 3);
    kampanj->addWidget(etikett(this, QStringLiteral("Prislista")), 0, 4);
    kampanj->addWidget(Reapris, 0, 5);
    kampanj->addWidget(etikett(this, QStringLiteral("Pris brytpunkt antal")), 1, 0, 1, 2);
    kampanj->addWidget(Brytpunkt, 1, 2, 1, 2);
    kampanj->addWidget(etikett(this, QStringLiteral("Prislista")), 1, 4);
    kampanj->addWidget(Brytlista, 1, 5);
    auto* hoger = new QVBoxLayout;
    hoger->addLayout(priser);
    hoger->addLayout(kampanj);
    auto* fordrad = new QHBoxLayout;
    fordrad->addWidget(fordoption);
    fordrad->addWidget(Fordatum);
    hoger->addLayout(fordrad);

    auto* mitt = new QHBoxLayout;
    mitt->addLayout(falt, 3);
    mitt->addLayout(hoger, 2);

    auto* flaggor = new QHBoxLayout;
    for (QCheckBox* c : {Prislista, ejrab, Bladderinaktiv, ejwebaktivv, nyhetv, erbjudandev})
        flaggor->addWidget(c);

    auto* sokrad = new QHBoxLayout;
    sokrad->addWidget(bltyp);
    sokrad->addWidget(Bakat);
    sokrad->addWidget(Framat);
    sokrad->addWidget(sok);
    auto* sokkol = new QVBoxLayout;
    sokkol->addWidget(soktext);
    sokkol->addWidget(Sokgrupp);
    sokrad->addLayout(sokkol, 1);
    sokrad->addWidget(Status);

    auto* knappar = new QHBoxLayout;
    for (QPushButton* b :
         {Nyprod, Godkanna, radera, farlig, vaBtn1, alt, kompon, operat, Inlev, visabild, Avsluta})
        knappar->addWidget(b);

    auto* lagg = new QVBoxLayout(this);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addLayout(mitt);
    lagg->addLayout(flaggor);
    lagg->addLayout(sokrad);
    lagg->addLayout(knappar);
    lagg->addWidget(ver);

    // ---------------------------------------------------------------- entry cleaning and events
    for (QLineEdit* e :
         {antal, Bestpunkt, Brytpunkt, Brytlista, Prisfaktor, Reapris, vikt, Grundpris, Grundrab, Inpris})
        foljTalruta(e, s_);
    // Return moves down within the same column, and the event filter catches the focus leaving
    // each box. The lambdas capture k by value, so each connection keeps its own row.
    for (int k = 0; k < 7; ++k) {
        foljTalruta(Utpris[size_t(k)], s_);
        foljTalruta(Teckningsgrad[size_t(k)], s_);
        connect(Utpris[size_t(k)], &QLineEdit::returnPressed, this, [this, k] { nastaRad(Utpris, k); });
        connect(Teckningsgrad[size_t(k)], &QLineEdit::returnPressed, this,
                [this, k] { nastaRad(Teckningsgrad, k); });
        Utpris[size_t(k)]->installEventFilter(this);
        Teckningsgrad[size_t(k)]->installEventFilter(this);
        // textEdited is emitted when the user edits the box but not for setText, so margins
        // written by fyllFalt or visaPrisrad do not count as changed by hand.
        connect(Teckningsgrad[size_t(k)], &QLineEdit::textEdited, this,
                [this, k] { marginalAndrad_[size_t(k)] = true; });
    }
    for (QLineEdit* e : {FROM, tom, Fordatum})
        datumruta(e);
    // prodnr is filtered for the focus coming in, the other boxes for the focus going out. A new
    // LostFocus handler needs its box in this list as well as a line in eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(prodnr), static_cast<QWidget*>(Grundpris), static_cast<QWidget*>(Grundrab),
          static_cast<QWidget*>(Inpris), static_cast<QWidget*>(Eankod), static_cast<QWidget*>(Fordatum)})
        w->installEventFilter(this);
    connect(longnamnt, &QPlainTextEdit::textChanged, this, [this] {
        // The column holds 500 characters.
        const QString t = longnamnt->toPlainText();
        // setPlainText emits textChanged again, but that second pass finds exactly 500 characters
        // and stops there.
        if (t.size() > 500) longnamnt->setPlainText(t.left(500));
    });

    connect(prodnr, &QLineEdit::returnPressed, this, &Prod10::prodnr_Enter);
    connect(prodnamn, &QLineEdit::returnPressed, this, &Prod10::prodnamn_Enter);
    // 13 is the one key value soktext_KeyPress acts on; with another value it returns at once.
    connect(soktext, &QLineEdit::returnPressed, this, [this] { soktext_KeyPress(13); });
    connect(Framat, &QPushButton::clicked, this, &Prod10::Framat_Click);
    connect(Bakat, &QPushButton::clicked, this, &Prod10::Bakat_Click);
    connect(sok, &QPushButton::clicked, this, &Prod10::sok_Click);
    // The clicked signal also comes when the option already chosen is clicked again, so that too
    // empties the search box and puts the focus in it.
    for (QRadioButton* r : {Prodoption, Eanoption, gruppoption, Namnoption})
        connect(r, &QRadioButton::clicked, this, [this, r] { sokoption_Click(r); });
    connect(fordoption, &QCheckBox::clicked, this, &Prod10::fordoption_Click);
    connect(Nyprod, &QPushButton::clicked, this, &Prod10::Nyprod_Click);
    connect(Godkanna, &QPushButton::clicked, this, &Prod10::Godkanna_Click);
    connect(radera, &QPushButton::clicked, this, &Prod10::radera_Click);
    connect(justering, &QPushButton::clicked, this, &Prod10::justering_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(titel, &QPushButton::clicked, this, [this] { oppna(QStringLiteral("About")); });
    connect(farlig, &QPushButton::clicked, this, [this] { oppna(QStringLiteral("Farliggods"), true); });
    // The caller's name is written to the session before oppna runs, so it is in place by the time
    // the other window is opened.
    connect(vaBtn1, &QPushButton::clicked, this, [this] {
        s_.anropandeform = QStringLiteral("Prodreg");
        oppna(QStringLiteral("Altlev"));
    });
    connect(Levlist, &QAction::triggered, this, [this] {
        s_.anropandeform = QStringLiteral("Prodreg");
        oppna(QStringLiteral("Levlista"));
    });
    connect(produktlista, &QAction::triggered, this, [this] {
        s_.prodlistaanrop = QStringLiteral("prod10");
        oppna(QStringLiteral("prodlista"));
    });
    // Goes past oppna because the returned pointer is needed here. The cast gives null if no
    // window came back or if it is of another type, and then nothing more happens.
    connect(aktpriser, &QAction::triggered, this, [this] {
        if (auto* lista = qobject_cast<prodlista*>(oppnaFonster(QStringLiteral("prodlista"), s_)))
            lista->visaFordrojda();
    });
    connect(prodgrupp, &QAction::triggered, this, [this] { oppna(QStringLiteral("Prodgruppf")); });
    connect(Rabattmallar, &QAction::triggered, this, [this] { oppna(QStringLiteral("Rabattmallf")); });
    connect(Rapporter, &QAction::triggered, this, [this] { oppna(QStringLiteral("Pris_utskrifter"), true); });
    connect(lagerloggen, &QAction::triggered, this, [this] { oppna(QStringLiteral("Lagerlogg")); });

    // ---------------------------------------------------------------- load
    sokkolumn_ = QStringLiteral("Prodnummer");
    // bladdra reads the browse column back from this label, so it must hold a column name before
    // aktiveras makes its first call to Framat_Click.
    bltyp->setText(sokkolumn_);
    Fordatum->hide();
    fordoption->setChecked(false);
    // The locked box still shows the quantity, and lasFalt still reads it on a save.
    if (s_.ftglagerred == 1) antal->setEnabled(false);
    // Only the display is affected: fyllFalt still fills the hidden boxes and lasFalt still reads
    // them, so the values that came with the record are passed along on a save.
    if (!specialversion::www(s_)) {
        for (QWidget* w : {static_cast<QWidget*>(undergrupptext), static_cast<QWidget*>(undergruppt),
                           static_cast<QWidget*>(longnamntext), static_cast<QWidget*>(longnamnt)})
            w->hide();
    }
    tabbordningEfterLayouten(this);
    centrera(this);
    // aktiveras uses the buttons, Status and prodnr, so it is hooked in once all of them exist and
    // the start values are set.
    foljAktivering(this, [this] { aktiveras(); });
}

// ---------------------------------------------------------------- entry cleaning

void Prod10::datumruta(QLineEdit* e) {
    // Every change of the text goes through datumfix, whether typed or set by the code, so loaded
    // dates pass the same rule as typed ones.
    connect(e, &QLineEdit::textChanged, this, [this, e](const QString& text) {
        QString d = text;
        bool flytta = false;
        datumfix(d, s_.arbetsdatum, &flytta);
        // setText emits textChanged and so runs this lambda again. Writing only when the text
        // differs is what ends the recursion, once datumfix leaves its own result unchanged.
        if (d != text) e->setText(d);
        // The caret is moved only in the box the user is typing in; end(false) puts it last
        // without selecting anything.
        if (flytta && e->hasFocus()) e->end(false);
    });
}

// Runs before the box itself handles the event, and hands the event on to the base class so that
// the box still gets it. The LostFocus handlers are called from here and are not connected to any
// signal.
bool Prod10::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == prodnr) {
        prodnr->selectAll();
        // A click places the caret after focusing; select again once it has.
        QTimer::singleShot(0, prodnr, [e = prodnr] {
            // The focus may have moved on before the timer fires, and then the text must not be
            // selected. Since prodnr is the timer's context object, the call is dropped if the box
            // is destroyed first.
            if (e->hasFocus()) e->selectAll();
        });
    }
    if (e->type() == QEvent::FocusOut) {
        // Only the focus moving within this window counts as leaving a box.
        const Qt::FocusReason orsak = static_cast<QFocusEvent*>(e)->reason();
        // Without this test, switching to another program or opening a right-click menu in a price
        // box would recalculate prices in the middle of an entry.
        if (orsak == Qt::ActiveWindowFocusReason || orsak == Qt::PopupFocusReason)
            return QWidget::eventFilter(o, e);
        for (int k = 0; k < 7; ++k) {
            if (o == Teckningsgrad[size_t(k)]) Teckningsgrad_LostFocus(k);
            if (o == Utpris[size_t(k)]) Utpris_LostFocus(k);
        }
        if (o == Grundpris) Grundpris_LostFocus();
        if (o == Grundrab) Grundrab_LostFocus();
        if (o == Inpris) Inpris_LostFocus();
        if (o == Eankod) Eankod_LostFocus();
        if (o == Fordatum) Fordatum_LostFocus();
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- activation and lookups

void Prod10::aktiveras() {
    // The right is tested at each activation and not just when the window is built. The window is
    // hidden before the message comes up, so the card is not left showing behind it.
    if (!farAnvandaProduktregistret(s_)) {
        hide();
        dialog::meddelande(behorighetSaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return;
    }
    // Level 4 can neither save nor delete. The automatic first lookup belongs to the else branch,
    // so it does not run for that level.
    if (s_.behorighetsniva == 4) {
        Godkanna->setEnabled(false);
        radera->setEnabled(false);
    } else if (prodnr->text().isEmpty()) {
        // An empty number box means that no product is shown yet, so browsing forward with an
        // empty key is used to fill the card.
        Framat_Click();
    }
    // Finishes what franLista began. Clearing Status takes the marker away, so later activations
    // do not fetch the same number again and overwrite what the user has typed.
    if (Status->text() == franListaText) {
        prodnr->setFocus();
        prodnr_Enter();
        Status->clear();
    }
    prodnr->setFocus();
}

// Only notes the number and the marker. The lookup itself waits until the window is activated and
// aktiveras sees the text in Status.
void Prod10::franLista(const QString& prodnummer) {
    visaText(prodnr, prodnummer);
    Status->setText(franListaText);
}

// Reads the box and not the session record, so a number that is typed but not yet looked up is
// returned too.
QString Prod10::kortetsProdukt() const {
    return prodnr->text();
}

// Changes the box alone; the supplier is not stored until Godkanna_Click saves the card.
void Prod10::tagEmotLeverantor(const QString& levnamn) {
    visaText(Leverantor, levnamn);
}

// Setting sokkolumn_ makes soktext_KeyPress fetch by column instead of using the search frame. It
// also sets bltyp, so Framåt and Bakåt go by product number from now on.
void Prod10::prodnr_Enter() {
    sokkolumn_ = QStringLiteral("Prodnummer");
    soknyckel_ = prodnr->text();
    bltyp->setText(sokkolumn_);
    soktext_KeyPress(13);
}

// The counterpart of prodnr_Enter for names: after this lookup the browse buttons go by Prodnamn
// until a number is entered in prodnr.
void Prod10::prodnamn_Enter() {
    sokkolumn_ = QStringLiteral("Prodnamn");
    soknyckel_ = prodnamn->text();
    bltyp->setText(sokkolumn_);
    soktext_KeyPress(13);
}

// The direction is a key that is handed on to hamtaprodukt, even though the button shows the same
// word. Changing the button's text must not change this string.
void Prod10::Framat_Click() {
    bladdra(QStringLiteral("Framåt"));
}
void Prod10::Bakat_Click() {
    bladdra(QStringLiteral("Bakåt"));
}

// The start point is what the box holds now, even if it was typed without a lookup. With
// "Prodnamn" in bltyp the name box is the key, otherwise the column is that of the label and the
// number box is used only for "Prodnummer".
void Prod10::bladdra(const QString& riktning) {
    sokkolumn_ = bltyp->text();
    sokriktning_ = riktning;
    soknyckel_ = sokkolumn_ == QLatin1String("Prodnummer") ? prodnr->text() : prodnamn->text();
    soktext_KeyPress(13);
}

// The common end of every lookup. A set sokkolumn_ fetches by column, key and direction; an empty
// one with text in soktext searches by the chosen option, with product number as the fallback. If
// both are empty nothing is fetched, but the card is still refilled from the session record, which
// drops unsaved entries.
void Prod10::soktext_KeyPress(int tangent) {
    if (tangent != 13) return;
    const bool fordrojd = fordoption->isChecked();
    // Tells the code below that the lookup concerns delayed prices. It applies to this lookup only
    // and is cleared at the end of the method.
    s_.fordrojdsok = fordrojd ? QStringLiteral("Ja") : QString();
    try {
        const QString text = soktext->text();
        if (sokkolumn_.isEmpty() && !text.isEmpty()) {
            // The search frame: the text under the chosen search option.
            soknyckel_ = text;
            const Produktsokval val = Eanoption->isChecked()     ? Produktsokval::Ean
                                      : gruppoption->isChecked() ? Produktsokval::Grupp
                                      : Namnoption->isChecked()  ? Produktsokval::Namn
                                                                 : Produktsokval::Nummer;
            sokprodukt(s_, text, val, fordrojd);
        } else if (!sokkolumn_.isEmpty()) {
            hamtaprodukt(s_, soknyckel_, sokkolumn_, sokriktning_);
        }
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Produkten kunde inte hämtas: ") + meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
    }
    // This also runs after a failed lookup, and the card is then refilled from whatever record the
    // session holds. The column must be cleared, or the next Enter in soktext would repeat a
    // column lookup instead of searching for the typed text.
    sokkolumn_.clear();
    sokriktning_.clear();
    fyllFalt();
    // fyllFalt does not touch Fordatum, so the date of the delayed price is fetched from the
    // session separately.
    if (fordrojd) visaText(Fordatum, s_.aktproddatum);
    soktext->hide();
    Sokgrupp->hide();
    // Gaining the focus makes eventFilter select the number, so the next one can be typed straight
    // over it.
    prodnr->setFocus();
    soktext->clear();
    s_.fordrojdsok.clear();
}

// Copies the session's record to the boxes. Inpris and the seven prices must be in place before
// the second price loop, since the margins are worked out from their texts, and the stock snapshot
// is taken last, from the finished card. A new field must be added both here and in lasFalt.
void Prod10::fyllFalt() {
    const Produktfalt f = faltFranPost(s_);
    visaText(prodnr, f.prodnr);
    visaText(prodnamn, f.prodnamn);
    longnamnt->setPlainText(f.longnamn);
    visaText(undergruppt, f.undergrupp);
    ejwebaktivv->setChecked(f.ejwebaktiv);
    nyhetv->setChecked(f.nyhet);
    erbjudandev->setChecked(f.erbjudande);
    visaText(Inpris, f.inpris);
    visaText(Grundpris, f.grundpris);
    visaText(Grundrab, f.grundrab);
    visaText(Prisfaktor, f.prisfaktor);
    visaText(antal, f.antal);
    visaText(enhet, f.enhet);
    visaText(vikt, f.vikt);
    visaText(Konto, f.konto);
    visaText(Eankod, f.eankod);
    visaText(bestnr, f.bestnr);
    visaText(Bestpunkt, f.bestpunkt);
    visaText(Lageradress, f.lageradress);
    visaText(Leverantor, f.leverantor);
    visaText(Antiforp, f.antiforp);
    ejrab->setChecked(f.ejrab);
    visaText(Prodgrl, f.prodgrl);
    visaText(prodtyp, f.prodtyp);
    for (int k = 0; k < 7; ++k)
        visaText(Utpris[size_t(k)], f.utpris[size_t(k)]);
    visaText(FROM, f.fran);
    visaText(tom, f.tom);
    visaText(Reapris, f.reapris);
    visaText(Brytpunkt, f.brytpunkt);
    visaText(Brytlista, f.brytlista);
    Prislista->setChecked(f.prislista);
    visaText(bildid, f.bildid);
    Bladderinaktiv->setChecked(f.bladderinaktiv);
    visaText(comment1, f.comment1);
    for (int k = 0; k < 7; ++k) {
        // The row read here has the new price but still the margin and contribution of the product
        // shown before, so whatever marginalVidUppslag leaves unchanged stays on the card.
        Prisrad r = prisrad(k);
        marginalVidUppslag(r, k + 1, Inpris->text());
        visaPrisrad(k, r);
    }
    // Keeps the quantity as it was shown next to the session's stock value. If the box showed 12
    // and the user types 15, a save sends 15 through lasFalt and 12 in this snapshot.
    visat_ = Visatlager{trimma(prodnr->text()), antal->text(), s_.aktprodantal};
}

// The mirror of fyllFalt: the texts are taken as they stand, with no conversion or check here.
// Margins and contributions are left out, since fyllFalt works them out anew from the prices.
Produktfalt Prod10::lasFalt() const {
    Produktfalt f;
    f.prodnr = prodnr->text();
    f.prodnamn = prodnamn->text();
    f.longnamn = longnamnt->toPlainText();
    f.undergrupp = undergruppt->text();
    f.ejwebaktiv = ejwebaktivv->isChecked();
    f.nyhet = nyhetv->isChecked();
    f.erbjudande = erbjudandev->isChecked();
    f.inpris = Inpris->text();
    f.grundpris = Grundpris->text();
    f.grundrab = Grundrab->text();
    f.prisfaktor = Prisfaktor->text();
    f.antal = antal->text();
    f.enhet = enhet->text();
    f.vikt = vikt->text();
    f.konto = Konto->text();
    f.eankod = Eankod->text();
    f.bestnr = bestnr->text();
    f.bestpunkt = Bestpunkt->text();
    f.lageradress = Lageradress->text();
    f.leverantor = Leverantor->text();
    f.antiforp = Antiforp->text();
    f.ejrab = ejrab->isChecked();
    f.prodgrl = Prodgrl->text();
    f.prodtyp = prodtyp->text();
    for (int k = 0; k < 7; ++k)
        f.utpris[size_t(k)] = Utpris[size_t(k)]->text();
    f.fran = FROM->text();
    f.tom = tom->text();
    f.reapris = Reapris->text();
    f.brytpunkt = Brytpunkt->text();
    f.brytlista = Brytlista->text();
    f.prislista = Prislista->isChecked();
    f.bildid = bildid->text();
    f.bladderinaktiv = Bladderinaktiv->isChecked();
    f.comment1 = comment1->text();
    return f;
}

// ---------------------------------------------------------------- search frame and delayed prices

void Prod10::sok_Click() {
    // The search frame stays up until soktext_KeyPress hides it again after a lookup.
    Sokgrupp->show();
    soktext->show();
    soktext->setFocus();
}

void Prod10::sokoption_Click(QRadioButton* option) {
    if (option == Prodoption && soktext->isHidden()) soktext->show();
    soktext->clear();
    soktext->setFocus();
}

// The tick governs more than the date box: while it is set, lookups, saves and deletions concern
// delayed prices. Unticking hides the date but keeps its text.
void Prod10::fordoption_Click() {
    if (fordoption->isChecked()) {
        Fordatum->show();
        Fordatum->setFocus();
    } else {
        Fordatum->hide();
    }
}

// The date is not part of what lasFalt collects, so it reaches the session here, when the focus
// leaves the box.
void Prod10::Fordatum_LostFocus() {
    s_.aktproddatum = Fordatum->text();
}

// The box takes 13 typed characters; going through visaText lets a longer answer from eanregel
// show whole.
void Prod10::Eankod_LostFocus() {
    const QString kod = eanregel(Eankod->text());
    if (kod != Eankod->text()) visaText(Eankod, kod);
}

// ---------------------------------------------------------------- new, save, delete

void Prod10::Nyprod_Click() {
    // Emptying through visaText also resets the limits: a box designed for 30 characters that a
    // stored value had widened to 42 goes back to max(30, 0) = 30.
    for (QLineEdit* e : {prodnr, prodnamn, prodtyp, enhet, Konto, Eankod, bestnr, Lageradress, Leverantor,
                         Antiforp, Prodgrl, FROM, tom})
        visaText(e, QString());
    // The number boxes start at "0" instead of empty. Inpris_LostFocus depends on this, as it
    // treats a one-character Grundpris as not filled in.
    for (QLineEdit* e : {Inpris, antal, vikt, Bestpunkt, Grundpris, Grundrab, Reapris, Brytpunkt, Brytlista})
        visaText(e, QStringLiteral("0"));
    for (int k = 0; k < 7; ++k) {
        visaText(Utpris[size_t(k)], QStringLiteral("0"));
        Teckningsbidrag[size_t(k)]->clear();
    }
    visaText(Prisfaktor, QStringLiteral("1"));
    Prislista->setChecked(false);
    // A new product has no stored stock to keep.
    visat_.reset();
    prodnr->setFocus();
}

// Shows the refusal itself, so a caller only has to return on false. It is asked at the moment of
// saving or deleting, whatever state the buttons are in.
bool Prod10::farAndra() {
    if (farAndraProduktregistret(s_)) return true;
    dialog::meddelande(behorighetSaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
    return false;
}

void Prod10::Godkanna_Click() {
    if (!farAndra()) return;
    const bool fordrojd = fordoption->isChecked();
    QString fel;
    {
        // The inner block ends the hourglass before the result is shown, so it does not remain
        // over a message box.
        Timglas timglas;
        fel = sparaprodukten(s_, lasFalt(), fordrojd, visat_);
    }
    // An empty text means that the save succeeded. On an error the boxes and visat_ are left as
    // they are, so the user can correct the entry and save again.
    if (!fel.isEmpty()) {
        dialog::meddelande(fel, QStringLiteral("Felmeddelande"), dialog::Ikon::Varning);
        return;
    }
    // After an ordinary save the stored stock is the new starting point, so a second save from the
    // same card must not be based on the old snapshot. Saving a delayed price leaves the snapshot
    // as it was.
    if (!fordrojd) visat_ = Visatlager{s_.aktprodnummer, antal->text(), s_.aktprodantal};
    visaKvittens(this, fordrojd
                           ? QStringLiteral("Det fördröjda priset för %1 är sparat.").arg(s_.aktprodnummer)
                           : QStringLiteral("Produkten %1 är sparad.").arg(s_.aktprodnummer));
}

void Prod10::radera_Click() {
    if (!farAndra()) return;
    const bool fordrojd = fordoption->isChecked();
    const QString nummer = trimma(prodnr->text());
    // The number has been trimmed, so a box with nothing but spaces also stops here, before the
    // question is asked.
    if (nummer.isEmpty()) {
        dialog::meddelande(QStringLiteral("Inget produktnummer är angivet, inget har tagits bort."));
        return;
    }
    if (!dialog::bekrafta(QStringLiteral("Vill du verkligen ta bort produkten ?"),
                          QStringLiteral("Varning!")))
        return;
    int antalRader = 0;
    try {
        antalRader = raderaprodukten(s_, nummer, fordrojd, Fordatum->text());
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Produkten kunde inte tas bort: ") + meddelandetext(e),
                           QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
        return;
    }
    // Zero rows means that nothing matched the number, or the number and date for a delayed price.
    // The card is then left as it is.
    if (antalRader == 0) {
        // The two-argument arg fills %1 and %2 in one pass, so a percent sign followed by a digit
        // in the product number is not taken for a placeholder.
        dialog::meddelande(
            fordrojd
                ? QStringLiteral("Det finns inga fördröjda priser för %1 från %2, inget har tagits bort.")
                      .arg(nummer, Fordatum->text())
                : QStringLiteral("Produkten %1 finns inte, inget har tagits bort.").arg(nummer));
        return;
    }
    // The boxes still hold the deleted product, so browsing forward starts from its place.
    Framat_Click();
}

// ---------------------------------------------------------------- price lists and margins

Prisrad Prod10::prisrad(int rad) const {
    // Takes the texts as they stand on the card, unsaved changes included. rad is 0 to 6, so
    // prisrad(2) is price list 3.
    return {Utpris[size_t(rad)]->text(), Teckningsgrad[size_t(rad)]->text(),
            Teckningsbidrag[size_t(rad)]->text()};
}

// Unchanged boxes are left alone because setText moves the caret and clears the undo history.
// Since setText does not emit textEdited, writing a margin here does not raise marginalAndrad_.
void Prod10::visaPrisrad(int rad, const Prisrad& r) {
    if (Utpris[size_t(rad)]->text() != r.pris) Utpris[size_t(rad)]->setText(r.pris);
    if (Teckningsgrad[size_t(rad)]->text() != r.marginal) Teckningsgrad[size_t(rad)]->setText(r.marginal);
    Teckningsbidrag[size_t(rad)]->setText(r.bidrag);
}

// Wraps around: from row 2 to (2 + 1) % 7 = 3, and from the last row, 6, to 0. Moving the focus
// also makes eventFilter run the LostFocus handler of the box being left, as the tab reason is not
// one it skips.
void Prod10::nastaRad(const std::array<QLineEdit*, 7>& rutor, int rad) {
    QLineEdit* nasta = rutor[size_t((rad + 1) % 7)];
    nasta->setFocus(Qt::TabFocusReason);
    // A line edit selects all its text when it gets the focus with the tab reason; this removes
    // the selection and puts the caret last.
    nasta->end(false);
}

// Works out the price from a margin the user has typed. Typing in row 2 sets marginalAndrad_[2];
// leaving the box lowers it and writes Utpris[2], and passing through again without typing returns
// at once.
void Prod10::Teckningsgrad_LostFocus(int rad) {
    // The margin shown is rounded from the price: passing through the box must not move the price to it.
    if (!marginalAndrad_[size_t(rad)]) return;
    marginalAndrad_[size_t(rad)] = false;
    Prisrad r = prisrad(rad);
    prisFranMarginal(r, Inpris->text());
    visaPrisrad(rad, r);
}

// Needs no changed flag, unlike the margin: the price is the value that is saved and the margin
// merely follows from it. The list number counts from 1, so leaving Utpris[0] calculates for list
// 1.
void Prod10::Utpris_LostFocus(int rad) {
    Prisrad r = prisrad(rad);
    marginalFranPris(r, rad + 1, Inpris->text());
    visaPrisrad(rad, r);
}

// An empty gross price is first taken from Inpris, and then the discount is applied to it. When no
// result comes back, Inpris keeps its text. The price rows are not recalculated here;
// justering_Click goes through them with the current Inpris.
void Prod10::Grundpris_LostFocus() {
    if (Grundpris->text().isEmpty()) Grundpris->setText(Inpris->text());
    if (const auto i = inprisFranGrundpris(Grundpris->text(), Grundrab->text())) Inpris->setText(*i);
}

// The empty discount is turned into "0" first, so the calculation gets a number and the box shows
// which discount was used.
void Prod10::Grundrab_LostFocus() {
    if (Grundrab->text().isEmpty()) Grundrab->setText(QStringLiteral("0"));
    if (const auto i = inprisFranGrundpris(Grundpris->text(), Grundrab->text())) Inpris->setText(*i);
}

// Formats before copying, so Grundpris gets the formatted text. Fewer than two characters counts
// as not filled in: "0" from Nyprod_Click is replaced and so is a lone "5", while "10" is kept.
void Prod10::Inpris_LostFocus() {
    Inpris->setText(formateraRuta(Inpris->text(), u"Standard"));
    if (Grundpris->text().size() < 2) Grundpris->setText(Inpris->text());
}

// Adjusts all seven prices against one reading of Inpris. Nothing is stored until Godkanna_Click,
// and the margin boxes are not written here.
void Prod10::justering_Click() {
    const QString inpris = Inpris->text();
    for (int k = 0; k < 7; ++k) {
        Prisrad r = prisrad(k);
        justeraPris(r, inpris);
        if (Utpris[size_t(k)]->text() != r.pris) Utpris[size_t(k)]->setText(r.pris);
    }
    // A second pass with the rows read anew, so that justeraBidrag works from the adjusted prices
    // now in the boxes and not from the old ones.
    for (int k = 0; k < 7; ++k) {
        Prisrad r = prisrad(k);
        justeraBidrag(r, inpris);
        Teckningsbidrag[size_t(k)]->setText(r.bidrag);
    }
    // The note replaces what comment1 held. It carries the date of the delayed price when that
    // option is ticked, otherwise the session's working date.
    const QString datum = fordoption->isChecked() ? Fordatum->text() : s_.arbetsdatum;
    visaText(comment1, datum + QStringLiteral(" prisjusterad"));
}

// ---------------------------------------------------------------- other windows

void Prod10::oppna(const QString& fonster, bool modalt) {
    // The pointer is tested before use, so nothing more happens if no window comes back. A window
    // that is already modal is left as it is.
    QWidget* w = oppnaFonster(fonster, s_);
    if (w && modalt && !w->isModal()) {
        // A modal window keeps this one waiting until it is closed.
        w->hide();
        // Qt does not apply a change of modality to a visible window, so this has to stand between
        // hide and show.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}
