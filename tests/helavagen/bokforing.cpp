// The bookkeeping of the whole road: the fiscal year and its chart, supplier invoices in the journal window,
// and the booking-order vouchers printed, approved and typed into the journal as the bookkeeper does.
#include "../accounting/bokforingsmiljo.h"
#include "accounting/fonster/bokordfakt.h"
#include "accounting/fonster/dagbokreg.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/redmen.h"
#include "core/grunddata.h"
#include "fonsterprov.h"
#include "helavagen.h"
#include "printing/fonster/skriv.h"
#include "printing/utskriftsenhet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace helavagen {

namespace {

// One line as read from the printed voucher and later typed into the journal, so a sign lost here
// would put the amount on the wrong side.
struct Konteringsrad {
    QString konto;
    Money belopp; // debit positive, credit negative
};

// The account lines of a printed booking-order voucher as the bookkeeper reads them: each account number
// of the account column with the amount printed on its line (a credit is printed negative).
QList<Konteringsrad> lasVerifikat(const Dokument& d) {
    // Anchored at both ends, so a four-digit run inside a date or a longer number does not match.
    static const QRegularExpression kontonummer(u"^\\d{4}$"_s);
    QList<Konteringsrad> ut;
    for (int sida = 1; sida <= d.antalsidor(); ++sida) {
        const QList<Ritpost> t = d.texter(sida);
        for (const Ritpost& k : t) {
            // The limits on tx keep out four-digit texts that stand outside the account column.
            if (!kontonummer.match(k.text).hasMatch() || tx(k) < 1000 || tx(k) > 1300) continue;
            for (const Ritpost& b : t) {
                Money m;
                // An amount must be on the same line, to the right of 5000, hold a decimal comma
                // and parse as money. The comma rule passes over whole numbers on that line.
                if (ty(b) != ty(k) || tx(b) < 5000 || !b.text.contains(u',') || !Money::tolka(b.text, m))
                    continue;
                ut.append({k.text, m});
                // One amount per account. An account with no amount on its line adds nothing to
                // the list.
                break;
            }
        }
    }
    return ut;
}

// Returns null when the window is not open, after noting the failure, so callers must test the
// result before using it.
Dagbokreg* journalfonster(Session& s) {
    auto* f = qobject_cast<Dagbokreg*>(oppetFonster(u"Dagbokreg"_s, s));
    EXPECT_NE(f, nullptr);
    if (f) visaAktivt(f);
    return f;
}

// Types the lines into the journal window's grid from the row given: the account, Enter, the amount
// (negative for credit), Enter.
void skrivRader(Dagbokreg* f, int forsta, const QList<Konteringsrad>& rader) {
    for (int i = 0; i < rader.size(); ++i) {
        const int rad = forsta + i;
        // Enter after an amount may already have moved to the next row's account cell. The cell is
        // set by hand only when it has not, as for the first row.
        if (f->TDBGrid1->currentIndex() != f->Data1->index(rad, Dagbokreg::KolKonto)) {
            f->TDBGrid1->setFocus();
            f->TDBGrid1->setCurrentIndex(f->Data1->index(rad, Dagbokreg::KolKonto));
        }
        skrivICell(f->TDBGrid1, rader[i].konto);
        // Enter on the account must lead to the debit column, or the amount below would be typed
        // into another cell.
        EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(rad, Dagbokreg::KolDebit))
            << qPrintable(rader[i].konto);
        // Credits too are typed in the debit cell, as negative amounts.
        skrivICell(f->TDBGrid1, visaBelopp(rader[i].belopp));
    }
}

} // namespace

// Sets up the year both in the session and in the database. Run it before the steps that write to
// the journal, since they need the voucher series and the accounts.
void bokforingsar(Session& s) {
    s.rakenskapsid = u"2010"_s;
    s.arsborjan = u"2010-01-01"_s;
    s.arsslut = u"2010-12-31"_s;
    // The voucher series carries the year in its name, starts at 1 and holds the first and last
    // day of the year in one text.
    serverskrivning(s,
                    u"INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"_s,
                    {s.klientid, u"Nästa verifnummer 2010"_s, 1, u"2010-01-01 2010-12-31"_s});
    const std::pair<const char16_t*, const char16_t*> konton[] = {
        {u"1510", u"Kundfordringar"}, {u"1910", u"Kassa"},         {u"1920", u"Postgiro"},
        {u"1930", u"Bankkonto"},      {u"1940", u"Bank"},          {u"2440", u"Leverantörsskulder"},
        {u"2459", u"Avgifter"},       {u"2610", u"Utgående moms"}, {u"2641", u"Ingående moms"},
        {u"3010", u"Försäljning"},    {u"3740", u"Öresutjämning"}, {u"4010", u"Inköp"},
        {u"8050", u"Ränteintäkter"},
    };
    for (const auto& [nr, namn] : konton)
        serverskrivning(s,
                        u"INSERT INTO Kontoplan (clientid, RakenskapID, Kontonummer, Kontonamn, "
                        "Ingaendebalans) VALUES (?, ?, ?, ?, ?)"_s,
                        {s.klientid, u"2010"_s, QString::fromUtf16(nr), QString::fromUtf16(namn), 0});
    // Done last, so that the accounts just written to the database are among those loaded.
    laddakontoplan(s);
}

