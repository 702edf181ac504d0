// The supplier payment run without its window: the check against the open ledger, the payment file in its
// folder, and each invoice booked and archived whole or not at all, once, also when two workstations pay it
// at the same moment.
#include "arbetsplatser.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "levmiljo.h"
#include "suppliers/levresbetalning.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <barrier>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LevresbetalningDb : public LevDb {
protected:
    // Four invoices for three suppliers. The run date is 2010-06-18, so three are due and
    // 2010-0009, due on 1 July, is not. 2010-0003 is a credit note with a negative amount.
    // giroforetag() comes first and gives the company the giro details that the payment file and
    // the accounts need.
    void SetUp() override {
        LevDb::SetUp();
        giroforetag();
        levres(u"2010-0001"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-10"_s, 987.5, u"5555-1234"_s,
               u"456789"_s);
        levres(u"2010-0002"_s, u"Berg AB"_s, u"2010-05-02"_s, u"2010-06-15"_s, 1500, u"123-4567"_s,
               u"987654"_s);
        levres(u"2010-0003"_s, u"Berg AB"_s, u"2010-05-03"_s, u"2010-06-01"_s, -500, u"123-4567"_s,
               u"987654"_s);
        levres(u"2010-0009"_s, u"Ceder"_s, u"2010-05-03"_s, u"2010-07-01"_s, 70, u"123-4567"_s, u"987654"_s);
    }
    // The rows of a listing, as the window hands them to the run.
    QList<Levresrad> lista(Levresurval u = Levresurval::Bankgiro, const QString& t = u"2010-06-18"_s) {
        // levresurval makes the selection up to the date and returns an empty text when it
        // succeeds; levresrader then reads the selection back. The rows are a copy from that
        // moment, so the ledger can change behind them, which several tests make use of.
        EXPECT_EQ(levresurval(s(), u, t, false), QString());
        return levresrader(s(), Levresordning::Tillagd);
    }
    // The columns of a booking order that differ between rows. Date and KS are the same throughout
    // and are checked while reading.
    struct Bokrad {
        QString konto;
        Money belopp;
        QString text, id;
    };
    // Reads the payment bookings of the session's client. The query has no ORDER BY, so callers
    // must find rows by content and not by position.
    QList<Bokrad> bokorder() {
        const Resultat r = serverlasning(
            s(), u"SELECT * FROM Bokorder WHERE clientid = ? AND Verifnamn = 'Levresbet'"_s, {s().klientid});
        QList<Bokrad> b;
        for (int i = 0; i < r.antal(); ++i) {
            EXPECT_EQ(r.text(i, u"Datum"_s), u"2010-06-18"_s);
            EXPECT_EQ(r.text(i, u"KS"_s), QString());
            b.append({r.text(i, u"Kontonummer"_s), r.belopp(i, u"Belopp"_s), r.text(i, u"Text"_s),
                      r.text(i, u"ID"_s)});
        }
        return b;
    }
    // Runs SQL straight on the database, past the payment code. The tests use it to play another
    // workstation that changes the ledger.
    void kor(const QString& sql) { miljo->kor(sql); }
    // Sets one key in the installation file. The file is read first and written back whole, so its
    // other settings are kept. The ASSERT leaves this helper alone and does not stop the test that
    // called it.
    void installera(const QString& nyckel, const QString& varde) {
        const QString vag = Installation(s().programkatalog).filvag();
        Installningsfil f = Installningsfil::las(vag);
        f.satt(nyckel, varde);
        ASSERT_TRUE(f.skriv(vag, true));
    }
};

// Bank giro and manual payments use the company's own account, and postal giro uses 1920. An
// account number of three digits is not used and gives 1940 instead.
TEST_F(LevresbetalningDb, BetalkontotFoljerBetalsattet) {
    EXPECT_EQ(betalkonto(s(), Betalsatt::Bankgiro), u"1930"_s);
    EXPECT_EQ(betalkonto(s(), Betalsatt::Manuell), u"1930"_s);
    EXPECT_EQ(betalkonto(s(), Betalsatt::Postgiro), u"1920"_s);
    s().ftgbankkonteringsnr = u"193"_s;
    EXPECT_EQ(betalkonto(s(), Betalsatt::Bankgiro), u"1940"_s);
    // The fallback is worked out for the call and not written back to the session.
    EXPECT_EQ(s().ftgbankkonteringsnr, u"193"_s);
    EXPECT_EQ(betalsatt(Levresurval::Manuell), Betalsatt::Manuell);
    // A selection by number says nothing about how to pay, so it has no payment method.
    EXPECT_EQ(betalsatt(Levresurval::Fromnr), std::nullopt);
}

