// The payment files for the banks, byte for byte against files made by hand from the record layouts, and
// read back by a small reader of those layouts that checks every record's width and type and that the
// closing record's number and total are those of the payment records.
#include "suppliers/betalfil.h"
#include "testmiljo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// EXPECT_TRUE is used because an ASSERT can only stand in a void function. If the fixture cannot
// be opened the test fails here, the reading goes on and gives empty bytes.
QByteArray fixtur(const QString& namn) {
    QFile f(fixturfil(u"betalfiler/"_s + namn));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    return f.readAll();
}

// ---------------------------------------------------------------- the reader

// One payment or credit record as the reader finds it.
struct Lastpost {
    // giro keeps its padding, zeros in the bank giro file and spaces in the postal one, while the
    // invoice number and levresnr are trimmed. datum2 is filled only by laspostgiro and levresnr
    // only by lasbankgiro.
    QByteArray kod, giro, fakturanr, datum, datum2, levresnr;
    long long ore = 0; // signed: a credit below zero
};

// Both readers return this. Faults are gathered in fel instead of stopping the reading, so an
// empty fel means that every check held; a file of fewer than three records leaves the fields
// after poster at their defaults.
struct Lastfil {
    QStringList fel; // what does not follow the layout
    QList<QByteArray> poster;
    // girolink and namn come only from the postal file; genast is set only for the bank giro file.
    QByteArray avsandare, datum, girolink, namn;
    bool genast = false;
    QList<Lastpost> betalningar;
    // The amounts are in öre. The postal closing record is read for a total but no count, so antal
    // stays -1 there.
    long long antal = -1, total = 0;
};

// An empty field is not a number, so a field lost from a short record is reported. Signs and
// spaces are refused too, which toLongLong alone would let through.
bool siffror(const QByteArray& b) {
    if (b.isEmpty()) return false;
    for (char c : b)
        if (c < '0' || c > '9') return false;
    return true;
}
// An empty field counts as blank, so a record that ends early passes here; its missing width is
// caught in poster instead.
bool blankt(const QByteArray& b) {
    return b == QByteArray(b.size(), ' ');
}

// The records of a file whose every record is bredd bytes and ends in CR LF.
QList<QByteArray> poster(const QByteArray& fil, int bredd, QStringList& fel) {
    QList<QByteArray> p;
    // Checked apart from the loop, because the loop drops a tail without CR LF and would otherwise
    // say nothing about it.
    if (!fil.endsWith("\r\n")) fel << u"filen slutar inte med CR LF"_s;
    qsizetype i = 0;
    while (i < fil.size()) {
        const qsizetype slut = fil.indexOf("\r\n", i);
        if (slut < 0) break;
        const QByteArray post = fil.mid(i, slut - i);
        // A record of the wrong width is reported but still kept, so the numbering of the later
        // ones holds. The number is size() + 1 because the record is not yet in the list and the
        // messages count from 1.
        if (post.size() != bredd) fel << u"post %1 har %2 tecken"_s.arg(p.size() + 1).arg(post.size());
        // The split is made at whole CR LF pairs, so a CR or LF left inside a record has lost its
        // partner.
        if (post.contains('\r') || post.contains('\n'))
            fel << u"ensam CR eller LF i post %1"_s.arg(p.size() + 1);
        p << post;
        i = slut + 2;
    }
    return p;
}

// Positions as the layout counts them, from 1.
QByteArray pos(const QByteArray& post, int fran, int till) {
    // Both ends are included: pos(p, 38, 49) becomes mid(37, 12). Past the end of a short record
    // mid gives fewer bytes or none, so the callers need no bounds check.
    return post.mid(fran - 1, till - fran + 1);
}

