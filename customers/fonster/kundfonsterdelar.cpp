#include "customers/fonster/kundfonsterdelar.h"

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
