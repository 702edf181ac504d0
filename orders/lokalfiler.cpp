#include "orders/lokalfiler.h"

#include "core/foretagsfil.h"
#include "core/klientversion.h"
#include "core/konton.h"
#include "core/nummerserie.h"
#include "core/talformat.h"
#include "customers/levadress.h"
#include "orders/ordertal.h"

#include <QDateTime>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The rows' company key: the file may be shared by several companies of the same program folder. A table
// without the column simply leaves it out.
QPair<QString, QVariant> klientfalt(const Session& s) {
    return {u"ClientID"_s, s.klientid};
}

// The back orders' table as the program makes it in a company file that lacks it: the columns the back
// orders and the agents' commissions write.
Filtabell ordrar() {
    return {u"Ordrar"_s,
            {u"ClientID TEXT"_s,
             u"Nummer TEXT"_s,
             u"Ordernummer TEXT"_s,
             u"Orderdatum TEXT"_s,
             u"Erreferens TEXT"_s,
             u"Kundnamn TEXT"_s,
             u"kundnummer TEXT"_s,
             u"adress1 TEXT"_s,
             u"adress2 TEXT"_s,
             u"postnummer TEXT"_s,
             u"ort TEXT"_s,
             u"Land TEXT"_s,
             u"Kreditdagar INTEGER"_s,
             u"Telefon TEXT"_s,
             u"\"Leveranssätt\" TEXT"_s,
             u"Levvilkor TEXT"_s,
             u"Momstyp INTEGER"_s,
             u"\"Er ordernummer\" TEXT"_s,
             u"\"Märkning\" TEXT"_s,
             u"Extrarab REAL"_s,
             u"\"Vår referens\" TEXT"_s,
             u"produktnummer TEXT"_s,
             u"produktnamn TEXT"_s,
             u"antal REAL"_s,
             u"moms INTEGER"_s,
             u"Kontonummer TEXT"_s,
             u"Ordertid TEXT"_s,
             u"inpris NUMERIC"_s,
             u"Prisfaktor REAL"_s,
             u"apris NUMERIC"_s,
             u"Caenhetspris NUMERIC"_s,
             u"\"Antiförpackning\" TEXT"_s,
             u"Enhet TEXT"_s,
             u"Ordertyp TEXT"_s,
             u"Ordning INTEGER"_s},
            {{u"Ordrar kundnummer"_s, u"kundnummer"_s}}};
}

// The sold serial numbers' table of data/foretag.mdb.
Filtabell servicereg() {
    return {u"Servicereg"_s,
            {u"ClientID TEXT"_s, u"sokid TEXT"_s, u"serienr TEXT"_s, u"datum TEXT"_s, u"kundnr TEXT"_s,
             u"kundnamn TEXT"_s, u"ordernr TEXT"_s, u"\"vårref\" TEXT"_s, u"timestamp TEXT"_s,
             u"text TEXT"_s},
            {{u"Servicereg sokid"_s, u"sokid"_s}}};
}

// The write's outcome for the caller; a missing file or table is no fault of the user's and stays silent.
Lokalutfall utfall(const Filskrivning& f, const QString& vad, const QString& fil) {
    Lokalutfall u;
    u.skrivna = f.skrivna;
    const QString namn = QDir::toNativeSeparators(fil);
    switch (f.status) {
    case Filstatus::ok:
    case Filstatus::saknas:
        break;
    case Filstatus::upptagen:
        u.fel = u"%1 kunde inte sparas i %2: filen är upptagen."_s.arg(vad, namn);
        break;
    case Filstatus::fel:
        u.fel = u"%1 kunde inte sparas i %2: %3"_s.arg(vad, namn, f.feltext);
        break;
    }
    return u;
}

} // namespace

