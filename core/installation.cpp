/*
 * Keeps the installation's settings, enciphered secrets and password hashes in one key=value file,
 * and looks after the user's key that the secrets depend on. Reading goes through Installningsfil,
 * then oppnaSkyddadText for a secret or losenhashStammer for a password check. Writing reads the
 * file again, changes lines in memory and replaces the file whole, so the other settings survive.
 * Failures the user can mend are thrown as Installationsfel with a text to show. The key file lies
 * outside the settings file, and a secret can be read only with the key it was enciphered with.
 */
#include "core/installation.h"

#include "core/installningsfil.h"
#include "core/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr auto filnamn = "installation.cfg";

// Each function that uses libsodium before anything else calls this; sodium_init may be called
// repeatedly and gives 1 when the library is already started, so only a negative result is a
// failure.
void initieraSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium kunde inte startas");
}

// The user is told to remove the file because anvandarnyckel makes a new key only where no file
// exists and never writes over one that is there.
QString skadadNyckel(const QString& vag) {
    return QStringLiteral("Nyckelfilen %1 är skadad: den ska innehålla en nyckel på %2 byte. Ta bort filen; "
                          "ange sedan datakällans lösenord på nytt (brisko --datakalla NAMN) och logga in "
                          "med lösenordet, eftersom sparade lösenord inte längre kan läsas.")
        .arg(QDir::toNativeSeparators(vag))
        .arg(crypto_secretbox_KEYBYTES);
}

// Reads the whole key file; nothing when it does not exist.
std::optional<QByteArray> lasNyckelfil(const QString& vag) {
    QFile f(vag);
    if (!f.exists()) return std::nullopt;
    // A file that exists but cannot be opened must not look missing: the caller would then go on
    // to make a new key.
    if (!f.open(QIODevice::ReadOnly))
        throw Installationsfel(
            QStringLiteral("Nyckelfilen %1 kan inte läsas: %2. Kontrollera filens rättigheter.")
                .arg(QDir::toNativeSeparators(vag), f.errorString()));
    const QByteArray k = f.readAll();
    // The file is the raw key and nothing else, so one byte too many, such as an added line feed,
    // also makes it damaged.
    if (k.size() != qsizetype(crypto_secretbox_KEYBYTES)) throw Installationsfel(skadadNyckel(vag));
    return k;
}

// Gives the user's key, making the file first when there is none. It throws rather than return a
// key that is not on disk, since a text enciphered with such a key could not be read after the
// program ends.
QByteArray anvandarnyckel() {
    initieraSodium();
    const QString vag = Installation::nyckelfil();
    if (auto k = lasNyckelfil(vag)) return *k;
    const QString mapp = QFileInfo(vag).absolutePath();
    if (!QDir().mkpath(mapp))
        throw Installationsfel(
            QStringLiteral("Mappen %1 för nyckelfilen kan inte skapas.").arg(QDir::toNativeSeparators(mapp)));
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    // Written whole into a file of its own, owner-only from its creation, and then linked into place: a crash
    // or a full disk leaves no short key file, and of two programs starting at once the first key stays.
    const QByteArray tmp =
        QFile::encodeName(vag + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid()));
    const QByteArray mal = QFile::encodeName(vag);
    // O_TRUNC empties a file left behind by an earlier program that had the same process number.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as a failure, and fsync comes before the link so that the final name is
    // not given to data still waiting to reach the disk.
    bool skriven = fd >= 0 && ::write(fd, k.constData(), size_t(k.size())) == k.size() && ::fsync(fd) == 0;
    // The file is closed even when writing failed, and an error reported by close also makes the
    // attempt fail.
    if (fd >= 0) skriven = ::close(fd) == 0 && skriven;
    // link fails when the target exists, where a rename would replace it and lose the key another
    // program may already have used.
    const bool lankad = skriven && ::link(tmp.constData(), mal.constData()) == 0;
    // Saved at once, because the unlink below can change errno.
    const int lankfel = errno;
    ::unlink(tmp.constData());
    if (lankad) return k;
    // The other program's key is taken over, so both encipher with the same one. EEXIST counts
    // only when link was really called, which skriven tells.
    if (skriven && lankfel == EEXIST) {
        if (auto annan = lasNyckelfil(vag)) return *annan; // another program made it just now
    }
    throw Installationsfel(
        QStringLiteral("Nyckelfilen %1 kan inte skapas (är disken full?). Inga lösenord har "
                       "sparats.")
            .arg(QDir::toNativeSeparators(vag)));
}

// Writes the installation's settings back whole; a file that could not be written is told with its name, and
// the settings stand as they were.
void sparaInstallningar(const Installningsfil& fil, const QString& vag) {
    if (fil.skriv(vag, true)) return;
    throw Installationsfel(
        QStringLiteral("Installationens inställningar kan inte sparas i %1. Kontrollera att programmets mapp "
                       "och filen går att skriva i. Ingenting har sparats.")
            .arg(QDir::toNativeSeparators(vag)));
}