// Reads the bank giro layout of 80 bytes: opening record 11, heading 13, payments 14 and credits
// 17, closing record 29. The count and total of the closing record are compared with what the rows
// between really hold.
Lastfil lasbankgiro(const QByteArray& fil) {
    Lastfil l;
    l.poster = poster(fil, 80, l.fel);
    // Opening, heading and closing record are the least a file can have, even with nothing to pay.
    // The return also keeps the fixed indexes below within the list.
    if (l.poster.size() < 3) {
        l.fel << u"för få poster"_s;
        return l;
    }
    const QByteArray& oppning = l.poster.first();
    if (pos(oppning, 1, 2) != "11") l.fel << u"första posten är inte 11"_s;
    l.avsandare = pos(oppning, 3, 12);
    l.datum = pos(oppning, 13, 18);
    // This file uses the DOS code page, where Ö is the byte 0x99; the postal file is in
    // Windows-1252. The text is 22 bytes and fills 19-40 exactly.
    if (pos(oppning, 19, 40) != QByteArray("LEVERANT\x99RSBETALNINGAR")) l.fel << u"11: fel rubrik"_s;
    l.genast = pos(oppning, 41, 46) == "GENAST";
    if (!l.genast && !blankt(pos(oppning, 41, 46))) l.fel << u"11: 41-46"_s;
    if (!blankt(pos(oppning, 47, 80))) l.fel << u"11: 47-80"_s;
    if (l.poster[1] != QByteArray("13Faktura           Verif         Netto").leftJustified(80, ' '))
        l.fel << u"andra posten är inte rubrikposten 13"_s;
    // Starts after the opening and heading records and stops before the closing one, so a file of
    // three records gives no payments.
    for (qsizetype i = 2; i + 1 < l.poster.size(); ++i) {
        const QByteArray& p = l.poster[i];
        Lastpost b;
        b.kod = pos(p, 1, 2);
        // A record of another type is reported but still read as a payment, and so counts in the
        // comparison with the closing record.
        if (b.kod != "14" && b.kod != "17") l.fel << u"post %1 är av typen %2"_s.arg(i + 1).arg(b.kod);
        b.giro = pos(p, 3, 12);
        b.fakturanr = pos(p, 13, 37).trimmed();
        const QByteArray belopp = pos(p, 38, 49);
        b.datum = pos(p, 50, 55);
        b.levresnr = pos(p, 61, 80).trimmed();
        // The giro is tested untrimmed, since this layout fills it out with zeros: a space in it
        // is a fault.
        if (!siffror(b.giro) || !siffror(belopp)) l.fel << u"post %1: giro eller belopp"_s.arg(i + 1);
        if (!blankt(pos(p, 56, 60))) l.fel << u"post %1: 56-60"_s.arg(i + 1);
        // Looks at the raw fields, because the trimmed copies no longer show which side the
        // padding was on. A wholly blank field is reported as well.
        if (pos(p, 13, 37).endsWith(' ') || pos(p, 61, 80).endsWith(' '))
            l.fel << u"post %1: inte högerställd"_s.arg(i + 1);
        // The amount carries no sign of its own; the record type gives it. 000000050000 in a
        // record 17 becomes -50000.
        b.ore = belopp.toLongLong() * (b.kod == "17" ? -1 : 1);
        l.betalningar << b;
    }
    const QByteArray& slut = l.poster.last();
    if (pos(slut, 1, 2) != "29") l.fel << u"sista posten är inte 29"_s;
    if (pos(slut, 3, 12) != l.avsandare) l.fel << u"29: avsändaren skiljer sig från 11"_s;
    if (!siffror(pos(slut, 13, 20)) || !siffror(pos(slut, 21, 32))) l.fel << u"29: antal eller summa"_s;
    l.antal = pos(slut, 13, 20).toLongLong();
    // The sign of the total stands after its digits, and a space means zero or more.
    const QByteArray tecken = pos(slut, 33, 33);
    if (tecken != "-" && tecken != " ") l.fel << u"29: tecken"_s;
    l.total = pos(slut, 21, 32).toLongLong() * (tecken == "-" ? -1 : 1);
    if (!blankt(pos(slut, 34, 80))) l.fel << u"29: 34-80"_s;
    // Added up from the signed rows, so that the closing record is tested against the payments and
    // not against itself.
    long long summa = 0;
    for (const Lastpost& b : l.betalningar)
        summa += b.ore;
    // Only the payment and credit records are counted, not the opening, heading and closing ones.
    if (l.antal != l.betalningar.size()) l.fel << u"29: antalet stämmer inte"_s;
    if (l.total != summa) l.fel << u"29: summan stämmer inte med posterna"_s;
    return l;
}

