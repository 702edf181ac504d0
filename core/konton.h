#pragma once
// The accounts that the postings of sales and payments use, each written here once; where the company
// settings name an account of their own, that one is used instead.
#include <QString>

namespace stdkonto {
inline const QString kundfordran = QStringLiteral("1510");      // an invoice's total
inline const QString kassa = QStringLiteral("1910");            // a receipt's total, a payment in cash
inline const QString postgiro = QStringLiteral("1920");         // a payment by postal giro
inline const QString bank = QStringLiteral("1940");             // default of ftgbankkonteringsnr
inline const QString leverantorsskuld = QStringLiteral("2440"); // a supplier invoice's total
inline const QString avgifter = QStringLiteral("2459");         // row fees of accounts ending in "*" or "+"
inline const QString utgaendemoms = QStringLiteral("2610");     // default of ftgutmoms
inline const QString ingaendemoms = QStringLiteral("2641");     // VAT on purchases
inline const QString forsaljning = QStringLiteral("3010");      // default of ftgstdforsaljning
inline const QString oresutjamning = QStringLiteral("3740");    // the difference to the total
inline const QString rantaintakt = QStringLiteral("8050");      // late-payment interest charged
inline const QString annat = QStringLiteral("9999");            // a payment of another kind

// The company's bank account: the one of the company data, or 1940 while they hold none of four characters
// or more.
inline QString bankkonto(const QString& ftgbankkonteringsnr) {
    return ftgbankkonteringsnr.size() < 4 ? bank : ftgbankkonteringsnr;
}
} // namespace stdkonto
