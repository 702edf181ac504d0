#pragma once
// The stock synchronisation: the company's products, customers and dangerous-goods rows copied one way
// into a second database that keeps stock figures of its own, and product names missing in the company's
// own register repaired from it. Every row read or written belongs to the logged-in company; each pass
// runs in one transaction on the database it writes.
#include "core/session.h"

#include <QString>
#include <functional>
#include <optional>

// The target database: the data source of that name as the installation defines it, or, for a name the
// installation does not define, the embedded database of that name in the program folder. A database name
// must be a plain name (no "/", "\" or ".."), and an embedded one must exist. Nothing is opened yet; fel
// says why there is no target.
std::optional<Session> synkmal(const Session& s, const QString& datakalla, const QString& databas,
                               QString& fel);

struct Synkutfall {
    int kopierade = 0; // rows written (names repaired, for the name pass)
    int hoppade = 0;   // rows without a key, or without their source row, left alone
    QString fel;       // the pass failed: nothing of it was saved
};

// The key of each row as the pass reaches it.
using Synkvisning = std::function<void(const QString&)>;

// Products of every group that begins with grupp (letter case ignored; an empty grupp: every product with
// a group): every column the copy sets comes from the company's product (from its delayed record while
// s.fordrojdsok is "Ja"), the target's stock and order point and its other columns stay; a product new to
// the target arrives with stock 0.
Synkutfall synkaProdukter(const Session& kalla, const Session& mal, const QString& grupp,
                          const Synkvisning& visa = {});
// Products whose name sorts before "1" take the name the target has for the same number.
Synkutfall rattaProduktnamn(const Session& kalla, const Session& mal, const Synkvisning& visa = {});
// Every customer of the company, its stored password hash included.
Synkutfall synkaKunder(const Session& kalla, const Session& mal, const Synkvisning& visa = {});
// Every dangerous-goods row of the company, one row per product number in the target.
Synkutfall synkaFarligtGods(const Session& kalla, const Session& mal, const Synkvisning& visa = {});
