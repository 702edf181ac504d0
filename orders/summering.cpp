#include "orders/summering.h"

#include "core/databas.h"
#include "core/falt.h"
#include "orders/betalning.h"
#include "orders/kundvagn.h"
#include "orders/ordertal.h"
#include "orders/radberakning.h"
#include "pricing/avrundning.h"

#include <cmath>

namespace {

bool momsfriRad(const QVariant& anteckning, const QVariant& antal) {
    return !anteckning.isNull() && anteckning.toString() == QStringLiteral("Momsfri") && celltal(antal) != 0;
}

// Every row read and added up: how the totals are first set, and what a read falls back on.
// rader: how many there are, -1 when the cart cannot be read.
Vagnsummor lasallarader(const Session& s, int& rader) {
    Vagnsummor v;
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT Summa, SummaMM, Antal, Anteckning FROM kundvagn"));
    rader = r.ok() ? r.antal() : -1;
    if (!r.ok() || r.tom()) return v;
    Money summa, summamm;
    for (int i = 0; i < r.antal(); ++i) {
        const Money a = Money::franVariant(r.varde(i, 0));
        const Money b = Money::franVariant(r.varde(i, 1));
        summa += a;
        summamm += b;
        if (momsfriRad(r.varde(i, 3), r.varde(i, 2))) {
            v.momsfri += a;
            v.momsfrimm += b;
        }
    }
    v.summa = summa;
    v.summamm = summamm;
    return v;
}

// The cart keeps its totals itself: triggers add each change of a row to one row of sums (in ten-thousandths
// of a krona, as the rows read), so the totals cost as little for a cart of two thousand rows as for two.
// They live in the work database's temporary part and go with the cart table: a cart table made anew gets
// them anew at the next read. A value that is no amount makes its sum null, and the totals are read from
// every row again.
QVariant vagnbelopp(const QVariant* v, int) {
    return QVariant(qlonglong(Money::franVariant(v[0]).ra()));
}
QVariant vagnmomsfri(const QVariant* v, int) {
    return QVariant(momsfriRad(v[0], v[1]) ? 1 : 0);
}

const QString summafraga = QStringLiteral(
    "SELECT rader, summa, summamm, momsfri, momsfrimm, (SELECT count(*) FROM sqlite_temp_master "
    "WHERE type = 'trigger' AND tbl_name = 'kundvagn' AND name LIKE 'kundvagnsumma%') "
    "FROM kundvagnsumma");

std::optional<Vagnsummor> franSummor(const Resultat& r) {
    if (!r.ok() || r.antal() != 1 || r.varde(0, 5).toInt() != 3) return std::nullopt;
    for (int k = 0; k < 5; ++k)
        if (r.varde(0, k).isNull()) return std::nullopt;
    auto belopp = [&r](int k) { return Money::franRa(r.varde(0, k).toLongLong()); };
    Vagnsummor v;
    if (r.varde(0, 0).toLongLong() > 0) {
        v.summa = belopp(1);
        v.summamm = belopp(2);
    }
    v.momsfri = belopp(3);
    v.momsfrimm = belopp(4);
    return v;
}

void satUppSummor(const Session& s, const Vagnsummor& v, int rader) {
    lokalfunktion(s, "vagnbelopp", 1, vagnbelopp);
    lokalfunktion(s, "vagnmomsfri", 2, vagnmomsfri);
    const QString del = QStringLiteral(
        "summa = summa %1 vagnbelopp(%2.Summa), summamm = summamm %1 vagnbelopp(%2.SummaMM), "
        "momsfri = momsfri %1 vagnmomsfri(%2.Anteckning, %2.Antal) * vagnbelopp(%2.Summa), "
        "momsfrimm = momsfrimm %1 vagnmomsfri(%2.Anteckning, %2.Antal) * vagnbelopp(%2.SummaMM)");
    const QString ny = del.arg(QStringLiteral("+"), QStringLiteral("NEW"));
    const QString gammal = del.arg(QStringLiteral("-"), QStringLiteral("OLD"));
    for (const char* n : {"ny", "bort", "andrad"})
        lokalskrivning(s,
                       QStringLiteral("DROP TRIGGER IF EXISTS temp.kundvagnsumma_%1").arg(QLatin1String(n)));
    lokalskrivning(s, QStringLiteral("DROP TABLE IF EXISTS temp.kundvagnsumma"));
    lokalskrivning(s, QStringLiteral("CREATE TEMP TABLE kundvagnsumma (rader INTEGER, summa INTEGER, summamm "
                                     "INTEGER, momsfri INTEGER, momsfrimm INTEGER)"));
    lokalskrivning(s, QStringLiteral("INSERT INTO kundvagnsumma VALUES (?, ?, ?, ?, ?)"),
                   {rader, qlonglong(v.summa.value_or(Money()).ra()),
                    qlonglong(v.summamm.value_or(Money()).ra()), qlonglong(v.momsfri.ra()),
                    qlonglong(v.momsfrimm.ra())});
    lokalskrivning(s,
                   QStringLiteral("CREATE TEMP TRIGGER kundvagnsumma_ny AFTER INSERT ON main.kundvagn BEGIN "
                                  "UPDATE kundvagnsumma SET rader = rader + 1, %1; END")
                       .arg(ny));
    lokalskrivning(
        s, QStringLiteral("CREATE TEMP TRIGGER kundvagnsumma_bort AFTER DELETE ON main.kundvagn BEGIN "
                          "UPDATE kundvagnsumma SET rader = rader - 1, %1; END")
               .arg(gammal));
    lokalskrivning(s,
                   QStringLiteral("CREATE TEMP TRIGGER kundvagnsumma_andrad AFTER UPDATE OF Summa, SummaMM, "
                                  "Antal, Anteckning ON main.kundvagn BEGIN UPDATE kundvagnsumma SET %1; "
                                  "UPDATE kundvagnsumma SET %2; END")
                       .arg(gammal, ny));
}

} // namespace

