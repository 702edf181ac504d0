#include "core/nummerserie.h"

#include "core/inmatning.h"

#include <cmath>

namespace {
// "No current record": a code the error classifier reports instead of ignoring.
constexpr int saknadPostKod = 3021;

std::optional<int64_t> nasta(const Resultat& r) {
    if (r.tom() || r.varde(0, QStringLiteral("Next1")).isNull()) return std::nullopt;
    return std::llround(r.tal(0, QStringLiteral("Next1")));
}

// The shared peek: the read result, with the voucher series' dates into the targets given.
std::optional<int64_t> titta(Session& s, const QString& namn, QString& borjan, QString& slut) {
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT Next1, Senast1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ? LIMIT 1"),
        {s.klientid, namn});
    s.senasteverifdatum.clear();
    std::optional<int64_t> resultat;
    try {
        resultat = nasta(r);
    } catch (const DbFel&) {
        // A Next1 that is no number shows as empty, as a missing one does.
    }
    if (!r.tom() && namn.startsWith(QStringLiteral("Nästa v"))) {
        s.senasteverifdatum = r.text(0, QStringLiteral("Senast1"));
        const QString ar = r.text(0, QStringLiteral("Senast2"));
        if (ar.size() > 20) {
            borjan = ar.left(10);
            slut = ar.mid(11, 10);
        }
    }
    return resultat;
}

} // namespace

NummerserieSaknas::NummerserieSaknas(const QString& namn)
    : DbFel(
          QStringLiteral("Nummerserien \"%1\" saknas. Nummerserierna skapas i Information → Texter+nrserier "
                         "(fönstret \"Texter och nummerserier\") med knappen \"Skapa ny serie\", eller "
                         "en i taget med \"Ny rad\".")
              .arg(namn),
          saknadPostKod) {}

std::optional<int64_t> hamtanummerserie(Session& s, const QString& namn) {
    return titta(s, namn, s.arsborjan, s.arsslut);
}

std::optional<int64_t> lasserieperiod(Session& s, const QString& namn) {
    s.rapportarsborjan.clear();
    s.rapportarsslut.clear();
    return titta(s, namn, s.rapportarsborjan, s.rapportarsslut);
}

int64_t taserienummer(const Session& s, const QString& namn) {
    // Read and increment in one statement: the database serialises concurrent takes on the row.
    const bool verif = namn == verifseriePrefix + s.rakenskapsid;
    const QString sql =
        verif ? QStringLiteral("UPDATE nummerserier SET Next1 = COALESCE(Next1, 0) + 1, Senast1 = ? "
                               "WHERE clientid = ? AND Serienamn = ? RETURNING Next1")
              : QStringLiteral("UPDATE nummerserier SET Next1 = COALESCE(Next1, 0) + 1 "
                               "WHERE clientid = ? AND Serienamn = ? RETURNING Next1");
    Parametrar p;
    if (verif) p << s.senasteverifdatum;
    p << s.klientid << namn;
    const Resultat r = serverskrivningMedSvar(s, sql, p);
    if (r.tom()) throw NummerserieSaknas(namn);
    return std::llround(r.tal(0, QStringLiteral("Next1"))) - 1;
}

bool minskaserie(const Session& s, const QString& namn, int64_t taget) {
    // Compare-and-set: only while Next1 is still the number after the one taken.
    return serverskrivning(s,
                           QStringLiteral("UPDATE nummerserier SET Next1 = ? "
                                          "WHERE clientid = ? AND Serienamn = ? AND Next1 = ?"),
                           {double(taget), s.klientid, namn, double(taget + 1)}) > 0;
}

void sattnastanummer(const Session& s, const QString& namn, double nasta) {
    serverskrivning(s,
                    QStringLiteral("UPDATE nummerserier SET Next1 = ? WHERE clientid = ? AND Serienamn = ?"),
                    {nasta, s.klientid, namn});
}

void lasserienamn(Session& s) {
    s.serienamnlista.clear();
    s.rakenskapsarlista.clear();
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT Serienamn FROM nummerserier WHERE clientid = ? ORDER BY Serienamn NULLS FIRST"),
        {s.klientid});
    if (!r.ok()) throw r.dbfel();
    QString senasteVerif;
    for (int i = 0; i < r.antal(); ++i) {
        const QString namn = r.text(i, QStringLiteral("Serienamn"));
        if (namn.size() > 17 && namn.startsWith(QStringLiteral("Nästa veri")) && namn != senasteVerif) {
            senasteVerif = namn;
            // A voucher series without an id names no fiscal year; it must not hide the years after it.
            const QString id = trimma(namn.mid(18));
            if (!id.isEmpty()) s.rakenskapsarlista.append(id);
        }
        s.serienamnlista.append(namn);
    }
}
