#include "customers/fonster/orderkoppling.h"

#include "core/fonster/fonster.h"

#include <QMetaObject>
#include <QWidget>

bool orderfonstretVisas(const Session& s) {
    const QWidget* w = oppetFonster(orderfonstret, s);
    return w && w->isVisible();
}

std::optional<QString> orderkundnummer(const Session& s) {
    QWidget* w = oppetFonster(orderfonstret, s);
    QString nummer;
    if (!w ||
        !QMetaObject::invokeMethod(w, "kundnummer", Qt::DirectConnection, Q_RETURN_ARG(QString, nummer)))
        return std::nullopt;
    return nummer;
}

bool lamnakundnummer(const Session& s, const QString& kundnummer) {
    QWidget* w = oppetFonster(orderfonstret, s);
    return w &&
           QMetaObject::invokeMethod(w, "sattKundnummer", Qt::DirectConnection, Q_ARG(QString, kundnummer));
}
