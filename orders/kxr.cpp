#include "orders/kxr.h"

#include "core/talformat.h"

#include <QDir>
#include <QSaveFile>
#include <QTcpSocket>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// An amount with two decimals and a decimal comma, no group separators and no zero before the comma
// (",50", "125,00", "-50,00").
QString belopptext(Money m) {
    return formatera(m, u"#.00");
}

// A payment box: its number as an amount text; a text that is no number (an empty box) as it stands.
QString betalningstext(const QString& ruta) {
    Money m;
    return Money::tolka(ruta, m) ? belopptext(m) : ruta;
}

// Product number from column 1, the quantity ending in column 20 and the amount ending in column 40.
QString radtext(const Kundvagnsrad& r) {
    const long long heltal = std::llround(levererat(r));
    const QString antal = heltal == 0 ? QString() : QString::number(heltal);
    const QString belopp = belopptext(r.summamm);
    const qsizetype lucka1 = std::max<qsizetype>(0, 20 - r.produktnummer.size() - antal.size());
    const qsizetype lucka2 = std::max<qsizetype>(0, 20 - belopp.size());
    return r.produktnummer + QString(lucka1, u' ') + antal + QString(lucka2, u' ') + belopp;
}

// A text for the register: control characters (line breaks, tabs and the like) become blanks, so a
// product name cannot break the register's lines.
QString utanStyrtecken(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

} // namespace

QByteArray kxrmeddelande(const Postningshuvud& h, const Vagn& vagn) {
    QByteArray kropp;
    {
        QXmlStreamWriter w(&kropp);
        w.writeStartElement(u"sale"_s);
        w.writeTextElement(u"cashier"_s, utanStyrtecken(h.Varref));
        double antalart = 0;
        for (const Kundvagnsrad& r : vagn) {
            w.writeTextElement(u"text"_s, utanStyrtecken(r.produktnamn));
            w.writeTextElement(u"text"_s, utanStyrtecken(radtext(r)));
            // The running count is kept whole, halves to the even number, after each row.
            antalart = std::nearbyint(antalart + levererat(r));
        }
        w.writeTextElement(u"topay"_s, belopptext(h.Totaltfalt));
        w.writeTextElement(u"moms1"_s, belopptext(h.Momsfalt));
        w.writeTextElement(u"antalart"_s, QString::number(static_cast<long long>(antalart)));
        w.writeTextElement(u"payment"_s, u"Kontant"_s);
        w.writeTextElement(u"paymentsum"_s, betalningstext(h.kontantbelopp));
        w.writeTextElement(u"payment"_s, u"Kreditkort"_s);
        w.writeTextElement(u"paymentsum"_s, betalningstext(h.kortbelopp));
        w.writeEndElement();
    }
    return QByteArrayLiteral("<?xml version='1.0' encoding='utf-8'?>") + kropp;
}

Utlamning skickakxr(const QByteArray& meddelande, const QString& ipnummer, int vantetid) {
    Utlamning u;
    const QString mottagare = u"Kassaregistret på %1 (port %2)"_s.arg(ipnummer).arg(kxrport);
    QTcpSocket uttag;
    uttag.connectToHost(ipnummer, kxrport);
    if (!uttag.waitForConnected(vantetid)) {
        u.fel = u"%1 svarar inte: %2. Kvittot har inte lämnats till kassaregistret."_s.arg(
            mottagare, uttag.errorString());
        return u;
    }
    const QByteArray data = meddelande + "\r\n";
    if (uttag.write(data) != data.size()) {
        u.fel = u"Kvittot kunde inte skickas till %1: %2."_s.arg(mottagare, uttag.errorString());
        return u;
    }
    while (uttag.bytesToWrite() > 0) {
        if (!uttag.waitForBytesWritten(vantetid)) {
            u.fel = u"Kvittot kunde inte skickas till %1: %2."_s.arg(mottagare, uttag.errorString());
            return u;
        }
    }
    uttag.disconnectFromHost();
    if (uttag.state() != QAbstractSocket::UnconnectedState) uttag.waitForDisconnected(vantetid);
    u.ok = true;
    return u;
}

Utlamning skapaKXRfil(const Session& s, const Postningshuvud& h, const Vagn& vagn, const QString& ipnummer) {
    Utlamning u;
    QString mapp;
    if (!utmapp(s, u"mapp.kxr"_s, u"KXR"_s, mapp, u.fel)) {
        u.fel = u"Kvittofilen till kassaregistret kunde inte skrivas. "_s + u.fel;
        return u;
    }
    const QByteArray meddelande = kxrmeddelande(h, vagn);
    QSaveFile f(QDir(mapp).filePath(u"TillKXR.XML"_s));
    if (!f.open(QIODevice::WriteOnly) || f.write(meddelande + "\r\n") != meddelande.size() + 2 ||
        !f.commit()) {
        u.fel = u"Kvittofilen %1 kunde inte skrivas: %2"_s.arg(QDir::toNativeSeparators(f.fileName()),
                                                               f.errorString());
        return u;
    }
    u = skickakxr(meddelande, ipnummer);
    u.filvag = f.fileName();
    return u;
}
