#pragma once
// The printers of the system (CUPS): their list as printer numbers count them and a device for each, which
// the program hands to the printing layer at start-up.
#include "printing/utskriftsenhet.h"

#include <QString>
#include <QStringList>

// A printer of the system by its name.
class Systemskrivare : public Utskriftsenhet {
public:
    explicit Systemskrivare(QString namn) : namn_(std::move(namn)) {}
    bool skrivut(const Dokument& d) override;

private:
    QString namn_;
};

// The printers of this workstation as printer numbers count them, from 1: the system's printers in the
// system's order, then the PDF file.
QStringList systemetsSkrivare();

// Makes the system's printers the printer list (core/skrivarlista.h) and the printing layer's devices.
void registreraSystemskrivare();
