/*
 * Ties four window names to functions that build the windows. Nothing is built during
 * registration: a lambda makes a new window when it is called, for the session and the parent
 * given in that call.
 */
#include "core/fonster/installningsfonster.h"

#include "core/fonster/extratext.h"
#include "core/fonster/fonster.h"
#include "core/fonster/grundinformation.h"
#include "core/fonster/texter.h"
#include "core/fonster/valutorf.h"

void registreraInstallningsfonster() {
    registreraFonster(QStringLiteral("grundinformation"),
                      [](Session& s, QWidget* p) { return new grundinformation(s, p); });
    registreraFonster(QStringLiteral("Texter"), [](Session& s, QWidget* p) { return new Texter(s, p); });
    registreraFonster(QStringLiteral("Valutorf"), [](Session& s, QWidget* p) { return new Valutorf(s, p); });
    registreraFonster(QStringLiteral("Extratext"),
                      [](Session& s, QWidget* p) { return new Extratext(s, p); });
}
