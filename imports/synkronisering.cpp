/*
 * Copies one company's products, customers and dangerous goods from a source database to a target,
 * and mends weak product names in the source from the target. synkmal turns the user's choice of
 * target into a session, and each pass then runs its work through kor, in one transaction on the
 * database it writes. Products and customers are read through genomga, turned into value lists by
 * Kolumnlasare and handed to a Satsskrivning that writes them in batches. The order of the column
 * lists ties these steps together: the same list decides what is read, updated and inserted. A
 * DbFel thrown anywhere in the work ends the pass and comes back as text in its result.
 */
#include "imports/synkronisering.h"

#include "core/databas.h"
#include "core/databaskatalog.h"
#include "core/falt.h"
#include "core/installation.h"
#include "core/svci.h"
#include "imports/forberedd.h"
#include "imports/satsskrivning.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

// Gives a copy of s pointed at the chosen database, or nullopt with the reason in fel. fel is left
// untouched on success, so the caller should go by the returned value.
std::optional<Session> synkmal(const Session& s, const QString& datakalla, const QString& databas,
                               QString& fel) {
    const QString namn = databas.trimmed();
    if (namn.isEmpty()) {
        fel = u"Ange målets databasnamn."_s;
        return std::nullopt;
    }
    // The name becomes part of a file name below, so a separator or ".." would lead out of the two
    // folders searched. The test also applies when the target is a server database.
    if (namn.contains(u'/') || namn.contains(u'\\') || namn.contains(u".."_s)) {
        fel = u"Databasnamnet \"%1\" är inget giltigt namn."_s.arg(databas);
        return std::nullopt;
    }
    // An embedded target must exist: a name typed wrong would otherwise make an empty database. An older
    // installation may still keep it in the program folder until it is first opened.
    const QString fil = namn + u".db"_s;
    // The folders are searched only when the installation has no data source called datakalla. For
    // the name "firma" the file "firma.db" in either folder is enough.
    if (!Installation(s.programkatalog).datakalla(datakalla) &&
        !QFileInfo::exists(QDir(databaskatalog(s.programkatalog)).filePath(fil)) &&
        !QFileInfo::exists(QDir(s.programkatalog).filePath(fil))) {
        fel = u"Måldatabasen \"%1\" finns inte."_s.arg(namn);
        return std::nullopt;
    }
    // Everything else comes along from s, the company's klientid among it, so the passes read and
    // write under the same client id in both databases.
    Session mal = s;
    mal.odbckalla = datakalla;
    mal.databasnamn = namn;
    return mal;
}

namespace {

// The column is looked for first, so a source table without it gives a default value instead of a
// read of a column that is not there.
QVariant textvarde(const Resultat& r, int rad, const QString& k) {
    return r.harKolumn(k) ? r.text(rad, k) : QString(u""_s);
}
QVariant talvarde(const Resultat& r, int rad, const QString& k) {
    return r.harKolumn(k) ? r.tal(rad, k) : 0.0;
}

// How a column is read and bound: Heltal is rounded to an int, Belopp is carried as Money, and
// Faktor is rounded to three decimals and must exist in the source.
enum class Slag { Text, Tal, Heltal, Belopp, Faktor };
struct Kol {
    QString namn;
    Slag slag;
};

// A row of the source: from a read that goes row by row, or from rows read whole.
struct Kallrad {
    // One of l and r is set, and l goes first where both could answer. With l the object follows
    // the read: after each nasta() it gives the new row's values, and rad is not used.
    const Radlasning* l = nullptr;
    const Resultat* r = nullptr;
    int rad = 0;