// Takes the run through its steps in order: check the rows, write the file, book and archive,
// empty the list. The file comes before the booking, so that a file which cannot be written leaves
// the ledger untouched.
TEST_F(LevresbetalningDb, BankgiroBokforTvaRaderPerFakturaOchArkiverar) {
    const QList<Levresrad> rader = lista();
    ASSERT_EQ(rader.size(), 3);
    EXPECT_EQ(kontrollerabetalning(s(), Betalsatt::Bankgiro, rader), QStringList());
    QString fel;
    const QString vag = skrivbetalfil(s(), Betalsatt::Bankgiro, rader, fel).filvag;
    EXPECT_EQ(fel, QString());
    EXPECT_EQ(vag, QDir(s().programkatalog).filePath(u"BGCDATA.LBS"_s));
    // Written whole and put in place: no temporary file is left beside it.
    EXPECT_EQ(QDir(s().programkatalog).entryList({u"BGCDATA*"_s}, QDir::Files),
              QStringList{u"BGCDATA.LBS"_s});
    QFile f(vag);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // Six records of 82 bytes, 492 in all. An exact size also catches a missing line end.
    EXPECT_EQ(data.size(), 6 * 82);
    // After the leading 11 comes the company's bank giro number, without its hyphen and filled out
    // to ten digits as 0050501055, and then the date as 100618.
    EXPECT_TRUE(data.startsWith("110050501055100618"));
    EXPECT_EQ(s().ftgbankgiro, u"5050-1055"_s); // the session keeps the number as stored

    EXPECT_EQ(betalamarkerade(s(), Betalsatt::Bankgiro, rader), QStringList());
    const QList<Bokrad> b = bokorder();
    ASSERT_EQ(b.size(), 6);
    // By the list (supplier name), the payment account first.
    const std::tuple<const char*, Money, const char*, const char*> vantat[] = {
        {"1930", Money::franText(u"-987,5"), "Alm", "F2010-0001"},
        {"2440", Money::franText(u"987,5"), "Alm", "F2010-0001"},
        {"1930", Money::kronor(-1500), "Berg AB", "F2010-0002"},
        {"2440", Money::kronor(1500), "Berg AB", "F2010-0002"},
        {"1930", Money::kronor(500), "Berg AB", "F2010-0003"}, // a credit note turns both signs
        {"2440", Money::kronor(-500), "Berg AB", "F2010-0003"},
    };
    // The bookings must balance: every invoice contributes its amount once with each sign, so the
    // sum is zero.
    Money summa;
    for (const Bokrad& r : b)
        summa += r.belopp;
    EXPECT_EQ(summa, Money());
    // Looks for an exact match on all four columns. One hit for each of the six, together with the
    // count of six above, leaves no room for a duplicate or an extra row.
    for (const auto& [konto, belopp, text, id] : vantat) {
        int hittade = 0;
        for (const Bokrad& r : b)
            if (r.konto == QLatin1String(konto) && r.belopp == belopp && r.text == QString::fromUtf8(text) &&
                r.id == QLatin1String(id))
                ++hittade;
        EXPECT_EQ(hittade, 1) << konto << " " << text << " " << id;
    }

    EXPECT_EQ(antal(u"Levres"_s), 1); // the invoice not yet due stays open
    // Sorted by invoice number, so row 0 is 2010-0001 and row 2 is the credit note 2010-0003.
    const Resultat a = serverlasning(s(), u"SELECT * FROM Levresarkiv WHERE clientid = ? ORDER BY Levresnr"_s,
                                     {s().klientid});
    ASSERT_EQ(a.antal(), 3);
    EXPECT_EQ(a.text(0, u"Levresnr"_s), u"2010-0001"_s);
    // The payment date is the day of the run; the invoice and due dates are copied from the
    // ledger.
    EXPECT_EQ(a.text(0, u"Betdatum"_s), u"2010-06-18"_s);
    EXPECT_EQ(a.text(0, u"Fakturadatum"_s), u"2010-05-01"_s);
    EXPECT_EQ(a.text(0, u"Forfallodatum"_s), u"2010-06-10"_s);
    EXPECT_EQ(a.text(0, u"bankgiro"_s), u"5555-1234"_s);
    EXPECT_EQ(a.text(0, u"Ort"_s), u"Ort Alm"_s);
    EXPECT_EQ(a.text(0, u"Valuta"_s), u"SEK"_s);
    EXPECT_EQ(a.text(0, u"Adress1"_s), QString()); // null in the ledger: an empty text
    // An empty and a null QString compare equal, so the check above cannot tell them apart. The
    // raw value has to be asked for null.
    EXPECT_FALSE(a.varde(0, u"Adress1"_s).isNull());
    // The archive keeps the sign of the credit note; it is just the booking rows that turn it.
    EXPECT_EQ(a.belopp(2, u"Fakturabelopp"_s), Money::kronor(-500));
    EXPECT_EQ(a.belopp(2, u"Orgbelopp"_s), Money::kronor(-500));
    // These columns get no value when an invoice is archived and stay null, unlike the texts
    // copied from the ledger.
    for (const char* k : {"Betid", "Kreditdagar", "Komment", "Status"})
        EXPECT_TRUE(a.varde(0, QLatin1String(k)).isNull()) << k;

    tomlevres(s());
    // tomlevres empties the session's selection, so the paid rows cannot be taken from it for
    // another run.
    EXPECT_TRUE(levresrader(s(), Levresordning::Tillagd).isEmpty());
}

