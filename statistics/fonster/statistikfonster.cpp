/*
 * Registers the preview the statistics draw on, then a factory creating orderstat with the
 * caller's session and parent.
 */
#include "statistics/fonster/statistikfonster.h"

#include "core/fonster/fonster.h"
#include "printing/fonster/skriv.h"
#include "statistics/fonster/orderstat.h"

void registreraStatistikfonster() {
    registreraForhandsgranskning(); // the statistics are drawn in skriv
    registreraFonster(QStringLiteral("orderstat"),
                      [](Session& s, QWidget* p) { return new orderstat(s, p); });
}
