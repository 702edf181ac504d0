// Test programs run headless; every dialog is answered by the test, and the user's key file is a temporary
// one.
#include "core/dialoger.h"
#include "testmiljo.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (testbackend() == Backend::PostgreSQL && qEnvironmentVariable("BRISKO_TEST_PG").isEmpty()) {
        std::printf("Ingen PostgreSQL-server är startad (BRISKO_TEST_PG saknas): hoppar över.\n");
        return 77;
    }
    QTemporaryDir nycklar;
    qputenv("BRISKO_NYCKELFIL", (nycklar.path() + QStringLiteral("/nyckel")).toLocal8Bit());
    QApplication app(argc, argv);
    dialogtest::aktivera();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
