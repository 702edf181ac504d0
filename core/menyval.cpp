/*
 * Turns a typed work date into ISO text, chooses the order menu's special button from the client
 * key, and saves the workstation's settings. The saving checks both database names before its
 * first write, then tries the files in turn and gathers what failed into one message.
 */
#include "core/menyval.h"

#include "core/inloggning.h"
#include "core/installningsfiler.h"
#include "core/klientversion.h"
#include "core/programkatalog.h"
#include "core/session.h"
#include "core/skrivarlista.h"

#include <QDate>
#include <QRegularExpression>

std::optional<QString> tolkaArbetsdatum(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression delat(QStringLiteral("^(\\d{2}|\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    // The end anchor decides the year's length: "20100618" only fits with four digits and "100618"
    // only with two.
    static const QRegularExpression sammanskrivet(QStringLiteral("^(\\d{2}|\\d{4})(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = delat.match(t);
    if (!m.hasMatch()) m = sammanskrivet.match(t);
    if (!m.hasMatch()) return std::nullopt;
    int ar = m.captured(1).toInt();
    // Two digits always mean this century: 10 becomes 2010 and 99 becomes 2099.
    if (m.captured(1).size() == 2) ar += 2000;
    const QDate d(ar, m.captured(2).toInt(), m.captured(3).toInt());
    // The patterns check only the digits' layout; a date such as 2010-02-30 is stopped here.
    if (!d.isValid()) return std::nullopt;
    return d.toString(Qt::ISODate);
}

Specialknapp specialknapp(const QString& klientnyckel) {
    if (specialversion::qx(klientnyckel)) return {true, QStringLiteral("Utplaceringssystemet"), false};
    if (specialversion::virkmo(klientnyckel)) return {true, QStringLiteral("Recepthantering"), true};
    if (specialversion::strykarp(klientnyckel)) return {true, QStringLiteral("Uthyrning/Utlåning"), false};
    return {};
}

QString sparalokalinstallningar(Session& s, const QString& odbckalla, const QString& databasnamn,
                                const Stationsfiltexter& station) {
    // Checked before anything is written: the name becomes a file of the program folder.
    if (!giltigtDatabasnamn(databasnamn)) return ogiltigtDatabasnamn(databasnamn);
    if (!giltigtDatabasnamn(station.databasnamn)) return ogiltigtDatabasnamn(station.databasnamn);
    QStringList fel;
    // A failure is noted and the saving goes on, so one unwritable file does not hold back the
    // others.
    if (!skrivlocalcfg(s.programkatalog, odbckalla, databasnamn)) fel.append(localcfgNamn);
    if (!skrivlanguagecfg(s.programkatalog, s.spraknamn)) fel.append(languagecfgNamn);
    // The workstation file's path is built from the client id, so without a valid one it is
    // neither written nor read back.
    if (!giltigtKlientid(s.klientid)) {
        fel.append(QStringLiteral(
            "arbetsplatsens inställningar (skriv först ett giltigt Client ID i inloggningsfönstret)"));
    } else {
        const QString vag = stationsfilvag(s.programkatalog, s.klientid);
        if (!skrivstationcfg(vag, station))
            fel.append(vag);
        else
            sparaSkrivarval(s.programkatalog, s.klientid, installeradeSkrivare());
        // Read back after a failed write as well, so the session follows the file and not the
        // values typed.
        lasstationcfg(vag, s);
    }
    if (fel.isEmpty()) return {};
    return QStringLiteral("Kunde inte spara: %1").arg(fel.join(QStringLiteral(", ")));
}
