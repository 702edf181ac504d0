#pragma once
// The web order file for the supplier's web-order service (the button Skapaxml): the order's lines, the
// supplier's article number and the ordered quantity of each, in the program folder under the name
// Best<work date><order number>.XML. UTF-8, every line ending in CR LF, no indentation. The host of the
// service's schema and the firm's account number there are settings of the installation: the host
// WebborderVard in installation.cfg, the account number among its protected secrets (WebborderKontonr).
#include "purchasing/bestallningsdokument.h"

#include <QByteArray>
#include <QString>
#include <vector>

inline const QString webbordervard = QStringLiteral("WebborderVard");
inline const QString webborderkontonr = QStringLiteral("WebborderKontonr");

// The file's content.
QByteArray webbordertext(const QString& vard, const QString& kontonr,
                         const std::vector<Bestallningsrad>& rader);

// The file's name for the order number on the work date: "Best" + the date + the number + ".XML". Empty when
// the number is not all digits or the date is no date of the form yyyy-mm-dd.
QString webborderfilnamn(const QString& arbetsdatum, const QString& nummer);

struct Webborderutfall {
    QString filvag; // the file written
    QString fel;    // empty when it was written; else the message for the user
};
// Writes the order's file (replacing one of the same name) under a temporary name that is renamed when
// complete, readable by the owner only. The order takes its number first when it is new and has lines
// (dokumentnummer; NummerserieSaknas and DbFel are thrown then, nothing written). A missing setting is
// reported in fel.
Webborderutfall skapawebborder(Session& s, Bestallningsdokument& d);
