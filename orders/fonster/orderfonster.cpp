#include "orders/fonster/orderfonster.h"

#include "core/fonster/fonster.h"
#include "orders/fonster/orderreg.h"
#include "orders/fonster/orderregkrokar.h"

#include <QApplication>

void registreraOrderfonster() {
    kopplafardigstallning();
    registreraFonster(QStringLiteral("Orderreg"), [](Session& s, QWidget* p) { return new Orderreg(s, p); });
}

void kopplafardigstallning() {
    orderregkrokar().utskrift = [](Orderreg& o) { o.skrivUt(); };
    orderregkrokar().spara = [](Orderreg& o) { o.sparaOrdern(); };
}

std::function<void()>& programslut() {
    static std::function<void()> f = [] {
        QApplication::closeAllWindows();
        QApplication::exit(0);
    };
    return f;
}
