// What a finished sale writes to the local files of the folder data: the back orders and the agent's
// commission row in the company's file, the sold serial numbers in foretag.mdb. Each call writes all its rows
// or none, carries the company key, waits out a short lock and reports a longer one, and makes the file or
// its table when the installation has not supplied it.
#include "core/nummerserie.h"
#include "customers/levadress.h"
#include "core/foretagsfil.h"
#include "orders/lokalfiler.h"
#include "test_postmiljo.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The installation's tables, with the field names the old files have.
const QString ordrarSql =
    u"CREATE TABLE Ordrar (ClientID TEXT, Nummer TEXT, Ordernummer TEXT, Orderdatum TEXT, Erreferens TEXT, "
    "Kundnamn TEXT, kundnummer TEXT, adress1 TEXT, adress2 TEXT, postnummer TEXT, ort TEXT, Land TEXT, "
    "Kreditdagar INTEGER, Telefon TEXT, \"Leveranssätt\" TEXT, Levvilkor TEXT, momstyp TEXT, "
    "\"Er ordernummer\" TEXT, \"Märkning\" TEXT, Extrarab REAL, \"Vår referens\" TEXT, produktnummer TEXT, "
    "produktnamn TEXT, antal REAL, moms INTEGER, Kontonummer TEXT, Ordertid TEXT, inpris TEXT, "
    "Prisfaktor REAL, apris TEXT, Caenhetspris CURRENCY, \"Antiförpackning\" TEXT, Enhet TEXT, "
    "Ordertyp TEXT, ordning INTEGER)"_s;
// Column order matters here: ombud() inserts into this table by position with ten values, so
// adding, dropping or moving a column needs the same change there.
const QString kundregSql =
    u"CREATE TABLE kundreg (ClientID TEXT, Kundnummer TEXT, Kundnamn TEXT, Adress1 TEXT, Adress2 TEXT, "
    "Postnummer TEXT, ort TEXT, Land TEXT, Kreditdagar INTEGER, Telefon TEXT)"_s;
// The tests expect the serial number in both sokid and serienr, and the order's customer and our
// reference beside it.
const QString serviceregSql =
    u"CREATE TABLE Servicereg (ClientID TEXT, sokid TEXT, serienr TEXT, datum TEXT, kundnr TEXT, "
    "kundnamn TEXT, ordernr TEXT, \"vårref\" TEXT, timestamp DATETIME, text TEXT)"_s;

using Poster = QList<QVariantMap>;

// Runs statements on a local file of the test's program folder, making the file when it is missing.
void kor(const QString& fil, const QStringList& satser, const QVariantList& p = {}) {
    // SQLite makes a missing file when it opens it but not a missing folder, so the folder has to
    // exist before open().
    QDir().mkpath(QFileInfo(fil).path());
    {
        // The inner block ends the lives of db and the queries before removeDatabase(), which Qt
        // requires. The connection is then closed when kor returns, so it holds no lock while the
        // code under test writes to the same file.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"testfil"_s);
        db.setDatabaseName(fil);
        // A failed ASSERT returns from the function it stands in, which must be void. It ends kor,
        // not the test that called it, so the test goes on with its next line.
        ASSERT_TRUE(db.open());
        for (const QString& sql : satser) {
            QSqlQuery q(db);
            q.prepare(sql);
            // The same values are bound to each statement in the list, so a call with values
            // should pass one statement, or statements with the same placeholders in the same
            // order.
            for (const QVariant& v : p)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(u"testfil"_s);
}

// Returns the whole table, one map per row, in the order the rows were inserted. It uses EXPECT
// and not ASSERT because a function that returns a value cannot use ASSERT; after a failed query
// the list is simply empty.
Poster poster(const QString& fil, const QString& tabell) {
    Poster ut;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"testlasning"_s);
        db.setDatabaseName(fil);
        // Read-only, so looking at a file that was never written fails the test instead of quietly
        // making an empty one.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // A table name cannot be bound as a value, so it is put into the text. The rowid order
        // lets the tests address rows by index: p[0] is the row written first.
        EXPECT_TRUE(q.exec(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tabell)))
            << q.lastError().text().toStdString();
        while (q.next()) {
            // The map's keys are the field names as the table declares them and are
            // case-sensitive, so a test must write kundnummer for Ordrar but Kundnummer for
            // kundreg.
            QVariantMap m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m.insert(r.fieldName(i), r.value(i));
            ut.append(m);
        }
    }
    QSqlDatabase::removeDatabase(u"testlasning"_s);
    return ut;
}

