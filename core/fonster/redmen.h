#pragma once
// The bookkeeping menu: journal, chart of accounts, reports, and the choice of the session's fiscal year.
#include "core/session.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class Versionsram;

class Redmen : public QWidget {
    Q_OBJECT
public:
    explicit Redmen(Session& session, QWidget* parent = nullptr);

    QPushButton* vaBtn1;
    QPushButton* dagbok;
    QPushButton* kontoplant;
    QPushButton* Rapport;
    QPushButton* Avsluta;
    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* vn; // the next voucher number of the chosen fiscal year
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    void Combo1_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visaVerifnummer();
    Session& s_;
};
