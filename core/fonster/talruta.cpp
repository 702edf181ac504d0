#include "core/fonster/talruta.h"

#include "core/inmatning.h"

#include <QLineEdit>
#include <algorithm>

void rensaTalruta(QLineEdit* ruta, const Session& s) {
    const QString text = ruta->text();
    if (text.isEmpty()) return;
    const QString ren = tolkatal(text, s);
    if (ren == text) return;
    const qsizetype franSlutet = text.size() - ruta->cursorPosition();
    // The cleaned text is still the user's typing: a zero it leaves is no zero of the program's that the
    // next key would replace.
    const bool skrivet = ruta->isModified();
    ruta->setText(ren);
    ruta->setModified(skrivet);
    ruta->setCursorPosition(int(std::clamp<qsizetype>(ren.size() - franSlutet, 0, ren.size())));
}

void foljTalruta(QLineEdit* ruta, const Session& s) {
    QObject::connect(ruta, &QLineEdit::textChanged, ruta, [ruta, &s] { rensaTalruta(ruta, s); });
}
