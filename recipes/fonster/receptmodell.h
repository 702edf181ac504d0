#pragma once
// The recipe window's grid: the lines of the recipe or batch at hand, in the columns the window shows.
// Columns that the mode locks cannot be edited; an editable grid ends with an empty line to type a new
// ingredient into.
#include "recipes/receptregister.h"

#include <QAbstractTableModel>
#include <QSet>

class Receptmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolumn { Larm = 0, Prodnr, Namn, Text, ReceptVikt, Satsvikt, SpecVikt, Lagertyp, LagerSaldo, Antal };

    Receptmodell(Arbetstabell& rader, QObject* foralder);

    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return Antal; }
    QVariant data(const QModelIndex& i, int roll) const override;
    QVariant headerData(int sektion, Qt::Orientation o, int roll) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int roll) override;

    // The columns the user may edit, and whether new lines can be typed in.
    void sattLast(const QSet<int>& redigerbara, bool nyaRader);
    // The lines changed behind the model's back.
    void uppdatera();
    void taBort(int rad);

signals:
    // A cell of a line was changed by the user.
    void cellAndrad(int rad, int kolumn);

private:
    Arbetstabell& rader_;
    QSet<int> redigerbara_;
    bool nyaRader_ = false;
};
