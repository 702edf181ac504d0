#pragma once
// A settings file of key=value lines (local.cfg, language.cfg, <ClientID>.cfg, installation.cfg).
// Keys are found without regard to letter case; lines that are not key=value are kept as they stand.
#include <QString>
#include <QStringList>

class Installningsfil {
public:
    static Installningsfil las(const QString& filvag);
    bool fanns() const { return fanns_; }
    QString varde(const QString& nyckel) const;
    // True when some key of the file begins with prefix (letter case ignored).
    bool harNyckelMedPrefix(const QString& prefix) const;
    void satt(const QString& nyckel, const QString& varde);
    // Writes the whole file at once (a new file renamed over the old), so a crash never leaves half a file.
    // privat: readable by the owner alone, from the moment the file is made.
    bool skriv(const QString& filvag, bool privat = false) const;

private:
    qsizetype hitta(const QString& nyckel) const;
    QStringList rader_;
    bool fanns_ = false;
};
