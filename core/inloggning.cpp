#include "core/inloggning.h"

#include "core/falt.h"
#include "core/foretagsinstallningar.h"
#include "core/installation.h"
#include "core/session.h"
#include "core/stationsinstallningar.h"

#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace {

const QString huvudlosenNyckel = QStringLiteral("huvudlosen");

void initieraSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium kunde inte startas");
}

} // namespace

bool giltigtKlientid(const QString& klientid) {
    if (klientid.isEmpty() || klientid.size() > klientidBredd) return false;
    for (const QChar c : klientid) {
        const bool tecken =
            (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'-' ||
            (c.unicode() < 256 && c.isLetter()); // å, ä, ö and the other letters of the code page
        if (!tecken) return false;
    }
    return true;
}

bool arLosenhash(const QString& lagrat) {
    return lagrat.startsWith(QLatin1String("$argon2"));
}

bool losenStammer(const QString& lagrat, const QString& skrivet) {
    const QString l = lagrat.trimmed();
    if (l.isEmpty()) return false;
    initieraSodium();
    const QByteArray s = skrivet.toUtf8();
    if (arLosenhash(l)) return losenhashStammer(l, skrivet);
    // Equal-length digests compared in constant time: the time says nothing of how much matched.
    const QByteArray a = lagrat.toUtf8();
    unsigned char ha[crypto_generichash_BYTES], hb[crypto_generichash_BYTES];
    crypto_generichash(ha, sizeof ha, reinterpret_cast<const unsigned char*>(a.constData()), a.size(),
                       nullptr, 0);
    crypto_generichash(hb, sizeof hb, reinterpret_cast<const unsigned char*>(s.constData()), s.size(),
                       nullptr, 0);
    return sodium_memcmp(ha, hb, sizeof ha) == 0;
}

QString losenForLagring(const QString& varde) {
    if (varde.isEmpty() || varde == foretagSaknasMarkering) return {};
    if (arLosenhash(varde)) return varde;
    return losenhash(varde);
}

bool harHuvudlosen(const QString& programkatalog) {
    return Installation(programkatalog).harLosenhash(huvudlosenNyckel);
}

bool arHuvudlosen(const QString& programkatalog, const QString& losen) {
    if (losen.isEmpty()) return false;
    return Installation(programkatalog).kontrolleraLosen(huvudlosenNyckel, losen);
}

QString sattHuvudlosen(const QString& programkatalog, const QString& losen, const QString& upprepat) {
    if (losen.isEmpty()) return QStringLiteral("Huvudlösenordet får inte vara tomt.");
    if (losen != upprepat) return QStringLiteral("Lösenorden är inte lika. Skriv samma lösenord två gånger.");
    try {
        Installation(programkatalog).sattLosenhash(huvudlosenNyckel, losen);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

Inloggningsresultat loggain(Session& s, const QString& klientid, const QString& losen) {
    Inloggningsresultat r;
    if (!giltigtKlientid(klientid)) {
        r.ogiltigtKlientid = true;
        return r;
    }

    // Everything is read into scratch copies; the session changes only when the password is accepted.
    Stationsinstallningar station = s;
    lasstationcfg(stationsfilvag(s.programkatalog, klientid), station);
    station.standardmomskod = standardmomskodFor(s.programkatalog, klientid, station.standardmomskod);

    // The company row lives in the database the workstation file of this ClientID names.
    Session anslutning;
    anslutning.programkatalog = s.programkatalog;
    anslutning.odbckalla = s.odbckalla;
    anslutning.databasnamn = station.databasnamn;
    Foretagsinlasning ftg;
    ftg.foretag.spraknamn = s.spraknamn;
    ftg.sprakindex = s.sprakindex;
    r.foretagHittat = hamptaforetag(anslutning, klientid, ftg);

    r.medHuvudlosen = arHuvudlosen(s.programkatalog, losen);
    // The level of the last of the passwords 3 to 6 that matches counts, and 1 for the first two: so the
    // checks go from the sixth down and stop at the first match (each check is deliberately slow).
    int foretagsniva = 0;
    if (r.foretagHittat) {
        const Foretagsinstallningar& f = ftg.foretag;
        const std::pair<const QString*, int> lagrade[] = {{&f.ftglosen6, 6}, {&f.ftglosen5, 5},
                                                          {&f.ftglosen4, 4}, {&f.ftglosen3, 3},
                                                          {&f.ftglosen2, 1}, {&f.ftglosen1, 1}};
        for (const auto& [lagrat, niva] : lagrade) {
            if (losenStammer(*lagrat, losen)) {
                foretagsniva = niva;
                break;
            }
        }
    }
    if (!r.medHuvudlosen && foretagsniva == 0) return r;

    r.godkand = true;
    r.behorighetsniva = std::max(1, foretagsniva);

    static_cast<Stationsinstallningar&>(s) = station;
    static_cast<Foretagsinstallningar&>(s) = ftg.foretag;
    s.sprakindex = ftg.sprakindex;
    s.klientid = klientid;
    s.inloggadMedHuvudlosen = r.medHuvudlosen;
    s.behorighetsniva = r.behorighetsniva;
    try {
        s.standardmomskod = QString::number(hamtafalt(s.standardmomskod, u"T").toDouble(), 'g', 15);
    } catch (const std::exception&) {
        // A code that is no number stays as the file gave it.
    }
    return r;
}
