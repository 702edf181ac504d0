/*
 * Holds a copy of the order's lines in rader_ and serves it to the grid, with one row more than
 * there are lines. Edits go to the work table first and into the copy after that, so a write that
 * throws leaves the old values showing. A typed value passes through setData, which starts a line,
 * refuses the change or stores the cell, then reads the line back and signals the window. A line
 * changed by a routine comes in through skrivOchVisa instead.
 */
#include "purchasing/fonster/bestallningsmodell.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "documents/dokumentutskrift.h"
#include "purchasing/bestallningsrader.h"

using namespace Qt::StringLiterals;

Bestallningsmodell::Bestallningsmodell(const Session& s, QObject* foralder)
    : QAbstractTableModel(foralder), s_(s) {}

void Bestallningsmodell::select() {
    beginResetModel();
    try {
        rader_ = lasbestallningsrader(s_);
    } catch (const DbFel&) {
        // The caller is not told of the failed read: the grid shows just the empty last line, and
        // endResetModel still closes the reset.
        rader_.clear();
    }
    endResetModel();
}

std::optional<Bestallningsrad> Bestallningsmodell::rad(int rad) const {
    if (rad < 0 || rad >= int(rader_.size())) return std::nullopt;
    return rader_[size_t(rad)];
}

// Nothing is caught here: an exception from skrivbestrad reaches the caller before the copy
// changes.
void Bestallningsmodell::skrivOchVisa(int rad, const Bestallningsrad& r) {
    if (rad < 0 || rad >= int(rader_.size())) return;
    skrivbestrad(s_, r);
    rader_[size_t(rad)] = r;
    emit dataChanged(index(rad, 0), index(rad, antalBestkolumner - 1));
}

namespace {
// With visning false the text is the one an editor starts from, so the prices use a pattern with
// up to four decimals where Standard would round them.
QString text(const Bestallningsrad& r, int kolumn, bool visning) {
    switch (kolumn) {
    case BkProdnummer:
        return r.Prodnummer;
    case BkBestnr:
        return r.bestnr;
    case BkProdnamn:
        return r.Prodnamn;
    case BkBeraknadinlev:
        return r.beraknadinlev;
    case BkPF:
        return enkeltal(r.PF);
    case BkAntal:
        return visning ? formatera(r.Antal, u"Standard") : enkeltal(r.Antal);
    case BkEnhet:
        return r.Enhet;
    case BkLev:
        return enkeltal(r.Antlev);
    case BkRest:
        return enkeltal(r.restad);
    case BkInpris:
        return visning ? formatera(r.inpris, u"Standard") : formatera(r.inpris, u"0.00##");
    case BkSumma:
        return visning ? formatera(r.summa, u"Standard") : formatera(r.summa, u"0.00##");
    case BkStatus:
        return r.Status;
    default:
        return {};
    }
}
} // namespace

QString Bestallningsmodell::celltext(int rad, int kolumn) const {
    if (rad < 0 || rad >= int(rader_.size())) return {};
    return text(rader_[size_t(rad)], kolumn, false);
}

int Bestallningsmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : int(rader_.size()) + 1;
}

int Bestallningsmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : antalBestkolumner;
}

QVariant Bestallningsmodell::data(const QModelIndex& i, int roll) const {
    // The empty last line has a row number equal to rader_.size(), so it stops here and shows
    // blank cells.
    if (!i.isValid() || i.row() >= int(rader_.size())) return {};
    const Bestallningsrad& r = rader_[size_t(i.row())];
    if (roll == Qt::DisplayRole) return text(r, i.column(), true);
    if (roll == Qt::EditRole) return text(r, i.column(), false);
    if (roll == Qt::TextAlignmentRole && bestkolumn(i.column()).tal)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant Bestallningsmodell::headerData(int sektion, Qt::Orientation o, int roll) const {
    if (o != Qt::Horizontal || roll != Qt::DisplayRole || sektion < 0 || sektion >= antalBestkolumner)
        return {};
    return bestkolumn(sektion).rubrik;
}

Qt::ItemFlags Bestallningsmodell::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool Bestallningsmodell::setData(const QModelIndex& i, const QVariant& v, int roll) {
    if (!i.isValid() || roll != Qt::EditRole) return false;
    const QString t = v.toString();
    const int r = i.row();
    try {
        if (r >= int(rader_.size())) {
            // Typing into the empty last line starts a line; nothing typed starts nothing.
            if (t.isEmpty()) return false;
            const auto id = nybestrad(s_, i.column(), t);
            if (!id) return false;
            const auto ny = lasbestallningsrad(s_, *id);
            if (!ny) return false;
            // The typed row itself becomes the line, and the row inserted is the new empty one
            // below it. With 3 lines the grid has rows 0 to 3; typing in row 3 inserts row 4, and
            // indexes to row 3 stay valid.
            beginInsertRows({}, int(rader_.size()) + 1, int(rader_.size()) + 1);
            rader_.push_back(*ny);
            endInsertRows();
            emit dataChanged(index(r, 0), index(r, antalBestkolumner - 1));
        } else {
            const Bestallningsrad& rad = rader_[size_t(r)];
            if (arMottagen(rad)) {
                // A retyped equal product, quantity or delivered quantity returns true without
                // cellLagrad, so no follow-up runs; other columns go on to be stored.
                if (!sammaSomMottaget(rad, i.column(), t)) {
                    emit mottagenRad(r, i.column());
                    return false;
                }
                // What came in retyped as it stands: nothing changes.
                if (i.column() == BkProdnummer || i.column() == BkAntal || i.column() == BkLev) return true;
            }
            if (!sattbestcell(s_, rad.id, i.column(), t)) return false;
            if (const auto ny = lasbestallningsrad(s_, rader_[size_t(r)].id)) rader_[size_t(r)] = *ny;
            emit dataChanged(index(r, 0), index(r, antalBestkolumner - 1));
        }
    } catch (const DbFel&) {
        return false;
    }
    // Sent last and outside the try, when the copy already holds the new value, so a handler can
    // read the line with rad().
    emit cellLagrad(r, i.column());
    return true;
}
