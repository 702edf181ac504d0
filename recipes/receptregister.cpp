/*
 * Builds the recipe window's lists and moves recipes and batches between the database and the work
 * table. A picked list entry is cut back to its code or number by receptkodAvPost or
 * satsnummerAvPost, and that key goes to laddarecept or laddasats, which fill a Laddning. Reads of
 * recipes and batches go through recept, while produkt adds each line's name and stock from the
 * company's register. spararecept goes the other way, replacing the stored lines of one code with
 * the work table. The functions keep nothing between calls.
 */
#include "recipes/receptregister.h"

#include "core/databas.h"
#include "core/talformat.h"

using namespace Qt::StringLiterals;

namespace {

Resultat recept(const Session& s, const QString& sql, const Parametrar& p = {}) {
    return serverlasning(s, sql, p, s.receptdatabasnamn);
}

// One entry for each row, in the order of the rows, so the ORDER BY of the query decides the order
// of the list.
QStringList poster(const Resultat& r, const std::function<QString(int)>& post) {
    QStringList l;
    for (int i = 0; i < r.antal(); ++i)
        l.append(post(i));
    return l;
}

// finns tells a product that is not in the register from one whose stock is zero. Both have antal
// 0 and may have bestallningspunkt 0, and 0 <= 0 would otherwise raise the stock alarm for a line
// without a product.
struct Produktuppgift {
    bool finns = false;
    QString namn;
    double antal = 0, bestallningspunkt = 0;
};

// The product of a recipe line in the logged-in company's register, by its exact number.
Produktuppgift produkt(const Session& s, const QString& prodnr) {
    // Unlike recept, this read names no recipe database: the product register is the company's
    // own.
    const Resultat r = serverlasning(
        s,
        u"SELECT Prodnamn, Antal, bestallningspunkt FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"_s,
        {s.klientid, prodnr});
    if (r.tom()) return {};
    return {true, r.text(0, u"Prodnamn"_s), r.tal(0, u"Antal"_s), r.tal(0, u"bestallningspunkt"_s)};
}

} // namespace

QStringList hamtaaktivarecept(const Session& s) {
    // Receptnamn is selected only for the sorting, since a SELECT DISTINCT can be ordered only by
    // columns it selects.
    const Resultat r = recept(s,
                              u"SELECT DISTINCT receptnr, Receptnamn FROM recept WHERE status = ? "
                              "ORDER BY receptnr NULLS FIRST, Receptnamn NULLS FIRST LIMIT 5000"_s,
                              {aktivStatus});
    return poster(r, [&](int i) { return r.text(i, u"receptnr"_s); });
}

QStringList hamtainnerecept(const Session& s) {
    const Resultat r =
        recept(s, u"SELECT DISTINCT receptnr, Receptnamn, status FROM recept ORDER BY receptnr NULLS FIRST, "
                  "Receptnamn NULLS FIRST, status NULLS FIRST LIMIT 5000"_s);
    // The "/" is what receptkodAvPost cuts at, so an entry "K12/  Aktiv" leads back to the code
    // K12. Change the two together.
    return poster(r, [&](int i) { return r.text(i, u"receptnr"_s) + u"/  "_s + r.text(i, u"status"_s); });
}

QStringList hamtainnesats(const Session& s) {
    const Resultat r =
        recept(s,
               u"SELECT DISTINCT satsnr, Datum, Receptnamn FROM satsark WHERE ClientID = ? "
               "ORDER BY Datum DESC NULLS LAST, satsnr DESC NULLS LAST, Receptnamn NULLS FIRST LIMIT 1000"_s,
               {s.klientid});
    return poster(r, [&](int i) {
        // satsnummerAvPost relies on this form: the "-" of the date marks a picked entry, and the
        // "_" ends the number.
        return r.text(i, u"satsnr"_s) + u'_' + r.text(i, u"Datum"_s) + u' ' + r.text(i, u"Receptnamn"_s);
    });
}

QList<Fargpost> hamtafargkod(const Session& s) {
    const Resultat r = recept(s,
                              u"SELECT DISTINCT fargkod, receptnr FROM recept WHERE status = ? "
                              "ORDER BY fargkod NULLS FIRST, receptnr NULLS FIRST"_s,
                              {aktivStatus});
    QList<Fargpost> l;
    // The limit counts the entries kept, not the rows read. The rows without a colour code are
    // skipped below, and as they sort first, a LIMIT in the query could be used up by them.
    for (int i = 0; i < r.antal() && l.size() < 1000; ++i) {
        const QString farg = r.text(i, u"fargkod"_s);
        if (farg.isEmpty()) continue;
        l.append({farg + u" - "_s + r.text(i, u"receptnr"_s), r.text(i, u"receptnr"_s)});
    }
    return l;
}

