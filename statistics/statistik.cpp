#include "statistics/statistik.h"

#include "core/beloppsumma.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/foretagsfil.h"
#include "core/kund.h"
#include "core/leverans.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "printing/fonsterbredd.h"
#include "printing/forhandsgranskning.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The edges of the money columns, in twips.
constexpr int kantForsaljning = 5985, kantInkop = 7695, kantFortjanst = 9405, kantMarginal = 10545;
// Every statistic counts an archived line for what it delivered and charged, as the sale reckoned it
// (levereradMangdSql of core/leverans.h): a back order kept of the line is archived again when it is sold.

// The sales and purchase sums, exact and rounded once to whole öre by the database.
QString summor(const Session& s, const QString& tabell = {}) {
    const Backend b = serverbackend(s);
    const QString antal = levereradMangdSql(tabell);
    return beloppsumma(b, antal, tabell + u"Prisfaktor"_s, tabell + u"apris"_s) + u" AS SummaBelopp, "_s +
           beloppsumma(b, antal, tabell + u"Prisfaktor"_s, tabell + u"Inpris"_s) + u" AS Summainkop"_s;
}
QString antalsumma(const QString& tabell = {}) {
    return u"SUM("_s + levereradMangdSql(tabell) + u") AS Summaantal"_s;
}

// A figure as it is printed: the sum rounded once to two decimals, halves away from zero. The sum is taken
// as the decimal number of its fifteen significant digits (all a double holds for sure), so 2,504975 prints
// 2,50 and not the 2,51 of a rounding to four decimals first. The totals add these, not the unrounded sums.
Money tryckt(double summa) {
    if (!std::isfinite(summa) || std::fabs(summa) >= 1e14) return Money::franDouble(summa).avrundad(2);
    const int heltalssiffror = std::fabs(summa) < 1 ? 1 : int(std::floor(std::log10(std::fabs(summa)))) + 1;
    const QString text = QString::number(std::fabs(summa), 'f', std::max(3, 15 - heltalssiffror));
    const qsizetype punkt = text.indexOf(u'.');
    int64_t oren = text.left(punkt).toLongLong() * 100 + text.mid(punkt + 1, 2).toLongLong();
    if (text.at(punkt + 3) >= u'5') ++oren;
    return Money::franRa((summa < 0 ? -oren : oren) * (Money::skala / 100));
}

// One run of a statistic on the preview canvas: the line counter, the money columns and the totals.
class Korning {
public:
    Korning(Rityta& c, int forstaRad) : c(c), rad(forstaRad) {}
    Rityta& c;
    int rad;
    Money forsaljning, inkop, fortjanst;

    int y() const { return 57 * rad; }
    void text(const QString& t, int x) { c.visatext(t, x, y()); }
    void hoger(const QString& t, int kant, int yy) {
        if (!t.isEmpty()) c.visatext(t, hogerstalld(t, kant, 1), yy);
    }
    void marginal(Money vinst, Money salj, int yy) {
        // No margin where there are no sales: the cell stays empty.
        if (salj == Money()) return;
        hoger(formatera(vinst.toDouble() / salj.toDouble() * 100, u"####.00"), kantMarginal, yy);
    }
    // The sales figure, and with a purchase the purchase, profit and margin, added to the totals.
    void pengar(Money salj, std::optional<Money> ink) {
        hoger(formatera(salj, u"Standard"), kantForsaljning, y());
        forsaljning += salj;
        if (!ink) return;
        const Money vinst = salj - *ink;
        hoger(formatera(*ink, u"Standard"), kantInkop, y());
        hoger(formatera(vinst, u"Standard"), kantFortjanst, y());
        marginal(vinst, salj, y());
        inkop += *ink;
        fortjanst += vinst;
    }
    void nasta() {
        rad += 5;
        // A new page repeats nothing: no title, heading or column heads.
        if (rad > 240) {
            c.nysida();
            rad = 18;
        }
    }
    // The rule, "Totalt " and the totals; alla false: the sales total only.
    void totaler(bool alla, int kant = kantForsaljning) {
        c.visatypsnittnormal();
        c.visatext(QString(60, u'_'), 2280, 57 * (rad - 3));
        rad += 6;
        text(u"Totalt "_s, 3990);
        hoger(formatera(forsaljning, u"Standard"), kant, y());
        if (!alla) return;
        hoger(formatera(inkop, u"Standard"), kantInkop, y());
        hoger(formatera(fortjanst, u"Standard"), kantFortjanst, y());
        marginal(fortjanst, forsaljning, y());
    }
    void slut() { c.slutdokument(); }
};

QString period(const Statistikval& v) {
    return u"Period : "_s + v.from + u" - "_s + v.tom;
}

