#pragma once
// A list window's grid over a work table, read as the user scrolls: the keys of the rows, in the list's
// order, are read when the list is shown, and a row's columns only when a view shows it (the rows last
// shown are kept). A list of a hundred thousand rows is thus shown without all of it being read and held,
// and a row the window changed (a mark clicked) is read again alone.
#include "core/session.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>
#include <vector>

class Arbetstabellmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Arbetstabellmodell(const Session& s, QObject* foralder);

    // Shows the rows anew. nycklar gives the keys of the rows in the list's order ("SELECT rowid FROM t
    // ORDER BY ..."), rad the grid's columns of one row by its key ("SELECT ... FROM t WHERE rowid = ?").
    void lasIn(const QString& nycklar, const QString& rad);
    // Reads one row again after the window changed it; the views redraw that row alone.
    void laddaOmRad(int rad);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int roll = Qt::DisplayRole) const override;
    QVariant headerData(int sektion, Qt::Orientation o, int roll = Qt::DisplayRole) const override;
    bool setHeaderData(int sektion, Qt::Orientation o, const QVariant& v, int roll = Qt::EditRole) override;

private:
    const QList<QVariant>& raden(int rad) const;

    const Session& s_;
    QString radsats_;
    std::vector<qint64> nycklar_;
    QStringList kolumner_;
    QHash<int, QVariant> rubriker_;
    mutable QHash<int, QList<QVariant>> lasta_; // by grid row
};
