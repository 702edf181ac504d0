/*
 * Serves stored cart rows to an editable Qt table, with one empty line after them where a new row
 * can be started. An edit travels from the delegate's line editor through commitData and
 * setModelData to setData, which tests it, stores it and then reads the row back, so the grid
 * shows what the store holds and not what was typed. The delegate turns Enter, Tab after a product
 * number and F2 into signals for its owner. The row header keeps its measured size until the font
 * or style changes.
 */
#include "orders/fonster/kundvagnsmodell.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/talformat.h"
#include "orders/ordertal.h"
#include "orders/radberakning.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

// Goes by the type the value actually holds, not by the column's definition; a type outside these
// four is shown as plain text.
bool arTal(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

Kundvagnsmodell::Kundvagnsmodell(const Session& s, QObject* foralder)
    : QAbstractTableModel(foralder), s_(s) {}

// Rereads everything as a model reset, so indexes the view held before it are no longer valid.
// Each row gets its own heap object, whose address stays the same when rows are inserted or
// removed around it.
void Kundvagnsmodell::select() {
    beginResetModel();
    std::vector<Vagnrad> lasta = lasvagnrader(s_, efterOrdning_);
    rader_.clear();
    rader_.reserve(lasta.size());
    for (Vagnrad& r : lasta)
        rader_.push_back(std::make_unique<Vagnrad>(std::move(r)));
    endResetModel();
}

// Overwrites the row in place and never moves it, even if its Ordning has changed. A row number
// outside the stored rows, the empty last line included, does nothing, and a row the store no
// longer returns keeps its old values.
void Kundvagnsmodell::laddaOmRad(int rad) {
    if (rad < 0 || rad >= int(rader_.size())) return;
    auto ny = lasvagnrad(s_, rader_[size_t(rad)]->id);
    if (!ny) return;
    *rader_[size_t(rad)] = std::move(*ny);
    emit dataChanged(index(rad, 0), index(rad, antalGridkolumner - 1));
}

// Takes the row out of the grid only; nothing is deleted in the store here.
void Kundvagnsmodell::taBortRad(int rad) {
    if (rad < 0 || rad >= int(rader_.size())) return;
    beginRemoveRows({}, rad, rad);
    rader_.erase(rader_.begin() + rad);
    endRemoveRows();
}

// Shows a row that is already stored, at its sorted place, and returns its row number, or -1 when
// the store has no such id. It does not look for the id among the rows already shown.
int Kundvagnsmodell::laggTillRad(int64_t id) {
    auto ny = lasvagnrad(s_, id);
    if (!ny) return -1;
    // Stored order is the order of the keys; by Ordning an empty Ordning comes first, as in SQL.
    auto fore = [this](const Vagnrad& a, const std::unique_ptr<Vagnrad>& pb) {
        const Vagnrad& b = *pb;
        if (efterOrdning_) {
            const QVariant& x = a.varden[size_t(KolOrdning)];
            const QVariant& y = b.varden[size_t(KolOrdning)];
            if (x.isNull() != y.isNull()) return x.isNull();
            if (!x.isNull() && x.toDouble() != y.toDouble()) return x.toDouble() < y.toDouble();
        }
        return a.id < b.id;
    };
    // A binary search, so it relies on the rows standing in the order of fore. With Ordning empty,
    // 1, 3 in the grid, a new row with Ordning 1 and a higher id than the present 1 lands at row
    // 2, between 1 and 3.
    const auto plats = std::upper_bound(rader_.begin(), rader_.end(), *ny, fore);
    const int rad = int(plats - rader_.begin());
    beginInsertRows({}, rad, rad);
    rader_.insert(plats, std::make_unique<Vagnrad>(std::move(*ny)));
    endInsertRows();
    return rad;
}

std::optional<int64_t> Kundvagnsmodell::radid(int rad) const {
    if (rad < 0 || rad >= int(rader_.size())) return std::nullopt;
    return rader_[size_t(rad)]->id;
}

int Kundvagnsmodell::radFor(int64_t id) const {
    for (size_t i = 0; i < rader_.size(); ++i)
        if (rader_[i]->id == id) return int(i);
    return -1;
}

// A position outside the grid, or on the empty last line, gives an empty text.
QString Kundvagnsmodell::celltext(int rad, int kolumn) const {
    return data(index(rad, kolumn), Qt::EditRole).toString();
}

int Kundvagnsmodell::rowCount(const QModelIndex& p) const {
    // The extra one is the empty last line, so a row number equal to rader_.size() is valid in the
    // view but has no Vagnrad behind it.
    return p.isValid() ? 0 : int(rader_.size()) + 1;
}

int Kundvagnsmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : antalGridkolumner;
}

