/*
 * Lets the user export the bookkeeping to an SIE type 4 file and says how it went. The constructor
 * builds the buttons and wires them; a click runs sieexport on the session inside
 * bokforingsforsok, and the Siesvar in the result picks one of three messages. The window keeps
 * only a reference to the session, so the session must outlive it.
 */
#include "accounting/fonster/sieexprot.h"

#include "accounting/fonster/bokforingsdelar.h"
#include "accounting/sie.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SIEexprot::SIEexprot(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(u"SIEexprot"_s);
    setWindowTitle(u"SIEexprot"_s);
    titel = bannerknapp(this, u"SIE export"_s, u"titel"_s);
    TYP4 = kundknapp(this, u"TYP4"_s, u"Export till SIE typ 4 fil (samtliga transaktioner)"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    QVBoxLayout* inre = fonsterlayout(this, titel);
    inre->addWidget(TYP4);
    inre->addSpacing(12);
    inre->addWidget(Avsluta, 0, Qt::AlignRight);
    centrera(this);
    connect(TYP4, &QPushButton::clicked, this, &SIEexprot::TYP4_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

void SIEexprot::TYP4_Click() {
    Sieexport e;
    {
        // The inner block destroys timglas before a message opens, while e is declared outside it
        // so that the result survives for the switch. When bokforingsforsok returns false there is
        // no result to report and the method ends here.
        Timglas timglas;
        if (!bokforingsforsok([&] { e = sieexport(s_); })) return;
    }
    switch (e.svar) {
    case Siesvar::OgiltigtFilnamn:
        dialog::meddelande(u"Filnamnet för företaget %1 och räkenskapsåret %2 kan inte skapas: de får inte "
                           "innehålla / \\ : eller börja med en punkt."_s.arg(s_.klientid, s_.rakenskapsid),
                           u"Fel"_s, dialog::Ikon::Kritisk);
        break;
    case Siesvar::TomtAr:
        dialog::meddelande(u"Räkenskapsåret %1 har varken kontoplan eller verifikationer; ingen fil har "
                           "skrivits. Lägg upp kontoplanen för året och exportera igen."_s.arg(s_.rakenskapsid),
                           u"Meddelande"_s);
        break;
    case Siesvar::Skriven:
        dialog::meddelande(u"SIE-filen är skriven: %1"_s.arg(QDir::toNativeSeparators(e.fil)),
                           u"Meddelande"_s);
        break;
    }
}
