#pragma once
// The current customer, product and supplier records that the lookups fill and their callers read.
#include <QString>
#include <QStringList>

struct Aktuellaposter {};
