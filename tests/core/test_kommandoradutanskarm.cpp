// The installation's command line as it is run where a server is set up, over ssh: no display, and no Qt
// platform named. It saves what it is given and ends with status 0 instead of stopping for want of a screen.
#include "core/installation.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Runs each command as a child process in a folder of its own, then reads what was saved through
// Installation in the test's own process.
TEST(KommandoradUtanSkarm, SpararOchSlutarMedStatusNoll) {
    struct Fall {
        const char* vad;
        QStringList arg;
    } fall[] = {
        {"datakälla",
         {u"--datakalla"_s, u"Server"_s, u"--host"_s, u"db.lokal"_s, u"--port"_s, u"5433"_s, u"--anvandare"_s,
          u"brisko"_s}},
        {"hemlighet", {u"--hemlighet"_s, u"WebborderKontonr"_s}},
    };
    for (const Fall& f : fall) {
        QTemporaryDir dir, nycklar;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Taken out of the child's environment only. One left from a desktop session could give
        // the program a screen and hide the case being tested.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        // The child makes its key in a temporary folder instead of using the user's own key file.
        env.insert(u"BRISKO_NYCKELFIL"_s, nycklar.path() + u"/nyckel"_s);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(BRISKO_PROGRAM), QStringList{u"--katalog"_s, dir.path()} + f.arg);
        ASSERT_TRUE(p.waitForStarted()) << f.vad;
        p.write("hemligt\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000)) << f.vad;
        const QString fel = QString::fromLocal8Bit(p.readAllStandardError());
        // A crash and an error status are told apart: exitCode means something only after a normal
        // exit.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << f.vad << ": " << fel.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << f.vad << ": " << fel.toStdString();

        const QByteArray fore = qgetenv("BRISKO_NYCKELFIL");
        // The test's own process must use the key the child made, or the stored value could not be
        // opened here.
        qputenv("BRISKO_NYCKELFIL", (nycklar.path() + u"/nyckel"_s).toLocal8Bit());
        const Installation inst(dir.path());
        if (f.arg.first() == u"--datakalla"_s) {
            const auto k = inst.datakalla(u"Server"_s);
            ASSERT_TRUE(k.has_value()) << f.vad;
            EXPECT_EQ(k->host, u"db.lokal"_s);
            EXPECT_EQ(k->port, 5433);
            EXPECT_EQ(k->anvandare, u"brisko"_s);
            EXPECT_EQ(k->losen, u"hemligt"_s);
        } else {
            EXPECT_EQ(inst.hemlighet(u"WebborderKontonr"_s), std::optional<QString>(u"hemligt"_s));
        }
        // qgetenv gives a null array for a variable that was not set, so it is removed again and
        // not left behind as an empty one.
        if (fore.isNull())
            qunsetenv("BRISKO_NYCKELFIL");
        else
            qputenv("BRISKO_NYCKELFIL", fore);
    }
}
