// The number-series and text-register window driven as a user: the standard set of series, a single
// added series, the next number, and the three registers edited in their grids.
#include "core/fonster/texter.h"
#include "core/nummerserie.h"
#include "setupmiljo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>
#include <map>
#include <memory>

namespace {

class TexterDb : public SetupDb {
protected:
    std::unique_ptr<Texter> oppna() {
        auto w = std::make_unique<Texter>(s());
        w->show();
        w->activateWindow();
        // Becoming the active window fills the grids.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // The company's series: name -> next number.
    std::map<QString, double> serierna(const QString& klient = u"FIRMA"_s) {
        const Resultat r = las(u"SELECT Serienamn, Next1 FROM nummerserier WHERE clientid = ?"_s, {klient});
        std::map<QString, double> m;
        for (int i = 0; i < r.antal(); ++i)
            m[r.text(i, u"Serienamn"_s)] = r.tal(i, u"Next1"_s);
        return m;
    }
    static int valj(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        if (i >= 0) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        }
        return i;
    }
    // Types into a cell of a grid as a user: the editor opens, the text is typed, Return closes it unless
    // the user leaves it open.
    static void skrivICell(QTableView* grid, int rad, int kolumn, const QString& text, bool stang = true) {
        const QModelIndex i = grid->model()->index(rad, kolumn);
        grid->setCurrentIndex(i); // moving onto a cell opens its editor
        const auto oppenRedigerare = [grid] {
            QLineEdit* r = nullptr;
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) r = e;
            return r;
        };
        if (!oppenRedigerare()) grid->edit(i); // already the current cell
        QLineEdit* redigerare = oppenRedigerare();
        ASSERT_NE(redigerare, nullptr);
        redigerare->selectAll();
        if (text.isEmpty())
            QTest::keyClick(redigerare, Qt::Key_Delete);
        else
            tangenter(redigerare, text);
        if (!stang) return;
        QTest::keyClick(redigerare, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid takes the text over from its event queue
    }
    // The register's rows of a company, in stored order.
    QList<QStringList> registret(const QString& tabell, const QStringList& kolumner,
                                 const QString& klient = u"FIRMA"_s) {
        const Resultat r =
            las(u"SELECT %1 FROM %2 WHERE ClientID = ?"_s.arg(kolumner.join(u','), tabell), {klient});
        QList<QStringList> rader;
        for (int i = 0; i < r.antal(); ++i) {
            QStringList rad;
            for (const QString& k : kolumner)
                rad.append(r.text(i, k));
            rader.append(rad);
        }
        return rader;
    }
    static QList<QStringList> gridrader(const QSqlTableModel* data) {
        QList<QStringList> rader;
        for (int r = 0; r < data->rowCount(); ++r) {
            QStringList rad;
            for (int k = 0; k < data->columnCount(); ++k)
                rad.append(data->data(data->index(r, k)).toString());
            rader.append(rad);
        }
        return rader;
    }
    void varref(const QString& namn, const QString& kod, const QString& klient = u"FIRMA"_s) {
        miljo->kor(u"INSERT INTO varref (ClientID, varref, refkod) VALUES (?, ?, ?)"_s, {klient, namn, kod});
    }
};

const std::map<QString, double> standardset2010{
    {u"Nästa fakturanummer"_s, 10000},
    {u"Nästa följesedelnummer"_s, 10000},
    {u"Nästa ordernummer"_s, 10000},
    {u"Nästa räkningsnummer "_s, 10000},
    {u"Nästa verifnummer 2010"_s, 1},
    {u"Nästa kundnr"_s, 10000},
    {u"Nästa lönespec"_s, 10000},
    {u"Nästanr"_s, 1},
    {u"Nästa receptnr"_s, 1},
    {u"Nästa Utplaceringkörorder"_s, 1},
    {u"Nästa batchnr"_s, 1},
    {u"Nästa bestnummer"_s, 1},
    {u"Nästa bestnr"_s, 1},
};

TEST_F(TexterDb, FonstretVisarForetagetsSerierOchStandardnamnen) {
    serie(u"Nästa fakturanummer"_s, 4711);
    serie(u"Nästa ordernummer"_s, 300);
    serie(u"Annat företags serie"_s, 1, {}, u"ANNAN"_s);
    s().ftgfirmanamn = u"Färghuset AB"_s;
    auto w = oppna();
    EXPECT_EQ(w->windowTitle(), u"Texter och nummerserier"_s);
    EXPECT_EQ(w->titel->text(), u"Brisko2010 - Texter och nummerserier"_s);
    EXPECT_EQ(w->namn->text(), u"Färghuset AB"_s);
    EXPECT_EQ(w->Nummercombo->currentText(), u"Välj nummerserie"_s);
    QStringList listade;
    for (int i = 0; i < w->Nummercombo->count(); ++i)
        listade.append(w->Nummercombo->itemText(i));
    listade.sort();
    EXPECT_EQ(listade, (QStringList{u"Nästa fakturanummer"_s, u"Nästa ordernummer"_s}));

    // Activated twice: each standard name once.
    w->Form_Activate();
    EXPECT_EQ(w->tillg->currentText(), u"Nummerserienamn"_s);
    QStringList standard;
    for (int i = 0; i < w->tillg->count(); ++i)
        standard.append(w->tillg->itemText(i));
    QStringList vantade;
    for (const auto& [namn, start] : standardset2010)
        vantade.append(namn);
    standard.sort();
    vantade.sort();
    EXPECT_EQ(standard, vantade);
}

TEST_F(TexterDb, StandardsetetSkrivsBaraEfterBekraftelse) {
    serie(u"Nästa fakturanummer"_s, 55000);
    serie(u"Nästa verifnummer 2009"_s, 99, u"2009-01-01 2009-12-31"_s);
    serie(u"Egen serie"_s, 7);
    serie(u"Nästa fakturanummer"_s, 123, {}, u"ANNAN"_s);
    auto w = oppna();
    const auto fore = serierna();

    QTest::mouseClick(w->skapa, Qt::LeftButton); // answered Cancel
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    EXPECT_EQ(visat(), QStringList{u"Vill du verkligen ta bort eventuella nummerserier ?"_s});
    EXPECT_EQ(serierna(), fore);

    // A series added by name first is not part of the standard set.
    w->Nummercombo->setEditText(QString());
    tangenter(w->Nummercombo, u"Nästa offertnummer"_s);
    dialogtest::svaraJa();
    QTest::mouseClick(w->enskild, Qt::LeftButton);
    dialogtest::svaraJa();
    QTest::mouseClick(w->skapa, Qt::LeftButton);
    // Only the missing series are added: a used counter and an earlier year's voucher series go on as
    // they were, so no number is handed out twice.
    auto vantade = standardset2010;
    vantade[u"Nästa fakturanummer"_s] = 55000;
    vantade[u"Nästa verifnummer 2009"_s] = 99;
    vantade[u"Egen serie"_s] = 7;
    vantade[u"Nästa offertnummer"_s] = 1;
    EXPECT_EQ(serierna(), vantade);
    EXPECT_EQ(serierna(u"ANNAN"_s), (std::map<QString, double>{{u"Nästa fakturanummer"_s, 123}}));
    // The list shows the new series at once.
    for (const auto& [namn, nasta] : standardset2010)
        EXPECT_GE(w->Nummercombo->findText(namn), 0) << namn.toStdString();

    EXPECT_GE(valj(w->Nummercombo, u"Nästa fakturanummer"_s), 0);
    EXPECT_EQ(w->nnr->text(), u"55000"_s);

    // Pressed again: nothing changes.
    dialogtest::svaraJa();
    QTest::mouseClick(w->skapa, Qt::LeftButton);
    EXPECT_EQ(serierna(), vantade);
}

TEST_F(TexterDb, VerifserienFarAretDetVidOppningen) {
    s().rakenskapsid.clear();
    auto w = oppna();
    s().rakenskapsid = u"2011"_s; // chosen in the bookkeeping menu after the window loaded
    dialogtest::svaraJa();
    QTest::mouseClick(w->skapa, Qt::LeftButton);
    const auto m = serierna();
    EXPECT_EQ(m.size(), 13u);
    EXPECT_EQ(m.count(u"Nästa verifnummer "_s), 1u);
    EXPECT_EQ(m.count(u"Nästa verifnummer 2011"_s), 0u);
}

TEST_F(TexterDb, MisslyckatStandardsetLamnarSerierna) {
    serie(u"Nästa fakturanummer"_s, 55000);
    stoppaInsattningar(u"nummerserier"_s);
    auto w = oppna();
    dialogtest::svaraJa();
    QTest::mouseClick(w->skapa, Qt::LeftButton);
    const QStringList meddelanden = visat();
    ASSERT_EQ(meddelanden.size(), 2);
    EXPECT_TRUE(meddelanden[1].startsWith(u"Nummerserierna skapades inte"_s)) << meddelanden[1].toStdString();
    EXPECT_EQ(serierna(), (std::map<QString, double>{{u"Nästa fakturanummer"_s, 55000}}));
}

TEST_F(TexterDb, NySerieOchNastaNummer) {
    serie(u"Nästa ordernummer"_s, 10000);
    auto w = oppna();

    w->Nummercombo->setEditText(QString());
    tangenter(w->Nummercombo, u"Nästa offertnummer"_s);
    QTest::mouseClick(w->enskild, Qt::LeftButton); // Cancel
    EXPECT_EQ(visat(), QStringList{u"Vill du verkligen lägga till denna nummerserie ?"_s});
    EXPECT_EQ(serierna().count(u"Nästa offertnummer"_s), 0u);
    dialogtest::svaraJa();
    QTest::mouseClick(w->enskild, Qt::LeftButton);
    EXPECT_EQ(serierna()[u"Nästa offertnummer"_s], 1);
    visat();

    ASSERT_GE(valj(w->Nummercombo, u"Nästa ordernummer"_s), 0);
    EXPECT_EQ(w->nnr->text(), u"10000"_s);
    struct Fall {
        const char* skrivet;
        double nasta;
        bool fel;
    } fall[] = {
        {"12345", 12345, false}, {"12,5", 12345, true}, // a next number is a whole number
        {"abc", 12345, true},    {"", 12345, true},     {"200", 200, false},
    };
    for (const Fall& f : fall) {
        w->nnr->clear();
        tangenter(w->nnr, QString::fromUtf8(f.skrivet));
        QTest::mouseClick(w->SPARANUM, Qt::LeftButton);
        EXPECT_EQ(serierna()[u"Nästa ordernummer"_s], f.nasta) << f.skrivet;
        EXPECT_EQ(visat().size(), f.fel ? 1 : 0) << f.skrivet;
    }

    // A typed name without a series changes nothing and says nothing.
    w->Nummercombo->setEditText(u"Ingen sådan serie"_s);
    w->nnr->setText(u"5"_s);
    QTest::mouseClick(w->SPARANUM, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());
    EXPECT_EQ(serierna().count(u"Ingen sådan serie"_s), 0u);
}

TEST_F(TexterDb, RegistrenRedigerasIRutnatenOchSparas) {
    varref(u"Anna Ek"_s, u"AE"_s);
    varref(u""_s, u""_s); // an empty row stored by an older version
    varref(u"Bo Ny"_s, u"BN"_s);
    varref(u"Annans ref"_s, u"XX"_s, u"ANNAN"_s);
    miljo->kor(u"INSERT INTO levvilkor (ClientID, levvilktext) VALUES (?, ?)"_s,
               {u"FIRMA"_s, u"Fritt vårt lager"_s});
    auto w = oppna();

    EXPECT_EQ(w->TDBGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"Kod"_s);
    EXPECT_EQ(w->TDBGrid1->horizontalHeader()->logicalIndex(0), 1); // "Kod" first
    // The stored rows, the empty one left out, and an empty row at the end for a new entry.
    EXPECT_EQ(gridrader(w->Data1),
              (QList<QStringList>{{u"Anna Ek"_s, u"AE"_s}, {u"Bo Ny"_s, u"BN"_s}, {u""_s, u""_s}}));
    EXPECT_EQ(gridrader(w->Data2), (QList<QStringList>{{u"Fritt vårt lager"_s}, {u""_s}}));
    EXPECT_EQ(s().varreflista.size(), 3); // the session list holds what the server holds

    // Anna is emptied (the row stays in the grid, empty), a new reference is typed in the last row.
    skrivICell(w->TDBGrid1, 0, 0, QString());
    skrivICell(w->TDBGrid1, 0, 1, QString());
    skrivICell(w->TDBGrid1, 2, 1, u"CD"_s);
    EXPECT_EQ(w->Data1->rowCount(), 4);                      // typing in the last row opened the next
    skrivICell(w->TDBGrid1, 2, 0, u"Cecilia Dahl"_s, false); // still being typed when Spara is pressed
    QTest::mouseClick(w->spararef, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());
    EXPECT_EQ(registret(u"varref"_s, {u"varref"_s, u"refkod"_s}),
              (QList<QStringList>{{u"Bo Ny"_s, u"BN"_s}, {u"Cecilia Dahl"_s, u"CD"_s}}));
    EXPECT_EQ(registret(u"varref"_s, {u"varref"_s, u"refkod"_s}, u"ANNAN"_s),
              (QList<QStringList>{{u"Annans ref"_s, u"XX"_s}}));

    // An unsaved edit is gone at the next activation.
    skrivICell(w->TDBGrid2, 0, 0, u"Ändrat men inte sparat"_s);
    w->Form_Activate();
    EXPECT_EQ(gridrader(w->Data2), (QList<QStringList>{{u"Fritt vårt lager"_s}, {u""_s}}));

    // Delivery methods: typed into an empty register.
    skrivICell(w->TDBGrid3, 0, 0, u"Bil"_s);
    skrivICell(w->TDBGrid3, 1, 0, u"Post"_s);
    QTest::mouseClick(w->sparasatt, Qt::LeftButton);
    EXPECT_EQ(registret(u"levsatt"_s, {u"levsatttext"_s}), (QList<QStringList>{{u"Bil"_s}, {u"Post"_s}}));

    // A grid emptied and saved empties the company's register.
    skrivICell(w->TDBGrid2, 0, 0, QString());
    QTest::mouseClick(w->sparavilkor, Qt::LeftButton);
    EXPECT_EQ(registret(u"levvilkor"_s, {u"levvilktext"_s}), QList<QStringList>());
}

TEST_F(TexterDb, MisslyckatRegistersparandeLamnarRegistret) {
    varref(u"Anna Ek"_s, u"AE"_s);
    auto w = oppna();
    stoppaInsattningar(u"varref"_s);
    skrivICell(w->TDBGrid1, 1, 0, u"Bo Ny"_s);
    QTest::mouseClick(w->spararef, Qt::LeftButton);
    EXPECT_TRUE(ettMeddelande(u"Registret sparades inte"_s));
    EXPECT_EQ(registret(u"varref"_s, {u"varref"_s, u"refkod"_s}),
              (QList<QStringList>{{u"Anna Ek"_s, u"AE"_s}}));
}

TEST_F(TexterDb, TommaRaderIArbetstabellenKaparInteListan) {
    miljo->kor(u"INSERT INTO levsatt (ClientID, levsatttext) VALUES (?, ?)"_s, {u"FIRMA"_s, u"Gammalt"_s});
    for (const QVariant& text :
         {QVariant(u"Bil"_s), QVariant(u""_s), QVariant(u"  "_s), QVariant(), QVariant(u"Post"_s)})
        lokalskrivning(s(), u"INSERT INTO Levsatt (levsatttext) VALUES (?)"_s, {text});
    EXPECT_EQ(sparatextregister(s(), Textregister::Levsatt), 2);
    EXPECT_EQ(registret(u"levsatt"_s, {u"levsatttext"_s}), (QList<QStringList>{{u"Bil"_s}, {u"Post"_s}}));
}

} // namespace
