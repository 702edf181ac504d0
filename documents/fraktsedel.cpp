/*
 * Groups the delivered goods of a cart that have an ADR class into entries and prints them as a
 * bill. skrivfarliggodsfrakt drives it: it reads the rows, lets fraktposter match them with the
 * local file, fetches the address, selects the printer and calls skrivfraktsedel once per copy.
 * The printing class moves one y in millimetres down the page. sidhuvud must come first on each
 * page, since it gives the start of y and leaves the font and scale that the entries use.
 */
#include "documents/fraktsedel.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "core/foretagsfil.h"
#include "printing/utskriftsenhet.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString text(const Filrader& f, int rad, const QString& kolumn) {
    return faltText(f.varde(rad, kolumn));
}

// A value that faltTal refuses with DbFel counts as 0, so the bill still prints and the row's
// packages are still counted.
double tal(const Filrader& f, int rad, const QString& kolumn) {
    try {
        return faltTal(f.varde(rad, kolumn));
    } catch (const DbFel&) {
        return 0;
    }
}

// The widest a description may print on one line, in twips.
constexpr double beskrivningsbredd = 5220;

} // namespace

// The first pass gathers the numbers for a single read; the second follows the cart, so entries
// stand in the order of their first row.
QList<Fraktpost> fraktposter(const Session& s, const QList<Dokumentrad>& rader) {
    QStringList nummer;
    for (const Dokumentrad& r : rader)
        if (!r.Produktnummer.isEmpty() && r.Produktnummer.size() <= 16) nummer << r.Produktnummer;
    nummer.removeDuplicates();
    QList<Fraktpost> poster;
    if (nummer.isEmpty()) return poster;
    const Filrader f = lasforetagsfil(s, u"Farliggods"_s,
                                      {u"Prodnummer"_s, u"bruttovikt"_s, u"embnamn"_s, u"adr-klass"_s,
                                       u"adr-ämnnr"_s, u"adr-farliggrad"_s, u"Adr-namn"_s},
                                      u"Prodnummer"_s, nummer);
    // Maps each number's comparison key to its first row in f. Without the contains test, insert
    // would overwrite and a number found twice would use its last row.
    QHash<QString, int> forsta;
    for (int i = 0; i < f.rader.size(); ++i) {
        const QString k = jamforelsenyckel(text(f, i, u"Prodnummer"_s));
        if (!forsta.contains(k)) forsta.insert(k, i);
    }
    for (const Dokumentrad& r : rader) {
        if (r.Produktnummer.isEmpty() || r.Produktnummer.size() > 16) continue;
        const auto it = forsta.constFind(jamforelsenyckel(r.Produktnummer));
        if (it == forsta.constEnd()) continue;
        const int i = *it;
        const QString klass = text(f, i, u"adr-klass"_s);
        if (klass.isEmpty()) continue;
        Fraktpost ny;
        ny.adrkod = klass + text(f, i, u"adr-ämnnr"_s) + text(f, i, u"adr-farliggrad"_s);
        ny.beskrivning = text(f, i, u"Adr-namn"_s);
        ny.emballage = text(f, i, u"embnamn"_s);
        // Different products share an entry when all three texts agree: 3 delivered at 2.5 kg and
        // 4 at 1.5 kg give antal 7 and vikt 7.5 + 6 = 13.5.
        auto post = std::find_if(poster.begin(), poster.end(), [&ny](const Fraktpost& p) {
            return p.adrkod == ny.adrkod && p.beskrivning == ny.beskrivning && p.emballage == ny.emballage;
        });
        if (post == poster.end()) {
            poster.append(ny);
            // append can move the list's storage, so a new iterator to the added entry is taken.
            post = poster.end() - 1;
        }
        // The goods that go with the note: what each row delivers now.
        post->vikt += r.levererat() * tal(f, i, u"bruttovikt"_s);
        post->antal += r.levererat();
    }
    return poster;
}

Levadressrader lokallevadress(const Session& s, const QString& ordernummer) {
    const Filrader f = lasforetagsfil(s, u"Levadress"_s, {u"levadress1"_s, u"levadress2"_s, u"levadress3"_s},
                                      u"Ordernummer"_s, {ordernummer});
    if (f.rader.isEmpty()) return {};
    return {text(f, 0, u"levadress1"_s), text(f, 0, u"levadress2"_s), text(f, 0, u"levadress3"_s)};
}

namespace {

class Fraktsedelutskrift {
public:
    Fraktsedelutskrift(Session& s, Skrivare& p, const Dokumenthuvud& h, const Levadressrader& lev)
        : s_(s), p_(p), h_(h), lev_(lev), l_(p, ingen()) {}

