#pragma once
// Null-safe field values and the number normaliser of the data layer.
#include <QString>
#include <QVariant>

// hamtafalt: kind "S" gives a text (null gives ""), any other kind a number (null, "" and " " give 0).
// A text that is no number throws DbFel with code 13 (type mismatch); the caller's target keeps its value.
QVariant hamtafalt(const QVariant& varde, QStringView typ);
QString faltText(const QVariant& varde);
double faltTal(const QVariant& varde);

// sqlvarde: the text form of a number made fit for the database: the first "," becomes "." and the first
// "'" a blank. Only for numbers typed with a decimal comma; free texts are bound as typed.
QString sqlvarde(QString& text);

// The text cut to at most hogst UTF-16 units (a column's width) on a whole character: a character outside
// the basic plane (an emoji) that would be split is left out whole.
QString kapaText(const QString& text, qsizetype hogst);

// Reads a number typed or stored with a decimal comma or point; false when the text is no number.
bool lasTal(QStringView text, double& ut);

// The number a text begins with, as typed numbers are read by the registers: blanks before it are passed
// over, a point is the decimal separator and a comma ends the number ("12,5" gives 12, "45 dagar" 45);
// 0 when the text does not begin with a number.
double ledandeTal(const QString& text);

// A key text as the server compares texts: letter case and trailing blanks do not count.
QString jamforelsenyckel(QString t);
