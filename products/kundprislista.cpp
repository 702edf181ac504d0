/*
 * Prices products for one customer and delivers the result on paper, as a fixed-width price file
 * or as a single figure. kundprislisterader loads the customer into the session and returns the
 * rows, which skrivkundprislista prints or skrivprifil appends to a file. The printed heading is
 * taken from the session's current customer, so the rows and the print must belong to the same
 * customer with no other loaded in between. skrivforaviseradepriser and hamtakundprisaccess read
 * the company file instead. Pricing depends on the session's prislistanr, which the two list
 * routines set themselves.
 */
#include "products/kundprislista.h"

#include "core/databas.h"
#include "core/foretagsfil.h"
#include "core/inmatning.h"
#include "core/kodsida.h"
#include "core/kund.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "pricing/avrundning.h"
#include "pricing/kundpris.h"
#include "pricing/rabattmall.h"
#include "printing/skrivare.h"
#include "products/prislisteram.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

using namespace Qt::StringLiterals;

bool giltigtFilnamnsnummer(const QString& kundnummer) {
    // The number becomes part of a path, so just letters, digits, space, underscore and hyphen
    // pass: "AB 12-3" is accepted, "12/3" and "..\x" are refused. Spaces at the ends are ignored,
    // and a number of nothing but spaces is refused.
    static const QRegularExpression tillatet(u"^[\\p{L}\\p{N} _-]+$"_s);
    const QString t = kundnummer.trimmed();
    return !t.isEmpty() && tillatet.match(t).hasMatch();
}

namespace {

// The company file as a message names it.
QString foretagsfilnamn(const Session& s) {
    return QDir::toNativeSeparators(foretagsfilvag(s));
}

// The heading of a customer price list: the company, the title and the group, then the customer's block.
void kundrubrik(Skrivare& p, const Session& s, const Gruppfynd& g, int titelX, const QString& extra,
                const QString& kundnamn, const QString& kundnummer, const QStringList& adress) {
    // The customer's own list is named by the customer in the print queue.
    p.sattJobbnamn((extra.isEmpty() ? u"Prislista "_s : u"Föraviserade priser "_s) + kundnummer);
    // A typeface holds for the texts after it, so these calls and the skrivtext calls must keep
    // their order. The two numbers of skrivtext are the x and y position.
    p.skrivtypsnittrubrik();
    p.skrivtext(s.ftglogonamn, 20, 16);
    p.skrivtext(u"Prislista  "_s + g.gruppnummer, titelX, 1);
    if (!extra.isEmpty()) {
        p.skrivtypsnittnormal();
        p.skrivtext(extra, titelX, 7);
        // Puts the heading typeface back, as the group name below is printed in it whether or not
        // there was an extra line.
        p.skrivtypsnittrubrik();
    }
    p.skrivtext(g.gruppnamn, 20, 23);
    p.skrivtypsnittfet();
    p.skrivtext(kundnamn + u' ' + kundnummer, 20, 30);
    p.skrivtypsnittnormal();
    // The address list is read by position: two address lines, postal code, town, telephone,
    // telefax. value() gives an empty text for a missing entry. Postal code and town share the
    // line at y 42.
    p.skrivtext(adress.value(0), 20, 34);
    p.skrivtext(adress.value(1), 20, 38);
    p.skrivtext(adress.value(2), 20, 42);
    p.skrivtext(adress.value(3), 34, 42);
    p.skrivtext(u"Telefon: "_s + adress.value(4), 20, 46);
    p.skrivtext(u"Telefax; "_s + adress.value(5), 20, 50);
    p.skrivtext(s.arbetsdatum, 150, 20);
    p.skrivtext(u"Priser exklusive moms"_s, 115, 50);
}

// The numbers are the x positions of the headings. skrivrad holds its own positions for the
// values, so moving a column means changing both places.
Listram::Installning kundlisteram() {
    Listram::Installning i{{{u"Produktnummer"_s, 20},
                            {u"Produktnamn"_s, 65},
                            {u"Förp."_s, 115},
                            {u"Enh."_s, 127},
                            {u"Rek.pris"_s, 139},
                            {u"Ert pris"_s, 166}}};
    // Later pages call the customer's column "Netto".
    i.fortsattning = i.rubriker;
    i.fortsattning.last().text = u"Netto"_s;
    return i;
}

void skrivrad(Skrivare& p, Listram& ram, const QString& nummer, const QString& namn, const QString& forp,
              const QString& enhet, Money listpris, Money kundpris) {
    p.skrivtext(nummer, 20, ram.y);
    p.skrivtext(namn, 65, ram.y);
    p.skrivtext(forp, 120, ram.y);
    p.skrivtext(enhet, 127, ram.y);
    ram.belopp(formatera(listpris, u"Standard"), 154, ram.y);
    ram.belopp(formatera(kundpris, u"Standard"), 180, ram.y);
    // Must come last, since every cell of the row is placed at the same ram.y.
    ram.radUtskriven();
}

QString falt(const QString& t, int bredd) {
    // Cuts or pads to exactly the width: with width 4, "AB" becomes "AB" and two spaces, and
    // "ABCDE" becomes "ABCD".
    return t.left(bredd).leftJustified(bredd, u' ');
}

// A whole number with leading zeros to the field's width; a longer number keeps all its digits.
QString siffror(double v, int bredd) {
    // Rounding rather than truncating matters for prices multiplied by 100: 19.99 * 100 is
    // slightly below 1999 as a double and would otherwise lose an öre.
    const qint64 n = qint64(std::llround(v));
    // The sign takes one place of the width, so -5 in width 6 gives "-00005".
    if (n < 0) return u'-' + QString::number(-n).rightJustified(bredd - 1, u'0');
    return QString::number(n).rightJustified(bredd, u'0');
}

} // namespace