// The same three invoices have postal giro numbers as well, so they can be paid that way, and the
// bank side is then booked on 1920.
TEST_F(LevresbetalningDb, PostgiroPa1920OchManuellUtanFil) {
    QList<Levresrad> rader = lista(Levresurval::Postgiro);
    ASSERT_EQ(rader.size(), 3);
    QString fel;
    EXPECT_EQ(QFileInfo(skrivbetalfil(s(), Betalsatt::Postgiro, rader, fel).filvag).fileName(),
              u"FAKTURA.BET"_s);
    EXPECT_EQ(betalamarkerade(s(), Betalsatt::Postgiro, rader), QStringList());
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 1920"_s), 3);
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 2440"_s), 3);

    levres(u"2010-0010"_s, u"Dal"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10); // no giro number
    // An empty account number falls back to 1940 too, as the booking below shows.
    s().ftgbankkonteringsnr = QString();
    rader = lista(Levresurval::Manuell);
    // The three invoices from the first run are archived and 2010-0009 is not yet due, so the new
    // one stands alone. It has no giro number, and a manual payment does not need one.
    ASSERT_EQ(rader.size(), 1);
    EXPECT_EQ(kontrollerabetalning(s(), Betalsatt::Manuell, rader), QStringList());
    EXPECT_EQ(betalamarkerade(s(), Betalsatt::Manuell, rader), QStringList());
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 1940 AND ID = 'F2010-0010'"_s), 1);
    // A manual payment writes no file, so it has no file name and its question leaves out the
    // sentence about the folder.
    EXPECT_EQ(betalfilnamn(Betalsatt::Manuell), QString());
    EXPECT_EQ(godkannandefraga(Betalsatt::Manuell, s().programkatalog), u"\nGodkänns betalningen ?"_s);
    EXPECT_EQ(
        godkannandefraga(Betalsatt::Postgiro, u"/x/y"_s),
        u"En postgiro betalfil som heter 'FAKTURA.BET' har lagts i mappen /x/y\nGodkänns betalningen ?"_s);
}

