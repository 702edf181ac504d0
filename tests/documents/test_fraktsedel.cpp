// The freight bill with dangerous goods: the goods and the delivery address from the company's local file,
// read once for both copies; entries by ADR code, description and packaging; page breaks with "Sida n"; the
// two copies on the dangerous-goods printer.
#include "core/foretagsfil.h"
#include "documents/fraktsedel.h"
#include "dokumentmiljo.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the freight bill in two stages: fraktposter turns cart rows and the company's local file
// into entries, and skrivfraktsedel lays entries out on pages. The layout tests pass entries
// directly and need no file, while the lookup tests first call skapafil and then add goods with
// gods, both of which go through kor to the file that foretagsfilvag names for the session. The
// last test runs the whole chain through skrivfarliggodsfrakt, which chooses the printer and
// prints both copies.
class FraktsedelDb : public DokumentDb {
protected:
    // The installation's local file with its two tables; Farliggods carries the company key.
    void skapafil() {
        // SQLite creates a missing database file when it is opened but not a missing folder, so
        // the folder has to exist before the first kor.
        QDir(s().programkatalog).mkpath(u"data"_s);
        // Column names with a hyphen must stand in double quotes, or SQL reads the hyphen as a
        // minus sign.
        kor(u"CREATE TABLE Farliggods (ClientID TEXT, Prodnummer TEXT, bruttovikt REAL, embnamn TEXT, Embtyp "
            u"TEXT, "
            "\"adr-klass\" TEXT, \"adr-ämnnr\" TEXT, \"adr-farliggrad\" TEXT, \"adr-grupp\" TEXT, \"Adr-namn\" TEXT)"_s);
        kor(u"CREATE TABLE Levadress (Ordernummer TEXT, levadress1 TEXT, levadress2 TEXT, levadress3 TEXT)"_s);
    }
    void kor(const QString& sql, const QVariantList& p = {}) {
        {
            // The inner block makes the query and the connection object go out of scope before
            // removeDatabase; Qt warns that the connection is still in use if either is alive at
            // that point. Removing it frees the name testfil for the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"testfil"_s);
            db.setDatabaseName(foretagsfilvag(s()));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : p)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase(u"testfil"_s);
    }
    void gods(const QString& nr, double vikt, const QString& emb, const QString& klass, const QString& namn,
              const QString& klient = u"TEST"_s) {
        // The two middle parts of the code are fixed at 31 and c, so class 3 gives 331c. The other
        // two columns are left out and stay null.
        kor(u"INSERT INTO Farliggods (ClientID, Prodnummer, bruttovikt, embnamn, \"adr-klass\", "
            u"\"adr-ämnnr\", "
            "\"adr-farliggrad\", \"Adr-namn\") VALUES (?, ?, ?, ?, ?, '31', 'c', ?)"_s,
            {klient, nr, vikt, emb, klass, namn});
    }
    Dokument fraktsedel(const QList<Fraktpost>& poster, const Levadressrader& lev = {}) {
        Dokumenthuvud h = huvud();
        h.kopiatext = u"Original"_s;
        const QList<Dokument> d =
            skriv([&](Skrivare& p) { EXPECT_TRUE(skrivfraktsedel(s(), p, h, poster, lev)); });
        EXPECT_EQ(d.size(), 1);
        return d.value(0);
    }
};

