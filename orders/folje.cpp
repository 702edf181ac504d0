/*
 * Builds and checks all rows of a delivery note in memory first, then swaps them for the stored
 * ones under a lock in one transaction.
 */
#include "orders/folje.h"

#include "core/databas.h"
#include "core/postlas.h"
#include "core/talformat.h"
#include "orders/lagringsversion.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

// The order here must match the values sparafolje puts in each row, since they are paired by
// position.
const QStringList kolumner = QStringList{u"clientid"_s, u"Foljesedelnummer"_s, u"Ordernummer"_s,
                                         u"Foljesedeldatum"_s, u"Foljesedeltid"_s} +
                             huvudkolumner() + radkolumner() + QStringList{u"Version"_s};

const QStringList nycklar{u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s};

} // namespace

QString sparafolje(const Session& s, const QString& foljenr, const Postningshuvud& h, const Vagn& vagn) {
    const QString version = nyLagringsversion();
    const QString ordernummer = h.foljesedelnr > 0 ? formatera(h.foljesedelnr, u"0") : h.Ordernummer;
    const QString tid = QTime::currentTime().toString(u"hh:mm"_s);

    QList<QList<QVariant>> rader;
    int ordning = 0;
    for (const Kundvagnsrad& v : vagn) {
        // A row is skipped only when all three are blank, so one with just a quantity is kept. The
        // number is raised after this test: three rows with a blank middle one get 1 and 2.
        if (v.produktnummer.isEmpty() && v.produktnamn.isEmpty() && v.antal == 0) continue;
        QList<QVariant> rad = QList<QVariant>{s.klientid, foljenr, ordernummer, s.arbetsdatum, tid} +
                              huvudvarden(s, h) + radvarden(h, v, ++ordning, v.levdat) +
                              QList<QVariant>{version};
        anpassaTexter(u"Foljesedlar"_s, kolumner, rad, nycklar);
        rader.append(std::move(rad));
    }
    // The number is also checked by itself, because a cart without usable rows never reaches the
    // check in the loop.
    QList<QVariant> nyckel{foljenr};
    anpassaTexter(u"Foljesedlar"_s, {u"Foljesedelnummer"_s}, nyckel, nycklar);

    const QString sql = insattningssats(u"Foljesedlar"_s, kolumner);
    Transaktion t(s);
    // The save lock of the note, as a save of an order takes its own: a posting that takes the note out or
    // checks its version sees this save whole, before it or after it.
    lasposten(s, u"Foljesedlar"_s, foljenr);
    // This runs even when there are no new rows, which leaves nothing stored under the number.
    serverskrivning(s, u"DELETE FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ?"_s,
                    {foljenr, s.klientid});
    for (const QList<QVariant>& rad : rader)
        serverskrivning(s, sql, rad);
    t.commit();
    return version;
}