// Reads the postal giro layout of 100 bytes: opening record 0, sender 2, payments 53 and credits
// 63, closing record 7. The Girolink number of the opening record must return in the sender and
// closing records, and the sender's giro in the closing one.
Lastfil laspostgiro(const QByteArray& fil) {
    Lastfil l;
    l.poster = poster(fil, 100, l.fel);
    if (l.poster.size() < 3) {
        l.fel << u"för få poster"_s;
        return l;
    }
    const QByteArray& oppning = l.poster[0];
    if (pos(oppning, 1, 1) != "0" || pos(oppning, 13, 13) != "1" || !blankt(pos(oppning, 14, 100)))
        l.fel << u"öppningsposten 0"_s;
    l.girolink = pos(oppning, 2, 6);
    l.datum = pos(oppning, 7, 12);
    const QByteArray& avs = l.poster[1];
    if (pos(avs, 1, 1) != "2" || pos(avs, 2, 6) != l.girolink || !blankt(pos(avs, 17, 18)) ||
        !blankt(pos(avs, 35, 100)))
        l.fel << u"avsändarposten 2"_s;
    l.avsandare = pos(avs, 7, 16);
    l.namn = pos(avs, 19, 34);
    for (qsizetype i = 2; i + 1 < l.poster.size(); ++i) {
        const QByteArray& p = l.poster[i];
        Lastpost b;
        b.kod = pos(p, 1, 2);
        if (b.kod != "53" && b.kod != "63") l.fel << u"post %1 är av typen %2"_s.arg(i + 1).arg(b.kod);
        if (!blankt(pos(p, 3, 7)) || !blankt(pos(p, 68, 100))) l.fel << u"post %1: blanka fält"_s.arg(i + 1);
        b.giro = pos(p, 8, 17);
        // The giro is right-aligned with spaces here, so it is trimmed before the digit test and
        // its last byte must not be blank. A blank field fails both.
        if (!siffror(b.giro.trimmed()) || b.giro.endsWith(' ')) l.fel << u"post %1: giro"_s.arg(i + 1);
        b.fakturanr = pos(p, 18, 44);
        // The invoice number is left-aligned, unlike in the bank giro file. This must be tested
        // before the trimming below removes the leading space.
        if (b.fakturanr.startsWith(' ')) l.fel << u"post %1: inte vänsterställd"_s.arg(i + 1);
        b.fakturanr = b.fakturanr.trimmed();
        // Eleven digits, one fewer than in the bank giro file, so the largest amount a row can
        // hold differs between the two.
        const QByteArray belopp = pos(p, 45, 55);
        if (!siffror(belopp)) l.fel << u"post %1: belopp"_s.arg(i + 1);
        b.datum = pos(p, 56, 61);
        b.datum2 = pos(p, 62, 67);
        // A payment leaves the second date blank; a credit must repeat the first date in it.
        if (b.kod == "53" ? !blankt(b.datum2) : b.datum2 != b.datum) l.fel << u"post %1: 62-67"_s.arg(i + 1);
        b.ore = belopp.toLongLong() * (b.kod == "63" ? -1 : 1);
        l.betalningar << b;
    }
    const QByteArray& slut = l.poster.last();
    if (pos(slut, 1, 1) != "7" || pos(slut, 2, 6) != l.girolink || pos(slut, 7, 16) != l.avsandare ||
        !blankt(pos(slut, 17, 18)) || !blankt(pos(slut, 32, 100)))
        l.fel << u"slutposten 7"_s;
    const QByteArray tecken = pos(slut, 31, 31);
    // Unlike the bank giro file, a total of zero or more has a written plus sign.
    if (tecken != "+" && tecken != "-") l.fel << u"7: tecken"_s;
    if (!siffror(pos(slut, 19, 30))) l.fel << u"7: summa"_s;
    l.total = pos(slut, 19, 30).toLongLong() * (tecken == "-" ? -1 : 1);
    long long summa = 0;
    for (const Lastpost& b : l.betalningar)
        summa += b.ore;
    if (l.total != summa) l.fel << u"7: summan stämmer inte med posterna"_s;
    return l;
}

