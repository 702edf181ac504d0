/*
 * Prints product lists for one product group or type. A list function opens a Listrader, which
 * builds its query through listfraga and steps through the rows, and a Listram, which keeps the
 * print position y and handles headings, spacing and page breaks. The five lists share one loop:
 * print the current product unless its Prislista mark leaves it out, call radUtskriven, then
 * nastaProdukt, then fetch the next row. Number columns are read on demand, and unreadable ones
 * are collected for a message after the list. A database failure also ends the loop, so fel() must
 * be checked before avsluta.
 */
#include "products/prislistor.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "pricing/avrundning.h"
#include "printing/fonsterbredd.h"
#include "printing/skrivare.h"
#include "products/prislisteram.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The first match wins. With 12 groups loaded, an empty text gives rad = 13 and empty fields,
// unless a loaded group has an empty code itself; callers that need a loaded group must therefore
// compare rad with the size of the list.
Gruppfynd gruppuppslag(const Session& s, const QString& prodgrupp) {
    Gruppfynd g;
    const QList<Prodgrupp>& l = s.prodgrupplista;
    for (int rad = 1; rad <= 500; ++rad) {
        const bool laddad = rad <= l.size();
        const QString kod = laddad ? l[rad - 1].grupp : QString();
        if (kod != prodgrupp) continue;
        g.rad = rad;
        if (laddad) {
            const Prodgrupp& p = l[rad - 1];
            g.gruppnamn = p.gruppnamn;
            g.gruppnummer = p.gruppnummer;
            g.fron = p.fron;
            g.tom = p.tom;
        }
        break;
    }
    return g;
}

bool utanforPrislistan(const QVariant& prislista, bool allt) {
    if (allt) return false;
    if (prislista.isNull()) return true;
    const QString t = prislista.toString().trimmed();
    if (t.isEmpty()) return true;
    return t.toDouble() != 0;
}

// ------------------------------------------------------------------------------------------ the frame

Listfraga listfraga(const Session& s, const Prislisteval& v, const Gruppfynd& g, bool typTillaten,
                    const QString& gruppordning, const QString& typordning, const QString& villkor,
                    const Parametrar& villkorsvarden, const QString& kolumner) {
    // A list that does not allow product types ignores v.prodtyp and always selects by the group's
    // range.
    const bool typ = typTillaten && v.prodtyp;
    Listfraga f;
    f.sql = u"SELECT "_s + kolumner + u" FROM Produktreg WHERE clientid = ? AND "_s;
    // Parameters are bound by position, so they are appended in the order their question marks
    // enter the text: client, type or range, then the condition's own values.
    f.p = {s.klientid};
    if (typ) {
        f.sql += u"Produkttyp = ?"_s;
        f.p << v.prodgrupp;
    } else {
        f.sql += u"Produktgrupp >= ? AND Produktgrupp <= ?"_s;
        f.p << g.fron << g.tom;
    }
    if (!villkor.isEmpty()) {
        f.sql += u" AND "_s + villkor;
        f.p += villkorsvarden;
    }
    f.sql += u" ORDER BY "_s + (typ ? typordning : gruppordning);
    return f;
}

namespace {

// The number columns by Listtal, as the database and the user's messages name them.
constexpr std::array<QStringView, 10> talkolumner{u"Inpris",  u"Prisfaktor", u"Antal",   u"Bestallningspunkt",
                                                  u"Utpris1", u"Utpris2",    u"Utpris3", u"Utpris4",
                                                  u"Utpris5", u"Utpris6"};

} // namespace

// The names must include all the columns that the Listrader constructor looks up, talkolumner
// included. The order does not matter, since positions are found by name.
const QString& prislistkolumner() {
    // The register's other forty columns would each be read and held for every product of the group.
    static const QString k =
        u"Prodnummer, Prodnamn, Produktgrupp, Antiforpack, Enhet, Inpris, Prisfaktor, Antal, "
        "Bestallningspunkt, Prislista, Komment1, Utpris1, Utpris2, Utpris3, Utpris4, Utpris5, Utpris6"_s;
    return k;
}

