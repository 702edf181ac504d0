/*
 * Runs single SQL statements against the server database with every value bound as a parameter. No
 * transaction is opened here, so a caller whose steps must succeed or fail together holds a
 * Transaktion around them.
 */
#include "core/bokorder.h"

#include "core/databas.h"

void skapabokorder(const Session& s, const QString& verifnamn, const QString& datum,
                   const QString& kontonummer, const QString& text, Money belopp, const QString& ks,
                   const QString& id) {
    // The account column is a number; an account that is digits is bound as one.
    bool heltal = false;
    // " 1930 " is bound as the number 1930; text that is no number, or too large for an int, is
    // bound unchanged, blanks included.
    const int konto = kontonummer.trimmed().toInt(&heltal);
    serverskrivning(
        s,
        QStringLiteral("INSERT INTO Bokorder (Verifnamn, clientid, Datum, Kontonummer, Belopp, Text, ID, KS) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {verifnamn, s.klientid, datum, heltal ? QVariant(konto) : QVariant(kontonummer),
         QVariant::fromValue(belopp), text, id, ks});
}

double hamtavalutakurs(const Session& s, const QString& valutaid) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT ValutaKoef FROM valutareg WHERE ValutaID = ? LIMIT 1"), {valutaid});
    // serverlasning returns a failure instead of throwing, so this comes before an empty answer is
    // taken as rate 1.
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return 1;
    const double kurs = r.tal(0, QStringLiteral("ValutaKoef"));
    if (kurs == 0)
        throw DbFel(QStringLiteral("Valutakursen för %1 är 0 eller saknas i valutaregistret").arg(valutaid),
                    3021);
    return kurs;
}

QString raderafoljesedel(const Session& s, const QString& foljesedelnummer, int* raderade) {
    const int n = serverskrivning(
        s, QStringLiteral("DELETE FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ?"),
        {foljesedelnummer, s.klientid});
    // Reached only when the delete succeeded; on a throw the caller's variable keeps its old
    // value.
    if (raderade) *raderade = n;
    return QStringLiteral("Raderar följesedel ") + foljesedelnummer;
}

// An order number without lines gives 0, not an error; the clientid condition spares other
// companies' orders with the same number.
int raderaorder(const Session& s, const QString& ordernummer) {
    return serverskrivning(s, QStringLiteral("DELETE FROM Ordrar WHERE Ordernummer = ? AND clientid = ?"),
                           {ordernummer, s.klientid});
}
