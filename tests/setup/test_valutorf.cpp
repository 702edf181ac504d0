// The currency window driven as a user: the list of ids, choosing a currency, a new one, and the save of
// a rate.
#include "core/fonster/valutorf.h"
#include "core/valutor.h"
#include "setupmiljo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class ValutorfDb : public SetupDb {
protected:
    void valuta(const QVariant& id, const QVariant& kurs) {
        miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"_s, {id, kurs});
    }
    // The stored rates of an id (several rows would show a save that did not replace).
    QList<double> kurser(const QString& id) {
        const Resultat r = las(u"SELECT ValutaKoef FROM valutareg WHERE ValutaID = ?"_s, {id});
        QList<double> k;
        for (int i = 0; i < r.antal(); ++i)
            k.append(r.tal(i, u"ValutaKoef"_s));
        return k;
    }
    static void skriv(QComboBox* id, QLineEdit* kurs, const QString& idtext, const QString& kurstext) {
        id->setEditText(QString());
        tangenter(id, idtext);
        kurs->clear();
        tangenter(kurs, kurstext);
    }
};

TEST_F(ValutorfDb, ListanVisarAllaIdISorteradOrdning) {
    // Inserted out of order, with an empty and a null id, and more than twenty currencies.
    QStringList ider;
    for (int i = 22; i >= 1; --i) {
        const QString id = u"V%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        valuta(id, 1.0 + i);
        ider.prepend(id);
    }
    valuta(u""_s, 2.0);
    valuta(QVariant(QMetaType(QMetaType::QString)), 3.0);

    Valutorf w(s());
    EXPECT_EQ(w.windowTitle(), u"Valutor"_s);
    EXPECT_EQ(w.Valutor->currentText(), u"Välj"_s);
    QStringList listat;
    for (int i = 0; i < w.Valutor->count(); ++i)
        listat.append(w.Valutor->itemText(i));
    // Every id once, in id order; the empty ids that sort first do not hide the others.
    EXPECT_EQ(listat, ider);
}

TEST_F(ValutorfDb, KursSparasSomTalOchVisasIgenMedDecimalkomma) {
    valuta(u"EUR"_s, 10.9);
    {
        Valutorf w(s());
        w.Valutor->setCurrentIndex(0);
        emit w.Valutor->activated(0);
        EXPECT_EQ(w.Faktor->text(), u"10,9"_s);

        struct Fall {
            const char* skrivet;
            double lagrat;
        } fall[] = {
            {"1,5", 1.5}, // decimal comma
            {"1.5", 1.5}, // decimal point: the same rate
            {"11,2345", 11.2345},
            {" 2,75 ", 2.75},
        };
        for (const Fall& f : fall) {
            skriv(w.Valutor, w.Faktor, u"EUR"_s, QString::fromUtf8(f.skrivet));
            QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
            EXPECT_EQ(kurser(u"EUR"_s), QList<double>{f.lagrat}) << f.skrivet;
            EXPECT_EQ(visat(), QStringList()) << f.skrivet;
        }
    }
    // Reopened: the rate shows in the workstation's number format.
    Valutorf w(s());
    ASSERT_EQ(w.Valutor->count(), 1);
    emit w.Valutor->activated(0);
    EXPECT_EQ(w.Faktor->text(), u"2,75"_s);
}

TEST_F(ValutorfDb, KursSomInteArStorreAnNollVagras) {
    valuta(u"USD"_s, 9.5);
    Valutorf w(s());
    for (const char* skrivet : {"0", "0,0", "-1,5", "abc", "", "1,2,3", "1,5kr"}) {
        skriv(w.Valutor, w.Faktor, u"USD"_s, QString::fromUtf8(skrivet));
        QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
        EXPECT_EQ(visat(), QStringList{ogiltigKursText}) << skrivet;
        EXPECT_EQ(kurser(u"USD"_s), QList<double>{9.5}) << skrivet;
    }
}

TEST_F(ValutorfDb, NyValutaListasForstVidNastaOppning) {
    valuta(u"DKK"_s, 1.4);
    {
        Valutorf w(s());
        QTest::mouseClick(w.enskild, Qt::LeftButton);
        EXPECT_EQ(w.Valutor->currentText(), QString());
        EXPECT_EQ(w.Faktor->text(), QString());
        skriv(w.Valutor, w.Faktor, u"NOK"_s, u"1,1"_s);
        QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
        EXPECT_EQ(kurser(u"NOK"_s), QList<double>{1.1});
        EXPECT_EQ(w.Valutor->count(), 1); // the list is not refreshed by a save
    }
    Valutorf w(s());
    ASSERT_EQ(w.Valutor->count(), 2);
    EXPECT_EQ(w.Valutor->itemText(1), u"NOK"_s);
    emit w.Valutor->activated(1);
    EXPECT_EQ(w.Faktor->text(), u"1,1"_s);
}

TEST_F(ValutorfDb, NyValutaSatterMarkorenIValutarutan) {
    Valutorf w(s());
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Faktor->setFocus();
    QTest::mouseClick(w.enskild, Qt::LeftButton);
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == w.Valutor || w.Valutor->isAncestorOf(f));
}

TEST_F(ValutorfDb, TomtIdSparasSomTomt) {
    Valutorf w(s());
    QTest::mouseClick(w.enskild, Qt::LeftButton);
    tangenter(w.Faktor, u"3"_s);
    QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
    EXPECT_EQ(kurser(QString()), QList<double>{3.0});
}

TEST_F(ValutorfDb, SparandeSomMisslyckasBeharGammalKurs) {
    valuta(u"GBP"_s, 12.0);
    stoppaInsattningar(u"valutareg"_s);
    Valutorf w(s());
    skriv(w.Valutor, w.Faktor, u"GBP"_s, u"13"_s);
    QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
    EXPECT_TRUE(ettMeddelande(u"Valutan sparades inte"_s));
    EXPECT_EQ(kurser(u"GBP"_s), QList<double>{12.0});
}

TEST_F(ValutorfDb, RegistretDelasAvAllaForetag) {
    valuta(u"EUR"_s, 10.0);
    s().klientid = u"ANNAT"_s;
    Valutorf w(s());
    ASSERT_EQ(w.Valutor->count(), 1);
    skriv(w.Valutor, w.Faktor, u"EUR"_s, u"11"_s);
    QTest::mouseClick(w.SPARANUM, Qt::LeftButton);
    EXPECT_EQ(kurser(u"EUR"_s), QList<double>{11.0});
}

} // namespace