// Holds the file locked from another connection, as another workstation in the middle of a write would,
// for the given time (or until the test ends).
class Lasning {
public:
    // Returns only after the thread has been through its BEGIN EXCLUSIVE, so the caller's next
    // line meets a file that is already held. The time given counts from the lock, not from the
    // start of the thread.
    Lasning(const QString& fil, int millisekunder) {
        tradd_ = std::thread([this, fil, millisekunder] {
            const QString namn = u"laser"_s;
            {
                // A Qt database connection may be used only in the thread that made it, so it is
                // opened, used and removed inside the thread, under a name of its own.
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, namn);
                db.setDatabaseName(fil);
                db.open();
                QSqlQuery q(db);
                // EXCLUSIVE takes the lock at once; a plain BEGIN would wait until the first read
                // or write and block nobody until then.
                q.exec(u"BEGIN EXCLUSIVE"_s);
                last_ = true;
                QElapsedTimer t;
                t.start();
                // Sleeping in steps of 10 ms keeps the destructor's wait short: a lock meant for
                // 10000 ms is let go soon after slut_ is set.
                while (!slut_ && t.elapsed() < millisekunder)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // Nothing was written in the transaction, so the rollback just releases the lock
                // and leaves the file as it was.
                q.exec(u"ROLLBACK"_s);
            }
            QSqlDatabase::removeDatabase(namn);
        });
        while (!last_)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The flag must be set before join(), or the destructor would wait out the full time. The join
    // is needed because destroying a std::thread that is still joinable ends the program.
    ~Lasning() {
        slut_ = true;
        tradd_.join();
    }

private:
    // The thread is started in the constructor's body, when the two flags below are already
    // initialised. Starting it in the initialiser list would let it use them before they were.
    std::thread tradd_;
    std::atomic<bool> last_{false}, slut_{false};
};

// The fields of a record: a text as text, a number as the number stored.
void jamfor(const QVariantMap& r, const QList<std::pair<QString, QVariant>>& falt) {
    for (const auto& [namn, varde] : falt) {
        SCOPED_TRACE(namn.toStdString());
        // A missing field has to be caught here: looking it up in the map gives an empty value,
        // which would pass as equal to an expected empty text or zero.
        ASSERT_TRUE(r.contains(namn));
        // The type of the expected value picks the comparison. Expecting the text 2 for momstyp
        // compares characters, while expecting the number 2 for Momstyp compares doubles, whatever
        // type the column stores.
        if (varde.typeId() == QMetaType::QString)
            EXPECT_EQ(r[namn].toString(), varde.toString());
        else
            EXPECT_DOUBLE_EQ(r[namn].toDouble(), varde.toDouble());
    }
}

// A cart row where antal is the quantity ordered and rest the part still to be delivered. The
// prices have decimals, so the tests can tell how an amount is written in a text column (80,25)
// from how it is stored in a number column (80.25).
Kundvagnsrad restrad(const QString& nr, double antal, double rest) {
    Kundvagnsrad r = vagnrad(nr, antal);
    r.rest = rest;
    r.enhet = u"st"_s;
    r.konto = u"3011"_s;
    r.prisfaktor = 1.5;
    r.inpris = Money::franDouble(80.25);
    r.apris = Money::franDouble(1234.5);
    r.caenhetspris = Money::franDouble(99);
    r.antiforpackning = u"5"_s;
    return r;
}

} // namespace

// Fixture for the tests of the local files: an order header with a distinct value in each field it
// sets, so that a value landing in the wrong column shows up. The tests make the files themselves,
// since several of them need the file or table to be absent.
class Lokalfiler : public PostDb {
protected:
    void SetUp() override {
        PostDb::SetUp();
        h.Ordernummer = u"10042"_s;
        // The agent tests build on this number: the agent they expect for it is 90567-0000.
        h.Kundnummer = u"1234-0567"_s;
        h.Kundnamn = u"Målarfirman Åberg"_s;
        h.Adress1 = u"Storgatan 1"_s;
        h.Adress2 = u"Box 7"_s;
        h.Postnummer = u"123 45"_s;
        h.Ort = u"Ulvsta"_s;
        h.Land = u"Sverige"_s;
        h.Kreditdagar = 30;
        h.Momstyp = 2;
        h.exrabatt = 2.5;
        h.Leveranssatt = u"Bil"_s;
        h.Ertordernr = u"E-77"_s;
        h.Markning = u"Hus 3"_s;
        h.Varref = u"AB"_s;
        h.Erref = u"Kalle"_s;
    }
    // The path is worked out anew on each call, so it follows a test that changes s().databasnamn.
    QString foretagsfil() { return foretagsfilvag(s()); }
    QString servicefil() { return foretagmdbvag(s()); }
    Postningshuvud h;
};