// The right-hand heading: the title, the statistic's name and the work date at x X, the period at 2280.
void hogerRubrik(Rityta& c, const Session& s, const Statistikval& v, int X, const QString& namn) {
    c.visatypsnittrubrik();
    c.visatext(u"Statistik"_s, X, 57);
    c.visatypsnittnormal();
    c.visatext(namn, X, 399);
    c.visatext(s.arbetsdatum, X, 912);
    c.visatext(period(v), 2280, 1140);
}

// The left-hand heading: the title, the period at 570 and one filter line in the large font.
void vansterRubrik(Rityta& c, const Statistikval& v, const QString& filter) {
    c.visatypsnittrubrik();
    c.visatext(u"Statistik"_s, 7980, 57);
    c.visatypsnittnormal();
    c.visatext(period(v), 570, 1140);
    c.visatypsnittrubrik();
    c.visatext(filter, 570, 1425);
}

// The customer a statistic names, looked up as the customer window looks one up, into the statistic's own
// record: the session's current customer stays the one the user works with. Empty when the lookup finds
// none or fails.
Aktuellaposter statistikkund(const Session& s, const QString& kundnr) {
    Session egen = s;
    try {
        if (hamtakund(egen, kundnr, u"Kundnummer"_s, QString()) == u"JA")
            return static_cast<const Aktuellaposter&>(egen);
    } catch (const DbFel&) {
    }
    return {};
}

// The customer block, when a customer number was typed.
void kundblock(Rityta& c, const Session& s, const QString& kundnr, int X) {
    if (kundnr.isEmpty()) return;
    const Aktuellaposter k = statistikkund(s, kundnr);
    c.visatypsnittnormal();
    const QStringList rader{kundnr,
                            k.aktkundnamn,
                            k.aktkundadress1,
                            k.aktkundadress2,
                            k.aktkundpostnummer + u' ' + k.aktkundort,
                            u"Telefon: "_s + k.aktkundtelefon,
                            u"Telefax: "_s + k.aktkundtelefax};
    for (int i = 0; i < rader.size(); ++i)
        c.visatext(rader[i], X, 1140 + 228 * i);
}

struct Rubrik {
    QString text;
    int x;
};
// The column heads on a line: the labels given, then the money heads unless the statistic has its own.
void kolumnrubriker(Rityta& c, int rad, const QList<Rubrik>& etiketter, bool pengar = true) {
    c.visatypsnittfet();
    for (const Rubrik& r : etiketter)
        c.visatext(r.text, r.x, 57 * rad);
    if (pengar) {
        c.visatext(u"Försäljn."_s, 5244, 57 * rad);
        c.visatext(u"Inköp"_s, 7182, 57 * rad);
        c.visatext(u"Förtjänst"_s, 8664, 57 * rad);
    }
}

// The preview's canvas with a new document begun; nullptr when the program has no preview.
Rityta* nyttDokument(Session& s) {
    Rityta* c = forhandsgranskning(s);
    if (!c) return nullptr;
    c->sattJobbnamn(u"Statistik"_s);
    c->startdokument();
    return c;
}

// A selection on Orderarkiv of the company and the period; villkor adds conditions with their values.
Resultat arkivurval(const Session& s, const Statistikval& v, const QString& kolumner, const QString& villkor,
                    const Parametrar& varden, const QString& grupp, const QString& ordning) {
    QString sql = u"SELECT "_s + kolumner +
                  u" FROM Orderarkiv WHERE clientid = ? AND Regdatum >= ? AND Regdatum <= ?"_s + villkor;
    if (!grupp.isEmpty()) sql += u" GROUP BY "_s + grupp;
    if (!ordning.isEmpty()) sql += u" ORDER BY "_s + ordning;
    return serverlasning(s, sql, Parametrar{s.klientid, v.from, v.tom} + varden);
}

// Draws the rows of a statistic with one label column (or more) and the four money columns.
struct Etikett {
    QString kolumn;
    int x;
};
void pengarader(Korning& k, const Resultat& r, const QList<Etikett>& etiketter, bool antal = false) {
    for (int i = 0; i < r.antal(); ++i) {
        k.c.visatypsnittnormal();
        for (const Etikett& e : etiketter)
            k.text(r.text(i, e.kolumn), e.x);
        if (antal) k.hoger(formatera(r.tal(i, u"Summaantal"_s), u"#######"), 4275, k.y());
        k.pengar(r.belopp(i, u"SummaBelopp"_s), r.belopp(i, u"Summainkop"_s));
        k.nasta();
    }
}

// The per-customer statistics 1, 2, 3 and 10 share their heading and their course.
struct Kunddef {
    QString namn;
    int rubrikrad, forstaRad;
    QList<Rubrik> rubriker;
    QList<Etikett> etiketter;
    bool antal = false;
    bool hoppaNollforsaljning = false;
};

