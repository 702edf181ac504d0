/*
 * Builds the booking entry of a finished document and queues it. bokorderrader sums the cart per
 * sales account with the fees set apart, adds the debit, VAT and difference lines, and last
 * converts the amounts when the rate is not 1. bokorderfakt passes the lines to skapabokorder in
 * one transaction. The debit must stay first in the list, because the conversion recomputes
 * element 0 from the others.
 */
#include "orders/bokorderfakt.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/klientversion.h"
#include "core/konton.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString bokorderslag(const Postningshuvud& h) {
    return h.rakning ? u"Utskrivnakvitto"_s : u"Skickadefakturor"_s;
}

QList<Forsaljningsbokrad> bokorderrader(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    const QString text = (u"Nr "_s + QString::number(h.utskriftsnummer) + u' ' + h.Kundnamn).left(30);
    const QString mellan = u"  "_s;

    // Sales per account, in the order the accounts first appear.
    QList<std::pair<QString, Money>> konton;
    Money avgifter;
    for (const Kundvagnsrad& v : vagn) {
        // A row with a long number is a text row; its amount ends in the difference line.
        if (v.produktnummer.size() > 16) continue;
        QString konto = v.konto;
        Money avgift;
        if (konto.endsWith(u'*')) {
            konto = konto.left(4);
            avgift = Money::kronor(5) * levererat(v);
        }
        if (konto.endsWith(u'+')) {
            konto = konto.left(4);
            avgift = Money::franRa(37500) * levererat(v);
        }
        avgifter += avgift;
        if (konto.size() < 4)
            konto = s.ftgstdforsaljning.size() < 4 ? stdkonto::forsaljning : s.ftgstdforsaljning;
        // The fee comes out before the discount, so only the rest is reduced: a row of 110 with
        // fee 10 and 10 % discount gives 90 in sales and 10 in fees.
        Money belopp = v.summa - avgift;
        if (h.exrabatt != 0) belopp -= belopp * (h.exrabatt / 100);
        auto it = std::find_if(konton.begin(), konton.end(), [&](const auto& k) { return k.first == konto; });
        if (it == konton.end())
            konton.append({konto, belopp});
        else
            it->second += belopp;
    }

    QList<Forsaljningsbokrad> rader;
    // This line carries the document text in id and leaves text empty, the reverse of the lines
    // below, whose id is only the two blanks.
    rader.append({h.rakning ? stdkonto::kassa : stdkonto::kundfordran, h.Totaltfalt, {}, text + mellan});
    rader.append({s.ftgutmoms.isEmpty() ? stdkonto::utgaendemoms : s.ftgutmoms, -h.Momsfalt, text, mellan});
    Money forsaljning;
    for (const auto& [konto, belopp] : konton) {
        rader.append({konto, -belopp, text, mellan});
        forsaljning += belopp;
    }
    if (!avgifter.arNoll()) rader.append({stdkonto::avgifter, -avgifter, text, mellan});
    // What the lines so far leave unbalanced: total 113, VAT 22.50 and sales 90 without fees give
    // 0.50, booked as -0.50 so that the sum is zero.
    const Money differens = h.Totaltfalt - h.Momsfalt - forsaljning - avgifter;
    if (!differens.arNoll())
        rader.append({specialversion::virkmo(s) ? stdkonto::forsaljning : stdkonto::oresutjamning, -differens,
                      text, mellan});

    const double kurs = kronorPerEnhet(s, h.aktkundvaluta);
    if (kurs != 1) {
        // Each line is converted and rounded on its own; the debit takes up what the roundings leave, so
        // the entry stays balanced in kronor.
        Money krediter;
        for (qsizetype i = 1; i < rader.size(); ++i) {
            rader[i].belopp = rader[i].belopp * kurs;
            krediter += rader[i].belopp;
        }
        // Not the total times the rate: converted lines of -10.01 and -40.02 give a debit of
        // 50.03.
        rader[0].belopp = -krediter;
    }
    return rader;
}

void bokorderfakt(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    // Built before the transaction opens, so an error here leaves nothing queued.
    const QList<Forsaljningsbokrad> rader = bokorderrader(s, h, vagn);
    const QString slag = bokorderslag(h);
    Transaktion t(s);
    for (const Forsaljningsbokrad& r : rader)
        skapabokorder(s, slag, s.arbetsdatum, r.kontonummer, r.text, r.belopp, u"0"_s, r.id);
    t.commit();
}
