#pragma once
// The manual adjustment of an open supplier invoice, outside the bookkeeping: the invoice is fetched by its
// ledger number, and saved as up to three parts with their own amounts and due dates under the ledger
// number followed by "a", "b" and "c". Nothing is booked and the archive is not touched.
#include "core/money.h"
#include "core/session.h"

#include <array>
#include <optional>

// An open invoice as it was fetched: the row the parts replace.
struct Levrespost {
    QString levresnr, fakturanr, fakturadatum, forfallodatum, levnamn;
    QString adress1, adress2, postnummer, ort, land, telefon, telefax, kontaktperson;
    QString bankgiro, postgiro, bankkonto, vartkundnr, valuta;
    Money belopp;
};

// The company's open invoice with this ledger number; nothing when there is none. Throws DbFel when the
// read fails.
std::optional<Levrespost> hamtalevres(const Session& s, const QString& levresnr);

// The three amounts kept adding up to the fetched amount when the user leaves one of them (falt 1, 2 or 3):
// leaving the first or the third sets the second, leaving the second sets the third. The first amount is
// never changed.
void balansera(int falt, Money hamtat, std::array<Money, 3>& belopp);

// What the panel holds when it is saved.
struct Levresdelar {
    QString fakturanr, fakturadatum, bankgiro, postgiro;
    std::array<Money, 3> belopp;
    std::array<QString, 3> forfallodatum;
};

// Replaces the fetched invoice by its parts in one transaction: part a always, parts b and c when their
// amount is not 0, each with the comment "Justerat" and an empty mark. Throws DbFel with the message for the
// user, nothing written, when the parts do not add up to the fetched amount, a text is longer than its
// column, or the invoice is no longer open exactly once (another workstation paid or adjusted it).
void registreralevres(const Session& s, const Levrespost& hamtad, const Levresdelar& delar);
