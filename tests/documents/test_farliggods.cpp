// The dangerous-goods declaration: the cart's goods gathered by substance and packaging with one read, the
// printed lines and sum, the page break of a long declaration and the closing message.
#include "documents/farliggods.h"
#include "dokumentmiljo.h"

#include <QRectF>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FarliggodsDb : public DokumentDb {
protected:
    // Stores the goods data for one product. Without a klient it belongs to the session's own
    // company; naming another one makes data that the declaration must not pick up.
    void data(const QString& prodnr, const QString& amnesnr, const QString& namn, const QString& kod,
              const QString& emballage, double vikt, const QString& klient = {}) {
        miljo->kor(u"INSERT INTO farliggods (clientid, prodnr, amnesnr, amnesnamn, farlighetskod, "
                   u"emballagetyp, vikt) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                   {klient.isEmpty() ? s().klientid : klient, prodnr, amnesnr, namn, kod, emballage, vikt});
    }
    Dokument deklaration() {
        const QList<Dokument> d =
            skriv([&](Skrivare& p) { EXPECT_TRUE(skrivfarliggodsdeklaration(s(), p, huvud())); });
        EXPECT_EQ(d.size(), 1);
        return d.value(0);
    }
};

TEST_F(FarliggodsDb, RadernaSamlasPerAmneOchEmballage) {
    data(u"LACK1"_s, u"1263"_s, u"Färg"_s, u"3"_s, u"Dunk"_s, 12.5);
    data(u"LACK2"_s, u"1263"_s, u"Färg"_s, u"3"_s, u"Dunk"_s, 5);
    data(u"LACK3"_s, u"1263"_s, u"Färg"_s, u"3"_s, u"Fat"_s, 200);
    // Two rows that must give nothing: one without a substance number, and one stored under
    // another company though its product is in the cart.
    data(u"TOM"_s, u""_s, u"Ingen"_s, u""_s, u"Burk"_s, 1);
    data(u"ANNAN"_s, u"1993"_s, u"Annat bolag"_s, u"3"_s, u"Dunk"_s, 1, u"ANNAT"_s);
    rad(u"LACK1"_s, u"Lack"_s, 1);
    // Lower case on purpose: the product number must match LACK1 whatever its case, so these two
    // rows count as 1 + 2 = 3 packages.
    rad(u"lack1"_s, u"Lack igen"_s, 2);
    rad(u"LACK2"_s, u"Lack 2"_s, 4);
    rad(u"LACK3"_s, u"Lack på fat"_s, 1);
    rad(u"TOM"_s, u"Utan ämnesnummer"_s, 1);
    rad(u"ANNAN"_s, u"Annat bolags data"_s, 1);
    rad(u"VANLIG"_s, u"Utan data"_s, 1);
    // A text row has no product number and must pass through without becoming a post.
    rad(u""_s, u"Textrad"_s, 0);
    const QList<Farliggodspost> p = farliggodsposter(s(), lasdokumentrader(s(), false));
    // Same substance but different packaging stays apart, so Dunk and Fat are two posts. Dunk
    // holds 3 of LACK1 and 4 of LACK2, 7 in all, weighing 37.5 + 20 = 57.5.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].emballagetyp, u"Dunk"_s);
    EXPECT_DOUBLE_EQ(p[0].antal, 7);
    EXPECT_DOUBLE_EQ(p[0].vikt, 3 * 12.5 + 4 * 5);
    EXPECT_EQ(p[1].emballagetyp, u"Fat"_s);
    EXPECT_DOUBLE_EQ(p[1].vikt, 200);
}

TEST_F(FarliggodsDb, DeklarationensRaderSummaOchText) {
    s().ftgfortryckbankgiro = 1; // the declaration prints letterhead and foot whatever the paper
    data(u"LACK1"_s, u"1263"_s, u"Färg"_s, u"3 III"_s, u"Dunk"_s, 12.5);
    rad(u"LACK1"_s, u"Lack"_s, 3);
    const Dokument d = deklaration();
    EXPECT_EQ(texterVid(d, 1, 150, 1), QStringList{u"Godsdeklaration"_s});
    EXPECT_EQ(texterVid(d, 1, 150, 9), QStringList{u"Enligt ADR-S"_s});
    for (const auto& [x, text] : QList<std::pair<double, QString>>{{20, u"Ämnesnr."_s},
                                                                   {45, u"Ämnesnamn"_s},
                                                                   {98, u"Farlighetskod"_s},
                                                                   {130, u"Emballage"_s},
                                                                   {167, u"Vikt"_s}})
        EXPECT_EQ(texterVid(d, 1, x, 88), QStringList{text}) << text.toStdString();
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(98)), QStringList{u"1263"_s});
    EXPECT_EQ(texterVid(d, 1, tw(98), tw(98)), QStringList{u"3 III"_s});
    // The packaging column joins the number of packages and the type.
    EXPECT_EQ(texterVid(d, 1, tw(130), tw(98)), QStringList{u"3 Dunk"_s});
    // 3 * 12.5 = 37.5. With a single line the sum equals it, so the text is expected twice.
    const auto vikt = hitta(d, u"37,50"_s);
    ASSERT_EQ(antal(d, u"37,50"_s), 2); // the line and the sum
    EXPECT_NEAR(hogerkant(*vikt), tw(177), 0.03);
    // Lines are 4 mm apart from 98, and the sum comes 2 mm below the next free line: 98 + 4 + 2 =
    // 104.
    EXPECT_EQ(texterVid(d, 1, tw(130), tw(104)), QStringList{u"Summa"_s});
    EXPECT_EQ(
        texterVid(d, 1, tw(20), tw(252)),
        QStringList{u"Intygas att ovan angivna varor får transporteras på väg enligt bestämmelser i ADR"_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(260)), QStringList{u"inte är förbjuden"_s});
    EXPECT_EQ(texterVid(d, 1, tw(65), tw(264)), QStringList{u"Lageransvarig "_s + QString(33, u'_')});
    EXPECT_EQ(texterVid(d, 1, 20, 1), QStringList{u"Färghuset AB"_s});
    EXPECT_EQ(texterVid(d, 1, 31, 268), QStringList{u"Bankgiro"_s});
}

