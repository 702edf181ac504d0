#pragma once
// The small text files of the program folder that a workstation keeps before anybody has logged in:
// local.cfg (data source, and a language), language.cfg (language of the screen texts) and the login file
// vdriver.dll (the last login). They are 8-bit text in the workstation's code page (Windows-1252), one
// entry per line ended by CR LF, and a writer always writes the whole file anew.
#include <QString>
#include <QStringList>
#include <optional>

struct Session;

inline const QString localcfgNamn = QStringLiteral("local.cfg");
inline const QString languagecfgNamn = QStringLiteral("language.cfg");
inline const QString inloggningsfilNamn = QStringLiteral("vdriver.dll");

// ---- Reading and writing lines, shared by the files of the program folder and the workstation file

// The whole lines of a file: a line ends at a line feed, which is not part of it; a carriage return before
// it stays in the line. A last line without a line feed is not read. maxTecken > 0: reading stops once the
// count of characters that are not line feeds (over the whole file) passes it. Nothing when the file
// cannot be read.
std::optional<QStringList> lasTextrader(const QString& filvag, int maxTecken = 0);
// Writes the lines, each ended by CR LF, in the code page; the file is replaced whole or not at all, and
// is readable and writable by its owner alone.
bool skrivTextrader(const QString& filvag, const QStringList& rader);
// The line begins with the key, letter case included.
bool borjarMedNyckel(const QString& rad, const QString& nyckel);
// The value of a line that begins with the key: antal characters after the key and the one character
// (taken to be "=") that follows it, trimmed; antal < 0 for the rest of the line.
QString nyckelvarde(const QString& rad, const QString& nyckel, int antal);
// The date and time of saving, in the workstation's short date and time format.
QString sparadTid();

// ---- local.cfg and language.cfg

// Reads language.cfg: the language starts as Swedish (sprakindex 1); a line "Language=" gives spraknamn,
// and "Svenska", "Norsk" or "English" sets sprakindex. A missing file leaves spraknamn as it was.
void laslanguage(Session& s);
// Reads local.cfg: "ODBCSource=" gives odbckalla (at most 20 characters); "Language=" followed by 1, 2 or
// 3 sets the language. A missing file changes nothing.
void laslocalcfg(Session& s);
// Writes local.cfg with the data source and the database name typed in the settings window.
bool skrivlocalcfg(const QString& programkatalog, const QString& odbckalla, const QString& databasnamn);
// Names the data source in local.cfg ("ODBCSource=" line), the file made when it is missing. Every other
// line of an existing file stays as it is, byte for byte; false, with nothing changed, when the file cannot
// be read or written.
bool sattlocalcfgKalla(const QString& programkatalog, const QString& odbckalla);
// Writes language.cfg with the language name.
bool skrivlanguagecfg(const QString& programkatalog, const QString& spraknamn);

// ---- The login file

struct Inloggningsfil {
    QString klientid;   // at most 20 characters
    QString losen;      // the saved password, turned back from its protected form
    QString sparflagga; // "1" when the login window fills its boxes from the file
};

// Reads the login file. A missing file, or a password that cannot be turned back (another user's or
// another workstation's), gives empty values.
Inloggningsfil lasinloggningsfil(const QString& programkatalog);
// Writes the login file after a login. The password is kept only when spara is set and only enciphered
// with the user's key; losen empty writes an empty "Lösen=" line.
bool skrivinloggningsfil(const QString& programkatalog, const QString& klientid, const QString& losen,
                         const QString& versionstext, bool spara);
