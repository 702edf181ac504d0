#include "recipes/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "recipes/fonster/farliggods.h"
#include "recipes/fonster/omtappning.h"
#include "recipes/fonster/recept.h"
#include "recipes/fonster/receptsidan.h"
#include "recipes/fonster/skyddsinformation.h"

namespace {

// A window on the recipe database, which has it made ready before it reads it, the first time a run opens
// one. It does not open on a recipe database that could not be made ready: the clerk has been told why, and
// the next opening tries again.
template <class Fonster> Fonsterfabrik paReceptdatabasen() {
    return [](Session& s, QWidget* p) -> QWidget* {
        if (!forberedReceptsidan(s)) return nullptr;
        return new Fonster(s, p);
    };
}

} // namespace

void registreraReceptfonster() {
    registreraFonster(QStringLiteral("recept"), paReceptdatabasen<recept>());
    registreraFonster(QStringLiteral("Omtappning"), paReceptdatabasen<Omtappning>());
    registreraFonster(QStringLiteral("Skyddsinformation"), paReceptdatabasen<Skyddsinformation>());
    registreraFonster(QStringLiteral("ReceptAnmärkningar"), paReceptdatabasen<ReceptAnmarkningar>());
    registreraFonster(QStringLiteral("Farliggods"),
                      [](Session& s, QWidget* p) { return new Farliggods(s, p); });
}
