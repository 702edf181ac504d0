#pragma once
// Number series: a named counter per company in nummerserier. Names compare as the server compares texts
// (letter case and trailing blanks do not count). The voucher series of a fiscal year is named
// "Nästa verifnummer " followed by the fiscal-year id and carries that year's dates.
#include "core/databas.h"
#include "core/session.h"

#include <QString>
#include <cstdint>
#include <optional>

inline const QString verifseriePrefix = QStringLiteral("Nästa verifnummer ");

// The series the program takes its numbers from, spelt as a new company's set-up stores them (the
// comparison forgives another letter case or a missing trailing blank in older companies).
namespace serie {
inline const QString ordernummer = QStringLiteral("Nästa ordernummer");
inline const QString fakturanummer = QStringLiteral("Nästa fakturanummer");
inline const QString foljesedelnummer = QStringLiteral("Nästa följesedelnummer");
inline const QString rakningsnummer = QStringLiteral("Nästa räkningsnummer "); // stored with its blank
inline const QString kundnummer = QStringLiteral("Nästa kundnr");
inline const QString lonespec = QStringLiteral("Nästa lönespec");
inline const QString nastanr = QStringLiteral("Nästanr");
inline const QString receptnummer = QStringLiteral("Nästa receptnr");
inline const QString utplaceringskororder = QStringLiteral("Nästa Utplaceringkörorder");
inline const QString batchnummer = QStringLiteral("Nästa batchnr");
inline const QString bestallningsnummer = QStringLiteral("Nästa bestnummer"); // made, read by nothing
inline const QString bestnr = QStringLiteral("Nästa bestnr");                 // purchase orders
inline const QString levresnummer = QStringLiteral("Nästa levresnummer"); // the subordinate supplier ledger
} // namespace serie

// A take from a series the company does not have. Its text is the message for the user:
// Nummerserien "<name>" saknas. Nothing has been written.
class NummerserieSaknas : public DbFel {
public:
    explicit NummerserieSaknas(const QString& namn);
};

// Peek at the next number without taking it: nothing when the series is missing, its Next1 is empty or
// the read fails. Empties senasteverifdatum; a voucher series (a name beginning "Nästa v") sets it to the
// date of its last voucher, and sets arsborjan and arsslut from the fiscal year's dates when it has them.
std::optional<int64_t> hamtanummerserie(Session& s, const QString& namn);
// The same peek for the accounting reports: sets rapportarsborjan and rapportarsslut (emptied first)
// instead of arsborjan and arsslut.
std::optional<int64_t> lasserieperiod(Session& s, const QString& namn);

// Takes the next number in one atomic statement, so two workstations never get the same number; an empty
// Next1 gives 0. Taking from the current fiscal year's voucher series also stores senasteverifdatum as the
// date of its last voucher. Throws NummerserieSaknas when the company has no such series (no number is
// ever handed out then) and DbFel when the write fails.
int64_t taserienummer(const Session& s, const QString& namn);

// Gives the number taget back, but only while it is still the last number taken from the series (no one
// has taken another since): then Next1 goes back to taget and the result is true. Otherwise the series is
// left alone and the result is false. Throws DbFel when the write fails.
bool minskaserie(const Session& s, const QString& namn, int64_t taget);

// Sets the next number of the series; a missing series is left missing. Throws DbFel.
void sattnastanummer(const Session& s, const QString& namn, double nasta);

// Replaces serienamnlista with the company's series names in name order, and rakenskapsarlista with the
// fiscal-year ids of its voucher series. Throws DbFel when the read fails (both lists then empty).
void lasserienamn(Session& s);