// ---------------------------------------------------------------- the rows

Levresrad rad(const char* levresnr, const char* levnamn, const char* fakturanr, const char* forfallo,
              const char* belopp, const char* bankgiro, const char* postgiro, const char* status = "X") {
    Levresrad r;
    r.levresnummer = QString::fromUtf8(levresnr);
    r.levnamn = QString::fromUtf8(levnamn);
    r.fakturanummer = QString::fromUtf8(fakturanr);
    r.forfallodatum = QString::fromUtf8(forfallo);
    // The amount is text with a decimal comma, as in "987,50", so the cases can hold more than two
    // decimals without passing through a double.
    r.belopp = Money::franText(QString::fromUtf8(belopp));
    r.bankgiro = QString::fromUtf8(bankgiro);
    r.postgiro = QString::fromUtf8(postgiro);
    r.status = QString::fromUtf8(status);
    r.valuta = u"SEK"_s;
    return r;
}

// Two invoices and a credit to two suppliers, with a row left unmarked and one marked with a small x,
// which are not paid.
QList<Levresrad> korning() {
    // Only the rows marked with a capital X count: 98750 + 150000 - 50000 = 198750 öre, the total
    // both files must show. The giro numbers are written with differing spaces and hyphens so that
    // the cleaning is tested too.
    return {rad("2010-0001", "Alm", "A-17", "2010-06-10", "987,50", "5555 - 1234", "45 67 8-9"),
            rad("2010-0004", "Alm", "A-18", "2010-06-11", "10", "5555-1234", "456789", ""),
            rad("2010-0002", "Berg AB", "4711", "2010-06-15", "1500", "123-4567", "9 87 65-4"),
            rad("2010-0005", "Berg AB", "4712", "2010-06-15", "20", "123-4567", "987654", "x"),
            rad("2010-0003", "Berg AB", "K12", "2010-06-01", "-500", "123-4567", "9 87 65-4")};
}

// The sender's giro number, whether to pay at once, and the working date.
Bankgiroavsandare bgAvsandare(bool genast = false) {
    return {u"5050-1055"_s, genast, u"2010-06-18"_s};
}
// The company name is 17 characters, one more than the field holds, so the cut is tested along
// with the upper case.
Postgiroavsandare pgAvsandare() {
    return {u"12 34 56-7"_s, u"12345"_s, u"Färg och tapet AB"_s, u"2010-06-18"_s};
}

TEST(Tabortblankochbind, TarBortForstaBindestrecketOchVarjeBlanksteg) {
    // Only the first hyphen goes: "1-2-3" gives "12-3" and "5050--1" gives "5050-1". Letters are
    // left in place, for the file functions to refuse.
    const std::pair<const char*, const char*> fall[] = {
        {"5050-1055", "50501055"},
        {"505 0-1055", "50501055"},
        {"1-2-3", "12-3"},
        {" 12 34 ", "1234"},
        {"", ""},
        {"-", ""},
        {"12a-4", "12a4"},
        {"5050--1", "5050-1"},
    };
    for (const auto& [in, ut] : fall) {
        // A variable of its own, since the function changes its argument as well as returning the
        // result.
        QString giro = QString::fromUtf8(in);
        EXPECT_EQ(tabortblankochbind(giro), QString::fromUtf8(ut)) << in;
        EXPECT_EQ(giro, QString::fromUtf8(ut)) << in; // the argument is left cleaned
    }
}

