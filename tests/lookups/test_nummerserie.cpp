// Number series: peeks with the fiscal-year dates, atomic takes, give-backs that never undo another's
// number, the name list, and many workstations taking from one series at once.
#include "arbetsplatser.h"
#include "core/nummerserie.h"
#include "uppslagsmiljo.h"

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

// Tests the taking, giving back, peeking and listing of number series against stored rows. The
// tests put rows into nummerserier through serie, call the functions with the session, and where
// the table itself matters read it back through lagrad or nasta. Rows for the company "ANNAN"
// stand beside the session's own to show that the two are kept apart. Peeks and name lists leave
// their results in session fields such as arsborjan and serienamnlista, which keep their values
// from one call to the next, so the order of steps within a test matters.
class NummerserieDb : public UppslagDb {
protected:
    // nasta is a QVariant so that a test can store a counter without a value, by passing
    // QVariant(), as something other than a counter at 0.
    void serie(const QString& namn, const QVariant& nasta, const QString& senast1 = {},
               const QString& senast2 = {}, const QString& klient = {}) {
        rad(u"nummerserier"_s, {u"Serienamn"_s, u"Next1"_s, u"Senast1"_s, u"Senast2"_s},
            {namn, nasta, senast1, senast2}, klient);
    }
    // An empty klient means the session's own company. Pass the name exactly as stored, trailing
    // blank included, because the database does the comparing here.
    Resultat lagrad(const QString& namn, const QString& klient = {}) {
        return serverlasning(
            s(), u"SELECT Next1, Senast1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
            {klient.isEmpty() ? s().klientid : klient, namn});
    }
    // Returns the raw value and not a number, so that a null counter can be told from 0.
    QVariant nasta(const QString& namn) { return lagrad(namn).varde(0, u"Next1"_s); }
};

TEST_F(NummerserieDb, TagningGerNastaNummerOchRaknarUpp) {
    serie(u"Nästa fakturanummer"_s, 10000);
    serie(u"Nästa räkningsnummer "_s, 500);
    serie(u"Nästa kundnr"_s, QVariant());
    serie(u"Nästa fakturanummer"_s, 77, {}, {}, u"ANNAN"_s);
    struct Fall {
        QString namn;
        int64_t taget;
        QString lagrat; // the series as stored
        double nastaEfter;
    };
    // The rows run in order against the same stored series. The first take moves Next1 from 10000
    // to 10001, so the second, spelled with another case, must get 10001 and leave 10002.
    const QList<Fall> fall{
        {u"Nästa fakturanummer"_s, 10000, u"Nästa fakturanummer"_s, 10001},
        {u"Nästa Fakturanummer"_s, 10001, u"Nästa fakturanummer"_s, 10002}, // case does not count
        {u"Nästa räkningsnummer"_s, 500, u"Nästa räkningsnummer "_s, 501},  // nor a trailing blank
        {u"Nästa räkningsnummer "_s, 501, u"Nästa räkningsnummer "_s, 502},
        {u"Nästa kundnr"_s, 0, u"Nästa kundnr"_s, 1}, // an empty counter starts at 0
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn.toStdString());
        EXPECT_EQ(taserienummer(s(), f.namn), f.taget);
        EXPECT_DOUBLE_EQ(nasta(f.lagrat).toDouble(), f.nastaEfter);
    }
    // Same series name, other company: the two takes above must not have moved its counter.
    EXPECT_DOUBLE_EQ(lagrad(u"Nästa fakturanummer"_s, u"ANNAN"_s).tal(0, u"Next1"_s), 77);
}

TEST_F(NummerserieDb, EnSaknadSerieGerAldrigEttNummer) {
    serie(u"Nästa bestnr"_s, 5, {}, {}, u"ANNAN"_s);
    // Caught by hand and not with EXPECT_THROW, since the text is checked too. A missing series
    // has to throw: 0 could not signal it, as an empty counter hands out 0 as a real number.
    try {
        taserienummer(s(), u"Nästa bestnr"_s);
        ADD_FAILURE() << "ett nummer ur en serie som saknas";
    } catch (const NummerserieSaknas& f) {
        // The message says where series are made.
        EXPECT_TRUE(f.text().startsWith(u"Nummerserien \"Nästa bestnr\" saknas. "_s))
            << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(u"Texter+nrserier"_s));
        EXPECT_TRUE(f.text().contains(u"\"Skapa ny serie\""_s));
    }
    // The failed take neither created a series nor borrowed the other company's, which still
    // stands at 5.
    EXPECT_EQ(lagrad(u"Nästa bestnr"_s).antal(), 0);
    EXPECT_DOUBLE_EQ(lagrad(u"Nästa bestnr"_s, u"ANNAN"_s).tal(0, u"Next1"_s), 5);
    EXPECT_EQ(hamtanummerserie(s(), u"Nästa bestnr"_s), std::nullopt);
    // Setting the next number of a missing series is silently ignored: nothing is thrown and no
    // row is added.
    sattnastanummer(s(), u"Nästa bestnr"_s, 100);
    EXPECT_EQ(lagrad(u"Nästa bestnr"_s).antal(), 0);
}