// The list may be old when the user pays. The check therefore compares every marked row with the
// ledger as it is now, and returns one message for each fault instead of stopping at the first.
TEST_F(LevresbetalningDb, KontrollenTarBaraOppnaFakturorIKronorSomFortfarandeStammer) {
    QList<Levresrad> rader = lista(Levresurval::Manuell);
    ASSERT_EQ(rader.size(), 3);
    // Paid at another workstation, registered twice, and changed, since the listing.
    kor(u"DELETE FROM Levres WHERE Levresnr = '2010-0001'"_s);
    levres(u"2010-0002"_s, u"Berg AB"_s, u"2010-05-02"_s, u"2010-06-15"_s, 1500);
    kor(u"UPDATE Levres SET Fakturabelopp = -400 WHERE Levresnr = '2010-0003'"_s);
    QStringList fel = kontrollerabetalning(s(), Betalsatt::Manuell, rader);
    // Every message begins with its invoice number, so sorting gives a fixed order to compare
    // against.
    fel.sort();
    ASSERT_EQ(fel.size(), 3) << fel.join(u'\n').toStdString();
    EXPECT_TRUE(fel[0].startsWith(u"2010-0001 Alm: finns inte längre bland de obetalda"_s))
        << fel[0].toStdString();
    EXPECT_TRUE(fel[1].startsWith(u"2010-0002 Berg AB: finns 2 gånger"_s)) << fel[1].toStdString();
    EXPECT_TRUE(fel[2].contains(u"-400,00 i reskontran men -500,00 i listan"_s)) << fel[2].toStdString();
    // An unmarked row is not looked at.
    for (Levresrad& r : rader)
        r.status = QString();
    // The same three rows are still wrong in the ledger. Clearing their status unmarks them, and
    // an unmarked row is not paid, so it has no faults to report.
    EXPECT_EQ(kontrollerabetalning(s(), Betalsatt::Manuell, rader), QStringList());

    // Another currency only for a manual payment; an empty one is kronor. The file's faults come too.
    kor(u"DELETE FROM Levres"_s);
    levres(u"1"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, u"5555-1234"_s);
    levres(u"2"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, u"5555-1234"_s);
    // The letter in the bank giro number makes this invoice impossible to write to a file.
    levres(u"3"_s, u"Dal"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, u"5555-12x4"_s);
    kor(u"UPDATE Levres SET Valuta = 'EUR' WHERE Levresnr = '1'"_s);
    kor(u"UPDATE Levres SET Valuta = NULL WHERE Levresnr = '2'"_s);
    rader = lista(Levresurval::Bankgiro);
    fel = kontrollerabetalning(s(), Betalsatt::Bankgiro, rader);
    // Invoice 1 fails on its currency and invoice 3 on its number. Invoice 2 has a null currency,
    // which counts as kronor, and passes.
    ASSERT_EQ(fel.size(), 2) << fel.join(u'\n').toStdString();
    EXPECT_EQ(fel[0],
              u"1 Alm: fakturan är i EUR; bara fakturor i SEK kan betalas med bankgiro eller postgiro."_s);
    EXPECT_TRUE(fel[1].startsWith(u"3 Dal: bankgironumret \"5555-12x4\""_s)) << fel[1].toStdString();
    // Paid by hand, neither the currency nor the giro number matters, so the same rows pass.
    EXPECT_EQ(kontrollerabetalning(s(), Betalsatt::Manuell, rader), QStringList());
    QString f;
    // skrivbetalfil makes the check of the numbers itself and does not rely on the caller having
    // done it. One bad row means no file at all, not a file without that row.
    EXPECT_EQ(skrivbetalfil(s(), Betalsatt::Bankgiro, rader, f).filvag, QString());
    EXPECT_TRUE(f.contains(u"3 Dal: bankgironumret"_s));
    EXPECT_FALSE(QFile::exists(QDir(s().programkatalog).filePath(u"BGCDATA.LBS"_s)));

    // An account the booking orders cannot hold stops the run before anything is written.
    s().ftgbankkonteringsnr = u"1940123"_s;
    // Seven digits are too many for the account column. The fault concerns the whole run, so it is
    // reported once and not once for each of the three invoices.
    fel = kontrollerabetalning(s(), Betalsatt::Manuell, rader);
    ASSERT_EQ(fel.size(), 1);
    EXPECT_TRUE(fel[0].startsWith(u"Betalkontot \"1940123\" kan inte bokföras"_s));
    // The session still holds the bad account, but postal giro books on 1920 and is not affected
    // by it. An empty list of rows is accepted.
    EXPECT_EQ(kontrollerabetalning(s(), Betalsatt::Postgiro, {}), QStringList());
}

// The ledger can also change between the check and the payment. The payment therefore counts the
// rows of each invoice again and pays it just when there is exactly one.
TEST_F(LevresbetalningDb, EnFakturaSomInteFinnsExaktEnGangBetalasInte) {
    const QList<Levresrad> rader = lista(Levresurval::Manuell);
    ASSERT_EQ(rader.size(), 3);
    // Registered twice since the check: deleting both would lose one of them.
    levres(u"2010-0002"_s, u"Berg AB"_s, u"2010-05-02"_s, u"2010-06-15"_s, 1500);
    kor(u"DELETE FROM Levres WHERE Levresnr = '2010-0001'"_s);
    // The returned list holds the invoices that were not paid, with the reason. Those that can be
    // paid go through all the same, so a refusal does not stop the run.
    QStringList ej = betalamarkerade(s(), Betalsatt::Manuell, rader);
    ej.sort();
    ASSERT_EQ(ej.size(), 2) << ej.join(u'\n').toStdString();
    EXPECT_TRUE(ej[0].startsWith(u"2010-0001 Alm: finns inte längre"_s));
    EXPECT_TRUE(ej[1].startsWith(u"2010-0002 Berg AB: finns 2 gånger"_s));
    // Both rows of the double registration are left for the user to sort out.
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '2010-0002'"_s), 2);
    EXPECT_EQ(antal(u"Levresarkiv"_s), 1);
    EXPECT_EQ(antal(u"Bokorder"_s), 2); // the credit note alone
    EXPECT_EQ(antal(u"Bokorder"_s, u"ID = 'F2010-0003'"_s), 2);
}

