#pragma once
// The workstation's printers in the order that printer numbers count them (the first is number 1). The
// program registers the source at start-up (the printers of the system, then the PDF printer), so the
// settings window and the printing layer number the printers alike; tests register a list of their own.
#include <QStringList>
#include <functional>

using Skrivarkalla = std::function<QStringList()>;

void registreraSkrivarlista(Skrivarkalla kalla);
// The printers' names; empty when no source is registered.
QStringList installeradeSkrivare();

// The printer list as it stood when the printer numbers of a workstation file were chosen (saved from the
// settings window), kept beside the file as <klientid>.skrivare, one name a line: number n keeps meaning
// the printer it was chosen for when printers are added or removed. Empty when none is kept.
QStringList lasSkrivarval(const QString& programkatalog, const QString& klientid);
void sparaSkrivarval(const QString& programkatalog, const QString& klientid, const QStringList& lista);
// The number that printer n, as chosen, has in the printer list now; n itself when nothing is kept, when n
// is beyond what is kept or when that printer is gone.
int skrivarnummerNu(const QString& programkatalog, const QString& klientid, int n);
