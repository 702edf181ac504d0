/*
 * Tests how an installation's settings are stored and read back: data sources, secrets and
 * password hashes in installation.cfg, the key file that protected texts depend on, and the source
 * named in local.cfg. Some tests call Installation, Installningsfil and the protection functions
 * directly. Others start the program as a child process through kor, then check its exit status,
 * its output and the files it left. The tests work in temporary folders, but the key file's place
 * is process-wide state in the environment, which Nyckelfil swaps for the length of a test. Tests
 * that reach a database end by closing the data layer's connections.
 */
#include "core/databas.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/installningsfiler.h"
#include "core/programkatalog.h"
#include "core/session.h"
#include "oskrivbarinstallation.h"
#include "testmiljo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

// Saves through one object and reads through a second one on the same folder, so the values must
// have gone by way of the file and not come from memory.
TEST(Installation, DatabaslosenordSparasSkyddat) {
    QTemporaryDir dir;
    Installation inst(dir.path());
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("db.lokal");
    k.port = 5433;
    k.anvandare = QStringLiteral("brisko");
    // Chosen to be awkward in a file of key=value lines: it holds the separator itself, the
    // semicolon that starts a comment line, and a letter outside ASCII. It must come back whole.
    k.losen = QStringLiteral("Hemligt=lösen;1");
    inst.sparaDatakalla(QStringLiteral("Server"), k);

    QFile f(inst.filvag());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray innehall = f.readAll();
    // Looks for the ASCII beginning alone, so the check does not hang on how the ö would have been
    // encoded.
    EXPECT_FALSE(innehall.contains("Hemligt"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{});

    // The source was saved as "Server" and is asked for as "server": names are matched without
    // regard to case.
    const auto las = Installation(dir.path()).datakalla(QStringLiteral("server"));
    ASSERT_TRUE(las.has_value());
    EXPECT_EQ(las->host, QStringLiteral("db.lokal"));
    EXPECT_EQ(las->port, 5433);
    EXPECT_EQ(las->losen, QStringLiteral("Hemligt=lösen;1"));
    // An unknown name and an empty one give no value instead of an exception. A source that is
    // defined but cannot be used throws, as a later test shows.
    EXPECT_FALSE(inst.datakalla(QStringLiteral("Okand")).has_value());
    EXPECT_FALSE(inst.datakalla(QString()).has_value());
}

TEST(Installation, SkyddadTextTalarInteManipulation) {
    const QString skyddad = skyddaText(QStringLiteral("abc"));
    EXPECT_EQ(oppnaSkyddadText(skyddad).value_or(QString()), QStringLiteral("abc"));
    // Flips the lowest bit of the last byte, so that 0x41 would become 0x40, and encodes again.
    // The result is still proper base64 of the same length, so the refusal has to come from a
    // check of the content and not from the decoding.
    QByteArray b = QByteArray::fromBase64(skyddad.toLatin1());
    b[b.size() - 1] = char(b[b.size() - 1] ^ 1);
    EXPECT_FALSE(oppnaSkyddadText(QString::fromLatin1(b.toBase64())).has_value());
    EXPECT_FALSE(oppnaSkyddadText(QStringLiteral("inte chiffer")).has_value());
}

TEST(Installation, LosenhashKontrolleras) {
    QTemporaryDir dir;
    Installation inst(dir.path());
    // With no hash set yet, even an empty password must be refused; otherwise a new installation
    // would let anyone through who left the box blank.
    EXPECT_FALSE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QString()));
    inst.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam"));
    EXPECT_TRUE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QStringLiteral("Sesam")));
    // Differs from the password that was set in the case of one letter: unlike source names,
    // passwords are compared with case.
    EXPECT_FALSE(inst.kontrolleraLosen(QStringLiteral("huvudlosen"), QStringLiteral("sesam")));
    inst.sattHemlighet(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(inst.hemlighet(QStringLiteral("x")).value_or(QString()), QStringLiteral("y"));
}

