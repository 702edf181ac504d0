/*
 * Gathers the choices for price lists, stock-taking sheets and shortage lists and hands them to
 * the functions that write them. Four of the list buttons share korLista(), which takes a snapshot
 * of the controls with val(), looks up the group and calls the writer it was given. The
 * stock-taking and customer lists have handlers of their own that begin the same way. Customer
 * lists can also be collected in blad_, which Command1_Click() saves and then empties, so the
 * customer list has to be run before its sheet can be saved.
 */
#include "products/fonster/pris_utskrifter.h"

#include "core/dialoger.h"
#include "core/dialogforlopp.h"
#include "core/fonster/fonsterdelar.h"
#include "core/installation.h"
#include "core/referenslistor.h"
#include "core/timglas.h"
#include "products/kundprislista.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCheckBox* kryss(QWidget* f, const QString& namn, const QString& text = {}) {
    return namngiven(new QCheckBox(text, f), namn);
}

} // namespace

Pris_utskrifter::Pris_utskrifter(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Pris_utskrifter"_s);
    setWindowTitle(u"Produktistor "_s);
    rensaprisbladsrester(s_);
    QFont f(u"MS Sans Serif"_s);
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    titel = bannerknapp(this, s_.programtitel + u" - Prisutskrifter"_s, u"titel"_s);
    Label1 = namngiven(new QLabel(u"Produktgrupp"_s, this), u"Label1"_s);
    Prodgrupp = namngiven(new QLineEdit(this), u"Prodgrupp"_s);
    Prodgrupp->setMaxLength(20);
    vtyp = kryss(this, u"vtyp"_s, u"Prodtyp"_s);
    utordning = namngiven(new QGroupBox(u"Ordning"_s, this), u"utordning"_s);
    // Both buttons are children of the group box, which makes them exclude each other; val()
    // therefore reads only nummeroption.
    nummeroption = namngiven(new QRadioButton(u"Nummerordning"_s, utordning), u"nummeroption"_s);
    namnoption = namngiven(new QRadioButton(u"Namnordning"_s, utordning), u"namnoption"_s);
    auto* ordning = new QVBoxLayout(utordning);
    ordning->addWidget(nummeroption);
    ordning->addWidget(namnoption);
    allt = kryss(this, u"allt"_s, u"Inkl. ej prislista art."_s);
    prisoption = kryss(this, u"prisoption"_s, u"Förändrade priser"_s);
    Label5 = namngiven(new QLabel(u"Förändrade efter"_s, this), u"Label5"_s);
    prisdat = namngiven(new QLineEdit(this), u"prisdat"_s);
    prisdat->setMaxLength(10);
    // The arrays count from 0 but the object names from 1: k = 0 gives li1 and m1, k = 5 gives li6
    // and m6.
    for (int k = 0; k < 6; ++k) {
        li[k] = kryss(this, u"li%1"_s.arg(k + 1));
        m[k] = kryss(this, u"m%1"_s.arg(k + 1));
    }
    spoption = kryss(this, u"spoption"_s);
    exkluderaoption = kryss(this, u"exkluderaoption"_s, u"Exkludera om antal = 0"_s);
    gruppoption = kryss(this, u"gruppoption"_s, u"Ej grupperad"_s);
    Kundnummerl = namngiven(new QLabel(u"Kundnummer"_s, this), u"Kundnummerl"_s);
    Kundnummer = namngiven(new QLineEdit(this), u"Kundnummer"_s);
    Kundnummer->setMaxLength(12);
    NAMN = namngiven(new QLabel(this), u"NAMN"_s);
    excelval = kryss(this, u"excelval"_s, u"Till Excelfil"_s);
    tilldiskoption = kryss(this, u"tilldiskoption"_s, u"Till diskette"_s);
    Command1 = knapp(this, u"Command1"_s, u"Spara Excelfil"_s);
    Meddelande = namngiven(new QLabel(u" "_s, this), u"Meddelande"_s);
    Samtligautskrift = knapp(this, u"Samtligautskrift"_s, u"Samtliga priser"_s);
    Cirkautskrift = knapp(this, u"Cirkautskrift"_s, u"Cirka priser"_s);
    Internutskrift = knapp(this, u"Internutskrift"_s, u"Interna priser"_s);
    Kundutskrift = knapp(this, u"Kundutskrift"_s, u"Kundpriser"_s);
    Inventeringslistaknapp = knapp(this, u"Inventeringslista"_s, u"Inventeringslistor"_s);
    Bristlist = knapp(this, u"Bristlist"_s, u"Bristlistor"_s);
    Avbryt = knapp(this, u"Avbryt"_s, u"Avsluta"_s);

    // Left: the group and the customer; middle: the list buttons in one column; right: the options.
    auto* vanster = new QGridLayout;
    vanster->addWidget(Label1, 0, 0);
    vanster->addWidget(Prodgrupp, 1, 0);
    vanster->addWidget(vtyp, 2, 0);
    vanster->addWidget(utordning, 3, 0);
    vanster->addWidget(Kundnummerl, 4, 0);
    vanster->addWidget(Kundnummer, 5, 0);
    vanster->addWidget(NAMN, 6, 0);
    vanster->addWidget(Meddelande, 7, 0);
    vanster->setRowStretch(8, 1);

    auto* mitt = new QVBoxLayout;
    for (QPushButton* b : {Samtligautskrift, Cirkautskrift, Internutskrift, Kundutskrift,
                           Inventeringslistaknapp, Bristlist, Avbryt})
        mitt->addWidget(b);
    mitt->addStretch(1);

    auto* hoger = new QGridLayout;
    // rad is advanced by the last widget of a row, or by itself after a loop. Column 0 holds the
    // captions and columns 1 to 6 the six lists, so li[0] and m[0] stand above the figure 1.
    int rad = 0;
    hoger->addWidget(allt, rad++, 0, 1, 8);
    hoger->addWidget(prisoption, rad, 0, 1, 4);
    hoger->addWidget(Label5, rad, 4, 1, 2);
    hoger->addWidget(prisdat, rad++, 6, 1, 2);
    hoger->addWidget(new QLabel(u"Ink moms"_s, this), rad, 0);
    for (int k = 0; k < 6; ++k)
        hoger->addWidget(m[k], rad, k + 1);
    ++rad;
    hoger->addWidget(new QLabel(u"Lista"_s, this), rad, 0);
    for (int k = 0; k < 6; ++k)
        hoger->addWidget(li[k], rad, k + 1);
    hoger->addWidget(spoption, rad++, 7);
    for (int k = 0; k < 6; ++k)
        hoger->addWidget(new QLabel(QString::number(k + 1), this), rad, k + 1);
    ++rad;
    hoger->addWidget(exkluderaoption, rad++, 0, 1, 8);
    hoger->addWidget(gruppoption, rad++, 0, 1, 8);
    hoger->addWidget(excelval, rad++, 0, 1, 8);
    hoger->addWidget(tilldiskoption, rad++, 0, 1, 8);
    hoger->addWidget(Command1, rad++, 0, 1, 8);
    hoger->setRowStretch(rad, 1);

    auto* inre = new QHBoxLayout;
    inre->addLayout(vanster, 3);
    inre->addLayout(mitt, 2);
    inre->addLayout(hoger, 4);
    fonsterlayout(this, titel)->addLayout(inre);

    // Load: the company's groups; every list ticked; name order, although the design chose numbers.
    laddaprodgrupper(s_);
    for (QCheckBox* l : li)
        l->setChecked(true);
    namnoption->setChecked(true);
    // The date controls follow prisoption through its toggled signal below. The hidden customer
    // box is also a state: Kundutskrift_Click() uses it to tell the first press from the second.
    Label5->hide();
    prisdat->hide();
    Kundnummer->hide();
    Kundnummerl->hide();

    connect(Avbryt, &QPushButton::clicked, this, &QWidget::close);
    // korLista() takes a plain function pointer, so a new list writer needs the same signature as
    // these.
    connect(Samtligautskrift, &QPushButton::clicked, this, [this] { korLista(skrivsamtligalista); });
    connect(Cirkautskrift, &QPushButton::clicked, this, [this] { korLista(skrivcirkalista); });
    // The internal list leaves the focus where it was.
    connect(Internutskrift, &QPushButton::clicked, this, [this] { korLista(skrivinternlista, false); });
    connect(Bristlist, &QPushButton::clicked, this, [this] { korLista(skrivbristlista); });
    connect(Inventeringslistaknapp, &QPushButton::clicked, this, &Pris_utskrifter::Inventeringslista_Click);
    connect(Kundutskrift, &QPushButton::clicked, this, &Pris_utskrifter::Kundutskrift_Click);
    // Enter in the customer box that Kundpriser opened runs the customer's list.
    connect(Kundnummer, &QLineEdit::returnPressed, this, &Pris_utskrifter::Kundutskrift_Click);
    connect(Command1, &QPushButton::clicked, this, &Pris_utskrifter::Command1_Click);
    // clicked fires only on a user's action, so ticking the box from code would not bring up the
    // question about erasing.
    connect(tilldiskoption, &QCheckBox::clicked, this, &Pris_utskrifter::tilldiskoption_Click);
    connect(prisoption, &QCheckBox::toggled, this, [this](bool pa) {
        Label5->setVisible(pa);
        prisdat->setVisible(pa);
    });
    connect(vtyp, &QCheckBox::toggled, this,
            [this](bool pa) { Label1->setText(pa ? u"Produkttyp"_s : u"Produktgrupp"_s); });
    resize(px(10350), px(4290));
    centreraSomDenAr(this);
}

