#include "printing/utskriftsenhet.h"

#include "core/dialoger.h"
#include "core/skrivarlista.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QList<Inspelning*>& inspelningar() {
    static QList<Inspelning*> l;
    return l;
}

// A device that only hands a document to another one, so a recording that is not owned by a shared
// pointer can be given out as one.
class Vidare : public Utskriftsenhet {
public:
    explicit Vidare(Utskriftsenhet* mal) : mal_(mal) {}
    bool skrivut(const Dokument& d) override { return mal_->skrivut(d); }
    int sidhojdTwips() const override { return mal_->sidhojdTwips(); }

private:
    Utskriftsenhet* mal_;
};

} // namespace

bool skrivPaSkrivare(QPrinter& skrivare, const Dokument& d) {
    // Positions count from the paper's corner, as on the pre-printed forms they are measured on.
    skrivare.setFullPage(true);
    const QPageSize papper =
        d.sidstorlek() == QSizeF(sidbreddMm, sidhojdMm)
            ? QPageSize(QPageSize::A4)
            : QPageSize(d.sidstorlek(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    skrivare.setPageLayout(QPageLayout(papper, QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&skrivare)) return false;
    const QList<Sida> sidor = d.sidor();
    for (qsizetype i = 0; i < sidor.size(); ++i) {
        if (i > 0 && !skrivare.newPage()) return false;
        tecknaSida(p, sidor[i]);
    }
    return p.end();
}

bool Systemskrivare::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(namn_);
    bool ok = !info.isNull();
    if (ok) {
        QPrinter skrivare(info, QPrinter::HighResolution);
        skrivare.setDocName(QStringLiteral("Brisko"));
        ok = skrivPaSkrivare(skrivare, d);
    }
    if (!ok) dialog::meddelande(skrivarfeltext, QStringLiteral("Felmeddelande"));
    return ok;
}

bool Pdffil::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    QString fil = fil_;
    if (fil.isEmpty()) {
        fil = dialog::sparaFil(QStringLiteral("Spara utskriften som PDF"), katalog_,
                               QStringLiteral("PDF-filer (*.pdf)"));
        if (fil.isEmpty()) return false; // the user chose not to print
        if (QFileInfo(fil).suffix().isEmpty()) fil += QStringLiteral(".pdf");
    }
    QPrinter skrivare(QPrinter::HighResolution);
    skrivare.setOutputFormat(QPrinter::PdfFormat);
    skrivare.setOutputFileName(fil);
    skrivare.setDocName(QFileInfo(fil).completeBaseName());
    const bool ok = skrivPaSkrivare(skrivare, d);
    if (ok)
        skriven_ = fil;
    else
        dialog::meddelande(skrivarfeltext, QStringLiteral("Felmeddelande"));
    return ok;
}

Inspelning::Inspelning() {
    inspelningar().append(this);
}

Inspelning::~Inspelning() {
    inspelningar().removeOne(this);
}

bool Inspelning::skrivut(const Dokument& d) {
    if (!d.tomt()) dokument.append(d);
    return true;
}

QStringList systemetsSkrivare() {
    QStringList l = QPrinterInfo::availablePrinterNames();
    l.append(pdfskrivarnamn);
    return l;
}

void valjskrivare(Session& s, int n) {
    const QStringList l = installeradeSkrivare();
    if (n >= 1 && n <= l.size()) s.valdskrivare = l[n - 1];
}

void valjdokumentskrivare(Session& s, int n) {
    if (n != s.aktivskrivare) valjskrivare(s, n);
    s.aktivskrivare = n;
}

std::shared_ptr<Utskriftsenhet> aktuellEnhet(const Session& s) {
    if (!inspelningar().isEmpty()) return std::make_shared<Vidare>(inspelningar().last());
    QString namn = s.valdskrivare;
    if (namn.isEmpty()) namn = QPrinterInfo::defaultPrinterName();
    // A system printer that is itself called "PDF" takes the name before the program's own PDF file.
    if (namn.isEmpty() || (namn == pdfskrivarnamn && QPrinterInfo::printerInfo(namn).isNull()))
        return std::make_shared<Pdffil>(QString(), s.programkatalog);
    return std::make_shared<Systemskrivare>(namn);
}
