#pragma once
// The price-file import as both its benches measure it (bench_prisimport on the embedded database,
// bench_postgres beside a server): the products stored before a run, the file and its worked-out lines,
// and the bare side, the routine's own batched statements through SQLite's own interface on the routine's
// connection. Shared with the synchronisation's bare side: the routine's statements of a few batch sizes,
// prepared before the timing.
#include "benchmiljo.h"
#include "imports/importrutin.h"
#include "imports/prisimport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>

// "P0000123": the product numbers of the stored products and of the file.
QString benchproduktnummer(int i);

// antal products, every step-th number from 0, in place of the company's register.
void lagraProdukter(const Session& s, int antal, int steg, const QString& namn = QStringLiteral("Färg"));

// The rows of a batch the routine writes with one statement: full batches, the rest in halves.
int benchradantal(int storlek, int kvar);

// Statements of a few sizes, prepared before the timing: key n, the SQL of n rows.
class Satser {
public:
    Satser(sqlite3* h, const std::function<QString(int)>& sql, int storlek);
    ~Satser();
    Satser(const Satser&) = delete;
    Satser& operator=(const Satser&) = delete;
    sqlite3_stmt* operator[](int n) const { return satser_.at(n); }

private:
    std::map<int, sqlite3_stmt*> satser_;
};

// Steps a write to its end, every row it gives back read.
void stega(sqlite3* h, sqlite3_stmt* st);

// Kabrin's routine, creating what is new: number, name, unit, group and base price in öre; lists 1 to 3
// from margins.
Importrutin benchimportrutin();

// Lines 0 .. antal-1 of a price file, and each as the routine works it out when nothing is stored; nya
// marks the odd numbers, which a register of every other product (lagraProdukter(s, antal / 2, 2)) lacks.
struct Benchprisfil {
    QStringList rader;
    QList<Produktskrivning> skrivningar;
    QList<bool> nya;
};
Benchprisfil benchprisfil(const Session& s, const Importrutin& r, int antal);

// The import's statements on the embedded database through SQLite's own interface: the lookups of the
// stored products, 500 numbers at a time (every column read), then in one transaction the re-priced
// products as the routine's batched UPDATE ... RETURNING and the new ones as its multi-row INSERTs, in the
// batch sizes the routine's writer takes. The lines are worked out beforehand. Make it after the register
// is filled: its statements are prepared here.
class BarImport {
public:
    BarImport(const Session& s, const Benchprisfil& fil);
    ~BarImport();
    BarImport(const BarImport&) = delete;
    BarImport& operator=(const BarImport&) = delete;
    void kor();

private:
    int bindUppdatering(sqlite3_stmt* st, int p, const Produktskrivning& w, bool ny = false) const;
    int bindNy(sqlite3_stmt* st, int p, const Produktskrivning& w) const;

    sqlite3* h_;
    const Benchprisfil& fil_;
    QByteArray klient_;
    QList<QByteArray> nummer_;
    int storlek_ = 0;
    std::unique_ptr<Satser> uppdatera_, infoga_;
    QHash<int, sqlite3_stmt*> lasa_;
};