// Opens the query and looks up the column positions once, so that the row loop reads by index. A
// database error is told here and drops the query; the first nasta() then returns false and the
// list prints nothing.
Listrader::Listrader(const Session& s, const Prislisteval& v, const Gruppfynd& g, bool typTillaten,
                     const QString& gruppordning, const QString& typordning, const QString& villkor,
                     const Parametrar& villkorsvarden) {
    const Listfraga f = listfraga(s, v, g, typTillaten, gruppordning, typordning, villkor, villkorsvarden,
                                  prislistkolumner());
    try {
        l_.emplace(s, f.sql, f.p);
        nr_ = l_->kolumn(u"Prodnummer");
        namn_ = l_->kolumn(u"Prodnamn");
        grupp_ = l_->kolumn(u"Produktgrupp");
        forp_ = l_->kolumn(u"Antiforpack");
        enhet_ = l_->kolumn(u"Enhet");
        lista_ = l_->kolumn(u"Prislista");
        komment_ = l_->kolumn(u"Komment1");
        for (size_t k = 0; k < tal_.size(); ++k)
            tal_[k] = l_->kolumn(talkolumner[k]);
    } catch (const DbFel& e) {
        misslyckades(meddelandetext(e));
    }
}

// Must succeed once before any value is read. It copies the text columns into rad_, while the
// number columns stay in the query and are read by tal, belopp and varde, so those always concern
// the current row. False means either the end of the rows or a failure; only fel() tells them
// apart.
bool Listrader::nasta() {
    if (!l_) return false;
    try {
        if (!l_->nasta()) return false;
    } catch (const DbFel& e) {
        misslyckades(meddelandetext(e));
        return false;
    }
    Listrad& r = rad_;
    r.prodnummer = l_->text(nr_);
    r.prodnamn = l_->text(namn_);
    r.antiforpack = l_->text(forp_);
    r.enhet = l_->text(enhet_);
    r.komment1 = l_->text(komment_);
    r.produktgrupp = l_->varde(grupp_);
    r.prislista = l_->varde(lista_);
    // Identifies the row for olasbar, which product numbers could not do if two rows shared one.
    ++radnr_;
    return true;
}

// Common path for tal and belopp: the member pointer picks the reader and thereby T. A value that
// cannot be converted costs only that value, not the list: it is noted for the closing message and
// the caller gets nullopt, which it must test before use.
template <class T> std::optional<T> Listrader::las(Listtal k, T (Radlasning::*lasare)(int) const) {
    try {
        return ((*l_).*lasare)(tal_[size_t(k)]);
    } catch (const DbFel&) {
        olasbar(k);
        return std::nullopt;
    }
}

std::optional<double> Listrader::tal(Listtal k) {
    return las(k, &Radlasning::tal);
}

std::optional<Money> Listrader::belopp(Listtal k) {
    return las(k, &Radlasning::belopp);
}

// The raw value, with no conversion and hence no entry among the unreadable ones; antalText uses
// it to tell an empty stock from a faulty one.
QVariant Listrader::varde(Listtal k) const {
    return l_->varde(tal_[size_t(k)]);
}

bool Listrader::utpris1Tom() const {
    return l_->text(tal_[size_t(Listtal::Utpris1)]).isEmpty();
}

void Listrader::olasbar(Listtal k) {
    // One entry per product: the first unreadable column of a row opens it, and later ones join
    // it.
    if (olasbarRad_ != radnr_) {
        olasbara_.append({rad_.prodnummer, {}});
        olasbarRad_ = radnr_;
    }
    QList<Listtal>& kolumner = olasbara_.last().kolumner;
    // A column can be read twice for the same product, as Prisfaktor is when both price columns of
    // the approximate list call styckpris; it is named once.
    if (!kolumner.contains(k)) kolumner.append(k);
}

