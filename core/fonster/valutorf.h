#pragma once
// The currency window: the rates of the currency register, shared by every company.
#include "core/session.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class Valutorf : public QWidget {
    Q_OBJECT
public:
    explicit Valutorf(Session& session, QWidget* parent = nullptr);

    QPushButton* vaBtn1;
    QComboBox* Valutor;
    QLineEdit* Faktor;
    QPushButton* enskild;
    QPushButton* SPARANUM;
    QPushButton* Avsluta;

    // Fills the window's list of currency ids from the register (once, when the window loads).
    void getvalutor();

    void Valutor_Click(int index);
    void enskild_Click();
    void SPARANUM_Click();

private:
    Session& s_;
    QStringList valutalista_;
};
