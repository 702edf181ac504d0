#include "core/databas.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/programkatalog.h"
#include "oskrivbarinstallation.h"
#include "testmiljo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(Installation, DatabaslosenordSparasSkyddat) {
    QTemporaryDir dir;
    Installation inst(dir.path());
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("db.lokal");
    k.port = 5433;
    k.anvandare = QStringLiteral("brisko");
    k.losen = QStringLiteral("Hemligt=lösen;1");
    inst.sparaDatakalla(QStringLiteral("Server"), k);

    QFile f(inst.filvag());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray innehall = f.readAll();
    EXPECT_FALSE(innehall.contains("Hemligt"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{});

    const auto las = Installation(dir.path()).datakalla(QStringLiteral("server"));
    ASSERT_TRUE(las.has_value());
    EXPECT_EQ(las->host, QStringLiteral("db.lokal"));
    EXPECT_EQ(las->port, 5433);
    EXPECT_EQ(las->losen, QStringLiteral("Hemligt=lösen;1"));
    EXPECT_FALSE(inst.datakalla(QStringLiteral("Okand")).has_value());
    EXPECT_FALSE(inst.datakalla(QString()).has_value());
}

TEST(Installation, SkyddadTextTalarInteManipulation) {
    const QString skyddad = skyddaText(QStringLiteral("abc"));
    EXPECT_EQ(oppnaSkyddadText(skyddad).value_or(QString()), QStringLiteral("abc"));
    QByteArray b = QByteArray::fromBase64(skyddad.toLatin1());
    b[b.size() - 1] = char(b[b.size() - 1] ^ 1);
    EXPECT_FALSE(oppnaSkyddadText(QString::fromLatin1(b.toBase64())).has_value());
    EXPECT_FALSE(oppnaSkyddadText(QStringLiteral("inte chiffer")).has_value());
}

TEST(Installation, LosenhashKontrolleras) {
    QTemporaryDir dir;
    Installation inst(dir.path());
    EXPECT_FALSE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QString()));
    inst.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam"));
    EXPECT_TRUE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QStringLiteral("Sesam")));
    EXPECT_FALSE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QStringLiteral("sesam")));
    inst.sattHemlighet(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(inst.hemlighet(QStringLiteral("x")).value_or(QString()), QStringLiteral("y"));
}

TEST(Installation, SparningSomInteGarTalasMedFilensNamn) {
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("db.lokal");
    k.losen = QStringLiteral("hemligt");
    const std::pair<const char*, std::function<void(Installation&)>> skrivningar[] = {
        {"datakälla", [&](Installation& i) { i.sparaDatakalla(QStringLiteral("Server"), k); }},
        {"hemlighet", [](Installation& i) { i.sattHemlighet(QStringLiteral("x"), QStringLiteral("y")); }},
        {"lösenordshash",
         [](Installation& i) { i.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam")); }},
    };
    for (const auto& [vad, skriv] : skrivningar) {
        QTemporaryDir dir;
        ASSERT_TRUE(sparraInstallationsfilen(dir.path()));
        Installation inst(dir.path());
        try {
            skriv(inst);
            ADD_FAILURE() << vad << ": sparad utan fel fast filen inte kan skrivas";
        } catch (const Installationsfel& e) {
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(inst.filvag()))) << e.text().toStdString();
        }
        EXPECT_FALSE(inst.harLosenhash(QStringLiteral("huvudlosen"))) << vad;
        EXPECT_TRUE(QFileInfo(inst.filvag()).isDir()) << vad;
    }
}

