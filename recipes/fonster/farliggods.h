#pragma once
// The dangerous-goods data of the product shown in the product window ("Farliggodsinfo"), opened modally
// by its button farlig. The button "Internet" opens the information address as a web page.
#include "core/session.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Versionsram;

class Farliggods : public QWidget {
    Q_OBJECT
public:
    explicit Farliggods(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLineEdit* Prodnr;
    QLabel* Prodnamn;
    QLineEdit* amnesnr;
    QLineEdit* amnesnamn;
    QLineEdit* farlighetskod;
    QComboBox* emballagetyp;
    QLineEdit* Vikt;
    QLineEdit* infadress;
    QPushButton* explorer;
    QPushButton* Spara;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    void aktiveras();
    void Spara_Click();
    // Opens a web address; any other address is refused with a message.
    void RunBrowser(const QString& adress);

private:
    Session& s_;
};