// A typed number that no customer has exactly, which the lookup of the customer block would answer with
// the next customer. A register that cannot be read counts as a step skipped: the block stays empty.
bool okandKund(const Session& s, const QString& kundnr) {
    if (kundnr.isEmpty()) return false;
    try {
        return !kundFinns(s, kundnr);
    } catch (const DbFel&) {
        return false;
    }
}

bool kundstatistik(Session& s, const Statistikval& v, const Kunddef& d, const Resultat& r,
                   const std::function<void(Rityta&)>& extra = {}) {
    // A statistic of a customer who is not in the register prints nothing, not the block of another.
    if (okandKund(s, v.kundnr)) {
        dialog::meddelande(kundSaknas, u"Meddelande"_s);
        return false;
    }
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, 7980, d.namn);
    kundblock(*c, s, v.kundnr, 7980);
    if (extra) extra(*c);
    kolumnrubriker(*c, d.rubrikrad, d.rubriker);
    Korning k(*c, d.forstaRad);
    for (int i = 0; i < r.antal(); ++i) {
        const Money salj = r.belopp(i, u"SummaBelopp"_s);
        // A product whose sales add up to nothing is left out where the statistic says so.
        if (d.hoppaNollforsaljning && salj == Money()) continue;
        c->visatypsnittnormal();
        for (const Etikett& e : d.etiketter)
            k.text(r.text(i, e.kolumn), e.x);
        if (d.antal) k.hoger(formatera(r.tal(i, u"Summaantal"_s), u"#######"), 4275, k.y());
        k.pengar(salj, r.belopp(i, u"Summainkop"_s));
        k.nasta();
    }
    k.totaler(true);
    k.slut();
    return true;
}

Gruppvillkor gruppprefix(Backend b, const QString& borjan) {
    // A prefix condition, not a range up to the text followed by "ZZZZ": å, ä and ö sort after z, so such
    // a range would leave out the groups "FÅ" and "FÖ" of "F", and every group beginning with them of an
    // empty code.
    return Gruppvillkor{u" AND "_s + borjarMedVillkor(b, u"pgrupp"_s), {borjarMedVarde(borjan)}};
}

} // namespace

std::optional<Gruppvillkor> prefixvillkor(Backend b, const QString& prodgr, const QString& ht) {
    bool ok = false;
    const int n = ht.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    if (n >= ht.size() && n > 0) return gruppprefix(b, prodgr.left(n));
    return Gruppvillkor{u" AND pgrupp = ?"_s, {prodgr}};
}

std::optional<QString> kalenderarsregel(const QString& databasnamn, const QString& lamnad,
                                        const QString& annan) {
    if (!databasnamn.startsWith(u"ZK")) return std::nullopt;
    if (lamnad.left(4) == annan.left(4)) return std::nullopt;
    if (annan.size() < 4 || lamnad.size() < 4) return std::nullopt;
    return lamnad.left(4) + annan.mid(4);
}

// ------------------------------------------------------------------------------------ 1, 2, 3, 10

bool kundstatgrupp(Session& s, const Statistikval& v) {
    Timglas timglas;
    const Resultat r = arkivurval(
        s, v, u"pgrupp, "_s + summor(s), v.kundnr.isEmpty() ? QString() : u" AND Kundnummer = ?"_s,
        v.kundnr.isEmpty() ? Parametrar{} : Parametrar{v.kundnr}, u"pgrupp"_s, u"pgrupp NULLS FIRST"_s);
    return kundstatistik(
        s, v, {u"Produktgrupp"_s, 50, 55, {{u"Prod.gr."_s, 2280}}, {{u"pgrupp"_s, 2280}}, false, false}, r);
}

bool kundstatprod(Session& s, const Statistikval& v) {
    Timglas timglas;
    const Resultat r =
        arkivurval(s, v, u"Produktnummer, "_s + summor(s) + u", "_s + antalsumma(), u" AND Kundnummer = ?"_s,
                   {v.kundnr}, u"Produktnummer"_s, u"Produktnummer NULLS FIRST"_s);
    return kundstatistik(s, v,
                         {u"Produktgrupp"_s,
                          56,
                          60,
                          {{u"Prod.nr."_s, 2280}, {u"Antal"_s, 3990}},
                          {{u"Produktnummer"_s, 2280}},
                          true,
                          true},
                         r);
}

bool kundstatrad(Session& s, const Statistikval& v) {
    Timglas timglas;
    QString villkor = u" AND Kundnummer = ?"_s;
    Parametrar p{v.kundnr};
    if (const auto g = prefixvillkor(serverbackend(s), v.prodgr, v.ht)) {
        villkor += g->sql;
        p += g->varden;
    }
    const Resultat r =
        arkivurval(s, v, u"Produktnummer, IDnummer, Rakningsnummer, "_s + summor(s) + u", "_s + antalsumma(),
                   villkor, p, u"Produktnummer, IDnummer, Rakningsnummer"_s,
                   u"Produktnummer NULLS FIRST, Rakningsnummer NULLS FIRST, IDnummer NULLS FIRST"_s);
    return kundstatistik(s, v,
                         {u"Produkt"_s,
                          60,
                          64,
                          {{u"Prod.nr."_s, 1140}, {u"Faktnr."_s, 2850}, {u"Antal"_s, 3990}},
                          {{u"Produktnummer"_s, 1140}, {u"Rakningsnummer"_s, 2850}},
                          true,
                          false},
                         r, [&v](Rityta& c) { c.visatext(u"Prodgr: "_s + v.prodgr, 7980, 2964); });
}

