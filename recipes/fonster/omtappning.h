#pragma once
// The decanting order window "Omtappning": a recipe chosen, the order's boxes filled and printed on the
// preview; beside it the recipe's packages and its product synonym are kept. A click on the title switches
// free-text mode, in which the product lines are typed instead of taken from the recipe.
#include "core/session.h"
#include "recipes/omtappning.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Versionsram;

class Omtappning : public QWidget {
    Q_OBJECT
public:
    explicit Omtappning(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLabel* Medd;
    QComboBox* Receptkod;
    QLabel* receptnamnr;
    QLineEdit* synprodnr;
    QPushButton* Spara;
    QLabel* synonym;
    QComboBox* enhet;
    QLineEdit* antal;
    QLineEdit* vikt;
    QLineEdit* tolerans;
    QCheckBox* specvikt;
    QComboBox* emballage;
    QLineEdit* ovrigt;
    QCheckBox* ejstandard;
    QLineEdit* hardare;
    QLineEdit* hvikt;
    QComboBox* Forpackning;
    QCheckBox* Check1;
    QGroupBox* embunderhall;
    QLineEdit* fvikt;
    QComboBox* femb;
    QLineEdit* ftol;
    QPushButton* fradera;
    QPushButton* fspar;
    QPushButton* utskrift;
    QPushButton* Avsluta;
    QLabel* SIText;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    bool fritextlage() const;
    void aktiveras();
    void valjRecept();
    void Forpackning_Click(int index);
    void Forpackning_Andrad(const QString& text);
    void vikt_LostFocus();
    void Check1_Click();
    void fspar_Click();
    void fradera_Click();
    void Spara_Click();
    void titel_Click();
    void utskrift_Click();

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void fyllForpackningar();
    // After a package save or delete: the list again, the frame's boxes empty.
    void forpackningarAndrade();
    // The package of the maintenance frame; nothing (after a message) when its numbers cannot be read.
    bool lasForpackning(double& vikt, double& tol);

    Session& s_;
    QList<Receptpost> recept_;
    QList<Skyddskod> skyddskoder_;
    QList<double> toleranser_; // position 0 unused
};
