#pragma once
// The grid's view of the cart (the data control Data1 of the order window): the cart's rows in the grid's
// 24 columns and an empty last line where a new row is started. A typed cell is stored in the cart at once
// and reported with cellLagrad, which the window answers with the row's recomputation.
#include "core/session.h"
#include "orders/kundvagn.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>
#include <vector>

#include <QLineEdit>
#include <functional>

class Kundvagnsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Kundvagnsmodell(const Session& s, QObject* foralder);

    // Re-reads the cart: in stored order, or by Ordning once a merge of stored documents has asked for it.
    void select();
    void sattOrdning(bool efterOrdning) { efterOrdning_ = efterOrdning; }
    bool efterOrdning() const { return efterOrdning_; }
    // Re-reads one row after a routine wrote it.
    void laddaOmRad(int rad);
    // The grid after a routine deleted the cart row of grid row rad: that row goes, the others stay.
    void taBortRad(int rad);
    // The grid after a routine added the cart row id: it is read and placed where a re-read would place
    // it. Gives its grid row (-1 when it cannot be read).
    int laggTillRad(int64_t id);

    // A further test of a typed back order: given the row's key (0 for the empty last line), its number in
    // the grid and its product number, the refusal to show, or empty when the back order may stand.
    using Restprov = std::function<QString(int64_t id, int radnummer, const QString& produktnummer)>;
    void sattRestprov(Restprov prov) { restprov_ = std::move(prov); }

    // The cart row of a grid row; nothing for the empty last line.
    std::optional<int64_t> radid(int rad) const;
    int radFor(int64_t id) const;
    int antalVagnrader() const { return int(rader_.size()); }
    // A cell's text as it stands for editing (numbers with a decimal comma).
    QString celltext(int rad, int kolumn) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int roll) const override;
    QVariant headerData(int sektion, Qt::Orientation o, int roll) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int roll) override;

signals:
    // A typed value was stored in the cart (on the empty last line: a new row was started with it).
    void cellLagrad(int rad, int kolumn);

private:
    // A typed quantity or back order that would leave the row's back order outside 0 to its quantity is
    // refused, and the user told which row.
    bool restenKanStaEfter(int rad, int kolumn, const QString& text) const;

    const Session& s_;
    bool efterOrdning_ = false;
    Restprov restprov_;
    // Each row on its own: a row inserted or deleted in the middle moves pointers, not every later row's
    // columns.
    std::vector<std::unique_ptr<Vagnrad>> rader_;
};

// The grid's cell editor: Enter in a cell stores it and tells the window (the grid's Enter handling),
// F2 asks for the product list.
class Kundvagnsdelegat : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* foralder, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& i) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The open editor, if any, and its cell.
    QLineEdit* oppenEditor() const { return editor_; }
    QPersistentModelIndex oppetIndex() const { return index_; }
    // Stores the cell being typed, as leaving it would.
    void bekrafta();
    // True while a commit made by Enter is being stored.
    bool medEnter() const { return medEnter_; }

signals:
    void enter(int rad, int kolumn);
    void f2();

private:
    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex index_;
    bool medEnter_ = false;
};

// The grid's row headers: blank for the cart's rows and "*" on the empty last line, so their width never
// depends on the rows. It is measured once (again when the font or the style changes) instead of measuring
// up to 200 row headers' texts each time a row is inserted or deleted.
class Kundvagnsradhuvud : public QHeaderView {
    Q_OBJECT
public:
    // Clickable and highlighting the current row, as the grid's own row headers are.
    explicit Kundvagnsradhuvud(QWidget* foralder) : QHeaderView(Qt::Vertical, foralder) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    mutable QSize matt_;
};
