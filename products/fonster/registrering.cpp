/*
 * Ties each product window's name to a function that builds it from a session and a parent. The
 * rest of the program opens and finds windows by these names, as prodlista does with "Prod10", so
 * a name must match its callers letter for letter, capitals included.
 */
#include "products/fonster/registrering.h"

#include "core/fonster/fonster.h"
#include "products/fonster/altlev.h"
#include "products/fonster/bytesskema.h"
#include "products/fonster/lagerlogg.h"
#include "products/fonster/prod10.h"
#include "products/fonster/prodgruppf.h"
#include "products/fonster/pris_utskrifter.h"
#include "products/fonster/prodlista.h"

void registreraProduktfonster() {
    // The lambda creates the window when it is called, so registering builds none.
    registreraFonster(QStringLiteral("Prod10"), [](Session& s, QWidget* p) { return new Prod10(s, p); });
    registreraFonster(QStringLiteral("prodlista"),
                      [](Session& s, QWidget* p) { return new prodlista(s, p); });
    registreraFonster(QStringLiteral("Altlev"), [](Session& s, QWidget* p) { return new Altlev(s, p); });
    registreraFonster(QStringLiteral("Prodgruppf"),
                      [](Session& s, QWidget* p) { return new Prodgruppf(s, p); });
    registreraFonster(QStringLiteral("Lagerlogg"),
                      [](Session& s, QWidget* p) { return new Lagerlogg(s, p); });
    registreraFonster(QStringLiteral("Pris_utskrifter"),
                      [](Session& s, QWidget* p) { return new Pris_utskrifter(s, p); });
    registreraFonster(QStringLiteral("bytesskema"),
                      [](Session& s, QWidget* p) { return new bytesskema(s, p); });
}
