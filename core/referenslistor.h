#pragma once
// Reference lists loaded into the session (product groups, accounts, delivery methods and terms, our references).
#include <QString>
#include <QStringList>

struct Referenslistor {};
