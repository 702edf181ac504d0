#pragma once
// Texts in the 8-bit code pages that files for outside systems are written in (Windows-1252, CP437, CP850),
// which Qt does not carry itself. A character the code page lacks becomes "?", so a field keeps its width.
#include <QByteArray>
#include <QString>

// The fault of a value longer than its field in a file for an outside system, for the user, or empty when it
// fits: vad names the value as the user knows it, fil the file (Fakturanumret "…" har 26 tecken; betalfilen
// rymmer högst 25.). Characters are counted as an 8-bit file writes them, one for each, a letter outside the
// basic plane too. A value is refused whole, never cut.
QString rymsInte(const QString& vad, const QString& text, qsizetype bredd, const QString& fil);

// kodsida: an iconv name such as "WINDOWS-1252", "CP437" or "CP850".
QByteArray tillKodsida(const QString& text, const char* kodsida);
QString franKodsida(const QByteArray& data, const char* kodsida);