// Meant to be called after the list is finished, so that one message covers all its products.
void Listrader::olasbaraVarden() const {
    if (olasbara_.isEmpty()) return;
    // A whole group of such values (an older file) would make a message taller than the screen.
    constexpr qsizetype visas = 20;
    QString text = u"Dessa värden är inga tal och saknas i listan:"_s;
    for (qsizetype i = 0; i < std::min(visas, olasbara_.size()); ++i) {
        QStringList kolumner;
        for (Listtal k : olasbara_[i].kolumner)
            kolumner.append(talkolumner[size_t(k)].toString());
        text += u'\n' + olasbara_[i].prodnummer + u": "_s + kolumner.join(u", "_s);
    }
    const qsizetype fler = olasbara_.size() - visas;
    // With 23 such products, 20 are named and the last line counts 3 "produkter"; with 21 it
    // counts 1 "produkt".
    if (fler > 0) text += u"\n… och %1 %2 till"_s.arg(fler).arg(fler == 1 ? u"produkt"_s : u"produkter"_s);
    dialog::meddelande(text, u"Meddelande"_s, dialog::Ikon::Varning);
}

void Listrader::misslyckades(const QString& text) {
    fel_ = true;
    // Without a query nasta() returns false from now on, which ends the caller's loop; fel_ stays
    // set so that the caller can tell this from a normal end.
    l_.reset();
    dialog::meddelande(u"Listan kunde inte läsas: "_s + text, u"Fel"_s, dialog::Ikon::Kritisk);
}

QString namnEllerNummer(const Prislisteval& v) {
    // Names that compare equal (letter case, trailing blanks) would otherwise come in whatever order the
    // database happens to sort them.
    return v.nummerordning ? u"Prodnummer NULLS FIRST"_s : u"Prodnamn NULLS FIRST, Prodnummer NULLS FIRST"_s;
}

// Sorting by group first keeps a group's products together, which gruppRubrik relies on: it prints
// a heading at each change of code, so scattered rows would repeat headings.
QString standardordning(const Prislisteval& v) {
    return u"Produktgrupp NULLS FIRST, "_s + namnEllerNummer(v);
}

// y is the row that the lists print on; it starts at the settings' first row and is afterwards
// moved by radUtskriven, nastaProdukt and gruppRubrik.
Listram::Listram(Session& s, Skrivare& p, Installning i) : y(i.forstaRad), s_(s), p_(p), i_(std::move(i)) {}

// Leaves the normal font selected, which the first page's column heads and rows then use in lists
// that set no rubrikfont or radfont.
void Listram::forstaRubrik(const QString& titel, const Gruppfynd& g, int titelX, int titelY) {
    p_.sattJobbnamn(titel);
    p_.skrivtypsnittrubrik();
    p_.skrivtext(s_.ftglogonamn, 20, 10);
    p_.skrivtext(titel + u"  "_s + g.gruppnummer, titelX, titelY);
    p_.skrivtext(g.gruppnamn, 20, 20);
    p_.skrivtypsnittnormal();
    p_.skrivtext(s_.arbetsdatum, 150, 20);
}

// Used for the first page and again by nastaProdukt after a page break. From page 2 the heads in
// fortsattning replace the ordinary ones, if there are any. The row font is set last, so the
// caller can print products straight away.
void Listram::kolumnrubriker(int y0) {
    if (i_.rubrikfont) i_.rubrikfont(p_);
    const bool senare = p_.sidnummer() > 1 && !i_.fortsattning.isEmpty();
    for (const Kolumnrubrik& k : senare ? i_.fortsattning : i_.rubriker)
        p_.skrivtext(k.text, k.x, y0 + k.dy);
    if (i_.radfont) i_.radfont(p_);
}

// Call it once for each printed product, after its last column, as it moves y off that row.
// Products left out must not call it, or they would leave empty rows and count towards the five.
void Listram::radUtskriven() {
    y += i_.steg;
    ++rader;
}