TEST(Installation, SparningSomInteGarTalasMedFilensNamn) {
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("db.lokal");
    k.losen = QStringLiteral("hemligt");
    // The three ways of writing to installation.cfg, wrapped as functions so that one loop can put
    // the same demands on each. The first member only labels a failure.
    const std::pair<const char*, std::function<void(Installation&)>> skrivningar[] = {
        {"datakälla", [&](Installation& i) { i.sparaDatakalla(QStringLiteral("Server"), k); }},
        {"hemlighet", [](Installation& i) { i.sattHemlighet(QStringLiteral("x"), QStringLiteral("y")); }},
        {"lösenordshash",
         [](Installation& i) { i.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam")); }},
    };
    for (const auto& [vad, skriv] : skrivningar) {
        QTemporaryDir dir;
        // Puts a folder where installation.cfg would be, so that the write fails whichever user
        // runs the test; removed permissions would not stop root.
        ASSERT_TRUE(sparraInstallationsfilen(dir.path()));
        Installation inst(dir.path());
        try {
            skriv(inst);
            // Reached only when the write returned normally. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << vad << ": sparad utan fel fast filen inte kan skrivas";
        } catch (const Installationsfel& e) {
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(inst.filvag()))) << e.text().toStdString();
        }
        // After the failed write the object must not answer as if the hash had been kept. In the
        // other two rounds no hash was ever given, so the answer is the same.
        EXPECT_FALSE(inst.harLosenhash(QStringLiteral("huvudlosen"))) << vad;
        // The obstacle must still stand: a save may not clear away what it finds in the file's
        // place.
        EXPECT_TRUE(QFileInfo(inst.filvag()).isDir()) << vad;
    }
}

