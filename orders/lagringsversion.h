#pragma once
// Which version of a stored order or delivery note a window holds. Every save of the document writes a new
// mark of its own on each of its rows (the column Version), so two saves are told apart whatever they store
// and however soon after each other they come: a document saved again with the same rows, in the same
// minute, is still another version. The mark is read back as the server stores it, so no number or text has
// to survive a round trip to be compared. A document stored before the mark existed holds none, which is
// its version until it is saved again.
//
// A window remembers the version it fetched or last saved; the sale or save that replaces or takes out the
// document does so only while it is still stored in that version, checked under the document's save lock
// inside the posting's transaction, and before anything is numbered or printed.
#include <QString>
#include <optional>

struct Session;
class Resultat;

// A mark for the next save of a stored document, unlike any other.
QString nyLagringsversion();

// The version of a stored document read with its column Version (one row per line of the document).
QString lagringsversion(const Resultat& r);

// The version of the stored delivery note (foljesedel) or order of that number as it is stored now; none when
// it is not stored. Throws DbFel.
std::optional<QString> lasLagringsversion(const Session& s, bool foljesedel, const QString& nummer);

// The refusal of a sale or save made from a stored document that another workstation has saved since this
// window fetched or saved it.
QString lagratAndrat(bool foljesedel, const QString& nummer);

// Whether the stored document is there in the version the window holds: empty when it is, else the refusal
// (lagratBorta when it is gone, lagratAndrat when another version is stored). Throws DbFel.
QString lagratSomHamtat(const Session& s, bool foljesedel, const QString& nummer, const QString& version);
