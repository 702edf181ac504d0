/*
 * Moves a customer between the register, the session and the text boxes of the customer card. The
 * session holds the current customer among other records, and kundpost and sattkundpost copy just
 * that part out and in. For an edit, kundrubriker fills the boxes, lasKundrutor checks them and
 * builds a new record, and sparakundkort makes that record current and stores it. Saving and
 * deleting first demand a permission level, while looking up a name and browsing do not. Browsing
 * changes the current customer as it goes and restores it when no further customer is found.
 */
#include "customers/kundkort.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/installation.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "core/postfalt.h"

#include <cmath>
#include <limits>

namespace {

// The customer fields of the current records, so a copy can be taken and put back without touching the
// product and supplier records.
template <typename F> void kundfalt(F&& f) {
    // kundpost and sattkundpost both walk this list. A customer field left out here would have its
    // initial value in every copy and keep its old value when a copy is put back.
    f(&Aktuellaposter::aktkundnummer);
    f(&Aktuellaposter::aktkundnamn);
    f(&Aktuellaposter::aktkundadress1);
    f(&Aktuellaposter::aktkundadress2);
    f(&Aktuellaposter::aktkundpostnummer);
    f(&Aktuellaposter::aktkundort);
    f(&Aktuellaposter::aktkundland);
    f(&Aktuellaposter::aktkundtelefon);
    f(&Aktuellaposter::aktkundtelefax);
    f(&Aktuellaposter::aktkundlevadress1);
    f(&Aktuellaposter::aktkundlevadress2);
    f(&Aktuellaposter::aktkundlevadress3);
    f(&Aktuellaposter::aktkundrabattmall);
    f(&Aktuellaposter::aktkundgrundnominering);
    f(&Aktuellaposter::aktkundkomment1);
    f(&Aktuellaposter::aktkundkomment2);
    f(&Aktuellaposter::aktkundkontaktperson);
    f(&Aktuellaposter::aktkundleveranssatt);
    f(&Aktuellaposter::aktkundkreditdagar);
    f(&Aktuellaposter::aktkundrabatt);
    f(&Aktuellaposter::aktkundsaljare);
    f(&Aktuellaposter::aktkundkreditstatus);
    f(&Aktuellaposter::aktkundgrupp);
    f(&Aktuellaposter::aktkundtyp);
    f(&Aktuellaposter::aktkunddistrikt);
    f(&Aktuellaposter::aktkundregnr);
    f(&Aktuellaposter::aktkundvaluta);
    f(&Aktuellaposter::aktkundfakturatyp);
    f(&Aktuellaposter::aktkundfakturaperiod);
    f(&Aktuellaposter::aktkundkreditgrans);
    f(&Aktuellaposter::aktkundutnyttjadkredit);
    f(&Aktuellaposter::aktkundlosen);
    f(&Aktuellaposter::aktkundemail);
    f(&Aktuellaposter::aktkundsenfakt);
    f(&Aktuellaposter::aktkundserieantal);
    f(&Aktuellaposter::aktkundseriesenast);
    f(&Aktuellaposter::senastkundnummer);
}

// A box read as a number: empty or a single blank is 0.
std::optional<double> tal(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" ")) return 0.0;
    double v = 0;
    // Infinity and NaN are refused here because the range test in heltal would let a NaN through:
    // every comparison with it is false, and the cast to a whole number would then be undefined.
    if (!lasTal(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A box read as a 16-bit whole number, rounded as the system rounds (halves to the even neighbour).
std::optional<int16_t> heltal(const QString& text) {
    const auto v = tal(text);
    if (!v) return std::nullopt;
    // The range is tested after rounding: 2.5 gives 2 and 3.5 gives 4, while 32767.4 is accepted
    // as 32767 and 32767.5 is refused because it rounds to 32768.
    const double h = std::nearbyint(*v);
    if (h < std::numeric_limits<int16_t>::min() || h > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(h);
}

// Both texts go into one arg call, so a %1 or %2 typed in the box is shown as it stands instead of
// being filled in as a placeholder.
QString felaktigt(const QString& ruta, const QString& text) {
    return QStringLiteral("Rutan %1 innehåller inget giltigt tal: \"%2\"").arg(ruta, text);
}

// Throws rather than returning a result, so a caller that runs it first cannot go on to write by
// forgetting to test the answer.
void kravBehorighet(const Session& s) {
    if (!kanAndraKunder(s)) throw DbFel(behorighetsaknas, 70);
}

} // namespace

// Levels 1, 2 and 3 may change customers; 0, negative levels and 4 upwards may not.
bool kanAndraKunder(const Session& s) {
    return s.behorighetsniva >= 1 && s.behorighetsniva <= 3;
}

// Trailing blanks and letter case do not count, so "K12 " and "k12" are the same customer, but
// leading blanks do. With no current customer the answer is no, even for an empty number.
bool sammaKund(const Aktuellaposter& kund, const QString& nummer) {
    auto utanSlut = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    return !kund.aktkundnummer.isEmpty() &&
           utanSlut(nummer).compare(utanSlut(kund.aktkundnummer), Qt::CaseInsensitive) == 0;
}

// Starts from a new record, so the fields outside the customer part have their initial values and
// not those of poster.
Aktuellaposter kundpost(const Aktuellaposter& poster) {
    Aktuellaposter k;
    kundfalt([&](auto falt) { k.*falt = poster.*falt; });
    return k;
}

void sattkundpost(Aktuellaposter& poster, const Aktuellaposter& kund) {
    kundfalt([&](auto falt) { poster.*falt = kund.*falt; });
}

// The password is not among the texts filled in. lasKundrutor takes an empty password box to mean
// that the stored one is kept, so showing the card and saving it again does not change it.
Kundrutor kundrubriker(const Aktuellaposter& k) {
    Kundrutor r;
    r.Kundnr = k.aktkundnummer;
    r.Kundnamn = k.aktkundnamn;
    r.adress1 = k.aktkundadress1;
    r.adress2 = k.aktkundadress2;
    r.postnummer = k.aktkundpostnummer;
    r.Ort = k.aktkundort;
    r.LAND = k.aktkundland;
    r.Telefonnr = k.aktkundtelefon;
    r.Telefax = k.aktkundtelefax;
    r.Kontaktman = k.aktkundkontaktperson;
    r.Lev1 = k.aktkundlevadress1;
    r.Lev2 = k.aktkundlevadress2;
    r.Lev3 = k.aktkundlevadress3;
    r.Komment = k.aktkundkomment1;
    r.komment2 = k.aktkundkomment2;
    r.epost = k.aktkundemail;
    r.Grundnom = QString::number(k.aktkundgrundnominering);
    r.Rabattmall = k.aktkundrabattmall;
    r.Rabatt = taltext(k.aktkundrabatt);
    r.Kreditdagar = QString::number(k.aktkundkreditdagar);
    r.Leveranssatt = k.aktkundleveranssatt;
    r.Saljare = k.aktkundsaljare;
    r.Kundgrupp = k.aktkundgrupp;
    r.Kundtype = k.aktkundtyp;
    r.Distrikt = k.aktkunddistrikt;
    r.Regnr = k.aktkundregnr;
    r.Valuta = k.aktkundvaluta;
    r.Fakturaperiod = k.aktkundfakturaperiod;
    r.Fakturatyp = k.aktkundfakturatyp;
    r.Kreditstatus = k.aktkundkreditstatus;
    // An empty credit limit is shown as 0; once the card is saved, the field holds that amount as
    // text instead of being empty.
    r.kreditgrans = k.aktkundkreditgrans.isEmpty() ? QStringLiteral("0") : k.aktkundkreditgrans;
    r.uttnyttjad = beloppSomText(k.aktkundutnyttjadkredit);
    r.antperar = QString::number(k.aktkundserieantal);
    r.sendebnr = taltext(k.aktkundseriesenast);
    r.senfakt = k.aktkundsenfakt;
    return r;
}

// Returns the message for the first faulty box, with ut untouched, or nothing when ut has been
// filled. kund supplies what the boxes do not carry, the password and senastkundnummer. The result
// is built in a copy and written last, so ut may be the same record as kund.
std::optional<QString> lasKundrutor(const Kundrutor& r, const Aktuellaposter& kund, Aktuellaposter& ut) {
    // Every number first: a box that is no number stops the save before anything changes.
    const auto grundnom = heltal(r.Grundnom);
    if (!grundnom) return felaktigt(QStringLiteral("Grundnom"), r.Grundnom);
    const auto rabatt = tal(r.Rabatt);
    if (!rabatt) return felaktigt(QStringLiteral("Rabatt"), r.Rabatt);
    const auto kreditdagar = heltal(r.Kreditdagar);
    if (!kreditdagar) return felaktigt(QStringLiteral("Kreditdagar"), r.Kreditdagar);
    // The amounts are parsed as Money, not as floating point. A box with any number of blanks is
    // accepted and leaves the new Money as it is, whereas tal accepts only an empty box or a
    // single blank.
    Money kreditgrans, utnyttjad;
    if (!r.kreditgrans.trimmed().isEmpty() && !Money::tolka(r.kreditgrans.trimmed(), kreditgrans))
        return felaktigt(QStringLiteral("Kreditgräns"), r.kreditgrans);
    if (!r.uttnyttjad.trimmed().isEmpty() && !Money::tolka(r.uttnyttjad.trimmed(), utnyttjad))
        return felaktigt(QStringLiteral("Utnyttjadkredit"), r.uttnyttjad);
    const auto serieantal = heltal(r.antperar);
    if (!serieantal) return felaktigt(QStringLiteral("Antal debit. per år"), r.antperar);
    const auto seriesenast = tal(r.sendebnr);
    if (!seriesenast) return felaktigt(QStringLiteral("Senast deb.nr."), r.sendebnr);

    Aktuellaposter k = kundpost(kund);
    // A password belongs to its customer number. When the card is saved under another number, the
    // old hash must not follow along to that customer. This has to precede the password step at
    // the end, or it would wipe out a newly typed password.
    if (!sammaKund(kund, r.Kundnr)) k.aktkundlosen.clear();
    k.aktkundnummer = r.Kundnr;
    k.aktkundnamn = r.Kundnamn;
    k.aktkundadress1 = r.adress1;
    k.aktkundadress2 = r.adress2;
    k.aktkundpostnummer = r.postnummer;
    k.aktkundort = r.Ort;
    k.aktkundland = r.LAND;
    k.aktkundtelefon = r.Telefonnr;
    k.aktkundtelefax = r.Telefax;
    k.aktkundkontaktperson = r.Kontaktman;
    k.aktkundlevadress1 = r.Lev1;
    k.aktkundlevadress2 = r.Lev2;
    k.aktkundlevadress3 = r.Lev3;
    k.aktkundkomment1 = r.Komment;
    k.aktkundkomment2 = r.komment2;
    k.aktkundemail = r.epost;
    k.aktkundgrundnominering = *grundnom;
    k.aktkundrabattmall = r.Rabattmall;
    k.aktkundrabatt = *rabatt;
    k.aktkundkreditdagar = *kreditdagar;
    k.aktkundleveranssatt = r.Leveranssatt;
    k.aktkundsaljare = r.Saljare;
    k.aktkundgrupp = r.Kundgrupp;
    k.aktkundtyp = r.Kundtype;
    k.aktkunddistrikt = r.Distrikt;
    k.aktkundregnr = r.Regnr;
    k.aktkundvaluta = r.Valuta;
    k.aktkundfakturaperiod = r.Fakturaperiod;
    k.aktkundfakturatyp = r.Fakturatyp;
    k.aktkundkreditstatus = r.Kreditstatus;
    k.aktkundkreditgrans = beloppSomText(kreditgrans);
    k.aktkundutnyttjadkredit = utnyttjad;
    k.aktkundserieantal = *serieantal;
    k.aktkundseriesenast = *seriesenast;
    k.aktkundsenfakt = r.senfakt;
    // Only the hash is kept in the record, and an empty box leaves whatever the number check above
    // decided: the old hash for the same customer, none for another.
    if (!r.losen.isEmpty()) k.aktkundlosen = losenhash(r.losen);
    sattkundpost(ut, k);
    return std::nullopt;
}

// Looks only within the session's company and leaves the current customer alone. An unknown number
// gives nothing, while a failed read throws, so the two cannot be confused.
std::optional<QString> kundnamnForNummer(const Session& s, const QString& kundnummer) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnummer = ? LIMIT 1"),
        {s.klientid, kundnummer});
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) return std::nullopt;
    return r.text(0, QStringLiteral("Kundnamn"));
}

