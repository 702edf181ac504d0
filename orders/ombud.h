#pragma once
// The agent order file: an agent sale reported to the agent's ordering system as key=value lines, one
// HEADER block per delivery note of the cart and one LINE entry per product row.
#include "orders/postning.h"

#include <QList>
#include <QString>
#include <QStringList>

// The agent number: installation setting "ombudsnummer.gloson" under client key GLOSON, "ombudsnummer"
// under every other key.
QString ombudsnummer(const Session& s);
// The agent's customer number: under client key GLOSON from the installation setting "ombudskundnummer"
// (pairs "customer:agent customer" separated by ";", the customer number compared exactly), "00000" for a
// customer it does not name; under every other key the customer's Komment1.
QString ombudskundnummer(const Session& s, const Postningshuvud& h);

// The lines of the file, each product row with the quantity it delivers (levererat: a back order is left
// out). Line breaks and other control characters of names and numbers are removed, so no value can add a
// line.
QStringList ombudsrader(const Session& s, const Postningshuvud& h, const Vagn& vagn);

// Writes <agent><MM><DD><N>.OMB (MM and DD of the work date, N the next number of "Nästa ordernummer",
// peeked, not taken) into the folder of the installation setting "mapp.ombudsorder" (default: the folder
// Ombudsorder of the program folder, made when missing), each line ended by CR LF in the workstation's
// code page. An earlier file of that name is kept: the new one then gets the next free name
// <agent><MM><DD><N>_2.OMB, ... A file that cannot be written gives a message for the user.
Utlamning skapaombudsfil(Session& s, const Postningshuvud& h, const Vagn& vagn);
// The same file written under a temporary name into fil, for the posting to place after its commit.
Utlamning forberedombudsfil(Session& s, const Postningshuvud& h, const Vagn& vagn, Vantandefil& fil);
