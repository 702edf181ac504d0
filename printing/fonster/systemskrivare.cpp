#include "printing/fonster/systemskrivare.h"

#include "core/dialoger.h"
#include "core/skrivarlista.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cups/cups.h>

namespace {

// The print system's library is loaded at the first job, not at start: the program (and its login window)
// starts without it and the many libraries it pulls in.
struct Cupsbibliotek {
    decltype(&cupsPrintFile2) skrivfil = nullptr;
    decltype(&cupsLastErrorString) senastefel = nullptr;
    QString laddningsfel;
};

const Cupsbibliotek& cups() {
    static const Cupsbibliotek b = [] {
        Cupsbibliotek c;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load()) {
            c.laddningsfel = lib.errorString();
            return c;
        }
        c.skrivfil = reinterpret_cast<decltype(&cupsPrintFile2)>(lib.resolve("cupsPrintFile2"));
        c.senastefel = reinterpret_cast<decltype(&cupsLastErrorString)>(lib.resolve("cupsLastErrorString"));
        if (!c.skrivfil || !c.senastefel) c.laddningsfel = lib.errorString();
        return c;
    }();
    return b;
}

} // namespace

bool cupsjobb(const QString& skrivare, const QString& fil, const QString& titel, QString& fel) {
    const Cupsbibliotek& c = cups();
    if (!c.skrivfil || !c.senastefel) {
        fel = QStringLiteral("Utskriftssystemet (CUPS) kunde inte laddas: ") + c.laddningsfel;
        return false;
    }
    // A queue name may carry an instance after "/"; the job goes to the queue itself.
    const QByteArray ko = skrivare.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const int jobb = c.skrivfil(CUPS_HTTP_DEFAULT, ko.constData(), QFile::encodeName(fil).constData(),
                                titel.toUtf8().constData(), 0, nullptr);
    if (jobb > 0) return true;
    fel = QString::fromUtf8(c.senastefel());
    return false;
}

bool Systemskrivare::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    const QString titel = d.namn().isEmpty() ? QStringLiteral("Brisko") : d.namn();
    // The print system takes the document as a PDF file, as Qt's own printing hands it over; sending it
    // ourselves is what tells whether the queue took the job.
    QTemporaryFile fil(QDir::temp().filePath(QStringLiteral("brisko-XXXXXX.pdf")));
    bool ok = fil.open();
    if (ok) {
        fil.close();
        QPdfWriter pdf(fil.fileName());
        pdf.setResolution(1200);
        pdf.setTitle(titel);
        pdf.setCreator(QStringLiteral("Brisko"));
        ok = skrivPaEnhet(pdf, d);
    }
    QString fel;
    if (ok) ok = sandare_(namn_, fil.fileName(), titel, fel);
    if (!ok) {
        if (!fel.isEmpty())
            qWarning("Utskriften till %s togs inte emot: %s", qPrintable(namn_), qPrintable(fel));
        dialog::meddelande(skrivarfeltext, QStringLiteral("Felmeddelande"));
    }
    return ok;
}

QStringList systemetsSkrivare() {
    QStringList l = QPrinterInfo::availablePrinterNames();
    l.append(pdfskrivarnamn);
    return l;
}

void registreraSystemskrivare() {
    registreraSkrivarlista(systemetsSkrivare);
    registreraSystemskrivare(
        Systemskrivarkalla{[] { return QPrinterInfo::defaultPrinterName(); },
                           [](const QString& namn) { return !QPrinterInfo::printerInfo(namn).isNull(); },
                           [](const QString& namn) -> std::shared_ptr<Utskriftsenhet> {
                               return std::make_shared<Systemskrivare>(namn);
                           }});
}
