#include "customers/kundreskontra.h"

#include "core/databas.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "schema/tabeller.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// How a listing copies its rows: which server statement, whether the payment date is copied, what Dagar
// counts to, and whether the rows start marked.
struct Kopia {
    QString sats;
    Parametrar p;
    bool betdatum = false;
    bool dagarTillBetdatum = false;
    bool markera = false;
};

QList<Kopia> kopior(const Session& s, Reskontraurval u, const QString& text) {
    const Backend b = serverbackend(s);
    const QString namn = borjarMedVillkor(b, u"Kundnamn"_s);
    switch (u) {
    case Reskontraurval::Totalkundfordran:
        return {{u"SELECT * FROM Kundres WHERE clientid = ? ORDER BY Fakturanummer"_s, {s.klientid}}};
    case Reskontraurval::Fromfaktnr: {
        const QString sats =
            u"SELECT * FROM %1 WHERE Fakturanummer >= ? AND clientid = ? ORDER BY Fakturanummer"_s;
        return {{sats.arg(u"Kundres"_s), {text, s.klientid}, false, false, true},
                {sats.arg(u"kundresark"_s), {text, s.klientid}, true, false, true}};
    }
    case Reskontraurval::Perkundbetald:
        return {{u"SELECT * FROM kundresark WHERE %1 AND clientid = ? "
                 u"ORDER BY Kundnamn, Fakturadatum, Fakturanummer"_s.arg(namn),
                 {borjarMedVarde(text), s.klientid},
                 true,
                 true,
                 false}};
    case Reskontraurval::Perkund:
        return {
            {u"SELECT * FROM Kundres WHERE %1 AND clientid = ? ORDER BY Kundnamn, Fakturanummer"_s.arg(namn),
             {borjarMedVarde(text), s.klientid}}};
    case Reskontraurval::Perdatum:
        return {{u"SELECT * FROM Kundres WHERE Fakturadatum <= ? AND clientid = ? "
                 u"ORDER BY Kundnamn, Fakturadatum"_s,
                 {text, s.klientid},
                 false,
                 false,
                 true},
                {u"SELECT * FROM kundresark WHERE Fakturadatum <= ? AND Betdatum > ? AND clientid = ? "
                 u"ORDER BY Kundnamn, Forfallodatum"_s,
                 {text, text, s.klientid},
                 true,
                 false,
                 true}};
    case Reskontraurval::Forfallodatum:
        return {{u"SELECT * FROM Kundres WHERE Forfallodatum <= ? AND clientid = ? "
                 u"ORDER BY Kundnamn, Forfallodatum"_s,
                 {text, s.klientid},
                 false,
                 false,
                 true}};
    }
    return {};
}

const QStringList arbetskolumner{
    u"fakturanummer"_s,    u"Kundnummer"_s,   u"Kundnamn"_s,      u"adress1"_s,
    u"adress2"_s,          u"postnummer"_s,   u"ort"_s,           u"land"_s,
    u"telefon"_s,          u"telefax"_s,      u"kontaktperson"_s, u"valuta"_s,
    u"betdatum"_s,         u"fakturadatum"_s, u"fakturabelopp"_s, u"förfallodatum"_s,
    u"antalpåminnelser"_s, u"dagar"_s,        u"Status"_s};

void kopiera(const Session& s, const Resultat& r, const Kopia& k) {
    const QString sats = insattningssats(u"kundres"_s, arbetskolumner);
    for (int i = 0; i < r.antal(); ++i) {
        const QString betdatum = k.betdatum ? r.text(i, u"Betdatum"_s) : QString();
        const QString forfall = r.text(i, u"Forfallodatum"_s);
        const std::optional<int> dagar =
            dagarforfallen(forfall, k.dagarTillBetdatum ? betdatum : s.arbetsdatum);
        lokalskrivning(s, sats,
                       {r.text(i, u"Fakturanummer"_s), r.text(i, u"Kundnummer"_s), r.text(i, u"Kundnamn"_s),
                        r.text(i, u"Adress1"_s), r.text(i, u"Adress2"_s), r.text(i, u"Postnummer"_s),
                        r.text(i, u"Ort"_s), r.text(i, u"Land"_s), r.text(i, u"Telefon"_s),
                        r.text(i, u"Telefax"_s), r.text(i, u"Kontaktperson"_s), r.text(i, u"Valuta"_s),
                        betdatum, r.text(i, u"Fakturadatum"_s),
                        QVariant::fromValue(r.belopp(i, u"Fakturabelopp"_s)), forfall,
                        r.heltal(i, u"Antalpaminnelser"_s), dagar ? QVariant(*dagar) : QVariant(),
                        k.markera ? u"X"_s : QString()});
    }
}

