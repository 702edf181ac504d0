#pragma once
// A supplier's price file: fixed-position text, one product per line, positions counted in characters. A
// UTF-8 byte-order mark at the start of the file or of a line is dropped and decides nothing. A file that is
// then valid UTF-8 with at least one letter beyond ASCII is read as UTF-8. Any other file: the six Swedish
// letters come right from the DOS code pages (437 and 850) as well as from Windows-1252, and every other byte
// is read as Windows-1252. A line ends at a line feed; a carriage return before it stays part of the line,
// and a last line without a line feed is a line too.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString avkodaPrisfil(const QByteArray& bytes);
QStringList prisfilrader(const QByteArray& bytes);

// The field that starts at position start (the first character is 1) and runs for langd characters:
// shorter when the line ends first, empty when the line is shorter than the start. Control characters in
// it (NUL, the CR of a CR LF line end, ...) become blanks.
QString prisfalt(const QString& rad, int start, int langd);