    // For rows read whole, a missing column gives -1; Kolumnlasare takes a negative position as
    // "not in the source".
    int kolumn(const QString& namn) const {
        return l ? l->kolumn(namn) : (r->harKolumn(namn) ? r->kolumnindex(namn) : -1);
    }
    bool arNull(int k) const { return l ? l->arNull(k) : r->varde(rad, k).isNull(); }
    QString text(int k) const { return l ? l->text(k) : faltText(r->varde(rad, k)); }
    double tal(int k) const { return l ? l->tal(k) : faltTal(r->varde(rad, k)); }
    Money belopp(int k) const {
        return l ? l->belopp(k) : Money::franVariant(hamtafalt(r->varde(rad, k), u"T"));
    }
};

// The values of the columns named, read from each row as a lookup reads them; a column the source lacks
// gives an empty text or 0.
class Kolumnlasare {
public:
    // The positions are looked up by name once and kept in the order of kolumner. They hold for
    // rows of the same read only, so a reader must not be reused for another query.
    Kolumnlasare(const Kallrad& l, const QList<Kol>& kolumner) : kolumner_(kolumner) {
        for (const Kol& k : kolumner)
            plats_ << l.kolumn(k.namn);
    }
    // The values come in the order of kolumner, one for each column, missing ones included.
    // Satsskrivning binds by position, so leaving one out would shift all that follow into the
    // wrong columns.
    Parametrar varden(const Kallrad& l) const {
        Parametrar v;
        v.reserve(kolumner_.size());
        for (qsizetype i = 0; i < kolumner_.size(); ++i) {
            const int k = plats_[i];
            switch (kolumner_[i].slag) {
            case Slag::Text:
                v << (k < 0 ? QString(u""_s) : l.text(k));
                break;
            case Slag::Tal:
                v << (k < 0 ? 0.0 : l.tal(k));
                break;
            case Slag::Heltal:
                // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
                v << (k < 0 ? 0 : int(std::llround(l.tal(k))));
                break;
            case Slag::Belopp:
                // The amount stays a Money inside the QVariant. The batch writer recognises that
                // type and writes its exact text; as a double it would take the floating-point
                // path.
                v << QVariant::fromValue(k < 0 ? Money() : l.belopp(k));
                break;
            case Slag::Faktor:
                // The other kinds fall back on a default, but a missing factor column stops the
                // pass, and kor then leaves nothing written.
                if (k < 0) throw DbFel(u"Kolumnen %1 finns inte i svaret"_s.arg(kolumner_[i].namn));
                // Rounding goes through Money, so 1.2346 is written as 1.235.
                v << Money::franDouble(l.tal(k)).avrundad(3).toDouble();
                break;
            }
        }
        return v;
    }

private:
    QList<Kol> kolumner_;
    QList<int> plats_;
};

// The company's delayed records, read once, each product's found by its number as the database compares
// numbers (letter case and trailing blanks do not count); of two records of one number, the first read.
class Fordrojda {
public:
    // r looks at the read itself, not at a certain row, so one r and one lasare serve the whole
    // loop. Records without a number are left out.
    Fordrojda(const Session& kalla, const QList<Kol>& kolumner) {
        Radlasning l(kalla, u"SELECT * FROM fordrojd WHERE clientid = ? ORDER BY Prodnummer NULLS FIRST"_s,
                     {kalla.klientid});
        const Kallrad r{&l, nullptr, 0};
        const Kolumnlasare lasare(r, kolumner);
        const int nr = l.kolumn(u"Prodnummer"_s);
        while (l.nasta())
            if (!l.arNull(nr)) rader_.push_back({l.text(nr).toUtf8(), lasare.varden(r)});
        // hitta searches by halves and needs the order of svciJamfor, which the database's ORDER
        // BY need not follow. The sort must be stable: if "ab1" was read before "AB1" it stays
        // before it, and is the one found.
        std::stable_sort(rader_.begin(), rader_.end(),
                         [](const Post& a, const Post& b) { return svciJamfor(a.nyckel, b.nyckel) < 0; });
    }
    // The pointer leads into rader_ and is good as long as this object lives, since nothing
    // changes the list after the constructor. It is nullptr when the number has no record.
    const Parametrar* hitta(const QString& nummer) const {
        const QByteArray k = nummer.toUtf8();
        const auto it =
            std::lower_bound(rader_.begin(), rader_.end(), k,
                             [](const Post& p, const QByteArray& k) { return svciJamfor(p.nyckel, k) < 0; });
        // lower_bound stops at the first key that is not less, which may be another product: a
        // search for "B2" among "A1" and "C3" stops at "C3". Hence the test for equality.
        return it != rader_.end() && svciJamfor(it->nyckel, k) == 0 ? &it->varden : nullptr;
    }

private:
    struct Post {
        QByteArray nyckel;
        Parametrar varden;
    };
    // Sorted by svciJamfor once the constructor is done.
    std::vector<Post> rader_;
};

// Keeps the order of kolumner, so that name i belongs to value i from Kolumnlasare.
QStringList namnen(const QList<Kol>& kolumner) {
    QStringList n;
    for (const Kol& k : kolumner)
        n << k.namn;
    return n;
}

// Prodnummer must stay first: synkaProdukter puts the product number in value 0. Other columns may
// be moved or added here alone, since reading, update and insert all follow this list.
const QList<Kol>& produktkolumner() {
    static const QList<Kol> k{{u"Prodnummer"_s, Slag::Text},
                              {u"Prodnamn"_s, Slag::Text},
                              {u"Inpris"_s, Slag::Belopp},
                              {u"Prisfaktor"_s, Slag::Faktor},
                              {u"Enhet"_s, Slag::Text},
                              {u"Vikt"_s, Slag::Tal},
                              {u"Konto"_s, Slag::Text},
                              {u"Eankod"_s, Slag::Text},
                              {u"Bestallningsnummer"_s, Slag::Text},
                              {u"Lageradress"_s, Slag::Text},
                              {u"Leverantor"_s, Slag::Text},
                              {u"Antiforpack"_s, Slag::Text},
                              {u"Produktgrupp"_s, Slag::Text},
                              {u"Komment1"_s, Slag::Text},
                              {u"Utpris1"_s, Slag::Belopp},
                              {u"Utpris2"_s, Slag::Belopp},
                              {u"Utpris3"_s, Slag::Belopp},
                              {u"Utpris4"_s, Slag::Belopp},
                              {u"Utpris5"_s, Slag::Belopp},
                              {u"Utpris6"_s, Slag::Belopp},
                              {u"Utpris7"_s, Slag::Belopp},
                              {u"Grundpris"_s, Slag::Belopp},
                              {u"Grundprisrab"_s, Slag::Tal},
                              {u"Rabattfran"_s, Slag::Text},
                              {u"Rabatttill"_s, Slag::Text},
                              {u"Rabattpris"_s, Slag::Heltal},
                              {u"Brytpunkt"_s, Slag::Tal},
                              {u"Brytlista"_s, Slag::Tal},
                              {u"Prislista"_s, Slag::Heltal},
                              {u"Bladderaktiv"_s, Slag::Heltal},
                              {u"Bildid"_s, Slag::Text},
                              {u"Ejrabatt"_s, Slag::Heltal}};
    return k;
}

// The key Kundnummer has to be in the list, because Satsskrivning recognises an updated row by the
// key it gets back. No column is a Faktor, so none stops the pass by being absent from the source.
const QList<Kol>& kundkolumner() {
    static const QList<Kol> k{{u"Kundnummer"_s, Slag::Text},
                              {u"Kundnamn"_s, Slag::Text},
                              {u"Adress1"_s, Slag::Text},
                              {u"Adress2"_s, Slag::Text},
                              {u"Postnummer"_s, Slag::Text},
                              {u"Ort"_s, Slag::Text},
                              {u"Land"_s, Slag::Text},
                              {u"Telefon"_s, Slag::Text},
                              {u"Telefax"_s, Slag::Text},
                              {u"Levadress1"_s, Slag::Text},
                              {u"Levadress2"_s, Slag::Text},
                              {u"Levadress3"_s, Slag::Text},
                              {u"Rabattmall"_s, Slag::Text},
                              {u"Grundnominering"_s, Slag::Heltal},
                              {u"Komment1"_s, Slag::Text},
                              {u"Komment2"_s, Slag::Text},
                              {u"Kontaktperson"_s, Slag::Text},
                              {u"Leveranssatt"_s, Slag::Text},
                              {u"Kreditdagar"_s, Slag::Heltal},
                              {u"Rabatt"_s, Slag::Tal},
                              {u"Saljare"_s, Slag::Text},
                              {u"Kreditstatus"_s, Slag::Text},
                              {u"Kundgrupp"_s, Slag::Text},
                              {u"Kundtyp"_s, Slag::Text},
                              {u"Distrikt"_s, Slag::Text},
                              {u"Regnr"_s, Slag::Text},
                              {u"Valuta"_s, Slag::Text},
                              {u"Fakturatyp"_s, Slag::Text},
                              {u"Fakturaperiod"_s, Slag::Text},
                              {u"Kreditgrans"_s, Slag::Belopp},
                              {u"Utnyttjadkredit"_s, Slag::Belopp},
                              {u"losen"_s, Slag::Text},
                              {u"email"_s, Slag::Text},
                              {u"Senfakt"_s, Slag::Text},
                              {u"Serieantal"_s, Slag::Heltal},
                              {u"Seriesenast"_s, Slag::Tal}};
    return k;
}

// Runs a pass: the work inside one transaction on the database written, a failure leaving nothing of it.
Synkutfall kor(const Session& skrivs, const std::function<void(Synkutfall&)>& arbete) {
    // The commit is inside the try, so a DbFel from it is reported like one from the work.
    // Exceptions of other types go on to the caller.
    Synkutfall u;
    try {
        Transaktion t(skrivs);
        planeraVarjeKorning(serveranslutning(skrivs));
        arbete(u);
        t.commit();
    } catch (const DbFel& f) {
        u.fel = meddelandetext(f);
        // The passes count rows as they go, but the transaction is not committed, so the count
        // would promise rows that are not there. hoppade keeps its value.
        u.kopierade = 0;
    }
    return u;
}

// A failed read is turned into an exception; otherwise a pass could go on as if the source had no
// rows.
Resultat urval(const Session& s, const QString& sql, const Parametrar& p) {
    const Resultat r = serverlasning(s, sql, p);
    if (!r.ok()) throw r.dbfel();
    return r;
}

// Whether the target holds no row of the company in the table: then no row of the pass can be there
// before it, and only a key that comes twice need try an update.
bool tomtMal(const Session& mal, const QString& tabell) {
    return urval(mal, u"SELECT 1 FROM %1 WHERE clientid = ? LIMIT 1"_s.arg(tabell), {mal.klientid}).tom();
}

// Goes through the rows of a read of the source. The rows are taken one at a time, straight from the
// database; only when the source and the target are one database (one connection) are they all read
// first, so that the writes never meet a read still open on the same connection.
void genomga(const Session& kalla, const Session& mal, const QString& sql, const Parametrar& p,
             const std::function<void(const Kallrad&)>& rad) {
    if (serveranslutning(kalla).connectionName() != serveranslutning(mal).connectionName()) {
        Radlasning l(kalla, sql, p);
        // Made once before the loop, since it reads whatever row l has reached.
        const Kallrad k{&l, nullptr, 0};
        while (l.nasta())
            rad(k);
        return;
    }
    const Resultat r = urval(kalla, sql, p);
    for (int i = 0; i < r.antal(); ++i)
        rad(Kallrad{nullptr, &r, i});
}

} // namespace

