#include "recipes/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "recipes/fonster/recept.h"

void registreraReceptfonster() {
    registreraFonster(QStringLiteral("recept"), [](Session& s, QWidget* p) { return new recept(s, p); });
}
