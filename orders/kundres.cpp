/*
 * Turns an invoice header into one row of Kundres: due date and amount are worked out first, the
 * texts are then fitted to their columns, and the insert comes last.
 */
#include "orders/kundres.h"

#include "core/databas.h"

#include <QDate>

using namespace Qt::StringLiterals;

// Month ends and leap days are left to QDate: 2024-02-20 plus 10 days gives 2024-03-01. A date
// that does not parse gives an empty string.
QString forfallodatum(const QString& arbetsdatum, int kreditdagar) {
    return QDate::fromString(arbetsdatum, u"yyyy-MM-dd"_s).addDays(kreditdagar).toString(u"yyyy-MM-dd"_s);
}

void sparakundres(const Session& s, const Postningshuvud& h) {
    static const QStringList kolumner{
        u"clientid"_s,   u"Fakturanummer"_s, u"Fakturadatum"_s, u"Forfallodatum"_s, u"Kundnamn"_s,
        u"Kundnummer"_s, u"Adress1"_s,       u"Adress2"_s,      u"Postnummer"_s,    u"Ort"_s,
        u"Land"_s,       u"Kreditdagar"_s,   u"Telefon"_s,      u"Fakturabelopp"_s};
    static const QStringList nycklar{u"Fakturanummer"_s, u"Kundnummer"_s};
    const double kurs = kronorPerEnhet(s, h.aktkundvaluta);
    const Money belopp = kurs == 1 ? h.Totaltfalt : h.Totaltfalt * kurs;
    // The values stand in the order of kolumner and are bound by position, so both lists must
    // change together.
    QList<QVariant> rad{s.klientid,       QString::number(h.utskriftsnummer),
                        s.arbetsdatum,    forfallodatum(s.arbetsdatum, h.Kreditdagar),
                        h.Kundnamn,       h.Kundnummer,
                        h.Adress1,        h.Adress2,
                        h.Postnummer,     h.Ort,
                        h.Land,           h.Kreditdagar,
                        s.aktkundtelefon, QVariant::fromValue(belopp)};
    anpassaTexter(u"Kundres"_s, kolumner, rad, nycklar);
    serverskrivning(s, insattningssats(u"Kundres"_s, kolumner), rad);
}
