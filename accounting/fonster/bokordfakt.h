#pragma once
// The booking-order window Bokordfakt: prints the queued booking lines of one kind dated up to a date as a
// voucher on the preview window, and clears exactly those lines from the queue once the user approves the
// printout.
#include "accounting/bokorderverifikat.h"
#include "core/session.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class skriv;

class Bokordfakt : public QWidget {
    Q_OBJECT
public:
    explicit Bokordfakt(Session& s, QWidget* foralder = nullptr);

    QPushButton* titel;
    QLabel* Label3;
    QLabel* Picture1;
    QRadioButton* Option1;
    QRadioButton* kassaoption;
    QRadioButton* betoption;
    QRadioButton* levbetoption;
    QLabel* Label2;
    QLineEdit* Tom;
    QCheckBox* Automatkontering;
    QLabel* operation;
    QPushButton* Bokutskrift;
    QPushButton* Bokavsluta;

    Bokorderslag valtSlag() const;
    void Bokutskrift_Click();
    // Deletes the lines the printout of the kind covered and empties operation.
    void tabort(Bokorderslag slag);

private:
    void aktiveras();

    Session& s_;
    QPointer<skriv> forhandsvisning_;
    // What the last printout showed: only these lines are cleared on approval.
    QList<Verifikatrad> utskrivna_;
    QString utskrivetTom_;
};