// Copies the products whose group begins with grupp, with their numbers in upper case. Products
// with a null or blank number are skipped, and so are those without a delayed record while delayed
// prices are in use. visa is called for skipped rows too.
Synkutfall synkaProdukter(const Session& kalla, const Session& mal, const QString& grupp,
                          const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        // While the delayed prices are in use, each product is copied from its delayed record.
        const bool fordrojd = kalla.fordrojdsok == u"Ja"_s;
        std::optional<Fordrojda> fordrojda;
        if (fordrojd) fordrojda.emplace(kalla, produktkolumner());
        const QStringList namn = namnen(produktkolumner());
        // With behallTomma false, a null from the source replaces what the target has. Antal and
        // Bestallningspunkt are named only among the insert columns, so a product already in the
        // target keeps its own values there.
        Satsskrivning w(serveranslutning(mal), u"Produktreg"_s, u"Prodnummer"_s, namn, false,
                        QStringList{u"clientid"_s} + namn + QStringList{u"Antal"_s, u"Bestallningspunkt"_s},
                        mal.klientid);
        // Must be asked before the first write, as the pass's own rows would otherwise count. When
        // it is true the rows go straight to the insert, and skriv itself catches a number that
        // comes twice.
        const bool tomt = tomtMal(mal, u"Produktreg"_s);
        if (!tomt) uppdateraStatistik(serveranslutning(mal), u"Produktreg"_s);
        std::optional<Kolumnlasare> kolumner;
        int nrKol = -1;
        // Every group that begins with grupp: a range up to grupp + "zzz" would leave out the groups that go
        // on with å, ä or ö (they sort after z), and for an empty grupp every group beginning with them.
        genomga(kalla, mal,
                u"SELECT * FROM Produktreg WHERE clientid = ? AND "_s +
                    borjarMedVillkor(serverbackend(kalla), u"Produktgrupp"_s) +
                    u" ORDER BY Prodnummer NULLS FIRST"_s,
                {kalla.klientid, borjarMedVarde(grupp)}, [&](const Kallrad& r) {
                    // The columns can be looked up only when there is a row to ask, so this waits
                    // for the first one; later rows come from the same read and share the
                    // positions.
                    if (!kolumner) {
                        kolumner.emplace(r, produktkolumner());
                        nrKol = r.kolumn(u"Prodnummer"_s);
                    }
                    const QString nr = r.text(nrKol).toUpper();
                    if (visa) visa(nr);
                    if (r.arNull(nrKol) || nr.trimmed().isEmpty()) {
                        ++u.hoppade;
                        return;
                    }
                    Parametrar v;
                    if (fordrojd) {
                        const Parametrar* f = fordrojda->hitta(nr);
                        if (!f) {
                            ++u.hoppade;
                            return;
                        }
                        v = *f;
                    } else {
                        v = kolumner->varden(r);
                    }
                    // The key column must hold exactly the key given to skriv. The writer compares
                    // the number the update returns with that key: if the row set "ab1" while the
                    // key was "AB1", the product would seem not to be found and would be inserted
                    // as well.
                    v[0] = nr;
                    // The order of the writer's insert columns: clientid, the product columns,
                    // then Antal and Bestallningspunkt, which start at 0 for a new product.
                    Parametrar ny{mal.klientid};
                    ny += v;
                    ny << 0.0 << 0.0;
                    w.skriv(nr, v, ny, !tomt);
                    ++u.kopierade;
                });
        // The writer still holds the rows of an unfilled batch. On a server, with 2000 rows a
        // batch, 4500 different products to update leave 500 unwritten until this call, which must
        // come before kor commits.
        w.slutfor();
    });
}

