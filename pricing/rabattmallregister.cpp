/*
 * Moves a discount template between the server's table and the local work table of the same name,
 * and works out the margins shown with it. Loading empties the work table, copies the stored rows
 * into it and adds each product's purchase price and margin. Saving checks every work row, then
 * replaces the stored rows in one transaction and empties the work table. The customer and product
 * lookups leave their result in the Session, so its fields have to be read straight after the call
 * that set them.
 */
#include "pricing/rabattmallregister.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/inmatning.h"
#include "core/kund.h"
#include "core/produkt.h"
#include "schema/tabeller.h"

namespace {

// The work table's columns; "from" is quoted, being a word of SQL.
const QString arbetskolumner = QStringLiteral(
    "Rabattmallnr, mallbeskrivning, produktgrupp, produktnummer, prislista, rabatt, fastpris, \"from\", tom, "
    "teckningsgrad, inpris, produktnamn, pf");

// Text goes through lasTal and other types through Qt's own conversion. A null cell returns before
// ut is touched, so the caller's starting value remains; a failed conversion of a non-text value
// leaves 0 in it.
bool lasCell(const QVariant& v, double& ut) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) return lasTal(v.toString().trimmed(), ut);
    bool ok = false;
    ut = v.toDouble(&ok);
    return ok;
}

bool lasCell(const QString& text, double& ut) {
    return lasTal(text.trimmed(), ut);
}

// The margin counted on the purchase price; 0 when the purchase price is 0.
double tgPaInprisTal(double fastpris, double inpris) {
    return inpris == 0 ? 0 : (fastpris - inpris) / inpris * 100;
}

// The width comes from the table definition in the schema. An unknown table or column gives 0,
// which sparamallen reads as no limit.
int bredd(const QString& kolumn) {
    const Tabelldef* t = tabelldef(mallarbetstabell);
    const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
    return k ? k->bredd : 0;
}

} // namespace

// The plain query has to come first, since hamtakund settles for the first number at or after the
// one asked for: with 100 and 105 stored, a search for 101 would make 105 current. Returning
// before that call is what leaves the current customer as it was.
QString hamtakundExakt(Session& s, const QString& kundnummer) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT Kundnummer FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"),
        {s.klientid, kundnummer});
    if (r.tom()) return QStringLiteral("Finns ej");
    try {
        // The exact number is the first at or after it.
        return hamtakund(s, kundnummer, QStringLiteral("Kundnummer"), QString());
    } catch (const DbFel&) {
        return QStringLiteral("Finns ej");
    }
}

void tommallen(const Session& s) {
    lokalskrivning(s, QStringLiteral("DELETE FROM Rabattmall"));
}

double tgPaInpris(const QString& fastpris, const QString& inpris) {
    double f = 0, i = 0;
    // Set back to 0 after a failed read, so nothing the conversion may have left in the variable
    // enters the margin.
    if (!lasCell(fastpris, f)) f = 0;
    if (!lasCell(inpris, i)) i = 0;
    return tgPaInprisTal(f, i);
}

double tgPaFastpris(const QString& fastpris, const QString& inpris) {
    double f = 0, i = 0;
    // Unlike in tgPaInpris, one unreadable cell settles the result: a fixed price of 150 with an
    // empty purchase price gives 0, not 100.
    if (!lasCell(fastpris, f) || !lasCell(inpris, i) || f == 0) return 0;
    // A fixed price of 150 and a purchase price of 100 give 33.3 here, where tgPaInpris gives 50.
    return (f - i) / f * 100;
}

std::optional<Radprodukt> radensprodukt(Session& s, const QString& prodnr) {
    if (prodnr.trimmed().isEmpty()) return std::nullopt;
    try {
        if (hamtaprodukt(s, prodnr, QStringLiteral("Prodnummer"), QString()) != QLatin1String("JA"))
            return std::nullopt;
    } catch (const DbFel&) {
        return std::nullopt;
    }
    // A number ending in "-" searches onwards; only the product of that very number counts here.
    if (s.aktprodnummer.compare(prodnr.trimmed(), Qt::CaseInsensitive) != 0) return std::nullopt;
    Radprodukt p;
    p.nummer = s.aktprodnummer;
    // Cut to the same width that sparamallen checks, so a name taken from the product is not
    // refused there for its length.
    p.namn = kapaText(s.aktprodnamn, bredd(QStringLiteral("Produktnamn")));
    p.inpris = s.aktprodinpris;
    p.prisfaktor = s.aktprodprisfaktor;
    return p;
}