// Enters one supplier invoice through the windows. A failed ASSERT here leaves only this function,
// so the calling test goes on unless it checks for failures itself.
void levfaktura(Session& s, const QString& levnamn, const QString& fakturanr, const QString& forfallodatum,
                Money belopp, Money moms) {
    auto* meny = qobject_cast<Levmeny*>(oppnaFonster(u"Levmeny"_s, s));
    ASSERT_NE(meny, nullptr);
    meny->fakturareg->click();
    Dagbokreg* f = journalfonster(s);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lage(), Dagbokreg::Lage::Levres);
    // Steps forward through the suppliers until the name shows. The limit of 20 ends the loop for
    // an unknown name, and the check after it then reports that.
    for (int i = 0; i < 20 && f->Text->text() != levnamn; ++i)
        f->fram->click();
    ASSERT_EQ(f->Text->text(), levnamn);
    f->Fakturanummer->setText(fakturanr);
    f->Forfallodatum->setText(forfallodatum);
    f->Fakturabelopp->setText(visaBelopp(belopp));
    // Enter on the invoice amount is what makes the window fill in the first line, the supplier
    // debt on 2440.
    QTest::keyClick(f->Fakturabelopp, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->rader().size(), 1);
    EXPECT_EQ(f->rader()[0].kontonummer, u"2440"_s);
    // Typing starts at row 1, below the debt line. With an amount of 1250 and VAT of 250 the lines
    // are 250 and 1000, which together meet the 1250 owed, so the difference is 0,00.
    skrivRader(f, 1, {{u"2641"_s, moms}, {u"4010"_s, belopp - moms}});
    EXPECT_EQ(f->differens->text(), u"0,00"_s);
    f->Spara->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    dialogtest::rensaVisade();
}

// Returns the number of account lines moved to the journal, or 0 when a window or the option is
// missing. slag is both the name of the option button and part of the text of the journal entry.
int bokorderTillDagbok(Session& s, const QString& slag) {
    auto* om = qobject_cast<Ordermen*>(oppnaFonster(u"Ordermen"_s, s));
    EXPECT_NE(om, nullptr);
    if (!om) return 0;
    om->Bokorder->click();
    auto* f = qobject_cast<Bokordfakt*>(oppetFonster(u"Bokordfakt"_s, s));
    EXPECT_NE(f, nullptr);
    if (!f) return 0;
    visaAktivt(f);
    auto* option = barn<QRadioButton>(*f, slag);
    if (!option) return 0;
    option->click();
    f->Bokutskrift->click();
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s));
    EXPECT_NE(pv, nullptr) << qPrintable(slag);
    if (!pv) return 0;
    // Read while the preview is open; the lines are kept in the list because the preview is
    // deleted further down.
    const QList<Konteringsrad> rader = lasVerifikat(pv->vsPrinter->dokument());
    EXPECT_FALSE(rader.isEmpty()) << qPrintable(slag);

    // Printed on the printer, then back in the booking-order window: approved, the lines leave the queue.
    visaAktivt(pv);
    pv->utskrift->click();
    QCoreApplication::processEvents();
    dialogtest::rensaVisade();
    // The answer is set before the window is activated, since the question comes up during that
    // activation.
    dialogtest::svaraJa();
    visaAktivt(f);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns utskriften ?"_s}) << qPrintable(slag);
    EXPECT_TRUE(f->operation->text().isEmpty());
    dialogtest::rensaVisade();
    // Closes the preview for good. pv must not be used after this.
    delete oppetFonster(u"skriv"_s, s);

    // The voucher as printed, typed into the journal.
    auto* redmen = qobject_cast<Redmen*>(oppnaFonster(u"Redmen"_s, s));
    EXPECT_NE(redmen, nullptr);
    if (!redmen) return 0;
    redmen->dagbok->click();
    Dagbokreg* j = journalfonster(s);
    if (!j) return 0;
    // The journal window may open in its other mode, so it is switched only when needed; an
    // unconditional click could switch it away.
    if (j->lage() != Dagbokreg::Lage::Dagbok) j->byta->click();
    EXPECT_EQ(j->lage(), Dagbokreg::Lage::Dagbok);
    j->Text->setText(u"Bokföringsorder "_s + slag);
    // There is no ready-made line in this mode, so the voucher is typed from row 0.
    skrivRader(j, 0, rader);
    // The lines must balance exactly as printed. A line missed when the voucher was read would
    // show up here as a difference.
    EXPECT_EQ(j->differens->text(), u"0,00"_s) << qPrintable(slag);
    EXPECT_TRUE(j->Spara->isEnabled()) << qPrintable(slag);
    j->Spara->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    dialogtest::rensaVisade();
    return int(rader.size());
}

} // namespace helavagen
