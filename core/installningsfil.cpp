/*
 * Holds a settings file as a list of lines, so that changing one key leaves the other lines and
 * their order as they were. las fills the list, varde and satt find their line through hitta, and
 * skriv writes the list back; changes stay in memory until then.
 */
#include "core/installningsfil.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

Installningsfil Installningsfil::las(const QString& filvag) {
    Installningsfil f;
    QFile fil(filvag);
    // A file that cannot be opened gives the same empty object as a missing one, with fanns_
    // false.
    if (!fil.open(QIODevice::ReadOnly)) return f;
    f.fanns_ = true;
    const QByteArray data = fil.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    // Files written by older installations are in the Windows code page.
    if (utf8.hasError()) text = QString::fromLatin1(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    f.rader_ = text.split(QLatin1Char('\n'));
    // A closing line feed leaves an empty last piece; kept, it would add a blank line at each
    // save.
    if (!f.rader_.isEmpty() && f.rader_.last().isEmpty()) f.rader_.removeLast();
    return f;
}

qsizetype Installningsfil::hitta(const QString& nyckel) const {
    for (qsizetype i = 0; i < rader_.size(); ++i) {
        const qsizetype lika = rader_[i].indexOf(QLatin1Char('='));
        // The first matching line wins, and a line that begins with "=" has no key.
        if (lika > 0 && QStringView(rader_[i]).left(lika).trimmed().compare(nyckel, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Installningsfil::harNyckelMedPrefix(const QString& prefix) const {
    for (const QString& rad : rader_) {
        const qsizetype lika = rad.indexOf(QLatin1Char('='));
        if (lika > 0 && QStringView(rad).left(lika).trimmed().startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString Installningsfil::varde(const QString& nyckel) const {
    const qsizetype i = hitta(nyckel);
    if (i < 0) return {};
    // Only the first "=" divides the line, so base64 padding survives: "losen=abc==" gives
    // "abc==".
    return rader_[i].mid(rader_[i].indexOf(QLatin1Char('=')) + 1);
}

void Installningsfil::satt(const QString& nyckel, const QString& varde) {
    const QString rad = nyckel + QLatin1Char('=') + varde;
    const qsizetype i = hitta(nyckel);
    if (i < 0)
        rader_.append(rad);
    else
        rader_[i] = rad;
}

bool Installningsfil::skriv(const QString& filvag, bool privat) const {
    QSaveFile fil(filvag);
    if (!fil.open(QIODevice::WriteOnly)) return false;
    // The secrets in it are enciphered; the owner-only mode keeps even those out of other users' reach. Set
    // on the new file before anything is written into it.
    if (privat && !fil.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    for (const QString& r : rader_) {
        fil.write(r.toUtf8());
        fil.write("\r\n");
    }
    // commit fails if an earlier write failed, and the old file then stays.
    return fil.commit();
}
