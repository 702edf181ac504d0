#pragma once
// The printers of the system (CUPS): their list as printer numbers count them and a device for each, which
// the program hands to the printing layer at start-up.
#include "printing/utskriftsenhet.h"

#include <QString>
#include <QStringList>
#include <functional>

// Hands a finished PDF file to a print queue as a job of the title given. False, with the print system's
// reason in fel, when the queue does not take the job (it refuses jobs, it is gone, the server is down).
using Jobbsandare =
    std::function<bool(const QString& skrivare, const QString& fil, const QString& titel, QString& fel)>;
// The print system's own: a CUPS job.
bool cupsjobb(const QString& skrivare, const QString& fil, const QString& titel, QString& fel);

// A printer of the system by its name. The document goes to it as a PDF job named after the document, and
// only a job that the print system has taken counts as printed.
class Systemskrivare : public Utskriftsenhet {
public:
    explicit Systemskrivare(QString namn, Jobbsandare sandare = cupsjobb)
        : namn_(std::move(namn)), sandare_(std::move(sandare)) {}
    bool skrivut(const Dokument& d) override;

private:
    QString namn_;
    Jobbsandare sandare_;
};

// The printers of this workstation as printer numbers count them, from 1: the system's printers in the
// system's order, then the PDF file.
QStringList systemetsSkrivare();

// Makes the system's printers the printer list (core/skrivarlista.h) and the printing layer's devices.
void registreraSystemskrivare();
