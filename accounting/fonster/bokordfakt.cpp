/*
 * Lets the user pick a kind of booking order and an end date, prints the queued lines in the
 * preview and clears them once the printout is approved. The label operation holds the state:
 * Bokutskrift_Click writes the kind's label there and keeps the printed lines and their date in
 * utskrivna_ and utskrivetTom_. When the window is activated again, aktiveras reads the kind back
 * from the label, asks for approval and lets tabort delete those lines. An empty label means that
 * nothing waits for approval.
 */
#include "accounting/fonster/bokordfakt.h"

#include "accounting/fonster/bokforingsdelar.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fokuslamning.h"
#include "core/fonster/fonsterdelar.h"
#include "core/menyval.h"
#include "core/referenslistor.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "printing/bilder.h"
#include "printing/fonster/skriv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Bokordfakt::Bokordfakt(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"Bokordfakt"_s);
    setWindowTitle(u"Bokföringsorder skickade fakturor"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Bokföringsordrar"_s, u"titel"_s);
    Label3 = namngiven(new QLabel(u"Bokföringsorder"_s, this), u"Label3"_s);
    QFont f(u"Times New Roman"_s);
    f.setPointSizeF(22.5);
    f.setBold(true);
    Label3->setFont(f);
    Label3->setStyleSheet(u"color: grey"_s);
    Picture1 = namngiven(new QLabel(this), u"Picture1"_s);
    const QImage bild = laddabild(s_.programkatalog, u"bokorder.jpg"_s);
    if (!bild.isNull()) Picture1->setPixmap(QPixmap::fromImage(bild).scaledToHeight(px(1500)));

    auto* Frame1 = new QGroupBox(u"Typ"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Option1 = namngiven(new QRadioButton(u"Skickade fakturor"_s, Frame1), u"Option1"_s);
    kassaoption = namngiven(new QRadioButton(u"Kassaförsäljning"_s, Frame1), u"kassaoption"_s);
    betoption = namngiven(new QRadioButton(u"Betalade fakturor"_s, Frame1), u"betoption"_s);
    levbetoption = namngiven(new QRadioButton(u"Levres.betalningarr"_s, Frame1), u"levbetoption"_s);
    Option1->setChecked(true);
    auto* typ = new QVBoxLayout(Frame1);
    for (QRadioButton* b : {Option1, kassaoption, betoption, levbetoption})
        typ->addWidget(b);

    Label2 = namngiven(new QLabel(u"Tom datum"_s, this), u"Label2"_s);
    Tom = kundruta(this, u"Tom"_s, 10, s_.arbetsdatum);
    Automatkontering = namngiven(new QCheckBox(u"Automatkontering"_s, this), u"Automatkontering"_s);
    Automatkontering->setEnabled(false);
    operation = namngiven(new QLabel(this), u"operation"_s);
    Bokutskrift = kundknapp(this, u"Bokutskrift"_s, u"Utskrift"_s);
    Bokavsluta = kundknapp(this, u"Bokavsluta"_s, u"Avsluta"_s);

    auto* datum = new QVBoxLayout;
    datum->addWidget(Label2);
    datum->addWidget(Tom);
    datum->addWidget(Automatkontering);
    datum->addWidget(operation);
    datum->addStretch();
    auto* mitt = new QHBoxLayout;
    mitt->addWidget(Frame1);
    mitt->addLayout(datum);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Bokutskrift);
    knappar->addWidget(Bokavsluta);
    auto* topp = new QHBoxLayout;
    topp->addWidget(Picture1);
    topp->addWidget(Label3, 1);
    QVBoxLayout* inre = fonsterlayout(this, titel, nullptr);
    inre->addLayout(topp);
    inre->addLayout(mitt, 1);
    inre->addLayout(knappar);
    centrera(this);

    foljDatumfix(Tom, s_);
    foljLamning(Tom, [this] {
        if (tolkaArbetsdatum(Tom->text())) return;
        dialog::meddelande(u"Ogiltigt datum!"_s, u"Fel"_s, dialog::Ikon::Kritisk);
        Tom->setFocus();
    });
    connect(titel, &QPushButton::clicked, this,
            [this] { oppnaByggtFonster(s_, u"About"_s, u"Om programmet"_s); });
    connect(Bokutskrift, &QPushButton::clicked, this, &Bokordfakt::Bokutskrift_Click);
    connect(Bokavsluta, &QPushButton::clicked, this, &QWidget::close);
    // Activation includes the return from the preview, which is what brings up the approval
    // question.
    foljAktivering(this, [this] { aktiveras(); });
}