Kundprislista kundprislisterader(Session& s, const Prislisteval& v, const Gruppfynd& g,
                                 const QString& kundnummer) {
    Kundprislista ut;
    // A number that no customer has exactly is refused: the lookup would otherwise take the next customer.
    if (!kundFinns(s, kundnummer) || hamtakund(s, kundnummer, u"Kundnummer"_s, QString()) != u"JA") {
        ut.fel = kundSaknas;
        return ut;
    }
    // Set before the Kundprissattning is created below, and after hamtakund has loaded the
    // customer whose base list it is.
    s.prislistanr = s.aktkundgrundnominering;
    ut.kundnamn = s.aktkundnamn;
    const Kundprissattning pris(s);
    // Without a usable currency no row can be priced, so the list ends here with the pricing
    // object's own message.
    if (!pris.valutaOk()) {
        ut.fel = pris.fel();
        return ut;
    }
    // Read row by row straight into the list: a customer list can hold every product of the company.
    const Listfraga f =
        listfraga(s, v, g, false, standardordning(v), {}, {}, {},
                  u"Prislista, Prodnamn, Prisfaktor, Antiforpack, Enhet, Eankod, "_s + prisproduktkolumner);
    try {
        Radlasning l(s, f.sql, f.p);
        // Column positions are looked up once before the loop, not for each of the possibly many
        // rows.
        const auto kol = Prisproduktlasare::kolumner(l);
        const int prislista = l.kolumn(u"Prislista"), namn = l.kolumn(u"Prodnamn"),
                  faktor = l.kolumn(u"Prisfaktor"), forp = l.kolumn(u"Antiforpack"),
                  enhet = l.kolumn(u"Enhet"), ean = l.kolumn(u"Eankod");
        while (l.nasta()) {
            if (utanforPrislistan(l.varde(prislista), v.allt)) continue;
            Kundprisrad rad;
            const Prisprodukt pp = Prisproduktlasare::lasrad(kol, l);
            rad.prodnummer = trimma(l.text(kol.prodnummer));
            rad.prodnamn = l.text(namn);
            rad.prisfaktor = l.tal(faktor);
            rad.antiforpack = l.text(forp);
            rad.enhet = l.text(enhet);
            // The list price is taken from price list 1 whichever list the customer has. It needs
            // a variable of its own because the rounding changes its argument as well as returning
            // it.
            Money lista = pp.utpris[1];
            rad.listpris = avrundahalvkrona(lista, s.ftgejavrundning);
            Money kund = pris.pris(rad.prodnummer, pp).pris;
            // The customer's price is rounded by another rule than the list price, so the two must
            // not share one rounding call.
            rad.kundpris = avrundationdel(kund, s.ftgejavrundning);
            rad.eankod = l.text(ean);
            ut.rader.append(rad);
        }
    } catch (const DbFel& e) {
        ut.fel = u"Produkterna kunde inte läsas: "_s + meddelandetext(e);
        // Rows read before the failure are thrown away, so a caller cannot print or export a list
        // that stops halfway.
        ut.rader.clear();
        return ut;
    }
    ut.ok = true;
    return ut;
}

