/*
 * Turns a step's DbFel into an error message and a false return, letting other exceptions through,
 * and writes amounts with a decimal comma.
 */
#include "accounting/fonster/bokforingsdelar.h"

#include "accounting/sie.h"
#include "core/databas.h"
#include "core/dialoger.h"

bool bokforingsforsok(const std::function<void()>& steg) {
    try {
        steg();
        return true;
    } catch (const DbFel& f) {
        dialog::meddelande(meddelandetext(f), QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        return false;
    }
}

QString redigeringsbelopp(Money m) {
    return siebelopp(m).replace(u'.', u',');
}