TEST_F(NummerserieDb, EttNummerGesTillbakaBaraOmDetArDetSenastTagna) {
    serie(u"Nästa fakturanummer"_s, 10000);
    serie(u"Nästa ordernummer"_s, QVariant());

    const int64_t forsta = taserienummer(s(), u"Nästa fakturanummer"_s);
    // forsta is 10000 and Next1 is 10001, so the number is the latest one taken and the counter
    // steps back to 10000.
    EXPECT_TRUE(minskaserie(s(), u"Nästa fakturanummer"_s, forsta));
    EXPECT_DOUBLE_EQ(nasta(u"Nästa fakturanummer"_s).toDouble(), 10000);

    // Another workstation took a number after ours: giving ours back would hand its number out twice.
    const int64_t var = taserienummer(s(), u"Nästa fakturanummer"_s);
    taserienummer(s(), u"Nästa fakturanummer"_s);
    // var is 10000, but the second take got 10001 and left Next1 at 10002. The give-back is
    // refused and the counter stays.
    EXPECT_FALSE(minskaserie(s(), u"Nästa fakturanummer"_s, var));
    EXPECT_DOUBLE_EQ(nasta(u"Nästa fakturanummer"_s).toDouble(), 10002);

    // Nothing has been taken from an empty counter, so there is nothing to give back, and it must
    // stay null.
    EXPECT_FALSE(minskaserie(s(), u"Nästa ordernummer"_s, 0));
    EXPECT_TRUE(nasta(u"Nästa ordernummer"_s).isNull());
    // No such series exists: the answer is false, where taserienummer would throw.
    EXPECT_FALSE(minskaserie(s(), u"Nästa kundnr"_s, 1));

    // Set under a lower-case name and read under the stored one, so the setter ignores case as
    // well.
    sattnastanummer(s(), u"nästa fakturanummer"_s, 20000);
    EXPECT_EQ(hamtanummerserie(s(), u"Nästa fakturanummer"_s), 20000);
}

TEST_F(NummerserieDb, TittningLaserRakenskapsaretsDatum) {
    // No series below holds 1999, so it shows at once whether a peek has changed the session's
    // year.
    s().arsborjan = u"1999-01-01"_s;
    s().arsslut = u"1999-12-31"_s;
    // Senast2 holds the first and last day in one text: ten characters, a blank and ten more, 21
    // in all.
    serie(u"Nästa ordernummer"_s, 10000, u"2010-05-05"_s, u"2010-01-01 2010-12-31"_s);
    serie(u"Nästa verifnummer 2010"_s, 17, u"2010-06-01"_s, u"2010-01-01 2010-12-31"_s);
    serie(u"Nästa verifnummer 2011"_s, 1, u"2011-02-03"_s, u"2011-01-01 2011-12-3"_s); // 20 characters
    serie(u"Nästa verifnummer 2012"_s, QVariant(), u""_s, u"2012-01-01 2012-12-31"_s);

    s().senasteverifdatum = u"x"_s;
    EXPECT_EQ(hamtanummerserie(s(), u"Nästa ordernummer"_s), 10000);
    EXPECT_EQ(s().senasteverifdatum, u""_s); // not a voucher series
    EXPECT_EQ(s().arsborjan, u"1999-01-01"_s);

    EXPECT_EQ(hamtanummerserie(s(), u"Nästa verifnummer 2010"_s), 17);
    EXPECT_EQ(s().senasteverifdatum, u"2010-06-01"_s);
    EXPECT_EQ(s().arsborjan, u"2010-01-01"_s);
    EXPECT_EQ(s().arsslut, u"2010-12-31"_s);

    // The voucher date is taken over even though the year is not, so the session now has a date in
    // 2011 beside the year 2010.
    EXPECT_EQ(hamtanummerserie(s(), u"Nästa verifnummer 2011"_s), 1);
    EXPECT_EQ(s().senasteverifdatum, u"2011-02-03"_s);
    EXPECT_EQ(s().arsborjan, u"2010-01-01"_s); // the dates are too short to be read
    EXPECT_EQ(s().arsslut, u"2010-12-31"_s);

    // An empty counter answers nullopt just as a missing series does, yet the dates of the row
    // have been read.
    EXPECT_EQ(hamtanummerserie(s(), u"Nästa verifnummer 2012"_s), std::nullopt);
    EXPECT_EQ(s().arsborjan, u"2012-01-01"_s);

    // The report period leaves the session's fiscal year alone and empties its own dates first.
    EXPECT_EQ(lasserieperiod(s(), u"Nästa verifnummer 2010"_s), 17);
    EXPECT_EQ(s().rapportarsborjan, u"2010-01-01"_s);
    EXPECT_EQ(s().rapportarsslut, u"2010-12-31"_s);
    EXPECT_EQ(s().arsborjan, u"2012-01-01"_s);
    // Here the unreadable period leaves empty report dates, where hamtanummerserie kept the year
    // it had.
    EXPECT_EQ(lasserieperiod(s(), u"Nästa verifnummer 2011"_s), 1);
    EXPECT_EQ(s().rapportarsborjan, u""_s);
    EXPECT_EQ(s().rapportarsslut, u""_s);
    EXPECT_EQ(lasserieperiod(s(), u"Nästa verifnummer 2099"_s), std::nullopt);
    EXPECT_EQ(s().senasteverifdatum, u""_s);
}

