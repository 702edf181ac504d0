// The SIE type 4 export: the file of a small fiscal year compared byte for byte with a golden file, and
// read back by a reader written here from the published SIE 4 description (records of a key and fields
// separated by blanks, quoted texts with \" for a quote and \\ for a backslash, object lists in braces, code
// page 437, every #VER followed by its transactions between "{" and "}", which must balance).
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/sieexprot.h"
#include "accounting/rapporter.h"
#include "accounting/sie.h"
#include "accounting/verifikation.h"
#include "bokforingsmiljo.h"
#include "core/fonster/about.h"
#include "core/rakenskapsar.h"
#include "core/fonster/startmeny.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------- an independent SIE 4 reader

struct Sietransaktion {
    QString konto;
    // Whole öre keep the balance check exact, with no rounding to allow for.
    qint64 belopp = 0; // öre
};
// The four strings are the fields after #VER as they stand in the file, so the date is still in
// the form 20240215.
struct Sieverifikation {
    QString serie, nummer, datum, text;
    QList<Sietransaktion> transaktioner;
};
// The reader doesn't stop at a fault but notes it in fel and goes on, so one run shows everything
// wrong with a file. An empty fel means the records passed the checks in lasSie.
struct Siefil {
    QStringList nycklar; // the record keys in file order
    // A QMap keeps its keys sorted, so keys() can be compared with a list in number order whatever
    // order the file has.
    QMap<QString, QString> konton;
    // Amounts in öre per account: opening balances, closing balances and results.
    QMap<QString, qint64> ib, ub, res;
    QList<Sieverifikation> verifikationer;
    QStringList fel;
};

// The PC8 bytes a Swedish file uses above ASCII.
QChar pc8(unsigned char b) {
    switch (b) {
    case 0x86:
        return u'å';
    case 0x84:
        return u'ä';
    case 0x94:
        return u'ö';
    case 0x8F:
        return u'Å';
    case 0x8E:
        return u'Ä';
    case 0x99:
        return u'Ö';
    case 0x82:
        return u'é';
    case 0x81:
        return u'ü';
    default:
        // A null character marks a byte outside the list. lasSie reports it, so control characters
        // in a file are noticed as well.
        return QChar();
    }
}

// An amount: an optional minus, digits, optionally a point and at most two decimals; in öre.
std::optional<qint64> ore(const QString& t) {
    // Anchored at both ends: a decimal comma, a plus sign, a blank or a third decimal makes the
    // whole amount invalid.
    static const QRegularExpression form(u"^(-?)(\\d+)(?:\\.(\\d{1,2}))?$"_s);
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    // The decimals are filled out to two digits before they are read: "99.5" gives 99 * 100 + 50 =
    // 9950, and an amount without decimals gets 00.
    qint64 v = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, u'0').toLongLong();
    return m.captured(1).isEmpty() ? v : -v;
}

// Splits one record into its fields in a single pass. Faults are added to fel and the reading goes
// on, so the caller still gets the fields that could be made out.
QStringList falt(const QString& rad, QStringList& fel) {
    QStringList f;
    int i = 0;
    while (i < rad.size()) {
        if (rad[i] == u' ' || rad[i] == u'\t') {
            ++i;
            continue;
        }
        QString t;
        if (rad[i] == u'"') {
            ++i;
            bool slut = false;
            while (i < rad.size()) {
                // A backslash counts as an escape before a quote or another backslash. Before any
                // other character it is kept as ordinary text.
                if (rad[i] == u'\\' && i + 1 < rad.size() && (rad[i + 1] == u'"' || rad[i + 1] == u'\\')) {
                    t += rad[i + 1];
                    i += 2;
                } else if (rad[i] == u'"') {
                    ++i;
                    slut = true;
                    break;
                } else {
                    t += rad[i++];
                }
            }
            // A backslash written unescaped last in a text would hide the closing quote and end up
            // here.
            if (!slut) fel << u"Citat utan slut: "_s + rad;
            if (i < rad.size() && rad[i] != u' ') fel << u"Text fortsätter efter citat: "_s + rad;
        } else if (rad[i] == u'{') {
            // Read to the closing brace so that blanks inside an object list don't split it. A
            // line holding a lone "{" reaches its end at once and becomes the field "{", which
            // lasSie takes as the start of a voucher.
            while (i < rad.size() && rad[i] != u'}')
                t += rad[i++];
            if (i < rad.size()) t += rad[i++];
        } else {
            while (i < rad.size() && rad[i] != u' ' && rad[i] != u'\t')
                t += rad[i++];
        }
        // Added even when empty, so "" between quotes keeps its place and the fields after it
        // aren't shifted.
        f << t;
    }
    return f;
}

