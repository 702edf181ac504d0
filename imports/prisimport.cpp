#include "imports/prisimport.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/talformat.h"
#include "core/taltext.h"
#include "imports/forberedd.h"
#include "imports/prisfil.h"
#include "imports/satsskrivning.h"

#include <QFile>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString franFil = u"Från fil"_s;
const QString franRutan = u"Från rutan"_s;
const QString oforandrad = u"Oförändrad"_s;
const QString franTgRutan = u"Från tg rutan"_s;
const QString franRbRutan = u"Från rb rutan"_s;
const QString franTgRb = u"Från tg/rb"_s;
const QString oforandradTg = u"Oförändrad tg"_s;

// A box's text as a number: decimal comma or point, blanks between thousands allowed ("1 234,50"). The
// plain forms a price file holds are read here directly; anything else as the data layer reads a number.
std::optional<double> tal(const QString& text) {
    int64_t heltal = 0;
    int64_t skala = 1;
    bool siffror = false, decimal = false, negativ = false, ovanlig = false;
    int antal = 0;
    for (qsizetype i = 0; i < text.size() && !ovanlig; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++antal > 15) ovanlig = true;
            heltal = heltal * 10 + (c - u'0');
            if (decimal) skala *= 10;
            siffror = true;
        } else if (c == u' ' || c == 0x00a0) {
        } else if ((c == u',' || c == u'.') && !decimal) {
            decimal = true;
        } else if ((c == u'-' || c == u'+') && !siffror && !decimal && !negativ) {
            negativ = c == u'-';
        } else {
            ovanlig = true;
        }
    }
    if (!ovanlig) {
        if (!siffror) return std::nullopt;
        const double d = double(heltal) / double(skala);
        return negativ ? -d : d;
    }
    QString t = text;
    t.remove(u' ').remove(QChar(0x00a0));
    double d = 0;
    if (t.isEmpty() || !lasTal(t, d) || !std::isfinite(d)) return std::nullopt;
    return d;
}
// The same read as a currency value: four decimals.
std::optional<double> valuta(const QString& text) {
    const auto d = tal(text);
    if (!d) return std::nullopt;
    return Money::franDouble(*d).toDouble();
}
std::optional<Money> belopp(const QString& text) {
    const auto d = tal(text);
    if (!d) return std::nullopt;
    return Money::franDouble(*d);
}
// A position box: empty or a single blank is 0. kontrolleraRutin has made sure the others are whole numbers.
int position(const QString& text) {
    const auto d = tal(text);
    return d ? int(*d) : 0;
}

// The patterns "#####0.00", "##0.0" and "Standard" of a value, rounded as the number patterns round:
// the value to four decimals first, then halves away from zero.
QString decimaltext(double v, int decimaler, bool gruppera) {
    if (!std::isfinite(v)) v = 0;
    const int64_t ra = Money::franDouble(v).avrundad(decimaler).ra();
    int64_t skala = 1;
    for (int i = decimaler; i < 4; ++i)
        skala *= 10;
    int64_t tal = ra / skala; // in units of the last decimal
    const bool negativ = tal < 0;
    if (negativ) tal = -tal;
    int64_t del = 1;
    for (int i = 0; i < decimaler; ++i)
        del *= 10;
    QString hel = QString::number(tal / del);
    if (gruppera)
        for (qsizetype i = hel.size() - 3; i > 0; i -= 3)
            hel.insert(i, u' ');
    QString ut = negativ ? u"-"_s + hel : hel;
    if (decimaler > 0) ut += u',' + QString::number(tal % del).rightJustified(decimaler, u'0');
    return ut;
}
QString tvaDecimaler(double v) {
    return decimaltext(v, 2, false);
}
QString enDecimal(double v) {
    return decimaltext(v, 1, false);
}
QString standard(double v) {
    return decimaltext(v, 2, true);
}

// Price at a margin of the selling price; nothing at a margin of 100.
std::optional<double> marginalpris(double inpris, float marginal) {
    const double namnare = 100.0 - double(marginal);
    if (namnare == 0) return std::nullopt;
    return inpris * 100.0 / namnare;
}

// Blanks and control characters off both ends.
QString rensad(const QString& t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t[a].unicode() < 33)
        ++a;
    while (b > a && t[b - 1].unicode() < 33)
        --b;
    return t.mid(a, b - a);
}

// A line of nothing but blanks and control characters.
bool tomPrisrad(const QString& rad) {
    return rensad(rad).isEmpty();
}

} // namespace

QString produktnyckel(const QString& nummer) {
    QString k = nummer.toUpper();
    while (k.endsWith(u' '))
        k.chop(1);
    return k;
}