bool kundstatlevprod(Session& s, const Statistikval& v) {
    Timglas timglas;
    // The embedded database would otherwise walk every archived line of the company in product order to
    // spare the sort of the groups; the customer's lines of the period are taken by the archive's customer
    // index, and grouped and sorted on an expression of the product column (the same collation).
    const QString produkt =
        serverbackend(s) == Backend::SQLite ? u"+o.Produktnummer"_s : u"o.Produktnummer"_s;
    const QString kolumner =
        u"o.Produktnummer AS Produktnummer, "_s + summor(s, u"o."_s) + u", "_s + antalsumma(u"o."_s);
    const Resultat r = serverlasning(
        s,
        u"SELECT "_s + kolumner +
            u" FROM Orderarkiv o JOIN Produktreg p ON p.Prodnummer = o.Produktnummer AND p.clientid = "
            u"o.clientid WHERE o.clientid = ? AND o.Regdatum >= ? AND o.Regdatum <= ? AND o.Kundnummer = ? "
            u"AND p.Leverantor = ? GROUP BY "_s +
            produkt + u" ORDER BY "_s + produkt,
        {s.klientid, v.from, v.tom, v.kundnr, v.salj});
    return kundstatistik(s, v,
                         {u"Produktgrupp"_s,
                          56,
                          60,
                          {{u"Prod.nr."_s, 2280}, {u"Antal"_s, 3990}},
                          {{u"Produktnummer"_s, 2280}},
                          true},
                         r, [&v](Rityta& c) { c.visatext(u"Leverantör : "_s + v.salj, 2280, 1368); });
}

// ------------------------------------------------------------------------------------ 4, 5, 6

namespace {

bool gruppstatistik(Session& s, const Statistikval& v, const Resultat& r, int X, const QString& namn,
                    const QString& urvalsrad, const QString& etikett, bool antal) {
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, X, namn);
    if (!urvalsrad.isNull()) c->visatext(urvalsrad, X, 1140);
    QList<Rubrik> rubriker{{antal ? u"Prod.nr."_s : u"Prod.gr."_s, 2280}};
    if (antal) rubriker.append({u"Antal"_s, 3990});
    kolumnrubriker(*c, 35, rubriker);
    Korning k(*c, 40);
    pengarader(k, r, {{etikett, 2280}}, antal);
    k.totaler(true);
    k.slut();
    return true;
}

} // namespace

bool prodgrstat(Session& s, const Statistikval& v) {
    Timglas timglas;
    QString villkor;
    Parametrar p;
    if (v.inklusive == Statistikval::Inklusive::Kassa) {
        villkor = u" AND Rakningstyp = ?"_s;
        p << u"Kvitto"_s;
    } else if (v.inklusive == Statistikval::Inklusive::Kredit) {
        villkor = u" AND Rakningstyp = ?"_s;
        p << u"Faktura"_s;
    }
    const Resultat r =
        arkivurval(s, v, u"pgrupp, "_s + summor(s), villkor, p, u"pgrupp"_s, u"pgrupp NULLS FIRST"_s);
    return gruppstatistik(s, v, r, 7980, u"Produktgrupp"_s, u"Kundnr: "_s + v.kundnr, u"pgrupp"_s, false);
}

bool prodgrstatprod(Session& s, const Statistikval& v) {
    Timglas timglas;
    const Gruppvillkor g = gruppprefix(serverbackend(s), v.prodgr);
    const Resultat r = arkivurval(s, v, u"Produktnummer, "_s + summor(s) + u", "_s + antalsumma(), g.sql,
                                  g.varden, u"Produktnummer"_s, u"Produktnummer NULLS FIRST"_s);
    return gruppstatistik(s, v, r, 8550, u"Produktgrupp"_s, QString(), u"Produktnummer"_s, true);
}

