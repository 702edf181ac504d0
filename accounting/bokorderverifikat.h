#pragma once
// Booking-order vouchers: the queued booking lines of one kind dated up to a date, printed as one voucher
// with debit and credit per account and an itemised list of the payment lines, and cleared from the queue
// once the user approves the printout.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Rityta;

// The four kinds of the queue.
enum class Bokorderslag { Skickadefakturor, Kassakvitton, Kundresbetalningar, Levresbetalningar };

struct Bokorderslaginfo {
    QString verifnamn; // the kind as queued (Verifnamn)
    QString etikett;   // the text of the window's label operation while the approval is pending
    QString rubrik;    // the title printed
};
const Bokorderslaginfo& slaginfo(Bokorderslag slag);
// The kind whose label text this is; nothing for any other text.
std::optional<Bokorderslag> slagForEtikett(const QString& etikett);

struct Verifikatrad {
    QString verifnamn, datum;
    int konto = 0;
    Money belopp;
    QString text, ks, id;
    bool operator==(const Verifikatrad&) const = default;
};

// The company's queued lines of the kind dated up to tom (compared as text). Throws DbFel.
QList<Verifikatrad> lasbokorder(const Session& s, Bokorderslag slag, const QString& tom);

struct Kontosumma {
    int konto = 0;
    Money summa;
    bool operator==(const Kontosumma&) const = default;
};
// One sum per account, in ascending account number.
QList<Kontosumma> kontosummor(const QList<Verifikatrad>& rader);
// The lines the voucher itemises, ordered by text then id: for supplier payments every line but those
// on the supplier-debt account, their amounts negated; for the other kinds the lines on the receivables
// account (1510) or, for cash receipts, the cash account (1910).
QList<Verifikatrad> specifikation(const QList<Verifikatrad>& rader, Bokorderslag slag);

// Draws the voucher of the lines on the preview canvas (the work date printed, names from the loaded chart).
void ritabokorder(const Session& s, Rityta& c, Bokorderslag slag, const QList<Verifikatrad>& rader);

// Deletes from the queue exactly the lines that were printed (the same line queued twice counts twice);
// lines of the kind queued meanwhile stay. One transaction. Gives the number of lines deleted.
// Throws DbFel.
int tabortbokorder(const Session& s, Bokorderslag slag, const QString& tom,
                   const QList<Verifikatrad>& utskrivna);
// What the approval of a printout of utskrivna lines says when it cleared only raderade of them (the rest
// cleared by another workstation's approval of the same lines); empty when it cleared them all.
QString redanGodkandText(int utskrivna, int raderade);
// The accounts of the lines that the loaded chart lacks, in ascending number: said before the printout is
// approved, since a voucher keyed in on them is left out of the reports' accounts.
QStringList saknadekonton(const Session& s, const QList<Verifikatrad>& rader);
