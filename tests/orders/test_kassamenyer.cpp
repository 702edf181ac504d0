// The order window's menu items for the till: "In/Utbetalningar" opens the cash in/out window and
// "Dagskassa" the cash report.
#include "core/fonster/fonster.h"
#include "customers/fonster/kundfonster.h"
#include "test_ordermiljo.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

class KassamenyDb : public OrderfonsterDb {
protected:
    void TearDown() override {
        for (const char* namn : {"In_utbet", "Kassaut"})
            delete oppetFonster(QLatin1String(namn), s());
        OrderfonsterDb::TearDown();
    }
};

TEST_F(KassamenyDb, MenyvalenOppnarKassafonstren) {
    registreraKundfonster();
    Orderreg& o = oppna();
    barn<QAction>(o, QStringLiteral("Inutbet"))->trigger();
    EXPECT_NE(oppetFonster(QStringLiteral("In_utbet"), s()), nullptr);
    barn<QAction>(o, QStringLiteral("Dagskassa"))->trigger();
    EXPECT_NE(oppetFonster(QStringLiteral("Kassaut"), s()), nullptr);
}

} // namespace
