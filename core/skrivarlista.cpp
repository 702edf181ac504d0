/*
 * Translates printer numbers chosen earlier into the numbers the same printers have now, by
 * looking up names from a list kept on disk among the names a registered function gives. The
 * function must be registered before the current names are asked for, and it is called anew each
 * time.
 */
#include "core/skrivarlista.h"

#include "core/inloggning.h"

#include <QFile>
#include <QSaveFile>

namespace {
Skrivarkalla& kalla() {
    static Skrivarkalla k;
    return k;
}
} // namespace

void registreraSkrivarlista(Skrivarkalla k) {
    kalla() = std::move(k);
}

QStringList installeradeSkrivare() {
    return kalla() ? kalla()() : QStringList();
}

namespace {
QString skrivarvalsfil(const QString& programkatalog, const QString& klientid) {
    if (programkatalog.isEmpty() || !giltigtKlientid(klientid)) return {};
    return programkatalog + QLatin1Char('/') + klientid + QStringLiteral(".skrivare");
}
} // namespace

QStringList lasSkrivarval(const QString& programkatalog, const QString& klientid) {
    QFile f(skrivarvalsfil(programkatalog, klientid));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromUtf8(f.read(100000)).split(QLatin1Char('\n'));
    // Each name is saved with a newline after it, so the split ends in an empty text.
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void sparaSkrivarval(const QString& programkatalog, const QString& klientid, const QStringList& lista) {
    const QString vag = skrivarvalsfil(programkatalog, klientid);
    if (vag.isEmpty()) return;
    QSaveFile f(vag);
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& namn : lista)
        f.write((namn + QLatin1Char('\n')).toUtf8());
    f.commit();
}

int skrivarnummerNu(const QString& programkatalog, const QString& klientid, int n) {
    const QStringList valda = lasSkrivarval(programkatalog, klientid);
    if (n < 1 || n > valda.size()) return n;
    // With A, B kept and X, A, B installed now, number 2 means B, found at index 2, so the result
    // is 3.
    const qsizetype i = installeradeSkrivare().indexOf(valda[n - 1]);
    return i < 0 ? n : int(i) + 1;
}
