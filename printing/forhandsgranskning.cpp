#include "printing/forhandsgranskning.h"

#include "core/dialoger.h"

namespace {

Forhandsvisare& visaren() {
    static Forhandsvisare v;
    return v;
}

} // namespace

void sattForhandsvisare(Forhandsvisare visare) {
    visaren() = std::move(visare);
}

Rityta* forhandsgranskning(Session& s) {
    if (!visaren()) {
        dialog::meddelande(QStringLiteral("Förhandsgranskningen finns inte i den här programdelen."),
                           QStringLiteral("Felmeddelande"));
        return nullptr;
    }
    Rityta* r = visaren()(s);
    // The canvas is shared by every report: each names its own print rather than printing under the name
    // of the one before.
    if (r) r->sattJobbnamn(QString());
    return r;
}

bool Forhandsvisning::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    Rityta* r = forhandsgranskning(s_);
    if (!r) return false;
    r->visadokument(d);
    return true;
}