QString receptkodAvPost(const QString& text) {
    const qsizetype snedstreck = text.indexOf(u'/');
    return snedstreck < 0 ? text : text.left(snedstreck);
}

std::optional<QString> satsnummerAvPost(const QString& text) {
    // A typed number such as "7" has no dash and is taken as it stands, while "7-8" has a dash but
    // no "_" and gives nothing.
    if (!text.contains(u'-')) return text;
    const qsizetype understreck = text.indexOf(u'_');
    if (understreck < 0) return std::nullopt;
    return text.left(understreck);
}

// The recipe's lines each repeat its head, so the head is read from the first row and the lines
// from all of them. The batch weight, wanted weight and relation of a line keep their defaults.
// When no row matches, hittad stays false and the table empty.
Laddning laddarecept(const Session& s, const QString& kod, bool baraAktiva) {
    Laddning l;
    const Resultat r =
        baraAktiva
            ? recept(s,
                     u"SELECT * FROM recept WHERE receptnr = ? AND status = ? ORDER BY ordning NULLS FIRST"_s,
                     {kod, aktivStatus})
            : recept(s, u"SELECT * FROM recept WHERE receptnr = ? ORDER BY ordning NULLS FIRST"_s, {kod});
    if (r.tom()) return l;
    l.hittad = true;
    Recepthuvud& h = l.huvud;
    h.receptnr = r.text(0, u"receptnr"_s).trimmed();
    h.receptnamn = r.text(0, u"Receptnamn"_s);
    h.fargkod = r.text(0, u"fargkod"_s);
    h.version = r.text(0, u"Version"_s);
    h.stvikt1 = r.tal(0, u"Stvikt1"_s);
    // Every status but the active one counts as resting, an empty one too.
    h.vilande = r.text(0, u"status"_s).trimmed() != aktivStatus;
    h.sikod = r.text(0, u"SIKod"_s).trimmed();
    for (int i = 0; i < r.antal(); ++i) {
        Receptrad rad;
        rad.receptnr = r.text(i, u"receptnr"_s);
        rad.receptnamn = r.text(i, u"Receptnamn"_s);
        rad.ordning = r.heltal(i, u"ordning"_s);
        rad.prodnr = r.text(i, u"Prodnr"_s);
        // One read of the register for each line; a product number not found there leaves the name
        // empty and the stock 0.
        const Produktuppgift p = produkt(s, rad.prodnr);
        rad.prodnamn = p.namn;
        rad.lagersaldo = p.antal;
        // Stock equal to the reorder point already alarms: 5 left with the point at 5 does, 6 does
        // not.
        if (p.finns && p.antal <= p.bestallningspunkt) rad.larm = lagerlarm;
        rad.lagertyp = r.text(i, u"lagertyp"_s);
        rad.vikt = r.tal(i, u"Vikt"_s);
        rad.extratext = r.text(i, u"Extratext"_s);
        l.rader.append(rad);
    }
    return l;
}

// A batch is put in the same form as a recipe, with other contents in some fields: the batch
// number stands as the recipe code and the batch date as the version. The stored weight goes to
// satsvikt, so vikt stays 0, and no stock alarm is set.
Laddning laddasats(const Session& s, const QString& satsnr) {
    Laddning l;
    const Resultat r =
        recept(s, u"SELECT * FROM satsark WHERE ClientID = ? AND satsnr = ? ORDER BY ordning NULLS FIRST"_s,
               {s.klientid, satsnr});
    if (r.tom()) return l;
    l.hittad = true;
    l.huvud.receptnr = satsnr;
    l.huvud.receptnamn = r.text(0, u"Receptnamn"_s);
    l.huvud.version = r.text(0, u"Datum"_s);
    l.huvud.fargkod = r.text(0, u"Fargkod"_s);
    for (int i = 0; i < r.antal(); ++i) {
        Receptrad rad;
        rad.receptnr = satsnr;
        rad.receptnamn = r.text(i, u"Receptnamn"_s);
        rad.ordning = r.heltal(i, u"ordning"_s);
        rad.prodnr = r.text(i, u"Prodnr"_s);
        const Produktuppgift p = produkt(s, rad.prodnr);
        rad.prodnamn = p.namn;
        rad.lagersaldo = p.antal;
        rad.satsvikt = r.tal(i, u"Vikt"_s);
        rad.extratext = r.text(i, u"Text"_s);
        rad.lagertyp = r.text(i, u"lagertyp"_s);
        l.rader.append(rad);
    }
    return l;
}

