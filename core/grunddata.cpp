/*
 * Writes the company settings of a session back to foretagreg and converts between box texts and
 * values. sparaforetag takes the covered columns from foretagskolumner, adds the remaining ones
 * from the stored row, replaces the row inside a transaction and then refreshes the VAT factors in
 * the session. The box functions keep no state: the reading ones return nothing for unusable text,
 * leaving the caller to decide what happens, and the showing ones format with fixed patterns.
 */
#include "core/grunddata.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/inloggning.h"
#include "core/session.h"
#include "core/talformat.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

namespace {

// One column of the row to write; the name points to a string literal, so it needs no owner.
struct Kolumnvarde {
    const char* kolumn;
    QVariant varde;
};

// Widens to int, so small integers are bound as an ordinary integer type.
QVariant kort(int16_t v) {
    return QVariant(int(v));
}

// The columns the company settings cover, in the order the row is written.
QList<Kolumnvarde> foretagskolumner(const Session& s) {
    // Passwords that are already hashes pass through losenForLagring unchanged, so repeated saves
    // do not hash a hash. Amounts need fromValue because Money is a type of the program's own.
    return {
        {"ClientID", s.klientid},
        {"Yearbegin", s.arsborjan},
        {"Yearend", s.arsslut},
        {"YearID", s.rakenskapsid},
        {"Logonamn", s.ftglogonamn},
        {"Firmanamn", s.ftgfirmanamn},
        {"Postadress1", s.ftgadress1},
        {"Postadress2", s.ftgadress2},
        {"Postadress3", s.ftgadress3},
        {"Land", s.ftgland},
        {"Telefon", s.ftgtelefon},
        {"Telefax", s.ftgtelefax},
        {"Password1", losenForLagring(s.ftglosen1)},
        {"Password2", losenForLagring(s.ftglosen2)},
        {"Password3", losenForLagring(s.ftglosen3)},
        {"Password4", losenForLagring(s.ftglosen4)},
        {"Password5", losenForLagring(s.ftglosen5)},
        {"Password6", losenForLagring(s.ftglosen6)},
        {"Komment1", s.ftgkomment1},
        {"Komment2", s.ftgkomment2},
        {"Antalkvitto", kort(s.ftgantalkvitto)},
        {"Antalfoljesedel", kort(s.ftgantalfoljesedel)},
        {"Antalfaktura", kort(s.ftgantalfaktura)},
        {"AntalOrderbekraft", kort(s.ftgantalorderbekraft)},
        {"Antallonespec", kort(s.ftgantallonespec)},
        {"Grundlista", kort(s.ftggrundlista)},
        {"Specialversion", s.ftgspecialversion},
        {"Moms1", s.ftgmoms1},
        {"Moms2", s.ftgmoms2},
        {"Moms3", s.ftgmoms3},
        {"Drojsmalsranta", s.ftgdrojsmalsranta},
        {"Fortryckbankgiro", kort(s.ftgfortryckbankgiro)},
        {"Sidolev", kort(s.ftgsidolev)},
        {"Fortrycktfot", kort(s.ftgfortrycktfot)},
        {"Bankgiro", s.ftgbankgiro},
        {"Postgiro", s.ftgpostgiro},
        {"Regnr", s.ftgregnr},
        {"Sprak", s.spraknamn},
        {"Bank", s.ftgbank},
        {"Bankkonteringsnr", s.ftgbankkonteringsnr},
        {"Stdforsaljning", s.ftgstdforsaljning},
        {"Utmoms", s.ftgutmoms},
        {"Lagerup", s.ftglagerup},
        {"Telebankgiro", kort(s.ftgtelebankgiro2)},
        {"Inteean", kort(s.ftginteean)},
        {"Ejcapris", kort(s.ftgejcapris)},
        {"Girolink", kort(s.ftggirolink)},
        {"Faktfolj", kort(s.ftgfaktfolj)},
        {"Girolinknr", s.ftggirolinknr},
        {"Girolinkfil", s.ftggirolinkfil},
        {"Nolllagerspar", kort(s.ftgnolllagerspar)},
        {"A5kvitto", kort(s.ftga5kvitto)},
        {"Expavgift", QVariant::fromValue(s.ftgexpavgift)},
        {"Avgiftsgrans", QVariant::fromValue(s.ftgavgiftsgrans)},
        {"Ejprisspar", kort(s.ftgejprisspar)},
        {"Rantdagar", kort(s.ftgrantdagar)},
        {"Rantbelopp", QVariant::fromValue(s.ftgrantbelopp)},
        {"Ettikettlangd", kort(s.ftgetikettlangd)},
        {"Arbavgift", s.ftgarbavgift},
        {"Ettantalibred", kort(s.ftgetikettantalibredd)},
        {"Ejavrundning", kort(s.ftgejavrundning)},
        {"Sokorder", kort(s.ftgsokorder)},
        {"Orderformat", s.ftgorderformat},
        {"Besoksadress1", s.ftgbesoksadress1},
        {"Besoksadress2", s.ftgbesoksadress2},
        {"Meddelande", s.ftgmeddelande},
        {"Lagerred", kort(s.ftglagerred)},
    };
}

// A column name as the database reports it; only plain names are written back.
bool enkeltNamn(const QString& namn) {
    // Column names become part of the SQL text and cannot be bound like values, hence the strict
    // form: ASCII letters, digits and underscores, not starting with a digit. A name with a blank
    // or an å does not match.
    static const QRegularExpression namnform(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return namnform.match(namn).hasMatch();
}

} // namespace

void sparaforetag(Session& s) {
    // Done before the column list is built, so the row and the session get the same text:
    // "193012345" becomes "1930123".
    if (s.ftgbankkonteringsnr.size() > bankkonteringsnrBredd)
        s.ftgbankkonteringsnr.truncate(bankkonteringsnrBredd);

    // kolumner and varden run in parallel: the value at an index belongs to the column at that
    // index, so always append to both. skrivna holds the names in lower case, because the database
    // may report them in another letter case and a column must not be listed twice.
    QStringList kolumner;
    Parametrar varden;
    QSet<QString> skrivna;
    for (const Kolumnvarde& k : foretagskolumner(s)) {
        const QString namn = QString::fromLatin1(k.kolumn);
        kolumner.append(namn);
        varden.append(k.varde);
        skrivna.insert(namn.toLower());
    }

    // Opened before the old row is read, so the read, the delete and the insert belong to one
    // transaction.
    Transaktion t(s);
    // The row as stored: the columns this save does not cover keep their values (the last row counts when
    // the company has several, as it does for the company reader).
    const Resultat gammal =
        serverlasning(s, QStringLiteral("SELECT * FROM foretagreg WHERE ClientID = ?"), {s.klientid});
    // A failed read has to stop the save here. Taken for an empty result, it would let the delete
    // below discard the values of the columns the settings do not cover.
    if (!gammal.ok()) throw gammal.dbfel();
    if (!gammal.tom()) {
        const int sista = gammal.antal() - 1;
        for (const QString& kolumn : gammal.kolumner()) {
            if (skrivna.contains(kolumn.toLower()) || !enkeltNamn(kolumn)) continue;
            kolumner.append(kolumn);
            varden.append(gammal.varde(sista, kolumn));
        }
    }
    // Removes every row of the company, so several stored rows end up as one.
    serverskrivning(s, QStringLiteral("DELETE FROM foretagreg WHERE ClientID = ?"), {s.klientid});
    serverskrivning(s, insattningssats(QStringLiteral("foretagreg"), kolumner), varden);
    // An exception before this point skips the factor update below, so the session keeps its
    // earlier factors; a cut bank account stays cut.
    t.commit();
    // The running session prices with the saved rates at once, as the next login would.
    const auto faktorer = beraknamomssatser(s.ftgmoms1, s.ftgmoms2, s.ftgmoms3);
    for (int i = 1; i <= 6; ++i)
        s.momssatser[size_t(i)] = faktorer[size_t(i)];
}

// Text that parses to infinity or NaN is refused too, which lets lasKortruta compare and cast
// without testing for them.
std::optional<double> lasTalruta(const QString& text) {
    double v = 0;
    if (!lasTal(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The range applies to the rounded number: "32767,4" gives 32767, but "32767,5" rounds to 32768
// and gives nothing. "2,5" gives 2.
std::optional<int16_t> lasKortruta(const QString& text) {
    const auto v = lasTalruta(text);
    if (!v) return std::nullopt;
    const double h = std::nearbyint(*v); // the default rounding mode: a half to the even neighbour
    if (h < std::numeric_limits<int16_t>::min() || h > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(h);
}

std::optional<Money> lasBeloppsruta(const QString& text) {
    Money m;
    if (!Money::tolka(text, m)) return std::nullopt;
    return m;
}

// Shows at most ten decimals, so a number with more does not read back exactly; 12.5 is shown as
// "12,5".
QString visaTal(double v) {
    return formatera(v, u"0.##########");
}

// Four decimals match the precision lasBeloppsruta reads, so an amount shown and read again keeps
// its value.
QString visaBelopp(Money m) {
    return formatera(m, u"0.####");
}
