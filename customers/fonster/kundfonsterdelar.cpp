#include "customers/fonster/kundfonsterdelar.h"

#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"

#include <QLineEdit>
#include <QPushButton>

QLineEdit* kundruta(QWidget* foralder, const QString& namn, int hogst, const QString& text) {
    auto* e = new QLineEdit(text, foralder);
    e->setObjectName(namn);
    if (hogst > 0) e->setMaxLength(hogst);
    return e;
}

QPushButton* kundknapp(QWidget* foralder, const QString& namn, const QString& text) {
    auto* b = knapp(foralder, namn, text);
    b->setAutoDefault(false);
    return b;
}

void oppnaByggtFonster(Session& s, const QString& namn, const QString& rubrik) {
    if (fonsterFinns(namn)) {
        oppnaFonster(namn, s);
        return;
    }
    dialog::meddelande(QStringLiteral("%1 finns inte i den här versionen av programmet.").arg(rubrik));
}