// Safe to call for products that were left out too, since y and rader have not moved. The page
// break is tested first and clears rader, so a new page never starts with the blank gap.
void Listram::nastaProdukt() {
    if (y > i_.grans) {
        // The number must be printed before nysida, while p_.sidnummer() still refers to the page
        // being left.
        sidnummer();
        p_.nysida();
        kolumnrubriker(20);
        rader = 0;
        y = i_.nySidaRad;
    }
    if (rader > 4) {
        y += i_.gap;
        rader = 0;
    }
}

void Listram::sidnummer() {
    p_.skrivtext(u"Sida "_s + QString::number(p_.sidnummer()), 90, 275);
}

// The last page gets its number here, because nastaProdukt numbers only the pages it leaves.
void Listram::avsluta() {
    sidnummer();
    p_.avsluta();
}

void Listram::belopp(const QString& text, double kant, int rady, double delare) {
    if (text.isEmpty()) return;
    // kant is the right edge of the column; hogerstalld turns it into the left position that
    // skrivtext needs, from the text and delare.
    p_.skrivtext(text, hogerstalld(text, kant, delare), rady);
}

// Prints the group's name when the code differs from the last one printed. The lists call it
// before testing the Prislista mark, so a group whose products are all left out still gets its
// heading. Products without a group stay under the heading before them.
void Listram::gruppRubrik(const QVariant& produktgrupp, std::function<void()> rubrikfont,
                          std::function<void()> radfont) {
    if (produktgrupp.isNull()) return;
    QString kod = produktgrupp.toString();
    // Trailing blanks and control characters are no part of the code.
    while (!kod.isEmpty() && kod.back().unicode() < 33)
        kod.chop(1);
    if (kod == aktuellGrupp_) return;
    aktuellGrupp_ = kod;
    const Gruppfynd g = gruppuppslag(s_, kod);
    rubrikfont();
    // The code is printed only when it belongs to a loaded group. A code that merely falls within
    // a group's range finds no row, and rad can also point past the loaded groups when the code is
    // empty.
    p_.skrivtext(g.gruppnamn + u' ' + (g.rad > 0 && g.rad <= s_.prodgrupplista.size() ? kod : QString()), 11,
                 y + 2);
    radfont();
    // The heading stands 2 below the old row and the next product 6 below it. Clearing rader makes
    // the blocks of five start afresh under each heading.
    y += 6;
    rader = 0;
}

// ------------------------------------------------------------------------------------------ the lists

namespace {

QString antalText(Listrader& r) {
    const QVariant v = r.varde(Listtal::Antal);
    // An empty stock prints as blank, not as 0, and is not reported; it has to be caught before
    // tal() is asked to convert it.
    if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
    const std::optional<double> antal = r.tal(Listtal::Antal);
    return antal ? formatera(*antal, u"0.###############") : QString();
}

// A price of one item: the price column times the price factor; nothing when either cannot be read (both
// are read, so that both are told).
std::optional<Money> styckpris(Listrader& r, Listtal pris) {
    const std::optional<Money> p = r.belopp(pris);
    const std::optional<double> faktor = r.tal(Listtal::Prisfaktor);
    if (!p || !faktor) return std::nullopt;
    return *p * *faktor;
}

} // namespace

