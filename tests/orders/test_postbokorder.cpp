// The booking-order lines of a finished invoice or receipt: accounts, signs, fees, the difference line,
// currency, and that every posting sums to zero and is queued whole or not at all.
#include "core/klientversion.h"
#include "orders/bokorderfakt.h"
#include "test_postmiljo.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One expected posting line. The amount is kept as text with four decimals, so that a comparison
// is exact and a difference in the last decimal can be read in the failure message.
struct Linje {
    QString konto;
    QString belopp;
    bool operator==(const Linje&) const = default;
};

// GoogleTest prints the elements of two unequal lists with this operator; without it a failure
// would show raw bytes instead of account and amount.
std::ostream& operator<<(std::ostream& o, const Linje& l) {
    return o << qPrintable(l.konto) << ' ' << qPrintable(l.belopp);
}

// The amount is the row's sum before VAT. The quantity matters where the account ends in * or +,
// since the fee is counted per unit, and the number where its length makes the row a text row.
Kundvagnsrad forsaljning(const QString& konto, const QString& summa, double antal = 1,
                         const QString& nr = u"P"_s) {
    Kundvagnsrad v = vagnrad(nr, antal);
    v.konto = konto;
    v.summa = Money::franText(summa);
    return v;
}

} // namespace

// Builds headers from total and VAT alone and turns a posting into comparable lines, checking the
// balance on the way, so that a test calling linjer cannot leave the balance unchecked.
class BokorderDb : public PostDb {
protected:
    // The total includes VAT. With rakning true the document is a receipt and its total is booked
    // on 1910; with false, the default, it is an invoice on 1510.
    Postningshuvud huvud(const QString& totalt, const QString& moms, bool rakning = false) {
        Postningshuvud h;
        h.utskriftsnummer = 5001;
        h.rakning = rakning;
        h.Kundnamn = u"Målarfirman AB"_s;
        h.Totaltfalt = Money::franText(totalt);
        h.Momsfalt = Money::franText(moms);
        return h;
    }
    // Works on the lines bokorderrader returns, without queuing them. The order is kept, because
    // the expected lists also fix the order of the lines.
    QList<Linje> linjer(const Postningshuvud& h, const Vagn& vagn) {
        QList<Linje> ut;
        Money summa;
        for (const Forsaljningsbokrad& r : bokorderrader(s(), h, vagn)) {
            ut.append({r.kontonummer, r.belopp.sqlText()});
            summa += r.belopp;
        }
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns a list.
        EXPECT_TRUE(summa.arNoll()) << "the posting does not balance: " << qPrintable(summa.sqlText());
        return ut;
    }
};