QVariant Kundvagnsmodell::data(const QModelIndex& i, int roll) const {
    if (!i.isValid() || i.row() >= int(rader_.size())) return {};
    const QVariant& v = rader_[size_t(i.row())]->varden[size_t(i.column())];
    const Gridkolumndef& k = gridkolumner()[size_t(i.column())];
    switch (roll) {
    case Qt::DisplayRole:
        if (v.isNull()) return QString();
        // Only the display uses the Standard format; the editor gets taltext in every number
        // column, so the text compared in setModelData is the same one the editor was filled with.
        if (arTal(v)) return k.standard ? formatera(v.toDouble(), u"Standard") : taltext(v.toDouble());
        return v.toString();
    case Qt::EditRole:
        if (v.isNull()) return QString();
        if (arTal(v)) return taltext(v.toDouble());
        return v.toString();
    case Qt::TextAlignmentRole:
        if (k.tal) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        // A text wider than its column (the text row that names a merged delivery note) is read whole here.
        if (v.isNull() || arTal(v)) return {};
        return v.toString();
    default:
        return {};
    }
}

QVariant Kundvagnsmodell::headerData(int sektion, Qt::Orientation o, int roll) const {
    if (roll != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal)
        return sektion >= 0 && sektion < antalGridkolumner ? gridkolumner()[size_t(sektion)].rubrik
                                                           : QString();
    return sektion < int(rader_.size()) ? QString() : QStringLiteral("*");
}

Qt::ItemFlags Kundvagnsmodell::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Returns false with nothing announced when the edit is refused or the database fails; cellLagrad
// is sent only after a successful store.
bool Kundvagnsmodell::setData(const QModelIndex& i, const QVariant& v, int roll) {
    if (!i.isValid() || roll != Qt::EditRole) return false;
    const QString text = v.toString();
    const int rad = i.row();
    try {
        if (!restenKanStaEfter(rad, i.column(), text)) return false;
        if (rad >= int(rader_.size())) {
            // Typing into the empty last line starts a row; nothing typed starts nothing.
            if (text.isEmpty()) return false;
            const auto id = nyrad(s_, i.column(), text);
            if (!id) return false;
            auto ny = lasvagnrad(s_, *id);
            if (!ny) return false;
            // The line typed into becomes the stored row and a new empty line is announced below
            // it, so the current cell stays where the user is. With 3 rows the empty line is row
            // 3: row 4 is announced as inserted, and row 3 as changed.
            beginInsertRows({}, int(rader_.size()) + 1, int(rader_.size()) + 1);
            rader_.push_back(std::make_unique<Vagnrad>(std::move(*ny)));
            endInsertRows();
            emit dataChanged(index(rad, 0), index(rad, antalGridkolumner - 1));
        } else {
            if (!sattcell(s_, rader_[size_t(rad)]->id, i.column(), text)) return false;
            laddaOmRad(rad);
        }
    } catch (const DbFel&) {
        return false;
    }
    // Sent outside the try, so a DbFel thrown by a directly connected receiver is not taken for a
    // failed store.
    emit cellLagrad(rad, i.column());
    return true;
}

