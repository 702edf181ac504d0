#include "core/installningsfiler.h"

#include "core/inmatning.h"
#include "core/installation.h"
#include "core/session.h"
#include "core/skarmtexter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {

constexpr auto kodsida = "windows-1252";

QString fil(const QString& katalog, const QString& namn) {
    return katalog + QLatin1Char('/') + namn;
}

// The file replaced whole or not at all.
bool skrivHelFil(const QString& filvag, const QByteArray& data) {
    QSaveFile f(filvag);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The login and the workstation's settings are the owner's alone, like the program's other files; set
    // on the new file before anything is in it, so a file written 0644 before becomes 0600 too.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    f.write(data);
    return f.commit();
}

} // namespace

std::optional<QStringList> lasTextrader(const QString& filvag, int maxTecken) {
    QFile f(filvag);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = f.readAll();
    QStringList rader;
    QByteArray rad;
    qsizetype antal = 0;
    QStringDecoder avkoda(kodsida);
    for (const char c : data) {
        if (c == '\n') {
            rader.append(avkoda.decode(rad));
            rad.clear();
            continue;
        }
        if (maxTecken > 0 && ++antal > maxTecken) break;
        rad.append(c);
    }
    return rader;
}

bool skrivTextrader(const QString& filvag, const QStringList& rader) {
    QStringEncoder koda(kodsida);
    QByteArray data;
    for (const QString& r : rader) {
        data.append(koda.encode(r));
        data.append("\r\n");
    }
    return skrivHelFil(filvag, data);
}

bool borjarMedNyckel(const QString& rad, const QString& nyckel) {
    return rad.startsWith(nyckel, Qt::CaseSensitive);
}

QString nyckelvarde(const QString& rad, const QString& nyckel, int antal) {
    return trimma(rad.mid(nyckel.size() + 1, antal));
}

QString sparadTid() {
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void laslanguage(Session& s) {
    s.sprakindex = 1;
    const auto rader = lasTextrader(fil(s.programkatalog, languagecfgNamn));
    if (!rader) return;
    for (const QString& rad : *rader) {
        if (borjarMedNyckel(rad, QStringLiteral("Language")))
            s.spraknamn = nyckelvarde(rad, QStringLiteral("Language"), 20);
        if (const int i = sprakindexAvNamn(s.spraknamn)) s.sprakindex = i;
    }
}

void laslocalcfg(Session& s) {
    const auto rader = lasTextrader(fil(s.programkatalog, localcfgNamn));
    if (!rader) return;
    for (const QString& rad : *rader) {
        if (borjarMedNyckel(rad, QStringLiteral("ODBCSource")))
            s.odbckalla = nyckelvarde(rad, QStringLiteral("ODBCSource"), 20);
        if (borjarMedNyckel(rad, QStringLiteral("Language")))
            s.spraknamn = nyckelvarde(rad, QStringLiteral("Language"), 20);
        // Here the language is a digit; a name such as "Svenska" reads as no number and changes nothing.
        bool ok = false;
        const int i = s.spraknamn.toInt(&ok);
        if (ok && i >= 1 && i <= 3) {
            s.sprakindex = i;
            s.spraknamn = spraknamnen()[i - 1];
        }
    }
}

bool skrivlocalcfg(const QString& programkatalog, const QString& odbckalla, const QString& databasnamn) {
    return skrivTextrader(fil(programkatalog, localcfgNamn),
                          {QStringLiteral("ODBCSource=") + odbckalla,
                           QStringLiteral("Databasename=") + databasnamn, sparadTid()});
}

bool sattlocalcfgKalla(const QString& programkatalog, const QString& odbckalla) {
    const QString vag = fil(programkatalog, localcfgNamn);
    QByteArray fore;
    if (QFileInfo::exists(vag)) {
        QFile f(vag);
        if (!f.open(QIODevice::ReadOnly)) return false;
        fore = f.readAll();
    }
    const QByteArray rad = QStringEncoder(kodsida).encode(QStringLiteral("ODBCSource=") + odbckalla) + "\r\n";
    // The reader takes every line that begins with the key, the last one winning: the first such line gets
    // the new name and any later one goes. A last line without its line feed is no line to the reader and
    // stays as it is, after the rest.
    QList<QByteArray> rader = fore.split('\n');
    const QByteArray ofardig = rader.takeLast();
    QByteArray ut;
    bool satt = false;
    for (const QByteArray& r : rader) {
        if (!r.startsWith("ODBCSource")) {
            ut.append(r).append('\n');
        } else if (!satt) {
            ut.append(rad);
            satt = true;
        }
    }
    // First, where the settings window writes it.
    if (!satt) ut.prepend(rad);
    return skrivHelFil(vag, ut + ofardig);
}

bool skrivlanguagecfg(const QString& programkatalog, const QString& spraknamn) {
    return skrivTextrader(fil(programkatalog, languagecfgNamn),
                          {QStringLiteral("Language=") + spraknamn, sparadTid()});
}

Inloggningsfil lasinloggningsfil(const QString& programkatalog) {
    Inloggningsfil ut;
    const auto rader = lasTextrader(fil(programkatalog, inloggningsfilNamn));
    if (!rader) return ut;
    const QString blanka(20, QLatin1Char(' '));
    for (const QString& r : *rader) {
        const QString rad = r + blanka;
        if (borjarMedNyckel(rad, QStringLiteral("ClientID")))
            ut.klientid = nyckelvarde(rad, QStringLiteral("ClientID"), 20);
        if (borjarMedNyckel(rad, QStringLiteral("Lösen"))) {
            const QString skyddat = nyckelvarde(rad, QStringLiteral("Lösen"), -1);
            std::optional<QString> klar = QString();
            if (!skyddat.isEmpty()) {
                try {
                    klar = oppnaSkyddadText(skyddat);
                } catch (const std::exception&) {
                    klar.reset(); // the user's key file cannot be read
                }
            }
            if (!klar) return {};
            ut.losen = *klar;
        }
        if (borjarMedNyckel(rad, QStringLiteral("Spar")))
            ut.sparflagga = nyckelvarde(rad, QStringLiteral("Spar"), 5);
    }
    return ut;
}

bool skrivinloggningsfil(const QString& programkatalog, const QString& klientid, const QString& losen,
                         const QString& versionstext, bool spara) {
    QString skyddat;
    if (spara && !losen.isEmpty()) {
        try {
            skyddat = skyddaText(losen);
        } catch (const std::exception&) {
            // Without the user's key the password is not kept; the rest of the file still is.
        }
    }
    QStringList rader{QStringLiteral("ClientID=") + klientid, QStringLiteral("Lösen=") + skyddat,
                      QStringLiteral("Tid=") + sparadTid(), QStringLiteral("Version=") + versionstext};
    if (spara) rader.append(QStringLiteral("Spar=1") + QString(41, QLatin1Char(' ')));
    return skrivTextrader(fil(programkatalog, inloggningsfilNamn), rader);
}
