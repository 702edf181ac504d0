/*
 * Opens local work tables as manually submitted models, converts their cells between stored values
 * and displayed text, and runs the row handling of editable grids. A cell edit passes through
 * Rutnatsdelegat into the model, whose dataChanged signal makes Radredigering note the change and
 * open the next blank row. The table itself is untouched until sparaRader() submits. laddar_ is
 * raised around the class's own model changes so that they are not taken for typing. Code that
 * reselects the model itself has to call nyladdad() afterwards.
 */
#include "products/fonster/fonsterstod.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/fonster/fonsterdelar.h"
#include "core/talformat.h"
#include "schema/tabeller.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

void versionsdelar(QWidget* fonster, const Session& s, Versionsram*& ver, QLabel*& client, QLabel*& namn,
                   QLabel*& rakenid) {
    ver = new Versionsram(QStringLiteral("ver"), s.versionstext, fonster);
    client = gralabel(ver, QStringLiteral("client"), s.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);
}

QSqlTableModel* arbetstabellmodell(const Session& s, const QString& tabell, QObject* foralder) {
    // setTable() reads the column layout at once, so a missing table has to be created before it.
    if (!lokaldatabas(s).tables().contains(tabell, Qt::CaseInsensitive)) skapaarbetstabell(s, tabell);
    auto* m = new QSqlTableModel(foralder, lokaldatabas(s));
    m->setTable(tabell);
    m->setEditStrategy(QSqlTableModel::OnManualSubmit);
    lasAllaRader(m);
    return m;
}

// rowCount() counts only fetched rows, and nyTomRad() uses it to find the end of the table.
void lasAllaRader(QSqlTableModel* modell) {
    modell->select();
    while (modell->canFetchMore())
        modell->fetchMore();
}

// ---------------------------------------------------------------- Rutnatsdelegat

void Rutnatsdelegat::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(o, index);
    const auto it = format_.constFind(index.column());
    // A column with neither a format nor the number mark keeps the text the base class has just
    // filled in.
    if (it == format_.constEnd() && !tal_.value(index.column())) return;
    const QVariant v = index.data(Qt::EditRole);
    double tal = 0;
    if (v.isNull() || !lasTal(v.toString(), tal)) return;
    o->text = it != format_.constEnd() ? formatera(tal, *it) : formatera(tal, u"0.###############");
    o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* Rutnatsdelegat::createEditor(QWidget* foralder, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    if (varden_.contains(index.column())) {
        auto* c = new QComboBox(foralder);
        c->addItems(varden_.value(index.column()));
        return c;
    }
    auto* e = new QLineEdit(foralder);
    e->setFrame(false);
    // value() gives 0 for a column without a width, which leaves the editor unlimited.
    if (const int b = bredd_.value(index.column()); b > 0) e->setMaxLength(b);
    return e;
}

void Rutnatsdelegat::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        c->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    // createEditor() makes only combo boxes and line edits, so this cast holds once the combo box
    // is ruled out.
    auto* e = static_cast<QLineEdit*>(editor);
    const QVariant v = index.data(Qt::EditRole);
    if (v.isNull()) {
        e->clear();
        return;
    }
    double tal = 0;
    // The editor gets the number unrounded, not in the column's display format. With a two-decimal
    // format, 1.2345 may show as 1,23 but must open as 1,2345, or leaving the cell would store the
    // rounded value.
    if ((tal_.value(index.column()) || format_.contains(index.column())) && lasTal(v.toString(), tal))
        e->setText(formatera(tal, u"0.###############"));
    else
        e->setText(v.toString());
}

void Rutnatsdelegat::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, c->currentText(), Qt::EditRole);
        return;
    }
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (!tal_.value(index.column())) {
        model->setData(index, text, Qt::EditRole);
        return;
    }
    // An emptied number cell is stored as NULL, not as 0.
    if (text.trimmed().isEmpty()) {
        model->setData(index, QVariant(), Qt::EditRole);
        return;
    }
    double v = 0;
    // A text that is no number leaves the cell as it was.
    if (lasTal(text, v)) model->setData(index, v, Qt::EditRole);
}

// ---------------------------------------------------------------- Radredigering

Radredigering::Radredigering(QTableView* grid, QSqlTableModel* modell)
    : QObject(grid), grid_(grid), modell_(modell) {
    grid_->installEventFilter(this);
    connect(modell_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& forsta) {
        if (laddar_) return;
        andrad_ = true;
        // Typing into the last row opens the next one.
        if (forsta.row() == modell_->rowCount() - 1 && !radenArTom(forsta.row())) nyTomRad();
    });
}

void Radredigering::nyladdad() {
    // The new row goes after the last row of the work table, not after the rows fetched so far.
    while (modell_->canFetchMore())
        modell_->fetchMore();
    nyTomRad();
    andrad_ = false;
}

void Radredigering::nyTomRad() {
    const int n = modell_->rowCount();
    // A blank last row is reused, so repeated calls do not stack up blank rows.
    if (n > 0 && radenArTom(n - 1)) return;
    // Setting the defaults emits dataChanged, which would otherwise mark the grid as changed by
    // the user.
    laddar_ = true;
    modell_->insertRow(n);
    for (auto it = standardvarden.constBegin(); it != standardvarden.constEnd(); ++it)
        modell_->setData(modell_->index(n, it.key()), it.value());
    laddar_ = false;
}

bool Radredigering::radenArTom(int rad) const {
    for (int k = 0; k < modell_->columnCount(); ++k) {
        const QVariant v = modell_->data(modell_->index(rad, k), Qt::EditRole);
        if (v.isNull() || v.toString().trimmed().isEmpty()) continue;
        // A default alone does not fill a row: if column 1 has the default A, a row with only A
        // there is blank, while one with only B there is not.
        if (standardvarden.contains(k) && standardvarden.value(k) == v) continue;
        return false;
    }
    return true;
}

void Radredigering::bekraftaEditor() {
    // Moving the current index commits the editor of the cell being typed.
    const QModelIndex i = grid_->currentIndex();
    if (!i.isValid()) return;
    grid_->setCurrentIndex(QModelIndex());
    grid_->setCurrentIndex(i);
}

bool Radredigering::sparaRader() {
    // Text still in an open cell editor is not in the model yet and would be missing from the
    // save.
    bekraftaEditor();
    laddar_ = true;
    // Backwards, because removing a row that was never submitted shifts those after it: with rows
    // 2 and 3 blank, 3 goes first and 2 keeps its number.
    for (int r = modell_->rowCount() - 1; r >= 0; --r)
        if (radenArTom(r)) modell_->removeRow(r);
    const bool ok = modell_->submitAll();
    // After a refusal the pending changes are dropped, and the reload shows what the table holds.
    // andrad_ is not reset here on either outcome.
    if (!ok) modell_->revertAll();
    lasAllaRader(modell_);
    laddar_ = false;
    nyTomRad();
    return ok;
}

bool Radredigering::eventFilter(QObject* o, QEvent* e) {
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = grid_->currentIndex();
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && i.isValid() &&
            !radenArTom(i.row())) {
            laddar_ = true;
            modell_->removeRow(i.row());
            laddar_ = false;
            // Set by hand, since the dataChanged handler ignores everything while laddar_ is
            // raised.
            andrad_ = true;
            // The removal is written at once, together with other edits still pending in the
            // model.
            sparaRader();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
