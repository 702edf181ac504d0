#pragma once
// The company login window: the program's first window. It reads the language, login and local files
// when it opens, logs in to a company, and stays open behind the windows it opens.
#include "core/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <utility>

class Foretag : public QWidget {
    Q_OBJECT
public:
    explicit Foretag(Session& session, QWidget* parent = nullptr);

    QPushButton* vaBtn1;
    QLabel* Label1;
    QLineEdit* ClientIDt;
    QToolButton* Image1; // chooses the company by its workstation file
    QLabel* Label2;
    QLineEdit* losent;
    QCheckBox* Spara;
    QPushButton* Login;
    QPushButton* Avsluta;
    QGroupBox* version;

    // A login has succeeded in this run.
    bool inloggad() const { return inloggad_; }

    // The step that makes the database the login names ready for this version, run once the password is
    // accepted and before the login counts: the message why clerks cannot work on it, or empty when it is
    // ready. The program's start sets it; without one every accepted login counts.
    void sattForberedelse(std::function<QString()> steg) { forberedelse_ = std::move(steg); }

    void Image1_Click();
    void Login_Click();
    void Avsluta_Click();
    void vaBtn1_Click();

signals:
    // A login has succeeded; the company's database (named by the workstation file) is now the session's.
    void inloggningKlar();
    // A login or the settings window is about to read the database: whoever opens it at start has it open
    // by the time this returns.
    void databasenBehovs();

private:
    Session& s_;
    bool inloggad_ = false;
    std::function<QString()> forberedelse_;
};