TEST_F(Lokalfiler, RestorderSkrivsForRaderMedRestOchProduktnummer) {
    kor(foretagsfil(), {ordrarSql});
    Kundvagnsrad text = restrad(QString(), 0, 4);
    text.produktnamn = u"Levereras vecka 12"_s;
    // Five rows, two of them to be written: rests of 2.5 and 5 count, a rest of 0 or -1 does not,
    // and the last row has a rest of 4 but no product number.
    const Vagn vagn{restrad(u"LACK1"_s, 10, 2.5), restrad(u"PENSEL"_s, 3, 0), restrad(u"LACK2"_s, 5, 5),
                    restrad(u"SPACKEL"_s, 1, -1), text};
    const Lokalutfall u = spararestorder(s(), h, vagn);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 2);

    const Poster p = poster(foretagsfil(), u"Ordrar"_s);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0][u"produktnummer"_s], u"LACK1"_s);
    EXPECT_EQ(p[0][u"ordning"_s].toInt(), 1);
    // antal in the file is the rest, 2.5, and not the 10 that were ordered.
    EXPECT_DOUBLE_EQ(p[0][u"antal"_s].toDouble(), 2.5);
    EXPECT_EQ(p[1][u"produktnummer"_s], u"LACK2"_s);
    // ordning is the row's place in the cart counted from 1, not a count of the rows written:
    // LACK2 is third in the cart, so it gets 3 although it is the second row in the file.
    EXPECT_EQ(p[1][u"ordning"_s].toInt(), 3);
    EXPECT_DOUBLE_EQ(p[1][u"antal"_s].toDouble(), 5);
    // The order's header on every row, the back-order marks, the company key.
    const QVariantMap& r = p[0];
    // The order number goes into both Nummer and Ordernummer, and Ordertid carries the word
    // Restorder instead of a time. Prices in text columns have a decimal comma, no grouping and no
    // padding: 1234.5 becomes 1234,5. Caenhetspris is a number column and gets 99 as a number.
    const QList<std::pair<QString, QVariant>> falt{
        {u"ClientID"_s, u"TEST"_s},
        {u"Nummer"_s, u"10042"_s},
        {u"Ordernummer"_s, u"10042"_s},
        {u"Orderdatum"_s, u"2010-06-18"_s},
        {u"Erreferens"_s, u"Kalle"_s},
        {u"Kundnamn"_s, u"Målarfirman Åberg"_s},
        {u"kundnummer"_s, u"1234-0567"_s},
        {u"adress1"_s, u"Storgatan 1"_s},
        {u"adress2"_s, u"Box 7"_s},
        {u"postnummer"_s, u"123 45"_s},
        {u"ort"_s, u"Ulvsta"_s},
        {u"Land"_s, u"Sverige"_s},
        {u"Kreditdagar"_s, 30},
        {u"Telefon"_s, u"08-123 45"_s},
        {u"Leveranssätt"_s, u"Bil"_s},
        {u"momstyp"_s, u"2"_s},
        {u"Er ordernummer"_s, u"E-77"_s},
        {u"Märkning"_s, u"Hus 3"_s},
        {u"Extrarab"_s, 2.5},
        {u"Vår referens"_s, u"AB"_s},
        {u"produktnamn"_s, u"Namn LACK1"_s},
        {u"moms"_s, 1},
        {u"Kontonummer"_s, u"3011"_s},
        {u"Ordertid"_s, u"Restorder"_s},
        {u"inpris"_s, u"80,25"_s},
        {u"Prisfaktor"_s, 1.5},
        {u"apris"_s, u"1234,5"_s},
        {u"Caenhetspris"_s, 99},
        {u"Antiförpackning"_s, u"5"_s},
        {u"Enhet"_s, u"st"_s},
    };
    jamfor(r, falt);
    // A second call for the same order appends a second set.
    EXPECT_EQ(spararestorder(s(), h, vagn).skrivna, 2);
    EXPECT_EQ(poster(foretagsfil(), u"Ordrar"_s).size(), 4);
}

TEST_F(Lokalfiler, RestorderUtanRaderSomTabellenSaknarOchUtanTak) {
    // An older table without the company key and without most fields: the fields it has are written.
    kor(foretagsfil(),
        {u"CREATE TABLE Ordrar (Ordernummer TEXT, produktnummer TEXT, antal TEXT, ordning INTEGER)"_s});
    Vagn vagn;
    // 600 rows in one call show that the number of rows is not capped; the last is P599 with
    // ordning 600, as i starts at 0 and ordning at 1.
    for (int i = 0; i < 600; ++i)
        vagn.push_back(restrad(u"P%1"_s.arg(i), 2, 1));
    const Lokalutfall u = spararestorder(s(), h, vagn);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 600);
    const Poster p = poster(foretagsfil(), u"Ordrar"_s);
    ASSERT_EQ(p.size(), 600);
    EXPECT_EQ(p.last()[u"produktnummer"_s], u"P599"_s);
    EXPECT_EQ(p.last()[u"ordning"_s].toInt(), 600);
    EXPECT_EQ(p.last()[u"antal"_s], u"1"_s); // a text field keeps the text
    // Four fields, as the table was made: those it lacks are left out of the insert and are not
    // added to the table.
    EXPECT_EQ(p.last().size(), 4);
}

