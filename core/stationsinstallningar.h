#pragma once
// Workstation settings: printer numbers per document kind, station type and the other values of <ClientID>.cfg.
#include <QString>
#include <QStringList>

struct Stationsinstallningar {};