// Goes the other way from the other passes: the names are read from mal and written to kalla, so
// the transaction is on the source.
Synkutfall rattaProduktnamn(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(kalla, [&](Synkutfall& u) {
        // Picks names that sort before "1", such as an empty one; a null name is not picked, since
        // the comparison is not true for it. The list is read whole before the updates, which
        // change the very column it is chosen by.
        const Resultat r = urval(kalla,
                                 u"SELECT Prodnummer FROM Produktreg WHERE clientid = ? AND Prodnamn < ? "
                                 "ORDER BY Prodnummer NULLS FIRST"_s,
                                 {kalla.klientid, u"1"_s});
        Forberedd namn(serveranslutning(kalla),
                       u"UPDATE Produktreg SET Prodnamn = ? WHERE clientid = ? AND Prodnummer = ?"_s);
        for (int rad = 0; rad < r.antal(); ++rad) {
            const QString nr = r.text(rad, u"Prodnummer"_s);
            if (visa) visa(nr);
            const Resultat m = urval(mal,
                                     u"SELECT Prodnamn FROM Produktreg WHERE clientid = ? AND Prodnummer = ? "
                                     "LIMIT 1"_s,
                                     {mal.klientid, nr});
            // Without the product in the target there is no name to fetch, and the source row is
            // left as it is.
            if (m.tom()) {
                ++u.hoppade;
                continue;
            }
            namn.kor({m.text(0, u"Prodnamn"_s), kalla.klientid, nr});
            ++u.kopierade;
        }
    });
}

