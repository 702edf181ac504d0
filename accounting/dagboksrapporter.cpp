// The journal report (the vouchers of a number range with their lines in debit and credit) and the
// general-ledger transactions (the lines of a period per account with opening and closing balances).
#include "accounting/rapporter.h"
#include "accounting/rapportram.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/referenslistor.h"
#include "schema/tabeller.h"

#include <QMap>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QString nummertext(double nummer) {
    // A whole number of fewer than sixteen digits reads the same in whole-number form, which is much
    // cheaper to make than the general one.
    if (std::fabs(nummer) < 1e15 && nummer == std::trunc(nummer) && !(nummer == 0 && std::signbit(nummer)))
        return QString::number(static_cast<qint64>(nummer));
    return QString::number(nummer, 'g', 15);
}

void fel(const QString& text) {
    dialog::meddelande(text, u"Fel"_s, dialog::Ikon::Kritisk);
}

// An account number box read as a number from its leading digits; 0 when it starts with none.
qint64 ledandesiffror(const QString& text) {
    qint64 n = 0;
    for (QChar c : text) {
        if (!c.isDigit() || n > (qint64(1) << 50)) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

QList<Dagboksrad> dagboksrader(const Session& s, double fran, double till) {
    // Streamed straight into the rows: only the columns the journal shows, each found once.
    Radlasning r(
        s,
        u"SELECT Verifnummer, Datum, Kontonummer, Text, KS, Belopp FROM Dagbok WHERE ClientID = ? AND "
        "RakenskapID = ? AND Verifnummer >= ? AND Verifnummer <= ? ORDER BY Verifnummer NULLS FIRST, "_s +
            dagbokRadordning,
        {s.klientid, s.rakenskapsid, fran, till});
    QList<Dagboksrad> rader;
    while (r.nasta()) {
        Dagboksrad d{r.tal(0), r.text(1), r.text(2), r.text(3), r.text(4), r.belopp(5)};
        // The lines of a voucher mostly share its date and text: they share the one copy of them, so a
        // year's journal holds a few texts per voucher instead of a few per line.
        if (!rader.isEmpty()) {
            const Dagboksrad& forra = rader.constLast();
            if (d.datum == forra.datum) d.datum = forra.datum;
            if (d.text == forra.text) d.text = forra.text;
            if (d.ks == forra.ks) d.ks = forra.ks;
        }
        rader.append(std::move(d));
    }
    return rader;
}

void ritadagbok(const Session& s, Rityta& c, const QList<Dagboksrad>& rader) {
    // The loaded chart's names by account, looked up as hamtakontonamn does (the last of a number wins),
    // once for the journal instead of a walk through the chart for each of its lines.
    QHash<QString, QString> kontonamn;
    kontonamn.reserve(s.kontoplanlista.size());
    for (const Kontoplanrad& k : s.kontoplanlista)
        if (!k.kontonummer.isEmpty()) kontonamn.insert(k.kontonummer, k.kontonamn);
    Rapportsida p(c);
    const auto huvud = [&] {
        c.visatypsnittrubrik();
        c.visatext(u"Dagbok"_s, 8700, 116);
        c.visatypsnittnormal();
        c.visatext(s.arbetsdatum, 8700, 580);
        c.visabrevhuvud();
        p.rad = 30;
        c.visatypsnittfet();
        p.text(u"Verifnr"_s, 928);
        p.text(u"Kontonr"_s, 2030);
        p.text(u"Kontonamn"_s, 3190);
        p.text(u"Debet"_s, 8410);
        p.text(u"Kredit"_s, 9860);
        p.rad = 36;
        c.visatypsnittnormal();
    };
    c.startdokument();
    huvud();
    std::optional<double> aktuell;
    Money summa;
    const auto kontrollera = [&] {
        if (aktuell && !summa.arNoll()) fel(u"Felaktig verifikation "_s + nummertext(*aktuell));
    };
    for (const Dagboksrad& r : rader) {
        c.visatypsnittnormal();
        if (!aktuell || *aktuell != r.verifnummer) {
            p.text(QString(90, u'_'), 1160);
            p.rad += 4;
            kontrollera();
            summa = Money();
            p.text(nummertext(r.verifnummer), 1160);
            p.text(r.datum, 2030);
            c.visatypsnittfet();
            p.text(r.text, 3190);
            c.visatypsnittnormal();
            p.rad += 4;
            aktuell = r.verifnummer;
        }
        if (r.konto.size() < 4) fel(u"Obefintligkonto "_s + u" Verifnr "_s + nummertext(*aktuell));
        const double ks = Money::franText(r.ks.trimmed()).toDouble();
        p.text(ks > 0 ? r.konto + u'-' + QString::number(ks, 'g', 15) : r.konto, 2030);
        const QString namn = kontonamn.value(r.konto, u"Finns ej"_s);
        if (namn == u"Finns ej"_s)
            fel(u"Obefintligkonto "_s + r.konto + u" Verifnr "_s + nummertext(*aktuell));
        else
            p.text(namn, 3190);
        // The check goes on the amounts as printed, to the öre.
        summa += r.belopp.avrundad(2);
        p.belopp(r.belopp, r.belopp >= Money() ? 8990 : 10440, 1.2);
        p.rad += 4;
        if (p.rad > 250) {
            c.nysida();
            huvud();
        }
    }
    kontrollera();
    c.slutdokument();
}

std::optional<QList<Huvudbokskonto>> huvudbokskonton(const Session& s, const QString& fran,
                                                     const QString& till, const QString& kontofran,
                                                     const QString& kontotill, bool datumordning) {
    const Resultat fore =
        serverlasning(s,
                      u"SELECT Kontonummer, SUM(Belopp) AS saldo FROM Dagbok WHERE ClientID = ? "
                      "AND RakenskapID = ? AND Datum < ? GROUP BY Kontonummer"_s,
                      {s.klientid, s.rakenskapsid, fran});
    if (!fore.ok()) throw fore.dbfel();
    // The period's lines are streamed straight into their accounts, each column found once; they come in
    // account order, so an account's list is looked up only when the account changes.
    QHash<QString, QList<Huvudboksrad>> perkonto;
    {
        Radlasning linjer(
            s,
            u"SELECT Kontonummer, Datum, Verifnummer, Belopp, Text FROM Dagbok WHERE ClientID = ? AND "
            "RakenskapID = ? AND Datum >= ? AND Datum <= ? ORDER BY Kontonummer NULLS FIRST, "_s +
                (datumordning ? u"Datum, Verifnummer NULLS FIRST"_s : u"Verifnummer NULLS FIRST, Datum"_s) +
                u", Belopp DESC NULLS LAST, Text NULLS FIRST"_s,
            {s.klientid, s.rakenskapsid, fran, till});
        QString forra;
        QList<Huvudboksrad>* rader = nullptr;
        while (linjer.nasta()) {
            const QString konto = linjer.text(0);
            if (!rader || konto != forra) {
                rader = &perkonto[konto];
                forra = konto;
            }
            rader->append({linjer.text(4), linjer.text(1), linjer.tal(2), linjer.belopp(3)});
        }
    }
    if (perkonto.isEmpty()) return std::nullopt;
    const Resultat plan = serverlasning(s,
                                        u"SELECT Kontonummer, Kontonamn, Ingaendebalans FROM Kontoplan WHERE "
                                        "ClientID = ? AND RakenskapID = ? ORDER BY Kontonummer NULLS FIRST"_s,
                                        {s.klientid, s.rakenskapsid});
    if (!plan.ok()) throw plan.dbfel();

    QHash<QString, Money> foreperioden;
    for (int i = 0; i < fore.antal(); ++i)
        foreperioden.insert(fore.text(i, u"Kontonummer"), fore.belopp(i, u"saldo"));
    // The chart's accounts with their names and opening balances, and every account with lines that the
    // chart lacks, with an empty name: its lines are booked all the same.
    struct Plankonto {
        QString namn;
        Money ib;
    };
    std::map<QString, std::optional<Plankonto>> allakonton;
    for (int i = 0; i < plan.antal(); ++i)
        allakonton[plan.text(i, u"Kontonummer")] =
            Plankonto{plan.text(i, u"Kontonamn"), plan.belopp(i, u"Ingaendebalans")};
    for (auto it = perkonto.cbegin(); it != perkonto.cend(); ++it)
        allakonton.try_emplace(it.key());
    const qint64 lagst = ledandesiffror(kontofran), hogst = ledandesiffror(kontotill);
    QList<Huvudbokskonto> konton;
    for (const auto& [nr, k] : allakonton) {
        const qint64 n = ledandesiffror(nr);
        if (n < lagst || n > hogst) continue;
        const auto rader = perkonto.constFind(nr);
        // Only accounts with lines in the period are listed, whatever their opening balance.
        if (rader == perkonto.cend()) continue;
        konton.append({nr, k ? k->namn : QString(), (k ? k->ib : Money()) + foreperioden.value(nr), *rader});
    }
    return konton;
}

void ritahuvudbok(const Session& s, Rityta& c, const QString& fran, const QString& till, bool saldo,
                  const QList<Huvudbokskonto>& konton) {
    Rapportsida p(c);
    const auto huvud = [&] {
        c.visatypsnittrubrik();
        c.visatext(u"Huvudbok - Transaktioner"_s, 6728, 116);
        c.visatypsnittnormal();
        c.visatext(s.arbetsdatum, 6728, 464);
        c.visatext(u"Period "_s + fran + u" - "_s + till, 6728, 1044);
        c.visabrevhuvud();
        p.rad = 40;
        c.visatypsnittfet();
        p.text(u"Text"_s, 1740);
        p.text(u"Verifikation"_s, 4640);
        p.text(u"Datum"_s, 5800);
        p.text(u"Belopp"_s, 8120);
        if (saldo) p.text(u"Saldo"_s, 10150);
        p.rad = 44;
    };
    const auto kontorubrik = [&](const Huvudbokskonto& k) {
        c.visatypsnittfet();
        p.text(k.konto.trimmed() + u"  "_s + k.namn, 1160);
        p.rad += 5;
        c.visatypsnittnormal();
    };
    c.startdokument();
    huvud();
    for (const Huvudbokskonto& k : konton) {
        kontorubrik(k);
        Money perioden;
        for (const Huvudboksrad& r : k.rader) {
            p.text(r.text, 1740);
            p.text(nummertext(r.verifnummer), 5220);
            p.text(r.datum, 5800);
            p.belopp(r.belopp, 8700);
            perioden += r.belopp;
            if (saldo) p.belopp(k.ingaende + perioden, 10730);
            p.rad += 4;
            if (p.rad > 240) {
                c.nysida();
                huvud();
                kontorubrik(k);
            }
        }
        c.visatypsnittnormal();
        p.text(u"Ingående balans: "_s, 6960);
        p.belopp(k.ingaende, 10730);
        p.rad += 4;
        p.text(u"Perioden: "_s, 6960);
        p.belopp(perioden, 10730);
        p.rad += 4;
        p.text(u"Utgående balans: "_s, 6960);
        p.belopp(k.ingaende + perioden, 10730);
        p.rad += 6;
    }
    c.slutdokument();
}
