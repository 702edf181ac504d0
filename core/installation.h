#pragma once
// The installation's protected settings: the server data sources with their database login and other
// secrets of the installation. They live in installation.cfg in the program folder (mode 0600); a password
// is kept enciphered with a key of the workstation's user (its own file, mode 0600), never in clear.
#include <QString>
#include <optional>
#include <stdexcept>

struct Session;

enum class Backend { SQLite, PostgreSQL };

// The user's key file or a data source of the installation cannot be used. The text says which file and
// what to do, for the user.
class Installationsfel : public std::runtime_error {
public:
    explicit Installationsfel(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

struct Datakalla {
    Backend typ = Backend::SQLite;
    QString host;
    int port = 5432;
    QString anvandare;
    QString losen;
};

class Installation {
public:
    explicit Installation(QString programkatalog);

    // The data source of that name, or nothing: a name the installation does not define means the
    // embedded database of the program folder. A source the installation defines but that cannot be used
    // (an unknown type, a password that cannot be deciphered, an unreadable installation.cfg) throws
    // Installationsfel: it never falls back to the embedded database.
    std::optional<Datakalla> datakalla(const QString& namn) const;
    // The savers below throw Installationsfel, naming installation.cfg, when the file cannot be written;
    // the installation's settings then stand as they were.
    void sparaDatakalla(const QString& namn, const Datakalla& kalla);

    // A secret of the installation, enciphered on disk.
    std::optional<QString> hemlighet(const QString& nyckel) const;
    void sattHemlighet(const QString& nyckel, const QString& varde);

    // A password kept only as an argon2id hash (the master password, for example).
    void sattLosenhash(const QString& nyckel, const QString& losen);
    bool harLosenhash(const QString& nyckel) const;
    bool kontrolleraLosen(const QString& nyckel, const QString& losen) const;

    QString filvag() const;
    // The user's key file: BRISKO_NYCKELFIL, else ~/.config/brisko/nyckel. Made on first use, owner-only
    // from the start and whole or not at all; a damaged one throws Installationsfel.
    static QString nyckelfil();

private:
    QString las(const QString& nyckel) const;
    void skriv(const QString& nyckel, const QString& varde);
    QString katalog_;
};

// A salted argon2id hash of a password, and its check (constant time). A login checks up to six company
// passwords, so the cost is two passes over 19 MiB each, the common minimum for argon2id.
QString losenhash(const QString& losen);
bool losenhashStammer(const QString& hash, const QString& losen);

// Enciphers and deciphers a text with the user's key (libsodium secretbox); used for saved passwords.
// Throw Installationsfel when the key file cannot be read or made.
QString skyddaText(const QString& klartext);
std::optional<QString> oppnaSkyddadText(const QString& skyddad);

// A value of the installation's settings (installation.cfg).
QString installningsvarde(const Session& s, const QString& nyckel);
// A folder of the installation for files to outside systems: installation.cfg key nyckel, default the folder
// standardnamn in the program folder. Made when it is missing; false (with a message in fel) when it cannot
// be.
bool utmapp(const Session& s, const QString& nyckel, const QString& standardnamn, QString& mapp,
            QString& fel);
