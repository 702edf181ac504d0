#include "core/session.h"

#include <QString>

QString Session::lokalanslutning() const {
    // One work database per Session object, so two copies of the program (or two tests) never share a cart.
    return QStringLiteral("lokal-%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
}
