/*
 * Ties each window name to a factory, so that a window is built when its factory is called and not
 * at registration. The factories capture nothing; session and parent come from the caller, who
 * gets a plain pointer back.
 */
#include "imports/fonster/importfonster.h"

#include "core/fonster/fonster.h"
#include "imports/fonster/lokalimportfonster.h"
#include "imports/fonster/standardimport.h"
#include "imports/fonster/synkro.h"

void registreraImportfonster() {
    registreraFonster(QStringLiteral("Standardimport"),
                      [](Session& s, QWidget* p) { return new Standardimport(s, p); });
    registreraFonster(QStringLiteral("synkro"), [](Session& s, QWidget* p) { return new Synkro(s, p); });
    registreraFonster(QStringLiteral("Importfardigprodukt"),
                      [](Session& s, QWidget* p) { return new Importfardigprodukt(s, p); });
    registreraFonster(QStringLiteral("ImportFarliggods"),
                      [](Session& s, QWidget* p) { return new ImportFarliggods(s, p); });
}