bool prodgrstatsalj(Session& s, const Statistikval& v) {
    // Reads the older company files: the archive file (or, for a database of one calendar year, the file
    // of the period's year) and the company file, where the work table TILLF is made again.
    const QString foretag = foretagsfilvag(s);
    if (foretag.isEmpty()) return false;
    QString kalla;
    if (s.databasnamn.startsWith(u"ZK")) {
        const QString ar = v.from.mid(2, 2);
        // The year comes from typed text: only two digits may become part of a file name.
        if (!QRegularExpression(u"^[0-9]{2}$"_s).match(ar).hasMatch()) return false;
        kalla = foretag.chopped(4) + ar + u".mdb"_s;
    } else {
        kalla = foretag.chopped(4) + u"a.mdb"_s;
    }
    if (!QFileInfo::exists(foretag) || !QFileInfo::exists(kalla)) return false;
    static std::atomic<int> raknare{0};
    const QString namn = u"statistik6_%1"_s.arg(++raknare);
    Resultat rader;
    QList<QVariantList> lista;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, namn);
        db.setDatabaseName(foretag);
        // The work table's sums are exact and rounded once, as the archive's statistics round theirs.
        if (db.open() && registreraBeloppsumma(db)) {
            QSqlQuery q(db);
            q.exec(u"DROP TABLE IF EXISTS tillf"_s);
            q.prepare(u"ATTACH DATABASE ? AS kalla"_s);
            q.addBindValue(kalla);
            if (q.exec()) {
                q.prepare(u"CREATE TABLE TILLF AS SELECT produktgrupp, kundnummer, "
                          u"beloppsumma(antal, prisfaktor, apris) AS SummaBelopp, "
                          u"beloppsumma(antal, prisfaktor, inpris) AS \"Summainköp\" FROM kalla.orderarkiv "
                          u"WHERE \"räkningsdatum\" >= ? AND \"räkningsdatum\" <= ? "
                          u"GROUP BY produktgrupp, kundnummer ORDER BY produktgrupp"_s);
                q.addBindValue(v.from);
                q.addBindValue(v.tom);
                q.exec();
                q.exec(u"DETACH DATABASE kalla"_s);
            }
            q.prepare(u"SELECT t.produktgrupp, t.SummaBelopp, t.\"Summainköp\" FROM tillf t "
                      u"JOIN kundreg k ON k.kundnummer = t.kundnummer WHERE k.\"säljare\" = ? "
                      u"ORDER BY t.produktgrupp, t.kundnummer"_s);
            q.addBindValue(v.salj);
            if (q.exec())
                while (q.next())
                    lista.append({q.value(0), q.value(1), q.value(2)});
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(namn);
    if (lista.isEmpty()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, 7980, u"Produktgrupp/säljare"_s);
    c->visatext(u"Säljare: "_s + v.salj, 7980, 1140);
    kolumnrubriker(*c, 35, {{u"Prod.gr."_s, 2280}});
    Korning k(*c, 40);
    for (const QVariantList& rad : lista) {
        c->visatypsnittnormal();
        k.text(rad[0].toString(), 2280);
        k.pengar(Money::franVariant(rad[1]), Money::franVariant(rad[2]));
        k.nasta();
    }
    k.totaler(true);
    k.slut();
    return true;
}

// ------------------------------------------------------------------------------------ 7, 8, 9

bool gruppvarref(Session& s, const Statistikval& v) {
    Timglas timglas;
    const Resultat r = arkivurval(
        s, v, u"pgrupp, "_s + summor(s), v.kundnr.isEmpty() ? QString() : u" AND Varreferens = ?"_s,
        v.kundnr.isEmpty() ? Parametrar{} : Parametrar{v.kundnr}, u"pgrupp"_s, u"pgrupp NULLS FIRST"_s);
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, 7980, u"Vår referens statistik"_s);
    if (!v.kundnr.isEmpty()) c->visatext(v.kundnr, 7980, 1140);
    kolumnrubriker(*c, 50, {{u"Prod.gr."_s, 2280}});
    Korning k(*c, 55);
    pengarader(k, r, {{u"pgrupp"_s, 2280}});
    k.totaler(true);
    k.slut();
    return true;
}

bool sammvarref(Session& s, const Statistikval& v) {
    Timglas timglas;
    const Resultat r = arkivurval(s, v, u"Varreferens, "_s + summor(s), {}, {}, u"Varreferens"_s,
                                  u"Varreferens NULLS FIRST"_s);
    if (!r.ok()) {
        dialog::meddelande(u"Statistiken kunde inte läsas: "_s + meddelandetext(r.dbfel()),
                           u"Felmeddelande"_s);
        return false;
    }
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    vansterRubrik(*c, v, v.prodgr);
    c->visatypsnittfet();
    kolumnrubriker(*c, 34, {{u"Varref"_s, 570}});
    Korning k(*c, 40);
    for (int i = 0; i < r.antal(); ++i) {
        c->visatypsnittnormal();
        k.text(r.text(i, u"Varreferens"_s), 570);
        const Money salj = r.belopp(i, u"SummaBelopp"_s);
        // A customer group left in its box shows the sales only.
        k.pengar(salj, v.kg.isEmpty() ? std::optional<Money>(r.belopp(i, u"Summainkop"_s)) : std::nullopt);
        k.nasta();
    }
    k.totaler(true);
    k.slut();
    return true;
}