bool Pris_utskrifter::event(QEvent* e) {
    // The event still goes on to QWidget, which does its own work on activation.
    if (e->type() == QEvent::WindowActivate) Prodgrupp->setFocus();
    return QWidget::event(e);
}

// Copies the controls once, so a list works on fixed choices even if the window changes while it
// runs. Texts are taken as typed, and prisdat is copied even while its box is hidden; forandrade
// carries the state of the tick box.
Prislisteval Pris_utskrifter::val() const {
    Prislisteval v;
    v.prodgrupp = Prodgrupp->text();
    v.prodtyp = vtyp->isChecked();
    v.nummerordning = nummeroption->isChecked();
    v.allt = allt->isChecked();
    v.forandrade = prisoption->isChecked();
    v.prisdat = prisdat->text();
    for (int k = 0; k < 6; ++k) {
        v.lista[size_t(k)] = li[k]->isChecked();
        v.moms[size_t(k)] = m[k]->isChecked();
    }
    v.netto = spoption->isChecked();
    v.exkluderaNoll = exkluderaoption->isChecked();
    return v;
}

void Pris_utskrifter::korLista(Listresultat (*lista)(Session&, const Prislisteval&, const Gruppfynd&),
                               bool fokusTillbaka) {
    const Prislisteval v = val();
    const Gruppfynd g = gruppuppslag(s_, v.prodgrupp);
    Meddelande->setText(g.gruppnamn);
    // The writer runs before control returns to the event loop, so the group name is drawn now
    // instead of after the list is done.
    Meddelande->repaint();
    // The count of dialogs shown so far reveals whether the writer puts up a message of its own.
    // If it goes from 4 to 5, the user has already been told something and the general text below
    // is left out; if it stays at 4 and nothing was printed, that text appears.
    const long visade = dialog::antalVisade();
    if (!lista(s_, v, g).utskriven && dialog::antalVisade() == visade)
        dialog::meddelande(u"Urvalet gav inga produkter."_s, u"Meddelande"_s);
    if (fokusTillbaka) Prodgrupp->setFocus();
}

