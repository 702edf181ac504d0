/*
 * Reads and stores what the decanting window needs and draws the order it prints. Recipes,
 * synonyms and packages are kept in the recipe database, while packaging names come from the
 * product register, read without naming that database. Replacing a synonym or a package is a
 * delete and an insert inside one transaction. The drawing reads nothing from these tables: it
 * uses the filled-in order and the session's working date.
 */
#include "recipes/omtappning.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "printing/dokument.h"
#include "recipes/ritmm.h"
#include "recipes/satsberakning.h"

using namespace Qt::StringLiterals;

namespace {

// Sends a read to the recipe database; a plain serverlasning without the last argument would not
// name it.
Resultat recept(const Session& s, const QString& sql, const Parametrar& p = {}) {
    return serverlasning(s, sql, p, s.receptdatabasnamn);
}

using ritmm::mm;
using ritmm::text;

void ram(Rityta& c, double x1, double y1, double x2, double y2) {
    ritmm::figur(c, 2, x1, y1, x2, y2);
}

// "###0.000" for a number; any other text as it stands.
QString vikttext(const QString& t) {
    const auto v = lasVarde(t);
    return v ? formatera(*v, u"###0.000") : t;
}

// Fills each line with as many words as fit and starts a new one when the next word would pass
// breddMm. With a limit of 175 mm, words of 100, 60 and 50 mm give two lines, the third word alone
// on the second. An empty text gives one empty line.
QStringList radbryt(const QString& t, const Typsnitt& f, double breddMm) {
    QStringList rader;
    QString rad;
    for (const QString& ord : t.split(u' ')) {
        const QString prov = rad.isEmpty() ? ord : rad + u' ' + ord;
        // A word wider than the limit gets a line of its own and is not split; the check for an
        // empty rad keeps a blank line from being put before it.
        if (!rad.isEmpty() && textbreddMm(prov, f) > breddMm) {
            rader.append(rad);
            rad = ord;
        } else {
            rad = prov;
        }
    }
    // The loop stores a line only when the next one begins, so the last is added here.
    rader.append(rad);
    return rader;
}

} // namespace

// A recipe has several rows in the table, one per line, and DISTINCT folds them together. A code
// whose rows differ in name or safety code still appears once for each combination.
QList<Receptpost> hamtaReceptposter(const Session& s) {
    const Resultat r =
        recept(s, u"SELECT DISTINCT receptnr, Receptnamn, SIKod FROM recept "
                  "ORDER BY receptnr NULLS FIRST, Receptnamn NULLS FIRST, SIKod NULLS FIRST LIMIT 5000"_s);
    QList<Receptpost> l;
    for (int i = 0; i < r.antal(); ++i)
        l.append({r.text(i, u"receptnr"_s), r.text(i, u"Receptnamn"_s), r.text(i, u"SIKod"_s).trimmed()});
    return l;
}

std::optional<Receptpost> hamptarecept(const Session& s, const QString& kod) {
    const Resultat r = recept(
        s,
        u"SELECT receptnr, Receptnamn, SIKod FROM recept WHERE receptnr = ? ORDER BY ordning NULLS FIRST"_s,
        {kod});
    // The rows are sorted by ordning, so row 0 below is the recipe's first line.
    if (r.tom()) return std::nullopt;
    return Receptpost{r.text(0, u"receptnr"_s), r.text(0, u"Receptnamn"_s), r.text(0, u"SIKod"_s).trimmed()};
}

// A missing synonym is told by the text finnsEj, so callers must compare with it and not test for
// an empty string.
QString hamptasysprodnr(const Session& s, const QString& kod) {
    const Resultat r = recept(s, u"SELECT synprodnr FROM synonymreg WHERE receptnr = ?"_s, {kod});
    return r.tom() ? finnsEj : r.text(0, u"synprodnr"_s);
}

void sparasynonym(const Session& s, const QString& kod, const QString& synprodnr) {
    const QString db = s.receptdatabasnamn;
    Transaktion t(s, db);
    // Deleting first leaves one row per recipe however many there were; nothing takes effect
    // before commit.
    serverskrivning(s, u"DELETE FROM synonymreg WHERE receptnr = ?"_s, {kod}, db);
    serverskrivning(s, u"INSERT INTO synonymreg (receptnr, synprodnr) VALUES (?, ?)"_s, {kod, synprodnr}, db);
    t.commit();
}

QStringList hamptaemballage(const Session& s) {
    const Resultat r =
        serverlasning(s, u"SELECT Prodnamn FROM Produktreg WHERE clientid = ? AND produkttyp = ? LIMIT 200"_s,
                      {s.klientid, u"EMB"_s});
    QStringList l;
    for (int i = 0; i < r.antal(); ++i)
        l.append(r.text(i, u"Prodnamn"_s));
    return l;
}

void sparaforpackning(const Session& s, const QString& kod, double vikt, const QString& emb,
                      double tolerans) {
    const QString db = s.receptdatabasnamn;
    Transaktion t(s, db);
    // Runs on the same database as the open transaction, so the delete belongs to it. Saving 5 kg
    // of one type with tolerance 20 over the same package with tolerance 10 leaves one row, with
    // 20.
    raderaforpackning(s, kod, vikt, emb);
    serverskrivning(s, u"INSERT INTO produktemb (receptnr, emb, tolerans, Vikt) VALUES (?, ?, ?, ?)"_s,
                    {kod, emb, tolerans, vikt}, db);
    t.commit();
}