Listresultat skrivbristlista(Session& s, const Prislisteval& v, const Gruppfynd& g) {
    Listresultat res;
    Listrader r(s, v, g, false, standardordning(v), {}, {}, {});
    // The first row is fetched before Skrivare is created, so an empty selection or a failed query
    // starts no printing. The row is already loaded, hence the do-while loop here and in the other
    // lists.
    if (!r.nasta()) return res;
    Timglas timglas;
    Skrivare p(s);
    Listram ram(s, p,
                {{{u"Produktnummer"_s, 20},
                  {u"Produktnamn"_s, 65},
                  {u"Förp."_s, 115},
                  {u"Enh."_s, 127},
                  {u"Inpris"_s, 143},
                  {u"Antal"_s, 172}}});
    ram.forstaRubrik(u"Bristlista"_s, g);
    ram.kolumnrubriker(55);
    do {
        std::optional<double> antal, punkt;
        // The numbers are read only for products that belong on the list, so faulty values in the
        // others do not reach the closing message.
        if (!utanforPrislistan(r->prislista, v.allt)) {
            antal = r.tal(Listtal::Antal);
            punkt = r.tal(Listtal::Bestallningspunkt);
        }
        // A product whose stock or reorder point cannot be read is not called short; it is told instead.
        if (antal && punkt && *antal <= *punkt) {
            p.skrivtext(r->prodnummer, 20, ram.y);
            p.skrivtext(r->prodnamn, 65, ram.y);
            p.skrivtext(r->antiforpack, 120, ram.y);
            p.skrivtext(r->enhet, 127, ram.y);
            if (std::optional<Money> inpris = styckpris(r, Listtal::Inpris)) {
                // Rounds *inpris in place, after the price factor has been applied.
                avrundahalvkrona(*inpris, s.ftgejavrundning);
                ram.belopp(formatera(*inpris, u"Standard"), 154, ram.y);
            }
            ram.belopp(formatera(*antal, u"#######.0"), 180, ram.y);
            ram.radUtskriven();
        }
        ram.nastaProdukt();
    } while (r.nasta());
    // A read that failed on the way was told; the part printed is not handed over.
    if (r.fel()) return res;
    ram.avsluta();
    r.olasbaraVarden();
    res.utskriven = true;
    return res;
}

Listresultat skrivinternlista(Session& s, const Prislisteval& v, const Gruppfynd& g) {
    Listresultat res;
    // Sorted without regard to group, by name or number; a selection by product type is always
    // sorted by number.
    Listrader r(s, v, g, true, namnEllerNummer(v), u"Prodnummer NULLS FIRST"_s, {}, {});
    if (!r.nasta()) return res;
    Timglas timglas;
    Skrivare p(s);
    Listram ram(s, p,
                {{{u"Produktnummer"_s, 20},
                  {u"Produktnamn"_s, 65},
                  {u"Förp."_s, 115},
                  {u"Enh."_s, 127},
                  {u"Inpris"_s, 144},
                  {u"Antal"_s, 160},
                  {u"Värde"_s, 180}}});
    ram.forstaRubrik(u"Internlista"_s, g);
    ram.kolumnrubriker(55);
    double mangd = 0;
    do {
        if (!utanforPrislistan(r->prislista, v.allt)) {
            // Price, stock and factor are read separately, so one faulty value blanks only what
            // depends on it. The price column shows Inpris as stored; the factor enters only into
            // the value.
            const std::optional<Money> inpris = r.belopp(Listtal::Inpris);
            const std::optional<double> antal = r.tal(Listtal::Antal);
            const std::optional<double> prisfaktor = r.tal(Listtal::Prisfaktor);
            p.skrivtext(r->komment1.left(7), 2, ram.y);
            p.skrivtext(r->prodnummer, 20, ram.y);
            p.skrivtext(r->prodnamn, 65, ram.y);
            p.skrivtext(r->antiforpack, 117, ram.y);
            p.skrivtext(r->enhet, 127, ram.y);
            if (inpris) ram.belopp(formatera(*inpris, u"Standard"), 154, ram.y);
            if (antal) ram.belopp(formatera(*antal, u"#######"), 165, ram.y);
            // The totals count what can be read; the message after the list names what is missing.
            if (inpris && antal && prisfaktor) {
                // For example, a price of 12.50, a stock of 4 and a factor of 0.5 give 12.50 * 4 *
                // 0.5 = 25.
                const double varde = inpris->toDouble() * *antal * *prisfaktor;
                if (varde != 0) ram.belopp(formatera(varde, u"Standard"), 194, ram.y);
                res.lopandesumma += Money::franDouble(varde);
            }
            // Needs no price, so a product whose Inpris cannot be read still counts here though it
            // is missing from the sum.
            if (antal && prisfaktor) mangd += *antal * *prisfaktor;
            ram.radUtskriven();
        }
        ram.nastaProdukt();
    } while (r.nasta());
    // A read that failed on the way was told; the part printed is not handed over.
    if (r.fel()) return res;
    // After a failed read, res has been returned with the sum reached so far, so callers must look
    // at utskriven before they use lopandesumma.
    p.skrivtypsnittnormal();
    p.skrivtext(u"Summa"_s, 160, ram.y + 5);
    ram.belopp(formatera(res.lopandesumma, u"Standard"), 194, ram.y + 5);
    if (specialversion::virkmo(s)) {
        p.skrivtext(u"Vikt"_s, 160, ram.y + 10);
        ram.belopp(formatera(mangd, u"Standard"), 194, ram.y + 10);
    }
    ram.avsluta();
    r.olasbaraVarden();
    res.utskriven = true;
    return res;
}

