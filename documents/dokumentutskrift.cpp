#include "documents/dokumentutskrift.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/leverantor.h"
#include "core/talformat.h"
#include "printing/utskrposition.h"

#include <QDir>
#include <QTime>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

int helmm(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 30000) return 0;
    return avrundaJamnt(v);
}

bool layoutForUtskrift(Session& s, const QString& typ) {
    QString fel;
    if (utskrpositionerladdade(s, typ, &fel)) return true;
    dialog::meddelande(
        u"Utskriftspositionerna för %1 kunde inte läsas, så dokumentet skrivs inte ut.\n\n%2"_s.arg(typ, fel),
        u"Fel"_s, dialog::Ikon::Kritisk);
    return false;
}

namespace {

// The printer's twips are 16-bit numbers: a place beyond them leaves the text out.
bool inomTwips(long t) {
    return t >= std::numeric_limits<int16_t>::min() && t <= std::numeric_limits<int16_t>::max();
}

} // namespace

void Layoutskrift::tw(const QString& text, int x, int y) {
    if (x == 0) return;
    const long tx = long(x) * 57, ty = long(y) * 57;
    if (!inomTwips(tx) || !inomTwips(ty)) return;
    p_.skrivtext(text, int(tx), int(ty));
}

void Layoutskrift::twFran(const QString& text, long x, int y) {
    const long ty = long(y) * 57;
    if (!inomTwips(x) || !inomTwips(ty)) return;
    // x 0 and -1 mean something else to the printer; a text computed to start there starts a twip further on.
    p_.skrivtext(text, x == 0 || x == -1 ? 1 : int(x), int(ty));
}

void Layoutskrift::twHoger(const QString& figur, int x, int y, const QString& suffix) {
    if (x == 0) return;
    twFran(figur + suffix, long(x) * 57 - avrundaJamnt(p_.textbredd(figur)), y);
}

QString enkeltal(double v) {
    return formatera(v, u"0.##########");
}

QString standard(Money m) {
    return formatera(m, u"Standard");
}

QString standard(double v) {
    return formatera(v, u"Standard");
}

QString nummer7(int64_t n) {
    const QString t = QString::number(n < 0 ? -n : n).rightJustified(7, u'0');
    return n < 0 ? u"-"_s + t : t;
}

bool nolltext(const QString& text) {
    double d = 0;
    return !lasTal(QString(text).remove(u' '), d) || d == 0;
}

QString klockslag() {
    return QTime::currentTime().toString(u"hh:mm"_s);
}

double textTal(const QString& text) {
    double d = 0;
    return lasTal(QString(text).remove(u' '), d) ? d : 0;
}

QString platshallare(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << u"?"_s;
    return p.join(u", ");
}

Klientdata lasklientdata(const Session& s) {
    const Installningsfil f = Installningsfil::las(Installation(s.programkatalog).filvag());
    const auto v = [&f](const QString& nyckel) { return f.varde(nyckel).trimmed(); };
    Klientdata k;
    k.firmanamn = v(u"GlosonFirmanamn"_s);
    k.butik1 = v(u"GlosonButik1"_s);
    k.butik2 = v(u"GlosonButik2"_s);
    k.telefon1 = v(u"GlosonTelefon1"_s);
    k.telefon2 = v(u"GlosonTelefon2"_s);
    k.telefax1 = v(u"GlosonTelefax1"_s);
    k.telefax2 = v(u"GlosonTelefax2"_s);
    k.bankgiro = v(u"GlosonBankgiro"_s);
    k.plusgiro = v(u"GlosonPlusgiro"_s);
    k.momsregnr = v(u"GlosonMomsregnr"_s);
    k.strykarpregnr = v(u"StrykarpRegnr"_s);
    return k;
}

QImage lasklientlogo(const Session& s) {
    return QImage(QDir(s.programkatalog).filePath(u"LOGO.jpg"_s));
}

void skrivglosonhuvud(Skrivare& p, const QImage& logo) {
    if (!logo.isNull()) p.bild(logo, 12, 1, 110, 28);
    p.sattLinjebredd(2);
    const auto ruta = [&p](double x1, double y1, double x2, double y2) {
        p.linje(x1, y1, x2, y1);
        p.linje(x1, y1, x1, y2);
        p.linje(x2, y1, x2, y2);
        p.linje(x1, y2, x2, y2);
    };
    ruta(108, 32, 195, 58);
    ruta(14, 32, 100, 58);
    // The rows' frame, with a rule under the column headings.
    p.linje(14, 87, 195, 87);
    p.linje(14, 93, 195, 93);
    p.linje(14, 87, 14, 268);
    p.linje(195, 87, 195, 268);
    p.linje(14, 268, 195, 268);
}

