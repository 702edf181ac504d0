#pragma once
// Texts in the 8-bit code pages that files for outside systems are written in (Windows-1252, CP437, CP850),
// which Qt does not carry itself. A character the code page lacks becomes "?", so a field keeps its width.
#include <QByteArray>
#include <QString>

// kodsida: an iconv name such as "WINDOWS-1252", "CP437" or "CP850".
QByteArray tillKodsida(const QString& text, const char* kodsida);
QString franKodsida(const QByteArray& data, const char* kodsida);