Bokorderslag Bokordfakt::valtSlag() const {
    if (kassaoption->isChecked()) return Bokorderslag::Kassakvitton;
    if (betoption->isChecked()) return Bokorderslag::Kundresbetalningar;
    if (levbetoption->isChecked()) return Bokorderslag::Levresbetalningar;
    // Option1 is what remains when none of the others is checked; it is preselected, so this also
    // covers an untouched window.
    return Bokorderslag::Skickadefakturor;
}

void Bokordfakt::Bokutskrift_Click() {
    const Bokorderslag slag = valtSlag();
    const QString tom = Tom->text();
    QList<Verifikatrad> rader;
    {
        Timglas timglas;
        // A failed read ends here with its message shown, before the label and the kept lines are
        // touched, so an earlier printout still waiting stays as it was.
        if (!bokforingsforsok([&] { rader = lasbokorder(s_, slag, tom); })) return;
    }
    // Nothing queued: nothing is printed, and no approval is left pending for a printout that never was.
    if (rader.isEmpty()) return;
    // Set before the preview opens. From then on the approval goes by this label, so choosing
    // another kind afterwards does not change what is cleared.
    operation->setText(slaginfo(slag).etikett);
    // Kept because the queue can grow and the Tom box can be edited before the approval, which may
    // delete only these lines.
    utskrivna_ = rader;
    utskrivetTom_ = tom;
    skriv* f = skriv::visa(s_);
    if (!f) return;
    // The preview may be the same window as last time, and connecting again would run the handler
    // once more for each printout.
    if (forhandsvisning_ != f) {
        forhandsvisning_ = f;
        // Closing the preview without printing leaves nothing to approve.
        connect(f, &skriv::avslutat, this, [this] {
            if (isVisible()) operation->clear();
        });
    }
    ritabokorder(s_, *f->vsPrinter, slag, rader);
    // saknadekonton goes by the loaded chart, which aktiveras refreshes on each activation, so an
    // account added in the chart window is known at the next printout.
    if (const QStringList saknas = saknadekonton(s_, rader); !saknas.isEmpty())
        dialog::meddelande(u"Kontoplanen saknar %1 %2, som verifikationen bokar på. Lägg upp %3 i "
                           u"kontoplanen innan utskriften godkänns."_s.arg(
                               saknas.size() == 1 ? u"kontot"_s : u"kontona"_s, saknas.join(u", "_s),
                               saknas.size() == 1 ? u"det"_s : u"dem"_s),
                           u"Varning!"_s, dialog::Ikon::Varning);
}

void Bokordfakt::tabort(Bokorderslag slag) {
    int raderade = 0;
    {
        Timglas timglas;
        // After a failure the label and the kept lines stay, so the next activation asks again.
        if (!bokforingsforsok([&] { raderade = tabortbokorder(s_, slag, utskrivetTom_, utskrivna_); }))
            return;
    }
    // Counted before the list is cleared, since the text below compares it with raderade.
    const int utskrivna = int(utskrivna_.size());
    utskrivna_.clear();
    operation->clear();
    // Another bookkeeper approved a printout of the same lines first: two paper vouchers would then book
    // them twice, so the user hears how much of this one is already booked elsewhere.
    if (const QString text = redanGodkandText(utskrivna, raderade); !text.isEmpty())
        dialog::meddelande(text, u"Varning!"_s, dialog::Ikon::Varning);
}

void Bokordfakt::aktiveras() {
    if (const std::optional<Bokorderslag> slag = slagForEtikett(operation->text())) {
        // A no leaves the label in place, and the question returns at the next activation.
        if (dialog::bekrafta(u"Godkänns utskriften ?"_s, u"Varning!"_s)) tabort(*slag);
    }
    // A failed load is reported by bokforingsforsok and goes no further, so the returned value is
    // not needed.
    bokforingsforsok([this] { laddakontoplan(s_); });
}