TEST_F(Lokalfiler, SaknadFilEllerTabellSkapasForstOchRadernaSkrivs) {
    const Vagn vagn{restrad(u"LACK1"_s, 10, 2)};
    // True when neither the group nor others may read or write the file. The owner's rights and
    // the execute bits are not looked at.
    const auto privat = [](const QString& fil) {
        return (QFileInfo(fil).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                QFile::WriteOther)) == QFile::Permissions();
    };
    // A new installation: no folder data, no file.
    QDir(QFileInfo(foretagsfil()).path()).removeRecursively();
    Lokalutfall u = spararestorder(s(), h, vagn);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 1);
    EXPECT_TRUE(privat(foretagsfil()));
    Poster p = poster(foretagsfil(), u"Ordrar"_s);
    ASSERT_EQ(p.size(), 1);
    // The program's table keeps every value the back order gives, numbers as numbers.
    jamfor(p[0], {{u"produktnummer"_s, u"LACK1"_s},
                  {u"antal"_s, 2},
                  {u"inpris"_s, 80.25},
                  {u"Leveranssätt"_s, u"Bil"_s},
                  {u"Momstyp"_s, 2},
                  {u"Ordning"_s, 1}});

    // The installation's file without the table: the table is added, what the file held stays.
    QFile::remove(foretagsfil());
    // The file now exists with one customer row but no Ordrar, so the call has to add a table to
    // it without replacing the file.
    kor(foretagsfil(), {kundregSql, u"INSERT INTO kundreg (Kundnummer) VALUES ('K1')"_s});
    u = spararestorder(s(), h, vagn);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 1);
    EXPECT_EQ(poster(foretagsfil(), u"Ordrar"_s).size(), 1);
    EXPECT_EQ(poster(foretagsfil(), u"kundreg"_s).size(), 1);

    // Serial numbers: data/foretag.mdb is made the same way.
    s().ftgspecialversion = u"QVD"_s;
    // An item followed by its SN row gives one record; the session's key must be QVD first, or the
    // call writes nothing.
    u = sparaservicereg(s(), h, {vagnrad(u"P1"_s, 1, u"Borr"_s), vagnrad(QString(), 0, u"SN:B1"_s)});
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 1);
    EXPECT_TRUE(privat(servicefil()));
    // value(0) gives an empty map when no row was written, so the check fails cleanly where an
    // index would run past the end.
    EXPECT_EQ(poster(servicefil(), u"Servicereg"_s).value(0).value(u"serienr"_s), u"B1"_s);

    // A database name that would lead out of the folder data names no file at all.
    s().databasnamn = u"../test"_s;
    u = spararestorder(s(), h, vagn);
    EXPECT_TRUE(u.fel.isEmpty());
    EXPECT_EQ(u.skrivna, 0);
    // data/../test.mdb would land directly in the program folder, so that is the place to look for
    // a stray file. The call itself reports no error, just zero rows.
    EXPECT_FALSE(QFileInfo::exists(QDir(s().programkatalog).filePath(u"test.mdb"_s)));
}

TEST_F(Lokalfiler, TomtDatabasnamnGerStandardnamnetsFil) {
    s().databasnamn.clear();
    EXPECT_EQ(foretagsfilvag(s()), QDir(s().programkatalog).filePath(u"data/Brisko.mdb"_s));
    s().databasnamn = u"  Firman "_s;
    // Blanks around the name are trimmed before it becomes a file name.
    EXPECT_EQ(foretagsfilvag(s()), QDir(s().programkatalog).filePath(u"data/Firman.mdb"_s));
    // The parent folder and either kind of slash give an empty path, which the callers take as no
    // file to write to.
    for (const QString& namn : {u".."_s, u"a/b"_s, u"a\\b"_s}) {
        s().databasnamn = namn;
        EXPECT_EQ(foretagsfilvag(s()), QString()) << qPrintable(namn);
    }
}