void skrivkundprislista(Session& s, const Gruppfynd& g, const QList<Kundprisrad>& rader) {
    Timglas timglas;
    Skrivare p(s);
    Listram ram(s, p, kundlisteram());
    // The customer's details come from the session, where kundprislisterader left them, and not
    // from the rows. The empty extra text gives the ordinary heading and job name.
    kundrubrik(p, s, g, 150, {}, s.aktkundnamn, s.aktkundnummer,
               {s.aktkundadress1, s.aktkundadress2, s.aktkundpostnummer, s.aktkundort, s.aktkundtelefon,
                s.aktkundtelefax});
    // The heading block ends at y 50, so the column headings start just below it.
    ram.kolumnrubriker(55);
    for (const Kundprisrad& r : rader) {
        skrivrad(p, ram, r.prodnummer, r.prodnamn, r.antiforpack, r.enhet, r.listpris, r.kundpris);
        ram.nastaProdukt();
    }
    ram.avsluta();
}

QByteArray prirad(const Kundprisrad& r) {
    // Fixed fields of 16, 25, 6, 6, 4, 9 and 9 characters, 75 in all when no number outgrows its
    // field, followed by the bar code at its own length. Factor and prices are written in
    // hundredths without a decimal sign: a price of 129.50 becomes 000012950 and a factor of 1
    // becomes 000100.
    QString rad = falt(r.prodnummer, 16) + falt(r.prodnamn, 25) + siffror(r.prisfaktor * 100, 6) +
                  falt(r.antiforpack, 6) + falt(r.enhet, 4) + siffror(r.listpris.toDouble() * 100, 9) +
                  siffror(r.kundpris.toDouble() * 100, 9) + r.eankod;
    // A line break inside a value would start a line of its own in the file.
    for (QChar& c : rad)
        if (c.unicode() < 32) c = u' ';
    // The line ending is added after control characters have been replaced, or it would be
    // replaced too.
    return tillKodsida(rad, "WINDOWS-1252") + "\r\n";
}

QString prifilnamn(const QString& kundnummer) {
    // Eight characters at most: customers 1234567890 and 1234567899 both get 12345678.pri, which
    // is why skrivprifil keeps a record of whose file it is.
    return kundnummer.trimmed().left(8) + u".pri"_s;
}

namespace {

// The record, outside the price files, of the customer each file of the folder was written for: lines
// "<file name>=<customer number>", kept until "Till diskette" empties the folder. The file format itself
// has no room for the customer, and two numbers that share their first eight characters share a name.
const QString prikundfil = u".prikunder"_s;

QMap<QString, QString> lasprikunder(const QString& mapp) {
    QMap<QString, QString> kunder;
    QFile f(QDir(mapp).filePath(prikundfil));
    // A record that is absent or cannot be opened counts as empty; skrivprifil then refuses to add
    // to a price file that already exists.
    if (!f.open(QIODevice::ReadOnly)) return kunder;
    for (const QByteArray& b : f.readAll().split('\n')) {
        const QString rad = QString::fromUtf8(b).trimmed();
        const qsizetype lika = rad.indexOf(u'=');
        // Splits at the first equals sign. Blank lines and lines without a file name before the
        // sign are skipped.
        if (lika > 0) kunder.insert(rad.left(lika), rad.mid(lika + 1));
    }
    return kunder;
}

bool skrivprikunder(const QString& mapp, const QMap<QString, QString>& kunder) {
    // QSaveFile writes to a temporary file and replaces the old record at commit, so a write that
    // fails leaves the previous record whole. Permissions are narrowed before any customer number
    // is written.
    QSaveFile f(QDir(mapp).filePath(prikundfil));
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    for (auto it = kunder.cbegin(); it != kunder.cend(); ++it)
        f.write((it.key() + u'=' + it.value() + u'\n').toUtf8());
    return f.commit();
}

} // namespace