// Booking, archiving and removal from the ledger belong together for each invoice. Without the
// Bokorder table the booking fails, and the other two steps must then leave no trace.
TEST_F(LevresbetalningDb, EnBokningSomMisslyckasLamnarFakturanOppen) {
    const QList<Levresrad> rader = lista(Levresurval::Manuell);
    kor(u"DROP TABLE Bokorder"_s);
    const QStringList ej = betalamarkerade(s(), Betalsatt::Manuell, rader);
    // One message for each marked row: the run tries the next invoice after a failure instead of
    // giving up.
    EXPECT_EQ(ej.size(), 3);
    EXPECT_EQ(antal(u"Levres"_s), 4);
    EXPECT_EQ(antal(u"Levresarkiv"_s), 0);
}

// All workstations hold a list in which the invoices are open. The count of rows taken when paying
// has to settle who pays, so that no invoice is booked twice.
TEST_F(LevresbetalningDb, TvaArbetsplatserBetalarSammaFakturaEnGang) {
    const QList<Levresrad> rader = lista(Levresurval::Manuell);
    ASSERT_EQ(rader.size(), 3);
    constexpr int arbetsplatser = 4;
    // Sized before the threads start. Each one writes to its own element, so no lock is needed.
    std::vector<QStringList> ej(arbetsplatser);
    // Every workstation pays the same rows.
    const auto fel = samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje& start) {
        // Holds every workstation until all four are ready, so that the payments really overlap
        // and do not run one after another.
        start.arrive_and_wait();
        // Uses the workstation's own session; the rows are shared but just read.
        ej[std::size_t(i)] = betalamarkerade(egen, Betalsatt::Manuell, rader);
    });
    for (const QString& f : fel)
        EXPECT_EQ(f, QString());
    // Each invoice is paid by exactly one workstation; the others are told it is no longer open.
    int vagrade = 0;
    for (const QStringList& e : ej) {
        for (const QString& t : e)
            EXPECT_TRUE(t.contains(u"finns inte längre bland de obetalda"_s)) << t.toStdString();
        vagrade += int(e.size());
    }
    // Each of the three invoices is refused at three of the four workstations: 3 * 3 = 9. A
    // different sum means one was paid twice or not at all.
    EXPECT_EQ(vagrade, 3 * (arbetsplatser - 1));
    EXPECT_EQ(antal(u"Levresarkiv"_s), 3);
    // Two rows for each of the three invoices, however many workstations tried.
    EXPECT_EQ(antal(u"Bokorder"_s), 6);
    EXPECT_EQ(antal(u"Levres"_s), 1);
}

TEST_F(LevresbetalningDb, BetalfilenLaggsIMappenUrInstallningen) {
    const QList<Levresrad> rader = lista();
    // The test does not create bank/ut itself; writing the file has to make the missing folders.
    installera(u"mapp.betalfiler"_s, s().programkatalog + u"/bank/ut"_s);
    QString fel;
    EXPECT_EQ(skrivbetalfil(s(), Betalsatt::Bankgiro, rader, fel).filvag,
              s().programkatalog + u"/bank/ut/BGCDATA.LBS"_s);
    EXPECT_EQ(fel, QString());
    // A folder that cannot be made stops the run with a message.
    QFile hinder(s().programkatalog + u"/hinder"_s);
    // An ordinary file takes the name, so no folder can be made beneath it, whatever rights the
    // user has.
    ASSERT_TRUE(hinder.open(QIODevice::WriteOnly));
    hinder.close();
    installera(u"mapp.betalfiler"_s, s().programkatalog + u"/hinder/bank"_s);
    EXPECT_EQ(skrivbetalfil(s(), Betalsatt::Postgiro, rader, fel).filvag, QString());
    // The message says that nothing has been paid, because the file is written before any booking.
    EXPECT_TRUE(fel.startsWith(u"Betalfilen kan inte skrivas. Ingenting har betalats."_s))
        << fel.toStdString();
    EXPECT_TRUE(fel.contains(u"hinder"_s));
}

