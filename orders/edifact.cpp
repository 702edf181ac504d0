#include "orders/edifact.h"

#include "core/installation.h"
#include "core/kodsida.h"
#include "core/nummerserie.h"
#include "core/talformat.h"

#include <QDir>
#include <algorithm>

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

// What ISO 8859-1 can carry of a text, one character for each of the text's: line breaks, other control
// characters and letters outside the character set (one outside the basic plane too) become a blank, so no
// value can end a segment or leave the file's one line.
QString latin1(const QString& text) {
    QString ut;
    ut.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        ut += (c < 32 || c > 255 || (c >= 127 && c < 160)) ? QChar(u' ') : QChar(char16_t(c));
    return ut;
}

// The four service characters released with "?"; a released character still counts as one in its element.
QString frislapp(const QString& text) {
    QString ut;
    ut.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'?' || c == u':' || c == u'+' || c == u'\'') ut += u'?';
        ut += c;
    }
    return ut;
}

// A data value as the file holds it.
QString v(const QString& text) {
    return frislapp(latin1(text));
}

// The widths of the elements the settings stand in (D.96A; the interchange header's of the syntax).
constexpr qsizetype breddPartsid = 35;       // 3039 party identification, UNB 0004 and 0010 likewise
constexpr qsizetype breddPartsnamn = 35;     // 3036
constexpr qsizetype breddGata = 35;          // 3042
constexpr qsizetype breddDelomrade = 9;      // 3229 country sub-entity
constexpr qsizetype breddPostnummer = 9;     // 3251
constexpr qsizetype breddReferens = 35;      // 1154
constexpr qsizetype breddFritext = 70;       // 4440
constexpr qsizetype breddUtvaxlingsref = 14; // UNB and UNZ 0020
constexpr qsizetype breddDatum = 6;          // UNB 0017, yymmdd
constexpr qsizetype breddTid = 4;            // UNB 0019, hhmm
constexpr qsizetype breddBeskrivning = 35;   // 7008 item description

const QString skattInledning = u"Innehar F-Skatt Moms.Vat nr."_s;
const QString omvandSkatt = u" Omvänd skatteskylighet"_s;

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

QString edifactinstallningsfel(const Session& s, const Edifactinstallningar& e) {
    // The VAT number stands in the tax text's free text too, after its fixed words.
    const qsizetype momsnummer =
        std::min(breddReferens, breddFritext - skattInledning.size() - omvandSkatt.size() - 1);
    const qsizetype kolon = e.edidatumtid.indexOf(u':');
    const struct {
        const char16_t* vad;
        QString varde;
        qsizetype bredd;
    } falt[] = {
        {u"Inställningen edisaljarorgnr", e.edisaljarorgnr, breddPartsid},
        {u"Inställningen edisaljarmomsnr", e.edisaljarmomsnr, momsnummer},
        {u"Inställningen edisaljarnamn", e.edisaljarnamn, breddPartsnamn},
        {u"Inställningen edisaljargata", e.edisaljargata, breddGata},
        {u"Inställningen edisaljarort", e.edisaljarort, breddDelomrade},
        {u"Inställningen edisaljarpostnr", e.edisaljarpostnr, breddPostnummer},
        {u"Inställningen edikopmomsnr", e.edikopmomsnr, breddReferens},
        {u"Inställningen edimottagarid", e.edimottagarid, breddPartsid},
        {u"Datumet i inställningen edidatumtid", e.edidatumtid.left(kolon), breddDatum},
        {u"Tiden i inställningen edidatumtid", kolon < 0 ? QString() : e.edidatumtid.mid(kolon + 1),
         breddTid},
        {u"Inställningen edireferens", e.edireferens, breddUtvaxlingsref},
    };
    QStringList fel;
    for (const auto& f : falt)
        if (const QString t = rymsInte(QString::fromUtf16(f.vad), f.varde, f.bredd, u"EDIFACT-fakturan"_s);
            !t.isEmpty())
            fel << t;
    if (fel.isEmpty()) return {};
    return u"Fakturafilen kan inte skrivas. Rätta följande i %1 och försök igen:\n\n"_s.arg(
               QDir::toNativeSeparators(Installation(s.programkatalog).filvag())) +
           fel.join(u'\n');
}

QString bjurmarktext(const Session& s, const Postningshuvud& h, const Vagn& vagn, const QString& N,
                     const Edifactinstallningar& e) {
    const QString datum = s.arbetsdatum.mid(0, 4) + s.arbetsdatum.mid(5, 2) + s.arbetsdatum.mid(8, 2);
    QString skatt = skattInledning + v(e.edisaljarmomsnr);
    if (!h.Kundnamn.endsWith(u'-')) skatt += omvandSkatt;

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
        // Cut before it is released, so that a cut never leaves a release character without its character.
        seg << u"IMD+++:::"_s +
                   frislapp(latin1(r.produktnummer + u' ' + r.produktnamn).left(breddBeskrivning));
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
    const Edifactinstallningar e = lasedifactinstallningar(s);
    if (const QString fel = edifactinstallningsfel(s, e); !fel.isEmpty()) {
        u.fel = fel;
        return u;
    }
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::ordernummer);
    const QString N = nasta ? QString::number(*nasta) : QString();
    QString mapp;
    if (!utmapp(s, u"mapp.bjurmark"_s, u"Bjurmark"_s, mapp, u.fel)) {
        u.fel = u"Fakturafilen kunde inte skrivas. "_s + u.fel;
        return u;
    }
    const QByteArray data = bjurmarktext(s, h, vagn, N, e).toLatin1() + "\r\n";
    u = fil.skriv(mapp, N, u"fak"_s, data);
    if (!u.ok) u.fel = u"Fakturafilen kunde inte skrivas. "_s + u.fel;
    return u;
}

Utlamning skapabjurmarkfil(Session& s, const Postningshuvud& h, const Vagn& vagn) {
    Vantandefil fil;
    const Utlamning u = forberedbjurmarkfil(s, h, vagn, fil);
    return u.ok ? fil.placera() : u;
}