bool vemsomharkopt(Session& s, const Statistikval& v) {
    // No product asked for: the archived text lines, which have no product number, are no product's buyers.
    if (v.prodnummer.isEmpty()) return false;
    Timglas timglas;
    const Resultat r = arkivurval(s, v, u"Produktnummer, Kundnamn, "_s + summor(s) + u", "_s + antalsumma(),
                                  u" AND Produktnummer = ?"_s, {v.prodnummer}, u"Produktnummer, Kundnamn"_s,
                                  u"Kundnamn NULLS FIRST"_s);
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, 7410, u"Köpare av "_s + v.prodnummer);
    kolumnrubriker(*c, 35, {{u"Kund."_s, 570}, {u"Antal"_s, 3990}});
    Korning k(*c, 40);
    for (int i = 0; i < r.antal(); ++i) {
        c->visatypsnittnormal();
        k.text(r.text(i, u"Kundnamn"_s), 570);
        k.hoger(formatera(r.tal(i, u"Summaantal"_s), u"#######"), 4560, k.y());
        k.pengar(r.belopp(i, u"SummaBelopp"_s), r.belopp(i, u"Summainkop"_s));
        k.nasta();
    }
    k.totaler(true);
    k.slut();
    return true;
}

// ------------------------------------------------------------------------------------ 11, 12, 13

std::optional<Kundgruppsvar> raknakundgrupp(const Session& s, QString& kundnummer, const QString& kg) {
    const qsizetype apostrof = kundnummer.indexOf(u'\'');
    if (apostrof >= 0) kundnummer = kundnummer.left(apostrof) + u"Ö"_s;
    const Resultat r =
        serverlasning(s, u"SELECT Kundgrupp, Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s,
                      {s.klientid, kundnummer});
    if (!r.ok()) return std::nullopt;
    Kundgruppsvar svar;
    if (r.tom()) return svar;
    svar.grupp = r.text(0, u"Kundgrupp"_s);
    svar.namn = r.text(0, u"Kundnamn"_s);
    svar.svar = kg == svar.grupp ? u"JA"_s : u"Nej"_s;
    return svar;
}

std::optional<Money> hamptakundstatistik(const Session& s, const Statistikval& v, const QString& kundnummer) {
    Money summa;
    for (const QString& tabell : {u"Kundres"_s, u"kundresark"_s}) {
        const Resultat r =
            serverlasning(s,
                          u"SELECT SUM(Fakturabelopp) AS summa FROM %1 WHERE clientid = ? AND Kundnummer = ? "
                          u"AND Fakturadatum >= ? AND Fakturadatum <= ?"_s.arg(tabell),
                          {s.klientid, kundnummer, v.from, v.tom});
        if (!r.ok()) return std::nullopt;
        summa += r.belopp(0, u"summa"_s);
    }
    return summa;
}

