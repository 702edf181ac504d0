/*
 * Registers the order window's factory under the name Orderreg and fills the shared hook table
 * with lambdas that call back into whichever window instance they are given, so the window's
 * buttons and loaders reach these steps through the table.
 */
#include "orders/fonster/orderfonster.h"

#include "core/fonster/fonster.h"
#include "orders/fonster/orderreg.h"
#include "orders/fonster/orderregkrokar.h"
#include "orders/fonster/ordersamman.h"

#include <QApplication>

void registreraOrderfonster() {
    kopplafardigstallning();
    registreraOrdersamman();
    registreraFonster(QStringLiteral("Orderreg"), [](Session& s, QWidget* p) { return new Orderreg(s, p); });
}

void kopplafardigstallning() {
    Orderregkrokar& k = orderregkrokar();
    k.utskrift = [](Orderreg& o) { o.skrivUt(); };
    k.spara = [](Orderreg& o) { o.sparaOrdern(); };
    k.orderhamta = [](Orderreg& o, const QString& nr) { return o.hamtaOrder(nr); };
    k.foljehamta = [](Orderreg& o, const QString& nr) { return o.hamtaFoljesedel(nr); };
    k.historikhamta = [](Orderreg& o, const QString& nr) { return o.hamtaHistorik(nr); };
    k.ranta = [](Orderreg& o) { o.hamtaRantor(); };
    k.seriefakt = [](Orderreg& o) { o.gorSeriefaktura(); };
}

// Returned by reference, so assigning to the result replaces the ending for later callers.
std::function<void()>& programslut() {
    static std::function<void()> f = [] {
        QApplication::closeAllWindows();
        QApplication::exit(0);
    };
    return f;
}