bool skrivprifil(const QString& mapp, const QString& kundnummer, const QList<Kundprisrad>& rader,
                 QString& fel) {
    // Tested before any path is built from the number.
    if (!giltigtFilnamnsnummer(kundnummer)) {
        fel = u"Kundnumret %1 kan inte bli ett filnamn."_s.arg(kundnummer);
        return false;
    }
    const QString kund = kundnummer.trimmed();
    const QString namn = prifilnamn(kundnummer);
    QFile f(QDir(mapp).filePath(namn));
    QMap<QString, QString> kunder = lasprikunder(mapp);
    if (f.exists()) {
        // The file is appended to only for the customer it was written for.
        const auto it = kunder.constFind(namn);
        // An existing file with no known owner is refused rather than guessed at, since the rows
        // themselves do not say which customer they are for.
        if (it == kunder.cend()) {
            fel = u"Prisfilen %1 finns redan, men det går inte att se vilken kund den skrevs för. Töm "
                  u"disketten med \"Till diskette\" först."_s.arg(QDir::toNativeSeparators(f.fileName()));
            return false;
        }
        if (*it != kund) {
            fel = u"Prisfilen %1 är skriven för kund %2 och kan inte ta emot priserna för kund %3. Töm "
                  u"disketten med \"Till diskette\" först."_s.arg(QDir::toNativeSeparators(f.fileName()), *it,
                                                                  kund);
            return false;
        }
    } else if (kunder.value(namn) != kund) {
        // A file removed by hand leaves its record behind; the new file is this customer's.
        kunder.insert(namn, kund);
        // The record is written before the price file. If the price file then fails, the record
        // already names this customer and a new attempt goes through; in the opposite order a file
        // could be left without an owner.
        if (!skrivprikunder(mapp, kunder)) {
            fel = u"Prisfilen %1 kunde inte skrivas: mappen går inte att skriva i."_s.arg(
                QDir::toNativeSeparators(f.fileName()));
            return false;
        }
    }
    // All rows are put together first and written in one call. They are appended, so exporting
    // twice for the same customer leaves both sets in the file.
    QByteArray data;
    for (const Kundprisrad& r : rader)
        data += prirad(r);
    // The file leaves the company: readable by its owner only, like the program's other files.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(data) != data.size() || !f.flush()) {
        fel = u"Prisfilen %1 kunde inte skrivas: %2"_s.arg(QDir::toNativeSeparators(f.fileName()),
                                                           f.errorString());
        return false;
    }
    return true;
}

int raderaprifiler(const QString& mapp) {
    int n = 0;
    const QDir d(mapp);
    // The pattern must match the whole name, so the record .prikunder is not among these files and
    // is removed separately below. The count covers the files that could really be deleted.
    for (const QString& namn : d.entryList({u"*.pri"_s}, QDir::Files))
        if (QFile::remove(d.filePath(namn))) ++n;
    // The folder is empty of price files: no customer holds a file name any more.
    QFile::remove(d.filePath(prikundfil));
    return n;
}

bool skrivforaviseradepriser(Session& s, const Gruppfynd& g, const QString& kundnummer, QString& fel) {
    // The customer is read from the company file by number and not from the session, so this list
    // does not need kundprislisterader first. Every read is checked before the printer is created,
    // so a failed read prints nothing.
    const Filrader kund =
        lasforetagsfil(s, u"kundreg"_s,
                       {u"Kundnamn"_s, u"Adress1"_s, u"Adress2"_s, u"postnummer"_s, u"ort"_s, u"telefon"_s,
                        u"telEfax"_s, u"grundnominering"_s, u"rabattmall"_s},
                       u"Kundnummer"_s, {kundnummer});
    if (!kund.ok) {
        // A missing file or table gets its own message; other failures carry the reader's error
        // text.
        fel = kund.status == Filstatus::saknas
                  ? u"Företagsfilen %1 eller dess kundregister saknas."_s.arg(foretagsfilnamn(s))
                  : u"Företagsfilen %1 kunde inte läsas: %2"_s.arg(foretagsfilnamn(s), kund.feltext);
        return false;
    }
    if (kund.rader.isEmpty()) {
        fel = kundSaknas;
        return false;
    }
    auto kt = [&kund](const QString& k) { return kund.varde(0, k).toString(); };
    // The join leaves out delayed prices whose product is not in Produktreg, and DISTINCT merges
    // rows that are alike in all six columns.
    const Filrader priser = lasforetagsfilfraga(
        s, {u"Fördprisreg"_s, u"Produktreg"_s},
        u"SELECT DISTINCT f.Prodnummer, f.Utpris1, p.Prodnamn, p.Produktgrupp, p.antiforpack, p.enhet "
        u"FROM \"Fördprisreg\" f JOIN Produktreg p ON p.Prodnummer = f.Prodnummer"_s);
    if (!priser.ok) {
        fel = priser.status == Filstatus::saknas
                  ? u"Företagsfilen %1 saknar de föraviserade priserna."_s.arg(foretagsfilnamn(s))
                  : u"Företagsfilen %1 kunde inte läsas: %2"_s.arg(foretagsfilnamn(s), priser.feltext);
        return false;
    }
    // Must be set before the rows are priced. An empty or non-numeric value becomes 0.
    s.prislistanr = int16_t(kt(u"grundnominering"_s).trimmed().toInt());
    // The discount template is loaded once and reused for each product in the loop.
    const Rabattrader mall = laddarabattmall(s, kt(u"rabattmall"_s), kundnummer);
    Timglas timglas;
    Skrivare p(s);
    Listram ram(s, p, kundlisteram());
    kundrubrik(p, s, g, 140, u"Föraviseradeprisändringar"_s, kt(u"Kundnamn"_s), kundnummer,
               {kt(u"Adress1"_s), kt(u"Adress2"_s), kt(u"postnummer"_s), kt(u"ort"_s), kt(u"telefon"_s),
                kt(u"telEfax"_s)});
    ram.kolumnrubriker(55);
    for (int i = 0; i < priser.rader.size(); ++i) {
        auto t = [&](const QString& k) { return priser.varde(i, k).toString(); };
        Money lista = Money::franVariant(priser.varde(i, u"Utpris1"_s));
        // Called for its effect on lista, the delayed price from Utpris1; the returned value is
        // not needed. The same goes for kundpris below.
        avrundahalvkrona(lista, s.ftgejavrundning);
        Money kundpris = beraknakundpris(s, t(u"Prodnummer"_s), mall).pris;
        avrundationdel(kundpris, s.ftgejavrundning);
        skrivrad(p, ram, t(u"Prodnummer"_s), t(u"Prodnamn"_s), t(u"antiforpack"_s), t(u"enhet"_s), lista,
                 kundpris);
        ram.nastaProdukt();
    }
    ram.avsluta();
    return true;
}