// A payment file that the bank has not collected holds payments already under way. The next run
// must not write over it, and a cancelled run may remove the file it wrote itself but no other.
TEST_F(LevresbetalningDb, EnBetalfilSomVantarPaBankenErsattsOchRaderasAldrig) {
    QList<Levresrad> a = lista();
    ASSERT_EQ(a.size(), 3);
    const QString bgc = QDir(s().programkatalog).filePath(u"BGCDATA.LBS"_s);
    // An empty text means that no file is waiting; otherwise the text is the message for the user.
    EXPECT_EQ(vantandebetalfil(s(), Betalsatt::Bankgiro), QString());
    QString fel;
    const Betalfil forsta = skrivbetalfil(s(), Betalsatt::Bankgiro, a, fel);
    ASSERT_TRUE(forsta.skriven()) << fel.toStdString();
    // Readable and writable by its owner only.
    EXPECT_EQ(QFile(bgc).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The User flags masked out above describe whoever runs the test and can differ between
    // systems. Group and others are checked here on their own and must have no rights at all.
    EXPECT_EQ(QFileInfo(bgc).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile f(bgc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept to show later that the refused run did not change the file.
    const QByteArray innehall = f.readAll();
    f.close();

    // A second run, of other rows, while the first file waits for the bank: stopped, naming the file.
    a[0].status.clear();
    // One row was unmarked just before, so a file written now would have had other contents, and
    // an overwrite could not go unnoticed.
    const QString vantar = vantandebetalfil(s(), Betalsatt::Bankgiro);
    EXPECT_TRUE(vantar.startsWith(u"Betalfilen "_s + QDir::toNativeSeparators(bgc) +
                                  u" från en tidigare betalning ligger kvar"_s))
        << vantar.toStdString();
    // The writing refuses by itself with the same message, even when the caller has not asked
    // vantandebetalfil first.
    EXPECT_FALSE(skrivbetalfil(s(), Betalsatt::Bankgiro, a, fel).skriven());
    EXPECT_EQ(fel, vantar);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), innehall);
    f.close();
    // Hidden files are included, so a temporary file left by the refused attempt would show up
    // too.
    EXPECT_EQ(QDir(s().programkatalog).entryList(QDir::Files | QDir::Hidden).filter(u"BGCDATA"_s),
              QStringList{u"BGCDATA.LBS"_s});
    // The postal giro file has a name of its own.
    EXPECT_EQ(vantandebetalfil(s(), Betalsatt::Postgiro), QString());
    EXPECT_EQ(vantandebetalfil(s(), Betalsatt::Manuell), QString());

    // No marked row: no file.
    for (Levresrad& r : a)
        r.status.clear();
    ASSERT_TRUE(QFile::remove(bgc));
    // Having nothing to pay is not a fault. No file is written, and the message left in fel by the
    // refused run is cleared.
    EXPECT_FALSE(skrivbetalfil(s(), Betalsatt::Bankgiro, a, fel).skriven());
    EXPECT_EQ(fel, QString());
    EXPECT_FALSE(QFile::exists(bgc));

    // The bank took the first run's file and another run wrote its own: the first run's Cancel leaves it.
    a = lista();
    // Another row is unmarked than before, so the second file differs in content from the first
    // although its path is the same.
    a[2].status.clear();
    const Betalfil andra = skrivbetalfil(s(), Betalsatt::Bankgiro, a, fel);
    ASSERT_TRUE(andra.skriven()) << fel.toStdString();
    // Both runs used the same path, so the path alone cannot decide whose file it is. That the
    // first run's file is already gone counts as success, and the file now there stays.
    EXPECT_TRUE(tabortbetalfil(forsta));
    EXPECT_TRUE(QFile::exists(bgc));
    // Its own file a run's Cancel removes.
    EXPECT_TRUE(tabortbetalfil(andra));
    EXPECT_FALSE(QFile::exists(bgc));
    // Removing it again also succeeds, so a repeated Cancel gives no error.
    EXPECT_TRUE(tabortbetalfil(andra));
}

} // namespace
