// The weekly exchange schedule: loaded by id below what the grid holds, saved under the id in the box,
// emptied when the user comes back to the window.
#include "products/fonster/bytesskema.h"
#include "produktmiljo.h"

#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <memory>

namespace {

// Loads schedules into the window by typing an id and pressing Enter, saves them, and compares the
// table with what the grid held. SetUp stores twelve weeks of S1, one of S2 and one that belongs
// to company ANNAN. Loading adds rows to the grid, while saving replaces the stored rows of the id
// in the box with the grid's weeks and then empties both grid and box.
class BytesskemaDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        // Odd weeks are Byte and even ones Ej byte. Week numbers are compared as text, so they
        // sort 1, 10, 11, 12, 2.
        for (int v = 1; v <= 12; ++v)
            vecka(QStringLiteral("S1"), QString::number(v),
                  v % 2 ? QStringLiteral("Byte") : QStringLiteral("Ej byte"));
        vecka(QStringLiteral("S2"), QStringLiteral("20"), QStringLiteral("Utlämning"));
        vecka(QStringLiteral("S1"), QStringLiteral("30"), QStringLiteral("Byte"), QStringLiteral("ANNAN"));
    }
    void TearDown() override {
        // The window goes first, while the session and the database it uses still exist.
        f.reset();
        ProduktDb::TearDown();
    }
    void vecka(const QString& id, const QString& v, const QString& typ, const QString& klient = {}) {
        miljo->kor(
            QStringLiteral("INSERT INTO bytesskema (ClientId, skemaid, typ, Vecka) VALUES (?, ?, ?, ?)"),
            {klient.isEmpty() ? s().klientid : klient, id, typ, v});
    }
    QStringList veckor() {
        QStringList ut;
        for (int r = 0; r < f->Data1->rowCount(); ++r) {
            const QString v = f->Data1->data(f->Data1->index(r, bytesskema::KolVecka)).toString();
            // The row for a new week has no number yet and is left out.
            if (!v.isEmpty()) ut.append(v);
        }
        return ut;
    }
    // typ is the second sort key, so that equal week numbers of different types come in a fixed
    // order.
    QStringList lagrade(const QString& id) {
        const Resultat r = serverlasning(
            s(),
            QStringLiteral(
                "SELECT Vecka, typ FROM bytesskema WHERE ClientId = ? AND skemaid = ? ORDER BY Vecka, typ"),
            {s().klientid, id});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut.append(r.text(i, QStringLiteral("Vecka")) + u':' + r.text(i, QStringLiteral("typ")));
        return ut;
    }
    void ladda(const QString& id) {
        skriv(f->skemaID, id);
        enter(f->skemaID);
    }
    std::unique_ptr<bytesskema> f;
};

TEST_F(BytesskemaDb, VeckornaKommerITextordningOchLaggsTillUnderRaderna) {
    f = std::make_unique<bytesskema>(s());
    visaAktivt(f.get());
    // Typed in lower case; the box and the search take it as S1.
    ladda(QStringLiteral("s1"));
    EXPECT_EQ(f->skemaID->text(), QStringLiteral("S1"));
    EXPECT_EQ(veckor().mid(0, 6),
              (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("11"),
                           QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(veckor().size(), 12);

    // A second schedule is added below; saving stores all weeks under the id in the box.
    ladda(QStringLiteral("S2"));
    EXPECT_EQ(veckor().size(), 13);
    f->Spara->click();
    // 12 weeks of S1 and 1 of S2 make 13 under S2, while S1 keeps its own 12 rows.
    EXPECT_EQ(lagrade(QStringLiteral("S2")).size(), 13);
    EXPECT_EQ(lagrade(QStringLiteral("S1")).size(), 12);
    EXPECT_EQ(veckor(), QStringList{});
    EXPECT_EQ(f->skemaID->text(), QString());

    // The same schedule loaded twice shows and saves every week twice.
    ladda(QStringLiteral("S1"));
    ladda(QStringLiteral("S1"));
    EXPECT_EQ(veckor().size(), 24);
    f->Spara->click();
    // The 12 old rows are replaced by the 24 of the grid; equal weeks are not merged, so the table
    // must accept the same week twice.
    EXPECT_EQ(lagrade(QStringLiteral("S1")).size(), 24);
    EXPECT_EQ(
        antalRader(QStringLiteral("bytesskema"), QStringLiteral("ClientId = ?"), {QStringLiteral("ANNAN")}),
        1);
}

TEST_F(BytesskemaDb, NyVeckaArByteOchAterkomstTommerFonstret) {
    f = std::make_unique<bytesskema>(s());
    visaAktivt(f.get());
    ladda(QStringLiteral("S2"));
    // Week 20 and the row for a new week, which already says Byte.
    ASSERT_EQ(f->Data1->rowCount(), 2);
    EXPECT_EQ(f->Data1->data(f->Data1->index(1, bytesskema::KolTyp)).toString(), QStringLiteral("Byte"));
    const QModelIndex ny = f->Data1->index(1, bytesskema::KolVecka);
    f->TDBGrid1->setFocus();
    f->TDBGrid1->setCurrentIndex(ny);
    f->TDBGrid1->edit(ny);
    // The grid's editor takes the focus when it opens, which is how it is found here.
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("21"));
    enter(e);
    QApplication::processEvents();
    f->Spara->click();
    EXPECT_EQ(lagrade(QStringLiteral("S2")),
              (QStringList{QStringLiteral("20:Utlämning"), QStringLiteral("21:Byte")}));

    // Unsaved weeks are gone once the user has been in another window of the program.
    ladda(QStringLiteral("S2"));
    QWidget annat(nullptr, Qt::Window);
    visaAktivt(&annat);
    visaAktivt(f.get());
    EXPECT_EQ(veckor(), QStringList{});
    EXPECT_EQ(f->skemaID->text(), QString());

    // An emptied grid saved under an id takes the schedule away.
    skriv(f->skemaID, QStringLiteral("S2"));
    // The grid is empty after the return, so this save only removes the old rows, weeks 20 and 21.
    f->Spara->click();
    EXPECT_EQ(lagrade(QStringLiteral("S2")), QStringList{});
}

} // namespace