void spararecept(const Session& s, const Recepthuvud& huvud, const Arbetstabell& rader) {
    // Both checks come before the delete, so that an empty work table cannot wipe out the stored
    // recipe.
    if (huvud.receptnr.trimmed().isEmpty()) throw DbFel(u"Ingen recept kod ?"_s);
    if (rader.isEmpty()) throw DbFel(u"Receptet har inga rader."_s);
    const QString db = s.receptdatabasnamn;
    Transaktion t(s, db);
    // Old lines are removed first, so a recipe saved with fewer lines than before keeps none of
    // the surplus ones.
    serverskrivning(s, u"DELETE FROM recept WHERE receptnr = ?"_s, {huvud.receptnr}, db);
    const QString sql = insattningssats(
        u"recept"_s, {u"receptnr"_s, u"ordning"_s, u"Receptnamn"_s, u"fargkod"_s, u"Prodnr"_s, u"Version"_s,
                      u"status"_s, u"lagertyp"_s, u"SIKod"_s, u"Vikt"_s, u"Stvikt1"_s, u"Extratext"_s});
    int c = 0;
    // The line number comes from the place in the list, not from rad.ordning: lines numbered 10
    // and 20 are stored as 1 and 2. The head's values are written on each line, where laddarecept
    // finds them again.
    for (const Receptrad& rad : rader)
        serverskrivning(s, sql,
                        {huvud.receptnr, ++c, huvud.receptnamn.left(receptnamnLangd),
                         huvud.fargkod.left(fargkodLangd), rad.prodnr, s.arbetsdatum,
                         huvud.vilande ? u"Inaktiv"_s : aktivStatus, rad.lagertyp, huvud.sikod, rad.vikt,
                         huvud.stvikt1, rad.extratext.left(extratextLangd)},
                        db);
    t.commit();
}

bool receptfinns(const Session& s, const QString& kod) {
    const Resultat r = recept(s, u"SELECT receptnr FROM recept WHERE receptnr = ? LIMIT 1"_s, {kod});
    // Checked before tom(), so that a failed read is never answered as a recipe that is not
    // stored.
    if (!r.ok()) throw r.dbfel();
    return !r.tom();
}

void raderarecept(const Session& s, const QString& kod) {
    serverskrivning(s, u"DELETE FROM recept WHERE receptnr = ?"_s, {kod}, s.receptdatabasnamn);
}

QString Forpackning::post() const {
    return formatera(vikt, u"0.###############") + u"Kg "_s + emb;
}

QList<Forpackning> hamtaprodemb(const Session& s, const QString& kod) {
    const Resultat r = recept(s, u"SELECT Vikt, tolerans, emb FROM produktemb WHERE receptnr = ?"_s, {kod});
    QList<Forpackning> l;
    for (int i = 0; i < r.antal() && l.size() < 100; ++i)
        l.append({r.tal(i, u"Vikt"_s), r.tal(i, u"tolerans"_s), r.text(i, u"emb"_s)});
    return l;
}

QString hamtaanmarkning(const Session& s, const QString& kod) {
    const Resultat r = recept(s, u"SELECT AnmText FROM Anmarkning WHERE receptnr = ?"_s, {kod});
    return r.tom() ? QString() : r.text(0, u"AnmText"_s);
}

// The codes are trimmed as laddarecept trims the recipe's own code, so that the two can be
// compared directly.
QList<Skyddskod> hamtaSIKoder(const Session& s) {
    const Resultat r = recept(s, u"SELECT SIKod, SIText FROM Skyddsinfo ORDER BY SIKod NULLS FIRST"_s);
    QList<Skyddskod> l;
    for (int i = 0; i < r.antal(); ++i)
        l.append({r.text(i, u"SIKod"_s).trimmed(), r.text(i, u"SIText"_s)});
    return l;
}