Listresultat skrivinventeringslista(Session& s, const Prislisteval& v, const Gruppfynd& g) {
    Listresultat res;
    // The group must have been found even when the selection is by product type, although the
    // query then does not use its range.
    if (g.rad < 1 || g.rad > 490) return res;
    Listrader r(s, v, g, true, standardordning(v), namnEllerNummer(v),
                v.exkluderaNoll ? u"Antal > 0"_s : QString(), {});
    if (!r.nasta()) return res;
    Timglas timglas;
    Skrivare p(s);
    Listram::Installning inst{{{u"Produktnummer"_s, 20},
                               {u"Produktnamn"_s, 65},
                               {u"Förp."_s, 115},
                               {u"Enh."_s, 127},
                               {u"Inpris"_s, 139},
                               {u"Antal"_s, 155}}};
    // Five rows take 5 * 8 + 4 = 44. The first page starts its blocks at 48, 92, 136, 180 and 224;
    // the 25th row stands at 256, y becomes 264 and exceeds 260, so the page breaks. Later pages
    // start at 28 and hold 27 rows, the last again at 256.
    inst.forstaRad = 48;
    inst.steg = 8;
    inst.gap = 4;
    inst.grans = 260;
    inst.nySidaRad = 28;
    Listram ram(s, p, inst);
    ram.forstaRubrik(u"Inventeringslista"_s, g, 140, 1);
    ram.kolumnrubriker(40);
    do {
        if (!utanforPrislistan(r->prislista, v.allt)) {
            p.skrivtext(r->prodnummer, 20, ram.y);
            p.skrivtext(r->prodnamn, 65, ram.y);
            p.skrivtext(r->antiforpack, 120, ram.y);
            p.skrivtext(r->enhet, 127, ram.y);
            if (const std::optional<Money> pris = styckpris(r, Listtal::Inpris))
                ram.belopp(formatera(*pris, u"Standard"), 154, ram.y);
            p.skrivtext(antalText(r), 155, ram.y);
            // The writing line starts at the same position as the registered stock, so that figure
            // stands on the line where the count is filled in.
            p.skrivtext(QString(30, u'_'), 155, ram.y);
            ram.radUtskriven();
        }
        ram.nastaProdukt();
    } while (r.nasta());
    // A read that failed on the way was told; the part printed is not handed over.
    if (r.fel()) return res;
    ram.avsluta();
    r.olasbaraVarden();
    res.utskriven = true;
    return res;
}

