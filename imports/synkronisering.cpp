#include "imports/synkronisering.h"

#include "core/databas.h"
#include "core/databaskatalog.h"
#include "core/installation.h"
#include "imports/forberedd.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<Session> synkmal(const Session& s, const QString& datakalla, const QString& databas,
                               QString& fel) {
    const QString namn = databas.trimmed();
    if (namn.isEmpty()) {
        fel = u"Ange målets databasnamn."_s;
        return std::nullopt;
    }
    if (namn.contains(u'/') || namn.contains(u'\\') || namn.contains(u".."_s)) {
        fel = u"Databasnamnet \"%1\" är inget giltigt namn."_s.arg(databas);
        return std::nullopt;
    }
    // An embedded target must exist: a name typed wrong would otherwise make an empty database. An older
    // installation may still keep it in the program folder until it is first opened.
    const QString fil = namn + u".db"_s;
    if (!Installation(s.programkatalog).datakalla(datakalla) &&
        !QFileInfo::exists(QDir(databaskatalog(s.programkatalog)).filePath(fil)) &&
        !QFileInfo::exists(QDir(s.programkatalog).filePath(fil))) {
        fel = u"Måldatabasen \"%1\" finns inte."_s.arg(namn);
        return std::nullopt;
    }
    Session mal = s;
    mal.odbckalla = datakalla;
    mal.databasnamn = namn;
    return mal;
}

namespace {

QVariant textvarde(const Resultat& r, int rad, const QString& k) {
    return r.harKolumn(k) ? r.text(rad, k) : QString(u""_s);
}
QVariant talvarde(const Resultat& r, int rad, const QString& k) {
    return r.harKolumn(k) ? r.tal(rad, k) : 0.0;
}
QVariant heltalvarde(const Resultat& r, int rad, const QString& k) {
    return r.harKolumn(k) ? r.heltal(rad, k) : 0;
}
QVariant beloppvarde(const Resultat& r, int rad, const QString& k) {
    return QVariant::fromValue(r.harKolumn(k) ? r.belopp(rad, k) : Money());
}

enum class Slag { Text, Tal, Heltal, Belopp, Faktor };
struct Kol {
    QString namn;
    Slag slag;
};

QVariant varde(const Resultat& r, int rad, const Kol& k) {
    switch (k.slag) {
    case Slag::Text:
        return textvarde(r, rad, k.namn);
    case Slag::Tal:
        return talvarde(r, rad, k.namn);
    case Slag::Heltal:
        return heltalvarde(r, rad, k.namn);
    case Slag::Belopp:
        return beloppvarde(r, rad, k.namn);
    case Slag::Faktor:
        return Money::franDouble(r.tal(rad, k.namn)).avrundad(3).toDouble();
    }
    return {};
}

// Writes a row of the source into the target: the columns named are updated in the target's row of the
// same company and key, the target's other columns staying; a row the target lacks is inserted with them
// (and the extra values given, for columns only a new row gets).
struct Kopiering {
    Kopiering(const Session& mal, const QString& tabell, const QString& nyckel, const QList<Kol>& kolumner,
              const QStringList& nyaKolumner = {})
        : kolumner_(kolumner) {
        QStringList satt, namn{u"clientid"_s};
        for (const Kol& k : kolumner) {
            satt << k.namn + u" = ?"_s;
            namn << k.namn;
        }
        namn << nyaKolumner;
        QSqlDatabase db = serveranslutning(mal);
        uppdatera_.emplace(
            db, u"UPDATE %1 SET %2 WHERE clientid = ? AND %3 = ?"_s.arg(tabell, satt.join(u", "_s), nyckel));
        infoga_.emplace(db, insattningssats(tabell, namn));
    }
    void skriv(const QString& klient, const QString& nyckel, const Parametrar& v,
               const Parametrar& nya = {}) {
        Parametrar p = v;
        p << klient << nyckel;
        if (uppdatera_->kor(p) > 0) return;
        Parametrar n{klient};
        n += v;
        n += nya;
        infoga_->kor(n);
    }
    QList<Kol> kolumner_;
    std::optional<Forberedd> uppdatera_, infoga_;
};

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
    Synkutfall u;
    try {
        Transaktion t(skrivs);
        planeraVarjeKorning(serveranslutning(skrivs));
        arbete(u);
        t.commit();
    } catch (const DbFel& f) {
        u.fel = f.text();
        u.kopierade = 0;
    }
    return u;
}

Resultat urval(const Session& s, const QString& sql, const Parametrar& p) {
    const Resultat r = serverlasning(s, sql, p);
    if (!r.ok()) throw DbFel(r.fel());
    return r;
}

} // namespace