QString radensProduktnummer(const Importrutin& r, const QString& rad) {
    const QString nr = rensad(prisfalt(rad, position(r.pdnst), position(r.pdnl)));
    const QString prefix = r.prefix.trimmed();
    return rensad((prefix.isEmpty() ? nr : prefix + nr).toUpper());
}

Radrutor startrutor(const Importrutin& r, Radrutor b) {
    b.Enhet = r.Enhet;
    b.Prodgrl = r.Prodgrl;
    b.Prisfaktor = r.Prisfaktor;
    b.Grundrab = r.Grundrab;
    b.Konto = r.Konto;
    return b;
}

QString kontrolleraRutin(const Importrutin& r, const Radrutor& start) {
    const std::pair<const QString*, const char*> positioner[] = {
        {&r.pdnst, "Produktnr."},       {&r.pdnl, "Produktnr."},       {&r.pdnamnst, "Produktnamn"},
        {&r.pdnamnl, "Produktnamn"},    {&r.enhetst, "Enhet"},         {&r.enhetl, "Enhet"},
        {&r.gprisst, "Grundpris"},      {&r.gprisl, "Grundpris"},      {&r.inprst, "Inpris"},
        {&r.inprl, "Inpris"},           {&r.prisfaktst, "Prisfaktor"}, {&r.prisfaktl, "Prisfaktor"},
        {&r.antist, "Antal i förp."},   {&r.antil, "Antal i förp."},   {&r.prgruppst, "Produkt grupp"},
        {&r.prgruppl, "Produkt grupp"}, {&r.eanst, "Eankod"},          {&r.eanl, "Eankod"},
        {&r.utpris1st, "Utpris 1"},     {&r.utpris1l, "Utpris 1"},
    };
    for (const auto& [text, falt] : positioner) {
        if (text->isEmpty() || *text == u" "_s) continue;
        const auto d = tal(*text);
        if (!d || *d < 0 || *d != std::floor(*d))
            return u"Positionerna för %1 måste vara hela tal (\"%2\")."_s.arg(QString::fromUtf8(falt), *text);
    }
    // Without its own field every line would get the number of the line before.
    if (position(r.pdnst) < 1 || position(r.pdnl) < 1)
        return u"Rutinen saknar startposition och längd för produktnumret."_s;
    if (r.priscombo[1] == franFil && (position(r.utpris1st) < 1 || position(r.utpris1l) < 1))
        return u"Rutinen hämtar utpris 1 från filen men saknar dess startposition och längd."_s;
    // A purchase price that nothing gives would refuse every line of the file, each as if its price were
    // too high. The two sources that work from the base price never read the purchase-price field.
    const bool grundprisLases = position(r.gprisst) >= 1 && position(r.gprisl) >= 1;
    const bool inprisLases = position(r.inprst) >= 1 && position(r.inprl) >= 1;
    const bool franGrundpris = r.inpriscombo == u"Gr.pris-rabatt"_s || r.inpriscombo == u"Från rabattreg."_s;
    if (!grundprisLases && (franGrundpris || !inprisLases) && !tal(start.Grundpris)) {
        if (franGrundpris)
            return u"Rutinen läser inget inpris: inpriset räknas från grundpriset, men rutinen saknar "
                   "startposition och längd för grundpris."_s;
        return u"Rutinen läser inget inpris: den saknar startposition och längd både för inpris och för "
               "grundpris."_s;
    }
    return {};
}