namespace {

// The price columns of the approximate list, by its form and the company's client key.
struct Cirkakolumner {
    QString rubrik1, rubrik2;
    // Places only the second column's head; its amounts end at 180 whatever x2 is.
    int x2 = 166;
    // pris2 may be empty: the column then has a head but no amounts, and the caller must test it
    // before calling.
    std::function<QString(Listrader&)> pris1, pris2;
};

// Pairs each column head with a function that makes the price text for the current row. The net
// form is tested first and so overrides the company's own layout. The functions hold s by
// reference and must not outlive it.
Cirkakolumner cirkakolumner(const Session& s, bool netto) {
    // The rate is a fraction: 0.25 gives the multiplier 1.25.
    const double moms = 1 + s.momssatser[1];
    // Price times factor with VAT added, then rounded: a price of 80 with factor 1 and 25 percent
    // VAT becomes 100.
    auto halv = [&s, moms](int lista) {
        return [&s, moms, lista](Listrader& r) {
            const std::optional<Money> pris = styckpris(r, utpriskolumn(lista));
            if (!pris) return QString();
            Money m = *pris * moms;
            return formatera(avrundahalvkrona(m, s.ftgejavrundning), u"Standard");
        };
    };
    // Price times factor as it is, with neither VAT nor rounding.
    auto rak = [](int lista) {
        return [lista](Listrader& r) {
            const std::optional<Money> pris = styckpris(r, utpriskolumn(lista));
            return pris ? formatera(*pris, u"Standard") : QString();
        };
    };
    const QString& k = s.ftgspecialversion;
    if (netto) return {u"Netto"_s, u"CA:"_s, 170, halv(2), halv(1)};
    if (specialversion::strykarp(k)) return {u"Rek.pris"_s, u"Netto"_s, 170, halv(1), halv(2)};
    if (specialversion::tjolmoEllerTov(k)) return {u"Rek.pris"_s, u"Ink.Moms"_s, 166, rak(1), rak(2)};
    if (specialversion::hjulmark(k)) return {u"Rek.pris"_s, u"Ink.Moms"_s, 166, rak(1), {}};
    return {u"Rek.pris"_s, u"Ink.Moms"_s, 166, rak(1), halv(1)};
}

} // namespace

Listresultat skrivcirkalista(Session& s, const Prislisteval& v, const Gruppfynd& g) {
    Listresultat res;
    Listrader r(s, v, g, true, standardordning(v), u"Prodnummer NULLS FIRST"_s, {}, {});
    if (!r.nasta()) return res;
    Timglas timglas;
    Skrivare p(s);
    const Cirkakolumner k = cirkakolumner(s, v.netto);
    Listram::Installning inst{{{u"Produktnummer"_s, 20},
                               {u"Produktnamn"_s, 65},
                               {u"Förp."_s, 115},
                               {u"Enh."_s, 127},
                               {k.rubrik1, 140},
                               {k.rubrik2, k.x2}}};
    inst.grans = 258;
    Listram ram(s, p, inst);
    ram.forstaRubrik(u"Prislista"_s, g);
    ram.kolumnrubriker(55);
    do {
        // Comes before the row is printed because it moves ram.y.
        ram.gruppRubrik(
            r->produktgrupp, [&p] { p.skrivtypsnittfet(); }, [&p] { p.skrivtypsnittnormal(); });
        if (!utanforPrislistan(r->prislista, v.allt)) {
            p.skrivtext(r->prodnummer, 20, ram.y);
            p.skrivtext(r->prodnamn, 65, ram.y);
            p.skrivtext(r->antiforpack, 120, ram.y);
            p.skrivtext(r->enhet, 127, ram.y);
            ram.belopp(k.pris1(r), 154, ram.y);
            // Calling an empty std::function would throw std::bad_function_call.
            if (k.pris2) ram.belopp(k.pris2(r), 180, ram.y);
            ram.radUtskriven();
        }
        ram.nastaProdukt();
    } while (r.nasta());
    // A read that failed on the way was told; the part printed is not handed over.
    if (r.fel()) return res;
    ram.avsluta();
    r.olasbaraVarden();
    res.utskriven = true;
    return res;
}