namespace {

// The ranking of statistics 11 and 13: the customers of the period by their sales, best first. With
// kund, each row also carries what the statistics would otherwise read per row: the group and name of the
// customer's register row (the first of that number, as raknakundgrupp reads it: Registergrupp and
// Registernamn, null without one) and, with reskontra, its invoiced sums of the period in the open and the
// paid ledger (Kundressumma, Arkivsumma, as hamptakundstatistik sums them). One statement, however many
// customers the ranking holds.
Resultat rankning(const Session& s, const Statistikval& v, bool medNamn, bool medGrupp, bool kund = false,
                  bool reskontra = false) {
    QString villkor;
    Parametrar p;
    if (!v.kundnr.isEmpty()) {
        villkor += u" AND Kundnummer >= ? AND Kundnummer <= ?"_s;
        p << v.kundnr << v.kundnrtom;
    }
    if (medGrupp && !v.prodgr.isEmpty()) {
        if (const auto g = prefixvillkor(serverbackend(s), v.prodgr, v.ht)) {
            villkor += g->sql;
            p += g->varden;
        }
    }
    const QString grupp = medNamn ? u"Kundnummer, Kundnamn"_s : u"Kundnummer"_s;
    // A customer whose lines of the period carry no amount (a null sum) has sold nothing: ranked after
    // every customer with sales, on every database.
    const QString ordning =
        u"SummaBelopp DESC NULLS LAST, "_s +
        (medNamn ? u"Kundnummer NULLS FIRST, Kundnamn NULLS FIRST"_s : u"Kundnummer NULLS FIRST"_s);
    if (!kund) return arkivurval(s, v, grupp + u", "_s + summor(s), villkor, p, grupp, ordning);
    const QString registret =
        u"FROM Kundreg k WHERE k.clientid = ? AND k.Kundnummer = Orderarkiv.Kundnummer LIMIT 1)"_s;
    QString kolumner = grupp + u", "_s + summor(s) + u", (SELECT k.Kundgrupp "_s + registret +
                       u" AS Registergrupp, (SELECT k.Kundnamn "_s + registret + u" AS Registernamn"_s;
    Parametrar forst{s.klientid, s.klientid};
    if (reskontra) {
        for (const auto& [tabell, namn] :
             {std::pair{u"Kundres"_s, u"Kundressumma"_s}, std::pair{u"kundresark"_s, u"Arkivsumma"_s}}) {
            kolumner += u", (SELECT SUM(x.Fakturabelopp) FROM %1 x WHERE x.clientid = ? AND x.Kundnummer = "
                        u"Orderarkiv.Kundnummer AND x.Fakturadatum >= ? AND x.Fakturadatum <= ?) AS %2"_s.arg(
                            tabell, namn);
            forst << s.klientid << v.from << v.tom;
        }
    }
    return serverlasning(s,
                         u"SELECT "_s + kolumner +
                             u" FROM Orderarkiv WHERE clientid = ? AND Regdatum >= ? AND Regdatum <= ?"_s +
                             villkor + u" GROUP BY "_s + grupp + u" ORDER BY "_s + ordning,
                         forst + Parametrar{s.klientid, v.from, v.tom} + p);
}

// The customer-group answer of a ranked row: read with the ranking, unless the number holds an apostrophe
// (which raknakundgrupp turns into another number before it looks), or the ranking was read without it.
std::optional<Kundgruppsvar> rankadKund(const Session& s, const Resultat& r, int i, bool lastMedRankning,
                                        const Statistikval& v) {
    QString nr = r.text(i, u"Kundnummer"_s);
    if (!lastMedRankning || nr.contains(u'\'')) return raknakundgrupp(s, nr, v.kg);
    Kundgruppsvar svar;
    svar.grupp = r.text(i, u"Registergrupp"_s);
    svar.namn = r.text(i, u"Registernamn"_s);
    // Without a register row the group is empty, and an empty group is never asked for.
    svar.svar = !v.kg.isEmpty() && v.kg == svar.grupp ? u"JA"_s : u"Nej"_s;
    return svar;
}

} // namespace

bool kundforsstat(Session& s, const Statistikval& v) {
    Timglas timglas;
    // With a customer group, each customer's group comes with the ranking; should that read fail, the
    // ranking alone is read and each group looked up by itself.
    const bool medKund = !v.kg.isEmpty();
    Resultat r = rankning(s, v, true, true, medKund);
    const bool lastMedRankning = medKund && r.ok();
    if (medKund && !r.ok()) r = rankning(s, v, true, true);
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    vansterRubrik(*c, v, v.prodgr);
    kolumnrubriker(*c, 34, {{u"Kundnr"_s, 570}, {u"Kundnamn"_s, 1710}});
    Korning k(*c, 40);
    for (int i = 0; i < r.antal(); ++i) {
        c->visatypsnittnormal();
        // A customer whose group cannot be read is passed over like one of another group.
        if (!v.kg.isEmpty()) {
            const std::optional<Kundgruppsvar> g = rankadKund(s, r, i, lastMedRankning, v);
            if (!g || g->svar != u"JA") continue;
        }
        k.text(r.text(i, u"Kundnummer"_s), 570);
        k.text(r.text(i, u"Kundnamn"_s), 1710);
        const Money salj = r.belopp(i, u"SummaBelopp"_s);
        // With a customer group the rows show the sales only.
        k.pengar(salj, v.kg.isEmpty() ? std::optional<Money>(r.belopp(i, u"Summainkop"_s)) : std::nullopt);
        k.nasta();
    }
    k.totaler(true);
    k.slut();
    return true;
}