TEST_F(Lokalfiler, UpptagenFilProvasIgenOchRapporteras) {
    kor(foretagsfil(), {ordrarSql});
    const Vagn vagn{restrad(u"LACK1"_s, 10, 2), restrad(u"LACK2"_s, 10, 3)};
    {
        // Held beyond the retries: reported, and nothing written.
        Lasning l(foretagsfil(), 10000);
        // The lock lasts 10000 ms, well past the upper bound of 5000, so a pass means the call
        // gave up by itself. The lower bound of 1000 shows that it did not give up at the first
        // refusal.
        QElapsedTimer t;
        t.start();
        const Lokalutfall u = spararestorder(s(), h, vagn);
        EXPECT_GE(t.elapsed(), 1000) << "a busy file is tried again before it is reported";
        EXPECT_LE(t.elapsed(), 5000);
        EXPECT_EQ(u.skrivna, 0);
        EXPECT_EQ(u.fel, u"Restordern kunde inte sparas i %1: filen är upptagen."_s.arg(
                             QDir::toNativeSeparators(foretagsfil())));
    }
    // Read after the block, when the destructor has released the file; inside it this reader would
    // be locked out as well.
    EXPECT_TRUE(poster(foretagsfil(), u"Ordrar"_s).isEmpty());
    {
        // Released during the retries: written.
        Lasning l(foretagsfil(), 700);
        const Lokalutfall u = spararestorder(s(), h, vagn);
        EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
        EXPECT_EQ(u.skrivna, 2);
    }
    // Two rows and not four: the call that was reported as failed left nothing behind.
    EXPECT_EQ(poster(foretagsfil(), u"Ordrar"_s).size(), 2);
}

TEST_F(Lokalfiler, EnVagradRadGerAllaRaderOgjordaOchRapporteras) {
    // The trigger refuses the row with ordning 3. PENSEL has no rest but keeps place 2, so LACK2
    // is the one refused, after LACK1 has gone in. An empty table afterwards therefore proves that
    // LACK1 was undone, not merely that nothing was tried.
    kor(foretagsfil(), {ordrarSql, u"CREATE TRIGGER stopp BEFORE INSERT ON Ordrar WHEN NEW.ordning = 3 "
                                   "BEGIN SELECT RAISE(ABORT, 'raden vägras'); END"_s});
    const Vagn vagn{restrad(u"LACK1"_s, 10, 2), restrad(u"PENSEL"_s, 3, 0), restrad(u"LACK2"_s, 5, 5)};
    const Lokalutfall u = spararestorder(s(), h, vagn);
    EXPECT_EQ(u.skrivna, 0);
    EXPECT_TRUE(u.fel.startsWith(u"Restordern kunde inte sparas i "_s)) << qPrintable(u.fel);
    EXPECT_TRUE(u.fel.contains(u"raden vägras"_s)) << qPrintable(u.fel);
    EXPECT_TRUE(poster(foretagsfil(), u"Ordrar"_s).isEmpty()) << "all rows of a call or none";

    // A file that is no database is reported too.
    QFile annan(servicefil());
    // Opening for writing makes the file but not its folder; the folder is there because kor made
    // it for the company's file above.
    ASSERT_TRUE(annan.open(QIODevice::WriteOnly));
    // 4096 bytes of x lack the header SQLite looks for, so the file opens but the first statement
    // on it fails.
    annan.write(QByteArray(4096, 'x'));
    annan.close();
    s().ftgspecialversion = u"QVD"_s;
    Kundvagnsrad sn = vagnrad(QString(), 0, u"SN:1"_s);
    // The cart holds an item and its SN row, so there is a record to write and the file has to be
    // used.
    const Lokalutfall v = sparaservicereg(s(), h, {restrad(u"BORR"_s, 1, 0), sn});
    EXPECT_TRUE(v.fel.startsWith(u"Serienumren kunde inte sparas i "_s)) << qPrintable(v.fel);
}

