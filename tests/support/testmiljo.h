#pragma once
// Test fixture: a temporary program folder and a fresh, empty database on the backend the test run names
// (BRISKO_TEST_BACKEND=sqlite or postgres; test.sh starts the PostgreSQL server and sets BRISKO_TEST_PG).
// Suites whose names end in "Db" run on both backends.
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/session.h"
#include "testutskrift.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestMiljo {
public:
    TestMiljo();
    ~TestMiljo();
    Session s;
    Backend backend() const { return backend_; }
    QString katalog() const { return dir_.path(); }
    // Runs a statement that must succeed.
    void kor(const QString& sql, const Parametrar& p = {});

private:
    QTemporaryDir dir_;
    Backend backend_ = Backend::SQLite;
    QString pgdatabas_;
};

// The backend of this test run.
Backend testbackend();

// The test server's data source (BRISKO_TEST_PG) for a login of that name.
Datakalla testserverkalla(const QString& anvandare);

// Runs a statement as the test server's superuser on its maintenance database (making and dropping
// databases and roles). Throws DbFel.
void pgadmin(const QString& sql);

// The session logging in to the test server as the role, through a data source "Butiken" of its program
// folder; the session as it was logs in as before.
Session somRoll(const Session& s, const QString& roll);

// A file of tests/fixtures (namn may name a subfolder too).
QString fixturfil(const QString& namn);

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TestMiljo> miljo;
    Session& s() { return miljo->s; }
    // Inserts a row of a company table with the columns and values given; klient empty: the logged-in
    // company.
    void rad(const QString& tabell, const QStringList& kolumner, Parametrar varden,
             const QString& klient = {});
};
