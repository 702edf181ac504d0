// A database that fails under a clerk's road: a sale, a fetch, a save, a goods receipt and a recipe batch,
// each met by a right the database login lacks, a column the database lacks, or a server connection that
// goes in the middle of the road. The clerk reads the road's own opening and what happened and what to do
// in the program's words; the database's words and code are for the log alone.
#include "../orders/test_lagradmiljo.h"
#include "app/fonsterregistrering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/ordermen.h"
#include "printing/fonster/skriv.h"
#include "purchasing/bestallningsdokument.h"
#include "recipes/fonster/recept.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTableView>
#include <atomic>
#include <gtest/gtest.h>
#include <tuple>

namespace {

enum class Vag { Forsaljning, HamtningOrder, HamtningFoljesedel, Spara, Inleverans, Sats };
enum class Satt {
    // The database login lacks a right the road needs: a server role without it, an embedded database that
    // may only be read.
    Rattighet,
    // A column the road names is renamed in the database.
    Kolumn,
    // The server ends the session while the road's transaction runs.
    Anslutning,
};

struct Fall {
    const char* namn;
    Vag vag;
    Satt satt;
    // Where the failure is forced: the table, and the column or right.
    const char* tabell;
    const char* vad;
    bool baraServer;
};

const Fall fall[] = {
    {"forsaljning_utan_ratt", Vag::Forsaljning, Satt::Rattighet, "lagerlogg", "INSERT", true},
    {"forsaljning_saknad_kolumn", Vag::Forsaljning, Satt::Kolumn, "lagerlogg", "Antal", false},
    {"forsaljning_avbruten_anslutning", Vag::Forsaljning, Satt::Anslutning, "lagerlogg", "", true},
    {"hamtning_utan_ratt", Vag::HamtningOrder, Satt::Rattighet, "Ordrar", "SELECT", true},
    {"hamtning_saknad_kolumn", Vag::HamtningOrder, Satt::Kolumn, "Ordrar", "Ordning", false},
    {"foljesedel_saknad_kolumn", Vag::HamtningFoljesedel, Satt::Kolumn, "Foljesedlar", "Ordning", false},
    {"spara_utan_ratt", Vag::Spara, Satt::Rattighet, "Ordrar", "INSERT", true},
    {"spara_saknad_kolumn", Vag::Spara, Satt::Kolumn, "Ordrar", "Markning", false},
    {"spara_avbruten_anslutning", Vag::Spara, Satt::Anslutning, "Ordrar", "", true},
    {"inleverans_utan_ratt", Vag::Inleverans, Satt::Rattighet, "lagerlogg", "INSERT", false},
    {"inleverans_saknad_kolumn", Vag::Inleverans, Satt::Kolumn, "lagerlogg", "Antal", false},
    {"inleverans_avbruten_anslutning", Vag::Inleverans, Satt::Anslutning, "lagerlogg", "", true},
    {"sats_utan_ratt", Vag::Sats, Satt::Rattighet, "satsark", "INSERT", false},
    {"sats_saknad_kolumn", Vag::Sats, Satt::Kolumn, "satsark", "exvikt", false},
    {"sats_avbruten_anslutning", Vag::Sats, Satt::Anslutning, "satsark", "", true},
};

// The opening each road gives its failure.
QString inledning(Vag v) {
    switch (v) {
    case Vag::Forsaljning:
        return u"Försäljningen kunde inte bokföras. Inget av den har sparats, och ordern finns kvar i fönstret."_s;
    case Vag::HamtningOrder:
    case Vag::HamtningFoljesedel:
        return u"Dokumentet kunde inte hämtas, och inga av dess rader har lagts till: "_s;
    case Vag::Spara:
        return u"Ordern kunde inte sparas: "_s;
    case Vag::Inleverans:
        return u"Inleveransen kunde inte göras. Inget har förts in i lagret, och beställningen finns kvar i "
               "fönstret."_s;
    case Vag::Sats:
        return u"Sats 1 kunde inte sparas"_s;
    }
    return {};
}

// What the clerk is told happened, by the way it failed.
QString slagtext(Satt s) {
    switch (s) {
    case Satt::Rattighet:
        return u"Databasanvändaren saknar behörighet"_s;
    case Satt::Kolumn:
        return u"Databasen saknar en tabell eller kolumn som programmet behöver"_s;
    case Satt::Anslutning:
        return u"Kontakten med databasen bröts"_s;
    }
    return {};
}

std::atomic<int> rollraknare{0};

class DatabasfelDb : public LagradMiljo, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        LagradMiljo::SetUp();
        registreraAllaFonster();
        pg = miljo->backend() == Backend::PostgreSQL;
        if (pg) s().receptdatabasnamn = s().databasnamn;
        skapaallarecepttabeller(s(), s().receptdatabasnamn);
        s().ftgfaktfolj = 1; // delivery notes are stored
        serie(u"Nästa bestnr"_s, 1);
        serie(u"Nästa batchnr"_s, 1);
        rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s}, {u"Penselmakarna"_s, 60});
        for (const auto& [ordning, prodnr, vikt] : {std::tuple{1, u"P1"_s, 60.0}, {2, u"P2"_s, 40.0}})
            serverskrivning(s(),
                            insattningssats(u"recept"_s, {u"receptnr"_s, u"ordning"_s, u"Receptnamn"_s,
                                                          u"Prodnr"_s, u"Vikt"_s, u"status"_s, u"lagertyp"_s,
                                                          u"Version"_s, u"SIKod"_s}),
                            {u"R1"_s, ordning, u"Grundfärg"_s, prodnr, vikt, u"Aktiv"_s, u"STD"_s,
                             u"2010-01-02"_s, u"Välj kod"_s},
                            s().receptdatabasnamn);
    }
    void TearDown() override {
        for (const char* namn : {"Beställning", "recept", "skriv", "Ordermen"})
            delete oppetFonster(QString::fromUtf8(namn), s());
        // The role's rights go with the test's database, and then the role.
        LagradMiljo::TearDown();
        if (pg && !roll.isEmpty()) pgadmin(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
    }

    // The failure forced on the database, just before the road's last step.
    void tvinga(const Fall& f) {
        const QString db = f.vag == Vag::Sats ? s().receptdatabasnamn : QString();
        const QString tabell = QString::fromUtf8(f.tabell);
        switch (f.satt) {
        case Satt::Rattighet:
            if (pg) {
                // A role with every right on the company's tables but the one the road needs.
                roll = u"brisko_fel%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++rollraknare);
                pgadmin(u"CREATE ROLE %1 NOLOGIN"_s.arg(roll));
                serverskrivning(s(), u"GRANT ALL ON ALL TABLES IN SCHEMA public TO %1"_s.arg(roll));
                serverskrivning(s(), u"GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1"_s.arg(roll));
                serverskrivning(s(),
                                u"REVOKE %1 ON %2 FROM %3"_s.arg(QString::fromUtf8(f.vad), tabell, roll));
                serverskrivning(s(), u"SET ROLE %1"_s.arg(roll));
            } else {
                serverskrivning(s(), u"PRAGMA query_only = 1"_s, {}, db);
            }
            break;
        case Satt::Kolumn:
            serverskrivning(
                s(), u"ALTER TABLE %1 RENAME COLUMN %2 TO %2_borta"_s.arg(tabell, QString::fromUtf8(f.vad)),
                {}, db);
            break;
        case Satt::Anslutning:
            // The server ends the session of the road's own connection as its write reaches the table.
            serverskrivning(s(),
                            u"CREATE FUNCTION avsluta_sessionen() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"_s);
            serverskrivning(s(), u"CREATE TRIGGER avsluta BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                                 "EXECUTE FUNCTION avsluta_sessionen()"_s.arg(tabell));
            break;
        }
    }
    void upphav(const Fall& f) {
        if (f.satt == Satt::Rattighet && !pg)
            serverskrivning(s(), u"PRAGMA query_only = 0"_s, {},
                            f.vag == Vag::Sats ? s().receptdatabasnamn : QString());
    }

    // A stored order (or delivery note) of customer 10, saved from the order window; gives its number.
    QString lagratDokument(bool foljesedel) {
        order(u"10"_s, {{u"P1"_s, u"2"_s}});
        if (foljesedel) {
            skrivut(barn<QRadioButton>(*w, folje));
        } else {
            dialogtest::svaraJa();
            klicka(barn<QPushButton>(*w, u"Spara"_s));
        }
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{});
        dialogtest::rensaVisade();
        const QString nr = kolumn(foljesedel ? u"SELECT Foljesedelnummer AS n FROM Foljesedlar"_s
                                             : u"SELECT Ordernummer AS n FROM Ordrar"_s,
                                  u"n"_s)
                               .value(0)
                               .trimmed();
        delete w;
        w = nullptr;
        oppna();
        return nr;
    }

    QWidget* bestallning() {
        auto* meny = qobject_cast<Ordermen*>(oppnaFonster(u"Ordermen"_s, s()));
        if (!meny) return nullptr;
        meny->prisregm->click();
        QWidget* b = oppetFonster(u"Beställning"_s, s());
        if (b) visaAktivt(b);
        return b;
    }
    // Runs the road up to its last step, forces the failure, takes the last step, and gives what was shown.
    QStringList kor(const Fall& f) {
        switch (f.vag) {
        case Vag::Forsaljning:
            order(u"10"_s, {{u"P1"_s, u"2"_s}});
            tvinga(f);
            dialogtest::svaraJa();
            skrivut(barn<QRadioButton>(*w, faktura));
            break;
        case Vag::HamtningOrder:
        case Vag::HamtningFoljesedel: {
            const bool folj = f.vag == Vag::HamtningFoljesedel;
            const QString nr = lagratDokument(folj);
            tvinga(f);
            hamta(*w, folj, nr);
            break;
        }
        case Vag::Spara:
            order(u"10"_s, {{u"P1"_s, u"2"_s}});
            skriv(barn<QLineEdit>(*w, u"Märkning"_s), u"Huset"_s);
            tvinga(f);
            klicka(barn<QPushButton>(*w, u"Spara"_s));
            break;
        case Vag::Inleverans: {
            QWidget* b = bestallning();
            if (!b) return {u"inget beställningsfönster"_s};
            auto* bestnr = barn<QLineEdit>(*b, u"bestnr"_s);
            const QString nummer = bestnr->text();
            skriv(barn<QLineEdit>(*b, u"levnamn"_s), u"Penselmakarna"_s);
            auto* g = barn<QTableView>(*b, u"TDBGrid1"_s);
            skrivIRutnatet(g, 0, BkProdnummer, u"P2"_s);
            skrivIRutnatet(g, 0, BkAntal, u"10"_s);
            QTest::mouseClick(barn<QPushButton>(*b, u"Spara"_s), Qt::LeftButton);
            skriv(bestnr, nummer);
            dialogtest::rensaVisade();
            tvinga(f);
            QTest::mouseClick(barn<QPushButton>(*b, u"Uppdatera"_s), Qt::LeftButton);
            break;
        }
        case Vag::Sats: {
            auto* r = qobject_cast<recept*>(oppnaFonster(u"recept"_s, s()));
            if (!r) return {u"inget receptfönster"_s};
            visaAktivt(r);
            r->Receptkod->lineEdit()->clear();
            QTest::keyClicks(r->Receptkod->lineEdit(), u"R1"_s);
            QTest::keyClick(r->Receptkod->lineEdit(), Qt::Key_Return);
            r->satsvikt->setFocus();
            r->satsvikt->clear();
            QTest::keyClicks(r->satsvikt, u"10"_s);
            QTest::keyClick(r->satsvikt, Qt::Key_Return);
            QTest::mouseClick(r->Utskrift, Qt::LeftButton);
            auto* pv = qobject_cast<::skriv*>(oppetFonster(u"skriv"_s, s()));
            if (!pv) return dialogtest::visadeTexter() << u"ingen förhandsvisning"_s;
            dialogtest::rensaVisade();
            tvinga(f);
            QTest::mouseClick(pv->utskrift, Qt::LeftButton);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            break;
        }
        }
        const QStringList visat = dialogtest::visadeTexter();
        upphav(f);
        return visat;
    }

    bool pg = false;
    QString roll;
};

TEST_P(DatabasfelDb, MeddelandetTalarProgrammetsOrd) {
    const Fall& f = GetParam();
    if (f.baraServer && !pg) GTEST_SKIP() << "sättet att tvinga felet finns bara på databasservern";
    const QStringList visat = kor(f);
    const QString inl = inledning(f.vag), slag = slagtext(f.satt);
    QString meddelande;
    for (const QString& t : visat)
        if (t.contains(inl)) meddelande = t;
    ASSERT_FALSE(meddelande.isEmpty()) << visat.join(u"\n---\n"_s).toStdString();
    EXPECT_TRUE(meddelande.contains(slag)) << meddelande.toStdString();
    for (const QString& drivarord :
         {u"ERROR:"_s, u"FATAL:"_s, u"QPSQL"_s, u"QSQLITE"_s, u"Unable to"_s, u"42501"_s, u"42703"_s,
          u"57P01"_s, u"08006"_s, QString::fromUtf8(f.vad) + u"_borta"_s})
        EXPECT_FALSE(meddelande.contains(drivarord)) << meddelande.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Vagar, DatabasfelDb, ::testing::ValuesIn(fall),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.namn); });

} // namespace