TEST_F(Lokalfiler, ServiceregistretTarSerienumretUrRadenEfterVaran) {
    s().ftgspecialversion = u"QVD"_s;
    kor(servicefil(), {serviceregSql});
    // Builds an item or a serial row from its name alone. The product number is cleared for any
    // case of sn:, so the lower-case row is a true text row and is turned down for its spelling,
    // not for having a product number.
    auto vrad = [](const QString& namn, double antal = 1, const QString& enhet = u"st"_s) {
        Kundvagnsrad r = vagnrad(u"P1"_s, antal);
        r.produktnamn = namn;
        if (namn.startsWith(u"SN:"_s, Qt::CaseInsensitive)) r.produktnummer.clear();
        r.enhet = enhet;
        return r;
    };
    struct Fall {
        const char* namn;
        Vagn vagn;
        QList<std::pair<QString, QString>> poster; // serial number, text
    };
    // The item's row gives the text and the row after it the serial number, which runs from SN: to
    // the first blank: SN:77-001 Garanti 2 år gives 77-001. A blank straight after the colon gives
    // an empty number, yet the record is written. An SN row can itself be the item of the next
    // one, so SN:B2 gets the text SN:B1 1 st.
    const QList<Fall> fall{
        {"serienummer och mer text",
         {vrad(u"Borrmaskin"_s, 2), vrad(u"SN:77-001 Garanti 2 år"_s)},
         {{u"77-001"_s, u"Borrmaskin 2 st"_s}}},
        {"serienummer ensamt",
         {vrad(u"Slip"_s, 1.5, u"lpm"_s), vrad(u"SN:A1234"_s)},
         {{u"A1234"_s, u"Slip 1,5 lpm"_s}}},
        {"blanktecken först", {vrad(u"Slip"_s), vrad(u"SN: A1234"_s)}, {{QString(), u"Slip 1 st"_s}}},
        {"bara SN:", {vrad(u"Slip"_s), vrad(u"SN:"_s)}, {{QString(), u"Slip 1 st"_s}}},
        {"gemener är ingen serierad", {vrad(u"Slip"_s), vrad(u"sn:A1234"_s)}, {}},
        {"vara utan namn", {vrad(QString()), vrad(u"SN:A1234"_s)}, {}},
        {"sista raden har ingen rad efter sig", {vrad(u"SN:A1"_s), vrad(u"Slip"_s)}, {}},
        {"en vanlig rad efter varan",
         {vrad(u"Borr"_s), vrad(u"SN:B1"_s), vrad(u"Slip"_s), vrad(u"Lack"_s)},
         {{u"B1"_s, u"Borr 1 st"_s}}},
        {"SN-rad följd av SN-rad",
         {vrad(u"Borr"_s), vrad(u"SN:B1"_s), vrad(u"SN:B2"_s)},
         {{u"B1"_s, u"Borr 1 st"_s}, {u"B2"_s, u"SN:B1 1 st"_s}}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // Emptied for each case, so the counts below cover that case alone.
        kor(servicefil(), {u"DELETE FROM Servicereg"_s});
        // One second of margin, so a stamp that lost its fraction of a second when stored is not
        // taken for one made before the call.
        const QDateTime fore = QDateTime::currentDateTime().addSecs(-1);
        const Lokalutfall u = sparaservicereg(s(), h, f.vagn);
        EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
        EXPECT_EQ(u.skrivna, f.poster.size());
        const Poster p = poster(servicefil(), u"Servicereg"_s);
        ASSERT_EQ(p.size(), f.poster.size());
        for (qsizetype i = 0; i < p.size(); ++i) {
            // toString() makes null and empty alike, so the cases with no number pass whichever of
            // the two is stored.
            EXPECT_EQ(p[i][u"serienr"_s].toString(), f.poster[i].first);
            EXPECT_EQ(p[i][u"sokid"_s].toString(), f.poster[i].first);
            EXPECT_EQ(p[i][u"text"_s].toString(), f.poster[i].second);
            EXPECT_EQ(p[i][u"datum"_s], u"2010-06-18"_s);
            EXPECT_EQ(p[i][u"kundnr"_s], u"1234-0567"_s);
            EXPECT_EQ(p[i][u"kundnamn"_s], u"Målarfirman Åberg"_s);
            EXPECT_EQ(p[i][u"ordernr"_s], u"10042"_s);
            EXPECT_EQ(p[i][u"vårref"_s], u"AB"_s);
            EXPECT_EQ(p[i][u"ClientID"_s], u"TEST"_s);
            const QDateTime tid = QDateTime::fromString(p[i][u"timestamp"_s].toString(), Qt::ISODateWithMs);
            EXPECT_TRUE(tid.isValid() && tid >= fore) << qPrintable(p[i][u"timestamp"_s].toString());
        }
    }
}

TEST_F(Lokalfiler, ServiceregistretBaraForQVD) {
    kor(servicefil(), {serviceregSql});
    Kundvagnsrad vara = vagnrad(u"P1"_s, 1, u"Borr"_s), sn = vagnrad(QString(), 0, u"SN:B1"_s);
    // The key must match QVD exactly: empty, lower case and another key all write nothing and
    // report nothing.
    for (const QString& nyckel : {QString(), u"qvd"_s, u"GLOSON"_s}) {
        s().ftgspecialversion = nyckel;
        const Lokalutfall u = sparaservicereg(s(), h, {vara, sn});
        EXPECT_EQ(u.skrivna, 0);
        EXPECT_TRUE(u.fel.isEmpty());
    }
    // The table is not emptied between the keys, so this one check covers all three calls.
    EXPECT_TRUE(poster(servicefil(), u"Servicereg"_s).isEmpty());
}

// Adds what the agent's commission needs: a series whose next order number is 10235 and an order
// sum of 1000 kronor, which gives a commission of 40,00, four per cent.
class ProvisionDb : public Lokalfiler {
protected:
    void SetUp() override {
        Lokalfiler::SetUp();
        rad(u"nummerserier"_s, {u"Serienamn"_s, u"Next1"_s}, {serie::ordernummer, 10235});
        h.Ordersummafalt = Money::kronor(1000);
    }
    // Reads the next number without taking it, so a test can tell whether a call used one: 10235
    // before, 10236 after. A failed read gives -1, which matches no expected number.
    double nasta() {
        const Resultat r = serverlasning(
            s(), u"SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
            {s().klientid, serie::ordernummer});
        EXPECT_TRUE(r.ok() && !r.tom()) << qPrintable(r.fel());
        return r.ok() && !r.tom() ? r.tal(0, u"Next1"_s) : -1;
    }
    void filen() { kor(foretagsfil(), {ordrarSql, kundregSql}); }
    // Adds the agent as a customer in the company's file. The values are placed by position and
    // must follow the column order of kundregSql.
    void ombud(const QString& nr, const QString& namn, const QString& klient = u"TEST"_s) {
        kor(foretagsfil(),
            {u"INSERT INTO kundreg VALUES (?, ?, ?, 'Ombudsvägen 1', 'Box 2', '543 21', 'Ombudsby', "
             u"'Sverige', "
             "60, '0123-456')"_s},
            {klient, nr, namn});
    }
};

TEST_F(ProvisionDb, OmbudetsKundnummerOchRaden) {
    filen();
    ombud(u"90567-0000"_s, u"Ombud Ett"_s);
    ombud(u"97-1-0000"_s, u"Ombud Två"_s);
    // Both agent numbers fit 9, then the last four characters of the customer's number, then
    // -0000: 1234-0567 gives 90567-0000, and 7-1, which is shorter than four, goes in whole as
    // 97-1-0000.
    const QList<std::pair<QString, QString>> fall{{u"1234-0567"_s, u"Ombud Ett"_s},
                                                  {u"7-1"_s, u"Ombud Två"_s}};
    for (const auto& [kund, namn] : fall) {
        SCOPED_TRACE(kund.toStdString());
        kor(foretagsfil(), {u"DELETE FROM Ordrar"_s});
        h.Kundnummer = kund;
        const Lokalutfall u = sparaprovision(s(), h);
        EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
        EXPECT_EQ(u.skrivna, 1);
        const Poster p = poster(foretagsfil(), u"Ordrar"_s);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0][u"Kundnamn"_s], namn);
        // The row is addressed to the agent; the customer who bought appears only here, after the
        // order date.
        EXPECT_EQ(p[0][u"produktnamn"_s], u"2010-06-18 "_s + kund);
    }
    const QVariantMap r = poster(foretagsfil(), u"Ordrar"_s).value(0);
    // These are the fields of the last round, customer 7-1. The quantity is -1 at a price of
    // 40,00, so the row counts against the order. Where an empty text is expected a null passes
    // too, but a missing column does not. Amounts here keep two decimals, unlike those of a back
    // order.
    const QList<std::pair<QString, QVariant>> falt{
        {u"ClientID"_s, u"TEST"_s},
        {u"Orderdatum"_s, u"2010-06-18"_s},
        {u"Erreferens"_s, u""_s},
        {u"kundnummer"_s, u"97-1-0000"_s},
        {u"adress1"_s, u"Ombudsvägen 1"_s},
        {u"adress2"_s, u"Box 2"_s},
        {u"postnummer"_s, u"543 21"_s},
        {u"ort"_s, u"Ombudsby"_s},
        {u"Land"_s, u"Sverige"_s},
        {u"Kreditdagar"_s, 60},
        {u"Telefon"_s, u"0123-456"_s},
        {u"Leveranssätt"_s, u""_s},
        {u"Levvilkor"_s, u""_s},
        {u"Er ordernummer"_s, u""_s},
        {u"Märkning"_s, u" "_s},
        {u"Extrarab"_s, 0},
        {u"Vår referens"_s, u""_s},
        {u"produktnummer"_s, u"PROVISION"_s},
        {u"antal"_s, -1},
        {u"moms"_s, 1},
        {u"Kontonummer"_s, u"3010"_s},
        {u"Ordertid"_s, u""_s},
        {u"inpris"_s, u"40,00"_s},
        {u"Prisfaktor"_s, 1},
        {u"apris"_s, u"40,00"_s},
        {u"Caenhetspris"_s, 40},
        {u"Antiförpackning"_s, u"1"_s},
        {u"Enhet"_s, u"st"_s},
        {u"Ordertyp"_s, u"Standard"_s},
        {u"momstyp"_s, u"2"_s},
        {u"ordning"_s, 1},
    };
    jamfor(r, falt);
}

