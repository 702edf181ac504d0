#pragma once
// Company settings (the values named ftg…), read once per login from the company's row of foretagreg.
// Every window reads these values, never the row.
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct Session;

struct Foretagsinstallningar {
    // Master data
    QString ftgfirmanamn, ftglogonamn;
    QString ftgadress1, ftgadress2, ftgadress3, ftgland;
    QString ftgbesoksadress1, ftgbesoksadress2;
    QString ftgtelefon, ftgtelefax, ftgregnr, ftgbankgiro, ftgpostgiro, ftgbank;
    QString ftgkomment1, ftgkomment2;
    QString ftgmeddelande; // shown after a login when longer than 2 characters
    // The six login passwords as stored: argon2id hashes (see core/inloggning.h), never shown.
    QString ftglosen1, ftglosen2, ftglosen3, ftglosen4, ftglosen5, ftglosen6;

    // Fiscal year and language (the language files and the bookkeeping menu change them too)
    QString rakenskapsid;
    QString spraknamn = QStringLiteral("Svenska");

    // Documents and copies. A new company (no row yet) prints one copy of each order document and its
    // rows in the normal format, so its first invoice is complete before anybody sets it up.
    int16_t ftgantalkvitto = 1, ftgantalfoljesedel = 1, ftgantalfaktura = 1, ftgantalorderbekraft = 0,
            ftgantallonespec = 0;
    int16_t ftgfortryckbankgiro = 0, ftgfortrycktfot = 0;
    int16_t ftgtextrad = 0; // -1: long product numbers on a line of their own
    int16_t ftgrabradfakt = 0;
    QString ftgorderformat = QStringLiteral("Normal"); // "Normal", "Färg" or "MedPrisFaktor"
    int16_t ftga5kvitto = 0;
    int16_t ftgetikettlangd = 0, ftgetikettantalibredd = 0;

    // Order handling, stock and prices
    QString ftglagerup; // "Ej", "Fakt", "Följ" or "Ord"
    int16_t ftgfaktfolj = 0, ftglagerred = 0, ftginteean = 0, ftgsokorder = 0, ftgejavrundning = 0;
    int16_t ftggrundlista = 0;
    QString ftgspecialversion; // client key, compared exactly
    int16_t ftgejcapris = 0, ftgejprisspar = 0, ftgnolllagerspar = 0, ftggirolink = 0;

    // Accounts, VAT, payments and interest
    double ftgmoms1 = 0, ftgmoms2 = 0, ftgmoms3 = 0; // VAT rates in per cent
    // VAT factors: 1-3 the rates as fractions, 4-6 the VAT share of a VAT-inclusive amount (percentage cut
    // to two decimals); 0 and 7-10 stay 0.
    std::array<double, 11> momssatser{};
    QString ftgutmoms, ftgstdforsaljning, ftgbankkonteringsnr, ftggirolinknr;
    int16_t ftgtelebankgiro2 = 0, ftgsidolev = 0;
    QString ftggirolinkfil;
    double ftgdrojsmalsranta = 0;
    int16_t ftgrantdagar = 0;
    Money ftgrantbelopp, ftgexpavgift, ftgavgiftsgrans;
    double ftgarbavgift = 0;
    int16_t ftgbaseu97 = 0;

    // Loaded with the row, read by nothing else
    QString ftggsm, ftgepost, ftgkontaktperson, ftggarantitext;
};

// The VAT factors of three rates in per cent (25, 12, 6 give 0.25, 0.12, 0.06, 0.2, 0.1071, 0.0566).
std::array<double, 11> beraknamomssatser(double moms1, double moms2, double moms3);

// What the company reader gives a login: the settings and the language they choose.
struct Foretagsinlasning {
    Foretagsinstallningar foretag;
    int sprakindex = 1;
};

// The value of ftglosen1 when the company has no row: a marker, never a password.
inline const QString foretagSaknasMarkering = QStringLiteral("Finns EJ");

// Reads the company row of klientid from the session's server database into ut, which starts as the
// caller's copy. Gives true when the row was found. Not found (also: no table, no server): ftglosen1
// becomes the marker above and nothing else changes. The language of the row sets ut.sprakindex when it
// is "Svenska", "Norsk" or "English".
bool hamptaforetag(const Session& s, const QString& klientid, Foretagsinlasning& ut);
