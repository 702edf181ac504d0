/*
 * Presents the work table as an editable grid without owning it. The table's owner may change the
 * lines directly but must then call uppdatera, or the views keep their old rows. sattLast decides
 * which columns setData accepts, and an accepted edit is stored in the line before cellAndrad
 * reports it.
 */
#include "recipes/fonster/receptmodell.h"

using namespace Qt::StringLiterals;

Receptmodell::Receptmodell(Arbetstabell& rader, QObject* foralder)
    : QAbstractTableModel(foralder), rader_(rader) {}

int Receptmodell::rowCount(const QModelIndex& p) const {
    if (p.isValid()) return 0;
    // The empty typing line counts as a row without being in the table: with 3 lines the rows are
    // 0 to 3, and row 3 has no Receptrad.
    return int(rader_.size()) + (nyaRader_ ? 1 : 0);
}

QVariant Receptmodell::data(const QModelIndex& i, int roll) const {
    if (!i.isValid() || (roll != Qt::DisplayRole && roll != Qt::EditRole)) return {};
    if (i.row() >= rader_.size()) return {};
    const Receptrad& r = rader_[i.row()];
    switch (i.column()) {
    case Larm:
        return r.larm;
    case Prodnr:
        return r.prodnr;
    case Namn:
        return r.prodnamn;
    case Text:
        return r.extratext;
    case ReceptVikt:
        return r.vikt;
    case Satsvikt:
        return r.satsvikt;
    case SpecVikt:
        return r.specvikt;
    case Lagertyp:
        return r.lagertyp;
    case LagerSaldo:
        return r.lagersaldo;
    }
    return {};
}

QVariant Receptmodell::headerData(int sektion, Qt::Orientation o, int roll) const {
    if (o != Qt::Horizontal || roll != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sektion, o, roll);
    // The headings stand in the order of Kolumn, so a new column needs its place in both.
    static const char* rubriker[] = {"Larm",     "prodnr",   "Namn",     "Text",      "ReceptVikt",
                                     "Satsvikt", "SpecVikt", "Lagertyp", "LagerSaldo"};
    return sektion >= 0 && sektion < Antal ? QString::fromLatin1(rubriker[sektion]) : QVariant();
}

Qt::ItemFlags Receptmodell::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && redigerbara_.contains(i.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool Receptmodell::setData(const QModelIndex& i, const QVariant& v, int roll) {
    if (!i.isValid() || roll != Qt::EditRole || !redigerbara_.contains(i.column())) return false;
    if (i.row() == rader_.size()) {
        // Typing into the empty last line adds a line.
        if (v.toString().trimmed().isEmpty()) return false;
        // The row typed into becomes the real line, and the row announced is the fresh empty one
        // after it: with 3 lines, row 3 is filled and row 4 inserted.
        beginInsertRows({}, int(rader_.size()) + 1, int(rader_.size()) + 1);
        rader_.append(Receptrad{});
        endInsertRows();
    }
    Receptrad& r = rader_[i.row()];
    const double tal = v.isNull() ? 0 : v.toDouble();
    switch (i.column()) {
    case Prodnr:
        r.prodnr = v.toString();
        break;
    case Namn:
        r.prodnamn = v.toString();
        break;
    case Text:
        r.extratext = v.toString();
        break;
    case ReceptVikt:
        r.vikt = tal;
        break;
    case Satsvikt:
        r.satsvikt = tal;
        break;
    case SpecVikt:
        r.specvikt = tal;
        break;
    case Lagertyp:
        r.lagertyp = v.toString();
        break;
    default:
        return false;
    }
    emit dataChanged(index(i.row(), 0), index(i.row(), Antal - 1));
    emit cellAndrad(i.row(), i.column());
    return true;
}

// Needs a full reset, since the typing line may appear or vanish and the editable columns change.
void Receptmodell::sattLast(const QSet<int>& redigerbara, bool nyaRader) {
    beginResetModel();
    redigerbara_ = redigerbara;
    nyaRader_ = nyaRader;
    endResetModel();
}

void Receptmodell::uppdatera() {
    beginResetModel();
    endResetModel();
}

void Receptmodell::taBort(int rad) {
    // A rad equal to the size is the typing line, which has nothing to remove.
    if (rad < 0 || rad >= rader_.size()) return;
    beginRemoveRows({}, rad, rad);
    rader_.removeAt(rad);
    endRemoveRows();
}
