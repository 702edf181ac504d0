#include "core/rakenskapsar.h"

#include "core/databas.h"
#include "core/nummerserie.h"
#include "core/referenslistor.h"
#include "core/session.h"
#include "core/stdkontoplan.h"

#include <QHash>
#include <algorithm>

namespace {

bool tomtId(const QString& id) {
    return id.trimmed().isEmpty();
}

bool harVerifserie(const Session& s, const QString& id) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT Serienamn FROM nummerserier WHERE clientid = ? AND Serienamn = ? LIMIT 1"),
        {s.klientid, verifserie(id)});
    if (!r.ok()) throw r.dbfel();
    return !r.tom();
}

bool harKontoplan(const Session& s, const QString& id) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? LIMIT 1"),
        {s.klientid, id});
    if (!r.ok()) throw r.dbfel();
    return !r.tom();
}

void skrivVerifserie(const Session& s, const QString& id, double nasta, const QString& borjan,
                     const QString& slut) {
    serverskrivning(
        s,
        QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"),
        {s.klientid, verifserie(id), nasta, rakenskapsarsdatum(borjan, slut)});
}

// Every account's sum of the fiscal year's journal lines that the condition villkor (with its values)
// lets through; one grouped query.
QHash<QString, Money> summeraKonton(const Session& s, const QString& rakenskapsid, const QString& villkor,
                                    const Parametrar& varden) {
    Parametrar p{s.klientid, rakenskapsid};
    p.append(varden);
    const Resultat r = serverlasning(s,
                                     QStringLiteral("SELECT Kontonummer, SUM(Belopp) AS summa FROM Dagbok WHERE "
                                                    "ClientId = ? AND RakenskapID = ?") +
                                         villkor + QStringLiteral(" GROUP BY Kontonummer"),
                                     p);
    if (!r.ok()) throw r.dbfel();
    QHash<QString, Money> summor;
    summor.reserve(r.antal());
    for (int i = 0; i < r.antal(); ++i)
        summor.insert(r.text(i, QStringLiteral("Kontonummer")), r.belopp(i, QStringLiteral("summa")));
    return summor;
}

// The new year's chart: the current year's accounts, balance accounts opening at their closing balance and
// result accounts at 0, the year's result carried to the result account. A balance account that has lines
// but is missing from the chart is added, so the opening balances still sum to zero. Returns the result
// that no account received (0 when it went to the result account).
Money kopieraKontoplan(const Session& s, const QString& id) {
    QHash<QString, Money> summor = arssummor(s, s.rakenskapsid);
    QList<Kontoplanrad> konton;
    Money resultat;
    for (const Kontoplanrad& k : s.kontoplanlista) {
        // An account without a number is no account; the accounts after it are still copied.
        if (k.kontonummer.trimmed().isEmpty()) continue;
        Kontoplanrad ny = k;
        // A number the chart holds twice has its lines counted once, with its first row.
        const Money utgaende = k.ingaendebalans + summor.take(k.kontonummer);
        if (arBalanskonto(k.kontonummer)) {
            ny.ingaendebalans = utgaende;
        } else {
            ny.ingaendebalans = Money();
            resultat += utgaende;
        }
        konton.append(ny);
    }
    QStringList utanforPlanen = summor.keys();
    utanforPlanen.sort();
    for (const QString& nummer : std::as_const(utanforPlanen)) {
        if (!arBalanskonto(nummer)) {
            resultat += summor.value(nummer);
            continue;
        }
        if (nummer.trimmed().isEmpty()) continue;
        Kontoplanrad ny;
        ny.kontonummer = nummer;
        ny.ingaendebalans = summor.value(nummer);
        konton.append(ny);
    }
    auto resultatkonto = std::find_if(konton.begin(), konton.end(),
                                      [](const Kontoplanrad& k) { return k.kontonummer == aretsResultatkonto; });
    if (resultatkonto != konton.end()) {
        resultatkonto->ingaendebalans += resultat;
        resultat = Money();
    }

    const QString sql = QStringLiteral(
        "INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, Ingaendebalans, Janbudget, "
        "Febbudget, Marsbudget, Aprilbudget, Majbudget, Junibudget, Julibudget, Augbudget, Septbudget, "
        "Oktbudget, "
        "Novbudget, Decbudget) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Kontoplanrad& k : std::as_const(konton)) {
        Parametrar p{s.klientid, id, k.kontonummer, k.kontonamn};
        for (Money m :
             {k.ingaendebalans, k.janbudget, k.febbudget, k.marsbudget, k.aprilbudget, k.majbudget,
              k.junibudget, k.julibudget, k.augbudget, k.septbudget, k.oktbudget, k.novbudget, k.decbudget})
            p.append(QVariant::fromValue(m));
        serverskrivning(s, sql, p);
    }
    return resultat;
}

} // namespace

