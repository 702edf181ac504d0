#pragma once
// The company's counters and short texts: the standard set of number series, a single added series, and
// the three text registers (our references, delivery terms, delivery methods) that the set-up window edits
// in grids on local work tables.
#include <QList>
#include <QString>
#include <optional>

struct Session;

struct Standardserie {
    QString namn;
    double start = 1; // the first Next1 of the series
};

// The thirteen series of the standard set; the voucher series is that of the fiscal year given.
QList<Standardserie> standardserier(const QString& rakenskapsid);

// Adds those of the series given that the company lacks, each with its start value; existing series, the
// voucher series of other fiscal years among them, stay as they are. One transaction: a failing write
// leaves the series as they were. Throws DbFel.
void skapastandardserier(const Session& s, const QList<Standardserie>& serier);

// Adds one series with the next number 1. Throws DbFel.
void laggtillnummerserie(const Session& s, const QString& namn);

// The next number of a series as typed: a whole number (decimal comma or point), nothing otherwise.
std::optional<double> lasNastanummer(const QString& text);

enum class Textregister { Varref, Levvilkor, Levsatt };

struct Textregisterdef {
    QString arbetstabell; // the local work table the grid shows
    QString servertabell; // the company's register
    QStringList kolumner; // the columns after ClientID, the same in both tables
};
const Textregisterdef& textregisterdef(Textregister r);

// Reloads the three session lists from the server and puts them into the work tables, emptied first, one
// row per entry; entries whose texts are all blank are left out. A failing load leaves its table empty.
void fylltextregister(Session& s);

// Replaces the company's register with the rows of its work table. Rows whose texts are all blank are
// skipped, so an empty row in the middle of a grid does not cut off the rows after it. One transaction: a
// failing write leaves the register as it was. Gives the number of rows written. Throws DbFel.
int sparatextregister(const Session& s, Textregister r);
