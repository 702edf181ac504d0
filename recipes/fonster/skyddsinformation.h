#pragma once
// The register of safety-information codes ("Skyddsinformation"), and the remark window of the recipe last
// looked up in the recipe window ("ReceptAnmärkningar").
#include "core/session.h"
#include "recipes/receptregister.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Skyddsinformation : public QWidget {
    Q_OBJECT
public:
    explicit Skyddsinformation(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QComboBox* SIKod;
    QLineEdit* SIText;
    QPushButton* Spara;
    QPushButton* radera;
    QPushButton* Avsluta;

    void hamtaSIKoder();
    void SIKod_Click();
    void Spara_Click();
    void radera_Click();

private:
    void lasOm();
    Session& s_;
    QList<Skyddskod> koder_;
};

class ReceptAnmarkningar : public QWidget {
    Q_OBJECT
public:
    explicit ReceptAnmarkningar(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLabel* Receptnrl;
    QLineEdit* ReceptANM;
    QPushButton* Spara;

    void Spara_Click();

private:
    Session& s_;
};