TEST_F(NummerserieDb, VerifikationsnummerSkriverDatumBaraForAktuelltAr) {
    serie(u"Nästa verifnummer 2010"_s, 5, u"2010-03-01"_s, u"2010-01-01 2010-12-31"_s);
    serie(u"Nästa verifnummer 2009"_s, 90, u"2009-12-30"_s, u"2009-01-01 2009-12-31"_s);
    // The id picks the series of the current year. A take from "2010" writes senasteverifdatum
    // into Senast1; a take from "2009" moves its counter from 90 to 91 and leaves Senast1 alone.
    s().rakenskapsid = u"2010"_s;
    s().senasteverifdatum = u"2010-06-18"_s;
    EXPECT_EQ(taserienummer(s(), u"Nästa verifnummer 2010"_s), 5);
    EXPECT_EQ(lagrad(u"Nästa verifnummer 2010"_s).text(0, u"Senast1"_s), u"2010-06-18"_s);
    EXPECT_EQ(taserienummer(s(), u"Nästa verifnummer 2009"_s), 90);
    EXPECT_EQ(lagrad(u"Nästa verifnummer 2009"_s).text(0, u"Senast1"_s), u"2009-12-30"_s);
    EXPECT_DOUBLE_EQ(nasta(u"Nästa verifnummer 2009"_s).toDouble(), 91);
}

TEST_F(NummerserieDb, NamnlistanOchRakenskapsaren) {
    serie(u"Nästa verifnummer "_s, 1);
    serie(u"Nästa verifnummer 2010"_s, 1);
    serie(u"Nästa verifnummer 2011"_s, 1);
    serie(u"Nästa verifikationsnummer"_s, 1);
    serie(u"Nästa ordernummer"_s, 1);
    // With the five series above this makes 45 for the company; the one for "ANNAN" must not be
    // counted.
    for (int i = 0; i < 40; ++i)
        serie(u"Serie %1"_s.arg(i, 2, 10, QLatin1Char('0')), 1);
    serie(u"Nästa verifnummer 2008"_s, 1, {}, {}, u"ANNAN"_s);

    lasserienamn(s());
    ASSERT_EQ(s().serienamnlista.size(), 45); // no series is left out of the list
    EXPECT_TRUE(s().serienamnlista.contains(u"Serie 39"_s));
    EXPECT_FALSE(s().serienamnlista.contains(u"Nästa verifnummer 2008"_s));
    // A voucher series without an id names no fiscal year and does not hide the years after it.
    QStringList ar = s().rakenskapsarlista;
    std::sort(ar.begin(), ar.end());
    // "snummer" is what remains of "Nästa verifikationsnummer" after 18 characters, the length of
    // "Nästa verifnummer " with its blank.
    EXPECT_EQ(ar, (QStringList{u"2010"_s, u"2011"_s, u"snummer"_s}));

    // A company with fewer series: the lists hold only its own.
    miljo->kor(u"DELETE FROM nummerserier WHERE clientid = ? AND %1"_s.arg(
                   borjarMedVillkor(miljo->backend(), u"Serienamn"_s)),
               {s().klientid, borjarMedVarde(u"Serie"_s)});
    lasserienamn(s());
    EXPECT_EQ(s().serienamnlista.size(), 5);
    EXPECT_EQ(s().rakenskapsarlista.size(), 3);
}

TEST_F(NummerserieDb, AttaArbetsplatserTarUrSammaSerieUtanDubbletterOchLuckor) {
    serie(u"Nästa ordernummer"_s, 10000);
    constexpr int arbetsplatser = 8;
    constexpr int perArbetsplats = 200;
    // Sized before the start, so each workstation appends only to its own inner vector and the
    // outer one never changes.
    std::vector<std::vector<int64_t>> tagna(arbetsplatser);
    const std::vector<QString> fel =
        samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje&) {
            for (int n = 0; n < perArbetsplats; ++n)
                tagna[size_t(i)].push_back(taserienummer(egen, u"Nästa ordernummer"_s));
        });
    std::set<int64_t> alla;
    for (int i = 0; i < arbetsplatser; ++i) {
        EXPECT_EQ(fel[i], u""_s);
        alla.insert(tagna[i].begin(), tagna[i].end());
    }
    // The set drops duplicates, so 1600 entries for 8 x 200 takes mean no number went out twice.
    // With 10000 as the lowest and 11599 as the highest, 1600 different numbers leave no gap.
    ASSERT_EQ(alla.size(), size_t(arbetsplatser * perArbetsplats));
    EXPECT_EQ(*alla.begin(), 10000);
    EXPECT_EQ(*alla.rbegin(), 10000 + arbetsplatser * perArbetsplats - 1);
    EXPECT_DOUBLE_EQ(nasta(u"Nästa ordernummer"_s).toDouble(), 10000 + arbetsplatser * perArbetsplats);
}