Radutfall behandlaRad(const Importrutin& r, const Radrutor& start, const QString& rad,
                      const Lagradprodukt* lagrad, const std::function<double(const QString&)>& grupprabatt,
                      const QString& arbetsdatum) {
    Radutfall ut;
    Radrutor& b = ut.rutor;
    b = start;
    // An empty line, or one of blanks (a file that ends in blank lines or an end-of-file mark), holds no
    // product.
    if (tomPrisrad(rad)) {
        ut.status = Radstatus::Tom;
        return ut;
    }
    auto falt = [&rad](const QString& st, const QString& l) {
        return prisfalt(rad, position(st), position(l));
    };

    const QString bestnr = rensad(falt(r.pdnst, r.pdnl));
    b.Prodnr = radensProduktnummer(r, rad);
    if (position(r.pdnamnst) != 0) b.Prodnamn = falt(r.pdnamnst, r.pdnamnl);
    if (position(r.enhetst) != 0) b.Enhet = falt(r.enhetst, r.enhetl);
    if (position(r.prgruppst) != 0) {
        const QString gp = r.grupprefix.trimmed();
        b.Prodgrl = gp + falt(r.prgruppst, r.prgruppl);
    }

    // Rule 1: price factor. A factor "from the file" without a position keeps the routine's box.
    if (r.prisfaktcombo == franFil) {
        if (position(r.prisfaktst) >= 1) {
            b.Prisfaktor = falt(r.prisfaktst, r.prisfaktl);
            if (r.prisore)
                if (const auto v = tal(b.Prisfaktor)) b.Prisfaktor = taltext(*v / 100);
        }
    } else if (r.prisfaktcombo != franRutan) {
        b.Prisfaktor = u"1"_s;
    }

    // Rule 2: base price.
    if (position(r.gprisst) > 0) {
        b.Grundpris = falt(r.gprisst, r.gprisl);
        if (r.prisore)
            if (const auto v = tal(b.Grundpris)) b.Grundpris = taltext(*v / 100);
    }
    if (const auto v = tal(b.Grundpris)) b.Grundpris = tvaDecimaler(*v);

    // Rule 3: purchase price.
    b.Inpris.clear();
    const auto grundpris = tal(b.Grundpris);
    auto inprisFranFil = [&] {
        if (position(r.inprst) == 0) return;
        b.Inpris = falt(r.inprst, r.inprl);
        if (r.prisore)
            if (const auto v = tal(b.Inpris)) b.Inpris = taltext(*v / 100);
    };
    if (r.inpriscombo == u"Från rabattreg."_s) {
        if (grundpris) b.Inpris = taltext(*grundpris * (100 - grupprabatt(b.Prodgrl)) / 100);
    } else if (r.inpriscombo == u"FörgåendeGr.Rabatt"_s) {
        if (!lagrad)
            inprisFranFil();
        else if (grundpris)
            b.Inpris = taltext(*grundpris * (100 - lagrad->grundprisrab) / 100);
    } else if (r.inpriscombo == u"Gr.pris-rabatt"_s) {
        if (const auto rab = tal(b.Grundrab); grundpris && rab)
            b.Inpris = taltext(*grundpris * (100 - *rab) / 100);
    } else {
        inprisFranFil();
    }
    if (b.Inpris.isEmpty()) b.Inpris = b.Grundpris;
    if (const auto v = tal(b.Inpris)) b.Inpris = tvaDecimaler(*v);

    // Rule 4: base discount, from the two prices just set.
    if (r.inpriscombo == u"Gr.pris-rabatt"_s) {
        const auto g = tal(b.Grundpris), i = tal(b.Inpris);
        if (g && i && *g != 0) b.Grundrab = enDecimal((*g - *i) / *g * 100);
    } else {
        const auto g = valuta(b.Grundpris), i = valuta(b.Inpris);
        if (g && i && *i != 0 && *g != 0) b.Grundrab = enDecimal((*g - *i) / *g * 100);
    }

    if (r.kontocombo != franRutan) b.Konto = u"3010"_s;
    b.Antiforp = position(r.antist) != 0 ? falt(r.antist, r.antil) : u"1"_s;
    b.Eankod = position(r.eanst) != 0 ? falt(r.eanst, r.eanl) : QString();

    // The lookup.
    const bool prisuppdatering = r.bearbetning == Bearbetning::Prisuppdatering;
    if (prisuppdatering && !lagrad) {
        ut.status = Radstatus::EjIRegistret;
        return ut;
    }
    // Rule 5: the margins the stored prices give; a list without a stored price has none.
    std::array<std::optional<float>, 8> gammal;
    if (prisuppdatering) {
        for (int n = 1; n <= 7; ++n) {
            const double u = lagrad->utpris[n].toDouble();
            if (u > 0) gammal[n] = float((u - lagrad->inpris.toDouble()) / u * 100);
        }
    }

    const auto inpris = tal(b.Inpris);
    // A margin or discount box that is empty or holds no number counts as none.
    auto marginal = [&](int n) { return float(tal(r.Teckningsgrad[n]).value_or(0)); };
    auto prisVid = [&](float m) -> std::optional<QString> {
        if (!inpris || !(m > 0)) return std::nullopt;
        const auto p = marginalpris(*inpris, m);
        if (!p) return std::nullopt;
        return tvaDecimaler(*p);
    };

    // Rule 6: list 1.
    b.Utpris[1] = u"0"_s;
    if (r.priscombo[1] == franFil) {
        b.Utpris[1] = falt(r.utpris1st, r.utpris1l);
        if (r.momspris)
            if (const auto v = valuta(b.Utpris[1])) b.Utpris[1] = standard(*v * 0.8);
        if (r.prisore)
            if (const auto v = valuta(b.Utpris[1])) b.Utpris[1] = standard(*v / 100);
        if (r.prisfaktoroption) {
            const std::optional<double> faktor = r.prisfaktcombo == oforandrad
                                                     ? std::optional<double>(lagrad ? lagrad->prisfaktor : 0)
                                                     : tal(b.Prisfaktor);
            if (const auto v = valuta(b.Utpris[1]); v && faktor && *faktor != 0)
                b.Utpris[1] = standard(*v / *faktor);
        }
        const QString t = b.Utpris[1].trimmed();
        if (t.isEmpty() || valuta(t) == 0.0)
            if (const auto p = prisVid(marginal(1))) b.Utpris[1] = *p;
    } else if (r.priscombo[1] == franTgRutan) {
        if (const auto p = prisVid(marginal(1))) b.Utpris[1] = *p;
    } else if (r.priscombo[1] == oforandradTg) {
        if (gammal[1])
            if (const auto p = prisVid(*gammal[1])) b.Utpris[1] = *p;
    }

    // Rule 7: lists 2 to 7, each capped by the list above it.
    for (int n = 2; n <= 7; ++n) {
        QString& pris = b.Utpris[n];
        pris = u"0"_s;
        const QString& kalla = r.priscombo[n];
        const double rabatt = Money::franDouble(tal(r.rabb[n]).value_or(0) / 100).toDouble();
        // List 1 less the discount; without a discount, list 1 itself.
        auto rabatterat = [&]() -> std::optional<QString> {
            if (!(rabatt > 0)) return b.Utpris[1];
            const auto u1 = valuta(b.Utpris[1]);
            if (!u1) return std::nullopt;
            return tvaDecimaler(*u1 * (1 - rabatt));
        };
        if (kalla == franTgRutan) {
            if (const auto p = prisVid(marginal(n))) pris = *p;
        } else if (kalla == franRbRutan) {
            if (const auto p = rabatterat()) pris = *p;
            // The minimum margin, whatever the box holds (0 too: a price below the purchase price is
            // raised to it): a price that gives less is raised to it. A price of 0 has no margin; only a
            // minimum above 0 gives it one. A box without a number sets no minimum.
            const auto p = valuta(pris);
            const auto minst = tal(r.Teckningsgrad[n]);
            if (p && inpris && minst) {
                const float m = float(*minst);
                const bool under = *p == 0 ? m > 0 : m > (*p - *valuta(b.Inpris)) / *p * 100;
                if (under)
                    if (const auto mp = marginalpris(*inpris, m)) pris = tvaDecimaler(*mp);
            }
        } else if (kalla == oforandradTg) {
            if (gammal[n])
                if (const auto p = prisVid(*gammal[n])) pris = *p;
        } else if (kalla == franTgRb) {
            if (const auto p = prisVid(marginal(n))) pris = *p;
            if (const auto d = rabatterat()) {
                const auto dp = valuta(*d), lp = valuta(pris);
                if (dp && lp && *lp < *dp) pris = tvaDecimaler(*dp);
            }
        } else if (kalla == u"Grundpris"_s) {
            if (const auto g = tal(b.Grundpris)) pris = tvaDecimaler(*g);
        }
        const auto denna = valuta(pris), ovan = valuta(b.Utpris[n - 1]);
        if (denna && ovan && *denna > *ovan) pris = b.Utpris[n - 1];
    }

    // The purchase-price check: no list with a price may be below the purchase price.
    auto vagra = [&](const QString& text) {
        ut.status = Radstatus::Vagrad;
        ut.meddelande = text;
        return ut;
    };
    const auto in = belopp(b.Inpris);
    if (!in) return vagra(u"Inpris större än utpris på "_s + b.Prodnr);
    Produktskrivning& w = ut.skrivning;
    for (int n = 1; n <= 7; ++n) {
        const auto u = belopp(b.Utpris[n]);
        if (!u) return vagra(u"Utpriset för prislista %1 är inget tal på %2"_s.arg(n).arg(b.Prodnr));
        if (!u->arNoll() && *in > *u) return vagra(u"Inpris större än utpris på "_s + b.Prodnr);
        w.utpris[n] = *u;
    }
    if (b.Prodnr.isEmpty()) return vagra(u"Raden saknar produktnummer och importeras inte."_s);

    w.nummer = b.Prodnr;
    w.inpris = *in;
    // A field whose source gives nothing ("Från fil" without a start position, or the routine's box left
    // empty) keeps what a product in the register has; a new product takes the box as it stands.
    const bool ny = lagrad == nullptr;
    auto gerNagot = [&](const QString& kalla, const QString& start, const QString& ruta) {
        if (position(start) != 0) return true;
        if (kalla == franFil) return false;
        return !ruta.trimmed().isEmpty();
    };
    // A name field of blanks is an empty field of a fixed-position file: the stored name stays.
    if (!b.Prodnamn.trimmed().isEmpty()) w.namn = b.Prodnamn;
    if (r.prodgrcombo != oforandrad && (ny || gerNagot(r.prodgrcombo, r.prgruppst, b.Prodgrl)))
        w.grupp = b.Prodgrl;
    if (r.anticombo != oforandrad && (ny || gerNagot(r.anticombo, r.antist, b.Antiforp)))
        w.antiforp = b.Antiforp;
    if (r.kontocombo != oforandrad && (ny || gerNagot(r.kontocombo, QString(), b.Konto))) w.konto = b.Konto;
    w.leverantor = r.Leverantor;
    w.bestallningsnummer = bestnr;
    if (!b.Eankod.trimmed().isEmpty()) w.eankod = b.Eankod;
    if (r.enhetscombo != oforandrad && (ny || gerNagot(r.enhetscombo, r.enhetst, b.Enhet))) w.enhet = b.Enhet;
    w.komment1 = arbetsdatum + u" prisändrad"_s;
    if (r.prisfaktcombo != oforandrad && (ny || gerNagot(r.prisfaktcombo, r.prisfaktst, b.Prisfaktor)))
        w.prisfaktor = tal(b.Prisfaktor);
    w.grundpris = belopp(b.Grundpris);
    w.grundprisrab = tal(b.Grundrab);
    return ut;
}

