/*
 * Lets the user pick one of thirteen statistics, fill in its selection values and run it. Two
 * parallel tables, one of captions and object names and one of routines, are indexed by the
 * statistic's number less one, as are the option and button lists built from them. Choosing an
 * option resets the window, then shows the boxes that statistic needs and its run button. The run
 * button gathers the boxes into a Statistikval and hands it with the session to the routine, which
 * does the reading and drawing.
 */
#include "statistics/fonster/orderstat.h"

#include "core/dialoger.h"
#include "core/dialogforlopp.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inmatning.h"
#include "core/nummerserie.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Row i describes statistic i + 1. The option and knapp texts become object names; all four are
// UTF-8, since several hold å, ä or ö.
struct Statistikdef {
    const char* option;
    const char* text;
    const char* knapp;
    const char* knapptext;
};
// The captions stand exactly as the window has them, the two blanks of option 10 and the missing blank of
// "Sammanställning7" included.
const Statistikdef statistiker[13] = {
    {"Kund_gruppoption", "1 Per kund gruppsammanställd", "kundstatgrupp", "Sammanställning 1"},
    {"Kund_prodoption", "2 Per kund produktsammanställd", "kundstatprod", "Sammanställning 2"},
    {"Kund_radoption", "3 Per kund radsammanställd", "kundstatrad", "Sammanställning 3"},
    {"prodgroption", "4 Gruppstatistik", "prodgrstat", "Sammanställning 4"},
    {"prodgrstatprodoption", "5 Gruppstatistik produktsammanställd", "prodgrstatprod", "Sammanställning 5"},
    {"prodgrstatsäljoption", "6 Gruppstatistik per säljare", "prodgrstatsälj", "Sammanställning 6"},
    {"Prodgrstatvarrefoption", "7 Gruppstatistik per vår ref", "gruppvarref", "Sammanställning7"},
    {"forsaljperveckaoption", "8 Vår ref sammanställning", "sammvarref", "Sammanställning 8"},
    {"vemsomharköptoption", "9 Vem har köpt vad", "vemsomharköpt", "Sammanställning 9"},
    {"Kundprodlevoption", "10 Kundstat. Gruppsamman.  per leverantör", "kundstatlevprod",
     "Sammanställning 10"},
    {"kundforsstatoption", "11 Kundförsäljnings statistik", "kundforsstat", "Sammanställning 11"},
    {"Kontooption", "12 Kontostatistik", "Kontostat", "Sammanställning 12"},
    {"KundresOption", "13 Kund statistik-Från kundres", "Kundresstat", "Sammanställning 13"},
};

using Statistikrutin = bool (*)(Session&, const Statistikval&);
// Must stand in the same order as statistiker: korStatistik picks the routine by number alone, so
// a swapped entry would run another statistic than the caption says.
const Statistikrutin rutiner[13] = {kundstatgrupp,  kundstatprod, kundstatrad, prodgrstat,    prodgrstatprod,
                                    prodgrstatsalj, gruppvarref,  sammvarref,  vemsomharkopt, kundstatlevprod,
                                    kundforsstat,   Kontostat,    Kundresstat};

// Positions and sizes are given in form units that px() turns into pixels. With bredd 0 the size
// is left alone; with a width but no height the widget takes the height of its size hint.
template <class T> T* placera(T* w, int x, int y, int bredd = 0, int hojd = 0) {
    w->move(px(x), px(y));
    if (bredd > 0) w->resize(px(bredd), hojd > 0 ? px(hojd) : w->sizeHint().height());
    return w;
}

} // namespace