Mallrutor laddamallen(Session& s, const Mallrutor& rutor) {
    Mallrutor ut = rutor;
    const bool kund = hamtakundExakt(s, rutor.nummer) == QLatin1String("JA");
    // The name must be read while the lookup above is the latest one. When the number is a
    // customer's, this name also wins over the description stored with the template.
    if (kund) ut.beskrivning = s.aktkundnamn;
    // Emptied whether or not the query finds anything, so a number without rows gives an empty
    // grid and the previous template's rows do not mix with the new ones.
    tommallen(s);
    // Each row's product purchase price comes with the row: a product without one reads 0, a number that no
    // product has reads null.
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT m.Rabattmallnr, m.Mallbeskrivning, m.Produktgrupp, m.Produktnummer, m.Prislista, "
            "m.Rabatt, m.Fastpris, m.Fron, m.Tom, m.PrisFaktor, m.Produktnamn, "
            "(SELECT COALESCE(p.Inpris, 0) FROM Produktreg p WHERE p.clientid = m.clientid AND "
            "p.Prodnummer = m.Produktnummer LIMIT 1) AS produktinpris FROM Rabattmall m "
            "WHERE m.clientid = ? AND m.Rabattmallnr = ? "
            "ORDER BY COALESCE(m.Produktgrupp, '') DESC, COALESCE(m.Produktnummer, '')"),
        {s.klientid, rutor.nummer});
    if (r.antal() > 0) {
        ut.nummer = trimma(r.text(0, QStringLiteral("Rabattmallnr")));
        if (!kund) ut.beskrivning = r.text(0, QStringLiteral("Mallbeskrivning"));
    }
    // The 13 values bound below must follow the order of arbetskolumner, where the margin stands
    // before the purchase price and the price factor comes last.
    const QString insert =
        QStringLiteral("INSERT INTO Rabattmall (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(arbetskolumner);
    for (int i = 0; i < r.antal(); ++i) {
        // A number that cannot be read is loaded as 0, so one bad field does not stop the rest of
        // the template from loading.
        auto tal = [&](const char* kolumn) {
            try {
                return r.tal(i, QLatin1String(kolumn));
            } catch (const DbFel&) {
                return 0.0;
            }
        };
        const QString prodnr = r.text(i, QStringLiteral("Produktnummer"));
        const QVariant fastpris = r.varde(i, QStringLiteral("Fastpris"));
        QVariant inpris, tg;
        // Only a row whose number has at least two characters and belongs to an existing product
        // gets a purchase price and a margin; for the others both cells stay null.
        if (prodnr.size() > 1 && !r.varde(i, QStringLiteral("produktinpris")).isNull()) {
            try {
                const Money in = r.belopp(i, QStringLiteral("produktinpris"));
                inpris = QVariant::fromValue(in);
                // A missing fixed price counts as 0, so a purchase price of 80 then gives a margin
                // of -100.
                const double f = fastpris.isNull() ? 0.0 : Money::franVariant(fastpris).toDouble();
                tg = tgPaInprisTal(f, in.toDouble());
            } catch (const DbFel&) {
                // A purchase price that cannot be read gives the row none, as a missing product does.
            }
        }
        // The rows are inserted in the order of the query. Both sparamallen and the printout read
        // the work table by rowid, so this is the order they see.
        lokalskrivning(
            s, insert,
            {r.text(i, QStringLiteral("Rabattmallnr")), r.text(i, QStringLiteral("Mallbeskrivning")),
             r.text(i, QStringLiteral("Produktgrupp")), prodnr, int(tal("Prislista")), tal("Rabatt"),
             fastpris.isNull() ? QVariant() : QVariant::fromValue(Money::franVariant(fastpris)),
             r.text(i, QStringLiteral("Fron")), r.text(i, QStringLiteral("Tom")), tg, inpris,
             r.text(i, QStringLiteral("Produktnamn")), tal("PrisFaktor")});
    }
    return ut;
}