namespace {

// The stored products of the company, read for many numbers at a time and kept up to date as the lines
// are worked out, so that a number that comes twice in a file sees what its first line left.
class Produktminne {
public:
    explicit Produktminne(const Session& s) : s_(s), pg_(serverbackend(s) == Backend::PostgreSQL) {}

    // Reads the products of these numbers that are not known yet.
    void las(const QStringList& nummer) {
        QStringList nya;
        for (const QString& n : nummer) {
            const QString k = produktnyckel(n);
            if (k.isEmpty() || kanda_.contains(k)) continue;
            kanda_.insert(k, std::nullopt);
            nya.append(n);
        }
        constexpr int perFraga = 500;
        for (qsizetype i = 0; i < nya.size(); i += perFraga) {
            const QStringList del = nya.mid(i, perFraga);
            Parametrar nummer;
            for (const QString& n : del)
                nummer << n;
            // On a server the numbers go as one array: the plan of a list of 500 values, made once for the
            // statement, reads every product of the company for each batch.
            QString villkor;
            Parametrar p{s_.klientid};
            if (pg_) {
                villkor = u"= ANY(CAST(? AS bpchar[]))"_s;
                p << serverarray(nummer);
            } else {
                QStringList platser;
                platser.fill(u"?"_s, del.size());
                villkor = u"IN (%1)"_s.arg(platser.join(u','));
                p += nummer;
            }
            const Resultat r = serverlasning(
                s_,
                u"SELECT Prodnummer, Inpris, Grundprisrab, Prisfaktor, Utpris1, Utpris2, Utpris3, Utpris4, "
                "Utpris5, Utpris6, Utpris7 FROM Produktreg WHERE clientid = ? AND Prodnummer "_s +
                    villkor,
                p);
            if (!r.ok()) throw r.dbfel();
            for (int rad = 0; rad < r.antal(); ++rad) {
                const QString k = produktnyckel(r.text(rad, u"Prodnummer"_s));
                if (kanda_.value(k)) continue; // the first of two rows, as a lookup takes it
                Lagradprodukt l;
                l.inpris = r.belopp(rad, u"Inpris"_s);
                l.grundprisrab = r.tal(rad, u"Grundprisrab"_s);
                l.prisfaktor = Money::franDouble(r.tal(rad, u"Prisfaktor"_s)).avrundad(3).toDouble();
                for (int n = 1; n <= 7; ++n)
                    l.utpris[n] = r.belopp(rad, u"Utpris%1"_s.arg(n));
                kanda_.insert(k, l);
            }
        }
    }
    const Lagradprodukt* hamta(const QString& nummer) const {
        const auto it = kanda_.constFind(produktnyckel(nummer));
        return it == kanda_.constEnd() || !*it ? nullptr : &**it;
    }
    // The product as a written line leaves it.
    void skriv(const Produktskrivning& w) {
        auto& plats = kanda_[produktnyckel(w.nummer)];
        Lagradprodukt l = plats.value_or(Lagradprodukt{});
        l.inpris = w.inpris;
        if (w.grundprisrab) l.grundprisrab = *w.grundprisrab;
        if (w.prisfaktor) l.prisfaktor = Money::franDouble(*w.prisfaktor).avrundad(3).toDouble();
        l.utpris = w.utpris;
        plats = l;
    }

private:
    const Session& s_;
    bool pg_;
    QHash<QString, std::optional<Lagradprodukt>> kanda_;
};

// The columns a line sets on a stored product; the others, the stock among them, stay as they are.
const QStringList uppdateradeKolumner{u"Prodnummer"_s,
                                      u"Prodnamn"_s,
                                      u"Produktgrupp"_s,
                                      u"Antiforpack"_s,
                                      u"Konto"_s,
                                      u"Leverantor"_s,
                                      u"Bestallningsnummer"_s,
                                      u"Eankod"_s,
                                      u"Enhet"_s,
                                      u"Komment1"_s,
                                      u"Prisfaktor"_s,
                                      u"Inpris"_s,
                                      u"Grundpris"_s,
                                      u"Grundprisrab"_s,
                                      u"Utpris1"_s,
                                      u"Utpris2"_s,
                                      u"Utpris3"_s,
                                      u"Utpris4"_s,
                                      u"Utpris5"_s,
                                      u"Utpris6"_s,
                                      u"Utpris7"_s};

Parametrar uppdateringsvarden(const Produktskrivning& w) {
    auto text = [](const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); };
    auto dbl = [](const std::optional<double>& d) { return d ? QVariant(*d) : QVariant(); };
    Parametrar p{w.nummer,
                 text(w.namn),
                 text(w.grupp),
                 text(w.antiforp),
                 text(w.konto),
                 w.leverantor,
                 w.bestallningsnummer,
                 text(w.eankod),
                 text(w.enhet),
                 w.komment1,
                 dbl(w.prisfaktor),
                 QVariant::fromValue(w.inpris),
                 w.grundpris ? QVariant::fromValue(*w.grundpris) : QVariant(),
                 dbl(w.grundprisrab)};
    for (int n = 1; n <= 7; ++n)
        p << QVariant::fromValue(w.utpris[n]);
    return p;
}