// Two variables hold the state: ver is the voucher last announced and iVer says whether its brace
// is open. The accepted order is #VER, "{", #TRANS lines and "}"; anything else is noted as a
// fault.
Siefil lasSie(const QByteArray& bytes) {
    Siefil s;
    if (!bytes.endsWith("\r\n")) s.fel << u"Sista raden slutar inte med CR LF"_s;
    // Splitting at LF leaves an empty piece after the last line end. It is removed so that it
    // isn't reported as a line without CR.
    QList<QByteArray> rader = bytes.split('\n');
    if (!rader.isEmpty() && rader.last().isEmpty()) rader.removeLast();
    // Points into the list of vouchers. Appending to the list may move its elements, so the
    // pointer is set again directly after each append.
    Sieverifikation* ver = nullptr;
    bool iVer = false;
    for (const QByteArray& b : rader) {
        if (!b.endsWith('\r')) s.fel << u"Rad utan CR: "_s + QString::fromLatin1(b);
        const QByteArray r = b.chopped(b.endsWith('\r') ? 1 : 0);
        QString rad;
        for (char c : r) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u < 0x7F) {
                rad += QChar(u);
            } else if (const QChar q = pc8(u); !q.isNull()) {
                rad += q;
            } else {
                // The unknown byte is left out of the text, and the rest of the record is still
                // read.
                s.fel << u"Okänt tecken %1"_s.arg(u, 2, 16);
            }
        }
        const QStringList f = falt(rad, s.fel);
        if (f.isEmpty()) continue;
        const QString nyckel = f[0];
        s.nycklar << nyckel;
        if (nyckel == u"{"_s) {
            if (!ver || iVer) s.fel << u"{ utan #VER"_s;
            iVer = true;
        } else if (nyckel == u"}"_s) {
            if (!iVer) s.fel << u"} utan {"_s;
            iVer = false;
            // Cleared so that another "{" without a new #VER is a fault and no later line lands in
            // a finished voucher.
            ver = nullptr;
        } else if (nyckel == u"#VER"_s) {
            if (iVer) s.fel << u"#VER inne i en verifikation"_s;
            if (f.size() < 5) s.fel << u"#VER med för få fält"_s;
            // value() gives an empty string for a missing field, so a record that is too short is
            // still stored after the fault is noted.
            s.verifikationer.append({f.value(1), f.value(2), f.value(3), f.value(4), {}});
            ver = &s.verifikationer.last();
        } else if (nyckel == u"#TRANS"_s) {
            // Leaves the record before ver is used, since it is null when no voucher has been
            // announced.
            if (!iVer || !ver) {
                s.fel << u"#TRANS utanför verifikation"_s;
                continue;
            }
            const std::optional<qint64> b = ore(f.value(3));
            // The object list must be there even when it has no content, as {}; otherwise the
            // amount would be in the wrong field.
            if (f.size() < 4 || !f[2].startsWith(u'{') || !b) s.fel << u"Felaktig #TRANS: "_s + rad;
            ver->transaktioner.append({f.value(1), b.value_or(0)});
        } else if (nyckel == u"#KONTO"_s) {
            s.konton[f.value(1)] = f.value(2);
        } else if (nyckel == u"#IB"_s || nyckel == u"#UB"_s || nyckel == u"#RES"_s) {
            const std::optional<qint64> b = ore(f.value(3));
            // Just year 0, the exported year, is expected in balance records.
            if (f.value(1) != u"0"_s || !b) s.fel << u"Felaktig saldopost: "_s + rad;
            (nyckel == u"#IB"_s ? s.ib : nyckel == u"#UB"_s ? s.ub : s.res)[f.value(2)] = b.value_or(0);
        } else if (!nyckel.startsWith(u'#')) {
            s.fel << u"Okänd post: "_s + rad;
        }
    }
    if (iVer) s.fel << u"Sista verifikationen saknar }"_s;
    // Done after all lines are read, so the account check doesn't depend on where the #KONTO
    // records stand.
    for (const Sieverifikation& v : s.verifikationer) {
        qint64 summa = 0;
        for (const Sietransaktion& t : v.transaktioner) {
            summa += t.belopp;
            if (!s.konton.contains(t.konto)) s.fel << u"Kontot %1 saknas i #KONTO"_s.arg(t.konto);
        }
        if (summa != 0) s.fel << u"Verifikation %1 balanserar inte"_s.arg(v.nummer);
    }
    return s;
}