// The session is kept by reference, so it must outlive the window.
orderstat::orderstat(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"orderstat"_s);
    setWindowTitle(u"Orderstatistik"_s);
    QFont f(u"MS Sans Serif"_s);
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(px(10785), px(6000));

    titel = placera(knapp(this, u"titel"_s, s_.programtitel + u" - Orderstatistik"_s), 720, 60, 9315, 555);
    // The frame starts further left than the form had it, so the longest caption fits in this font.
    Frame1 = placera(namngiven(new QGroupBox(u"Statistiktyp"_s, this), u"Frame1"_s), 6480, 840, 4275, 3435);
    QFont smal = f;
    smal.setBold(false);
    for (int i = 0; i < 13; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(statistiker[i].text), Frame1);
        o->setObjectName(QString::fromUtf8(statistiker[i].option));
        o->setFont(smal);
        // The options stand 240 apart: the thirteenth starts at 240 + 240 * 12 = 3120 and ends at
        // 3360, just inside the frame's height of 3435.
        placera(o, 120, 240 + 240 * i, 4100, 240);
        optioner.append(o);
        auto* b =
            knapp(this, QString::fromUtf8(statistiker[i].knapp), QString::fromUtf8(statistiker[i].knapptext));
        // All thirteen run buttons share this spot, so at most one may be visible at a time.
        placera(b, 8500, 4600, 1935, 315);
        b->hide();
        knappar.append(b);
    }
    // The per-seller statistic reads the older company files; the window offers it disabled.
    optioner[5]->setEnabled(false);
    spec = placera(namngiven(new QCheckBox(u"Specificerad"_s, this), u"spec"_s), 7020, 4620);

    auto etikett = [&](const char* namn, const QString& text, int x, int y) {
        auto* l = namngiven(new QLabel(text, this), QString::fromUtf8(namn));
        l->setFont(smal);
        return placera(l, x, y);
    };
    auto ruta = [&](const char* namn, int x, int y, int bredd = 1095) {
        auto* e = namngiven(new QLineEdit(this), QString::fromUtf8(namn));
        e->setFont(smal);
        return placera(e, x, y, bredd, 300);
    };
    datuml = etikett("datuml", u"Datum"_s, 375, 1110);
    froml = etikett("froml", u"From."_s, 1605, 780);
    toml = etikett("toml", u"Tom"_s, 3060, 750);
    FROM = ruta("FROM", 1680, 1095);
    tom = ruta("tom", 3135, 1095);
    FROM->setAlignment(Qt::AlignCenter);
    tom->setAlignment(Qt::AlignCenter);
    kundnrl = etikett("kundnrl", u"Kundnr"_s, 540, 1680);
    Kundnr = ruta("Kundnr", 1665, 1680, 1300);
    kundnrtom = ruta("kundnrtom", 3105, 1680, 1300);
    prodgrl = etikett("prodgrl", u"Produktgrupp"_s, 540, 2040);
    prodgr = ruta("prodgr", 1680, 2040, 1300);
    h = etikett("h", u"Hänsyn till"_s, 3060, 2040);
    ht = ruta("ht", 4200, 2040, 300);
    // With 2 here, prefixvillkor turns the group "FÅR" into every group beginning with "FÅ". A 0
    // asks for exactly the typed group, and a box without a number drops the group condition.
    ht->setText(u"2"_s);
    t = etikett("t", u"tecken"_s, 4560, 2040);
    Prodnummerl = etikett("Prodnummerl", u"Produktnr"_s, 540, 2400);
    Prodnummer = ruta("Prodnummer", 1665, 2400, 1800);
    saljl = etikett("säljl", u"Säljare"_s, 540, 2760);
    salj = ruta("sälj", 1665, 2760, 1800);
    Label2 = etikett("Label2", u"Kundgrupp"_s, 600, 3120);
    KG = ruta("KG", 1680, 3120, 1300);
    Label3 = etikett("Label3", u"Kontonr"_s, 600, 3480);
    Kontonr = ruta("Kontonr", 1680, 3480, 1300);
    // These radio buttons need a parent of their own: Qt makes buttons with the same parent
    // exclude each other, so placed in Frame1 they would clear the chosen statistic.
    inklusive =
        placera(namngiven(new QGroupBox(u"Inklusive"_s, this), u"inklusive"_s), 3060, 2280, 1500, 1100);
    Kassaoption =
        placera(namngiven(new QRadioButton(u"Kassa"_s, inklusive), u"Kassaoption"_s), 120, 240, 1200);
    kreditoption =
        placera(namngiven(new QRadioButton(u"Kredit"_s, inklusive), u"kreditoption"_s), 120, 500, 1200);
    badaoption = placera(namngiven(new QRadioButton(u"Både"_s, inklusive), u"bådaoption"_s), 120, 760, 1200);
    badaoption->setChecked(true);
    Picture1 = placera(namngiven(new QLabel(this), u"Picture1"_s), 3540, 4500, 1095, 1335);
    Avsluta = placera(knapp(this, u"Avsluta"_s, u"Avsluta"_s), 8520, 5040, 1815, 315);

    // Load: the period runs from the first day of the fiscal year to the work date.
    hamtanummerserie(s_, verifseriePrefix + s_.rakenskapsid);
    FROM->setText(s_.arsborjan);
    tom->setText(s_.arbetsdatum);
    for (QWidget* w : std::initializer_list<QWidget*>{datuml, froml, toml, FROM, tom})
        w->hide();
    // Shows the date boxes and hides spec, so both must be set again afterwards: the period stays
    // out of sight until a statistic is chosen.
    nollstallfalt();
    spec->show();
    for (QWidget* w : std::initializer_list<QWidget*>{datuml, froml, toml, FROM, tom})
        w->hide();

    for (int i = 0; i < 13; ++i) {
        // The signal clicked also comes when the option is already chosen, which is how the button
        // of statistic 11 or 13 is brought back after a run.
        connect(optioner[i], &QRadioButton::clicked, this, [this, i] { valjStatistik(i + 1); });
        connect(knappar[i], &QPushButton::clicked, this, [this, i] { korStatistik(i + 1); });
    }
    // The date boxes complete what is typed against the work date.
    for (QLineEdit* e : {FROM, tom}) {
        // textEdited comes from the user's typing only, so the setText below does not call this
        // again. Unchanged text is not written back, as setText would move the cursor to the end
        // in the middle of an edit.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
            QString ny = text;
            bool flytta = false;
            datumfix(ny, s_.arbetsdatum, &flytta);
            if (ny != text) e->setText(ny);
            if (flytta) e->end(false);
        });
        e->installEventFilter(this);
    }
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    // Closing destroys the window with its child widgets; a pointer kept to it is then dangling.
    setAttribute(Qt::WA_DeleteOnClose);
    centreraSomDenAr(this);
}

