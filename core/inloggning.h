#pragma once
// The company login: the ClientID check, the company passwords (kept as argon2id hashes), the
// installation's master password and the login itself, which reads the workstation file and the company
// row into a scratch copy and gives them to the session only when the password is accepted.
#include "core/installation.h"

#include <QString>

struct Session;

// ---- ClientID

// The width of the company column; a ClientID is at most this long.
inline constexpr int klientidBredd = 25;
// A ClientID becomes part of file names (<ClientID>.cfg): letters, digits, "_" and "-" only, 1 to 25
// characters, so no name can leave the program folder.
bool giltigtKlientid(const QString& klientid);
inline const QString ogiltigtKlientidText =
    QStringLiteral("Client ID får bara innehålla bokstäver, siffror, _ och - (högst 25 tecken).");

// ---- Company passwords

// An argon2id hash of the password (salted, for storing in the company row).
bool arLosenhash(const QString& lagrat);
// The typed password against a stored one, in constant time. An empty stored password lets nobody in.
// A stored value that is not a hash (a row carried over from an older database) is compared as it stands.
bool losenStammer(const QString& lagrat, const QString& skrivet);
// The value to store for a password box of the company window: a hash stays as it is, an empty text and
// the not-found marker store nothing, any other text is hashed.
QString losenForLagring(const QString& varde);

// ---- The installation's master password

bool harHuvudlosen(const QString& programkatalog);
bool arHuvudlosen(const QString& programkatalog, const QString& losen);
// Sets the master password; gives an error text for the user, or the empty text when it was set.
QString sattHuvudlosen(const QString& programkatalog, const QString& losen, const QString& upprepat);

// ---- The login

struct Inloggningsresultat {
    bool godkand = false;
    bool ogiltigtKlientid = false; // refused before anything was read
    bool foretagHittat = false;
    bool medHuvudlosen = false;
    int behorighetsniva = 0;
};

// Logs in to the company klientid with the password: accepted for the master password, or when the company
// row was found and the password is one of its six. Then the workstation file and the company row become
// the session's, with klientid, the access level (1; 3, 4, 5, 6 for the third to sixth password, the last
// one matched counting) and the standard VAT code as a number ("" becomes "0"). A refused login changes no
// session value. A master-password login to a company without a row leaves no value of the company logged
// in before: the company settings are empty.
Inloggningsresultat loggain(Session& s, const QString& klientid, const QString& losen);