Lokalutfall spararestorder(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    QList<Filrad> rader;
    for (size_t i = 0; i < vagn.size(); ++i) {
        const Kundvagnsrad& r = vagn[i];
        if (!restrad(r)) continue;
        rader.append(Filrad{
            {u"Nummer"_s, h.Ordernummer},
            {u"Ordernummer"_s, h.Ordernummer},
            {u"Orderdatum"_s, s.arbetsdatum},
            {u"Erreferens"_s, h.Erref},
            {u"Kundnamn"_s, h.Kundnamn},
            {u"kundnummer"_s, h.Kundnummer},
            {u"adress1"_s, h.Adress1},
            {u"adress2"_s, h.Adress2},
            {u"postnummer"_s, h.Postnummer},
            {u"ort"_s, h.Ort},
            {u"Land"_s, h.Land},
            {u"Kreditdagar"_s, QString::number(h.Kreditdagar)},
            {u"Telefon"_s, s.ftgtelefon},
            {u"Leveranssätt"_s, h.Leveranssatt},
            {u"momstyp"_s, QString::number(h.Momstyp)},
            {u"Er ordernummer"_s, h.Ertordernr},
            {u"Märkning"_s, h.Markning},
            {u"Extrarab"_s, taltext(h.exrabatt)},
            {u"Vår referens"_s, h.Varref},
            {u"produktnummer"_s, r.produktnummer},
            {u"produktnamn"_s, r.produktnamn},
            {u"antal"_s, taltext(r.rest)},
            {u"moms"_s, 1},
            {u"Kontonummer"_s, r.konto},
            {u"Ordertid"_s, u"Restorder"_s},
            {u"inpris"_s, taltext(r.inpris)},
            {u"Prisfaktor"_s, taltext(r.prisfaktor)},
            {u"apris"_s, taltext(r.apris)},
            {u"Caenhetspris"_s, taltext(r.caenhetspris)},
            {u"Antiförpackning"_s, r.antiforpackning},
            {u"Enhet"_s, r.enhet},
            {u"ordning"_s, int(i) + 1},
            klientfalt(s),
        });
    }
    if (rader.isEmpty()) return {};
    const QString fil = foretagsfilvag(s);
    if (fil.isEmpty()) return {};
    if (const QString fel = skapaLokalfil(fil, {ordrar()}); !fel.isEmpty())
        return {0, u"Restordern kunde inte sparas: %1"_s.arg(fel)};
    return utfall(appenderafil(fil, u"Ordrar"_s, rader), u"Restordern"_s, fil);
}

Lokalutfall sparaservicereg(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    if (!specialversion::qvd(s)) return {};
    const QDateTime nu = QDateTime::currentDateTime();
    QList<Filrad> rader;
    // An item row is registered when the row right after it names its serial number; the last row has none
    // after it.
    for (size_t i = 0; i + 1 < vagn.size(); ++i) {
        const Kundvagnsrad& vara = vagn[i];
        const QString& nasta = vagn[i + 1].produktnamn;
        if (!nasta.startsWith(u"SN:"_s, Qt::CaseSensitive) || vara.produktnamn.isEmpty()) continue;
        const QString serienr = nasta.mid(3).section(u' ', 0, 0);
        rader.append(Filrad{
            {u"sokid"_s, serienr},
            {u"serienr"_s, serienr},
            {u"datum"_s, s.arbetsdatum},
            {u"kundnr"_s, h.Kundnummer},
            {u"kundnamn"_s, h.Kundnamn},
            {u"ordernr"_s, h.Ordernummer},
            {u"vårref"_s, h.Varref},
            {u"timestamp"_s, nu},
            // The item as the row grid shows it: its name, quantity and unit.
            {u"text"_s, QStringList{vara.produktnamn, taltext(vara.antal), vara.enhet}.join(u' ')},
            klientfalt(s),
        });
    }
    if (rader.isEmpty()) return {};
    const QString fil = foretagmdbvag(s);
    if (const QString fel = skapaLokalfil(fil, {servicereg()}); !fel.isEmpty())
        return {0, u"Serienumren kunde inte sparas: %1"_s.arg(fel)};
    return utfall(appenderafil(fil, u"Servicereg"_s, rader), u"Serienumren"_s, fil);
}

