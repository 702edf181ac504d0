/*
 * Builds two small windows over the recipe data: one keeps a register of safety codes with their
 * texts, the other edits the remark of a single recipe. The register holds the codes in koder_,
 * read anew after each successful save or delete, and picking a code copies its text from there
 * without asking the database. In both windows a DbFel from a save or delete ends in fel, and what
 * was typed stays for another try.
 */
#include "recipes/fonster/skyddsinformation.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "recipes/skyddsinfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// vad is put directly before the database's text, so callers end it with a colon and a space.
void fel(const QString& vad, const DbFel& e) {
    dialog::meddelande(vad + e.text(), u"Felmeddelande"_s, dialog::Ikon::Kritisk);
}

} // namespace

Skyddsinformation::Skyddsinformation(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"Skyddsinformation"_s);
    setWindowTitle(u"Skyddsinformation"_s);
    titel = bannerknapp(this, s_.programtitel + u" - Skyddsinformationsregister"_s, u"titel"_s);
    SIKod = namngiven(new QComboBox(this), u"SIKod"_s);
    SIKod->setEditable(true);
    // Without this, Enter in the box would add the typed code to the list although nothing had
    // been saved.
    SIKod->setInsertPolicy(QComboBox::NoInsert);
    SIKod->lineEdit()->setMaxLength(10);
    SIKod->setFixedWidth(px(1900));
    SIText = namngiven(new QLineEdit(this), u"SIText"_s);
    SIText->setMaxLength(240);
    Spara = knapp(this, u"Spara"_s, u"Spara"_s);
    radera = knapp(this, u"radera"_s, u"Radera"_s);
    Avsluta = knapp(this, u"Avsluta"_s, u"Avsluta"_s);

    auto* rad = new QHBoxLayout;
    rad->addWidget(SIKod);
    rad->addWidget(SIText, 1);
    auto* knappar = new QGridLayout;
    knappar->addWidget(Spara, 0, 2);
    knappar->addWidget(radera, 1, 0);
    knappar->addWidget(Avsluta, 1, 2);
    knappar->setColumnStretch(1, 1);
    QVBoxLayout* lagg = fonsterlayout(this, titel);
    lagg->addLayout(rad);
    lagg->addStretch();
    lagg->addLayout(knappar);

    // activated comes only from the user's choice, so the refilling in lasOm does not trigger a
    // lookup.
    connect(SIKod, &QComboBox::activated, this, &Skyddsinformation::SIKod_Click);
    connect(Spara, &QPushButton::clicked, this, &Skyddsinformation::Spara_Click);
    connect(radera, &QPushButton::clicked, this, &Skyddsinformation::radera_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);

    resize(px(10140), px(3930));
    centreraSomDenAr(this);
    lasOm();
}

void Skyddsinformation::hamtaSIKoder() {
    // The leading :: is needed: the member has the same name and would otherwise hide the free
    // function.
    koder_ = ::hamtaSIKoder(s_);
}

void Skyddsinformation::lasOm() {
    hamtaSIKoder();
    SIKod->clear();
    for (const Skyddskod& k : koder_)
        SIKod->addItem(k.kod);
    // Adding the first item to an empty box selects it, so the choice is undone here; otherwise
    // the first code would look picked.
    SIKod->setCurrentIndex(-1);
    SIKod->setEditText(valjKod);
}

// Looks the code up by the text in the box rather than by index. Without a match SIText keeps what
// it has.
void Skyddsinformation::SIKod_Click() {
    for (const Skyddskod& k : koder_)
        if (k.kod == SIKod->currentText()) SIText->setText(k.text);
}

void Skyddsinformation::Spara_Click() {
    const QString kod = SIKod->currentText();
    // An empty code would sort first and end the list of codes before the real ones.
    if (kod.trimmed().isEmpty()) {
        dialog::meddelande(u"Skriv en kod att spara texten under."_s);
        return;
    }
    try {
        sparaSkyddskod(s_, kod, SIText->text());
    } catch (const DbFel& e) {
        fel(u"Koden kunde inte sparas: "_s, e);
        return;
    }
    // Reached only when the save went through, so the list shows the new code and both boxes are
    // ready for the next one.
    lasOm();
    SIText->clear();
}

void Skyddsinformation::radera_Click() {
    if (!dialog::bekrafta(u"Vill du verkligen ta bort posten ?"_s)) return;
    try {
        // Deletes the code that stands in the box, typed or picked; the text in SIText plays no
        // part.
        raderaSkyddskod(s_, SIKod->currentText());
    } catch (const DbFel& e) {
        fel(u"Koden kunde inte tas bort: "_s, e);
        return;
    }
    lasOm();
    SIText->clear();
}

// The recipe is taken from aktreceptnr once, when the window is built, and its code is kept in the
// label.
ReceptAnmarkningar::ReceptAnmarkningar(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"ReceptAnmärkningar"_s);
    setWindowTitle(u"ReceptAnmärkningar"_s);
    titel = bannerknapp(this, s_.programtitel + u" - ReceptAnmärkningar"_s, u"titel"_s);
    Receptnrl = namngiven(new QLabel(s_.aktreceptnr, this), u"Receptnrl"_s);
    QFont f = Receptnrl->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Receptnrl->setFont(f);
    ReceptANM = namngiven(new QLineEdit(hamtaanmarkning(s_, s_.aktreceptnr), this), u"ReceptANM"_s);
    ReceptANM->setMaxLength(240);
    Spara = knapp(this, u"Spara"_s, u"Spara"_s);

    QVBoxLayout* lagg = fonsterlayout(this, titel);
    lagg->addWidget(Receptnrl, 0, Qt::AlignHCenter);
    lagg->addWidget(ReceptANM);
    lagg->addStretch();
    lagg->addWidget(Spara, 0, Qt::AlignRight);
    connect(Spara, &QPushButton::clicked, this, &ReceptAnmarkningar::Spara_Click);
    resize(px(7620), px(4230));
    centreraSomDenAr(this);
}

void ReceptAnmarkningar::Spara_Click() {
    try {
        // The code comes from the label and not from the session, so the remark goes to the recipe
        // shown even if aktreceptnr has changed since the window opened.
        sparaanmarkning(s_, Receptnrl->text(), ReceptANM->text());
    } catch (const DbFel& e) {
        // The remark stays in the box: nothing typed is lost.
        fel(u"Anmärkningen kunde inte sparas: "_s, e);
        return;
    }
    close();
}