// Copies all the company's customers. Unlike product numbers, customer numbers keep their letter
// case, and only a null number is skipped, not a blank one.
Synkutfall synkaKunder(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        const QStringList namn = namnen(kundkolumner());
        Satsskrivning w(serveranslutning(mal), u"Kundreg"_s, u"Kundnummer"_s, namn, false,
                        QStringList{u"clientid"_s} + namn, mal.klientid);
        const bool tomt = tomtMal(mal, u"Kundreg"_s);
        if (!tomt) uppdateraStatistik(serveranslutning(mal), u"Kundreg"_s);
        std::optional<Kolumnlasare> kolumner;
        int nrKol = -1;
        genomga(kalla, mal, u"SELECT * FROM Kundreg WHERE clientid = ? ORDER BY Kundnummer NULLS FIRST"_s,
                {kalla.klientid}, [&](const Kallrad& r) {
                    if (!kolumner) {
                        kolumner.emplace(r, kundkolumner());
                        nrKol = r.kolumn(u"Kundnummer"_s);
                    }
                    const QString nr = r.text(nrKol);
                    if (visa) visa(nr);
                    if (r.arNull(nrKol)) {
                        ++u.hoppade;
                        return;
                    }
                    const Parametrar v = kolumner->varden(r);
                    // nr and the first value are read from the same column, so the key and the key
                    // column already agree and need no adjusting as they do for products.
                    w.skriv(nr, v, QList{QVariant(mal.klientid)} + v, !tomt);
                    ++u.kopierade;
                });
        w.slutfor();
    });
}

