#pragma once
// Where a finished document goes: a printer of the system (CUPS), a PDF file, the preview window, or a
// recording that tests read. The printer list and the choice of the current printer by its number.
#include "core/session.h"
#include "printing/dokument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Utskriftsenhet {
public:
    virtual ~Utskriftsenhet() = default;
    // Hands a finished document over. An empty document sends nothing. False when the device refused it;
    // the user has then been told.
    virtual bool skrivut(const Dokument& d) = 0;
    // The physical page height in twips.
    virtual int sidhojdTwips() const { return a4HojdTwips; }
};

// The text shown when a printer refuses a document.
inline const QString skrivarfeltext = QStringLiteral("Kan inte skriva ut, åtgärda skrivaren");

// A PDF file; with no file name given, the user names the file when the document is handed over.
class Pdffil : public Utskriftsenhet {
public:
    explicit Pdffil(QString fil = {}, QString katalog = {})
        : fil_(std::move(fil)), katalog_(std::move(katalog)) {}
    bool skrivut(const Dokument& d) override;
    // The file last written.
    QString skriven() const { return skriven_; }

private:
    QString fil_;
    QString katalog_;
    QString skriven_;
};

// Keeps every document handed to it. While one lives, every print of the program goes to it instead of
// the printer (the newest one when several live), so a test can read what a routine printed.
class Inspelning : public Utskriftsenhet {
public:
    Inspelning();
    ~Inspelning() override;
    Inspelning(const Inspelning&) = delete;
    Inspelning& operator=(const Inspelning&) = delete;
    bool skrivut(const Dokument& d) override;
    int sidhojdTwips() const override { return sidhojd; }
    QList<Dokument> dokument;
    int sidhojd = a4HojdTwips;
};

// The name the printer list gives the PDF file, after the system's printers: one that no print queue is
// likely to have ("PDF" is what a PDF queue of the print system is usually called).
inline const QString pdfskrivarnamn = QStringLiteral("Spara som PDF-fil");

// The system's printers, which the window library supplies (printing/fonster/systemskrivare.h): the name of
// the default printer, whether a printer of that name exists, and a device that prints on it. Without them
// every print goes to a PDF file.
struct Systemskrivarkalla {
    std::function<QString()> standardskrivare;
    std::function<bool(const QString&)> finns;
    std::function<std::shared_ptr<Utskriftsenhet>(const QString&)> enhet;
};
void registreraSystemskrivare(Systemskrivarkalla kalla);
// Makes printer n the session's current printer: the printer that number meant when the workstation's
// printer numbers were chosen (core/skrivarlista.h), found by its name wherever the printer list has it now.
// When that printer is gone, the user is asked whether to print on the one that has the number now;
// without a yes the print goes nowhere else and fails with a message. 0, a negative number or one beyond
// the list changes nothing.
void valjskrivare(Session& s, int n);
// A print's own printer: selects printer n when it differs from the one selected last (aktivskrivare),
// and remembers n as selected.
void valjdokumentskrivare(Session& s, int n);
// The device that the session's prints go to now: a live recording, else the current printer (the
// system's default printer before any choice, or the PDF file when the system has none).
std::shared_ptr<Utskriftsenhet> aktuellEnhet(const Session& s);
// Draws a document on a printer or a PDF file, page after page; false when the device could not be opened.
class QPagedPaintDevice;
bool skrivPaEnhet(QPagedPaintDevice& skrivare, const Dokument& d);
