// The embedded databases keep their locks whatever the windows do: they live in a folder that no file
// dialog shows, an old installation's files move there, and a second program that opens and closes the
// database never takes a change of this one with it.
#include "core/databas.h"
#include "core/databaskatalog.h"
#include "core/fonster/dialogrutor.h"
#include "testmiljo.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString hjalproll = u"BRISKO_LASTEST_ROLL"_s;

// The rows of table t as another program sees them: its own connection, opened and closed again (the close
// is what deletes a write-ahead log that it takes for unused).
int raderFranAnnanProcess(const QString& fil) {
    int antal = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"annan"_s);
        db.setDatabaseName(fil);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(u"SELECT count(*) FROM t"_s) && q.next()) antal = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"annan"_s);
    return antal;
}

void vantaTill(const std::function<bool()>& klart, int ms) {
    QElapsedTimer t;
    t.start();
    while (!klart() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// The program under test, run as a process of its own so that it can be killed: it saves a row, shows the
// file dialog on the program folder as the PDF save does, saves a second row when told to, and then waits
// to be killed.
TEST(Databaskatalog, Hjalpprocess) {
    if (qEnvironmentVariable(hjalproll.toLatin1().constData()) != u"program"_s) GTEST_SKIP();
    Session s;
    s.programkatalog = qEnvironmentVariable("BRISKO_KATALOG");
    s.klientid = u"TEST"_s;
    serverskrivning(s, u"CREATE TABLE t (a int)"_s);
    serverskrivning(s, u"INSERT INTO t VALUES (1)"_s);
    {
        std::unique_ptr<QFileDialog> d(nyFildialog(nullptr, s.programkatalog, u"Spara utskriften som PDF"_s,
                                                   s.programkatalog, u"PDF-filer (*.pdf)"_s, true));
        bool laddad = false;
        QObject::connect(d->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded,
                         [&laddad](const QString&) { laddad = true; });
        d->show();
        vantaTill([&] { return laddad; }, 5000);
        // Icons and types are gathered after the listing.
        vantaTill([] { return false; }, 1500);
        d->close();
    }
    QTextStream ut(stdout);
    ut << "dialog\n" << Qt::flush;
    QTextStream in(stdin);
    if (in.readLine() != u"spara"_s) return;
    serverskrivning(s, u"INSERT INTO t VALUES (2)"_s);
    ut << "sparat\n" << Qt::flush;
    in.readLine(); // killed while waiting here
}

TEST(Databaskatalog, AnnanProcessSerAndringEfterFildialogOchKill9ForlorInget) {
    if (testbackend() != Backend::SQLite) GTEST_SKIP();
    QTemporaryDir katalog;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(hjalproll, u"program"_s);
    env.insert(u"BRISKO_KATALOG"_s, katalog.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Databaskatalog.Hjalpprocess"_s});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray utdata;
    const auto vantaPa = [&](const QByteArray& rad) {
        QElapsedTimer t;
        t.start();
        while (!utdata.contains(rad) && t.elapsed() < 30000)
            if (program.waitForReadyRead(200)) utdata += program.readAllStandardOutput();
        return utdata.contains(rad);
    };
    ASSERT_TRUE(vantaPa("dialog\n")) << utdata.toStdString();

    const QString fil = inbyggdDatabasfil(katalog.path(), u"Brisko"_s);
    EXPECT_EQ(raderFranAnnanProcess(fil), 1);
    program.write("spara\n");
    ASSERT_TRUE(vantaPa("sparat\n")) << utdata.toStdString();
    EXPECT_EQ(raderFranAnnanProcess(fil), 2);
    program.kill(); // SIGKILL: nothing is closed or flushed
    program.waitForFinished();
    EXPECT_EQ(raderFranAnnanProcess(fil), 2);
}

TEST(Databaskatalog, FildialogenVisarInteDatabaskatalogen) {
    QTemporaryDir katalog;
    QDir(katalog.path()).mkpath(u"databas"_s);
    QDir(katalog.path()).mkpath(u"bilder"_s);
    std::unique_ptr<QFileDialog> d(
        nyFildialog(nullptr, katalog.path(), u"Välj"_s, katalog.path() + u"/databas"_s, {}, false));
    // A dialog asked to start inside the folder starts in the program folder instead.
    EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(katalog.path()).canonicalPath());
    d->show();
    // The file system model fills in on a thread of its own: wait until the folder's rows are in, however
    // long a loaded machine takes (both folders come from the same listing).
    QAbstractItemModel* m = d->proxyModel();
    ASSERT_NE(m, nullptr);
    const auto* fs = d->findChild<QFileSystemModel*>();
    QStringList visade;
    const auto lista = [&] {
        const QModelIndex rot = d->proxyModel()->mapFromSource(fs->index(katalog.path()));
        visade.clear();
        for (int i = 0; i < m->rowCount(rot); ++i)
            visade.append(m->index(i, 0, rot).data().toString());
        return visade.contains(u"bilder"_s);
    };
    vantaTill(lista, 30000);
    EXPECT_TRUE(visade.contains(u"bilder"_s)) << visade.join(u',').toStdString();
    EXPECT_FALSE(visade.contains(u"databas"_s)) << visade.join(u',').toStdString();
}

TEST(Databaskatalog, GammalDatabasFlyttasInNarIngenHarDenOppen) {
    if (testbackend() != Backend::SQLite) GTEST_SKIP();
    QTemporaryDir katalog;
    const QString gammal = katalog.path() + u"/Foretag.db"_s;
    const auto skapa = [&](const QString& namn, const QString& fil) {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, namn);
        db.setDatabaseName(fil);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(u"PRAGMA journal_mode=WAL"_s);
        q.exec(u"CREATE TABLE t (a int)"_s);
        q.exec(u"INSERT INTO t VALUES (7)"_s);
        return db;
    };

    // Open in another program (here a connection of its own): it stays where it is for now.
    {
        QSqlDatabase annan = skapa(u"oppen"_s, gammal);
        EXPECT_EQ(inbyggdDatabasfil(katalog.path(), u"Foretag"_s), gammal);
        EXPECT_TRUE(QFile::exists(gammal));
        annan.close();
    }
    QSqlDatabase::removeDatabase(u"oppen"_s);

    // Nobody has it open: the file moves, with all it holds, into a folder only the owner can read.
    Session s;
    s.programkatalog = katalog.path();
    s.databasnamn = u"Foretag"_s;
    const Resultat r = serverlasning(s, u"SELECT a FROM t"_s);
    ASSERT_TRUE(r.ok()) << r.fel().toStdString();
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.heltal(0, u"a"_s), 7);
    const QString ny = katalog.path() + u"/databas/Foretag.db"_s;
    EXPECT_EQ(inbyggdDatabasfil(katalog.path(), u"Foretag"_s), ny);
    EXPECT_TRUE(QFile::exists(ny));
    EXPECT_FALSE(QFile::exists(gammal));
    EXPECT_FALSE(QFile::exists(gammal + u"-wal"_s));
    EXPECT_EQ(QFileInfo(katalog.path() + u"/databas"_s).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    stangAnslutningar();
}

} // namespace