TEST(Bankgirofil, TvaFakturorOchEnKreditTillTvaLeverantorerByteForByte) {
    const Betalfildata d = bankgirofil(bgAvsandare(), korning());
    ASSERT_TRUE(d.ok()) << d.fel.join(u'\n').toStdString();
    // The fixture pins down each byte; the reader below then shows that those bytes mean the right
    // payments.
    EXPECT_EQ(d.data, fixtur(u"BGCDATA.LBS"_s));

    const Lastfil l = lasbankgiro(d.data);
    EXPECT_TRUE(l.fel.isEmpty()) << l.fel.join(u", "_s).toStdString();
    // The cleaned number has eight digits and is filled out with zeros to ten.
    EXPECT_EQ(l.avsandare, "0050501055");
    EXPECT_EQ(l.datum, "100618");
    EXPECT_FALSE(l.genast);
    ASSERT_EQ(l.betalningar.size(), 3);
    EXPECT_EQ(l.betalningar[0].giro, "0055551234");
    EXPECT_EQ(l.betalningar[0].fakturanr, "A-17");
    EXPECT_EQ(l.betalningar[0].ore, 98750);
    EXPECT_EQ(l.betalningar[0].datum, "100610");
    EXPECT_EQ(l.betalningar[0].levresnr, "2010-0001");
    EXPECT_EQ(l.betalningar[2].kod, "17");
    EXPECT_EQ(l.betalningar[2].ore, -50000);
    EXPECT_EQ(l.betalningar[2].datum, "100601"); // the credit's own due date
    EXPECT_EQ(l.antal, 3);
    EXPECT_EQ(l.total, 198750);
}

TEST(Postgirofil, TvaFakturorOchEnKreditTillTvaLeverantorerByteForByte) {
    const Betalfildata d = postgirofil(pgAvsandare(), korning());
    ASSERT_TRUE(d.ok()) << d.fel.join(u'\n').toStdString();
    EXPECT_EQ(d.data, fixtur(u"FAKTURA.BET"_s));

    const Lastfil l = laspostgiro(d.data);
    EXPECT_TRUE(l.fel.isEmpty()) << l.fel.join(u", "_s).toStdString();
    EXPECT_EQ(l.girolink, "12345");
    // The same kind of number as in the bank giro file, but filled out to ten with spaces.
    EXPECT_EQ(l.avsandare, "   1234567");
    EXPECT_EQ(l.namn, QByteArray("F\xc4RG OCH TAPET A")); // cut to 16, then upper case, in Windows-1252
    ASSERT_EQ(l.betalningar.size(), 3);
    EXPECT_EQ(l.betalningar[0].giro, "    456789");
    EXPECT_EQ(l.betalningar[0].ore, 98750);
    EXPECT_EQ(l.betalningar[1].fakturanr, "4711");
    EXPECT_EQ(l.betalningar[2].kod, "63");
    // The credit fell due on 2010-06-01 but is dated the working day here, whereas the bank giro
    // file keeps its due date.
    EXPECT_EQ(l.betalningar[2].datum2, "100618");
    EXPECT_EQ(l.total, 198750);
}

// The reader itself finds a file that breaks the layout: an amount that no longer adds up to the total, a
// record a character short, and a lost CR.
TEST(Betalfiler, LasarenHittarFilerSomBryterMotLayouten) {
    for (const auto& [namn, las] :
         {std::pair{u"BGCDATA.LBS"_s, &lasbankgiro}, std::pair{u"FAKTURA.BET"_s, &laspostgiro}}) {
        const QByteArray hel = fixtur(namn);
        // The whole file must pass first, or the faults found in the altered copies would prove
        // nothing.
        EXPECT_TRUE(las(hel).fel.isEmpty()) << namn.toStdString();
        // Steps past three line ends, so this is where the fourth record begins: the second
        // payment, after two leading records and the first payment.
        const qsizetype tredje = hel.indexOf("\r\n", hel.indexOf("\r\n", hel.indexOf("\r\n") + 2) + 2) + 2;
        QByteArray belopp = hel;
        // The amounts begin at offset 37 and 44 of the record, so both choices hit the last digit
        // but one.
        const qsizetype i = namn.startsWith(u'B') ? tredje + 47 : tredje + 53; // a digit of its amount
        // The new byte is still a digit and differs from the old, so the field stays well formed
        // and only the total can reveal the change.
        belopp[i] = belopp[i] == '0' ? '1' : '0';
        EXPECT_FALSE(las(belopp).fel.isEmpty()) << namn.toStdString();
        QByteArray kort = hel;
        kort.remove(tredje + 10, 1);
        EXPECT_FALSE(las(kort).fel.isEmpty()) << namn.toStdString();
        QByteArray utanCR = hel;
        // Takes the CR that ends the record before. Its lone LF then joins two records into one,
        // 161 bytes wide in the bank giro file and 201 in the postal one.
        utanCR.remove(tredje - 2, 1);
        EXPECT_FALSE(las(utanCR).fel.isEmpty()) << namn.toStdString();
    }
}