// A new product is created whole: the columns a line sets, what the line does not give empty or 0, and
// the columns only a new product gets.
const QStringList nyaKolumner = QStringList{u"clientid"_s} + uppdateradeKolumner +
                                QStringList{u"Produkttyp"_s, u"Lageradress"_s, u"Bestallningspunkt"_s,
                                            u"Prislista"_s,  u"Rabattfran"_s,  u"Rabatttill"_s,
                                            u"Rabattpris"_s, u"Antal"_s,       u"Brytpunkt"_s,
                                            u"Brytlista"_s,  u"Vikt"_s,        u"Bladderaktiv"_s,
                                            u"Bildid"_s,     u"Ejrabatt"_s};

Parametrar nyaVarden(const Session& s, const Produktskrivning& w) {
    const QString tom = u""_s;
    Parametrar p{s.klientid};
    // A value the line leaves to the stored product is empty or 0 for a new one.
    const Parametrar satta = uppdateringsvarden(w);
    for (qsizetype i = 0; i < satta.size(); ++i) {
        const QVariant& v = satta[i];
        if (v.isValid())
            p << v;
        else if (uppdateradeKolumner[i] == u"Grundpris"_s)
            p << QVariant::fromValue(Money());
        else if (uppdateradeKolumner[i] == u"Prisfaktor"_s || uppdateradeKolumner[i] == u"Grundprisrab"_s)
            p << 0.0;
        else
            p << tom;
    }
    p << tom << tom << 0.0 << 0 << tom << tom << 0 << 0.0 << 0.0 << 0 << 0.0 << 0 << tom << 0;
    return p;
}

