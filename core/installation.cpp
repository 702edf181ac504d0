#include "core/installation.h"

#include "core/installningsfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>
#include <stdexcept>

namespace {

constexpr auto filnamn = "installation.cfg";

void initieraSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium kunde inte startas");
}

QByteArray anvandarnyckel() {
    initieraSodium();
    const QString vag = Installation::nyckelfil();
    QFile f(vag);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Nyckelfilen kan inte läsas");
        QByteArray k = f.readAll();
        if (k.size() == crypto_secretbox_KEYBYTES) return k;
        throw std::runtime_error("Nyckelfilen är skadad");
    }
    QDir().mkpath(QFileInfo(vag).absolutePath());
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    // Made readable by the owner alone before the key is written into it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("Nyckelfilen kan inte skapas");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(k);
    f.close();
    return k;
}

} // namespace

QString skyddaText(const QString& klartext) {
    const QByteArray nyckel = anvandarnyckel();
    const QByteArray klar = klartext.toUtf8();
    QByteArray ut(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(ut.data());
    randombytes_buf(p, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(klar.constData()), klar.size(), p,
                          reinterpret_cast<const unsigned char*>(nyckel.constData()));
    return QString::fromLatin1(ut.toBase64());
}

std::optional<QString> oppnaSkyddadText(const QString& skyddad) {
    const QByteArray in = QByteArray::fromBase64(skyddad.toLatin1());
    if (in.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
    const QByteArray nyckel = anvandarnyckel();
    const auto* p = reinterpret_cast<const unsigned char*>(in.constData());
    QByteArray klar(in.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(klar.data()),
                                   p + crypto_secretbox_NONCEBYTES, in.size() - crypto_secretbox_NONCEBYTES,
                                   p, reinterpret_cast<const unsigned char*>(nyckel.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(klar);
}

Installation::Installation(QString programkatalog) : katalog_(std::move(programkatalog)) {}

QString Installation::filvag() const {
    return katalog_ + QLatin1Char('/') + QLatin1String(filnamn);
}

QString Installation::nyckelfil() {
    const QString env = qEnvironmentVariable("BRISKO_NYCKELFIL");
    if (!env.isEmpty()) return env;
    QString bas = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (bas.isEmpty()) bas = QDir::homePath() + QStringLiteral("/.config");
    return bas + QStringLiteral("/brisko/nyckel");
}

QString Installation::las(const QString& nyckel) const {
    return Installningsfil::las(filvag()).varde(nyckel);
}

void Installation::skriv(const QString& nyckel, const QString& varde) {
    Installningsfil fil = Installningsfil::las(filvag());
    fil.satt(nyckel, varde);
    fil.skriv(filvag(), true);
}

std::optional<Datakalla> Installation::datakalla(const QString& namn) const {
    if (namn.trimmed().isEmpty()) return std::nullopt;
    const Installningsfil fil = Installningsfil::las(filvag());
    const QString pre = QStringLiteral("datakalla.%1.").arg(namn.trimmed());
    const QString typ = fil.varde(pre + QStringLiteral("typ"));
    if (typ.compare(QLatin1String("postgres"), Qt::CaseInsensitive) != 0) return std::nullopt;
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = fil.varde(pre + QStringLiteral("host"));
    k.port = fil.varde(pre + QStringLiteral("port")).toInt();
    if (k.port <= 0) k.port = 5432;
    k.anvandare = fil.varde(pre + QStringLiteral("anvandare"));
    const QString skyddat = fil.varde(pre + QStringLiteral("losen"));
    if (!skyddat.isEmpty()) k.losen = oppnaSkyddadText(skyddat).value_or(QString());
    return k;
}

void Installation::sparaDatakalla(const QString& namn, const Datakalla& k) {
    Installningsfil fil = Installningsfil::las(filvag());
    const QString pre = QStringLiteral("datakalla.%1.").arg(namn.trimmed());
    fil.satt(pre + QStringLiteral("typ"),
             k.typ == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    fil.satt(pre + QStringLiteral("host"), k.host);
    fil.satt(pre + QStringLiteral("port"), QString::number(k.port));
    fil.satt(pre + QStringLiteral("anvandare"), k.anvandare);
    fil.satt(pre + QStringLiteral("losen"), k.losen.isEmpty() ? QString() : skyddaText(k.losen));
    fil.skriv(filvag(), true);
}

std::optional<QString> Installation::hemlighet(const QString& nyckel) const {
    const QString s = las(QStringLiteral("hemlighet.") + nyckel);
    if (s.isEmpty()) return std::nullopt;
    return oppnaSkyddadText(s);
}

void Installation::sattHemlighet(const QString& nyckel, const QString& varde) {
    skriv(QStringLiteral("hemlighet.") + nyckel, skyddaText(varde));
}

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