bool orderstat::eventFilter(QObject* o, QEvent* e) {
    // A database of one calendar year keeps the period inside one year: the box left sets the year.
    if (e->type() == QEvent::FocusOut && (o == FROM || o == tom)) {
        QLineEdit* lamnad = o == FROM ? FROM : tom;
        QLineEdit* annan = o == FROM ? tom : FROM;
        // Gives a value only for a database whose name starts with ZK, when both texts have at
        // least four characters and their first four differ. Leaving FROM at 20240901 with tom at
        // 20250131 makes tom 20240131, which is the reversed case reported below. The years then
        // agree, so leaving the box again changes nothing.
        if (const auto ny = kalenderarsregel(s_.databasnamn, lamnad->text(), annan->text())) {
            annan->setText(*ny);
            // The rule moved the other end to the year of this one; when that puts the end before the
            // start, every statistic would print nothing, so the user hears it now.
            if (FROM->text() > tom->text())
                dialog::meddelande(
                    u"Perioden blev omvänd: %1 - %2. Tom-datumet ligger före From-datumet, "
                    u"så statistiken blir tom. Ändra datumen."_s.arg(FROM->text(), tom->text()),
                    u"Fel"_s);
        }
    }
    // The event goes on to the box itself, which needs the focus change for its own handling.
    return QWidget::eventFilter(o, e);
}

