#pragma once
// The grid's view of the order's lines (the data control Data1 of the purchase window): the work table's
// rows in the grid's twelve columns and an empty last line where a new line is started. A typed cell is
// stored in the work table at once and reported with cellLagrad.
#include "core/session.h"
#include "purchasing/bestallningsdokument.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

class Bestallningsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Bestallningsmodell(const Session& s, QObject* foralder);

    // Re-reads the work table.
    void select();
    int antalRader() const { return int(rader_.size()); }
    // The line of a grid row; nothing for the empty last line.
    std::optional<Bestallningsrad> rad(int rad) const;
    // Writes a line a routine changed and shows it.
    void skrivOchVisa(int rad, const Bestallningsrad& r);
    // A cell's text as it stands for editing (numbers with a decimal comma).
    QString celltext(int rad, int kolumn) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int roll) const override;
    QVariant headerData(int sektion, Qt::Orientation o, int roll) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int roll) override;

signals:
    // A typed value was stored (on the empty last line: a new line was started with it).
    void cellLagrad(int rad, int kolumn);
    // A new product, quantity or delivered quantity typed on a line received before: refused, the line
    // keeps what came in.
    void mottagenRad(int rad, int kolumn);

private:
    const Session& s_;
    std::vector<Bestallningsrad> rader_;
};