// The installation's command line: the value (the data source's password, the secret) on standard input,
// the outcome in the exit status and in one line for the user.
TEST(Installation, KommandoradenSagerOmDenSparadeEllerInte) {
    const QStringList datakalla{u"--datakalla"_s, u"Server"_s,      u"--host"_s,
                                u"db.lokal"_s,    u"--anvandare"_s, u"brisko"_s};
    const QStringList hemlighet{u"--hemlighet"_s, u"WebborderKontonr"_s};
    struct Fall {
        const char* vad;
        QStringList arg;
        bool sparrad;
        int status;
        const char* utskrift; // on standard output when saved, else on standard error
    } fall[] = {
        {"datakälla", datakalla, false, 0, "Datakällan Server är sparad i "},
        {"datakälla i spärrad mapp", datakalla, true, 1, "kan inte sparas i "},
        {"hemlighet i spärrad mapp", hemlighet, true, 1, "kan inte sparas i "},
    };
    for (const Fall& f : fall) {
        QTemporaryDir dir;
        if (f.sparrad) {
            ASSERT_TRUE(sparraInstallationsfilen(dir.path()));
        }
        const Installation inst(dir.path());
        QProcess p;
        p.start(QString::fromUtf8(BRISKO_PROGRAM), QStringList{u"--katalog"_s, dir.path()} + f.arg);
        ASSERT_TRUE(p.waitForStarted()) << f.vad;
        p.write("hemligt\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000)) << f.vad;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << f.vad;
        EXPECT_EQ(p.exitCode(), f.status) << f.vad;
        const QString ut = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString fel = QString::fromLocal8Bit(p.readAllStandardError());
        const QString meddelande = f.status == 0 ? ut : fel;
        EXPECT_TRUE(meddelande.contains(QString::fromUtf8(f.utskrift) + inst.filvag()))
            << f.vad << ": " << ut.toStdString() << " | " << fel.toStdString();
        if (f.status != 0) {
            EXPECT_EQ(ut, QString()) << f.vad; // no word of a success
        } else {
            const auto k = inst.datakalla(u"Server"_s);
            ASSERT_TRUE(k.has_value()) << f.vad;
            EXPECT_EQ(k->host, u"db.lokal"_s);
            EXPECT_EQ(k->losen, u"hemligt"_s);
        }
    }
}

// Points the user's key file elsewhere for one test.
class Nyckelfil {
public:
    Nyckelfil() : fore_(qgetenv("BRISKO_NYCKELFIL")) { qputenv("BRISKO_NYCKELFIL", vag().toLocal8Bit()); }
    ~Nyckelfil() { qputenv("BRISKO_NYCKELFIL", fore_); }
    QString vag() const { return dir_.path() + QStringLiteral("/brisko/nyckel"); }

private:
    QTemporaryDir dir_;
    QByteArray fore_;
};

constexpr auto andra = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(Nyckelfil, SkapasHelOchBaraForAgaren) {
    Nyckelfil n;
    const QString skyddad = skyddaText(QStringLiteral("abc"));
    QFile f(n.vag());
    EXPECT_EQ(f.size(), 32);
    EXPECT_EQ(f.permissions() & andra, QFileDevice::Permissions{});
    // Nothing else is left beside it.
    EXPECT_EQ(QDir(QFileInfo(n.vag()).path()).entryList(QDir::Files), QStringList{QStringLiteral("nyckel")});
    EXPECT_EQ(oppnaSkyddadText(skyddad).value_or(QString()), QStringLiteral("abc"));
}

TEST(Nyckelfil, SkadadFilGerMeddelandeOmFilenOchInteAvbrott) {
    Nyckelfil n;
    QTemporaryDir katalog;
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("127.0.0.1");
    k.port = 1;
    k.losen = QStringLiteral("hemligt");
    Installation(katalog.path()).sparaDatakalla(QStringLiteral("Server"), k);
    for (const QByteArray& innehall : {QByteArray(), QByteArray("kort")}) {
        QFile f(n.vag());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(innehall);
        f.close();
        // The data layer reports it as a failing step, which the windows show; nothing is thrown past it.
        Session s;
        s.programkatalog = katalog.path();
        s.odbckalla = QStringLiteral("Server");
        const Resultat r = serverlasning(s, QStringLiteral("SELECT 1"));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.fel().contains(QDir::toNativeSeparators(n.vag()))) << r.fel().toStdString();
        EXPECT_TRUE(r.fel().contains(QStringLiteral("Ta bort filen"))) << r.fel().toStdString();
        EXPECT_THROW(skyddaText(QStringLiteral("x")), Installationsfel);
        stangAnslutningar();
    }
    // The damaged file is left for the user to look at, not silently replaced.
    EXPECT_EQ(QFile(n.vag()).size(), 4);
}

