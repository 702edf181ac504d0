#pragma once
// The extra text of the order in progress: free lines that the invoice, quote and order-confirmation
// prints print with the order. The text lives in the session (orderextratext), not in the window, and is
// not stored with the order.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Extratext : public QWidget {
    Q_OBJECT
public:
    explicit Extratext(Session& session, QWidget* parent = nullptr);

    QPlainTextEdit* xtext;
    QLabel* Label1;
    QPushButton* Avsluta; // "Godkänna texten"

    // Every activation shows the session's text.
    void Form_Activate();
    // Takes the text over and hides the window, which stays loaded.
    void Avsluta_Click();

private:
    Session& s_;
};
