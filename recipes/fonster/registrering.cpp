#include "recipes/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "recipes/fonster/farliggods.h"
#include "recipes/fonster/omtappning.h"
#include "recipes/fonster/recept.h"
#include "recipes/fonster/receptsidan.h"
#include "recipes/fonster/skyddsinformation.h"

// The windows on the recipe database have it made ready before they read it, the first time a run opens one.
void registreraReceptfonster() {
    registreraFonster(QStringLiteral("recept"), [](Session& s, QWidget* p) {
        forberedReceptsidan(s);
        return new recept(s, p);
    });
    registreraFonster(QStringLiteral("Omtappning"), [](Session& s, QWidget* p) {
        forberedReceptsidan(s);
        return new Omtappning(s, p);
    });
    registreraFonster(QStringLiteral("Skyddsinformation"), [](Session& s, QWidget* p) {
        forberedReceptsidan(s);
        return new Skyddsinformation(s, p);
    });
    registreraFonster(QStringLiteral("ReceptAnmärkningar"), [](Session& s, QWidget* p) {
        forberedReceptsidan(s);
        return new ReceptAnmarkningar(s, p);
    });
    registreraFonster(QStringLiteral("Farliggods"),
                      [](Session& s, QWidget* p) { return new Farliggods(s, p); });
}
