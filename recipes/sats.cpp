#include "recipes/sats.h"

#include "core/databas.h"
#include "core/nummerserie.h"

using namespace Qt::StringLiterals;

namespace {

// Moves the product's stock by the weight in kilograms over its price factor, in one relative statement so
// that moves of several workstations all count, and logs the stock units moved. A product the company does
// not have, or one without a price factor, keeps its stock and gets no log row: a row in kilograms would
// not add up with the stock units of the other rows.
void flytta(const Session& s, const QString& prodnr, double vikt, const QString& id) {
    const Resultat r = serverskrivningMedSvar(
        s,
        u"UPDATE Produktreg SET Antal = COALESCE(Antal, 0) - ? / Prisfaktor "
        "WHERE clientid = ? AND Prodnummer = ? AND Prisfaktor <> 0 RETURNING Prisfaktor"_s,
        {vikt, s.klientid, prodnr});
    if (r.tom()) return;
    const double antal = vikt / r.tal(0, u"Prisfaktor"_s);
    serverskrivning(
        s, insattningssats(u"lagerlogg"_s, {u"clientid"_s, u"prodnr"_s, u"Datum"_s, u"ID"_s, u"Antal"_s}),
        {s.klientid, prodnr, s.arbetsdatum, id, -antal});
}

QString logid(const QString& satsnr) {
    return u"Satsnr "_s + satsnr;
}

} // namespace

int64_t tasatsnummer(const Session& s) {
    return taserienummer(s, batchserie);
}

bool flyttarLager(const Receptrad& rad) {
    return rad.satsvikt != 0 && rad.lagertyp != uppdaterasEj;
}

void sparasats(const Session& s, int64_t satsnr, const Sats& sats, bool lageruppdatering) {
    const QString nr = QString::number(satsnr);
    const QString db = s.receptdatabasnamn;
    Transaktion lager(s);
    Transaktion arkiv(s, db);
    const QString sql =
        insattningssats(u"satsark"_s, {u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Receptnamn"_s, u"Prodnr"_s,
                                       u"lagertyp"_s, u"Datum"_s, u"Vikt"_s, u"exvikt"_s, u"Text"_s});
    int c = 0;
    for (const Receptrad& rad : sats.rader)
        serverskrivning(s, sql,
                        {nr, ++c, sats.receptnr, sats.receptnamn.left(satsnamnLangd), rad.prodnr,
                         rad.lagertyp, s.arbetsdatum, rad.satsvikt, sats.exvikt, rad.extratext},
                        db);
    if (lageruppdatering)
        for (const Receptrad& rad : sats.rader)
            if (flyttarLager(rad)) flytta(s, rad.prodnr, rad.satsvikt, logid(nr));
    lager.commit();
    arkiv.commit();
}

void raderasats(const Session& s, const QString& satsnr, const Arbetstabell& rader, bool lageruppdatering) {
    const QString db = s.receptdatabasnamn;
    Transaktion lager(s);
    Transaktion arkiv(s, db);
    if (lageruppdatering)
        for (const Receptrad& rad : rader)
            if (flyttarLager(rad)) flytta(s, rad.prodnr, -rad.satsvikt, logid(satsnr));
    serverskrivning(s, u"DELETE FROM satsark WHERE satsnr = ?"_s, {satsnr}, db);
    lager.commit();
    arkiv.commit();
}
