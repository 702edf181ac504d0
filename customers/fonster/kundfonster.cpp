#include "customers/fonster/kundfonster.h"

#include "core/fonster/fonster.h"
#include "customers/fonster/kund_utskrifter.h"
#include "customers/fonster/kundinfo.h"
#include "customers/fonster/kundlista.h"
#include "customers/fonster/kundr.h"
#include "customers/fonster/kundresk.h"
#include "printing/fonster/skriv.h"

void registreraKundfonster() {
    registreraForhandsgranskning(); // the printouts are shown in skriv
    registreraFonster(QStringLiteral("Kundr"), [](Session& s, QWidget* p) { return new Kundr(s, p); });
    registreraFonster(QStringLiteral("Kundinfo"), [](Session& s, QWidget* p) { return new Kundinfo(s, p); });
    registreraFonster(QStringLiteral("Kund_utskrifter"),
                      [](Session& s, QWidget* p) { return new Kund_utskrifter(s, p); });
    registreraFonster(QStringLiteral("Kundlista"),
                      [](Session& s, QWidget* p) { return new Kundlista(s, p); });
    registreraFonster(QStringLiteral("Kundresk"), [](Session& s, QWidget* p) { return new Kundresk(s, p); });
}
