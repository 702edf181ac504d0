#pragma once
// The accounts that the postings of sales and payments use when the company settings name none of their
// own, each written here once.
#include <QString>

namespace stdkonto {
inline const QString kassa = QStringLiteral("1910");         // a receipt's total
inline const QString bank = QStringLiteral("1940");          // default of ftgbankkonteringsnr
inline const QString kundfordran = QStringLiteral("1510");   // an invoice's total
inline const QString avgifter = QStringLiteral("2459");      // row fees of accounts ending in "*" or "+"
inline const QString utgaendemoms = QStringLiteral("2610");  // default of ftgutmoms
inline const QString forsaljning = QStringLiteral("3010");   // default of ftgstdforsaljning
inline const QString oresutjamning = QStringLiteral("3740"); // the difference to the total
} // namespace stdkonto