TEST_F(FraktsedelDb, PosterUrForetagsfilen) {
    skapafil();
    gods(u"LACK1"_s, 12.5, u"Dunk"_s, u"3"_s, u"Färg"_s);
    gods(u"LACK2"_s, 5, u"Dunk"_s, u"3"_s, u"Färg"_s);
    gods(u"LACK3"_s, 200, u"Fat"_s, u"3"_s, u"Färg"_s);
    gods(u"UTANKLASS"_s, 1, u"Burk"_s, u""_s, u"Ofarlig"_s);
    gods(u"ANNAN"_s, 1, u"Dunk"_s, u"8"_s, u"Annat bolag"_s, u"ANNAT"_s);
    gods(u"12345678901234567"_s, 1, u"Dunk"_s, u"3"_s, u"Lång"_s);
    rad(u"LACK1"_s, u"Lack"_s, 3);
    // The lower-case number must find the same goods as LACK1, so its quantity is added to that
    // entry.
    rad(u"lack1"_s, u"Lack igen"_s, 1);
    rad(u"LACK2"_s, u"Lack 2"_s, 2);
    rad(u"LACK3"_s, u"Fat"_s, 1);
    // The last three rows must not yield entries: one has no class, one belongs to another company
    // key, and one has a 17-character number, which makes it a text row even though the file holds
    // goods under it.
    rad(u"UTANKLASS"_s, u"Ofarlig"_s, 1);
    rad(u"ANNAN"_s, u"Annat"_s, 1);
    rad(u"12345678901234567"_s, u"Textrad"_s, 1);
    const QList<Fraktpost> p = fraktposter(s(), lasdokumentrader(s(), false));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].adrkod, u"331c"_s);
    EXPECT_EQ(p[0].emballage, u"Dunk"_s);
    // Dunk gathers 3 + 1 of LACK1 and 2 of LACK2, 6 in all, weighing 4 * 12.5 + 2 * 5 = 60. LACK3
    // shares code and description but is packed in Fat, so it forms its own entry.
    EXPECT_DOUBLE_EQ(p[0].antal, 6);
    EXPECT_DOUBLE_EQ(p[0].vikt, 4 * 12.5 + 2 * 5);
    EXPECT_EQ(p[1].emballage, u"Fat"_s);
    kor(u"INSERT INTO Levadress VALUES ('5001', 'Bygget', 'Väg 1', 'Målarby'), ('5002', '', 'Väg 2', 'Ort')"_s);
    EXPECT_EQ(lokallevadress(s(), u"5001"_s).rad1, u"Bygget"_s);
    EXPECT_TRUE(lokallevadress(s(), u"5002"_s).rad1.isEmpty());
    // An unknown order and an order with an empty first line both come back with an empty rad1.
    EXPECT_TRUE(lokallevadress(s(), u"9999"_s).rad1.isEmpty());
}

TEST_F(FraktsedelDb, UtanForetagsfilIngaPoster) {
    rad(u"LACK1"_s, u"Lack"_s, 3);
    // The file was not created here, so the lookup must end in an empty list rather than an error.
    EXPECT_TRUE(fraktposter(s(), lasdokumentrader(s(), false)).isEmpty());
    // A database name that is not a plain file name never reaches outside the folder data.
    s().databasnamn = u"../hemligt"_s;
    EXPECT_TRUE(foretagsfilvag(s()).isEmpty());
}

TEST_F(FraktsedelDb, RaderVikterOchLeveransadress) {
    const QList<Fraktpost> p{{u"331c"_s, u"Färg"_s, u"Dunk"_s, 37.5, 3},
                             {u"8"_s, u"Frätande"_s, u"Burk"_s, 0.4, 1}};
    const Dokument d = fraktsedel(p, {u"Bygget"_s, u"Väg 1"_s, u"Målarby"_s});
    EXPECT_EQ(texterVid(d, 1, 150, 8), QStringList{u"Ordernr: 0001234"_s});
    EXPECT_EQ(texterVid(d, 1, 20, 42), QStringList{u"Lev.Adress: "_s});
    EXPECT_EQ(texterVid(d, 1, 40, 52), QStringList{u"Målarby"_s});
    EXPECT_EQ(texterVid(d, 1, 135, 100), QStringList{u"Förpack."_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(106)), QStringList{u"Färg"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(106)), QStringList{u"331c"_s});
    EXPECT_EQ(texterVid(d, 1, tw(133), tw(106)), QStringList{u"3st"_s});
    EXPECT_EQ(texterVid(d, 1, tw(139), tw(106)), QStringList{u"Dunk"_s});
    EXPECT_NEAR(hogerkant(*hitta(d, u"37,5kg"_s)), tw(170), 0.03);
    // A weight below one prints without its leading zero, so 0.4 becomes ",4kg".
    EXPECT_NEAR(hitta(d, u",4kg"_s)->pos.y(), tw(110), 0.01);
    // The total 8 mm under the last entry's step.
    EXPECT_NEAR(hitta(d, u"37,9kg"_s)->pos.y(), tw(122), 0.01);
    EXPECT_EQ(texterVid(d, 1, tw(155), tw(248)), QStringList{u"Original"_s});
    EXPECT_EQ(texterVid(d, 1, tw(155), tw(252)), QStringList{u"Handläggare Eva"_s});
    EXPECT_EQ(texterVid(d, 1, tw(90), tw(252)), QStringList{u"Sida 1"_s});
    EXPECT_EQ(texterVid(d, 1, 20, 1), QStringList{u"Färghuset AB"_s});
    s().ftgfortryckbankgiro = 1;
    EXPECT_FALSE(hitta(fraktsedel(p), u"Färghuset AB"_s));
}

