#include "orders/lager.h"

#include "core/databas.h"
#include "core/lagerflytt.h"
#include "core/produkt.h"

using namespace Qt::StringLiterals;

void lagerupdat(const Session& s, const QString& produktnr, double antal) {
    if (antal == 0) return;
    flyttalager(s, produktnr, -antal);
}

void sparalagerlogg(const Session& s, const QString& prodnr, const QString& /*Datum*/, const QString& ID,
                    double antal) {
    // The row always carries the work date, as the stock-log viewer lists movements by it.
    serverskrivning(s, u"INSERT INTO lagerlogg (clientid, prodnr, Datum, ID, Antal) VALUES (?, ?, ?, ?, ?)"_s,
                    {s.klientid, prodnr, s.arbetsdatum, ID, -antal});
}

void lagerposta(const Session& s, Lagerdokument dokument, const Vagn& vagn, int64_t utskriftsnummer,
                bool franFoljesedel) {
    const QString lage = s.ftglagerup;
    bool flytta = false;
    switch (dokument) {
    case Lagerdokument::Rakning:
        flytta = lage != u"Ej";
        break;
    case Lagerdokument::Faktura:
        flytta = lage == u"Fakt";
        break;
    case Lagerdokument::Foljesedel:
        flytta = lage == u"Följ";
        break;
    }
    if (franFoljesedel && lage == u"Följ") flytta = false;
    if (!flytta) return;

    const QString id = QString::number(utskriftsnummer);
    Transaktion t(s);
    QList<Lagerflytt> flyttar;
    for (const Kundvagnsrad& rad : vagn) {
        // A sale's back order stays stored as an order and leaves the stock when it is sold itself.
        const double antal = levererat(rad);
        if (dokument == Lagerdokument::Faktura ? antal == 0 : antal <= 0) continue;
        // Delivery notes move the row's number as it stands; receipts and invoices split a composite row.
        const QStringList delar =
            dokument == Lagerdokument::Foljesedel ? QStringList{} : delarAvSammansatt(s, rad.produktnummer);
        if (delar.isEmpty()) {
            flyttar.append({rad.produktnummer, -antal});
            if (dokument == Lagerdokument::Faktura && s.ftglagerred == 1)
                sparalagerlogg(s, rad.produktnummer, s.arbetsdatum, id, antal);
            continue;
        }
        for (const QString& del : delar) {
            flyttar.append({del, -antal});
            if (dokument == Lagerdokument::Faktura) sparalagerlogg(s, del, s.arbetsdatum, id, antal);
        }
    }
    lagerflytt(s, flyttar);
    t.commit();
}
