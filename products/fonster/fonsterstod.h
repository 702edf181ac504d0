#pragma once
// Parts the product register's windows share: the version frame with the company's labels, the grids on
// a local work table with a trailing row for new entries, and number columns shown in a format.
#include "core/session.h"

#include <QString>
#include <QStyledItemDelegate>

class QLabel;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Versionsram;

// The grey frame `ver` with the version text and the labels client, namn and rakenid.
void versionsdelar(QWidget* fonster, const Session& s, Versionsram*& ver, QLabel*& client, QLabel*& namn,
                   QLabel*& rakenid);

// A model on a work table of the local database (created when the program has not made it yet). Changes
// are kept in the model until submitAll().
QSqlTableModel* arbetstabellmodell(const Session& s, const QString& tabell, QObject* foralder);
// Reads the work table into the model, every row of it (a model otherwise fetches rows as they are shown).
void lasAllaRader(QSqlTableModel* modell);

// Shows the cells of a number column in a format (decimal comma) and right-aligned; editing takes a text
// with a decimal comma. Text columns get an editor limited to their width.
class Rutnatsdelegat : public QStyledItemDelegate {
public:
    explicit Rutnatsdelegat(QObject* foralder) : QStyledItemDelegate(foralder) {}
    void sattFormat(int kolumn, const QString& monster) { format_[kolumn] = monster; }
    void sattBredd(int kolumn, int tecken) { bredd_[kolumn] = tecken; }
    void sattTal(int kolumn) { tal_[kolumn] = true; }
    // The column takes one of these values, chosen in a list.
    void sattVarden(int kolumn, const QStringList& varden) { varden_[kolumn] = varden; }

    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* foralder, const QStyleOptionViewItem& o,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QHash<int, QString> format_;
    QHash<int, int> bredd_;
    QHash<int, bool> tal_;
    QHash<int, QStringList> varden_;
};

// An editable grid on a work-table model: the last row is always an empty one to type a new entry into,
// and Ctrl+Delete removes the current row. sparaRader() commits an open edit, drops the empty rows and
// writes the model into the work table.
class Radredigering : public QObject {
public:
    Radredigering(QTableView* grid, QSqlTableModel* modell);
    // After the model was (re)loaded: adds the empty row.
    void nyladdad();
    // Commits the cell being edited, as leaving it would.
    void bekraftaEditor();
    // Writes the rows into the work table; false when the work table refused them.
    bool sparaRader();
    bool radenArTom(int rad) const;
    // A new row gets these values before the user types (column, value).
    QHash<int, QVariant> standardvarden;
    bool andrad() const { return andrad_; }
    void sattOandrad() { andrad_ = false; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void nyTomRad();
    QTableView* grid_;
    QSqlTableModel* modell_;
    bool laddar_ = false;
    bool andrad_ = false;
};