// The settings as they stand, to change some of them: a file that is there but cannot be read is not written
// over with the changed lines alone, which would take every other setting (data sources, passwords) with it.
Installningsfil lasForAndring(const QString& vag) {
    QFile fil(vag);
    // The file is opened only as a test, since Installningsfil::las gives the same empty result
    // for an unreadable file as for a missing one. A missing file passes, and the first save then
    // creates it.
    if (QFileInfo(vag).isFile() && !fil.open(QIODevice::ReadOnly))
        throw Installationsfel(
            QStringLiteral(
                "Installationens inställningar (%1) kan inte läsas, och därför har ingenting ändrats "
                "i dem. Kontrollera att filen går att läsa för den som kör programmet.")
                .arg(QDir::toNativeSeparators(vag)));
    return Installningsfil::las(vag);
}

} // namespace

// The result is base64 of the nonce (24 bytes), the authentication tag (16) and the enciphered
// UTF-8 text. A text of 3 bytes gives 43 bytes, or 60 characters; an empty text still gives 56.
QString skyddaText(const QString& klartext) {
    const QByteArray nyckel = anvandarnyckel();
    const QByteArray klar = klartext.toUtf8();
    QByteArray ut(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(ut.data());
    // A nonce must not be used twice with the same key, so each call draws a new one. It is not
    // secret and is stored in front for deciphering; the same text therefore looks different each
    // time.
    randombytes_buf(p, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(klar.constData()), klar.size(), p,
                          reinterpret_cast<const unsigned char*>(nyckel.constData()));
    return QString::fromLatin1(ut.toBase64());
}

// Gives nothing when the text is too short, was changed, or was enciphered with another key.
// Throws only when the key itself cannot be had.
std::optional<QString> oppnaSkyddadText(const QString& skyddad) {
    const QByteArray in = QByteArray::fromBase64(skyddad.toLatin1());
    // Must come before the subtraction below, which would go below zero for fewer than 40 bytes.
    if (in.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
    const QByteArray nyckel = anvandarnyckel();
    const auto* p = reinterpret_cast<const unsigned char*>(in.constData());
    QByteArray klar(in.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before anything is deciphered, so a wrong key gives an error and not
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(klar.data()),
                                   p + crypto_secretbox_NONCEBYTES, in.size() - crypto_secretbox_NONCEBYTES,
                                   p, reinterpret_cast<const unsigned char*>(nyckel.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(klar);
}

// what() carries the message as UTF-8, while text_ keeps the QString for display.
Installationsfel::Installationsfel(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

Installation::Installation(QString programkatalog) : katalog_(std::move(programkatalog)) {}

QString Installation::filvag() const {
    return katalog_ + QLatin1Char('/') + QLatin1String(filnamn);
}

// An empty variable counts as unset. XDG_CONFIG_HOME replaces only the .config part: with /x the
// file is /x/brisko/nyckel.
QString Installation::nyckelfil() {
    const QString env = qEnvironmentVariable("BRISKO_NYCKELFIL");
    if (!env.isEmpty()) return env;
    QString bas = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (bas.isEmpty()) bas = QDir::homePath() + QStringLiteral("/.config");
    return bas + QStringLiteral("/brisko/nyckel");
}

// Gives the empty text for a missing key, a missing file and an unreadable file alike; a caller
// that must tell them apart has to test the file itself, as datakalla does.
QString Installation::las(const QString& nyckel) const {
    return Installningsfil::las(filvag()).varde(nyckel);
}

void Installation::skriv(const QString& nyckel, const QString& varde) {
    Installningsfil fil = lasForAndring(filvag());
    fil.satt(nyckel, varde);
    sparaInstallningar(fil, filvag());
}

std::optional<Datakalla> Installation::datakalla(const QString& namn) const {
    if (namn.trimmed().isEmpty()) return std::nullopt;
    QFile fil_(filvag());
    // Tested first because an unreadable file would otherwise seem to have no such source, and the
    // caller would quietly get the embedded database.
    if (fil_.exists() && !fil_.open(QIODevice::ReadOnly))
        throw Installationsfel(
            QStringLiteral(
                "Installationens inställningar (%1) kan inte läsas: %2. Datakällan \"%3\" kan inte "
                "användas förrän filen kan läsas.")
                .arg(QDir::toNativeSeparators(filvag()), fil_.errorString(), namn.trimmed()));
    fil_.close();
    const Installningsfil fil = Installningsfil::las(filvag());
    // The closing point keeps the name "lager" from matching the lines of "lager2".
    const QString pre = QStringLiteral("datakalla.%1.").arg(namn.trimmed());
    // Only a name with no line at all in the file means the embedded database.
    if (!fil.harNyckelMedPrefix(pre)) return std::nullopt;
    const auto oanvandbar = [&](const QString& varfor) {
        return Installationsfel(
            QStringLiteral("Datakällan \"%1\" i %2 kan inte användas: %3. Definiera den på "
                           "nytt med brisko --datakalla %1.")
                .arg(namn.trimmed(), QDir::toNativeSeparators(filvag()), varfor));
    };
    const QString typ = fil.varde(pre + QStringLiteral("typ")).trimmed();
    if (typ.compare(QLatin1String("postgres"), Qt::CaseInsensitive) != 0)
        throw oanvandbar(typ.isEmpty() ? QStringLiteral("typen saknas")
                                       : QStringLiteral("typen \"%1\" är okänd").arg(typ));
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = fil.varde(pre + QStringLiteral("host"));
    // toInt gives 0 for a missing or non-numeric port, which then becomes 5432.
    k.port = fil.varde(pre + QStringLiteral("port")).toInt();
    if (k.port <= 0) k.port = 5432;
    k.anvandare = fil.varde(pre + QStringLiteral("anvandare"));
    const QString skyddat = fil.varde(pre + QStringLiteral("losen"));
    // An empty value means a source without a password, so the key file is not touched.
    if (!skyddat.isEmpty()) {
        const auto losen = oppnaSkyddadText(skyddat);
        if (!losen) throw oanvandbar(QStringLiteral("lösenordet kan inte läsas med denna användares nyckel"));
        k.losen = *losen;
    }
    return k;
}

// All lines are changed in memory and written once. If enciphering the password throws, nothing
// has been written and the old definition stands.
void Installation::sparaDatakalla(const QString& namn, const Datakalla& k) {
    Installningsfil fil = lasForAndring(filvag());
    const QString pre = QStringLiteral("datakalla.%1.").arg(namn.trimmed());
    fil.satt(pre + QStringLiteral("typ"),
             k.typ == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    fil.satt(pre + QStringLiteral("host"), k.host);
    fil.satt(pre + QStringLiteral("port"), QString::number(k.port));
    fil.satt(pre + QStringLiteral("anvandare"), k.anvandare);
    fil.satt(pre + QStringLiteral("losen"), k.losen.isEmpty() ? QString() : skyddaText(k.losen));
    sparaInstallningar(fil, filvag());
}

// Nothing is returned both when no secret is stored and when it cannot be deciphered with this
// user's key. A secret stored as an empty text comes back as an empty text.
std::optional<QString> Installation::hemlighet(const QString& nyckel) const {
    const QString s = las(QStringLiteral("hemlighet.") + nyckel);
    if (s.isEmpty()) return std::nullopt;
    return oppnaSkyddadText(s);
}

void Installation::sattHemlighet(const QString& nyckel, const QString& varde) {
    skriv(QStringLiteral("hemlighet.") + nyckel, skyddaText(varde));
}

// The returned string holds the salt and the cost settings beside the hash, so the check needs
// nothing more, and hashes made at another cost can still be checked.
QString losenhash(const QString& losen) {
    initieraSodium();
    const QByteArray l = losen.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, l.constData(), l.size(), 2, 19u * 1024 * 1024) != 0)
        throw std::runtime_error("Lösenordet kunde inte sparas");
    return QString::fromLatin1(hash);
}

bool losenhashStammer(const QString& hash, const QString& losen) {
    initieraSodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray l = losen.toUtf8();
    // An empty hash means no password is set and matches nothing, not even an empty password. That
    // is what kontrolleraLosen relies on when the key is missing.
    return !h.isEmpty() && crypto_pwhash_str_verify(h.constData(), l.constData(), l.size()) == 0;
}

void Installation::sattLosenhash(const QString& nyckel, const QString& losen) {
    skriv(QStringLiteral("hash.") + nyckel, losenhash(losen));
}

bool Installation::harLosenhash(const QString& nyckel) const {
    return !las(QStringLiteral("hash.") + nyckel).isEmpty();
}

bool Installation::kontrolleraLosen(const QString& nyckel, const QString& losen) const {
    return losenhashStammer(las(QStringLiteral("hash.") + nyckel), losen);
}

QString installningsvarde(const Session& s, const QString& nyckel) {
    return Installningsfil::las(Installation(s.programkatalog).filvag()).varde(nyckel).trimmed();
}

// mapp is filled in on failure too, while fel is changed only on failure.
bool utmapp(const Session& s, const QString& nyckel, const QString& standardnamn, QString& mapp,
            QString& fel) {
    mapp = installningsvarde(s, nyckel);
    // A missing or blank setting gives the default folder, since installningsvarde trims its
    // value.
    if (mapp.isEmpty()) mapp = QDir(s.programkatalog).filePath(standardnamn);
    if (QFileInfo(mapp).isDir() || QDir().mkpath(mapp)) return true;
    fel = QStringLiteral("Mappen %1 saknas och kan inte skapas.").arg(QDir::toNativeSeparators(mapp));
    return false;
}
