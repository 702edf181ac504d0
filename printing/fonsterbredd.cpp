#include "printing/fonsterbredd.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>
#include <optional>

namespace {

// The window font's metrics are built once (per thread and application object), and each text's width
// is kept: a price list measures the same few thousand amounts on page after page.
struct Matning {
    const QCoreApplication* app = nullptr;
    std::optional<QFontMetricsF> metrik;
    QHash<QString, double> bredder;
};

thread_local Matning matningen;

// The font goes before the application that made it.
void glom() {
    matningen.metrik.reset();
    matningen.bredder.clear();
    matningen.app = nullptr;
}

Matning& matning() {
    static const QImage skarm = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        b.setDotsPerMeterX(3780);
        b.setDotsPerMeterY(3780);
        return b;
    }();
    Matning& m = matningen;
    if (!m.metrik || m.app != QCoreApplication::instance()) {
        if (!m.metrik) qAddPostRoutine(glom);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        m.metrik.emplace(f, &skarm);
        m.app = QCoreApplication::instance();
        m.bredder.clear();
    }
    return m;
}

} // namespace

double fonsterbredd(const QString& text) {
    Matning& m = matning();
    if (const auto it = m.bredder.constFind(text); it != m.bredder.constEnd()) return *it;
    const double b = m.metrik->horizontalAdvance(text) * 15.0;
    if (m.bredder.size() >= 20000) m.bredder.clear();
    m.bredder.insert(text, b);
    return b;
}

int hogerstalld(const QString& text, double kant, double delare) {
    return int(std::nearbyint(kant - fonsterbredd(text) / delare));
}
