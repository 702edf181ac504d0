#pragma once
// The SIE type 4 export: the current fiscal year of the company (identification, the chart with opening
// and closing balances and results, and every voucher with its lines) as the Swedish accounting exchange
// file <ClientID><fiscal-year id>.SE in the program folder, code page 437, lines ended by CR LF.
#include "core/money.h"
#include "core/session.h"

#include <QByteArray>
#include <QString>
#include <optional>

// An amount as the file writes it: its shortest decimal form with a point ("1250", "-99.5", "0.25", "0").
QString siebelopp(Money m);

// The file's content for the current fiscal year, its vouchers those in the number range of its voucher
// series; a year without a voucher yet gives its accounts and balances alone. Nothing when the year has
// neither an account nor a voucher. Reads the voucher series (which sets arsborjan and arsslut) and loads the chart
// afresh. Throws DbFel, NummerserieSaknas when the year has no voucher series, and DbFel naming the
// vouchers when a stored voucher has no date. Texts are quoted with a backslash before a backslash or a
// quote; control characters are written as blanks.
std::optional<QByteArray> sieinnehall(Session& s);

enum class Siesvar {
    Skriven,
    TomtAr,          // the year has neither an account nor a voucher: no file was written or changed
    OgiltigtFilnamn,    // the company key or fiscal-year id cannot be part of a file name
};
struct Sieexport {
    Siesvar svar = Siesvar::TomtAr;
    QString fil; // the file's path
};
// The file name of the current company and fiscal year in the program folder, or nothing when the key or
// the id holds a character a file name must not (a path separator, a control character, a leading dot).
std::optional<QString> siefilnamn(const Session& s);
// Writes the file, replacing one of that name whole (written to a temporary name and renamed, so a reader
// never sees half a file). Throws DbFel, with the reason, when the file cannot be written.
Sieexport sieexport(Session& s);