TEST_F(FraktsedelDb, LangBeskrivningBrytsVidBlanksteg) {
    const QString lang = u"Färg, brandfarlig, innehåller lösningsmedel av flera slag som avdunstar"_s;
    const Dokument d = fraktsedel({{u"3"_s, lang, u"Dunk"_s, 1, 1}, {u"3"_s, u"Kort"_s, u"Dunk"_s, 1, 1}});
    QList<Ritpost> rader;
    // The height condition drops the address and heading lines above the entries, which share the
    // left margin. Texts further down may still follow, hence at least three lines and not exactly
    // three.
    for (const Ritpost& p : d.texter(1))
        if (nara(p.pos.x(), tw(20)) && p.pos.y() > 100) rader << p;
    ASSERT_GE(rader.size(), 3);
    // Joining the two lines restores the full description because the blank at the break stays at
    // the end of the first one. That blank is trimmed before the width is measured, so it does not
    // count against the limit.
    EXPECT_EQ(rader[0].text + rader[1].text, lang);
    EXPECT_TRUE(rader[0].text.endsWith(u' '));
    EXPECT_LE(textbreddMm(rader[0].text.trimmed(), rader[0].typsnitt), twipsTillMm(5220));
    EXPECT_NEAR(rader[1].pos.y(), tw(110), 0.01);
    EXPECT_EQ(rader[2].text, u"Kort"_s);
    EXPECT_NEAR(rader[2].pos.y(), tw(114), 0.01);
}

TEST_F(FraktsedelDb, TjugoniopposterFyllerForstaSidan) {
    QList<Fraktpost> p;
    for (int i = 1; i <= 30; ++i)
        p.append({u"3"_s, u"Ämne %1"_s.arg(i), u"Dunk"_s, 1, 1});
    // The 29th entry stands at 106 + 28 * 4 = 218 mm and triggers the break itself. With 29
    // entries page 2 therefore has no entry but still carries the copy label, and with 30 the last
    // entry opens it at 106 mm.
    for (int antalPoster : {29, 30}) {
        const Dokument d = fraktsedel(p.mid(0, antalPoster));
        ASSERT_EQ(d.antalsidor(), 2);
        EXPECT_NEAR(hitta(d, u"Ämne 29"_s, 1)->pos.y(), tw(218), 0.01);
        EXPECT_EQ(texterVid(d, 1, tw(90), tw(252)), QStringList{u"Sida 1"_s});
        EXPECT_EQ(texterVid(d, 2, tw(90), tw(252)), QStringList{u"Sida 2"_s});
        EXPECT_EQ(texterVid(d, 2, 150, 8), QStringList{u"Nummer: 0001234"_s});
        EXPECT_EQ(texterVid(d, 2, 130, 100), QStringList{u"Förpack."_s});
        EXPECT_FALSE(hitta(d, u"Färghuset AB"_s, 2));
        EXPECT_FALSE(hitta(d, u"Original"_s, 1));
        EXPECT_TRUE(hitta(d, u"Original"_s, 2));
        if (antalPoster == 30) {
            EXPECT_NEAR(hitta(d, u"Ämne 30"_s, 2)->pos.y(), tw(106), 0.01);
        }
    }
}

TEST_F(FraktsedelDb, TvaKopiorPaFarligtgodsskrivaren) {
    s().skrivarefarliggods = 3;
    {
        // The block ends the first recording before the second one starts, so the two prints are
        // counted separately.
        Inspelning insp;
        skrivfarliggodsfrakt(s(), huvud()); // an empty cart prints nothing and selects no printer
        EXPECT_TRUE(insp.dokument.isEmpty());
        EXPECT_EQ(s().aktivskrivare, 0);
    }
    // One ordinary item is enough to print both copies: there are no dangerous goods to list, and
    // the total reads ",0kg".
    rad(u"VANLIG"_s, u"Utan farligt gods"_s, 2);
    Inspelning insp;
    skrivfarliggodsfrakt(s(), huvud());
    ASSERT_EQ(insp.dokument.size(), 2);
    EXPECT_EQ(s().aktivskrivare, 3);
    EXPECT_TRUE(hitta(insp.dokument[0], u"Original"_s));
    EXPECT_TRUE(hitta(insp.dokument[1], u"Kopia "_s));
    for (const Dokument& d : insp.dokument) {
        EXPECT_TRUE(hitta(d, u",0kg"_s));
        // The number here is 5001, whereas skrivfraktsedel called directly with the same kind of
        // header prints 1234.
        EXPECT_TRUE(hitta(d, u"Ordernr: 0005001"_s));
    }
}

} // namespace