void skrivglosonfot(Skrivare& p, const Klientdata& k, bool returer) {
    p.skrivtypsnittlitenfet();
    p.skrivtext(k.firmanamn, 15, 272);
    p.skrivtext(u"Telefon"_s, 63, 272);
    p.skrivtext(u"Telefax"_s, 85, 272);
    p.skrivtext(u"Bankgiro"_s, 110, 272);
    p.skrivtext(u"Plusgiro"_s, 135, 272);
    p.skrivtext(u"Regnr/VAT no."_s, 160, 272);
    p.skrivtypsnittliten();
    p.skrivtext(k.butik1, 15, 276);
    p.skrivtext(k.butik2, 15, 280);
    p.skrivtext(k.telefon1, 63, 276);
    p.skrivtext(k.telefon2, 63, 280);
    p.skrivtext(k.telefax1, 85, 276);
    p.skrivtext(k.telefax2, 85, 280);
    p.skrivtext(k.bankgiro, 110, 276);
    p.skrivtext(k.plusgiro, 135, 276);
    p.skrivtext(k.momsregnr, 160, 276);
    p.skrivtext(u"Innehar F-skattebevis"_s, 160, 280);
    if (returer)
        p.skrivtext(u"Beställda varor, öppnade förpackningar och blandade färger återtas ej "_s, 60, 262);
}

void skrivlayouthuvud(const Session& s, Layoutskrift& l) {
    l.p().skrivtypsnittrubrik();
    l.mm(s.ftgfirmanamn, 58);
    l.p().skrivtypsnittnormal();
    l.mm(s.ftgadress1, 59);
    l.mm(s.ftgadress2, 60);
    l.mm(s.ftgadress3, 61);
    l.mm(u"Telefon "_s, 62);
    l.mm(s.ftgtelefon, 63);
    l.mm(u"Telefax "_s, 64);
    l.mm(s.ftgtelefax, 65);
}

void skrivlayoutfot(const Session& s, Layoutskrift& l) {
    l.p().skrivtypsnittnormal();
    l.mm(QString(90, u'_'), 51);
    l.mm(u"Bankgiro"_s, 52);
    l.mm(s.ftgbankgiro, 53);
    l.mm(u"Reg.nummer"_s, 54);
    l.mm(s.ftgregnr, 55);
    l.mm(u"Postgiro"_s, 56);
    l.mm(s.ftgpostgiro, 57);
}

Levadressrader lasdokumentlevadress(Session& s, const QString& ordernummer) {
    try {
        hamtalevadress(s, ordernummer);
    } catch (const DbFel&) {
        return {};
    }
    return {s.levadressrad1, s.levadressrad2, s.levadressrad3};
}

void skrivlevadressblock(Layoutskrift& l, const Levadressrader& a) {
    if (a.rad1.isEmpty()) return;
    l.mm(u"Lev.Adress: "_s, 66);
    l.mm(a.rad1, 67);
    l.mm(a.rad2, 68);
    l.mm(a.rad3, 69);
}

void skrivfastkund(Layoutskrift& l, const Session& s, const Dokumenthuvud& h) {
    l.mm(u"Datum "_s + s.arbetsdatum, 150, 18);
    l.mm(klockslag(), 185, 18);
    l.mm(u"Kundnr. "_s + h.Kundnummer, 150, 22);
    l.mm(h.Kundnamn, 110, 38);
    l.mm(h.adress1, 110, 42);
    l.mm(h.adress2, 110, 46);
    l.mm(h.postnummer, 110, 52);
    l.mm(h.Ort, 126, 52);
}

void skrivfastlevadress(Layoutskrift& l, const Levadressrader& a) {
    if (a.rad1.isEmpty()) return;
    l.mm(u"Lev.Adress: "_s, 20, 42);
    l.mm(a.rad1, 40, 42);
    l.mm(a.rad2, 40, 46);
    l.mm(a.rad3, 40, 52);
}

void skrivfastreferenser(Layoutskrift& l, const Dokumenthuvud& h) {
    l.mm(u"Er ref"_s, 110, 68);
    l.mm(u":  "_s + h.Erref, 135, 68);
    l.mm(u"Ert Ordernummer"_s, 110, 72);
    l.mm(u":  "_s + h.Ertordernr, 135, 72);
    l.mm(u"Märkning"_s, 110, 78);
    l.mm(u":  "_s + h.markning, 135, 78);
}