Lokalutfall sparaprovision(Session& s, const Postningshuvud& h) {
    const QString kundnummer = h.Kundnummer.trimmed();
    if (!kundnummer.contains(u'-')) return {};
    const QString vad = u"Provisionen"_s;
    const QString fil = foretagsfilvag(s);
    // The agent is the customer "9", the last four characters of the customer's number, "-0000".
    const QString ombud = u"9"_s + kundnummer.right(4) + u"-0000"_s;

    // The agent's order: the first of the agent's rows. Without a company file nothing could be written,
    // so no order number is taken then either.
    if (fil.isEmpty()) return {};
    if (const QString fel = skapaLokalfil(fil, {ordrar()}); !fel.isEmpty())
        return {0, u"%1 kunde inte sparas: %2"_s.arg(vad, fel)};
    const Filrader order = lasforetagsfil(s, u"Ordrar"_s, {u"ordernummer"_s}, u"kundnummer"_s, {ombud});
    if (order.status == Filstatus::saknas) return {};
    if (!order.ok) return utfall({order.status, 0, order.feltext}, vad, fil);
    QString ordernr;
    if (!order.rader.isEmpty()) {
        ordernr = order.varde(0, u"ordernummer"_s).toString().trimmed();
    } else {
        try {
            ordernr = QString::number(taserienummer(s, serie::ordernummer));
        } catch (const DbFel& f) {
            Lokalutfall u;
            u.fel = u"%1 kunde inte sparas: %2"_s.arg(vad, meddelandetext(f));
            return u;
        }
    }
    s.levadressordernr = ordernr;

    // The agent's own name and address; without a customer row they stay empty and the row is written.
    const QStringList kundfalt{u"Kundnamn"_s, u"Kundnummer"_s,  u"Adress1"_s,
                               u"Adress2"_s,  u"Postnummer"_s,  u"ort"_s,
                               u"Land"_s,     u"Kreditdagar"_s, u"Telefon"_s};
    const Filrader kund = lasforetagsfil(s, u"kundreg"_s, kundfalt, u"Kundnummer"_s, {ombud});
    auto kundvarde = [&](const QString& kolumn) {
        return kund.rader.isEmpty() ? QVariant() : kund.varde(0, kolumn);
    };
    // 4 % of the order sum, credited on the agent's order: quantity -1 at the commission as unit price.
    const QString provision = formatera(h.Ordersummafalt * 0.04, u"Standard");
    const Filrad rad{
        {u"Nummer"_s, ordernr},
        {u"Ordernummer"_s, ordernr},
        {u"Orderdatum"_s, s.arbetsdatum},
        {u"Erreferens"_s, QString()},
        {u"Kundnamn"_s, kundvarde(u"Kundnamn"_s)},
        // The agent's number even without a customer row, so the next commission finds this order.
        {u"kundnummer"_s, kund.rader.isEmpty() ? QVariant(ombud) : kundvarde(u"Kundnummer"_s)},
        {u"adress1"_s, kundvarde(u"Adress1"_s)},
        {u"adress2"_s, kundvarde(u"Adress2"_s)},
        {u"postnummer"_s, kundvarde(u"Postnummer"_s)},
        {u"ort"_s, kundvarde(u"ort"_s)},
        {u"Land"_s, kundvarde(u"Land"_s)},
        {u"Kreditdagar"_s, kundvarde(u"Kreditdagar"_s)},
        {u"Telefon"_s, kundvarde(u"Telefon"_s)},
        {u"Leveranssätt"_s, QString()},
        {u"Levvilkor"_s, QString()},
        {u"Er ordernummer"_s, QString()},
        {u"Märkning"_s, u" "_s},
        {u"Extrarab"_s, 0},
        {u"Vår referens"_s, QString()},
        {u"produktnummer"_s, u"PROVISION"_s},
        {u"produktnamn"_s, s.arbetsdatum + u' ' + h.Kundnummer},
        {u"antal"_s, -1},
        {u"moms"_s, 1},
        {u"Kontonummer"_s, stdkonto::forsaljning},
        {u"Ordertid"_s, QString()},
        {u"inpris"_s, provision},
        {u"Prisfaktor"_s, 1},
        {u"apris"_s, provision},
        {u"Caenhetspris"_s, provision},
        {u"Antiförpackning"_s, u"1"_s},
        {u"Enhet"_s, u"st"_s},
        {u"Ordertyp"_s, u"Standard"_s},
        {u"Momstyp"_s, QString::number(h.Momstyp)},
        {u"Ordning"_s, 1},
        klientfalt(s),
    };
    return utfall(appenderafil(fil, u"Ordrar"_s, {rad}), vad, fil);
}