TEST_F(ProvisionDb, ProvisionenAvOrdersumman) {
    filen();
    h.Ordersummafalt = Money::franDouble(123456.78);
    EXPECT_TRUE(sparaprovision(s(), h).fel.isEmpty());
    const QVariantMap r = poster(foretagsfil(), u"Ordrar"_s).value(0);
    // Four per cent of 123456.78 is 4938.2712, rounded to 4938,27 and written with its thousands
    // set apart.
    EXPECT_EQ(r[u"inpris"_s], u"4 938,27"_s);
    EXPECT_EQ(r[u"apris"_s], u"4 938,27"_s);
    // A number column takes the amount the text reads as.
    EXPECT_DOUBLE_EQ(r[u"Caenhetspris"_s].toDouble(), 4938.27);
    // Without a customer row for the agent the row is written all the same.
    EXPECT_TRUE(r[u"Kundnamn"_s].isNull());
}

TEST_F(ProvisionDb, NyttOmbudTarOrdernummerBefintligtAnvanderSitt) {
    filen();
    // Another company's agent order in the same file is not this company's.
    kor(foretagsfil(),
        {u"INSERT INTO Ordrar (ClientID, Ordernummer, kundnummer) VALUES ('ANNAN', '777', '90567-0000')"_s});
    Lokalutfall u = sparaprovision(s(), h);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    // The number used is also left in the session. As no order of this company's agent exists, it
    // comes from the series, which moves on from 10235 to 10236.
    EXPECT_EQ(s().levadressordernr, u"10235"_s);
    EXPECT_DOUBLE_EQ(nasta(), 10236);
    // The second run finds the agent's order of the first and takes nothing, though the agent has no
    // customer row to copy the number from.
    u = sparaprovision(s(), h);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(s().levadressordernr, u"10235"_s);
    EXPECT_DOUBLE_EQ(nasta(), 10236);
    Poster p = poster(foretagsfil(), u"Ordrar"_s);
    // The other company's row is p[0]; the two runs added p[1] and p[2].
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[1][u"Ordernummer"_s], u"10235"_s);
    EXPECT_EQ(p[1][u"Nummer"_s], u"10235"_s);
    EXPECT_EQ(p[2][u"Ordernummer"_s], u"10235"_s);

    // An agent whose order exists: the first of its rows gives the number.
    kor(foretagsfil(),
        {u"DELETE FROM Ordrar"_s,
         u"INSERT INTO Ordrar (ClientID, Ordernummer, kundnummer) VALUES ('TEST', '5001', '90567-0000')"_s,
         u"INSERT INTO Ordrar (ClientID, Ordernummer, kundnummer) VALUES ('TEST', '5002', '90567-0000')"_s});
    u = sparaprovision(s(), h);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(s().levadressordernr, u"5001"_s);
    // The series stands still, since 5001 came from the agent's existing order.
    EXPECT_DOUBLE_EQ(nasta(), 10236);
    p = poster(foretagsfil(), u"Ordrar"_s);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[2][u"Ordernummer"_s], u"5001"_s);
}