struct Skrivrad {
    Produktskrivning w;
    bool ny = false;
    int rad = 0; // the line of the file
};

} // namespace

Importutfall importeraRader(Session& s, const Importrutin& r, const Radrutor& start, const QStringList& rader,
                            const std::function<void(int, int, const Radutfall*)>& forlopp) {
    Importutfall ut;
    ut.lasta = int(rader.size());
    Grupprabatter rabatter;
    if (r.inpriscombo == u"Från rabattreg."_s) rabatter = lasGrupprabatter(s, r.rutinnamn);
    const auto grupprabatt = [&rabatter](const QString& g) { return rabatter.av(g); };
    const int totalt = int(rader.size()) * 2; // working out the lines, then writing them

    // First every line is worked out, then the products are written in one transaction.
    QList<Skrivrad> skrivas;
    try {
        uppdateraStatistik(serveranslutning(s), u"Produktreg"_s);
        Produktminne minne(s);
        constexpr int sats = 500;
        for (int forsta = 0; forsta < rader.size(); forsta += sats) {
            const int sista = std::min<int>(forsta + sats, int(rader.size()));
            QStringList nummer;
            for (int i = forsta; i < sista; ++i)
                nummer << radensProduktnummer(r, rader[i]);
            minne.las(nummer);
            for (int i = forsta; i < sista; ++i) {
                const QString& nr = nummer[i - forsta];
                const Lagradprodukt* lagrad = minne.hamta(nr);
                Radutfall u = behandlaRad(r, start, rader[i], lagrad, grupprabatt, s.arbetsdatum);
                if (u.status == Radstatus::Tom) {
                    ++ut.tomma;
                } else if (u.status == Radstatus::EjIRegistret) {
                    ++ut.ejIRegistret;
                } else if (u.status == Radstatus::Vagrad) {
                    ut.vagradeRader.append({i + 1, u.meddelande});
                } else {
                    const bool ny = lagrad == nullptr;
                    minne.skriv(u.skrivning);
                    skrivas.append({u.skrivning, ny, i + 1});
                }
                if (forlopp && (i % 200 == 0 || i + 1 == rader.size())) forlopp(i + 1, totalt, &u);
            }
        }

        // The products are written in one transaction. When the database refuses a row, the pass is run
        // again with every row behind a savepoint of its own: the rows it refuses are left out with a
        // message of their own, the rest of the file is still written.
        QList<const Skrivrad*> sparrade;
        std::optional<DbFel> forstaFel;
        auto skrivAlla = [&](bool sparpunkter) {
            ut.andrade = ut.nya = 0;
            sparrade.clear();
            forstaFel.reset();
            Transaktion t(s);
            QSqlDatabase db = serveranslutning(s);
            planeraVarjeKorning(db);
            auto framat = [&](int klara) {
                if (forlopp && klara % 1000 == 0)
                    forlopp(int(rader.size()) + int(qint64(klara) * rader.size() / skrivas.size()), totalt,
                            nullptr);
            };
            // Without savepoints the rows go a batch at a time: a few statements for many products.
            if (!sparpunkter) {
                Satsskrivning w(db, u"Produktreg"_s, u"Prodnummer"_s, uppdateradeKolumner, true, nyaKolumner,
                                s.klientid);
                int klara = 0;
                for (const Skrivrad& rad : skrivas) {
                    w.skriv(rad.w.nummer, uppdateringsvarden(rad.w), nyaVarden(s, rad.w), !rad.ny);
                    framat(++klara);
                }
                w.slutfor();
                ut.andrade = w.andrade();
                ut.nya = w.nya();
                t.commit();
                return;
            }
            QStringList satt;
            for (const QString& k : uppdateradeKolumner)
                satt << u"%1 = COALESCE(?, %1)"_s.arg(k);
            Forberedd uppdatera(db, u"UPDATE Produktreg SET %1 WHERE clientid = ? AND Prodnummer = ?"_s.arg(
                                        satt.join(u", "_s)));
            Forberedd infoga(db, insattningssats(u"Produktreg"_s, nyaKolumner));
            int klara = 0;
            for (const Skrivrad& rad : skrivas) {
                if (sparpunkter) serverskrivning(s, u"SAVEPOINT prisrad"_s);
                try {
                    bool andrad = false;
                    if (!rad.ny) {
                        Parametrar p = uppdateringsvarden(rad.w);
                        p << s.klientid << rad.w.nummer;
                        andrad = uppdatera.kor(p) > 0;
                    }
                    if (!andrad) infoga.kor(nyaVarden(s, rad.w));
                    ++(andrad ? ut.andrade : ut.nya);
                    if (sparpunkter) serverskrivning(s, u"RELEASE SAVEPOINT prisrad"_s);
                } catch (const DbFel& f) {
                    if (!sparpunkter) throw;
                    serverskrivning(s, u"ROLLBACK TO SAVEPOINT prisrad"_s);
                    serverskrivning(s, u"RELEASE SAVEPOINT prisrad"_s);
                    if (sparrade.isEmpty()) forstaFel = f;
                    sparrade << &rad;
                }
                framat(++klara);
            }
            // Not one row taken: the database refuses the writing itself, not a line of the file.
            if (forstaFel && ut.andrade + ut.nya == 0) throw *forstaFel;
            t.commit();
        };
        try {
            skrivAlla(false);
        } catch (const DbFel&) {
            skrivAlla(true);
        }
        ut.skrivet = true;
        for (const Skrivrad* rad : sparrade)
            ut.vagradeRader.append(
                {rad->rad,
                 u"Raden med produktnummer %1 kan inte sparas och importerades inte."_s.arg(rad->w.nummer)});
        std::stable_sort(ut.vagradeRader.begin(), ut.vagradeRader.end(),
                         [](const Vagradrad& a, const Vagradrad& b) { return a.rad < b.rad; });
    } catch (const DbFel& f) {
        ut.fel = meddelandetext(f);
        ut.andrade = ut.nya = 0;
    }
    ut.vagrade = int(ut.vagradeRader.size());
    if (forlopp) forlopp(totalt, totalt, nullptr);
    return ut;
}