TEST(Bankgirofil, TelebankgiroBetalarGenastOchKrediterarVidArsskiftet) {
    const Lastfil l = lasbankgiro(bankgirofil(bgAvsandare(true), korning()).data);
    EXPECT_TRUE(l.fel.isEmpty()) << l.fel.join(u", "_s).toStdString();
    EXPECT_TRUE(l.genast);
    ASSERT_EQ(l.betalningar.size(), 3);
    // When paying at once, payments have a blank date, while a credit still needs one and gets 30
    // December instead of its due date.
    EXPECT_EQ(l.betalningar[0].datum, "      ");
    EXPECT_EQ(l.betalningar[2].datum, "101230");
}

TEST(Betalfiler, UtanMarkeradeRaderOchMedMerKreditAnBetalning) {
    // The empty status leaves the row out. A run with nothing marked still gives a complete file
    // of three records and no error.
    const QList<Levresrad> ingen{rad("1", "Alm", "A", "2010-06-10", "10", "5050-1055", "1234", "")};
    Lastfil bg = lasbankgiro(bankgirofil(bgAvsandare(), ingen).data);
    EXPECT_TRUE(bg.fel.isEmpty()) << bg.fel.join(u", "_s).toStdString();
    EXPECT_EQ(bg.poster.size(), 3);
    // Eight digits of count, twelve of total and the sign, which is a space for zero.
    EXPECT_EQ(pos(bg.poster[2], 13, 33), "00000000000000000000 ");
    Lastfil pg = laspostgiro(postgirofil(pgAvsandare(), ingen).data);
    EXPECT_TRUE(pg.fel.isEmpty()) << pg.fel.join(u", "_s).toStdString();
    EXPECT_EQ(pg.poster.size(), 3);
    EXPECT_EQ(pos(pg.poster[2], 19, 31), "000000000000+");

    // Credits larger than the payments, and an invoice of nothing, which is still a payment.
    const QList<Levresrad> kredit{rad("1", "Alm", "A", "2010-06-10", "100,004", "5050-1055", "1234"),
                                  rad("2", "Alm", "K", "2010-06-10", "-250,005", "5050-1055", "1234"),
                                  rad("3", "Alm", "N", "2010-06-10", "0", "5050-1055", "1234")};
    bg = lasbankgiro(bankgirofil(bgAvsandare(), kredit).data);
    EXPECT_TRUE(bg.fel.isEmpty()) << bg.fel.join(u", "_s).toStdString();
    // Each row is rounded before the adding: 10000 - 25001 + 0 = -15001. Rounding the exact sum of
    // -150,001 would give -15000 and no longer agree with the rows.
    EXPECT_EQ(pos(bg.poster.last(), 13, 33), "00000003000000015001-");
    EXPECT_EQ(bg.betalningar[1].ore, -25001); // rounded to whole öre, halves away from zero
    // Only an amount below zero makes a credit record.
    EXPECT_EQ(bg.betalningar[2].kod, "14");
    pg = laspostgiro(postgirofil(pgAvsandare(), kredit).data);
    EXPECT_TRUE(pg.fel.isEmpty()) << pg.fel.join(u", "_s).toStdString();
    EXPECT_EQ(pos(pg.poster.last(), 19, 31), "000000015001-");
    EXPECT_EQ(pg.betalningar[2].kod, "53");
}