// Keeps a file that cannot be opened (nullopt) apart from an empty one (an empty array), so that a
// comparison before and after also notices a file that was created or removed.
std::optional<QByteArray> innehall(const QString& vag) {
    QFile f(vag);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// Runs the program's command line on the program folder, the value on standard input.
struct Korning {
    // Stays at -1 when the program did not start, did not finish in time or crashed. The tests
    // expect 0 or 1, so each of these fails the status check.
    int status = -1;
    QString ut, fel;
};
Korning kor(const QString& katalog, const QStringList& arg, const QByteArray& in) {
    QProcess p;
    p.start(QString::fromUtf8(BRISKO_PROGRAM), QStringList{u"--katalog"_s, katalog} + arg);
    Korning k;
    if (!p.waitForStarted()) return k;
    p.write(in);
    // Tells the program that its input has ended. Without it, a program that reads to the end of
    // standard input would wait until the time limit.
    p.closeWriteChannel();
    // The limit is 60000 ms. On an early return the outputs stay empty, and the QProcess
    // destructor kills a child that is still running.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return k;
    k.status = p.exitCode();
    k.ut = QString::fromLocal8Bit(p.readAllStandardOutput());
    k.fel = QString::fromLocal8Bit(p.readAllStandardError());
    return k;
}

// The installation's command line: the value (the data source's password, the secret) on standard input,
// the outcome in the exit status and in one line for the user. A data source is saved in installation.cfg
// and named in local.cfg, so that the next start uses it; the other lines of a workstation's local.cfg stay
// as they are, and when either file cannot be written neither is changed.
TEST(Installation, KommandoradenSagerOmDenSparadeEllerInte) {
    const QStringList datakalla{u"--datakalla"_s, u"Server"_s,      u"--host"_s,
                                u"db.lokal"_s,    u"--anvandare"_s, u"brisko"_s};
    const QStringList hemlighet{u"--hemlighet"_s, u"WebborderKontonr"_s};
    // A workstation's own local.cfg in the code page, one line ended by a line feed alone, two lines that
    // name a source, and a last line with no line feed.
    const QByteArray egen("Language=2\r\nODBCSource=Gammal\r\nDatabasename=Butik\r\nKommentar=F\xe4rg\n"
                          "2024-03-12 10:00\r\nODBCSource  Annan\r\n; sist");
    // What saving "Server" makes of the text above: the first ODBCSource line gets the new name
    // where it stands, and the second, written with blanks instead of an equals sign, is dropped
    // so that it cannot name another source. The code page byte \xe4, the line ended by a line
    // feed alone and the unended last line come through byte for byte.
    const QByteArray egenEfter("Language=2\r\nODBCSource=Server\r\nDatabasename=Butik\r\nKommentar=F\xe4rg\n"
                               "2024-03-12 10:00\r\n; sist");
    const QByteArray installation("webbadress=https://butik.example\r\n");
    // A null array, not merely an empty one. The loop tells the two apart with isNull, so a row
    // that wants an empty file must give a non-null array.
    const QByteArray ingen; // no file
    struct Fall {
        const char* vad;
        QStringList arg;
        const char* sparrad; // the file a folder stands in place of
        QByteArray installationFore, localFore;
        int status;
        const char* utskrift;  // on standard output when saved, else on standard error
        // Null when the message names no file, as for the name that is refused; then the text
        // alone is looked for.
        const char* filen;     // whose path follows the text
        QByteArray localEfter; // when saved
    } fall[] = {
        {"datakälla i ny mapp", datakalla, nullptr, ingen, ingen, 0, "Datakällan Server är sparad i ",
         "installation.cfg", "ODBCSource=Server\r\n"},
        {"datakälla bredvid arbetsplatsens local.cfg", datakalla, nullptr, installation, egen, 0,
         "(ODBCSource=Server i ", "local.cfg", egenEfter},
        {"datakälla i spärrad mapp", datakalla, "installation.cfg", ingen, egen, 1, "kan inte sparas i ",
         "installation.cfg", ingen},
        {"datakälla, local.cfg spärrad, ny mapp", datakalla, "local.cfg", ingen, ingen, 1,
         "kan inte sparas i ", "local.cfg", ingen},
        {"datakälla, local.cfg spärrad", datakalla, "local.cfg", installation, ingen, 1, "kan inte sparas i ",
         "local.cfg", ingen},
        {"datakälla med för långt namn", QStringList{u"--datakalla"_s, u"Butikens_nya_datakalla"_s}, nullptr,
         installation, egen, 1, "\"Butikens_nya_datakalla\" går inte att använda", nullptr, ingen},
        {"hemlighet i spärrad mapp", hemlighet, "installation.cfg", ingen, ingen, 1, "kan inte sparas i ",
         "installation.cfg", ingen},
    };
    for (const Fall& f : fall) {
        QTemporaryDir dir;
        // A subfolder that does not exist yet, so that a row can try the command on a folder the
        // program has to make itself.
        const QString katalog = dir.path() + u"/brisko"_s;
        const Installation inst(katalog);
        const QString local = katalog + u"/local.cfg"_s;
        // Counts null data as done and touches nothing. A row must therefore leave the contents
        // null for the file it blocks: opening the folder in its place for writing would fail and
        // end the test.
        const auto skriv = [](const QString& vag, const QByteArray& data) {
            QFile fil(vag);
            return data.isNull() || (fil.open(QIODevice::WriteOnly) && fil.write(data) == data.size());
        };
        // Makes the folder only when a row puts something in it. The first row has neither files
        // nor a blocked name, so there the program starts with no folder at all.
        if (f.sparrad || !f.installationFore.isNull() || !f.localFore.isNull()) {
            ASSERT_TRUE(QDir().mkpath(katalog));
        }
        if (f.sparrad) {
            ASSERT_TRUE(sparraFil(katalog, QString::fromLatin1(f.sparrad))) << f.vad;
        }
        ASSERT_TRUE(skriv(inst.filvag(), f.installationFore)) << f.vad;
        ASSERT_TRUE(skriv(local, f.localFore)) << f.vad;

        // The value is given with a line feed after it, as if typed. The password read back below
        // is "hemligt", so the line ending must not become part of it.
        const Korning k = kor(katalog, f.arg, "hemligt\n");
        EXPECT_EQ(k.status, f.status) << f.vad << ": " << k.fel.toStdString();
        const QString meddelande = f.status == 0 ? k.ut : k.fel;
        const QString vag = f.filen ? katalog + u'/' + QString::fromLatin1(f.filen) : QString();
        // Text and path are joined before the search, so they must stand next to each other in the
        // message. For the first row that is "Datakällan Server är sparad i " followed directly by
        // the path of installation.cfg.
        EXPECT_TRUE(meddelande.contains(QString::fromUtf8(f.utskrift) + vag))
            << f.vad << ": " << k.ut.toStdString() << " | " << k.fel.toStdString();
        if (f.status != 0) {
            EXPECT_EQ(k.ut, QString()) << f.vad; // no word of a success
            // Nothing saved: each file as it stood.
            const auto som = [](const QByteArray& fore) {
                return fore.isNull() ? std::nullopt : std::optional(fore);
            };
            // As a string_view the name is compared by its characters and not by its address. The
            // empty text stands for no blocked file and equals neither name, so both files are
            // then checked.
            const std::string_view sparrad = f.sparrad ? f.sparrad : "";
            if (sparrad != "installation.cfg") {
                EXPECT_EQ(innehall(inst.filvag()), som(f.installationFore)) << f.vad;
            }
            if (sparrad != "local.cfg") {
                EXPECT_EQ(innehall(local), som(f.localFore)) << f.vad;
            }
            continue;
        }
        if (f.arg.first() != u"--datakalla"_s) continue;
        EXPECT_EQ(innehall(local), std::optional(f.localEfter)) << f.vad;
        // The line that was in installation.cfg from the start must still be there beside the new
        // data source.
        if (!f.installationFore.isNull()) {
            EXPECT_EQ(Installningsfil::las(inst.filvag()).varde(u"webbadress"_s), u"https://butik.example"_s)
                << f.vad;
        }
        // The next start: the workstation's settings name the source, and it is the one defined.
        Session s;
        // Must be set before laslocalcfg, which finds local.cfg through the session's program
        // folder.
        s.programkatalog = katalog;
        laslocalcfg(s);
        EXPECT_EQ(s.odbckalla, u"Server"_s) << f.vad;
        // This object was made before the child process wrote the file, so the lookup has to read
        // what is on disk now.
        const auto kalla = inst.datakalla(s.odbckalla);
        ASSERT_TRUE(kalla.has_value()) << f.vad;
        EXPECT_EQ(kalla->typ, Backend::PostgreSQL);
        EXPECT_EQ(kalla->host, u"db.lokal"_s);
        EXPECT_EQ(kalla->losen, u"hemligt"_s);
    }
}

// What the shared-server section of the README has a new shop do: the command on a new program folder, then
// the program's start. The start reaches the server, not the embedded database.
TEST(KommandoradDb, NyMappStartarMotServern) {
    if (testbackend() != Backend::PostgreSQL) GTEST_SKIP() << "körs mot PostgreSQL";
    const QString env = qEnvironmentVariable("BRISKO_TEST_PG");
    // Splits host from port at the last colon: "localhost:5432" gives left(9) = "localhost" and
    // mid(10) = "5432". Taking the last one leaves colons inside an IPv6 address with the host.
    const qsizetype kolon = env.lastIndexOf(u':');
    QTemporaryDir dir;
    const QString katalog = dir.path() + u"/brisko"_s;
    // The lone line feed on standard input is an empty password.
    const Korning k = kor(katalog,
                          {u"--datakalla"_s, u"Brisko"_s, u"--host"_s, env.left(kolon), u"--port"_s,
                           env.mid(kolon + 1), u"--anvandare"_s, u"postgres"_s},
                          "\n");
    ASSERT_EQ(k.status, 0) << k.fel.toStdString();

    Session s;
    s.programkatalog = katalog;
    laslocalcfg(s);
    // The command stored a source but no database name, so the test names the one a PostgreSQL
    // server normally has from the beginning.
    s.databasnamn = u"postgres"_s;
    const Resultat r = serverlasning(s, u"SELECT version() AS v"_s);
    ASSERT_TRUE(r.ok()) << r.fel().toStdString();
    EXPECT_TRUE(r.text(0, u"v"_s).startsWith(u"PostgreSQL"_s)) << r.text(0, u"v"_s).toStdString();
    // The embedded database is kept under this folder. Its absence shows that the start did not
    // fall back on a local file.
    EXPECT_FALSE(QFileInfo::exists(katalog + u"/databas"_s));
    stangAnslutningar();
}

// Points the user's key file elsewhere for one test.
class Nyckelfil {
public:
    // The old value is fetched in the initializer list, before the body overwrites it. The members
    // are complete by then, so vag() can already use dir_.
    Nyckelfil() : fore_(qgetenv("BRISKO_NYCKELFIL")) { qputenv("BRISKO_NYCKELFIL", vag().toLocal8Bit()); }
    ~Nyckelfil() { qputenv("BRISKO_NYCKELFIL", fore_); }
    // The subfolder "brisko" is not made here, so the code that creates the key must also create
    // the folder for it.
    QString vag() const { return dir_.path() + QStringLiteral("/brisko/nyckel"); }

private:
    QTemporaryDir dir_;
    QByteArray fore_;
};

// Every permission bit for group and others. A file's permissions masked with it must come out
// empty for the file to be the owner's alone.
constexpr auto andra = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(Nyckelfil, SkapasHelOchBaraForAgaren) {
    Nyckelfil n;
    // Protecting a text is what creates the key file, so this has to come before the file is
    // looked at.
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
    // Done while the key is still whole: it creates the key file and stores a password that needs
    // it. The loop then damages the key under a source that is otherwise in order.
    Installation(katalog.path()).sparaDatakalla(QStringLiteral("Server"), k);
    // Two kinds of damage: a file of 0 bytes and one of 4, against the 32 of a whole key.
    for (const QByteArray& innehall : {QByteArray(), QByteArray("kort")}) {
        QFile f(n.vag());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(innehall);
        // Closing writes the buffered bytes out, so that the code under test meets the damaged
        // file and not the old one.
        f.close();
        // The data layer reports it as a failing step, which the windows show; nothing is thrown past it.
        Session s;
        s.programkatalog = katalog.path();
        s.odbckalla = QStringLiteral("Server");
        const Resultat r = serverlasning(s, QStringLiteral("SELECT 1"));
        EXPECT_FALSE(r.ok());
        // The key file must be named in the error. A connection that merely failed would also give
        // a result that is not ok, but without this path.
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
    // Three sources that are defined but unusable: a type the program does not know, a host with
    // no type, and a password that cannot be opened. Each must throw, since no value would mean
    // the embedded database and the user would work in the wrong one.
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
    // Root reads the file whatever its permissions, so there is nothing to test then. The same
    // probe is used in the next test.
    if (prov.open(QIODevice::ReadOnly)) GTEST_SKIP() << "körs som root: filen kan läsas ändå";
    // This name gave no value above, when the file could be read. Now it cannot be known whether
    // the name is defined, so the lookup must throw.
    EXPECT_THROW(inst.datakalla(QStringLiteral("Lokal")), Installationsfel);
}

// A change of an installation.cfg that is there but cannot be read is refused: written over with the changed
// line alone, the file would lose every other data source and password.
TEST(Installation, OlasbarFilSkrivsInteOver) {
    QTemporaryDir katalog;
    Installation inst(katalog.path());
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("db.lokal");
    inst.sparaDatakalla(QStringLiteral("Server"), k);
    const std::optional<QByteArray> forut = innehall(inst.filvag());
    ASSERT_TRUE(forut.has_value());
    QFile::setPermissions(inst.filvag(), QFileDevice::Permissions{});
    QFile prov(inst.filvag());
    if (prov.open(QIODevice::ReadOnly)) GTEST_SKIP() << "körs som root: filen kan läsas ändå";
    // Both run against the unreadable file. Each changes one entry and so needs the rest of the
    // file to be able to keep it.
    const std::pair<const char*, std::function<void()>> andringar[] = {
        {"datakälla", [&] { inst.sparaDatakalla(QStringLiteral("Annan"), k); }},
        {"hemlighet", [&] { inst.sattHemlighet(QStringLiteral("x"), QStringLiteral("y")); }},
    };
    // Here andra is the change being tried; it hides the permission mask of the same name for the
    // length of the loop.
    for (const auto& [vad, andra] : andringar)
        EXPECT_THROW(andra(), Installationsfel) << vad;
    // Reading is allowed again before the comparison; otherwise innehall would give nullopt, which
    // never equals the saved bytes.
    QFile::setPermissions(inst.filvag(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(innehall(inst.filvag()), forut);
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
    // The second write goes to a file that already exists. A rewrite that put a new file in its
    // place could otherwise bring back wider default permissions.
    inst.sattLosenhash(QStringLiteral("huvudlosen"), QStringLiteral("Sesam2"));
    EXPECT_EQ(QFile(inst.filvag()).permissions() & andra, QFileDevice::Permissions{});

    // The embedded database and its -wal and -shm files.
    Session s;
    s.programkatalog = katalog;
    // A name the installation does not define, which leads to the embedded database.
    s.odbckalla = QStringLiteral("Finnsinte");
    serverskrivning(s, QStringLiteral("CREATE TABLE t (a int)"));
    serverskrivning(s, QStringLiteral("INSERT INTO t VALUES (1)"));
    // Checked while the connection is open, because SQLite normally removes the -wal and -shm
    // files when the last connection closes.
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
    // A key the file lacks is added at the end, while Language above is changed on its own line.
    fil.satt(QStringLiteral("Ny"), QStringLiteral("1"));
    ASSERT_TRUE(fil.skriv(vag));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the whole file, so a moved line, a lost comment or a changed line ending shows as
    // well.
    EXPECT_EQ(f.readAll(), QByteArray("ODBCSource=Brisko\r\n; kommentar\r\nLanguage=Norsk\r\nNy=1\r\n"));
}

} // namespace
