#pragma once
// The standard chart of accounts: the system's fixed list of accounts in the ranges of the Swedish BAS
// chart, and the routine that gives a company's fiscal year those of them its chart lacks.
#include "core/session.h"

#include <QList>
#include <QString>

struct Standardkonto {
    QString nummer; // four digits
    QString namn;
};

// The 82 accounts of the standard chart, in ascending order of number.
const QList<Standardkonto>& standardkontoplan();

// Writes the accounts of the standard chart that the chart of accounts of the logged-in company lacks for
// the fiscal year into Kontoplan, in one transaction; accounts already there keep their names, balances
// and budgets. Gives the number of accounts added. Throws DbFel when the database refuses.
int skapastdkontoplan(const Session& s, const QString& rakenskapsid);