Vagnsummor lasvagnsummor(const Session& s) {
    if (auto v = franSummor(lokallasning(s, summafraga))) return *v;
    // The first read of this cart, a cart made anew, or a row whose value is no amount.
    int rader = 0;
    const Vagnsummor v = lasallarader(s, rader);
    if (rader < 0) return v;
    try {
        satUppSummor(s, v, rader);
    } catch (const DbFel&) {
        // Without the sums the totals are read from every row, as here.
    }
    return v;
}

Summeringsvillkor summeringsvillkor(const Session& s, const QString& momstyp, const QString& exrabatt,
                                    const QString& hp) {
    Summeringsvillkor k;
    k.momstyp = momstyp;
    k.exrabatt = exrabatt;
    k.hp = hp;
    k.moms1 = s.momssatser[1];
    k.moms4 = s.momssatser[4];
    k.valuta = s.aktkundvaluta;
    k.ejavrundning = s.ftgejavrundning;
    return k;
}

std::optional<Summering> summera(const Vagnsummor& v, const Summeringsvillkor& k) {
    double typ = 0;
    if (!lasTal(k.momstyp.trimmed(), typ)) return std::nullopt;
    Summering t;
    const std::optional<Money> S = typ == 4 ? v.summamm : v.summa;
    if (S) {
        Money visad = *S;
        if (typ == 4) avrundakronor(visad, k.valuta, k.ejavrundning);
        t.ordersummaBelopp = visad;
        t.ordersumma = pengatext(visad);
    }
    double procent = 0;
    if (!lasTal(k.exrabatt.trimmed(), procent) || !std::isfinite(procent)) procent = 0;
    const Money bas = S.value_or(Money{});
    const Money D = bas * (procent / 100);
    const Money N = bas - D;
    t.rabattBelopp = D;
    t.extrarabatt = pengatext(D);

    const bool handpenning = harHandpenning(k.hp);
    const Money H = handpenning ? boxbelopp(k.hp) : Money{};
    Money T;
    if (typ == 1) {
        t.momslabel = QStringLiteral("Moms ");
        t.momsBelopp = (N - v.momsfri) * k.moms1;
        T = N + t.momsBelopp;
    } else if (typ == 4) {
        t.momslabel = QStringLiteral("Därav moms ");
        t.momsBelopp = handpenning ? H * k.moms4 : (N - v.momsfrimm) * k.moms4;
        T = handpenning ? H : N;
    } else if (typ == 0) {
        t.momslabel = QStringLiteral("Ingen moms ");
        t.momsBelopp = Money{};
        T = handpenning ? H : N;
    } else {
        return t;
    }
    avrundakronor(T, k.valuta, k.ejavrundning);
    t.momsOchTotalt = true;
    t.totaltBelopp = T;
    t.moms = pengatext(t.momsBelopp);
    t.totalt = pengatext(T);
    return t;
}

std::optional<Summering> summeravagnen(const Session& s, const QString& momstyp, const QString& exrabatt,
                                       const QString& hp) {
    return summera(lasvagnsummor(s), summeringsvillkor(s, momstyp, exrabatt, hp));
}

std::optional<double> rabattprocent(Money belopp, Money bas, double andelUtanMoms) {
    if (bas.arNoll()) return std::nullopt;
    return belopp.toDouble() * andelUtanMoms / bas.toDouble() * 100;
}

Money vinst(const Session& s) {
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT Summa, Inpris, Antal, Prisfaktor, Rest FROM kundvagn"));
    Money summa, kostnad;
    for (int i = 0; i < r.antal(); ++i) {
        summa += Money::franVariant(r.varde(i, 0));
        // The goods sold now, as the row's sum counts them: the back order is sold later.
        const double levereras = levereradMangd(celltal(r.varde(i, 2)), celltal(r.varde(i, 4)));
        kostnad += Money::franVariant(r.varde(i, 1)) * (levereras * celltal(r.varde(i, 3)));
    }
    return summa - kostnad;
}