Synkutfall synkaProdukter(const Session& kalla, const Session& mal, const QString& grupp,
                          const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        const Resultat r = urval(kalla,
                                 u"SELECT * FROM Produktreg WHERE clientid = ? AND Produktgrupp >= ? AND "
                                 "Produktgrupp < ? ORDER BY Prodnummer"_s,
                                 {kalla.klientid, grupp, grupp + u"zzz"_s});
        // While the delayed prices are in use, each product is copied from its delayed record.
        const bool fordrojd = kalla.fordrojdsok == u"Ja"_s;
        Kopiering k(mal, u"Produktreg"_s, u"Prodnummer"_s, produktkolumner(),
                    {u"Antal"_s, u"Bestallningspunkt"_s});
        for (int rad = 0; rad < r.antal(); ++rad) {
            const QString nr = r.text(rad, u"Prodnummer"_s).toUpper();
            if (visa) visa(nr);
            if (r.varde(rad, u"Prodnummer"_s).isNull() || nr.trimmed().isEmpty()) {
                ++u.hoppade;
                continue;
            }
            Resultat kallrad = r;
            int i = rad;
            if (fordrojd) {
                kallrad =
                    urval(kalla, u"SELECT * FROM fordrojd WHERE clientid = ? AND Prodnummer = ? LIMIT 1"_s,
                          {kalla.klientid, nr});
                i = 0;
                if (kallrad.tom()) {
                    ++u.hoppade;
                    continue;
                }
            }
            Parametrar v;
            for (const Kol& kol : produktkolumner())
                v << varde(kallrad, i, kol);
            v[0] = nr;
            k.skriv(mal.klientid, nr, v, {0.0, 0.0});
            ++u.kopierade;
        }
    });
}

Synkutfall rattaProduktnamn(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(kalla, [&](Synkutfall& u) {
        const Resultat r = urval(kalla,
                                 u"SELECT Prodnummer FROM Produktreg WHERE clientid = ? AND Prodnamn < ? "
                                 "ORDER BY Prodnummer"_s,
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
            if (m.tom()) {
                ++u.hoppade;
                continue;
            }
            namn.kor({m.text(0, u"Prodnamn"_s), kalla.klientid, nr});
            ++u.kopierade;
        }
    });
}

Synkutfall synkaKunder(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        const Resultat r =
            urval(kalla, u"SELECT * FROM Kundreg WHERE clientid = ? ORDER BY Kundnummer"_s, {kalla.klientid});
        Kopiering k(mal, u"Kundreg"_s, u"Kundnummer"_s, kundkolumner());
        for (int rad = 0; rad < r.antal(); ++rad) {
            const QString nr = r.text(rad, u"Kundnummer"_s);
            if (visa) visa(nr);
            if (r.varde(rad, u"Kundnummer"_s).isNull()) {
                ++u.hoppade;
                continue;
            }
            Parametrar v;
            for (const Kol& kol : kundkolumner())
                v << varde(r, rad, kol);
            k.skriv(mal.klientid, nr, v);
            ++u.kopierade;
        }
    });
}

Synkutfall synkaFarligtGods(const Session& kalla, const Session& mal, const Synkvisning& visa) {
    return kor(mal, [&](Synkutfall& u) {
        const Resultat r =
            urval(kalla, u"SELECT * FROM farliggods WHERE clientid = ? ORDER BY prodnr"_s, {kalla.klientid});
        QSqlDatabase db = serveranslutning(mal);
        Forberedd radera(db, u"DELETE FROM farliggods WHERE clientid = ? AND prodnr = ?"_s);
        Forberedd infoga(db,
                         insattningssats(u"farliggods"_s, {u"clientid"_s, u"prodnr"_s, u"amnesnr"_s,
                                                           u"amnesnamn"_s, u"farlighetskod"_s,
                                                           u"emballagetyp"_s, u"infoadress"_s, u"vikt"_s}));
        for (int rad = 0; rad < r.antal(); ++rad) {
            const QString nr = r.text(rad, u"prodnr"_s);
            if (visa) visa(nr);
            if (r.varde(rad, u"prodnr"_s).isNull()) {
                ++u.hoppade;
                continue;
            }
            radera.kor({mal.klientid, nr});
            infoga.kor({mal.klientid, nr, textvarde(r, rad, u"amnesnr"_s), textvarde(r, rad, u"amnesnamn"_s),
                        textvarde(r, rad, u"farlighetskod"_s), textvarde(r, rad, u"emballagetyp"_s),
                        textvarde(r, rad, u"infoadress"_s), talvarde(r, rad, u"vikt"_s)});
            ++u.kopierade;
        }
    });
}
