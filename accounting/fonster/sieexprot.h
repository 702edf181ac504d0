#pragma once
// The window SIEexprot: exports the current fiscal year of the company as an SIE type 4 file.
#include "core/session.h"

#include <QWidget>

class QPushButton;

class SIEexprot : public QWidget {
    Q_OBJECT
public:
    explicit SIEexprot(Session& s, QWidget* foralder = nullptr);

    QPushButton* titel;
    QPushButton* TYP4;
    QPushButton* Avsluta;

    void TYP4_Click();

private:
    Session& s_;
};
