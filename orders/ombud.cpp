/*
 * Turns a cart into the text of an agent order file and writes it in two stages. The rows are
 * walked once in cart order, so each product line falls under the delivery note row that precedes
 * it. forberedombudsfil encodes the lines and leaves the result in a pending file, and
 * skapaombudsfil places that file at once for callers that have no commit to wait for.
 */
#include "orders/ombud.h"

#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/nummerserie.h"

#include <QDir>
#include <QStringEncoder>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString utanKontrolltecken(const QString& text) {
    QString ut;
    ut.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32 && c.unicode() != 127) ut += c;
    return ut;
}

// A quantity as a whole number of at least four digits, the minus sign before them: 2 gives 0002.
QString antaltext(double antal) {
    // Halves round away from zero: 2.5 gives 0003 and -2 gives -0002. The sign is taken from the
    // rounded number, so -0.4 gives 0000 without a minus.
    const long long n = std::llround(antal);
    return (n < 0 ? u"-"_s : QString()) + u"%1"_s.arg(std::llabs(n), 4, 10, QChar(u'0'));
}

} // namespace

QString ombudsnummer(const Session& s) {
    return installningsvarde(s, specialversion::gloson(s) ? u"ombudsnummer.gloson"_s : u"ombudsnummer"_s);
}

QString ombudskundnummer(const Session& s, const Postningshuvud& h) {
    if (!specialversion::gloson(s)) return h.aktkundkomment1;
    for (const QString& par : installningsvarde(s, u"ombudskundnummer"_s).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype kolon = par.indexOf(u':');
        // A pair with no colon, or with nothing before it, is skipped. With "10:555; 20:777"
        // customer 20 gets 777; the first match wins.
        if (kolon > 0 && par.left(kolon).trimmed() == h.Kundnummer) return par.mid(kolon + 1).trimmed();
    }
    return u"00000"_s;
}

QStringList ombudsrader(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    const QString ombud = utanKontrolltecken(ombudsnummer(s));
    const QString kund = utanKontrolltecken(ombudskundnummer(s, h));
    // Cuts by position, so the work date must be in the form yyyy-MM-dd; the result is yyMMdd.
    const QString datum = s.arbetsdatum.mid(2, 2) + s.arbetsdatum.mid(5, 2) + s.arbetsdatum.mid(8, 2);
    QStringList rader;
    // blockOppet: a HEADER has been written that still needs its END. lineVantar: the latest LINE
    // has no BRUTEN line yet and gets BRUTEN=N unless a BRUT row supplies one.
    bool blockOppet = false, lineVantar = false;
    for (const Kundvagnsrad& r : vagn) {
        const QString nr = utanKontrolltecken(r.produktnummer);
        if (r.produktnummer.startsWith(u"----")) continue;
        if (r.produktnummer.startsWith(u"BRUT")) {
            // The limit of 24 includes the key, which leaves 17 characters for the name.
            rader << (u"BRUTEN="_s + utanKontrolltecken(r.produktnamn)).left(24);
            lineVantar = false;
        } else if (r.produktnummer.startsWith(u"Följ")) {
            // The waiting LINE must be completed before END closes its block.
            if (lineVantar) rader << u"BRUTEN=N"_s;
            lineVantar = false;
            if (blockOppet) rader << u"END"_s;
            blockOppet = true;
            rader << u"HEADER"_s << u"ORDERNR="_s + nr.mid(11, 7) << u"DATUM="_s + datum
                  << (u"ANM="_s + trimma(nr.mid(28))).left(24) << u"KUNDNR="_s + kund
                  << u"OMBUDNR="_s + ombud;
        } else if (r.produktnummer.startsWith(u"ID")) {
            // lineVantar is left as it is, so a BRUTEN=N still due comes after this line.
            rader << nr;
        } else if (levererat(r) != 0) {
            if (lineVantar) rader << u"BRUTEN=N"_s;
            rader << u"LINE"_s << u"ARTNR="_s + nr << u"ANTAL="_s + antaltext(levererat(r));
            lineVantar = true;
        }
    }
    if (lineVantar) rader << u"BRUTEN=N"_s;
    // Closes the last block; a cart without rows gives this line alone.
    rader << u"END"_s;
    return rader;
}

Utlamning forberedombudsfil(Session& s, const Postningshuvud& h, const Vagn& vagn, Vantandefil& fil) {
    Utlamning u;
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::ordernummer);
    // Without a number in the series the name simply ends after the day.
    const QString bas = utanKontrolltecken(ombudsnummer(s)) + s.arbetsdatum.mid(5, 2) +
                        s.arbetsdatum.mid(8, 2) + (nasta ? QString::number(*nasta) : QString());
    QString mapp;
    if (!utmapp(s, u"mapp.ombudsorder"_s, u"Ombudsorder"_s, mapp, u.fel)) {
        u.fel = u"Ombudsfilen kunde inte skrivas. "_s + u.fel;
        return u;
    }
    // The workstation's code page, as the agent's ordering system reads it.
    QStringEncoder koda("windows-1252");
    QByteArray data;
    for (const QString& rad : ombudsrader(s, h, vagn)) {
        // Qt may lack a converter for this code page; Latin-1 has the same bytes for å, ä and ö.
        data += koda.isValid() ? QByteArray(koda.encode(rad)) : rad.toLatin1();
        data += "\r\n";
    }
    u = fil.skriv(mapp, bas, u"OMB"_s, data);
    if (!u.ok) u.fel = u"Ombudsfilen kunde inte skrivas. "_s + u.fel;
    return u;
}

Utlamning skapaombudsfil(Session& s, const Postningshuvud& h, const Vagn& vagn) {
    Vantandefil fil;
    const Utlamning u = forberedombudsfil(s, h, vagn, fil);
    return u.ok ? fil.placera() : u;
}