// Works like korLista() apart from the limit on g.rad: row 490 still prints, while 0 or 491 only
// moves the focus back to the group.
void Pris_utskrifter::Inventeringslista_Click() {
    const Prislisteval v = val();
    const Gruppfynd g = gruppuppslag(s_, v.prodgrupp);
    // The sheet goes on only for a group among the first 490 of the list; the caption stays otherwise.
    if (g.rad >= 1 && g.rad <= 490) {
        Meddelande->setText(g.gruppnamn);
        Meddelande->repaint();
        const long visade = dialog::antalVisade();
        if (!skrivinventeringslista(s_, v, g).utskriven && dialog::antalVisade() == visade)
            dialog::meddelande(u"Urvalet gav inga produkter."_s, u"Meddelande"_s);
    }
    Prodgrupp->setFocus();
}

void Pris_utskrifter::Kundutskrift_Click() {
    // Works in two steps. The first press only opens the customer box and puts the cursor there; a
    // second press, or Enter in the box, runs the list. isHidden() is used because it reflects
    // hide() and show() on the box itself, not whether the window is on screen.
    if (Kundnummer->isHidden()) {
        Kundnummer->show();
        Kundnummerl->show();
        Kundnummer->setFocus();
        return;
    }
    const QString kundnummer = Kundnummer->text().trimmed();
    // An empty number leaves the box open and waits for input.
    if (kundnummer.isEmpty()) return;
    const Prislisteval v = val();
    const Gruppfynd g = gruppuppslag(s_, v.prodgrupp);
    Meddelande->setText(g.gruppnamn);
    Meddelande->repaint();
    Kundprislista lista;
    {
        // The inner block ends the hourglass before any of the message boxes below can open.
        Timglas timglas;
        lista = kundprislisterader(s_, v, g, kundnummer);
    }
    // On failure the box stays open with the focus in it, so the number can be corrected and run
    // again without reopening it.
    if (!lista.ok) {
        dialog::meddelande(lista.fel, u"Meddelande"_s);
        Kundnummer->setFocus();
        return;
    }
    NAMN->setText(lista.kundnamn);
    if (lista.rader.isEmpty()) dialog::meddelande(u"Urvalet gav inga produkter."_s, u"Meddelande"_s);
    if (!lista.rader.isEmpty()) {
        skrivkundprislista(s_, g, lista.rader);
        // The rows are only collected here; the file is written by Command1_Click().
        if (excelval->isChecked()) blad_.lagg(kundnummer, lista.rader);
        if (tilldiskoption->isChecked()) {
            QString fel;
            const QString mapp = diskettmapp();
            // With no folder the right-hand side is not evaluated, so fel is still empty and the
            // general text is shown; otherwise the message is what skrivprifil() put in fel, if
            // anything.
            if (mapp.isEmpty() || !skrivprifil(mapp, kundnummer, lista.rader, fel))
                dialog::meddelande(fel.isEmpty() ? u"Mappen för prisfiler kan inte användas."_s : fel,
                                   u"Felmeddelande"_s, dialog::Ikon::Varning);
        }
    }
    // Hiding the box again returns the button to its first step for the next customer.
    Kundnummer->hide();
    Kundnummerl->hide();
    Prodgrupp->setFocus();
}