// Tests the pair Antal and Rest as it would be after the edit, before anything is stored, and
// shows a warning if it is refused.
bool Kundvagnsmodell::restenKanStaEfter(int rad, int kolumn, const QString& text) const {
    if (kolumn != KolRest && kolumn != KolAntal) return true;
    const auto v = tolkacell(kolumn, text);
    if (!v) return true; // refused by the store itself
    const Vagnrad* r = rad < int(rader_.size()) ? rader_[size_t(rad)].get() : nullptr;
    // The stored pair is loaded first and the edited half then replaced: with Antal 10 and Rest 0
    // stored, typing 4 in Rest tests 10 and 4. On the empty last line both start from 0.
    double antal = r ? celltal(r->varden[KolAntal]) : 0;
    double rest = r ? celltal(r->varden[KolRest]) : 0;
    (kolumn == KolRest ? rest : antal) = celltal(*v);
    const QString nummer = r ? r->varden[KolProduktnummer].toString() : QString();
    QString fel = restfel(rad + 1, nummer, antal, rest);
    // The outside test runs only when Rest itself is edited to something other than zero, and gets
    // id 0 for a row not yet stored. If its database call fails, the edit is refused with that
    // error as the message.
    if (fel.isEmpty() && kolumn == KolRest && rest != 0 && restprov_) {
        try {
            fel = restprov_(r ? r->id : 0, rad + 1, nummer);
        } catch (const DbFel& e) {
            fel = meddelandetext(e);
        }
    }
    if (fel.isEmpty()) return true;
    dialog::meddelande(fel, QStringLiteral("Varning!"), dialog::Ikon::Varning);
    return false;
}

QWidget* Kundvagnsdelegat::createEditor(QWidget* foralder, const QStyleOptionViewItem&,
                                        const QModelIndex& i) const {
    auto* e = new QLineEdit(foralder);
    e->setFrame(false);
    // Remembered because bekrafta and eventFilter get no index of their own to work from.
    editor_ = e;
    index_ = i;
    return e;
}

void Kundvagnsdelegat::setEditorData(QWidget* editor, const QModelIndex& i) const {
    static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
}

void Kundvagnsdelegat::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& i) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // An unchanged cell is not stored again (and recomputes nothing), unless Enter asks for it.
    if (!medEnter_ && text == i.data(Qt::EditRole).toString()) return;
    modell->setData(i, text, Qt::EditRole);
}

// Commits the open editor from outside, without the Enter flag, so an unchanged cell is left
// alone. The commit comes before the close, while the editor still holds its text.
void Kundvagnsdelegat::bekrafta() {
    if (!editor_) return;
    QWidget* e = editor_;
    emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool Kundvagnsdelegat::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        auto* editor = qobject_cast<QLineEdit*>(o);
        // Tab after a product number looks the product up as Enter does.
        const bool tabEfterNummer =
            tangent == Qt::Key_Tab && index_.isValid() && index_.column() == KolProduktnummer;
        if (editor && (tangent == Qt::Key_Return || tangent == Qt::Key_Enter || tabEfterNummer)) {
            // Read before the commit, which can add a row or reload the grid, so enter names the
            // cell the key was pressed in.
            const int rad = index_.isValid() ? index_.row() : -1;
            const int kolumn = index_.isValid() ? index_.column() : -1;
            // commitData reaches setModelData while the flag is up, so even an unchanged text is
            // stored again; it is lowered at once so that later commits skip unchanged cells.
            medEnter_ = true;
            emit commitData(editor);
            medEnter_ = false;
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enter(rad, kolumn);
            // Stops the base delegate from handling the same key again; a Tab in other columns
            // goes on to it as usual.
            return true;
        }
        if (editor && tangent == Qt::Key_F2) {
            emit f2();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(o, e);
}

QSize Kundvagnsradhuvud::sizeHint() const {
    // Before the grid has rows there is nothing to measure yet.
    if (!matt_.isValid() && count() > 0) matt_ = QHeaderView::sizeHint();
    return matt_.isValid() ? matt_ : QHeaderView::sizeHint();
}

void Kundvagnsradhuvud::changeEvent(QEvent* e) {
    // Cleared before the base class handles the event, so a size asked for during that handling is
    // measured anew.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) matt_ = QSize();
    QHeaderView::changeEvent(e);
}