TEST(Betalfiler, VardenSomInteRymsGerIngenFilUtanFelen) {
    struct Fall {
        const char* vad;
        Levresrad r;
        const char* bgfel; // nullptr: the bank giro file takes it
        const char* pgfel;
    };
    // The lengths on both sides of the two limits for an invoice number: 25 in the bank giro file
    // and 27 in the postal one.
    const std::string lang25(25, 'F'), lang26(26, 'F'), lang27(27, 'F'), lang28(28, 'F');
    // Each row has one odd value and otherwise short valid ones, so a refusal can be traced to it.
    // Leading zeros do not count towards the ten giro digits. 9999999999,99 is twelve digits in
    // öre, which fits the bank giro file but not the eleven of the postal one.
    const Fall fall[] = {
        {"bokstav i giro", rad("1", "Alm", "A", "2010-06-10", "1", "5050-1O55", "12a4"), "bankgironumret",
         "postgironumret"},
        {"tomt giro", rad("1", "Alm", "A", "2010-06-10", "1", " - ", ""), "bankgironumret", "postgironumret"},
        {"elva siffror", rad("1", "Alm", "A", "2010-06-10", "1", "123456-78901", "12345678901"),
         "bankgironumret", "postgironumret"},
        {"nollor först", rad("1", "Alm", "A", "2010-06-10", "1", "000123456789", "0123456789"), nullptr,
         nullptr},
        {"25 tecken", rad("1", "Alm", lang25.c_str(), "2010-06-10", "1", "1", "1"), nullptr, nullptr},
        {"26 tecken", rad("1", "Alm", lang26.c_str(), "2010-06-10", "1", "1", "1"), "fakturanumret", nullptr},
        {"27 tecken", rad("1", "Alm", lang27.c_str(), "2010-06-10", "1", "1", "1"), "fakturanumret", nullptr},
        {"28 tecken", rad("1", "Alm", lang28.c_str(), "2010-06-10", "1", "1", "1"), "fakturanumret",
         "fakturanumret"},
        {"radbrytning", rad("1", "Alm", "A\r\nB", "2010-06-10", "1", "1", "1"), "styrtecken", "styrtecken"},
        {"utanför teckentabellen", rad("1", "Alm", "Ł-1", "2010-06-10", "1", "1", "1"), "inte kan skrivas",
         "inte kan skrivas"},
        {"levresnummer 21", rad("123456789012345678901", "Alm", "A", "2010-06-10", "1", "1", "1"),
         "levresnumret", nullptr},
        {"förfallodatum", rad("1", "Alm", "A", "", "1", "1", "1"), "förfallodatumet", nullptr},
        {"12 siffror i öre", rad("1", "Alm", "A", "2010-06-10", "9999999999,99", "1", "1"), nullptr,
         "beloppet"},
        {"13 siffror i öre", rad("1", "Alm", "A", "2010-06-10", "-10000000000", "1", "1"), "beloppet",
         "beloppet"},
    };
    for (const Fall& f : fall) {
        const Betalfildata bg = bankgirofil(bgAvsandare(), {f.r});
        const Betalfildata pg = postgirofil(pgAvsandare(), {f.r});
        // Both files are made from the same row, since a value can be too long for one and fit the
        // other, or not be written there at all.
        for (const auto& [d, vantat] : {std::pair{bg, f.bgfel}, std::pair{pg, f.pgfel}}) {
            if (!vantat) {
                EXPECT_TRUE(d.ok()) << f.vad << ": " << d.fel.join(u'\n').toStdString();
                continue;
            }
            // A single faulty row withholds the whole file, so a partly filled one is not handed
            // over.
            EXPECT_TRUE(d.data.isEmpty()) << f.vad;
            // Exactly one message per faulty row and file; ASSERT, because fel[0] is read next.
            ASSERT_EQ(d.fel.size(), 1) << f.vad << ": " << d.fel.join(u'\n').toStdString();
            // The message opens with the levresnr and supplier name, so the user can find the row.
            // The second form is for the case whose levresnr is itself too long.
            EXPECT_TRUE(d.fel[0].startsWith(u"1 Alm: "_s) ||
                        d.fel[0].startsWith(u"123456789012345678901 Alm"_s))
                << d.fel[0].toStdString();
            EXPECT_TRUE(d.fel[0].contains(QString::fromUtf8(vantat)))
                << f.vad << ": " << d.fel[0].toStdString();
        }
    }
    // A text too long for its field is named with its length and the room, as every file to an outside
    // system names it.
    EXPECT_EQ(bankgirofil(bgAvsandare(), {rad("1", "Alm", lang26.c_str(), "2010-06-10", "1", "1", "1")}).fel,
              QStringList{u"1 Alm: fakturanumret \""_s + QString::fromStdString(lang26) +
                          u"\" har 26 tecken; betalfilen rymmer högst 25."_s});
    // A due date the file does not write when paying at once is not needed.
    EXPECT_TRUE(bankgirofil(bgAvsandare(true), {rad("1", "Alm", "A", "", "1", "1", "1")}).ok());
    // Totals that pass twelve digits with rows that each fit.
    const Levresrad stor = rad("1", "Alm", "A", "2010-06-10", "6000000000", "1", "1");
    // Each row is 600000000000 öre, twelve digits, but two make 1200000000000, which is thirteen.
    EXPECT_EQ(bankgirofil(bgAvsandare(), {stor, stor}).fel,
              QStringList{u"Summan av betalningarna ryms inte i betalfilen (högst 12 siffror i öre)."_s});
    // Eleven is the fewest that overflow: each row is 99999999999 öre, so ten make 999999999990,
    // still twelve digits, and eleven make 1099999999989.
    const QList<Levresrad> elva(11, rad("1", "Alm", "A", "2010-06-10", "999999999,99", "1", "1"));
    EXPECT_EQ(postgirofil(pgAvsandare(), elva).fel,
              QStringList{u"Summan av betalningarna ryms inte i betalfilen (högst 12 siffror i öre)."_s});
}