QString verifserie(const QString& id) {
    return verifseriePrefix + id;
}

QString rakenskapsarsdatum(const QString& borjan, const QString& slut) {
    return borjan + QLatin1Char(' ') + slut;
}

Rakenskapsarsvar hamtarakenskapsar(Session& s, const QString& id) {
    const auto nasta = hamtanummerserie(s, verifserie(id));
    return nasta.value_or(0) != 0 ? Rakenskapsarsvar::Klart : Rakenskapsarsvar::FinnsEj;
}

Rakenskapsarsvar sparararakenskapsar(const Session& s, const QString& id, const QString& borjan,
                                     const QString& slut) {
    if (tomtId(id)) return Rakenskapsarsvar::IdSaknas;
    Transaktion t(s);
    // Read and removed in one statement, so a voucher number taken meanwhile is not lost or handed out twice.
    const Resultat gamla = serverskrivningMedSvar(
        s, QStringLiteral("DELETE FROM nummerserier WHERE clientid = ? AND Serienamn = ? RETURNING Next1"),
        {s.klientid, verifserie(id)});
    std::optional<double> nasta;
    for (int i = 0; i < gamla.antal(); ++i) {
        if (gamla.varde(i, QStringLiteral("Next1")).isNull()) continue;
        const double n = gamla.tal(i, QStringLiteral("Next1"));
        if (!nasta || n > *nasta) nasta = n;
    }
    skrivVerifserie(s, id, nasta.value_or(1), borjan, slut);
    t.commit();
    return Rakenskapsarsvar::Klart;
}

QHash<QString, Money> kontosummor(const Session& s, const QString& fran, const QString& till,
                                  const QString& ks, const QString& rakenskapsid) {
    QString villkor = QStringLiteral(" AND Datum >= ? AND Datum <= ?");
    Parametrar p{fran, till};
    if (!ks.isEmpty()) {
        villkor += QStringLiteral(" AND KS = ?");
        p.append(ks);
    }
    return summeraKonton(s, rakenskapsid, villkor, p);
}

QHash<QString, Money> arssummor(const Session& s, const QString& rakenskapsid) {
    return summeraKonton(s, rakenskapsid, {}, {});
}

bool arBalanskonto(const QString& kontonummer) {
    return kontonummer < QStringLiteral("3000");
}

Nyttrakenskapsar skaparakenskapsar(Session& s, const QString& id, const QString& borjan, const QString& slut,
                                   Kontoplankalla kalla) {
    laddakontoplan(s);
    if (tomtId(id)) return {Rakenskapsarsvar::IdSaknas, {}};
    Transaktion t(s);
    // A year with its series exists: its dates and its chart stay as they are.
    if (harVerifserie(s, id)) return {Rakenskapsarsvar::FinnsRedan, {}};
    skrivVerifserie(s, id, 1, borjan, slut);
    Nyttrakenskapsar svar{Rakenskapsarsvar::Klart, {}};
    if (!harKontoplan(s, id)) {
        if (kalla == Kontoplankalla::Standard)
            skapastdkontoplan(s, id);
        else
            svar.resultatUtanKonto = kopieraKontoplan(s, id);
    }
    t.commit();
    return svar;
}