// Gives the folder for price files, or an empty string when utmapp() fails. Its error text is not
// passed on, so callers have to test for an empty result.
QString Pris_utskrifter::diskettmapp() {
    QString mapp, fel;
    return utmapp(s_, u"mapp.diskett"_s, u"Diskett"_s, mapp, fel) ? mapp : QString();
}

void Pris_utskrifter::Command1_Click() {
    Timglas timglas;
    // The number comes from the collected sheet if it has one, otherwise from the session's
    // current customer.
    const QString kund = blad_.kundnummer().isEmpty() ? s_.aktkundnummer : blad_.kundnummer();
    const QString fil = prisbladsnamn(s_, kund);
    if (fil.isEmpty()) {
        dialog::meddelande(u"Kundnumret %1 kan inte bli ett filnamn."_s.arg(kund), u"Felmeddelande"_s);
        return;
    }
    if (!dialog::bekrafta(u"Ska filen sparas i "_s + QDir::toNativeSeparators(fil), u"Varning!"_s)) return;
    if (!excelval->isChecked()) return;
    QString fel;
    // A failed save returns before rensa(), so the collected rows remain and the save can be tried
    // again.
    if (!blad_.spara(fil, fel)) {
        dialog::meddelande(fel, u"Felmeddelande"_s, dialog::Ikon::Varning);
        return;
    }
    // A saved sheet is done with: the next customer price list starts a new one.
    blad_.rensa();
}

void Pris_utskrifter::tilldiskoption_Click() {
    // Answering no skips only the erasing. A tick just made stays, so later customer lists still
    // write price files.
    if (!dialog::bekrafta(u"Sätt disketten i drive A: Ska disketten raderas ?"_s, u"Varning!"_s)) return;
    // This is the same folder that Kundutskrift_Click() writes price files to; without one nothing
    // is erased.
    const QString mapp = diskettmapp();
    if (!mapp.isEmpty()) raderaprifiler(mapp);
}
