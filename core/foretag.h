/*
 * Declares a login form whose widgets are public, while the session it works on is held by
 * reference and must therefore outlive the window.
 */
#pragma once
// The company login window: the program's first window.
#include "core/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class Foretag : public QWidget {
    Q_OBJECT
public:
    explicit Foretag(Session& session, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* ClientIDt;
    QLabel* Label2;
    QLineEdit* losent;
    QCheckBox* Spara;
    QPushButton* Login;
    QPushButton* Avsluta;
    QPushButton* vaBtn1;
    QGroupBox* version;

private:
    void Avsluta_Click();
    Session& s_;
};
