#pragma once
// The stock-log viewer: the stock movements of products or documents, newest first, and their total.
#include "core/session.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Versionsram;

class Lagerlogg : public QWidget {
    Q_OBJECT
public:
    explicit Lagerlogg(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QTableView* TDBGrid1;
    QSqlTableModel* Data1;
    QLineEdit* prodnr;
    QLineEdit* idnr;
    QCheckBox* ettar;
    QLabel* totalt;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // Shows the total of the listed movements (empty when none are listed).
    void summera();
    void prodnr_Enter();
    void idnr_Enter();

private:
    void sok(const QString& text, bool idsok);
    Session& s_;
};
