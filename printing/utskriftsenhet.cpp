#include "printing/utskriftsenhet.h"

#include "core/dialoger.h"
#include "core/skrivarlista.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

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

// The file name a PDF print suggests: the document's name ("Faktura 10000.pdf"), without the characters
// that a file name cannot hold.
QString pdfnamn(QString dokument) {
    for (QChar& c : dokument)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) c = u'-';
    dokument = dokument.trimmed();
    return (dokument.isEmpty() || dokument.startsWith(u'.') ? QStringLiteral("Utskrift") : dokument) +
           QStringLiteral(".pdf");
}

Systemskrivarkalla& systemkalla() {
    static Systemskrivarkalla k;
    return k;
}

} // namespace

bool skrivPaEnhet(QPagedPaintDevice& skrivare, const Dokument& d) {
    // Positions count from the paper's corner, as on the pre-printed forms they are measured on: the
    // layout has no margins.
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

bool Pdffil::skrivut(const Dokument& d) {
    if (d.tomt()) return true;
    QString fil = fil_;
    if (fil.isEmpty()) {
        // The dialog opens in the folder with the document's name suggested.
        fil =
            dialog::sparaFil(QStringLiteral("Spara utskriften som PDF"),
                             QDir(katalog_).filePath(pdfnamn(d.namn())), QStringLiteral("PDF-filer (*.pdf)"));
        if (fil.isEmpty()) return false; // the user chose not to print
        if (QFileInfo(fil).suffix().isEmpty()) fil += QStringLiteral(".pdf");
    }
    QPdfWriter skrivare(fil);
    skrivare.setResolution(1200);
    skrivare.setTitle(QFileInfo(fil).completeBaseName());
    const bool ok = skrivPaEnhet(skrivare, d);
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

void valjskrivare(Session& s, int n) {
    const QStringList l = installeradeSkrivare();
    QStringList valda = lasSkrivarval(s.programkatalog, s.klientid);
    if (valda.isEmpty()) {
        // Numbers chosen before the list was kept mean the printers as they stand now.
        valda = l;
        if (!l.isEmpty()) sparaSkrivarval(s.programkatalog, s.klientid, l);
    }
    if (n < 1) return;
    if (n > valda.size()) {
        if (n <= l.size()) s.valdskrivare = l[n - 1];
        return;
    }
    const QString vald = valda[n - 1];
    if (l.contains(vald)) {
        s.valdskrivare = vald;
        return;
    }
    const QString nu = n <= l.size() ? l[n - 1] : QString();
    if (!nu.isEmpty() &&
        dialog::fragaJaNej(
            QStringLiteral("Skrivare %1 var \"%2\" när den valdes, men den finns inte längre.\n"
                           "Skriva ut på \"%3\" i stället ?")
                .arg(n)
                .arg(vald, nu),
            QStringLiteral("Skrivare"), true)) {
        valda[n - 1] = nu;
        sparaSkrivarval(s.programkatalog, s.klientid, valda);
        s.valdskrivare = nu;
        return;
    }
    s.valdskrivare = vald; // gone: the print says so instead of going to another printer
}

void valjdokumentskrivare(Session& s, int n) {
    if (n != s.aktivskrivare) valjskrivare(s, n);
    s.aktivskrivare = n;
}

std::shared_ptr<Utskriftsenhet> aktuellEnhet(const Session& s) {
    if (!inspelningar().isEmpty()) return std::make_shared<Vidare>(inspelningar().last());
    const Systemskrivarkalla& k = systemkalla();
    QString namn = s.valdskrivare;
    if (namn.isEmpty() && k.standardskrivare) namn = k.standardskrivare();
    if (namn.isEmpty() || !k.enhet || namn == pdfskrivarnamn)
        return std::make_shared<Pdffil>(QString(), s.programkatalog);
    return k.enhet(namn);
}

void registreraSystemskrivare(Systemskrivarkalla kalla) {
    systemkalla() = std::move(kalla);
}
