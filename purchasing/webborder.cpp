#include "purchasing/webborder.h"

#include "core/installation.h"
#include "core/installningsfil.h"
#include "purchasing/bestallningslagring.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// XML character data: "&", "<" and ">" as their escapes.
QString tecken(QString t) {
    t.replace(u'&', u"&amp;"_s);
    t.replace(u'<', u"&lt;"_s);
    t.replace(u'>', u"&gt;"_s);
    return t;
}

// The general number form of the workstation: whole numbers as digits, a fraction with the decimal comma.
QString taltext(double v) {
    QString t = QString::number(v, 'g', 15);
    t.replace(u'.', u',');
    return t;
}

} // namespace

QByteArray webbordertext(const QString& vard, const QString& kontonr,
                         const std::vector<Bestallningsrad>& rader) {
    QStringList l;
    l << u"<?xml version='1.0' encoding='UTF-8' ?>"_s
      << u"<DCEWebOrder xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"_s
      << u"xsi:noNamespaceSchemaLocation='http://"_s + vard + u"/carrerawebservices/Schemas/CROrder.xsd'>"_s
      << u"<Authen>"_s << u"<AccNr>"_s + tecken(kontonr) + u"</AccNr>"_s << u"</Authen>"_s
      << u"<OrderItems>"_s;
    for (const Bestallningsrad& r : rader)
        l << u"<ArtNr>"_s + tecken(r.bestnr) + u"</ArtNr>"_s
          << u"<QTY>"_s + tecken(taltext(r.Antal)) + u"</QTY>"_s;
    l << u"</OrderItems>"_s << u"</DCEWebOrder>"_s;
    return (l.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

QString webborderfilnamn(const QString& arbetsdatum, const QString& nummer) {
    static const QRegularExpression siffror(u"^[0-9]+$"_s);
    if (!siffror.match(nummer).hasMatch()) return {};
    if (!QDate::fromString(arbetsdatum, u"yyyy-MM-dd"_s).isValid()) return {};
    return u"Best"_s + arbetsdatum + nummer + u".XML"_s;
}

Webborderutfall skapawebborder(Session& s, Bestallningsdokument& d) {
    Webborderutfall u;
    const Installation inst(s.programkatalog);
    const QString vard = Installningsfil::las(inst.filvag()).varde(webbordervard).trimmed();
    // The host goes into an address: only a host name (and port), nothing that would change the address.
    static const QRegularExpression vardnamn(u"^[A-Za-z0-9.-]+(:[0-9]+)?$"_s);
    if (!vardnamn.match(vard).hasMatch()) {
        u.fel = u"Webborderns server är inte inställd (%1 i installation.cfg)."_s.arg(webbordervard);
        return u;
    }
    std::optional<QString> kontonr;
    try {
        kontonr = inst.hemlighet(webborderkontonr);
    } catch (const Installationsfel& f) {
        u.fel = f.text();
        return u;
    }
    if (!kontonr || kontonr->trimmed().isEmpty()) {
        u.fel =
            u"Kontonumret för webbordern är inte inställt (%1 bland installationens skyddade inställningar)."_s
                .arg(webborderkontonr);
        return u;
    }
    const QString nummer = dokumentnummer(s, d, false);
    const QString namn = webborderfilnamn(s.arbetsdatum, nummer);
    if (namn.isEmpty()) {
        u.fel = u"Beställningsnumret %1 är inget nummer; ingen XML-fil har skrivits."_s.arg(nummer);
        return u;
    }
    const QByteArray data = webbordertext(vard, kontonr->trimmed(), lasbestallningsrader(s));
    // Written under a temporary name, readable by the owner only (it carries the account number), and renamed
    // over the old file only when complete, so the service never finds half a file.
    const QString mal = QDir(s.programkatalog).filePath(namn);
    QTemporaryFile f(QDir(s.programkatalog).filePath(u".Best-XXXXXX"_s));
    bool ok = f.open() && f.write(data) == data.size() && f.flush();
    if (ok) {
        f.close();
        ok =
            std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(mal).constData()) == 0;
        if (ok) f.setAutoRemove(false);
    }
    if (!ok) {
        u.fel = u"Filen %1 kunde inte skrivas: %2"_s.arg(QDir::toNativeSeparators(mal), f.errorString());
        return u;
    }
    u.filvag = mal;
    return u;
}
