#pragma once
// The password window that guards a window with the company's sixth password (the recipe window).
#include "core/session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Login : public QDialog {
    Q_OBJECT
public:
    explicit Login(Session& session, QWidget* parent = nullptr);

    QLabel* till; // the name of the guarded window
    QLabel* losenLabel;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Session& s_;
};
