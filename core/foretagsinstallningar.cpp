/*
 * Fills a login's company settings from the database and derives the VAT factors from the stored
 * rates. hamptaforetag queries foretagreg and lays each row it finds over the settings in turn;
 * lasRad maps columns to fields through Radlasare, which leaves a field alone when its column
 * gives nothing usable. The caller's values therefore serve as defaults, and with several rows the
 * later one wins column by column. sparaforetag calls beraknamomssatser too, so loaded and saved
 * rates give the same factors.
 */
#include "core/foretagsinstallningar.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/konton.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"

#include <cmath>
#include <limits>

namespace {

// Each value is read on its own: a column the table lacks or a value that does not convert keeps what the
// setting held, and the others are still read.
class Radlasare {
public:
    // Only a reference to the result is kept, so the result must outlive the reader.
    Radlasare(const Resultat& r, int rad) : r_(r), rad_(rad) {}

    void text(const char* kolumn, QString& mal) const {
        if (const auto v = varde(kolumn)) mal = faltText(*v);
    }
    void tal(const char* kolumn, double& mal) const {
        if (const auto d = somTal(kolumn)) mal = *d;
    }
    // Rounds first and tests the range afterwards: in the default rounding mode 2.5 gives 2 and
    // 3.5 gives 4, while 40000 leaves mal as it was. The test must precede the cast, since
    // converting a double that int16_t cannot hold is undefined.
    void kort(const char* kolumn, int16_t& mal) const {
        const auto d = somTal(kolumn);
        if (!d) return;
        const double h = std::nearbyint(*d);
        if (h < std::numeric_limits<int16_t>::min() || h > std::numeric_limits<int16_t>::max()) return;
        mal = int16_t(h);
    }
    // The conversion is complete before mal is assigned, so a DbFel leaves the earlier amount
    // whole.
    void belopp(const char* kolumn, Money& mal) const {
        const auto v = varde(kolumn);
        if (!v) return;
        try {
            mal = Money::franVariant(hamtafalt(*v, u"T"));
        } catch (const DbFel&) {
        }
    }

private:
    // Only a missing column gives nullopt; a null cell comes back as a value, and the converters
    // decide what it becomes.
    std::optional<QVariant> varde(const char* kolumn) const {
        const QString k = QString::fromLatin1(kolumn);
        if (!r_.harKolumn(k)) return std::nullopt;
        return r_.varde(rad_, k);
    }
    // Infinity and NaN are dropped like failed conversions. NaN would otherwise slip through the
    // range test in kort, where both comparisons are false for it.
    std::optional<double> somTal(const char* kolumn) const {
        const auto v = varde(kolumn);
        if (!v) return std::nullopt;
        try {
            const double d = faltTal(*v);
            if (std::isfinite(d)) return d;
        } catch (const DbFel&) {
        }
        return std::nullopt;
    }
    const Resultat& r_;
    int rad_;
};

// The column names must match those in foretagskolumner (core/grunddata.cpp), or a saved setting
// is not read back. A column read here but absent there, such as textrad or GSM, is not saved from
// the session; the save carries over its stored value.
void lasRad(const Radlasare& l, Foretagsinstallningar& f) {
    l.text("Firmanamn", f.ftgfirmanamn);
    l.text("Logonamn", f.ftglogonamn);
    l.text("Postadress1", f.ftgadress1);
    l.text("Postadress2", f.ftgadress2);
    l.text("Postadress3", f.ftgadress3);
    l.text("Land", f.ftgland);
    l.text("Besoksadress1", f.ftgbesoksadress1);
    l.text("Besoksadress2", f.ftgbesoksadress2);
    l.text("Telefon", f.ftgtelefon);
    l.text("Telefax", f.ftgtelefax);
    l.text("Regnr", f.ftgregnr);
    l.text("Bankgiro", f.ftgbankgiro);
    l.text("Postgiro", f.ftgpostgiro);
    l.text("Bank", f.ftgbank);
    l.text("Komment1", f.ftgkomment1);
    l.text("Komment2", f.ftgkomment2);
    l.text("Meddelande", f.ftgmeddelande);
    l.text("Password1", f.ftglosen1);
    l.text("Password2", f.ftglosen2);
    l.text("Password3", f.ftglosen3);
    l.text("Password4", f.ftglosen4);
    l.text("Password5", f.ftglosen5);
    l.text("Password6", f.ftglosen6);

    l.text("YearID", f.rakenskapsid);
    l.text("Sprak", f.spraknamn);

    l.kort("Antalkvitto", f.ftgantalkvitto);
    l.kort("Antalfoljesedel", f.ftgantalfoljesedel);
    l.kort("Antalfaktura", f.ftgantalfaktura);
    l.kort("AntalOrderbekraft", f.ftgantalorderbekraft);
    l.kort("Antallonespec", f.ftgantallonespec);
    l.kort("Fortryckbankgiro", f.ftgfortryckbankgiro);
    l.kort("Fortrycktfot", f.ftgfortrycktfot);
    l.kort("textrad", f.ftgtextrad);
    l.kort("Rabradfakt", f.ftgrabradfakt);
    l.text("Orderformat", f.ftgorderformat);
    l.kort("A5kvitto", f.ftga5kvitto);
    l.kort("Ettikettlangd", f.ftgetikettlangd);
    l.kort("Ettantalibred", f.ftgetikettantalibredd);

    l.text("Lagerup", f.ftglagerup);
    l.kort("Faktfolj", f.ftgfaktfolj);
    l.kort("Lagerred", f.ftglagerred);
    l.kort("Inteean", f.ftginteean);
    l.kort("Sokorder", f.ftgsokorder);
    l.kort("Ejavrundning", f.ftgejavrundning);
    l.kort("Grundlista", f.ftggrundlista);
    l.text("Specialversion", f.ftgspecialversion);
    l.kort("Ejcapris", f.ftgejcapris);
    l.kort("Ejprisspar", f.ftgejprisspar);
    l.kort("Nolllagerspar", f.ftgnolllagerspar);
    l.kort("Girolink", f.ftggirolink);

    l.tal("Moms1", f.ftgmoms1);
    l.tal("Moms2", f.ftgmoms2);
    l.tal("Moms3", f.ftgmoms3);
    // Must follow the three reads above. It works on the fields, not the row, so a rate whose
    // column was unusable still counts with the value it held.
    const auto faktorer = beraknamomssatser(f.ftgmoms1, f.ftgmoms2, f.ftgmoms3);
    for (int i = 1; i <= 6; ++i)
        f.momssatser[i] = faktorer[i];
    l.text("Utmoms", f.ftgutmoms);
    l.text("Stdforsaljning", f.ftgstdforsaljning);
    l.text("Bankkonteringsnr", f.ftgbankkonteringsnr);
    // Applied to whatever the field holds, so it also runs on the earlier value when the column is
    // missing.
    f.ftgbankkonteringsnr = stdkonto::bankkonto(f.ftgbankkonteringsnr);
    l.text("Girolinknr", f.ftggirolinknr);
    l.kort("Telebankgiro", f.ftgtelebankgiro2);
    l.kort("Sidolev", f.ftgsidolev);
    l.text("Girolinkfil", f.ftggirolinkfil);
    l.tal("Drojsmalsranta", f.ftgdrojsmalsranta);
    l.kort("Rantdagar", f.ftgrantdagar);
    l.belopp("Rantbelopp", f.ftgrantbelopp);
    l.belopp("Expavgift", f.ftgexpavgift);
    l.belopp("Avgiftsgrans", f.ftgavgiftsgrans);
    l.tal("Arbavgift", f.ftgarbavgift);
    l.kort("Baseu97", f.ftgbaseu97);

    l.text("GSM", f.ftggsm);
    l.text("epost", f.ftgepost);
    l.text("kontaktperson", f.ftgkontaktperson);
    l.text("Garantitext", f.ftggarantitext);
}

} // namespace