// ---------------------------------------------------------------- the export

QString fixtur(const QString& namn) {
    return fixturfil(namn);
}

class SieDb : public BokforingDb {
protected:
    void SetUp() override {
        BokforingDb::SetUp();
        // The export writes its file here, and lasfil reads from the same folder.
        s().programkatalog = miljo->katalog();
        s().ftgregnr = u"556677-8899"_s;
        // The quotes in the name must be escaped in the file, which both the golden file and the
        // reader check.
        s().ftgfirmanamn = u"Färghuset \"Öst\" AB"_s;
        // Opening balances that cancel out, with half a krona to bring decimals into the file.
        konto(u"1930"_s, u"Företagskonto"_s, 1000.5);
        konto(u"2081"_s, u"Aktiekapital"_s, -1000.5);
        konto(u"3010"_s, u"Försäljning"_s);
        // Each line gives debit and credit separately, and the credit is passed as a negative
        // amount.
        sparaverifikation(s(), {u"2024-02-01"_s,
                                u"Kontantförsäljning"_s,
                                {{u"1930"_s, {}, {}, Money::kronor(1250), {}},
                                 {u"3010"_s, {}, {}, {}, Money::kronor(-1250)}},
                                {},
                                false,
                                {}});
        // A correction in the opposite direction: 3010 is debited and 1930 credited 99.50. The
        // year then ends with 1930 at 1000.50 + 1250 - 99.50 = 2151 and 3010 at -1150.50.
        sparaverifikation(s(), {u"2024-02-15"_s,
                                u"Rättelse"_s,
                                {{u"3010"_s, {}, {}, Money::franDouble(99.5), {}},
                                 {u"1930"_s, {}, {}, {}, Money::franDouble(-99.5)}},
                                {},
                                false,
                                {}});
    }
    QByteArray lasfil() {
        // The file name is the company id followed by the year, with the extension SE.
        QFile f(QDir(miljo->katalog()).filePath(s().klientid + u"2024.SE"_s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return f.readAll();
    }
};

TEST(Siebelopp, KortastaDecimalform) {
    // No trailing zeros and no point for whole kronor, but up to four decimals when the amount has
    // them, and zero as a plain 0.
    const std::pair<double, const char*> fall[] = {{1250, "1250"}, {-99.5, "-99.5"},     {0.25, "0.25"},
                                                   {0, "0"},       {-0.0001, "-0.0001"}, {12.3, "12.3"}};
    for (const auto& [v, t] : fall)
        EXPECT_EQ(siebelopp(Money::franDouble(v)), QString::fromLatin1(t)) << t;
}

TEST_F(SieDb, FilenStammerMedGuldfilenOchLasesAvEnOberoendeLasare) {
    const Sieexport e = sieexport(s());
    ASSERT_EQ(e.svar, Siesvar::Skriven);
    // The file leaves the company: owner-only, like the program's other files.
    EXPECT_EQ(QFile::permissions(e.fil) & 0x0077, QFileDevice::Permissions());
    const QByteArray fil = lasfil();
    QFile guld(fixtur(u"sie4_2024.SE"_s));
    ASSERT_TRUE(guld.open(QIODevice::ReadOnly));
    EXPECT_EQ(fil, guld.readAll()) << fil.toStdString();

    // The golden file shows that the output is unchanged; the reader shows that the records fit
    // together, which equal bytes alone can't prove.
    const Siefil sie = lasSie(fil);
    EXPECT_TRUE(sie.fel.isEmpty()) << sie.fel.join(u'\n').toStdString();
    EXPECT_EQ(sie.nycklar.mid(0, 8), (QStringList{u"#FLAGGA"_s, u"#PROGRAM"_s, u"#FORMAT"_s, u"#GEN"_s,
                                                  u"#SIETYP"_s, u"#ORGNR"_s, u"#FNAMN"_s, u"#RAR"_s}));
    EXPECT_EQ(sie.konton.value(u"1930"_s), u"Företagskonto"_s);
    EXPECT_EQ(sie.konton.value(u"3010"_s), u"Försäljning"_s);
    EXPECT_EQ(sie.ib.value(u"1930"_s), 100050);
    // 215100 öre, the closing balance of 2151 kronor.
    EXPECT_EQ(sie.ub.value(u"1930"_s), 100050 + 125000 - 9950);
    EXPECT_EQ(sie.ub.value(u"2081"_s), -100050);
    EXPECT_EQ(sie.res.value(u"3010"_s), -125000 + 9950);
    // A result account starts the year at zero and gets a #RES record in place of opening and
    // closing balances.
    EXPECT_FALSE(sie.ib.contains(u"3010"_s));
    ASSERT_EQ(sie.verifikationer.size(), 2);
    EXPECT_EQ(sie.verifikationer[1].text, u"Rättelse"_s);
    EXPECT_EQ(sie.verifikationer[1].datum, u"20240215"_s);
}

TEST_F(SieDb, KontoplanOchVerifikationsraderIFullOrdning) {
    // An account added after the others, and a voucher whose lines on one account were written in another
    // order than their amounts: the chart goes by number, the lines by account and then debit first, so
    // the file, the journal and the voucher read back the same wherever the database keeps the rows.
    konto(u"1510"_s, u"Kundfordringar"_s);
    // The three lines cancel out. Two of them share account 1930 and are written with the smaller
    // amount first, so row order and expected order differ.
    for (const auto& [konto, belopp, text] :
         {std::tuple{u"3010"_s, -50, u"Andra"_s}, std::tuple{u"1930"_s, 20, u"Tredje"_s},
          std::tuple{u"1930"_s, 30, u"Första"_s}})
        rad(u"Dagbok"_s,
            {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s, u"Text"_s},
            {u"2024"_s, 3, u"2024-03-01"_s, konto, belopp, text});
    // The value stays the same, but the row is written again. That may give it another place in
    // the storage, so an order that happened to be right without sorting is more likely to show.
    miljo->kor(u"UPDATE Dagbok SET Belopp = Belopp WHERE Verifnummer = 3 AND Belopp = -50"_s);
    // The rows were written past the number series, so it is moved beyond voucher 3 by hand.
    serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 4"_s);

    ASSERT_EQ(sieexport(s()).svar, Siesvar::Skriven);
    const QString text = QString::fromLatin1(lasfil());
    EXPECT_LT(text.indexOf(u"#KONTO 1510"_s), text.indexOf(u"#KONTO 1930"_s));
    // The voucher text is taken from the first line in sorted order, "Första", although that row
    // was written last. The file is read as Latin-1 here, so ö appears as its raw byte 0x94.
    EXPECT_TRUE(text.contains(u"#VER A 3 20240301 \"F\x94rsta\"\r\n{\r\n#TRANS 1930 {} 30\r\n#TRANS 1930 {} "
                              u"20\r\n#TRANS 3010 {} -50\r\n}"_s))
        << text.toStdString();

    QStringList journal;
    for (const Dagboksrad& r : dagboksrader(s(), 3, 3))
        journal << r.konto + u' ' + r.belopp.sqlText() + u' ' + r.text;
    EXPECT_EQ(journal,
              (QStringList{u"1930 30.0000 Första"_s, u"1930 20.0000 Tredje"_s, u"3010 -50.0000 Andra"_s}));
    // Read back through the function that fetches a voucher, which must give the same first line
    // and therefore the same text as the file.
    const std::optional<Lastverifikation> v = hamtaverifikation(s(), 3);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, u"Första"_s);
    ASSERT_EQ(v->rader.size(), 3);
    EXPECT_EQ(v->rader[0].debit, Money::kronor(30));
    EXPECT_EQ(v->rader[1].debit, Money::kronor(20));
}

TEST_F(SieDb, LasarenHittarFelen) {
    // The reader itself: an unbalanced voucher, an account missing from the chart, a line without CR.
    const Siefil sie = lasSie("#FLAGGA 0\r\n#KONTO 1930 \"Bank\"\r\n#VER A 1 20240101 \"x\"\r\n{\r\n"
                              "#TRANS 1930 {} 10\r\n#TRANS 3010 {} -9.5\r\n}\n");
    // The order follows the reader: first the end of the file, then the lines, then the vouchers.
    // The missing CR is noted twice, once for the file and once for its line.
    EXPECT_EQ(sie.fel, (QStringList{u"Sista raden slutar inte med CR LF"_s, u"Rad utan CR: }"_s,
                                    u"Kontot 3010 saknas i #KONTO"_s, u"Verifikation 1 balanserar inte"_s}));
}

TEST_F(SieDb, GransfallForKontonOchVerifikationer) {
    // Inserted in number order, the order both backends give them back in.
    miljo->kor(u"DELETE FROM Kontoplan"_s);
    konto(u"1930"_s, u"Företagskonto"_s, 1000.5);
    konto(u"2081"_s, u"Aktiekapital"_s, -1000.5);
    // 2999 and 3000 stand on either side of the limit between accounts written with #IB and #UB
    // and those written with #RES.
    konto(u"2999"_s, u"Balans"_s, 5);
    // An empty name must still be written as "", so that the record keeps its second field.
    konto(u"3000"_s, u""_s);
    konto(u"3010"_s, u"Försäljning"_s);
    konto(u"35"_s, u"Kort nummer"_s); // passed over, not the end of the chart
    konto(u"4000"_s, u"Efter"_s);
    // A line on an account missing from the chart is still written; a voucher beyond the series is not.
    rad(u"Dagbok"_s,
        {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s, u"Text"_s},
        {u"2024"_s, 3, u"2024-03-01"_s, u"7010"_s, 0, u"Noll"_s});
    rad(u"Dagbok"_s,
        {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s, u"Text"_s},
        {u"2024"_s, 9, u"2024-03-01"_s, u"1930"_s, 1, u"Sen"_s});
    ASSERT_EQ(sieexport(s()).svar, Siesvar::Skriven);
    const QString text = QString::fromLatin1(lasfil());
    EXPECT_TRUE(text.contains(u"#KONTO 2999 \"Balans\"\r\n#IB 0 2999 5\r\n#UB 0 2999 5\r\n"_s));
    EXPECT_TRUE(text.contains(u"#KONTO 3000 \"\"\r\n#RES 0 3000 0\r\n"_s));
    EXPECT_TRUE(text.contains(u"#KONTO 4000 \"Efter\"\r\n#RES 0 4000 0\r\n"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Kort nummer"_s));
    EXPECT_FALSE(text.contains(u"#KONTO 35 "_s));
    EXPECT_TRUE(text.contains(u"#TRANS 7010 {} 0\r\n"_s));
    EXPECT_FALSE(text.contains(u"Sen"_s));
    EXPECT_TRUE(text.endsWith(u"}\r\n"_s));
    const Siefil sie = lasSie(lasfil());
    // The single fault is the account missing from the chart. The voucher itself balances, because
    // its only line is 0.
    EXPECT_EQ(sie.fel, QStringList{u"Kontot 7010 saknas i #KONTO"_s});
}

TEST_F(SieDb, KortaOchTommaPosterIKontoplanenHoppasOver) {
    // A chart holding a heading the chart window keeps ("300") or an empty account: every account of four
    // characters or more is still written with its balances, wherever the entry sorts on the database.
    // The entry is inserted first, so that the order rows were written in cannot put it right.
    const QVariant tom;
    // A number that is too short, a null and an empty string. Databases may place null and empty
    // differently when sorting, so each gets its own pass.
    const std::pair<QVariant, const char*> fall[] = {
        {u"300"_s, "rubriken 300"}, {tom, "konto utan nummer"}, {u""_s, "tomt kontonummer"}};
    for (const auto& [post, namn] : fall) {
        SCOPED_TRACE(namn);
        // Starts each pass with an empty chart, so the entry from the previous one can't affect
        // it.
        miljo->kor(u"DELETE FROM Kontoplan"_s);
        rad(u"Kontoplan"_s, {u"RakenskapID"_s, u"Kontonummer"_s, u"Kontonamn"_s},
            {u"2024"_s, post, u"Post"_s});
        konto(u"3010"_s, u"Försäljning"_s);
        konto(u"2081"_s, u"Aktiekapital"_s, -1000.5);
        konto(u"1930"_s, u"Företagskonto"_s, 1000.5);
        ASSERT_EQ(sieexport(s()).svar, Siesvar::Skriven);
        const Siefil sie = lasSie(lasfil());
        EXPECT_TRUE(sie.fel.isEmpty()) << sie.fel.join(u'\n').toStdString();
        // Exactly the three proper accounts, so the odd entry is neither written nor the cause of
        // another account being lost.
        EXPECT_EQ(sie.konton.keys(), (QStringList{u"1930"_s, u"2081"_s, u"3010"_s}));
        EXPECT_EQ(sie.ib.value(u"1930"_s), 100050);
        EXPECT_EQ(sie.ub.value(u"1930"_s), 100050 + 125000 - 9950);
        EXPECT_EQ(sie.ib.value(u"2081"_s), -100050);
        EXPECT_EQ(sie.ub.value(u"2081"_s), -100050);
        EXPECT_EQ(sie.res.value(u"3010"_s), -125000 + 9950);
        EXPECT_FALSE(QString::fromLatin1(lasfil()).contains(u"Post"_s));
    }
}

TEST_F(SieDb, BakstreckOchStyrteckenHallerFaltenOchRaderna) {
    // Written without escaping, the last backslash would turn the closing quote into part of the
    // name.
    s().ftgfirmanamn = u"Verkstad \\"_s; // a name ending in a backslash
    miljo->kor(u"UPDATE Kontoplan SET Kontonamn = ? WHERE Kontonummer = ?"_s, {u"C:\\temp\\"_s, u"1930"_s});
    // A line break pasted into a voucher text must not become a record of its own.
    const QString text = u"Kassa\r\n#TRANS 1930 {} 1000000\tslut\\"_s;
    miljo->kor(u"UPDATE Dagbok SET Text = ? WHERE Verifnummer = 1"_s, {text});
    ASSERT_EQ(sieexport(s()).svar, Siesvar::Skriven);
    const Siefil sie = lasSie(lasfil());
    EXPECT_TRUE(sie.fel.isEmpty()) << sie.fel.join(u'\n').toStdString();
    EXPECT_EQ(sie.konton.value(u"1930"_s), u"C:\\temp\\"_s);
    EXPECT_TRUE(sie.nycklar.contains(u"#FNAMN"_s));
    // The line break in the text is followed by something that looks like a record. Had it been
    // kept, the file would have held a fifth #TRANS.
    EXPECT_EQ(sie.nycklar.count(u"#TRANS"_s), 4); // the two vouchers' lines, nothing more
    ASSERT_EQ(sie.verifikationer.size(), 2);
    // CR, LF and tab each become one blank, which is why there are two blanks after Kassa and one
    // before slut.
    EXPECT_EQ(sie.verifikationer[0].text, u"Kassa  #TRANS 1930 {} 1000000 slut\\"_s);
    const QByteArray fil = lasfil();
    EXPECT_TRUE(fil.contains("#FNAMN \"Verkstad \\\\\"\r\n")) << fil.toStdString();
    EXPECT_TRUE(fil.contains("\"Kassa  #TRANS 1930 {} 1000000 slut\\\\\"\r\n")) << fil.toStdString();
}

TEST_F(SieDb, VerifikationUtanDatumStopparExportenMedSittNummer) {
    // Voucher 2 already has two dated lines, so a single line without a date is enough to stop the
    // export.
    rad(u"Dagbok"_s,
        {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s, u"Text"_s},
        {u"2024"_s, 2, u""_s, u"1930"_s, 0, u"Utan datum"_s});
    const QString fil = QDir(miljo->katalog()).filePath(s().klientid + u"2024.SE"_s);
    // Caught by hand because the message is checked and not just the type. Getting past the call
    // is a failure in itself.
    try {
        sieexport(s());
        ADD_FAILURE() << "exporten skrevs";
    } catch (const DbFel& f) {
        EXPECT_TRUE(f.text().startsWith(u"Verifikation 2 saknar datum."_s)) << f.text().toStdString();
    }
    // The check comes before anything is left on disk, so no partial file can be mistaken for a
    // complete one.
    EXPECT_FALSE(QFile::exists(fil));
}

TEST_F(SieDb, IngetSkrivsForEttTomtArOchNamnetProvas) {
    s().rakenskapsid = u"2025"_s;
    serie(u"Nästa verifnummer 2025"_s, 1, u"2025-01-01 2025-12-31"_s);
    // The year has a series but neither chart nor vouchers, and this is told apart from a year
    // with no series at all, which throws at the end of the test.
    EXPECT_EQ(sieexport(s()).svar, Siesvar::TomtAr);
    EXPECT_FALSE(QFile::exists(QDir(miljo->katalog()).filePath(s().klientid + u"2025.SE"_s)));
    // The year becomes part of the file name, so an id that would lead out of the folder is
    // refused.
    s().rakenskapsid = u"../x"_s;
    EXPECT_EQ(sieexport(s()).svar, Siesvar::OgiltigtFilnamn);
    s().rakenskapsid = u"2026"_s;
    EXPECT_THROW(sieexport(s()), DbFel); // no voucher series
}

// A shop's first turn of the year: 2025 is created from 2024 and opens where 2024 closed.
class ArsskifteDb : public BokforingDb {
protected:
    // 2024 closes with 1510 at 5000 - 3000 = 2000, 1930 at 10000 + 3000 = 13000, 2081 at -10000
    // and a result of -5000 on 3010.
    void SetUp() override {
        BokforingDb::SetUp();
        s().programkatalog = miljo->katalog();
        konto(u"1510"_s, u"Kundfordringar"_s);
        konto(u"1930"_s, u"Företagskonto"_s, 10000);
        konto(u"2081"_s, u"Aktiekapital"_s, -10000);
        konto(u"3010"_s, u"Försäljning"_s);
        bokfor(u"2024-05-02"_s, u"1510"_s, u"3010"_s, 5000);
        bokfor(u"2024-06-01"_s, u"1930"_s, u"1510"_s, 3000);
    }
    // Books one amount between two accounts. The voucher goes to the year the session stands on,
    // so till must be called before booking in another year.
    void bokfor(const QString& datum, const QString& debet, const QString& kredit, int kronor) {
        sparaverifikation(s(), {datum,
                                u"Verifikation"_s,
                                {{debet, {}, {}, Money::kronor(kronor), {}},
                                 {kredit, {}, {}, {}, Money::kronor(-kronor)}},
                                {},
                                false,
                                {}});
    }
    Siefil exportera() {
        // Opens the path the export reports, since the file name changes with the year. A fault
        // found by the reader fails the test here, so callers can go straight to the figures.
        const Sieexport e = sieexport(s());
        EXPECT_EQ(e.svar, Siesvar::Skriven);
        QFile f(e.fil);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << e.fil.toStdString();
        Siefil sie = lasSie(f.readAll());
        EXPECT_TRUE(sie.fel.isEmpty()) << sie.fel.join(u'\n').toStdString();
        return sie;
    }
    // Creates the year without making it the current one; the tests switch with till afterwards.
    Nyttrakenskapsar skapa2025() {
        return skaparakenskapsar(s(), u"2025"_s, u"2025-01-01"_s, u"2025-12-31"_s);
    }
    // The id and the two dates are set together, as the year's limits must agree with its id. The
    // dates assume a calendar year.
    void till(const QString& ar) {
        s().rakenskapsid = ar;
        s().arsborjan = ar + u"-01-01"_s;
        s().arsslut = ar + u"-12-31"_s;
    }
};

TEST_F(ArsskifteDb, NyttArOppnarVidForraSlutbalanserOchResultatet) {
    // With 2099 in the chart there is an account to receive the year's result.
    konto(u"2099"_s, u"Redovisat resultat"_s);
    const Siefil ar2024 = exportera();
    EXPECT_EQ(ar2024.ub.value(u"1510"_s), 200000);
    EXPECT_EQ(ar2024.ub.value(u"1930"_s), 1300000);
    EXPECT_EQ(ar2024.res.value(u"3010"_s), -500000);

    const Nyttrakenskapsar nytt = skapa2025();
    EXPECT_EQ(nytt.svar, Rakenskapsarsvar::Klart);
    // Nothing is left over, because the whole result was placed on 2099.
    EXPECT_TRUE(nytt.resultatUtanKonto.arNoll());
    till(u"2025"_s);
    // Before the first voucher of the year the file holds its opening balances.
    const Siefil fore = exportera();
    EXPECT_TRUE(fore.verifikationer.isEmpty());
    const QMap<QString, qint64> ib{
        {u"1510"_s, 200000}, {u"1930"_s, 1300000}, {u"2081"_s, -1000000}, {u"2099"_s, -500000}};
    // In öre: 200000 + 1300000 - 1000000 - 500000 = 0, so the new year opens in balance once the
    // result is included.
    EXPECT_EQ(fore.ib, ib);
    EXPECT_EQ(fore.ub, ib);
    // The default -1 tells a missing record from one with the amount 0. The result account follows
    // into the new year but starts over.
    EXPECT_EQ(fore.res.value(u"3010"_s, -1), 0);
    qint64 summa = 0;
    for (qint64 b : fore.ib)
        summa += b;
    EXPECT_EQ(summa, 0);
    // Every balance account opens at last year's closing balance, the year's result added to 2099.
    for (auto it = ar2024.ub.cbegin(); it != ar2024.ub.cend(); ++it)
        EXPECT_EQ(fore.ib.value(it.key()), it.value() + (it.key() == u"2099"_s ? -500000 : 0)) << it.key().toStdString();

    bokfor(u"2025-01-10"_s, u"1930"_s, u"1510"_s, 2000);
    const Siefil efter = exportera();
    // The customer's remaining 2000 is paid, so 1510 ends at 0 and 1930 at 13000 + 2000 = 15000.
    EXPECT_EQ(efter.ub.value(u"1510"_s), 0);
    EXPECT_EQ(efter.ub.value(u"1930"_s), 1500000);
    ASSERT_EQ(efter.verifikationer.size(), 1);
}

TEST_F(ArsskifteDb, UtanResultatkontoSagsResultatetOchBalanskontonUtanforPlanenFoljerMed) {
    // A payment booked on an account the chart lacks still moves the bank's balance.
    bokfor(u"2024-07-01"_s, u"1940"_s, u"1930"_s, 500);
    const Nyttrakenskapsar nytt = skapa2025();
    EXPECT_EQ(nytt.svar, Rakenskapsarsvar::Klart);
    // The result has nowhere to go and is returned instead, as a credit of -5000. The opening
    // balances below are out of balance by the same 5000.
    EXPECT_EQ(nytt.resultatUtanKonto, Money::kronor(-5000));
    till(u"2025"_s);
    const Siefil sie = exportera();
    const QMap<QString, qint64> ib{
        {u"1510"_s, 200000}, {u"1930"_s, 1250000}, {u"1940"_s, 50000}, {u"2081"_s, -1000000}};
    EXPECT_EQ(sie.ib, ib);
    EXPECT_EQ(sie.konton.value(u"1940"_s), QString());
    EXPECT_FALSE(sie.ib.contains(u"2099"_s));

    // A second create of the year changes nothing, whatever 2024 got since.
    till(u"2024"_s);
    bokfor(u"2024-12-30"_s, u"1930"_s, u"3010"_s, 100);
    // The year is refused as already existing, and the balances are not calculated again: the 100
    // booked in December doesn't reach 2025.
    EXPECT_EQ(skapa2025().svar, Rakenskapsarsvar::FinnsRedan);
    till(u"2025"_s);
    EXPECT_EQ(exportera().ib, ib);
}

TEST_F(SieDb, FonstretOppnasFranAboutOchExporterar) {
    registreraStartfonster();
    registreraBokforingsfonster();
    s().behorighetsniva = 5;
    auto* om = qobject_cast<About*>(oppnaFonster(u"About"_s, s()));
    ASSERT_NE(om, nullptr);
    om->SIEexport->trigger();
    auto* f = qobject_cast<SIEexprot*>(oppetFonster(u"SIEexprot"_s, s()));
    ASSERT_NE(f, nullptr);
    f->TYP4->click();
    // The export says which file it wrote.
    ASSERT_EQ(dialogtest::visade().size(), 1);
    const QString text = dialogtest::visade()[0].text;
    EXPECT_TRUE(text.startsWith(u"SIE-filen är skriven: "_s)) << text.toStdString();
    // The path is shown with the platform's own separator.
    EXPECT_TRUE(text.endsWith(QDir::separator() + s().klientid + u"2024.SE"_s)) << text.toStdString();
    EXPECT_TRUE(lasfil().startsWith("#FLAGGA 0\r\n"));
    // A second export replaces the file whole.
    sparaverifikation(
        s(), {u"2024-03-01"_s,
              u"Tredje"_s,
              {{u"1930"_s, {}, {}, Money::kronor(1), {}}, {u"3010"_s, {}, {}, {}, Money::kronor(-1)}},
              {},
              false,
              {}});
    f->TYP4->click();
    EXPECT_TRUE(lasfil().contains("Tredje"));
    // A year with neither a chart nor a voucher writes nothing and says so.
    dialogtest::rensaVisade();
    // The open window follows the session: the same button now exports the new year. Its series is
    // added on the next line because the export throws without one.
    s().rakenskapsid = u"2025"_s;
    serie(u"Nästa verifnummer 2025"_s, 1, u"2025-01-01 2025-12-31"_s);
    f->TYP4->click();
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Räkenskapsåret 2025 har varken kontoplan eller verifikationer; ingen fil har "
                          "skrivits. Lägg upp kontoplanen för året och exportera igen."_s});
    // With its chart, the year before its first voucher is written with its opening balances.
    dialogtest::rensaVisade();
    // One account is enough for the year to count as having a chart, even without vouchers.
    konto(u"1930"_s, u"Företagskonto"_s, 1150.5, u"2025"_s);
    f->TYP4->click();
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"SIE-filen är skriven: "_s));
    QFile fil(QDir(miljo->katalog()).filePath(s().klientid + u"2025.SE"_s));
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    const QByteArray innehall = fil.readAll();
    // The balances are the last records, so no #VER was written after them.
    EXPECT_TRUE(innehall.endsWith("#IB 0 1930 1150.5\r\n#UB 0 1930 1150.5\r\n")) << innehall.toStdString();
}

} // namespace
