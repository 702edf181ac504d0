#include "printing/fonsterbredd.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

double fonsterbredd(const QString& text) {
    static const QImage skarm = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        b.setDotsPerMeterX(3780);
        b.setDotsPerMeterY(3780);
        return b;
    }();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return QFontMetricsF(f, &skarm).horizontalAdvance(text) * 15.0;
}

int hogerstalld(const QString& text, double kant, double delare) {
    return int(std::nearbyint(kant - fonsterbredd(text) / delare));
}