std::array<double, 11> beraknamomssatser(double moms1, double moms2, double moms3) {
    std::array<double, 11> f{};
    const double satser[] = {moms1, moms2, moms3};
    for (int i = 0; i < 3; ++i) {
        const double m = satser[i];
        f[i + 1] = m / 100;
        // Traced for 12 %: brutto is 1.12, 12 / 1.12 * 100 is about 1071.43, cut to 1071, and the
        // two divisions by 100 give 0.1071.
        const double brutto = m / 100 + 1;
        // A rate of -100 makes the divisor zero; its share then stays 0 while its fraction is
        // already set to -1.
        if (brutto == 0) continue;
        // The percentage is cut, not rounded, to two decimals; the small allowance keeps a share that is
        // exact on paper (20.00 % of 25 %) from falling to the hundredth below through binary rounding.
        f[i + 4] = std::floor(m / brutto * 100 + 1e-9) / 100 / 100;
    }
    return f;
}

bool hamptaforetag(const Session& s, const QString& klientid, Foretagsinlasning& ut) {
    Timglas timglas;
    const Resultat r =
        serverlasning(s, QStringLiteral("SELECT * FROM foretagreg WHERE ClientID = ?"), {klientid});
    const bool hittad = r.ok() && r.antal() >= 1;
    if (hittad) {
        for (int rad = 0; rad < r.antal(); ++rad)
            lasRad(Radlasare(r, rad), ut.foretag);
    } else {
        // losenForLagring turns this marker into an empty value, so saving a new company never
        // hashes it into a password.
        ut.foretag.ftglosen1 = foretagSaknasMarkering;
    }
    // An index of 0 means an unrecognised name and keeps the caller's language. Without a row, the
    // name tested is the one the caller passed in.
    if (const int i = sprakindexAvNamn(ut.foretag.spraknamn)) ut.sprakindex = i;
    return hittad;
}