TEST(Installation, DefinieradMenOanvandbarDatakallaArEttFel) {
    QTemporaryDir katalog;
    Installation inst(katalog.path());
    Installningsfil fil;
    fil.satt(QStringLiteral("datakalla.Server.typ"), QStringLiteral("oracle"));
    fil.satt(QStringLiteral("datakalla.Trasig.host"), QStringLiteral("db.lokal")); // its type line lost
    fil.satt(QStringLiteral("datakalla.Chiffer.typ"), QStringLiteral("postgres"));
    fil.satt(QStringLiteral("datakalla.Chiffer.losen"), QStringLiteral("aW50ZSBldHQgY2hpZmZlciBhbGxz"));
    ASSERT_TRUE(fil.skriv(inst.filvag(), true));
    for (const char* namn : {"Server", "trasig", "Chiffer"})
        EXPECT_THROW(inst.datakalla(QString::fromLatin1(namn)), Installationsfel) << namn;
    // A name the installation does not define is the embedded database.
    EXPECT_FALSE(inst.datakalla(QStringLiteral("Lokal")).has_value());

    // At login: an error, and no embedded database made in its place.
    Session s;
    s.programkatalog = katalog.path();
    s.odbckalla = QStringLiteral("Server");
    const Resultat r = serverlasning(s, QStringLiteral("SELECT 1"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.fel().contains(QStringLiteral("Datakällan \"Server\""))) << r.fel().toStdString();
    EXPECT_FALSE(QFile::exists(katalog.path() + QStringLiteral("/Brisko.db")));

    // An installation.cfg that cannot be read is no empty one.
    QFile::setPermissions(inst.filvag(), QFileDevice::Permissions{});
    QFile prov(inst.filvag());
    if (prov.open(QIODevice::ReadOnly)) GTEST_SKIP() << "körs som root: filen kan läsas ändå";
    EXPECT_THROW(inst.datakalla(QStringLiteral("Lokal")), Installationsfel);
}

TEST(Filrattigheter, DataOchHemligheterBaraForAgaren) {
    QTemporaryDir dir;
    // The program folder the program makes.
    const QString katalog = dir.path() + QStringLiteral("/ny/brisko");
    ASSERT_TRUE(skapaProgramkatalog(katalog));
    EXPECT_EQ(QFile(katalog).permissions() & andra, QFileDevice::Permissions{});
    EXPECT_EQ(QFile(dir.path() + QStringLiteral("/ny")).permissions() & andra, QFileDevice::Permissions{});

    // installation.cfg, rewritten too.
    Installation inst(katalog);
    inst.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam"));
    inst.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam2"));
    EXPECT_EQ(QFile(inst.filvag()).permissions() & andra, QFileDevice::Permissions{});

    // The embedded database and its -wal and -shm files.
    Session s;
    s.programkatalog = katalog;
    s.odbckalla = QStringLiteral("Finnsinte");
    serverskrivning(s, QStringLiteral("CREATE TABLE t (a int)"));
    serverskrivning(s, QStringLiteral("INSERT INTO t VALUES (1)"));
    for (const char* fil : {"/databas/Brisko.db", "/databas/Brisko.db-wal", "/databas/Brisko.db-shm"}) {
        const QString vag = katalog + QString::fromLatin1(fil);
        ASSERT_TRUE(QFile::exists(vag)) << fil;
        EXPECT_EQ(QFile(vag).permissions() & andra, QFileDevice::Permissions{}) << fil;
    }
    stangAnslutningar();
}

TEST(Installningsfil, BevararOkandaRaderOchSkiftlage) {
    QTemporaryDir dir;
    const QString vag = dir.path() + QStringLiteral("/local.cfg");
    QFile f(vag);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ODBCSource=Brisko\r\n; kommentar\r\nLanguage=Svenska\r\n");
    f.close();
    Installningsfil fil = Installningsfil::las(vag);
    EXPECT_EQ(fil.varde(QStringLiteral("odbcsource")), QStringLiteral("Brisko"));
    fil.satt(QStringLiteral("Language"), QStringLiteral("Norsk"));
    fil.satt(QStringLiteral("Ny"), QStringLiteral("1"));
    ASSERT_TRUE(fil.skriv(vag));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ODBCSource=Brisko\r\n; kommentar\r\nLanguage=Norsk\r\nNy=1\r\n"));
}

} // namespace
