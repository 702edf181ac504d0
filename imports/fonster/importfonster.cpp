#include "imports/fonster/importfonster.h"

#include "core/fonster/fonster.h"
#include "imports/fonster/standardimport.h"

void registreraImportfonster() {
    registreraFonster(QStringLiteral("Standardimport"),
                      [](Session& s, QWidget* p) { return new Standardimport(s, p); });
}