TEST_F(BokorderDb, LinesOfTheDocumentBalance) {
    struct Fall {
        const char* namn;
        Postningshuvud h;
        Vagn vagn;
        // Empty means the setting is not made: sales then fall back on 3010 and VAT on 2610. A
        // standard sales account as short as "30" is passed over in the same way as a short
        // account on a row.
        QString specialversion, stdforsaljning, utmoms;
        QList<Linje> linjer;
    };
    // 600 + 400 less 10 per cent is 540 + 360 = 900, and with 225 in VAT the total is 1125, so no
    // difference line appears.
    Postningshuvud rabatt = huvud(u"1125"_s, u"225"_s);
    rabatt.exrabatt = 10;
    // 100 less 0.5 per cent is 99.50, and 99.50 + 24.88 = 124.38. A discount rounded to whole per
    // cent would break the balance here.
    Postningshuvud halvprocent = huvud(u"124.38"_s, u"24.88"_s);
    halvprocent.exrabatt = 0.5;
    // The total comes first, then VAT, sales per account, and last a fee or difference line. Fees
    // are taken out of the sale: 200 - 2 x 5.00 = 190 with 10 on 2459, and 100 - 4 x 3.75 = 85
    // with 15. The difference is what total less VAT less sales leaves: 593 - 118.55 - 474.20 =
    // 0.25. Virkmo books it on 3010, as a line of its own and not added to the sales line. The
    // text row's 20 is left out of sales and so ends up in the difference.
    const QList<Fall> fall{
        {"fee of 5.00 per unit on an account ending in *",
         huvud(u"375"_s, u"75"_s),
         {forsaljning(u"3011*"_s, u"200"_s, 2), forsaljning(u"3010"_s, u"100"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"375.0000"_s},
          {u"2610"_s, u"-75.0000"_s},
          {u"3011"_s, u"-190.0000"_s},
          {u"3010"_s, u"-100.0000"_s},
          {u"2459"_s, u"-10.0000"_s}}},
        {"invoice whose total is rounded to whole kronor",
         huvud(u"593"_s, u"118.55"_s),
         {forsaljning(u"3010"_s, u"474.20"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"593.0000"_s},
          {u"2610"_s, u"-118.5500"_s},
          {u"3010"_s, u"-474.2000"_s},
          {u"3740"_s, u"-0.2500"_s}}},
        {"receipt",
         huvud(u"126"_s, u"25.10"_s, true),
         {forsaljning(u"3010"_s, u"100.40"_s)},
         {},
         {},
         {},
         {{u"1910"_s, u"126.0000"_s},
          {u"2610"_s, u"-25.1000"_s},
          {u"3010"_s, u"-100.4000"_s},
          {u"3740"_s, u"-0.5000"_s}}},
        {"receipt under client key Virkmo",
         huvud(u"126"_s, u"25.10"_s, true),
         {forsaljning(u"3010"_s, u"100.40"_s)},
         specialversion::Virkmo,
         {},
         {},
         {{u"1910"_s, u"126.0000"_s},
          {u"2610"_s, u"-25.1000"_s},
          {u"3010"_s, u"-100.4000"_s},
          {u"3010"_s, u"-0.5000"_s}}},
        {"credit note",
         huvud(u"-125"_s, u"-25"_s),
         {forsaljning(u"3010"_s, u"-100"_s, -1)},
         {},
         {},
         {},
         {{u"1510"_s, u"-125.0000"_s}, {u"2610"_s, u"25.0000"_s}, {u"3010"_s, u"100.0000"_s}}},
        {"two rows on one account, accounts in order of first appearance",
         huvud(u"500"_s, u"100"_s),
         {forsaljning(u"3012"_s, u"100"_s), forsaljning(u"3010"_s, u"200"_s),
          forsaljning(u"3012"_s, u"100"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"500.0000"_s},
          {u"2610"_s, u"-100.0000"_s},
          {u"3012"_s, u"-200.0000"_s},
          {u"3010"_s, u"-200.0000"_s}}},
        {"short or empty account: the standard sales account",
         huvud(u"250"_s, u"50"_s),
         {forsaljning(u""_s, u"100"_s), forsaljning(u"301"_s, u"100"_s)},
         {},
         u"3050"_s,
         {},
         {{u"1510"_s, u"250.0000"_s}, {u"2610"_s, u"-50.0000"_s}, {u"3050"_s, u"-200.0000"_s}}},
        {"short account without a standard sales account: 3010",
         huvud(u"125"_s, u"25"_s),
         {forsaljning(u"30"_s, u"100"_s)},
         {},
         u"30"_s,
         {},
         {{u"1510"_s, u"125.0000"_s}, {u"2610"_s, u"-25.0000"_s}, {u"3010"_s, u"-100.0000"_s}}},
        {"fee of 3.75 per unit on an account ending in +",
         huvud(u"125"_s, u"25"_s),
         {forsaljning(u"3014+"_s, u"100"_s, 4)},
         {},
         {},
         {},
         {{u"1510"_s, u"125.0000"_s},
          {u"2610"_s, u"-25.0000"_s},
          {u"3014"_s, u"-85.0000"_s},
          {u"2459"_s, u"-15.0000"_s}}},
        {"a text row of 17 characters ends in the difference",
         huvud(u"150"_s, u"30"_s),
         {forsaljning(u"3010"_s, u"100"_s), forsaljning(u"3010"_s, u"20"_s, 1, u"12345678901234567"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"150.0000"_s},
          {u"2610"_s, u"-30.0000"_s},
          {u"3010"_s, u"-100.0000"_s},
          {u"3740"_s, u"-20.0000"_s}}},
        {"extra discount reduces every row",
         rabatt,
         {forsaljning(u"3010"_s, u"600"_s), forsaljning(u"3011"_s, u"400"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"1125.0000"_s},
          {u"2610"_s, u"-225.0000"_s},
          {u"3010"_s, u"-540.0000"_s},
          {u"3011"_s, u"-360.0000"_s}}},
        {"an extra discount of half a per cent",
         halvprocent,
         {forsaljning(u"3010"_s, u"100"_s)},
         {},
         {},
         {},
         {{u"1510"_s, u"124.3800"_s}, {u"2610"_s, u"-24.8800"_s}, {u"3010"_s, u"-99.5000"_s}}},
        {"VAT-free document still has its VAT line; the company's output-VAT account",
         huvud(u"100"_s, u"0"_s),
         {forsaljning(u"3010"_s, u"100"_s)},
         {},
         {},
         u"2611"_s,
         {{u"1510"_s, u"100.0000"_s}, {u"2611"_s, u"0.0000"_s}, {u"3010"_s, u"-100.0000"_s}}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // The three settings are assigned in each case, empty ones included, since they live on
        // between cases; a Virkmo key left over would move the next case's difference line to
        // 3010.
        s().ftgspecialversion = f.specialversion;
        s().ftgstdforsaljning = f.stdforsaljning;
        s().ftgutmoms = f.utmoms;
        EXPECT_EQ(linjer(f.h, f.vagn), f.linjer);
    }
}

TEST_F(BokorderDb, ForeignCurrencyIsBookedInKronorAndStillBalances) {
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES ('EUR', 10.5)"_s);
    // 123.45, 24.69 and 98.76 times 10.5 each fit in four decimals, and 259.2450 + 1036.9800 =
    // 1296.2250, so the posting needs no difference line.
    Postningshuvud h = huvud(u"123.45"_s, u"24.69"_s);
    h.aktkundvaluta = u"EUR"_s;
    EXPECT_EQ(linjer(h, {forsaljning(u"3010"_s, u"98.76"_s)}),
              (QList<Linje>{
                  {u"1510"_s, u"1296.2250"_s}, {u"2610"_s, u"-259.2450"_s}, {u"3010"_s, u"-1036.9800"_s}}));
    // Amounts whose conversion leaves fractions of the fourth decimal still give a balanced entry.
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES ('NOK', 0.93333)"_s);
    // Rounded one by one to four decimals, VAT and sales become 18.6697 + 31.1110 + 43.5617 =
    // 93.3424, while the total becomes 93.3423. The posting has to absorb that last unit.
    h.aktkundvaluta = u"NOK"_s;
    h.Totaltfalt = Money::franText(u"100.01");
    h.Momsfalt = Money::franText(u"20.0033");
    // The result is dropped on purpose: the check is the balance test inside linjer.
    linjer(h, {forsaljning(u"3010"_s, u"33.3333"_s), forsaljning(u"3011"_s, u"46.6734"_s)});
}

TEST_F(BokorderDb, TextsAndKindOfTheQueuedLines) {
    Postningshuvud h = huvud(u"126"_s, u"25.10"_s, true);
    // Longer than the text has room for: "Nr 5001 " takes 8 of the 30 characters and leaves 22 for
    // the name, which is cut inside a word.
    h.Kundnamn = u"Färghandeln i Norra Storstaden Aktiebolag"_s;
    bokorderfakt(s(), h, {forsaljning(u"3010"_s, u"100.40"_s)});
    const Resultat r = serverlasning(s(), u"SELECT * FROM Bokorder WHERE clientid = ?"_s, {s().klientid});
    // Total, VAT, sales and the difference of 0.50 from rounding the receipt to 126.
    ASSERT_EQ(r.antal(), 4);
    const QString text = u"Nr 5001 Färghandeln i Norra St"_s;
    ASSERT_EQ(text.size(), 30);
    Money summa;
    for (int i = 0; i < r.antal(); ++i) {
        EXPECT_EQ(r.text(i, u"Verifnamn"_s), u"Utskrivnakvitto"_s);
        EXPECT_EQ(r.text(i, u"Datum"_s), u"2010-06-18"_s);
        EXPECT_EQ(r.text(i, u"KS"_s), u"0"_s);
        summa += r.belopp(i, u"Belopp"_s);
        // The line of the total differs from the rest: its description stands in ID, followed by
        // two blanks, and Text is empty. On the other lines Text holds the description and ID just
        // the two blanks.
        if (r.heltal(i, u"Kontonummer"_s) == 1910) {
            EXPECT_EQ(r.text(i, u"Text"_s), u""_s);
            EXPECT_EQ(r.text(i, u"ID"_s), text + u"  "_s);
        } else {
            EXPECT_EQ(r.text(i, u"Text"_s), text);
            EXPECT_EQ(r.varde(i, u"ID"_s).toString(), u"  "_s);
        }
    }
    EXPECT_TRUE(summa.arNoll());
    // The same header as an invoice: the kind follows rakning alone.
    h.rakning = false;
    EXPECT_EQ(bokorderslag(h), u"Skickadefakturor"_s);
}

TEST_F(BokorderDb, AFailingLineLeavesNoneOfThePosting) {
    // The total's line has an empty Text and gets through, so one line is already written when the
    // next fails; the count of 0 shows that it is taken back.
    stoppaInsattningar(u"Bokorder"_s, u"Text"_s, u"Nr 5001 Målarfirman AB"_s); // every line after the first
    EXPECT_THROW(bokorderfakt(s(), huvud(u"126"_s, u"25.10"_s), {forsaljning(u"3010"_s, u"100.40"_s)}),
                 DbFel);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
}