TEST_F(ProvisionDb, IngetOmbudIngetNummerNyInstallationFarFilen) {
    // A marker value: finding it again later shows that the call left the session's number alone.
    s().levadressordernr = u"förut"_s;
    // A customer of no agent: nothing at all, even with the file there.
    filen();
    h.Kundnummer = u"12345"_s;
    Lokalutfall u = sparaprovision(s(), h);
    EXPECT_TRUE(u.fel.isEmpty());
    EXPECT_EQ(u.skrivna, 0);
    EXPECT_TRUE(poster(foretagsfil(), u"Ordrar"_s).isEmpty());
    EXPECT_EQ(s().levadressordernr, u"förut"_s);
    EXPECT_DOUBLE_EQ(nasta(), 10235);

    // An agent's customer on a new installation: the file is made and the agent's order gets its number.
    h.Kundnummer = u"1234-0567"_s;
    // Ordrar goes with the file, so the agent has no order to continue and a number must be taken
    // from the series.
    QFile::remove(foretagsfil());
    u = sparaprovision(s(), h);
    EXPECT_TRUE(u.fel.isEmpty()) << qPrintable(u.fel);
    EXPECT_EQ(u.skrivna, 1);
    EXPECT_EQ(s().levadressordernr, u"10235"_s);
    EXPECT_DOUBLE_EQ(nasta(), 10236);

    // No file can be named: nothing is written and no number taken.
    s().levadressordernr = u"förut"_s;
    const QString databasnamn = s().databasnamn;
    s().databasnamn = u"../x"_s;
    u = sparaprovision(s(), h);
    s().databasnamn = databasnamn; // the series is read from the test's own database
    EXPECT_TRUE(u.fel.isEmpty());
    EXPECT_EQ(u.skrivna, 0);
    EXPECT_EQ(s().levadressordernr, u"förut"_s);
    EXPECT_DOUBLE_EQ(nasta(), 10236);
}

TEST_F(ProvisionDb, SaknadNummerserieRapporteras) {
    filen();
    // With the series gone no order number can be had for the new agent order, and the error must
    // come before any row is written.
    miljo->kor(u"DELETE FROM nummerserier"_s);
    const Lokalutfall u = sparaprovision(s(), h);
    EXPECT_EQ(u.skrivna, 0);
    EXPECT_TRUE(u.fel.contains(u"Nästa ordernummer"_s)) << qPrintable(u.fel);
    EXPECT_TRUE(poster(foretagsfil(), u"Ordrar"_s).isEmpty());
}
