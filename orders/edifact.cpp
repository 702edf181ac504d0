#include "orders/edifact.h"

#include "core/nummerserie.h"
#include "core/talformat.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString& nummerfix(QString& text) {
    const auto taBort = [&](QChar c) {
        const qsizetype i = text.indexOf(c);
        if (i >= 0) text.remove(i, 1);
    };
    taBort(u' ');
    taBort(QChar(0x00A0));
    taBort(u' ');
    taBort(QChar(0x00A0));
    const qsizetype komma = text.indexOf(u',');
    if (komma >= 0) text[komma] = u'.';
    return text;
}

Edifactinstallningar lasedifactinstallningar(const Session& s) {
    Edifactinstallningar e;
    e.edisaljarorgnr = installningsvarde(s, u"edisaljarorgnr"_s);
    e.edisaljarmomsnr = installningsvarde(s, u"edisaljarmomsnr"_s);
    e.edisaljarnamn = installningsvarde(s, u"edisaljarnamn"_s);
    e.edisaljargata = installningsvarde(s, u"edisaljargata"_s);
    e.edisaljarort = installningsvarde(s, u"edisaljarort"_s);
    e.edisaljarpostnr = installningsvarde(s, u"edisaljarpostnr"_s);
    e.edikopmomsnr = installningsvarde(s, u"edikopmomsnr"_s);
    e.edimottagarid = installningsvarde(s, u"edimottagarid"_s);
    e.edidatumtid = installningsvarde(s, u"edidatumtid"_s);
    e.edireferens = installningsvarde(s, u"edireferens"_s);
    return e;
}

namespace {

// A data value: the four service characters are released with "?", and what ISO 8859-1 cannot carry
// (line breaks, other control characters, letters outside the character set) becomes a blank, so no value
// can end a segment or leave the file's one line.
QString v(const QString& text) {
    QString ut;
    ut.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'?' || c == u':' || c == u'+' || c == u'\'') ut += u'?';
        ut += (c.unicode() < 32 || c.unicode() > 255 || (c.unicode() >= 127 && c.unicode() < 160))
                  ? QChar(u' ')
                  : c;
    }
    return ut;
}

// A number of a row in its shortest decimal form: 99.5, 100, 0.25, -2.
QString kort(Money m) {
    QString t = m.sqlText();
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t == u"-0" ? u"0"_s : t;
}

// A totals caption as the order window shows it, through nummerfix.
QString summa(Money m) {
    QString t = formatera(m, u"Standard");
    return nummerfix(t);
}

} // namespace

QString bjurmarktext(const Session& s, const Postningshuvud& h, const Vagn& vagn, const QString& N,
                     const Edifactinstallningar& e) {
    const QString datum = s.arbetsdatum.mid(0, 4) + s.arbetsdatum.mid(5, 2) + s.arbetsdatum.mid(8, 2);
    QString skatt = u"Innehar F-Skatt Moms.Vat nr."_s + v(e.edisaljarmomsnr);
    if (!h.Kundnamn.endsWith(u'-')) skatt += u" Omvänd skatteskylighet"_s;

    QStringList seg; // from UNH to UNT
    seg << u"UNH+"_s + v(N) + u"+INVOIC:D:96A:UN"_s;
    seg << u"BGM+380+"_s + QString::number(h.utskriftsnummer);
    seg << u"DTM+137:"_s + datum + u":102"_s;
    seg << u"FTX+GEN+++"_s + skatt + u" ::+SV"_s;
    seg << u"FTX+SUR+++"_s + v(h.Markning);
    seg << u"NAD+BY+"_s + v(s.ftgregnr) + u"::92++"_s + v(h.Kundnamn) + u'+' + v(h.Adress1) + u'+' +
               v(h.Ort) + u"++"_s + v(h.Postnummer) + u"+SE"_s;
    seg << u"RFF+VA:"_s + v(e.edikopmomsnr);
    seg << u"CTA+PD+:"_s + v(h.Erref);
    seg << u"NAD+SE+"_s + v(e.edisaljarorgnr) + u"::92++"_s + v(e.edisaljarnamn) + u'+' + v(e.edisaljargata) +
               u"++"_s + v(e.edisaljarort) + u'+' + v(e.edisaljarpostnr) + u"+SE"_s;
    seg << u"RFF+VA:"_s + v(e.edisaljarmomsnr);
    seg << u"CUX+2:SEK:4"_s;
    for (const Kundvagnsrad& r : vagn) {
        seg << u"LIN+1"_s;
        seg << u"IMD+++:::"_s + v(r.produktnummer + u' ' + r.produktnamn);
        seg << u"QTY+47:"_s + kort(Money::franDouble(levererat(r))) + u":F"_s;
        seg << u"MOA+203:"_s + kort(r.summa);
        seg << u"PRI+AAB:"_s + kort(r.apris);
        seg << u"RFF+ADE:"_s + v(h.Ertordernr);
    }
    const QString justering =
        formatera(h.Totaltfalt - h.Ordersummafalt - h.Momsfalt, u"0.00").replace(u',', u'.');
    seg << u"UNS+S"_s;
    seg << u"MOA+9:"_s + summa(h.Totaltfalt);
    seg << u"MOA+79:"_s + summa(h.Ordersummafalt);
    seg << u"MOA+125:"_s + summa(h.Ordersummafalt);
    seg << u"MOA+165:"_s + justering;
    seg << u"MOA+176:"_s + summa(h.Momsfalt);
    seg << u"TAX+7+VAT:+++:::25.00+S"_s;
    seg << u"MOA+124:"_s + summa(h.Momsfalt);
    seg << u"MOA+125:"_s + summa(h.Ordersummafalt);
    seg << u"UNT+"_s + QString::number(seg.size() + 1) + u'+' + v(N);

    // The preparation date and time carry the component separator of the interchange header: as they stand.
    QString text = u"UNA:+.? 'UNB+UNOC:3+"_s + v(e.edisaljarorgnr) + u":14+"_s + v(e.edimottagarid) +
                   u":14+"_s + e.edidatumtid + u'+' + v(e.edireferens) + u'\'';
    for (const QString& segment : seg)
        text += segment + u'\'';
    text += u"UNZ+1+"_s + v(e.edireferens) + u'\'';
    return text;
}

Utlamning forberedbjurmarkfil(Session& s, const Postningshuvud& h, const Vagn& vagn, Vantandefil& fil) {
    Utlamning u;
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::ordernummer);
    const QString N = nasta ? QString::number(*nasta) : QString();
    QString mapp;
    if (!utmapp(s, u"mapp.bjurmark"_s, u"Bjurmark"_s, mapp, u.fel)) {
        u.fel = u"Fakturafilen kunde inte skrivas. "_s + u.fel;
        return u;
    }
    const QByteArray data = bjurmarktext(s, h, vagn, N, lasedifactinstallningar(s)).toLatin1() + "\r\n";
    u = fil.skriv(mapp, N, u"fak"_s, data);
    if (!u.ok) u.fel = u"Fakturafilen kunde inte skrivas. "_s + u.fel;
    return u;
}

Utlamning skapabjurmarkfil(Session& s, const Postningshuvud& h, const Vagn& vagn) {
    Vantandefil fil;
    const Utlamning u = forberedbjurmarkfil(s, h, vagn, fil);
    return u.ok ? fil.placera() : u;
}
