#pragma once
// The customer note Kundinfo: one free text per customer beside the customer card, for the customer the
// card shows.
#include "core/session.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Kundinfo : public QWidget {
    Q_OBJECT
public:
    explicit Kundinfo(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLabel* knr; // the customer's number
    QLabel* knm; // the customer's name
    QPlainTextEdit* Text1;
    QPushButton* Spara;
    QPushButton* Avsluta;

    // The company's note of that customer number (empty when there is none or it cannot be read).
    QString hamtakundinfo(const QString& kundnummer);

    // Each time the window becomes the active window: the customer of the card.
    void aktiveras();
    void Spara_Click();

protected:
    void changeEvent(QEvent* e) override;

private:
    Session& s_;
    bool laddad_ = false; // a customer's note has been shown
};
