/*
 * Registers four windows under their names, each with a function that makes a new window from the
 * session and parent widget it is given; no window is made until that function is called.
 */
#include "core/installningsfonster.h"

#include "core/extratext.h"
#include "core/fonster.h"
#include "core/grundinformation.h"
#include "core/texter.h"
#include "core/valutorf.h"

void registreraInstallningsfonster() {
    registreraFonster(QStringLiteral("grundinformation"),
                      [](Session& s, QWidget* p) { return new grundinformation(s, p); });
    registreraFonster(QStringLiteral("Texter"), [](Session& s, QWidget* p) { return new Texter(s, p); });
    registreraFonster(QStringLiteral("Valutorf"), [](Session& s, QWidget* p) { return new Valutorf(s, p); });
    registreraFonster(QStringLiteral("Extratext"),
                      [](Session& s, QWidget* p) { return new Extratext(s, p); });
}
