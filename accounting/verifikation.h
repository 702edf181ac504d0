#pragma once
// Journal vouchers: the lines of the voucher being typed (kept in the work table Dagbok), the difference
// still to book, the Enter rule that fills the balancing or VAT amount, the save into the journal under the
// next voucher number of the fiscal year (with the supplier invoice it registers, when there is one), and
// the loading of a stored voucher for correction.
#include "core/databas.h"
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// One line: an amount in debit (zero or above) or kredit (zero or below).
struct Verifikationsrad {
    QString kontonummer, ks, kontonamn;
    Money debit, kredit;
    Money belopp() const { return debit + kredit; }
    bool operator==(const Verifikationsrad&) const = default;
};

// The lines of the work table, in the order they were typed. Throws DbFel.
QList<Verifikationsrad> lasverifikationsrader(const Session& s);
void skrivverifikationsrader(const Session& s, const QList<Verifikationsrad>& rader);

// Debit still missing (positive) or credit still missing (negative): minus the sum of the lines.
Money differens(const QList<Verifikationsrad>& rader);

// The amount Enter puts on a line whose Debit is zero right after its Debit was confirmed: on the VAT
// accounts 2610 and 2641 the VAT share (momsandel, 0.20 at 25 %) of the difference, otherwise the
// difference itself; rounded to öre, since the journal keeps öre.
Money fyllbelopp(const QString& kontonummer, Money differens, double momsandel);
// A negative Debit moves to Kredit; otherwise Kredit becomes 0.
void normalisera(Verifikationsrad& r);

// A date typed for a voucher: empty is accepted; one that is no date, or lies outside the fiscal year
// (arsborjan to arsslut, compared as text), is refused with its message. An accepted date is given back
// written "yyyy-mm-dd".
enum class Datumprov { Ok, Ogiltigt, UtanforAret };
inline const QString ogiltigtDatumText = QStringLiteral("Ogiltigt datum!");
inline const QString utanforAretText = QStringLiteral("Datum utanför räkenskapsåret!");
Datumprov provaverifdatum(const Session& s, QString& datum);
inline const QString saknatVerifdatumText = QStringLiteral("Verifikationen måste ha ett datum.");
inline const QString tomVerifikationText = QStringLiteral(
    "Verifikationen har inga rader med belopp och har inte sparats. Inget verifikationsnummer har tagits.");
inline const QString ingenSidofakturaText =
    QStringLiteral("Med sidoordnad leverantörsreskontra sparas bara leverantörsfakturor, och fakturabeloppet "
                   "är 0. Ingenting har sparats och inget nummer har tagits.");
inline const QString ingenVerifikationText =
    QStringLiteral("Verifikation %1 finns inte. Bara en sparad verifikation kan rättas.");
inline const QString upptagetVerifnummerText = QStringLiteral(
    "Verifikationsnummer %1 är redan använt. Kontrollera \"Nästa verifnummer\" i nummerserierna.");

// The supplier invoice registered with a voucher (its supplier details come from the current supplier).
struct Levfaktura {
    QString fakturanr;     // "-" when empty
    QString forfallodatum; // may be empty
    QString levnamn;       // the name as typed in the window
    Money belopp;
};

// What a save writes.
struct Verifikationssparning {
    QString datum, text;
    QList<Verifikationsrad> rader;
    // Correction mode: the stored voucher of this number is replaced.
    std::optional<int64_t> korrigering;
    // Subordinate supplier ledger: no voucher is written; the number comes from "Nästa levresnummer".
    bool sidordnat = false;
    // Supplier-invoice mode with an amount: the invoice row for the supplier ledger.
    std::optional<Levfaktura> faktura;
};

struct Sparadverifikation {
    int64_t nummer = 0;
    QString levresnr; // empty when no invoice was registered
};

// A voucher whose lines do not sum to zero to the öre. Nothing has been written.
class ObalanseradVerifikation : public DbFel {
public:
    ObalanseradVerifikation();
};

// Saves the voucher (lines of amount zero are left out) under the number it takes from the fiscal year's
// voucher series, or under the correction number, replacing that stored voucher; with the subordinate
// ledger it takes the next number of "Nästa levresnummer" instead and writes no voucher. The invoice, when
// given, is inserted into Levres numbered from the number taken. All in one transaction; saves of one
// voucher number wait for each other, and the later replaces the earlier whole. The date must be a date
// inside the fiscal year. A correction of a number that has no stored voucher is refused, and so is a new
// voucher whose number is stored already (a series set back): a new voucher never replaces rows. A new
// voucher without a line of any amount is refused before a number is taken, and so is a save of the
// subordinate ledger without an invoice: a series moves only when something is written under the number. Sets
// senasteverifdatum to the voucher date. Throws ObalanseradVerifikation, NummerserieSaknas or DbFel;
// nothing is written then.
Sparadverifikation sparaverifikation(Session& s, const Verifikationssparning& v);

// The supplier-ledger number of an invoice: the fiscal-year id, "-" and the number as at least four
// digits, or with the subordinate ledger "S-", the number and a trailing blank.
QString levresnummer(const QString& rakenskapsid, int64_t nummer, bool sidordnat);
// The due date: the invoice date plus the credit days; empty when the invoice date is no date.
QString forfallodag(const QString& fakturadatum, int kreditdagar);

// A stored voucher of the current fiscal year, lines in account-number order, names from the loaded chart
// ("Finns ej" for an account missing from it); nothing when the number has no lines.
struct Lastverifikation {
    QString datum, text;
    QList<Verifikationsrad> rader;
};
std::optional<Lastverifikation> hamtaverifikation(const Session& s, double nummer);