std::optional<double> hamtakundprisaccess(const Session& s, QString& prodnummer, QString& fel) {
    // Indexed by price list number. Lists 1 to 7 are filled from the product; 0 and 8 to 10 stay
    // at zero and so count as having no price.
    std::array<double, 11> pris{};
    QString fran, till;
    int kampanjlista = 0;
    // Trims the caller's own string, so the number comes back without surrounding spaces. An empty
    // number or an unknown product is no error: all prices stay zero.
    trimma(prodnummer);
    if (!prodnummer.isEmpty()) {
        const Filrader r =
            lasforetagsfil(s, u"Produktreg"_s,
                           {u"Utpris1"_s, u"Utpris2"_s, u"Utpris3"_s, u"Utpris4"_s, u"Utpris5"_s,
                            u"Utpris6"_s, u"Utpris7"_s, u"Rabattfrån"_s, u"Rabatttill"_s, u"Rabattpris"_s},
                           u"Prodnummer"_s, {prodnummer});
        if (!r.ok) {
            fel = r.status == Filstatus::saknas
                      ? u"Företagsfilen %1 eller dess produktregister saknas."_s.arg(foretagsfilnamn(s))
                      : u"Företagsfilen %1 kunde inte läsas: %2"_s.arg(foretagsfilnamn(s), r.feltext);
            return std::nullopt;
        }
        if (!r.rader.isEmpty()) {
            for (int k = 1; k <= 7; ++k)
                pris[size_t(k)] = Money::franVariant(r.varde(0, u"Utpris"_s + QString::number(k))).toDouble();
            fran = r.varde(0, u"Rabattfrån"_s).toString().trimmed();
            till = r.varde(0, u"Rabatttill"_s).toString().trimmed();
            kampanjlista = r.varde(0, u"Rabattpris"_s).toInt();
        }
    }
    auto plats = [&pris, &fel](int lista) -> std::optional<double> {
        // Keeps the index inside the eleven places. A number outside them, such as 11, sets fel
        // and stops the whole lookup, while 9 gives zero and lets the next list be tried.
        if (lista < 0 || lista > 10) {
            fel = u"Prislista %1 finns inte."_s.arg(lista);
            return std::nullopt;
        }
        return pris[size_t(lista)];
    };
    double resultat = 0;
    // Dates are compared as text, which requires the same year-first form in all three. Both end
    // days are included. An empty start date counts as already begun, but an empty end date means
    // no campaign.
    if (!till.isEmpty() && fran <= s.arbetsdatum && s.arbetsdatum <= till) {
        const auto p = plats(kampanjlista);
        if (!p) return std::nullopt;
        resultat = *p;
    }
    // Tries the session's list, then the company's base list, then list 1, and stops at the first
    // price that is not zero. If the session's list 3 has 0 and base list 2 has 95, the answer is
    // 95 and list 1 is not read. A campaign price found above skips them all.
    for (int lista : {int(s.prislistanr), int(s.ftggrundlista), 1}) {
        if (resultat != 0) break;
        const auto p = plats(lista);
        if (!p) return std::nullopt;
        resultat = *p;
    }
    // Zero means that no list had a price; a failure is reported as an empty optional with fel
    // set.
    return resultat;
}
