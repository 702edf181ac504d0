/*
 * Finds the fiscal year of a date, adds up budgets over months, rounds amounts and places text for
 * the reports. getrstartochslut leaves its answer in three fields of the session, so a caller must
 * use or copy them before the next call. kontobudgetar hands out the month arrays that budgetsumma
 * adds, with January at index 0. Rapportsida turns its row counter into a height at each draw but
 * does not move the counter; the report does that.
 */
#include "accounting/rapporter.h"

#include "accounting/kontoplanregister.h"
#include "accounting/rapportram.h"
#include "core/databas.h"
#include "core/nummerserie.h"
#include "core/rakenskapsar.h"
#include "printing/fonsterbredd.h"
#include "printing/rityta.h"

#include <cmath>

using namespace Qt::StringLiterals;

bool getrstartochslut(Session& s, const QString& datum) {
    s.rapportarsborjan.clear();
    s.rapportarsslut.clear();
    s.rapportrakenskapsid.clear();
    for (int i = 0; i < s.rakenskapsarlista.size() && i < 30; ++i) {
        const QString id = s.rakenskapsarlista[i];
        if (id.isEmpty()) break;
        s.rapportrakenskapsid = id;
        lasserieperiod(s, verifserie(id));
        // A year whose series holds no dates holds no date either.
        if (!s.rapportarsborjan.isEmpty() && s.rapportarsborjan <= datum && datum <= s.rapportarsslut)
            return true;
    }
    // Outside every year: nothing of the last year examined may be summed as if it were the date's year.
    s.rapportarsborjan.clear();
    s.rapportarsslut.clear();
    s.rapportrakenskapsid.clear();
    return false;
}

// From September to April n is 12 - 9 + 4 + 1 = 8, and the index runs from 8 to 11 and then from 0
// to 3. A date without a month from 1 to 12, such as an empty one, gives zero.
Money budgetsumma(const std::array<Money, 12>& budget, const QString& fran, const QString& till) {
    const int m1 = fran.mid(5, 2).toInt();
    const int m2 = till.mid(5, 2).toInt();
    if (m1 < 1 || m1 > 12 || m2 < 1 || m2 > 12) return {};
    const int n = m1 <= m2 ? m2 - m1 + 1 : 12 - m1 + m2 + 1;
    Money summa;
    for (int i = 0; i < n; ++i)
        summa += budget[(m1 - 1 + i) % 12];
    return summa;
}

QHash<QString, std::array<Money, 12>> kontobudgetar(const Session& s, const QString& rakenskapsid) {
    const Resultat r = serverlasning(s, u"SELECT * FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ?"_s,
                                     {s.klientid, rakenskapsid});
    if (!r.ok()) throw r.dbfel();
    static const char16_t* const manader[] = {u"Janbudget",  u"Febbudget",  u"Marsbudget", u"Aprilbudget",
                                              u"Majbudget",  u"Junibudget", u"Julibudget", u"Augbudget",
                                              u"Septbudget", u"Oktbudget",  u"Novbudget",  u"Decbudget"};
    QHash<QString, std::array<Money, 12>> b;
    for (int i = 0; i < r.antal(); ++i) {
        std::array<Money, 12> m;
        for (int j = 0; j < 12; ++j)
            m[j] = r.belopp(i, QStringView(manader[j]));
        b.insert(r.text(i, u"Kontonummer"), m);
    }
    return b;
}

// Wider text starts further left, so that amounts of different widths end on the same edge.
int hogerkant(double kant, double faktor, const QString& text) {
    return int(std::lround(kant - faktor * fonsterbredd(text)));
}

Money helakronor(Money m) {
    // floor(x + 0.5) in ten-thousandths
    const int64_t v = m.ra() + Money::skala / 2;
    int64_t k = v / Money::skala;
    // Division cuts toward zero, so a negative value with a remainder needs one step down: -2.6
    // becomes -21000, then -2, then -3, while -2.5 becomes exactly -20000 and stays at -2.
    if (v % Money::skala != 0 && v < 0) --k;
    return Money::kronor(k);
}

// --- The page frame ---

void Rapportsida::text(const QString& t, int x) {
    c.visatext(t, x, rad * 58);
}

void Rapportsida::hoger(const QString& t, int kant, double faktor) {
    c.visatext(t, hogerkant(kant, faktor, t), rad * 58);
}

void Rapportsida::belopp(Money m, int kant, double faktor) {
    hoger(standard(m), kant, faktor);
}

void ramhuvud(const Session& s, Rityta& c, const QString& titel, const QString& tom) {
    c.visatypsnittrubrik();
    c.visatext(titel, 8468, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 8700, 464);
    c.visatext(u"Tom. "_s + tom, 8468, 1160);
    c.visabrevhuvud();
}