QString sparamallen(const Session& s, const QString& nummer, const QString& beskrivning) {
    const QString titel = QStringLiteral("Mallen har inte sparats.");
    // An empty answer means the text fits. Row 0 stands for the window's own boxes and leaves the
    // row number out of the message.
    auto forLang = [&](const QString& falt, const QString& text, const QString& kolumn, int rad) -> QString {
        const int max = bredd(kolumn);
        if (max <= 0 || text.size() <= max) return {};
        const QString var = rad > 0 ? QStringLiteral("%1 på rad %2").arg(falt).arg(rad) : falt;
        return QStringLiteral("%1 är för lång: högst %2 tecken får plats. %3").arg(var).arg(max).arg(titel);
    };
    if (QString f = forLang(QStringLiteral("Rabattmallnr"), nummer, QStringLiteral("Rabattmallnr"), 0);
        !f.isEmpty())
        return f;
    if (QString f =
            forLang(QStringLiteral("Mallbeskrivning"), beskrivning, QStringLiteral("Mallbeskrivning"), 0);
        !f.isEmpty())
        return f;

    // Read in rowid order, so the row number in a message, i + 1, counts the rows as they were
    // inserted.
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT %1 FROM Rabattmall ORDER BY rowid").arg(arbetskolumner));
    if (!r.ok())
        return QStringLiteral("Mallen kunde inte läsas: %1\n%2").arg(meddelandetext(r.dbfel()), titel);

    // Every row is checked before the stored template is touched.
    struct Textfalt {
        const char* cell;
        const char* arbetskolumn;
        const char* kolumn;
    };
    static const Textfalt texter[] = {{"ProdGr", "produktgrupp", "Produktgrupp"},
                                      {"Produktnummer", "produktnummer", "Produktnummer"},
                                      {"From", "from", "Fron"},
                                      {"Tom", "tom", "Tom"},
                                      {"Produktnamn", "produktnamn", "Produktnamn"}};
    struct Talfalt {
        const char* cell;
        const char* arbetskolumn;
    };
    // The order here decides the places in v below: v[0] is the price list, v[1] the discount,
    // v[2] the fixed price, v[3] the margin, v[4] the purchase price and v[5] the price factor.
    // Moving an entry means changing the indexes used when the parameters are built.
    static const Talfalt tal[] = {{"Prislista", "prislista"}, {"Rabatt", "rabatt"}, {"Fastpris", "fastpris"},
                                  {"TG", "teckningsgrad"},    {"Inpris", "inpris"}, {"PF", "pf"}};
    QList<Parametrar> rader;
    for (int i = 0; i < r.antal(); ++i) {
        for (const Textfalt& t : texter) {
            const QString f = forLang(QLatin1String(t.cell), r.text(i, QLatin1String(t.arbetskolumn)),
                                      QLatin1String(t.kolumn), i + 1);
            if (!f.isEmpty()) return f;
        }
        double v[6] = {};
        for (int k = 0; k < 6; ++k) {
            const QVariant cell = r.varde(i, QLatin1String(tal[k].arbetskolumn));
            if (cell.isNull() || cell.toString().trimmed().isEmpty())
                continue; // an empty cell is written as 0
            if (!lasCell(cell, v[k]))
                return QStringLiteral("%1 på rad %2 är inget tal. %3")
                    .arg(QLatin1String(tal[k].cell))
                    .arg(i + 1)
                    .arg(titel);
        }
        // These 14 values follow the column order of the INSERT below. Number and description come
        // from the arguments, so every row is stored under the same ones whatever its own work
        // cells hold. The price list is rounded to a whole number, 2.5 becoming 3.
        rader.append({s.klientid, nummer, beskrivning, r.text(i, QStringLiteral("produktgrupp")),
                      r.text(i, QStringLiteral("produktnummer")), int(std::llround(v[0])), v[1],
                      QVariant::fromValue(Money::franDouble(v[2])), r.text(i, QStringLiteral("from")),
                      r.text(i, QStringLiteral("tom")), v[3], QVariant::fromValue(Money::franDouble(v[4])),
                      v[5], r.text(i, QStringLiteral("produktnamn"))});
    }

    try {
        // The old rows go first and the new ones take their place; a DbFel on the way leaves the
        // block before the commit, which is what keeps the stored template whole. With an empty
        // work table only the delete runs, so saving then removes the stored template.
        Transaktion t(s);
        serverskrivning(s, QStringLiteral("DELETE FROM Rabattmall WHERE clientid = ? AND Rabattmallnr = ?"),
                        {s.klientid, nummer});
        for (const Parametrar& p : rader)
            serverskrivning(
                s,
                QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Mallbeskrivning, "
                               "Produktgrupp, Produktnummer, Prislista, Rabatt, Fastpris, Fron, Tom, "
                               "Teckningsgrad, Inpris, PrisFaktor, Produktnamn) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                p);
        t.commit();
    } catch (const DbFel& e) {
        return QStringLiteral("Mallen kunde inte sparas: %1\n%2").arg(meddelandetext(e), titel);
    }
    // Reached only after the commit. The earlier returns skip it, so the user's rows are still
    // there to correct and save again.
    tommallen(s);
    return {};
}
