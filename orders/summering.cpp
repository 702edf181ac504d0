#include "orders/summering.h"

#include "core/databas.h"
#include "core/falt.h"
#include "orders/betalning.h"
#include "orders/ordertal.h"
#include "pricing/avrundning.h"

#include <cmath>

Vagnsummor lasvagnsummor(const Session& s) {
    Vagnsummor v;
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT Summa, SummaMM, Antal, Anteckning FROM kundvagn"));
    if (!r.ok() || r.tom()) return v;
    Money summa, summamm;
    for (int i = 0; i < r.antal(); ++i) {
        const Money a = Money::franVariant(r.varde(i, 0));
        const Money b = Money::franVariant(r.varde(i, 1));
        summa += a;
        summamm += b;
        const QVariant not_ = r.varde(i, 3);
        if (!not_.isNull() && not_.toString() == QStringLiteral("Momsfri") && celltal(r.varde(i, 2)) != 0) {
            v.momsfri += a;
            v.momsfrimm += b;
        }
    }
    v.summa = summa;
    v.summamm = summamm;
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
        lokallasning(s, QStringLiteral("SELECT Summa, Inpris, Antal, Prisfaktor FROM kundvagn"));
    Money summa, kostnad;
    for (int i = 0; i < r.antal(); ++i) {
        summa += Money::franVariant(r.varde(i, 0));
        kostnad += Money::franVariant(r.varde(i, 1)) * (celltal(r.varde(i, 2)) * celltal(r.varde(i, 3)));
    }
    return summa - kostnad;
}
