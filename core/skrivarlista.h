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