void sparakundkort(Session& s, const Aktuellaposter& kund) {
    // Checked before the session is touched, so a refused save leaves the current customer as it
    // was.
    kravBehorighet(s);
    // sparakund stores the session's current customer; a save that fails leaves the previous one current.
    const Aktuellaposter fore = kundpost(s);
    sattkundpost(s, kund);
    // Whatever is thrown, the previous customer is put back and the same exception is passed on to
    // the caller. After a successful save the stored customer stays current.
    try {
        sparakund(s, kund.aktkundnummer);
    } catch (...) {
        sattkundpost(s, fore);
        throw;
    }
}

// The company is part of the condition because another company may use the same customer number.
// The session is not changed, so a deleted customer that was current stays in its fields.
void raderakund(const Session& s, const QString& kundnummer) {
    kravBehorighet(s);
    serverskrivning(s, QStringLiteral("DELETE FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"),
                    {s.klientid, kundnummer});
}

QString nastakundnummer(const Session& s) {
    return QString::number(taserienummer(s, serie::kundnummer));
}

// Steps from text in the given direction, by name or, for any other nyckel, by number. True means
// the customer found is now the session's current one.
bool bladdrakund(Session& s, const QString& text, const QString& nyckel, const QString& riktning,
                 bool hoppaEjAktiva) {
    const QString typ = nyckel == QLatin1String("Kundnamn") ? nyckel : QStringLiteral("Kundnummer");
    const Aktuellaposter start = kundpost(s);
    QString sok = text;
    for (;;) {
        if (hamtakund(s, sok, typ, riktning) != QLatin1String("JA")) {
            // The end of the register: the walk stops where it began rather than on an inactive customer.
            sattkundpost(s, start);
            return false;
        }
        // The customer type marks an inactive customer. Without hoppaEjAktiva the first customer
        // found is accepted whatever its type.
        if (!hoppaEjAktiva || s.aktkundtyp != ejaktiv) return true;
        // The next search starts from the customer just passed over. If a step from 10 lands on
        // inactive 11, the search goes on from 11, and an active 12 ends the walk.
        sok = typ == QLatin1String("Kundnamn") ? s.aktkundnamn : s.aktkundnummer;
    }
}