TEST(Betalfiler, ForetagetsUppgifterGranskas) {
    const QList<Levresrad> en{rad("1", "Alm", "A", "2010-06-10", "1", "1", "1")};
    Bankgiroavsandare bg = bgAvsandare();
    // Two faults at once, a giro without digits and a month 13, to show that the checking goes on
    // after the first and reports both.
    bg.bankgiro = u"saknas"_s;
    bg.arbetsdatum = u"2010-13-01"_s;
    const Betalfildata b = bankgirofil(bg, en);
    EXPECT_EQ(b.fel.size(), 2) << b.fel.join(u'\n').toStdString();
    EXPECT_TRUE(b.data.isEmpty());

    // The Girolink number is tried one character short and one too long, then a name starting with
    // a letter Windows-1252 lacks, then an empty giro. Each must give one message only.
    const std::pair<Postgiroavsandare, const char*> fall[] = {
        {{u"1234"_s, u"1234"_s, u"Firma"_s, u"2010-06-18"_s}, "Girolinknumret \"1234\" ska vara 5 tecken"},
        {{u"1234"_s, u"123456"_s, u"Firma"_s, u"2010-06-18"_s}, "Girolinknumret"},
        {{u"1234"_s, u"12345"_s, u"Łódź farby"_s, u"2010-06-18"_s}, "Företagsnamnet"},
        {{u""_s, u"12345"_s, u"Firma"_s, u"2010-06-18"_s}, "Företagets postgironummer"},
    };
    for (const auto& [a, vantat] : fall) {
        const Betalfildata p = postgirofil(a, en);
        ASSERT_EQ(p.fel.size(), 1) << vantat << ": " << p.fel.join(u'\n').toStdString();
        EXPECT_TRUE(p.fel[0].contains(QString::fromUtf8(vantat))) << p.fel[0].toStdString();
    }
    // Only the sixteen characters written count: a name cut before a character the file lacks is fine,
    // and a short name is padded.
    Postgiroavsandare a = pgAvsandare();
    // The first sixteen characters end with "Åre", so the Ł after it is cut away before the
    // character check could refuse it.
    a.firmanamn = u"Färghandel i Åre Łódź"_s;
    EXPECT_EQ(pos(laspostgiro(postgirofil(a, en).data).poster[1], 19, 34),
              QByteArray("F\xc4RGHANDEL I \xc5RE"));
    a.firmanamn = u"Färgbolag"_s;
    // Nine characters and seven spaces fill the sixteen positions, which keeps the record at its
    // full width.
    EXPECT_EQ(pos(laspostgiro(postgirofil(a, en).data).poster[1], 19, 34), QByteArray("F\xc4RGBOLAG       "));
}

} // namespace