// Replaces row by row instead of in batches. If a number comes twice in the source, the later row
// deletes the earlier one and remains, though both are counted. Target rows whose number the
// source lacks are left alone.
Synkutfall synkaFarligtGods(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        const Resultat r =
            urval(kalla, u"SELECT * FROM farliggods WHERE clientid = ? ORDER BY prodnr NULLS FIRST"_s,
                  {kalla.klientid});
        QSqlDatabase db = serveranslutning(mal);
        Forberedd radera(db, u"DELETE FROM farliggods WHERE clientid = ? AND prodnr = ?"_s);
        Forberedd infoga(db,
                         insattningssats(u"farliggods"_s, {u"clientid"_s, u"prodnr"_s, u"amnesnr"_s,
                                                           u"amnesnamn"_s, u"farlighetskod"_s,
                                                           u"emballagetyp"_s, u"infoadress"_s, u"vikt"_s}));
        for (int rad = 0; rad < r.antal(); ++rad) {
            const QString nr = r.text(rad, u"prodnr"_s);
            if (visa) visa(nr);
            // Tested on the raw value, since the text in nr does not tell a null from an empty
            // number.
            if (r.varde(rad, u"prodnr"_s).isNull()) {
                ++u.hoppade;
                continue;
            }
            // The delete must come first: after the insert it would take the new row too, and
            // without it the old row would remain beside the new one or stand in its way.
            radera.kor({mal.klientid, nr});
            // The values follow the order of the columns named in the insert statement above; a
            // change to one must be made in the other.
            infoga.kor({mal.klientid, nr, textvarde(r, rad, u"amnesnr"_s), textvarde(r, rad, u"amnesnamn"_s),
                        textvarde(r, rad, u"farlighetskod"_s), textvarde(r, rad, u"emballagetyp"_s),
                        textvarde(r, rad, u"infoadress"_s), talvarde(r, rad, u"vikt"_s)});
            ++u.kopierade;
        }
    });
}