void raderaforpackning(const Session& s, const QString& kod, double vikt, const QString& emb) {
    // The weight is part of the key and compared for equality: 5 and 5.5 kg of the same type are
    // two packages.
    serverskrivning(s, u"DELETE FROM produktemb WHERE receptnr = ? AND Vikt = ? AND emb = ?"_s,
                    {kod, vikt, emb}, s.receptdatabasnamn);
}

// Positions are millimetres on the page. Each text is drawn in the font chosen last, so moving a
// font call changes all texts up to the next one.
void ritaOmtappning(const Session& s, Rityta& c, const Omtappningsorder& o) {
    c.sattJobbnamn(QStringLiteral("Omtappning"));
    c.startdokument();
    ram(c, 20, 4, 197, 34);
    c.visaarialfet();
    // Without the logo file the rest of the order still prints.
    c.ritabild(u"tqlogo.jpg"_s, mm(22), mm(6));
    text(c, u"VIRKMO AB"_s, 32, 10);
    ram(c, 110, 6, 170, 16);
    c.visaarialrubrik();
    text(c, u"Batch:_________"_s, 112, 8);
    ram(c, 176, 6, 190, 12);
    c.visatypsnittliten();
    text(c, u"1995:5"_s, 178, 8);
    ram(c, 64, 18, 170, 32);
    c.visaarialstor();
    text(c, u"OMTAPPNINGSORDER"_s, 67, 20);
    c.visaarialfet();
    text(c, u"Datum: "_s + s.arbetsdatum, 140, 40);
    ram(c, 130, 68, 190, 118);
    c.visaarialfet();
    text(c, u"Utskriven och"_s, 132, 74);
    text(c, u"granskad av: _________________"_s, 132, 78);
    text(c, u"Omtappas av: _________________"_s, 132, 100);
    c.visaarialrubrik();
    text(c, o.produkt, 20, 42);
    c.visaarialliten();
    text(c, u"Produktnamn+nummer"_s, 20, 49);
    c.visaarialmellan();
    text(c, u"Omtappas från: "_s + o.franProdukt + u" i   "_s + o.enhet, 20, 58);
    c.visaarialliten();
    text(c, u"Produktnamn+nummer"_s, 20, 64);
    c.visaarialmellan();
    text(c, u"Antal: "_s + o.antal + u" stycken"_s, 20, 74);
    text(c, u"Vikt: "_s + vikttext(o.vikt) + u" kg   ± "_s + o.tolerans + u" gram "_s, 20, 90);
    text(c, u"Specialvikt"_s, 28, 99);
    ram(c, 20, 98, 26, 104);
    // The box is drawn either way; only the cross depends on the choice.
    if (o.specvikt) text(c, u"X"_s, 22, 99);
    text(c, u"Emballage: "_s + o.emballage, 20, 106);
    text(c, u"Övrigt: "_s + o.ovrigt, 20, 122);
    text(c,
         u"Ej standardetikett. Härdare "_s + o.hardare + u" skall användas. Vikt:"_s + vikttext(o.hvikt) +
             u"  kilo"_s,
         28, 135);
    ram(c, 20, 134, 26, 140);
    if (o.ejstandard) text(c, u"X"_s, 22, 135);
    for (int y : {160, 180}) {
        text(c, u"Viktkontroll: "_s, 20, y);
        text(c, u"__________kg"_s, 80, y);
        text(c, u"Sign:___________"_s, 130, y);
    }
    const std::pair<const char16_t*, int> kontroller[] = {
        {u"Etikettkontroll: ", 200}, {u"Nummerkontroll: ", 220}, {u"Batchnummerkontroll K2:", 240}};
    for (const auto& [rubrik, y] : kontroller) {
        text(c, QString::fromUtf16(rubrik), 20, y);
        text(c, u"Sign:___________"_s, 130, y);
    }
    text(c, u"SKYDDSINFORMATION"_s, 20, 250);
    c.visaarialfet();
    if (!o.skyddstext.isEmpty()) {
        // A long text is broken between words into lines that fit the safety box.
        double y = 256;
        // The lines are measured in the font now set on the canvas, the one they are drawn in;
        // another font set in between would make the breaks wrong.
        for (const QString& rad : radbryt(o.skyddstext, c.typsnitt(), 175)) {
            text(c, rad, 20, y);
            y += 5;
        }
    } else {
        // Without a safety text the box gets fixed references to safety sheets for base and
        // hardener.
        text(c, u"BAS:"_s, 20, 256);
        text(c, u"Skyddsblad1"_s, 60, 256);
        text(c, u"Pärm F1"_s, 130, 256);
        text(c, u"HÄRDARE:"_s, 20, 262);
        text(c, u"Skyddsblad2"_s, 60, 262);
        text(c, u"Pärm F1"_s, 130, 262);
    }
    ram(c, 18, 248, 197, 271);
    c.slutdokument();
}