bool Kontostat(Session& s, const Statistikval& v) {
    Timglas timglas;
    // The products of the account first (their numbers from the register's account index), then each
    // product's lines of the period by the archive's product index: the lines of other accounts, most of the
    // period's, are never read. The embedded database is held to that order; it sorts on expressions of the
    // invoice columns (the same collation and order as the archive's invoice index), so that it does not
    // walk every archived line of the company in invoice order to spare the sort. Empty invoice numbers,
    // kinds and positions come first, where the embedded database puts them of itself.
    const bool inbyggd = serverbackend(s) == Backend::SQLite;
    const Resultat r = serverlasning(
        s,
        u"SELECT o.Produktnummer AS Produktnummer, o.Regdatum AS Regdatum, o.Produktnamn AS Produktnamn, "
        u"o.Rakningsnummer AS Rakningsnummer, p.Konto AS Konto, ("_s +
            levereradMangdSql(u"o."_s) + u") * o.apris * o.Prisfaktor AS summa FROM Produktreg p "_s +
            (inbyggd ? u"CROSS JOIN"_s : u"JOIN"_s) +
            u" Orderarkiv o ON o.clientid = p.clientid AND o.Produktnummer = p.Prodnummer "
            u"WHERE p.clientid = ? AND p.Konto = ? AND o.clientid = ? AND o.Regdatum >= ? AND o.Regdatum <= "
            u"? "
            u"ORDER BY "_s +
            (inbyggd
                 ? u"+o.Rakningsnummer, +o.Rakningstyp, o.Ordning, "_s
                 : u"o.Rakningsnummer NULLS FIRST, o.Rakningstyp NULLS FIRST, o.Ordning NULLS FIRST, "_s) +
            // Lines of one invoice and position come in the order of what the row prints.
            u"o.Produktnummer, o.Regdatum, o.Produktnamn NULLS FIRST, summa NULLS FIRST"_s,
        {s.klientid, v.kontonr, s.klientid, v.from, v.tom});
    if (!r.ok()) {
        dialog::meddelande(u"Statistiken kunde inte läsas: "_s + meddelandetext(r.dbfel()),
                           u"Felmeddelande"_s);
        return false;
    }
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    hogerRubrik(*c, s, v, 7980, u"Per konto"_s);
    c->visatext(u"Konto : "_s + v.kontonr, 2280, 1368);
    kolumnrubriker(*c, 56,
                   {{u"Prod.nr."_s, 570},
                    {u"Produktnamn"_s, 1710},
                    {u"Konto"_s, 4560},
                    {u"Räkningsnr"_s, 5700},
                    {u"Datum"_s, 6840},
                    {u"Summa"_s, 8550}},
                   false);
    Korning k(*c, 60);
    for (int i = 0; i < r.antal(); ++i) {
        c->visatypsnittnormal();
        k.text(r.text(i, u"Produktnummer"_s), 570);
        k.text(r.text(i, u"Produktnamn"_s), 1710);
        k.text(r.text(i, u"Konto"_s), 4560);
        k.text(r.text(i, u"Rakningsnummer"_s), 5700);
        k.text(r.text(i, u"Regdatum"_s), 6840);
        // A line without an amount prints none and adds nothing.
        if (!r.varde(i, u"summa"_s).isNull()) {
            const Money summa = tryckt(r.tal(i, u"summa"_s));
            k.hoger(formatera(summa, u"Standard"), 9690, k.y());
            k.forsaljning += summa;
        }
        k.nasta();
    }
    k.totaler(false, 9690);
    k.slut();
    return true;
}

bool Kundresstat(Session& s, const Statistikval& v) {
    Timglas timglas;
    // Each customer's register row and ledger sums come with the ranking; should that read fail, the
    // ranking alone is read and each customer's register and ledger read by themselves, which says which
    // of them could not be read.
    Resultat r = rankning(s, v, false, false, true, true);
    const bool lastMedRankning = r.ok();
    if (!lastMedRankning) r = rankning(s, v, false, false);
    if (!r.ok()) {
        dialog::meddelande(u"Statistiken kunde inte läsas: "_s + meddelandetext(r.dbfel()),
                           u"Felmeddelande"_s);
        return false;
    }
    if (r.tom()) return false;
    Rityta* c = nyttDokument(s);
    if (!c) return false;
    vansterRubrik(*c, v, v.kg);
    kolumnrubriker(*c, 34, {{u"Kundnr"_s, 570}, {u"Kundnamn"_s, 1710}, {u"Försäljn."_s, 5244}}, false);
    Korning k(*c, 40);
    for (int i = 0; i < r.antal(); ++i) {
        c->visatypsnittnormal();
        const std::optional<Kundgruppsvar> g = rankadKund(s, r, i, lastMedRankning, v);
        if (!g) {
            // The register could not be read: the run ends here, with what was drawn so far, instead of
            // printing a name that belongs to no row.
            k.slut();
            dialog::meddelande(u"Kundregistret kunde inte läsas."_s, u"Felmeddelande"_s);
            return true;
        }
        if (!v.kg.isEmpty() && g->svar != u"JA") continue;
        const std::optional<Money> summa =
            lastMedRankning ? std::optional<Money>(Money() + r.belopp(i, u"Kundressumma"_s) +
                                                   r.belopp(i, u"Arkivsumma"_s))
                            : hamptakundstatistik(s, v, r.text(i, u"Kundnummer"_s));
        if (!summa) {
            // The ledger could not be read: the run ends here, with what was drawn so far.
            k.slut();
            dialog::meddelande(u"Kundreskontran kunde inte läsas."_s, u"Felmeddelande"_s);
            return true;
        }
        k.text(r.text(i, u"Kundnummer"_s), 570);
        k.text(g->namn, 1710);
        k.hoger(formatera(*summa, u"0.####"), kantForsaljning, k.y());
        k.forsaljning += *summa;
        k.nasta();
    }
    k.totaler(false);
    k.slut();
    return true;
}