void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"kundres"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"kundres"_s);
}

QString ordningssats(Reskontraordning o) {
    switch (o) {
    case Reskontraordning::Fakturanummer:
        return u" ORDER BY fakturanummer, rowid"_s;
    case Reskontraordning::KundnamnFakturadatum:
        return u" ORDER BY Kundnamn, fakturadatum, rowid"_s;
    case Reskontraordning::Tillagd:
        break;
    }
    return u" ORDER BY rowid"_s;
}

bool sammaNyckel(const QString& a, const QString& b) {
    auto utanBlanka = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return QString::compare(utanBlanka(a), utanBlanka(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<Reskontraordning> urvalsordning(Reskontraurval u) {
    if (u == Reskontraurval::Fromfaktnr) return Reskontraordning::Fakturanummer;
    if (u == Reskontraurval::Perdatum) return Reskontraordning::KundnamnFakturadatum;
    return std::nullopt;
}

std::optional<int> dagarforfallen(const QString& forfallodatum, const QString& referensdatum) {
    const QDate forfall = QDate::fromString(forfallodatum, u"yyyy-MM-dd"_s);
    const QDate referens = QDate::fromString(referensdatum, u"yyyy-MM-dd"_s);
    if (!forfall.isValid() || !referens.isValid()) return std::nullopt;
    return int(forfall.daysTo(referens));
}

QString kundresurval(const Session& s, Reskontraurval u, const QString& urvaltext) {
    sakerstallArbetstabell(s);
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM kundres"_s);
    QString fel;
    for (const Kopia& k : kopior(s, u, urvaltext)) {
        const Resultat r = serverlasning(s, k.sats, k.p);
        if (!r.ok()) {
            fel = u"Reskontran kunde inte läsas: "_s + r.fel();
            break;
        }
        kopiera(s, r, k);
    }
    t.commit();
    return fel;
}

QString kundresgridsats(Reskontraordning o) {
    return u"SELECT fakturanummer, fakturadatum, förfallodatum, betdatum, antalpåminnelser, Kundnamn, "
           u"Kundnummer, adress1, adress2, postnummer, ort, land, kontaktperson, NULL AS Kreditdagar, "
           u"telefon, "
           u"telefax, NULL AS Komment1, NULL AS Komment2, valuta, fakturabelopp, dagar, Status, rowid AS "
           u"radid "
           u"FROM kundres"_s +
           ordningssats(o);
}

QList<Kundresrad> kundresrader(const Session& s, Reskontraordning o) {
    sakerstallArbetstabell(s);
    const Resultat r = lokallasning(s, kundresgridsats(o));
    QList<Kundresrad> rader;
    for (int i = 0; i < r.antal(); ++i) {
        Kundresrad k;
        k.radid = r.varde(i, u"radid"_s).toLongLong();
        k.fakturanummer = r.text(i, u"fakturanummer"_s);
        k.fakturadatum = r.text(i, u"fakturadatum"_s);
        k.forfallodatum = r.text(i, u"förfallodatum"_s);
        k.betdatum = r.text(i, u"betdatum"_s);
        k.kundnamn = r.text(i, u"Kundnamn"_s);
        k.kundnummer = r.text(i, u"Kundnummer"_s);
        k.adress1 = r.text(i, u"adress1"_s);
        k.adress2 = r.text(i, u"adress2"_s);
        k.postnummer = r.text(i, u"postnummer"_s);
        k.ort = r.text(i, u"ort"_s);
        k.valuta = r.text(i, u"valuta"_s);
        k.fakturabelopp = r.belopp(i, u"fakturabelopp"_s);
        if (!r.varde(i, u"dagar"_s).isNull()) k.dagar = r.heltal(i, u"dagar"_s);
        k.antalpaminnelser = r.heltal(i, u"antalpåminnelser"_s);
        k.status = r.text(i, u"Status"_s);
        rader.append(k);
    }
    return rader;
}

std::optional<Money> summafordran(const Session& s) {
    const QList<Kundresrad> rader = kundresrader(s, Reskontraordning::Tillagd);
    if (rader.isEmpty()) return std::nullopt;
    Money summa;
    for (const Kundresrad& k : rader)
        summa += k.fakturabelopp;
    return summa;
}

void vaxlamarkering(const Session& s, qint64 radid) {
    lokalskrivning(
        s, u"UPDATE kundres SET Status = CASE WHEN Status = 'X' THEN '' ELSE 'X' END WHERE rowid = ?"_s,
        {radid});
}

QString fromfaktnrforval(Session& s) {
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::fakturanummer);
    return QString::number(nasta.value_or(0) - 100);
}

std::optional<Oppenpost> hittaoppenpost(const Session& s, const QString& fakturanummer) {
    const Resultat r = serverlasning(
        s, u"SELECT * FROM Kundres WHERE Fakturanummer = ? AND clientid = ? ORDER BY Fakturanummer"_s,
        {fakturanummer, s.klientid});
    if (r.tom()) return std::nullopt;
    return Oppenpost{r.text(0, u"Fakturanummer"_s), r.text(0, u"Kundnummer"_s), r.text(0, u"Fakturadatum"_s),
                     r.text(0, u"Forfallodatum"_s), r.belopp(0, u"Fakturabelopp"_s)};
}

void kundresreg(Session& s, const QString& kundnummer, const QString& fakturanummer, Money belopp,
                const QString& fakturadatum, const QString& forfallodatum) {
    const QString nytt = fakturanummer + u'm';
    const Tabelldef* t = tabelldef(u"Kundres"_s);
    auto ryms = [t](const QString& kolumn, const QString& text) {
        const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
        return !k || k->bredd <= 0 || text.size() <= k->bredd;
    };
    if (!ryms(u"Fakturanummer"_s, nytt))
        throw DbFel(u"Fakturanumret %1 blir för långt. Inget har sparats."_s.arg(nytt));
    for (const auto& [kolumn, text] :
         {std::pair{u"Fakturadatum"_s, fakturadatum}, {u"Forfallodatum"_s, forfallodatum}})
        if (!ryms(kolumn, text)) throw DbFel(u"%1 är för långt. Inget har sparats."_s.arg(kolumn));
    if (hamtakund(s, kundnummer, u"Kundnummer"_s, QString()) != u"JA"_s ||
        !sammaNyckel(s.aktkundnummer, kundnummer))
        throw DbFel(u"Kundnummer %1 finns inte i kundregistret. Inget har sparats."_s.arg(kundnummer));
    auto kapad = [&](const QString& kolumn, const QString& text) -> QVariant {
        const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
        return k && k->bredd > 0 ? text.left(k->bredd) : text;
    };
    Transaktion tr(s);
    serverskrivning(s, u"DELETE FROM Kundres WHERE Fakturanummer = ? AND clientid = ?"_s,
                    {fakturanummer, s.klientid});
    const QStringList kolumner{u"clientid"_s,    u"Fakturanummer"_s, u"Fakturadatum"_s, u"Forfallodatum"_s,
                               u"Kundnamn"_s,    u"Kundnummer"_s,    u"Adress1"_s,      u"Adress2"_s,
                               u"Postnummer"_s,  u"Ort"_s,           u"Land"_s,         u"Kontaktperson"_s,
                               u"Kreditdagar"_s, u"Telefon"_s,       u"Fakturabelopp"_s};
    serverskrivning(s, insattningssats(u"Kundres"_s, kolumner),
                    {s.klientid, nytt, fakturadatum, forfallodatum, kapad(u"Kundnamn"_s, s.aktkundnamn),
                     kapad(u"Kundnummer"_s, kundnummer), kapad(u"Adress1"_s, s.aktkundadress1),
                     kapad(u"Adress2"_s, s.aktkundadress2), kapad(u"Postnummer"_s, s.aktkundpostnummer),
                     kapad(u"Ort"_s, s.aktkundort), kapad(u"Land"_s, s.aktkundland),
                     kapad(u"Kontaktperson"_s, s.aktkundkontaktperson), int(s.aktkundkreditdagar),
                     kapad(u"Telefon"_s, s.aktkundtelefon), QVariant::fromValue(belopp)});
    tr.commit();
}
