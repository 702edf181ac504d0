#pragma once
// The special versions: a client key in the company settings (ftgspecialversion, compared exactly) switches
// on the behaviour that one client has asked for. Each key is written here once, and the code asks the
// predicate of its version instead of comparing texts:
//
//     if (specialversion::virkmo(s)) ...   // s a Session or the company settings
#include "core/foretagsinstallningar.h"

#include <QString>

namespace specialversion {

// The keys as they stand in the company settings.
inline const QString Virkmo = QStringLiteral("Virkmo");         // paint mixing: recipes, composite rows
inline const QString GLOSON = QStringLiteral("GLOSON");         // letterhead and foot, agent files, quotes
inline const QString Strykarp = QStringLiteral("Strykarp");     // rental, agent invoices
inline const QString Ulvstastad = QStringLiteral("Ulvstastad"); // PLX and outside invoice files
inline const QString QX = QStringLiteral("QX");                 // placement system, serial invoices
inline const QString WWW = QStringLiteral("WWW");               // web shop products
inline const QString QVD = QStringLiteral("QVD");               // agent commission rows
inline const QString ZB = QStringLiteral("ZB");                 // invoice without delivery address
inline const QString Pellvik = QStringLiteral("Pellvik");       // delivery note's fixed address place
inline const QString Postgiro = QStringLiteral("Postgiro");     // invoices printed on the giro form
inline const QString Tjolmo =
    QStringLiteral("Tjolmo"); // no package column on the service receipt; list 2 on the approximate list
inline const QString Sorbyn = QStringLiteral("Sorbyn");     // quote with the price factor as unit
inline const QString TOV = QStringLiteral("TOV");           // as Tjolmo on the approximate list
inline const QString Hjulmark = QStringLiteral("Hjulmark"); // approximate list without a VAT column

inline bool virkmo(const QString& nyckel) {
    return nyckel == Virkmo;
}
inline bool gloson(const QString& nyckel) {
    return nyckel == GLOSON;
}
inline bool strykarp(const QString& nyckel) {
    return nyckel == Strykarp;
}
inline bool ulvstastad(const QString& nyckel) {
    return nyckel == Ulvstastad;
}
inline bool qx(const QString& nyckel) {
    return nyckel == QX;
}
inline bool www(const QString& nyckel) {
    return nyckel == WWW;
}
inline bool qvd(const QString& nyckel) {
    return nyckel == QVD;
}
inline bool zb(const QString& nyckel) {
    return nyckel == ZB;
}
inline bool pellvik(const QString& nyckel) {
    return nyckel == Pellvik;
}
inline bool postgiro(const QString& nyckel) {
    return nyckel == Postgiro;
}
inline bool tjolmo(const QString& nyckel) {
    return nyckel == Tjolmo;
}
inline bool sorbyn(const QString& nyckel) {
    return nyckel == Sorbyn;
}

inline bool tjolmoEllerTov(const QString& nyckel) {
    return nyckel == Tjolmo || nyckel == TOV;
}
inline bool hjulmark(const QString& nyckel) {
    return nyckel == Hjulmark;
}

inline bool virkmo(const Foretagsinstallningar& f) {
    return virkmo(f.ftgspecialversion);
}
inline bool gloson(const Foretagsinstallningar& f) {
    return gloson(f.ftgspecialversion);
}
inline bool strykarp(const Foretagsinstallningar& f) {
    return strykarp(f.ftgspecialversion);
}
inline bool ulvstastad(const Foretagsinstallningar& f) {
    return ulvstastad(f.ftgspecialversion);
}
inline bool qx(const Foretagsinstallningar& f) {
    return qx(f.ftgspecialversion);
}
inline bool www(const Foretagsinstallningar& f) {
    return www(f.ftgspecialversion);
}
inline bool qvd(const Foretagsinstallningar& f) {
    return qvd(f.ftgspecialversion);
}
inline bool zb(const Foretagsinstallningar& f) {
    return zb(f.ftgspecialversion);
}
inline bool pellvik(const Foretagsinstallningar& f) {
    return pellvik(f.ftgspecialversion);
}
inline bool postgiro(const Foretagsinstallningar& f) {
    return postgiro(f.ftgspecialversion);
}
inline bool tjolmo(const Foretagsinstallningar& f) {
    return tjolmo(f.ftgspecialversion);
}
inline bool sorbyn(const Foretagsinstallningar& f) {
    return sorbyn(f.ftgspecialversion);
}

} // namespace specialversion
