#include "recipes/fonster/avbrutnasatser.h"

#include "core/dialoger.h"
#include "recipes/sats.h"

using namespace Qt::StringLiterals;

void avslutaAvbrutnaSatser(const Session& s) {
    QList<Avslutadsats> l;
    try {
        l = avslutaSatser(s);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Satser som avbröts mitt i kunde inte göras klara: "_s + meddelandetext(e),
                           u"Felmeddelande"_s, dialog::Ikon::Kritisk);
        return;
    }
    // A batch the program stopped in the middle of: what the sheet in hand now stands for.
    for (const Avslutadsats& a : l) {
        if (a.genomford) continue;
        dialog::meddelande(
            a.radering
                ? u"Borttagningen av sats %1 avbröts innan den var klar: satsen finns kvar och dess lager är "
                  "draget som förut."_s.arg(a.satsnr)
                : u"Sats %1 avbröts innan den sparades: den finns inte i satsarkivet, och lagret som drogs "
                  u"för "
                  "den har lagts tillbaka."_s.arg(a.satsnr),
            u"Meddelande"_s);
    }
}