Listresultat skrivsamtligalista(Session& s, const Prislisteval& v, const Gruppfynd& g) {
    Listresultat res;
    // Komment1 begins with the date of the product's last price change; notes that begin with a letter
    // sort after "a" and fall out.
    Listrader r(s, v, g, true, standardordning(v), standardordning(v),
                v.forandrade ? u"Komment1 >= ? AND Komment1 < ?"_s : QString(),
                v.forandrade ? Parametrar{v.prisdat, u"a"_s} : Parametrar{});
    if (!r.nasta()) return res;
    Timglas timglas;
    Skrivare p(s);
    // When lists 4 to 6 are all switched off, the remaining columns spread over the free width and
    // a larger font is used.
    const bool bred = !v.lista[3] && !v.lista[4] && !v.lista[5];
    const double f = bred ? 1.2 : 1.0;
    auto fx = [f](double n) { return int(std::nearbyint(n * f)); };
    // Widened, the first three heads move from 101, 116 and 133 to 121, 139 and 160. The last
    // three need no scaling, since they are printed only when f is 1.
    const std::array<int, 6> rubrikX{fx(101), fx(116), fx(133), 150, 167, 183};
    const std::array<double, 6> kant{108 * f, 123 * f, 140 * f, 157, 174, 191};
    auto rubrikfont = [&p, bred] { bred ? p.skrivtypsnittfet() : p.skrivtypsnittlitenfet(); };
    auto radfont = [&p, bred] { bred ? p.skrivtypsnittnormal() : p.skrivtypsnittliten(); };

    Listram::Installning inst{
        {{u"Produktnummer"_s, 15}, {u"Produktnamn"_s, fx(38)}, {u"Förp."_s, fx(80)}, {u"Enh."_s, fx(93)}}};
    for (int k = 0; k < 6; ++k) {
        if (!v.lista[k]) continue;
        // The VAT head has dy = -4 and so stands above the "Utpris" head of the same column.
        // v.lista and v.moms count from 0, the printed list numbers from 1.
        inst.rubriker.append({v.moms[k] ? u"Ink.moms"_s : u"Ex.Moms"_s, rubrikX[k], -4});
        inst.rubriker.append({u"Utpris"_s + QString::number(k + 1), rubrikX[k]});
    }
    inst.steg = 3;
    inst.gap = 3;
    // The frame passes its printer to the font functions, while gruppRubrik takes functions
    // without arguments; the wrappers let both use the same pair.
    inst.rubrikfont = [rubrikfont](Skrivare&) { rubrikfont(); };
    inst.radfont = [radfont](Skrivare&) { radfont(); };
    Listram ram(s, p, inst);
    ram.forstaRubrik(u"Prislista"_s, g);
    ram.kolumnrubriker(55);
    const double moms = 1 + s.momssatser[1];
    do {
        ram.gruppRubrik(r->produktgrupp, rubrikfont, radfont);
        if (!utanforPrislistan(r->prislista, v.allt)) {
            p.skrivtext(r->prodnummer, 15, ram.y);
            p.skrivtext(r->prodnamn, fx(38), ram.y);
            p.skrivtext(r->antiforpack, fx(85), ram.y);
            p.skrivtext(r->enhet, fx(93), ram.y);
            for (int k = 0; k < 6; ++k) {
                if (!v.lista[k]) continue;
                // A product without a list-1 price prints nothing in that column.
                if (k == 0 && r.utpris1Tom()) continue;
                // The price factor is not applied here, unlike in the approximate list. An
                // unreadable price leaves its own column blank and the others are still printed.
                const std::optional<Money> utpris = r.belopp(utpriskolumn(k + 1));
                if (!utpris) continue;
                Money pris = *utpris;
                if (v.moms[k]) pris = pris * moms;
                // Rounding comes after VAT, so that the amount the customer sees is the rounded
                // one.
                avrundationdel(pris, s.ftgejavrundning);
                ram.belopp(formatera(pris, u"Standard"), kant[k], ram.y, 80);
            }
            ram.radUtskriven();
        }
        ram.nastaProdukt();
    } while (r.nasta());
    // A read that failed on the way was told; the part printed is not handed over.
    if (r.fel()) return res;
    ram.avsluta();
    r.olasbaraVarden();
    res.utskriven = true;
    return res;
}
