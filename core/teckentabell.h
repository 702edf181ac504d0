#pragma once
// Texts in the older 8-bit code pages that files for outside systems are written in (code page 437 for
// the accounting exchange file, 850 and others where a format asks for them), converted by the C
// library's iconv since Qt has no codec for them.
#include <QByteArray>
#include <QString>

// The text in the code page (an iconv name: "CP437", "CP850"); a character the code page lacks is written
// as its nearest likeness or "?". Throws DbFel when the code page is unknown.
QByteArray tillTeckentabell(const QString& text, const char* teckentabell);
// Bytes in the code page as a text. Throws DbFel when the code page is unknown.
QString franTeckentabell(const QByteArray& bytes, const char* teckentabell);
