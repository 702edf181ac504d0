#include "core/installation.h"
#include "core/installningsfil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
