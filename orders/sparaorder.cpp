/*
 * Saves an order by replacing all its stored rows with the present cart. Every row repeats the
 * order head, gets a running number in cart order and carries the same new version, which is
 * returned to the caller. All rows are prepared before the transaction opens, so the lock on the
 * order is held only for the delete and the inserts.
 */
#include "orders/sparaorder.h"

#include "core/databas.h"
#include "core/postlas.h"
#include "orders/lagringsversion.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

// Values are bound by position: borjan, radvarden and the version must be joined in exactly this
// order, and a column added here needs its value at the same place in both row builders below.
const QStringList kolumner = QStringList{u"clientid"_s, u"Ordernummer"_s, u"Orderdatum"_s, u"Ordertid"_s} +
                             huvudkolumner() + radkolumner() + QStringList{u"Version"_s};

const QStringList nycklar{u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s};

} // namespace

QString sparaorder(const Session& s, const Postningshuvud& h, const Vagn& vagn,
                   const std::optional<Handpenningrad>& handpenning) {
    const QString version = nyLagringsversion();
    const QString tid = QTime::currentTime().toString(u"hh:mm"_s);
    const QList<QVariant> borjan =
        QList<QVariant>{s.klientid, h.Ordernummer, s.arbetsdatum, tid} + huvudvarden(s, h);

    QList<QList<QVariant>> rader;
    int ordning = 0;
    for (const Kundvagnsrad& v : vagn) {
        QList<QVariant> rad = borjan + radvarden(h, v, ++ordning, h.levdatum) + QList<QVariant>{version};
        anpassaTexter(u"Ordrar"_s, kolumner, rad, nycklar);
        rader.append(std::move(rad));
    }
    // A save of an empty cart only removes the stored rows: a deposit alone is no order.
    if (handpenning && !vagn.empty()) {
        // The deposit becomes a last row with quantity -1 and a price without VAT: 1000 paid, of
        // which 200 is VAT, is stored as 800.
        Kundvagnsrad d;
        d.produktnummer = u"Handpenning"_s;
        d.produktnamn = u"Betald "_s + s.arbetsdatum + (handpenning->kort ? u" med kort"_s : u" kontant"_s);
        d.antal = -1;
        d.enhetspris = handpenning->hp - handpenning->moms;
        d.prisfaktor = 1;
        QList<QVariant> rad = borjan + radvarden(h, d, ++ordning, h.levdatum) + QList<QVariant>{version};
        anpassaTexter(u"Ordrar"_s, kolumner, rad, nycklar);
        rader.append(std::move(rad));
    }
    QList<QVariant> nyckel{h.Ordernummer};
    anpassaTexter(u"Ordrar"_s, {u"Ordernummer"_s}, nyckel, nycklar);

    const QString sql = insattningssats(u"Ordrar"_s, kolumner);
    // Delete and inserts share one transaction, so the old rows are not given up before all new
    // ones are written.
    Transaktion t(s);
    lasposten(s, u"Ordrar"_s, h.Ordernummer);
    serverskrivning(s, u"DELETE FROM Ordrar WHERE Ordernummer = ? AND clientid = ?"_s,
                    {h.Ordernummer, s.klientid});
    for (const QList<QVariant>& rad : rader)
        serverskrivning(s, sql, rad);
    t.commit();
    return version;
}