QStringList vagradeRadtexter(const QList<Vagradrad>& rader) {
    QStringList t;
    t.reserve(rader.size());
    for (const Vagradrad& r : rader)
        t << u"Rad %1: %2"_s.arg(r.rad).arg(r.meddelande);
    return t;
}

Importutfall korPrisimport(Session& s, const Importrutin& r, const Radrutor& produktrutor, Importvisning& v) {
    Importutfall ut;
    auto avbryt = [&](const QString& fel) {
        ut.fel = fel;
        dialog::meddelande(fel, u"Meddelande"_s, dialog::Ikon::Varning);
        return ut;
    };
    const Radrutor start = startrutor(r, produktrutor);
    if (const QString fel = kontrolleraRutin(r, start); !fel.isEmpty()) return avbryt(fel);
    Grupprabatter rabatter;
    if (r.inpriscombo == u"Från rabattreg."_s) {
        rabatter = lasGrupprabatter(s, r.rutinnamn);
        if (!rabatter.ok) return avbryt(u"Rabattregistret kan inte läsas: %1"_s.arg(rabatter.fel));
    }
    const QString fil = dialog::oppnaFil(u"Import filer"_s, {}, u"Import filer (*)"_s);
    if (fil.isEmpty()) return ut;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return avbryt(u"Filen %1 kan inte läsas."_s.arg(fil));
    const QStringList rader = prisfilrader(f.readAll());
    f.close();
    ut.lasta = int(rader.size());

    // The check pass: each line shown, nothing written, until the user says the check is done.
    bool klar = false;
    try {
        Produktminne minne(s);
        for (const QString& rad : rader) {
            if (tomPrisrad(rad)) continue;
            const QString nr = radensProduktnummer(r, rad);
            minne.las({nr});
            const Radutfall u = behandlaRad(
                r, start, rad, minne.hamta(nr), [&rabatter](const QString& g) { return rabatter.av(g); },
                s.arbetsdatum);
            v.visaRad(u.rutor, 2);
            const dialog::Svar svar =
                dialog::fragaJaNejAvbryt(u"Är du klar med blädder kontrollen ?"_s, u"Varning!"_s);
            if (svar == dialog::Svar::Avbryt) return ut;
            if (svar == dialog::Svar::Ja) {
                klar = true;
                break;
            }
        }
    } catch (const DbFel& e) {
        return avbryt(u"Produktregistret kan inte läsas: %1"_s.arg(meddelandetext(e)));
    }
    if (!klar) return ut;

    ut = importeraRader(s, r, start, rader, [&v](int klara, int totalt, const Radutfall* u) {
        if (u) v.visaRad(u->rutor, 0);
        v.forlopp(klara, totalt);
    });
    if (!ut.fel.isEmpty()) {
        dialog::meddelande(u"Importen misslyckades och inget sparades: %1"_s.arg(ut.fel), u"Meddelande"_s,
                           dialog::Ikon::Kritisk);
        return ut;
    }
    QString text = u"Importen är klar.\nLästa rader: %1\nÄndrade produkter: %2\nNya produkter: %3\n"
                   "Rader som inte importerades: %4"_s.arg(ut.lasta)
                       .arg(ut.andrade)
                       .arg(ut.nya)
                       .arg(ut.vagrade);
    if (r.bearbetning == Bearbetning::Prisuppdatering)
        text += u"\nRader vars produkt inte finns i registret: %1"_s.arg(ut.ejIRegistret);
    if (ut.tomma > 0) text += u"\nTomma rader som hoppades över: %1"_s.arg(ut.tomma);
    // However many lines were refused, the user reads them in one list and goes on with one OK.
    if (ut.vagradeRader.isEmpty())
        dialog::meddelande(text, u"Meddelande"_s, dialog::Ikon::Information);
    else
        dialog::meddelandeMedLista(text, vagradeRadtexter(ut.vagradeRader), u"Meddelande"_s,
                                   dialog::Ikon::Varning);
    return ut;
}
