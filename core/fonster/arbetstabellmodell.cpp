/*
 * Gives a view a work table piece by piece: lasIn reads the ordered keys, which fix the row count,
 * and raden fetches a row's columns by its key when data asks for them. Fetched rows lie in lasta_
 * under their grid row number, so lasIn has to empty it whenever the keys are replaced.
 */
#include "core/fonster/arbetstabellmodell.h"

#include "core/databas.h"

namespace {
// Rows kept once shown: several screens of a grid, read again when scrolled back after many more.
constexpr int behallna = 2000;
} // namespace

Arbetstabellmodell::Arbetstabellmodell(const Session& s, QObject* foralder)
    : QAbstractTableModel(foralder), s_(s) {}

void Arbetstabellmodell::lasIn(const QString& nycklar, const QString& rad) {
    beginResetModel();
    radsats_ = rad;
    nycklar_.clear();
    lasta_.clear();
    const Resultat r = lokallasning(s_, nycklar);
    nycklar_.reserve(size_t(r.antal()));
    for (int i = 0; i < r.antal(); ++i)
        nycklar_.push_back(r.varde(i, 0).toLongLong());
    // Read for the column names alone, so that the headings are known before any row is fetched;
    // rows in this result are ignored.
    kolumner_ = lokallasning(s_, rad, {qint64(-1)}).kolumner();
    endResetModel();
}

void Arbetstabellmodell::laddaOmRad(int rad) {
    if (rad < 0 || rad >= rowCount()) return;
    lasta_.remove(rad);
    emit dataChanged(index(rad, 0), index(rad, columnCount() - 1));
}

int Arbetstabellmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : int(nycklar_.size());
}

int Arbetstabellmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : int(kolumner_.size());
}

const QList<QVariant>& Arbetstabellmodell::raden(int rad) const {
    if (const auto it = lasta_.constFind(rad); it != lasta_.constEnd()) return *it;
    // At 2000 rows the whole store is emptied, not just the oldest row, and rows still on screen
    // are read again when next asked for. References handed out earlier become invalid here.
    if (lasta_.size() >= behallna) lasta_.clear();
    QList<QVariant> varden;
    const Resultat r = lokallasning(s_, radsats_, {nycklar_[size_t(rad)]});
    // A key that no longer finds a row is stored as an empty list, which data answers with empty
    // values.
    if (!r.tom())
        for (int k = 0; k < int(kolumner_.size()); ++k)
            varden.append(r.varde(0, k));
    return *lasta_.insert(rad, varden);
}

QVariant Arbetstabellmodell::data(const QModelIndex& i, int roll) const {
    if (!i.isValid() || (roll != Qt::DisplayRole && roll != Qt::EditRole)) return {};
    const QList<QVariant>& varden = raden(i.row());
    return i.column() < varden.size() ? varden[i.column()] : QVariant();
}

QVariant Arbetstabellmodell::headerData(int sektion, Qt::Orientation o, int roll) const {
    if (o == Qt::Horizontal && (roll == Qt::DisplayRole || roll == Qt::EditRole)) {
        if (const auto it = rubriker_.constFind(sektion); it != rubriker_.constEnd()) return *it;
        if (sektion >= 0 && sektion < kolumner_.size()) return kolumner_[sektion];
    }
    return QAbstractTableModel::headerData(sektion, o, roll);
}

bool Arbetstabellmodell::setHeaderData(int sektion, Qt::Orientation o, const QVariant& v, int roll) {
    if (o != Qt::Horizontal || (roll != Qt::DisplayRole && roll != Qt::EditRole) || sektion < 0 ||
        sektion >= columnCount())
        return false;
    rubriker_.insert(sektion, v);
    emit headerDataChanged(o, sektion, sektion);
    return true;
}