    // Entries start at 106 and take 4 mm, or 8 with a second description line. With one-line
    // entries the 29th stands at 218 and moves y to 222, which ends the page. The test follows the
    // entry, so when the last entry fills a page, the total goes on a new one.
    bool skriv(const QList<Fraktpost>& poster) {
        int y = sidhuvud(true);
        double total = 0;
        for (const Fraktpost& post : poster) {
            const auto [rad1, rad2] = delabeskrivning(post.beskrivning);
            l_.tw(rad1, 20, y);
            if (!rad2.isEmpty()) l_.tw(rad2, 20, y + 4);
            l_.tw(post.adrkod, 110, y);
            l_.tw(formatera(post.antal, u"####") + u"st"_s, 133, y);
            l_.tw(post.emballage, 139, y);
            l_.twHoger(formatera(post.vikt, u"#####.0") + u"kg"_s, 170, y);
            total += post.vikt;
            y += rad2.isEmpty() ? 4 : 8;
            if (y > 220) {
                slutasida();
                p_.nysida();
                y = sidhuvud(false);
            }
        }
        // y is at most 220 here, so the total stands no lower than 228, clear of the fixed lines
        // at 248 and 252.
        y += 8;
        l_.twHoger(formatera(total, u"#####.0") + u"kg"_s, 170, y);
        l_.tw(h_.kopiatext, 155, 248);
        l_.tw(u"Handläggare "_s + h_.Varref, 155, 252);
        slutasida();
        return p_.avsluta();
    }

private:
    static const Positionslayout& ingen() {
        static const Positionslayout l(0);
        return l;
    }

    // A description too wide for its column breaks once, at the last blank that still fits.
    std::pair<QString, QString> delabeskrivning(const QString& t) const {
        if (p_.textbredd(t) <= beskrivningsbredd) return {t, {}};
        // k ends at the shortest beginning that is too wide. If four characters fit, "ab cde"
        // gives k = 5 and the blank at 2, so the lines are "ab " and "cde"; "abcdef" has no blank
        // and gives "abcd" and "ef".
        qsizetype k = 1;
        while (k < t.size() && p_.textbredd(t.left(k)) <= beskrivningsbredd)
            ++k;
        const qsizetype blank = t.left(k).lastIndexOf(u' ');
        // Without a blank the line is cut where the column ends.
        const qsizetype slut = blank >= 0 ? blank + 1 : std::max<qsizetype>(1, k - 1);
        return {t.left(slut), t.mid(slut)};
    }

    // Belongs before nysida, while sidnummer still counts the page being ended.
    void slutasida() { l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), 90, 252); }

    // The page header in millimetres; leaves the printer in twips and gives the first entry's line.
    int sidhuvud(bool forstasida) {
        p_.skrivtypsnittrubrik();
        l_.mm(u"Fraktsedel"_s, 150, 1);
        if (forstasida && s_.ftgfortryckbankgiro == 0) p_.skrivbrevhuvud();
        p_.skrivtypsnittnormal();
        l_.mm((forstasida ? u"Ordernr: "_s : u"Nummer: "_s) + nummer7(h_.utskriftsnummer), 150, 8);
        skrivfastkund(l_, s_, h_);
        if (forstasida) skrivfastlevadress(l_, lev_);
        l_.mm(u"Telefon"_s, 110, 64);
        l_.mm(u": "_s + h_.kundtelefon, 135, 64);
        skrivfastreferenser(l_, h_);
        p_.skrivtypsnittrubrik();
        l_.mm(u"Innehåller farlig gods"_s, 20, 88);
        p_.skrivtypsnittfet();
        l_.mm(u"Ämnesbeskrivning"_s, 20, 100);
        l_.mm(u"Adr kod"_s, 110, 100);
        l_.mm(u"Förpack."_s, forstasida ? 135 : 130, 100);
        l_.mm(u"Vikt"_s, 163, 100);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return 106;
    }

    Session& s_;
    Skrivare& p_;
    const Dokumenthuvud& h_;
    const Levadressrader& lev_;
    Layoutskrift l_;
};

} // namespace

bool skrivfraktsedel(Session& s, Skrivare& p, const Dokumenthuvud& h, const QList<Fraktpost>& poster,
                     const Levadressrader& levadress) {
    p.sattJobbnamn(jobbnamn(QStringLiteral("Fraktsedel"), h));
    Fraktsedelutskrift f(s, p, h, levadress);
    return f.skriv(poster);
}

void skrivfarliggodsfrakt(Session& s, const Dokumenthuvud& h) {
    const QList<Dokumentrad> rader = lasdokumentrader(s, h.efterOrdning);
    if (rader.isEmpty()) return;
    const QList<Fraktpost> poster = fraktposter(s, rader);
    const Levadressrader levadress = lokallevadress(s, h.Ordernummer);
    Timglas timglas;
    valjdokumentskrivare(s, s.skrivarefarliggods);
    Dokumenthuvud kopia = h;
    // The copy carries the number and the label of each print, since h is const. An order number
    // that is not a whole number gives 0.
    kopia.utskriftsnummer = h.Ordernummer.trimmed().toLongLong();
    Skrivare p(s);
    for (const QString& etikett : {u"Original"_s, u"Kopia "_s}) {
        kopia.kopiatext = etikett;
        skrivfraktsedel(s, p, kopia, poster, levadress);
    }
}