TEST_F(FarliggodsDb, TomDeklarationOchMeddelandet) {
    // Goods data exists, but not for the product in the cart, so the declaration comes out with no
    // lines.
    data(u"LACK1"_s, u"1263"_s, u"Färg"_s, u"3"_s, u"Dunk"_s, 0.5);
    rad(u"VANLIG"_s, u"Utan data"_s, 1);
    // The dialog capture and the recording must both be in place before the call, because the
    // message and the document are read from them afterwards.
    dialogtest::aktivera();
    Inspelning insp;
    farliggodsk(s(), huvud());
    ASSERT_EQ(insp.dokument.size(), 1);
    const Dokument& d = insp.dokument[0];
    // With no lines the sum stands at 98 + 2 = 100, and a zero weight prints as ",00".
    EXPECT_EQ(texterVid(d, 1, tw(130), tw(100)), QStringList{u"Summa"_s});
    const auto summa = hitta(d, u",00"_s);
    ASSERT_TRUE(summa);
    EXPECT_NEAR(summa->pos.y(), tw(100), 0.01);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Farliggodsdeklarationen är utskrivit : "_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Upplysning!"_s);
    // A weight under 1 prints without a leading zero.
    lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
    rad(u"LACK1"_s, u"Lack"_s, 1);
    EXPECT_EQ(antal(deklaration(), u",50"_s), 2);
}

TEST_F(FarliggodsDb, SextioPosterPaTvaSidorUtanOverlapp) {
    // Each product gets its own substance number, 1001 to 1060, so nothing is merged and 60 lines
    // must be printed.
    for (int i = 1; i <= 60; ++i) {
        const QString nr = u"P%1"_s.arg(i);
        data(nr, u"%1"_s.arg(1000 + i), u"Ämne %1"_s.arg(i), u"3"_s, u"Dunk"_s, 1);
        rad(nr, u"Vara"_s, 1);
    }
    const Dokument d = deklaration();
    ASSERT_EQ(d.antalsidor(), 2);
    // The count has to compare whole texts, since "Ämne 1" is also the start of "Ämne 10".
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(antal(d, u"Ämne %1"_s.arg(i)), 1) << i;
    EXPECT_TRUE(hitta(d, u"Ämne 31"_s, 1));
    EXPECT_NEAR(hitta(d, u"Ämne 31"_s, 1)->pos.y(), tw(218), 0.01);
    EXPECT_NEAR(hitta(d, u"Ämne 32"_s, 2)->pos.y(), tw(98), 0.01);
    EXPECT_EQ(texterVid(d, 2, 150, 1), QStringList{u"Godsdeklaration"_s});
    EXPECT_EQ(texterVid(d, 2, 45, 88), QStringList{u"Ämnesnamn"_s});
    EXPECT_FALSE(hitta(d, u"inte är förbjuden"_s, 1));
    EXPECT_TRUE(hitta(d, u"inte är förbjuden"_s, 2));
    // The lines, the sum and the declaration text on each page: no two of them share any place.
    for (int sida = 1; sida <= 2; ++sida) {
        // Positions start over on each page, so the boxes are collected per page.
        QList<QRectF> rutor;
        for (const Ritpost& p : d.texter(sida)) {
            // Leaves out the letterhead and column headings above, and the signature line and foot
            // below.
            if (p.pos.y() < 90 || p.pos.y() > 262) continue;
            // The position is taken as the top left corner, and the type size is turned from
            // points to millimetres: 10 pt is 3.53 mm, which fits the 4 mm line step, while 12 pt
            // would be 4.23 mm and overlap.
            const QRectF r(p.pos, QSizeF(textbreddMm(p.text, p.typsnitt), p.typsnitt.storlek * 25.4 / 72));
            // Comparing only with earlier boxes tests each pair once and keeps a text from being
            // compared with itself.
            for (const QRectF& annan : rutor)
                EXPECT_FALSE(r.intersects(annan)) << p.text.toStdString() << " sida " << sida;
            rutor << r;
        }
    }
}

} // namespace
