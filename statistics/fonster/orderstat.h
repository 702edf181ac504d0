#pragma once
// The statistics window orderstat ("Orderstatistik"): the user chooses one of the thirteen sales statistics,
// types the period and the statistic's selection values, and prints it on the preview window with the
// statistic's button. The order menu opens it.
#include "core/session.h"
#include "statistics/statistik.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class orderstat : public QWidget {
    Q_OBJECT
public:
    explicit orderstat(Session& session, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Shows the chosen statistic's boxes and its button (1 to 13).
    void valjStatistik(int nr);
    void nollstallfalt();
    Statistikval val() const;
    void korStatistik(int nr);

    Session& s_;

    QPushButton* titel;
    QGroupBox* Frame1;
    QList<QRadioButton*> optioner; // statistics 1 to 13
    QList<QPushButton*> knappar;   // their buttons
    QCheckBox* spec;
    QLabel *datuml, *froml, *toml;
    QLineEdit *FROM, *tom;
    QLabel* kundnrl;
    QLineEdit *Kundnr, *kundnrtom;
    QLabel* prodgrl;
    QLineEdit* prodgr;
    QLabel *h, *t;
    QLineEdit* ht;
    QLabel* Prodnummerl;
    QLineEdit* Prodnummer;
    QLabel* saljl;
    QLineEdit* salj;
    QLabel* Label2;
    QLineEdit* KG;
    QLabel* Label3;
    QLineEdit* Kontonr;
    QGroupBox* inklusive;
    QRadioButton *Kassaoption, *kreditoption, *badaoption;
    QLabel* Picture1;
    QPushButton* Avsluta;
};
