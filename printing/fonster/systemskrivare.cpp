#include "printing/fonster/systemskrivare.h"

#include "core/dialoger.h"
#include "core/skrivarlista.h"

#include <QPrinter>
#include <QPrinterInfo>

bool Systemskrivare::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(namn_);
    bool ok = !info.isNull();
    if (ok) {
        QPrinter skrivare(info, QPrinter::HighResolution);
        skrivare.setDocName(QStringLiteral("Brisko"));
        skrivare.setFullPage(true);
        ok = skrivPaEnhet(skrivare, d);
    }
    if (!ok) dialog::meddelande(skrivarfeltext, QStringLiteral("Felmeddelande"));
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