// Hides the boxes without emptying them. What was typed for one statistic is still handed to the
// next by val(), and some routines react to it: a customer group left behind makes statistic 8
// print sales only.
void orderstat::nollstallfalt() {
    spec->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{datuml, froml, toml, FROM, tom})
        w->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Prodnummerl, Prodnummer, Label2, KG, Label3, Kontonr, prodgrl,
                                         prodgr, h, ht, t, kundnrl, Kundnr, kundnrtom, saljl, salj})
        w->hide();
    // Statistic 10 renames this label, so the reset has to put the seller's caption back.
    saljl->setText(u"Säljare"_s);
    for (QPushButton* b : knappar)
        b->hide();
    inklusive->hide();
}

// nr must be 1 to 13, as it indexes knappar unchecked. Statistic 8 has no case of its own because
// it needs only the period, which the reset already shows.
void orderstat::valjStatistik(int nr) {
    nollstallfalt();
    auto visa = [](std::initializer_list<QWidget*> w) {
        for (QWidget* x : w)
            x->show();
    };
    switch (nr) {
    case 1:
    case 2:
    case 7:
        // Statistic 7 compares the number typed here with Varreferens, not with the customer
        // number.
        visa({kundnrl, Kundnr});
        break;
    case 3:
        visa({prodgrl, prodgr, h, ht, t, kundnrl, Kundnr});
        break;
    case 4:
        visa({inklusive});
        break;
    case 5:
        visa({prodgrl, prodgr, h, ht, t});
        break;
    case 6:
        visa({saljl, salj});
        break;
    case 9:
        visa({Prodnummerl, Prodnummer});
        break;
    case 10:
        // The seller box doubles as the supplier box here; the routine compares its text with the
        // product's Leverantor.
        saljl->setText(u"Leverantör"_s);
        visa({kundnrl, Kundnr, saljl, salj});
        break;
    case 11:
        // Kundnr and kundnrtom are the two ends of a range. An empty Kundnr lifts the limit,
        // whatever kundnrtom holds.
        visa({kundnrl, Kundnr, kundnrtom, prodgrl, prodgr, h, ht, t, Label2, KG});
        break;
    case 12:
        visa({Label3, Kontonr});
        break;
    case 13:
        visa({kundnrl, Kundnr, kundnrtom, Label2, KG});
        break;
    default:
        break;
    }
    QPushButton* b = knappar[nr - 1];
    b->move(px(8500), px(4600));
    b->show();
}

// Takes the texts exactly as typed, from hidden boxes too; judging them is left to the routines.
Statistikval orderstat::val() const {
    Statistikval v;
    v.from = FROM->text();
    v.tom = tom->text();
    v.kundnr = Kundnr->text();
    v.kundnrtom = kundnrtom->text();
    v.prodgr = prodgr->text();
    v.ht = ht->text();
    v.kg = KG->text();
    v.prodnummer = Prodnummer->text();
    v.salj = salj->text();
    v.kontonr = Kontonr->text();
    // Only statistic 4 uses this choice: Kassa limits it to the invoice type Kvitto, Kredit to
    // Faktura, and Bada sets no condition.
    v.inklusive = Kassaoption->isChecked()    ? Statistikval::Inklusive::Kassa
                  : kreditoption->isChecked() ? Statistikval::Inklusive::Kredit
                                              : Statistikval::Inklusive::Bada;
    return v;
}

void orderstat::korStatistik(int nr) {
    // A routine gives false both for an empty selection and after reporting an error itself. The
    // count of dialogs shown, compared before and after the run, tells them apart, so the user
    // does not get a second message on top of the error.
    const long visade = dialog::antalVisade();
    if (!rutiner[nr - 1](s_, val()) && dialog::antalVisade() == visade)
        dialog::meddelande(u"Urvalet gav ingen statistik."_s, u"Meddelande"_s);
    // The two ranking statistics must be chosen again before they run again.
    if (nr == 11 || nr == 13) knappar[nr - 1]->hide();
}
