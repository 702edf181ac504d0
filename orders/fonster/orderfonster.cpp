#include "orders/fonster/orderfonster.h"

#include "core/fonster/fonster.h"
#include "orders/fonster/fardigstallning.h"
#include "orders/fonster/orderreg.h"

#include <QApplication>

void registreraOrderfonster() {
    kopplafardigstallning();
    registreraFonster(QStringLiteral("Orderreg"), [](Session& s, QWidget* p) { return new Orderreg(s, p); });
}

std::function<void()>& programslut() {
    static std::function<void()> f = [] {
        QApplication::closeAllWindows();
        QApplication::exit(0);
    };
    return f;
}
