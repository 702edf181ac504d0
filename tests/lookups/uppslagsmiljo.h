#pragma once
// A fresh database with every table of the company database, for the lookup and save tests.
#include "schema/tabeller.h"
#include "testmiljo.h"

class UppslagDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
    }
};
