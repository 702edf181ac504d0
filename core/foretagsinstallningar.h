#pragma once
// Company settings (the values named ftg…), read once per login from the company row.
#include <QString>
#include <QStringList>

struct Foretagsinstallningar {};
