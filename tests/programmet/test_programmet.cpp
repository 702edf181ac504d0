// The program as a new shop runs it: the program's own start-up (the code behind the program's main, linked
// with every library as the program links them) started without a screen against an empty program folder,
// and taken as a user takes it through the first start's master password, the company login, the menus, one
// invoice and one cash sale; every print goes to a PDF file named in the file dialog, every question is
// answered in its own message box. At the end the rows the two sales posted are read from the database.
//
// The user's steps run from a timer inside the program's own event loops, each step short and ending before
// the dialog it opens is shown, since the program runs modal dialogs of its own (the master password, the
// file dialogs, the questions).
#include "app/programstart.h"
#include "core/databas.h"
#include "core/databaskatalog.h"
#include "core/foretagsinstallningar.h"
#include "core/grunddata.h"
#include "core/installation.h"
#include "core/installningsfiler.h"
#include "core/money.h"
#include "core/nummerserie.h"
#include "core/programkatalog.h"
#include "core/session.h"
#include "core/stationsinstallningar.h"
#include "core/textregister.h"
#include "fonsterprov.h"
#include "lagradeprov.h"
#include "orders/kundvagn.h"
#include "oskrivbarinstallation.h"
#include "recipes/receptregister.h"
#include "schema/tabeller.h"
#include "testutskrift.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString klient = u"BUTIK"_s;
const QString kassalosen = u"Kassa-4711"_s;
const QString huvudlosen = u"Huvud-0815!"_s;

// The program's visible top-level window of that name, nullptr while there is none.
QWidget* fonster(const QString& namn) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == namn && w->isVisible()) return w;
    return nullptr;
}

template <class T> T* del(QWidget* w, const QString& namn) {
    return w ? w->findChild<T*>(namn) : nullptr;
}

// A click as the user's: handed to the event loop, so that a dialog the click opens runs after this step.
void klicka(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

void skriv(QLineEdit* e, const QString& text, bool enter = true) {
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    if (enter) QTest::keyClick(e, Qt::Key_Return);
}

// The message box open now with exactly that text; nullptr while there is none.
QMessageBox* fraga(const QString& text) {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return m && m->text() == text ? m : nullptr;
}

const QString avbrutenSats =
    u"Sats 3 avbröts innan den sparades: den finns inte i satsarkivet, och lagret som "
    "drogs för den har lagts tillbaka."_s;

// What the user does.
enum class Vag {
    Forsaljning,  // the first week's sales: an invoice and a cash sale
    AvbrutenSats, // a login after a batch whose commit stopped between its two databases
    // a login after a workstation still on the earlier version stored a batch without a company and stopped
    // before its stock-log rows took the batch's id
    GammalArbetsplatsSats,
    // the first start in a program folder where the master password cannot be stored, which the user gives up
    OskrivbarInstallation,
    // a new shop's first start against an empty database on its PostgreSQL server, set up as the README says,
    // and the company's basic information saved; the database login may make the recipe database
    NyServer,
    // the same with a database login that owns the company database but may not make databases
    NyServerUtanReceptratt,
    // a start on a server whose tables an earlier version made, as a database login that may read and write
    // them but owns none, and a login with the master password
    TidigareVersionUtanAgarskap,
    // customer 10's stored orders 77 and 78 merged in the summary and sold as one cash receipt
    Samlingskvitto,
    // a new order typed under the number of order 2000, which another workstation stored, saved and sold
    SkrivetOrdernummer,
    // a new company, which stores no delivery notes: a new order with one P1 not delivered now sent on a
    // delivery note, then invoiced
    FoljesedelUtanLagring,
};

const QString kund10 = u"Färghuset AB"_s;
const QString nummer2000 = u"Order 2000 finns sparad men är inte hämtad i det här fönstret"_s;

// The new shop's server database and its database login in the ways above.
const QString serverdatabas = u"Brisko"_s;
QString serverroll;

// The message of the start when the recipe database is missing and the database login may not make it.
QString receptdatabasSaknas() {
    return u"Receptdatabasen \"recept\" finns inte på databasservern, och databasanvändaren \"%1\" får inte "
           "skapa den. Be serverns administratör skapa den åt användaren:\n\nCREATE DATABASE \"recept\" "
           "OWNER "
           "\"%1\";\n\nStarta sedan programmet igen, så skapas receptdatabasens tabeller. Till dess går "
           "recept "
           "och satser inte att använda."_s.arg(serverroll);
}

// The message of the start, and of the login, when the stored documents' tables lack their version column
// and the database login does not own them.
QString tabellernaAgsAvAndra() {
    return u"Databasen \"%1\" är gjord av en tidigare version av programmet, och den här versionen behöver "
           "kolumnen Version i tabellerna Ordrar och Foljesedlar. Databasanvändaren \"%2\" äger inte "
           "tabellerna (\"postgres\" gör det) och får därför inte ändra dem. Låt tabellernas ägare eller "
           "serverns administratör starta programmet en gång, så läggs det till, eller ge användaren "
           "tabellerna:\n\nALTER TABLE ordrar OWNER TO \"%2\";\nALTER TABLE foljesedlar OWNER TO \"%2\";"
           "\n\nTill dess går det inte att logga in mot databasen; inget har ändrats i den."_s.arg(
               serverdatabas, serverroll);
}

// What the user does, step by step, and what the program wrote on the way.
class Anvandare : public QObject {
public:
    Anvandare(QString katalog, Vag vag) : katalog_(std::move(katalog)), vag_(vag) {
        if (vag == Vag::OskrivbarInstallation)
            steg_ = {
                {"huvudlösenordet vid första starten", [this] { return forstaStart(); }},
                {"meddelandet om installationens fil", [this] { return ejSparat(); }},
                {"huvudlösenordet igen", [this] { return geUpp(); }},
            };
        else if (vag == Vag::Forsaljning)
            steg_ =
                tillOrderfonstret() + QList<Steg>{
                                          {"fakturan i orderfönstret", [this] { return faktura(); }},
                                          {"frågan Godkänns fakturan ?", [this] { return godkann(); }},
                                          {"kontantförsäljningen", [this] { return kontantforsaljning(); }},
                                          {"kvittot", [this] { return kvittoKlart(); }},
                                          {"raderna i databasen", [this] { return bokfort(); }},
                                          {"programmets slut", [this] { return avsluta(); }},
                                      };
        else if (vag == Vag::NyServer || vag == Vag::NyServerUtanReceptratt) {
            steg_ = {{"huvudlösenordet vid första starten", [this] { return forstaStart(); }}};
            if (vag == Vag::NyServerUtanReceptratt)
                steg_.append(
                    {"meddelandet om receptdatabasen", [this] { return svaraOk(receptdatabasSaknas()); }});
            steg_ += {
                {"inloggningen med huvudlösenordet", [this] { return serverinloggning(); }},
                {"huvudmenyn", [this] { return meny(u"Startmeny"_s, u"vaBtn1"_s); }},
                {"inställningarna", [this] { return menyval(u"About"_s, u"Grundinfo"_s); }},
                {"grundinformationen", [this] { return grundinfo(); }},
                {"företagsuppgifterna sparade", [this] { return foretagetSparat(); }},
                {"programmets slut", [this] { return avsluta(); }},
            };
        } else if (vag == Vag::TidigareVersionUtanAgarskap) {
            steg_ = {
                {"huvudlösenordet vid första starten", [this] { return forstaStart(); }},
                {"meddelandet om tabellerna vid starten", [this] { return svaraOk(tabellernaAgsAvAndra()); }},
                {"inloggningen med huvudlösenordet", [this] { return serverinloggning(); }},
                {"meddelandet om tabellerna vid inloggningen",
                 [this] { return svaraOk(tabellernaAgsAvAndra()); }},
                {"inloggningsfönstret utan huvudmeny", [this] { return ejInloggad(); }},
                {"programmets slut", [this] { return avsluta(); }},
            };
        } else if (vag == Vag::Samlingskvitto)
            steg_ = tillOrderfonstret() +
                    QList<Steg>{
                        {"sammanställningen", [this] { return oppnaSammanstallningen(); }},
                        {"kunden i sammanställningen", [this] { return sammanstall(); }},
                        {"kvittot på samlingskorgen", [this] { return samlingskvitto(); }},
                        {"ordrarna sålda", [this] { return samlingenSald(); }},
                        {"sammanställningen igen", [this] { return oppnaSammanstallningen(); }},
                        {"inget kvar att sälja", [this] { return ingetKvar(); }},
                        {"programmets slut", [this] { return avsluta(); }},
                    };
        else if (vag == Vag::SkrivetOrdernummer)
            steg_ = tillOrderfonstret() +
                    QList<Steg>{
                        {"ordern under 2000 sparad", [this] { return sparaUnder2000(); }},
                        {"meddelandet om order 2000", [this] { return nummerVagrat(); }},
                        {"kvittot under 2000", [this] { return kvittoUnder2000(); }},
                        {"meddelandet om order 2000 vid kvittot", [this] { return nummerVagrat(); }},
                        {"order 2000 orörd", [this] { return orord2000(); }},
                        {"programmets slut", [this] { return avsluta(); }},
                    };
        else if (vag == Vag::FoljesedelUtanLagring)
            steg_ = tillOrderfonstret() +
                    QList<Steg>{
                        {"följesedeln av den nya ordern", [this] { return foljesedel(); }},
                        {"ordern sparad som följesedeln levererade", [this] { return levereradSparad(); }},
                        {"fakturan av ordern", [this] { return fakturaAvOrdern(); }},
                        {"frågan Godkänns fakturan ?", [this] { return godkann(); }},
                        {"fakturan av det levererade", [this] { return levereratFakturerat(); }},
                        {"programmets slut", [this] { return avsluta(); }},
                    };
        else if (vag == Vag::GammalArbetsplatsSats)
            steg_ = {
                {"huvudlösenordet vid första starten", [this] { return forstaStart(); }},
                {"inloggningsfönstret", [this] { return inloggning(); }},
                {"huvudmenyn med satsen klar", [this] { return satsenKlar(); }},
                {"programmets slut", [this] { return avsluta(); }},
            };
        else
            steg_ = {
                {"huvudlösenordet vid första starten", [this] { return forstaStart(); }},
                {"inloggningsfönstret", [this] { return inloggning(); }},
                {"meddelandet om satsen", [this] { return svaraOk(avbrutenSats); }},
                {"huvudmenyn med lagret tillbaka", [this] { return lagretTillbaka(); }},
                {"programmets slut", [this] { return avsluta(); }},
            };
        connect(&klocka_, &QTimer::timeout, this, &Anvandare::tick);
        connect(&vakt_, &QTimer::timeout, this, &Anvandare::vakta);
        klocka_.start(25);
        vakt_.start(20);
        slut_.start();
    }

    // Every step taken; otherwise the step the program never came to.
    bool klar() const { return nasta_ == steg_.size() && stannade_.isEmpty(); }
    QString stannadeVid() const { return stannade_; }
    QStringList filer;            // the PDF files the prints were saved as
    QStringList fragor;           // every message box seen, by its text
    std::unique_ptr<Session> las; // reads the company's database as the program's workstation file names it

private:
    struct Steg {
        const char* namn;
        std::function<bool()> gor;
    };
    // The first start, the login and the menus to the order window, where most ways begin.
    QList<Steg> tillOrderfonstret() {
        return {
            {"huvudlösenordet vid första starten", [this] { return forstaStart(); }},
            {"inloggningsfönstret", [this] { return inloggning(); }},
            {"huvudmenyn", [this] { return meny(u"Startmeny"_s, u"Orderfakt"_s); }},
            {"ordermenyn", [this] { return meny(u"Ordermen"_s, u"Order"_s); }},
        };
    }

    // A message box answered with OK, noted as seen first: the watch may not have come round to it yet.
    void svara(QMessageBox* m) {
        if (!fragor.contains(m->text())) fragor.append(m->text());
        klicka(m->button(QMessageBox::Ok));
    }

    // The watch answers the file dialogs, notes the message boxes and keeps the time; it runs in every
    // event loop, a dialog's too, also while a step's action waits for a dialog it opened.
    void vakta() {
        svaraFildialog();
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (!fragor.contains(m->text())) fragor.append(m->text());
        if (nasta_ < steg_.size() && slut_.hasExpired(120000)) {
            QWidget* aktivt = QApplication::activeWindow();
            ADD_FAILURE() << "Programmet kom aldrig till steget: " << steg_[nasta_].namn
                          << "; meddelanden: " << fragor.join(u" | "_s).toStdString() << "; aktivt fönster: "
                          << (aktivt ? aktivt->objectName().toStdString() : std::string("inget"));
            stannade_ = QString::fromUtf8(steg_[nasta_].namn);
            nasta_ = steg_.size();
            klocka_.stop();
            vakt_.stop();
            QApplication::exit(2);
        }
    }

    // The next step, when the program shows what it waits for.
    void tick() {
        if (nasta_ == steg_.size()) return;
        if (steg_[nasta_].gor()) ++nasta_;
        if (nasta_ == steg_.size()) {
            klocka_.stop();
            vakt_.stop();
        }
    }

    // Every print goes to a PDF file: the file dialog gets a new name in the program folder.
    void svaraFildialog() {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A dialog answered already may still show until its event loop has ended: it is answered once.
        if (!d || !d->isVisible() || d == besvarad_) return;
        const QString fil = QDir(katalog_).filePath(u"utskrift-%1.pdf"_s.arg(filer.size() + 1));
        d->selectFile(fil);
        // The dialog leaves the name box alone while it has the focus: the name is typed into it then.
        if (auto* namn = d->findChild<QLineEdit*>(u"fileNameEdit"_s); namn && namn->hasFocus())
            namn->setText(QFileInfo(fil).fileName());
        // Until the dialog gives that name back, the answer waits for the next round.
        if (QFileInfo(d->selectedFiles().value(0)).fileName() != QFileInfo(fil).fileName()) return;
        besvarad_ = d;
        filer.append(fil);
        static_cast<QDialog*>(d)->accept(); // the file dialog's own check of the name runs
    }

    bool forstaStart() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != u"Huvudlosen"_s) return false;
        skriv(del<QLineEdit>(d, u"losen"_s), huvudlosen, false);
        skriv(del<QLineEdit>(d, u"upprepa"_s), huvudlosen, false);
        klicka(del<QAbstractButton>(d, u"OK"_s));
        return true;
    }

    // The message that the master password was not stored, naming the installation's file.
    bool ejSparat() {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m || !m->isVisible() || !m->text().contains(QDir(katalog_).filePath(u"installation.cfg"_s)))
            return false;
        svara(m);
        return true;
    }

    // The master password asked again, its boxes empty; the user gives up.
    bool geUpp() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != u"Huvudlosen"_s || !del<QLineEdit>(d, u"losen"_s)->text().isEmpty())
            return false;
        klicka(del<QAbstractButton>(d, u"Avbryt"_s));
        return true;
    }

    // The login window shows first, and the program makes its database right after it is painted. The shop's
    // company is then set up in it as the installation's set-up does (the company row with its password, the
    // number series, one customer with credit and one product), then the user logs in with the company's
    // password.
    bool inloggning() {
        QWidget* f = fonster(u"Foretag"_s);
        if (!f || QApplication::activeModalWidget()) return false;
        las = std::make_unique<Session>();
        Session& s = *las;
        s.programkatalog = katalog_;
        laslocalcfg(s);
        if (!databasenGjord(inbyggdDatabasfil(katalog_, databasnamnEllerStandard(s.databasnamn))))
            return false;
        lasstationcfg(stationsfilvag(katalog_, klient), s);
        s.klientid = klient;
        s.arbetsdatum = QDate::currentDate().toString(Qt::ISODate);
        s.rakenskapsid = QString::number(QDate::currentDate().year());
        s.ftgfirmanamn = u"Färghuset i Umeå AB"_s;
        s.ftglosen1 = kassalosen;
        s.ftgmoms1 = 25;
        s.ftglagerup = u"Fakt"_s;
        s.ftglagerred = 1;
        sparaforetag(s);
        skapastandardserier(s, standardserier(s.rakenskapsid));
        const bool lagrade = vag_ == Vag::Samlingskvitto || vag_ == Vag::SkrivetOrdernummer ||
                             vag_ == Vag::FoljesedelUtanLagring;
        serverskrivning(
            s,
            u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Ort, Kreditdagar) "
            "VALUES (?, ?, ?, ?, ?, ?)"_s,
            {klient, u"10"_s, lagrade ? kund10 : u"Måleri Berg"_s, u"Storgatan 1"_s, u"Umeå"_s, 30});
        const QString produkt = u"INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Utpris1, Inpris, "
                                "Prisfaktor, Konto, Enhet, Antal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        serverskrivning(s, produkt,
                        {klient, u"P1"_s, u"Täckfärg vit 3L"_s, 200, 120, 1, u"3010"_s, u"st"_s, 50});
        if (lagrade) {
            serverskrivning(s, produkt,
                            {klient, u"P2"_s, u"Pensel 50 mm"_s, 25, 10, 1, u"3010"_s, u"st"_s, 40});
            serverskrivning(s, produkt, {klient, u"P4"_s, u"Spackel"_s, 124, 60, 1, u"3010"_s, u"st"_s, 10});
        }
        if (vag_ == Vag::Samlingskvitto) {
            lagradrad(u"77"_s, u"P1"_s, 2, 200, 1);
            lagradrad(u"77"_s, u"P2"_s, 1, 25, 2);
            lagradrad(u"78"_s, u"P4"_s, 1, 124, 1);
        }
        if (vag_ == Vag::SkrivetOrdernummer) {
            // The shop's orders are numbered from 1001 on, so 2000 is a number the series has not reached: a
            // number typed below the series' next one is not kept by a new order, which takes its own.
            serverskrivning(s, u"UPDATE nummerserier SET Next1 = 1001 WHERE clientid = ? AND Serienamn = ?"_s,
                            {klient, serie::ordernummer});
            lagradrad(u"2000"_s, u"P4"_s, 3, 124, 1);
        }
        if (vag_ == Vag::AvbrutenSats) {
            // Batch 3 drew 5 of P1 and the program stopped before its archive committed: the stock-log row
            // still has its pending id, and the archive has no batch 3.
            serverskrivning(s, u"UPDATE Produktreg SET Antal = 45 WHERE clientid = ? AND Prodnummer = 'P1'"_s,
                            {klient});
            serverskrivning(
                s, u"INSERT INTO lagerlogg (clientid, prodnr, Datum, ID, Antal) VALUES (?, ?, ?, ?, ?)"_s,
                {klient, u"P1"_s, s.arbetsdatum, u"Pågående satsnr 3"_s, -5});
        }
        if (vag_ == Vag::GammalArbetsplatsSats) {
            // Batch 3 of 5 kg of P1, stored by the earlier version into the archive that has its company
            // column: its line has no company, its archive committed and the stock drawn, and the program
            // stopped before the stock-log row took the batch's id.
            serverskrivning(s, u"UPDATE nummerserier SET Next1 = 4 WHERE clientid = ? AND Serienamn = ?"_s,
                            {klient, u"Nästa batchnr"_s});
            serverskrivning(s,
                            u"INSERT INTO satsark (satsnr, ordning, Receptnr, Receptnamn, Prodnr, lagertyp, "
                            "Datum, Vikt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                            {u"3"_s, 1, u"R1"_s, u"Vit"_s, u"P1"_s, u"STD"_s, s.arbetsdatum, 5.0},
                            s.receptdatabasnamn);
            serverskrivning(s, u"UPDATE Produktreg SET Antal = 45 WHERE clientid = ? AND Prodnummer = 'P1'"_s,
                            {klient});
            serverskrivning(
                s, u"INSERT INTO lagerlogg (clientid, prodnr, Datum, ID, Antal) VALUES (?, ?, ?, ?, ?)"_s,
                {klient, u"P1"_s, s.arbetsdatum, u"Pågående satsnr 3"_s, -5});
        }
        skriv(del<QLineEdit>(f, u"ClientIDt"_s), klient, false);
        skriv(del<QLineEdit>(f, u"lösent"_s), kassalosen, false);
        klicka(del<QAbstractButton>(f, u"Login"_s));
        return true;
    }

    bool svaraOk(const QString& text) {
        QMessageBox* m = fraga(text);
        if (!m) return false;
        svara(m);
        return true;
    }

    // The login settled the batch before the main menu opened: the stock is back, the pending row gone.
    bool lagretTillbaka() {
        if (!fonster(u"Startmeny"_s) || QApplication::activeModalWidget()) return false;
        EXPECT_EQ(lager(), 50);
        EXPECT_EQ(antal(u"lagerlogg"_s), 0);
        return true;
    }
    // The login gave the batch its company and completed it before the main menu opened: the stock stays
    // drawn, the log row has the batch's id, and the batch is in the company's history. A message on the way
    // is answered; the test then finds it among the messages seen.
    bool satsenKlar() {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            svara(m);
            return false;
        }
        if (!fonster(u"Startmeny"_s)) return false;
        EXPECT_EQ(lager(), 45);
        EXPECT_EQ(antal(u"lagerlogg"_s, u"ID = 'Satsnr 3'"_s), 1);
        EXPECT_EQ(antal(u"lagerlogg"_s), 1);
        EXPECT_EQ(hamtainnesats(*las).size(), 1);
        return true;
    }
    double lager() {
        const Resultat r = serverlasning(
            *las, u"SELECT Antal FROM Produktreg WHERE clientid = ? AND Prodnummer = 'P1'"_s, {klient});
        return r.tal(0, u"Antal"_s);
    }

    bool meny(const QString& namn, const QString& knapp) {
        QWidget* f = fonster(namn);
        if (!f || QApplication::activeModalWidget()) return false;
        klicka(del<QAbstractButton>(f, knapp));
        return true;
    }

    // The order window, with no dialog over it; the user clicks it to the front when another one is.
    QWidget* orderfonster() {
        QWidget* f = fonster(u"Orderreg"_s);
        if (!f || QApplication::activeModalWidget()) return nullptr;
        if (!f->isActiveWindow()) {
            f->activateWindow();
            return nullptr;
        }
        return f;
    }

    // Types into a cell of the order rows as the user does: the cell opened, the text typed, Enter.
    static void cell(QWidget* f, int rad, int kolumn, const QString& text) {
        skrivIRutnatet(del<QTableView>(f, u"orderrader"_s), rad, kolumn, text);
    }

    bool faktura() {
        QWidget* f = orderfonster();
        if (!f) return false;
        skriv(del<QLineEdit>(f, u"Kundnummer"_s), u"10"_s);
        skriv(del<QLineEdit>(f, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(f, 0, KolProduktnummer, u"P1"_s);
        cell(f, 0, KolAntal, u"3"_s);
        fakturatotal = Money::franText(del<QLabel>(f, u"Totaltfält"_s)->text());
        klicka(del<QRadioButton>(f, u"Fakturaoption"_s));
        klicka(del<QAbstractButton>(f, u"Utskrift"_s));
        return true;
    }

    bool godkann() {
        QMessageBox* m = fraga(u"Godkänns fakturan ?"_s);
        if (!m) return false;
        svara(m);
        return true;
    }

    // The window starts a new order once the invoice is posted: the cash sale goes into it.
    bool kontantforsaljning() {
        QWidget* f = orderfonster();
        if (!f || !del<QLineEdit>(f, u"Kundnummer"_s)->text().isEmpty() || antal(u"Kundres"_s) < 1)
            return false;
        QTest::mouseClick(del<QRadioButton>(f, u"Kontantoption"_s), Qt::LeftButton, {}, QPoint(6, 6));
        skriv(del<QLineEdit>(f, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(f, 0, KolProduktnummer, u"P1"_s);
        kvittototal = Money::franText(del<QLabel>(f, u"Totaltfält"_s)->text());
        QTest::mouseClick(del<QRadioButton>(f, u"Räkningoption"_s), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(del<QCheckBox>(f, u"kontantbet"_s), Qt::LeftButton, {}, QPoint(6, 6));
        klicka(del<QAbstractButton>(f, u"Utskrift"_s));
        return true;
    }

    // A step runs only from an event loop, so with no dialog open the print-and-post handler has ended.
    bool kvittoKlart() { return orderfonster() && antal(u"Kassabok"_s) > 0; }

    Money summa(const QString& sql, const Parametrar& p = {}) {
        const Resultat r = serverlasning(*las, sql, p);
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        return r.ok() && !r.tom() ? r.belopp(0, u"b"_s) : Money{};
    }
    int antal(const QString& tabell, const QString& villkor = u"1 = 1"_s) {
        const Resultat r = serverlasning(
            *las, u"SELECT COUNT(*) AS n FROM %1 WHERE clientid = ? AND %2"_s.arg(tabell, villkor), {klient});
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        return r.ok() ? r.heltal(0, u"n"_s) : -1;
    }

    // What the two sales posted: the invoice in the customer ledger and its booking order, the receipt in
    // the cash book and its booking order, both in the archive and the stock drawn, each booking order
    // balanced.
    bool bokfort() {
        EXPECT_TRUE(fakturatotal > Money{});
        EXPECT_TRUE(kvittototal > Money{});
        const Resultat kr = serverlasning(
            *las, u"SELECT Kundnummer, Fakturabelopp FROM Kundres WHERE clientid = ?"_s, {klient});
        EXPECT_EQ(kr.antal(), 1);
        if (kr.antal() == 1) {
            EXPECT_EQ(kr.text(0, u"Kundnummer"_s), u"10"_s);
            EXPECT_EQ(kr.belopp(0, u"Fakturabelopp"_s), fakturatotal);
        }
        EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Kassabok WHERE clientid = ?"_s, {klient}),
                  kvittototal);
        for (const QString& slag : {u"Skickadefakturor"_s, u"Utskrivnakvitto"_s}) {
            EXPECT_GE(antal(u"Bokorder"_s, u"Verifnamn = '%1'"_s.arg(slag)), 2) << qPrintable(slag);
            EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Bokorder WHERE clientid = ? AND Verifnamn = ?"_s,
                            {klient, slag}),
                      Money{})
                << qPrintable(slag);
        }
        EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Bokorder WHERE clientid = ? AND Verifnamn = ? "
                        "AND Kontonummer = 1510"_s,
                        {klient, u"Skickadefakturor"_s}),
                  fakturatotal);
        EXPECT_EQ(antal(u"Orderarkiv"_s), 2);
        EXPECT_EQ(lager(), 46);
        return true;
    }

    // A line of an order another workstation stored for customer 10, as its Spara stores it.
    void lagradrad(const QString& nr, const QString& produkt, double antal, double apris, int ordning) {
        serverskrivning(
            *las,
            u"INSERT INTO Ordrar (clientid, Ordernummer, Orderdatum, Kundnummer, Kundnamn, "
            "Produktnummer, Antal, apris, Prisfaktor, Kontonummer, Varreferens, Erreferens, Momstyp, "
            "Kreditdagar, Ordertyp, Ordning) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {klient, nr, las->arbetsdatum, u"10"_s, kund10, produkt, antal, apris, 1, u"3010"_s, u"Anna Ek"_s,
             u"Per Berg"_s, 1, 30, u"Standard"_s, ordning});
    }
    // What is stored under the order number, as "product quantity" per line.
    QStringList lagrat(const QString& nr) { return lagratInnehall(*las, false, nr); }

    // The summary from the order window's menu, unless it is open already.
    bool oppnaSammanstallningen() {
        if (fonster(u"Ordersamman"_s) && !QApplication::activeModalWidget()) return true;
        return orderfonster() && menyval(u"Orderreg"_s, u"samman"_s);
    }

    // The summary of the stored orders, in front: it lists them anew each time it comes to the front.
    QWidget* sammanstallningen() {
        QWidget* f = fonster(u"Ordersamman"_s);
        if (!f || QApplication::activeModalWidget()) return nullptr;
        if (!f->isActiveWindow()) {
            f->activateWindow();
            return nullptr;
        }
        auto* ordrar = del<QRadioButton>(f, u"Stdorderoption"_s);
        if (!ordrar->isChecked()) {
            QTest::mouseClick(ordrar, Qt::LeftButton, {}, QPoint(6, 6));
            return nullptr;
        }
        return f;
    }

    // Customer 10's row clicked, which lists and marks both orders; then to the order window with them.
    bool sammanstall() {
        QWidget* f = sammanstallningen();
        if (!f) return false;
        auto* kunder = del<QTableView>(f, u"sammgrid"_s);
        if (kunder->model()->rowCount() != 1) return false;
        EXPECT_EQ(kunder->model()->index(0, 0).data().toString(), u"10"_s);
        auto* till = del<QAbstractButton>(f, u"tillfakt"_s);
        if (!till->isEnabled()) {
            QTest::mouseClick(kunder->viewport(), Qt::LeftButton, {},
                              kunder->visualRect(kunder->model()->index(0, 0)).center());
            return false;
        }
        EXPECT_EQ(del<QTableView>(f, u"SPECGRID"_s)->model()->rowCount(), 2);
        klicka(till);
        return true;
    }

    // The order window merges the marked orders when it comes to the front: one collective cart of 77 and 78,
    // sold as a receipt paid in cash.
    bool samlingskvitto() {
        QWidget* f = orderfonster();
        if (!f || !del<QRadioButton>(f, u"SammanOption"_s)->isChecked()) return false;
        EXPECT_EQ(Money::franText(del<QLabel>(f, u"Totaltfält"_s)->text()), Money::kronor(686));
        kvitto(f);
        return true;
    }

    // The receipt road as the user takes it: our reference, the receipt, the cash box holding the total.
    static void kvitto(QWidget* f) {
        skriv(del<QLineEdit>(f, u"Vårref"_s), u"Anna Ek"_s, false);
        QTest::mouseClick(del<QRadioButton>(f, u"Räkningoption"_s), Qt::LeftButton, {}, QPoint(6, 6));
        if (!del<QCheckBox>(f, u"kontantbet"_s)->isChecked())
            QTest::mouseClick(del<QCheckBox>(f, u"kontantbet"_s), Qt::LeftButton, {}, QPoint(6, 6));
        skriv(del<QLineEdit>(f, u"kontantbelopp"_s), del<QLabel>(f, u"Totaltfält"_s)->text());
        klicka(del<QAbstractButton>(f, u"Utskrift"_s));
    }

    // The receipt took both orders out in its posting and booked them once.
    bool samlingenSald() {
        if (QApplication::activeModalWidget() || antal(u"Kassabok"_s) == 0) return false;
        EXPECT_TRUE(lagrat(u"77"_s).isEmpty());
        EXPECT_TRUE(lagrat(u"78"_s).isEmpty());
        EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Kassabok WHERE clientid = ?"_s, {klient}),
                  Money::kronor(686));
        EXPECT_EQ(antal(u"Orderarkiv"_s), 3);
        EXPECT_EQ(lager(), 48);
        return true;
    }

    // The summary, listed again, has no stored order of the customer left to sell a second time.
    bool ingetKvar() {
        QWidget* f = sammanstallningen();
        if (!f) return false;
        EXPECT_EQ(del<QTableView>(f, u"sammgrid"_s)->model()->rowCount(), 0);
        klicka(del<QAbstractButton>(f, u"Avsluta"_s));
        return true;
    }

    // A new order of customer 10, its number typed as 2000 without Enter (which would fetch order 2000), and
    // saved.
    bool sparaUnder2000() {
        QWidget* f = orderfonster();
        if (!f) return false;
        skriv(del<QLineEdit>(f, u"Kundnummer"_s), u"10"_s);
        skriv(del<QLineEdit>(f, u"Ordernummer"_s), u"2000"_s, false);
        cell(f, 0, KolProduktnummer, u"P1"_s);
        cell(f, 0, KolAntal, u"1"_s);
        EXPECT_EQ(del<QLineEdit>(f, u"Ordernummer"_s)->text(), u"2000"_s);
        klicka(del<QAbstractButton>(f, u"Spara"_s));
        return true;
    }

    // The refusal naming order 2000, before anything is printed. A road that went on without it and stored
    // over order 2000 or booked the sale is failed at once rather than waited for.
    bool nummerVagrat() {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (m && m->isVisible() && m->text().startsWith(nummer2000)) {
            EXPECT_TRUE(filer.isEmpty()) << qPrintable(filer.join(u' '));
            svara(m);
            return true;
        }
        if (m || (lagrat(u"2000"_s) == QStringList{u"P4 3"_s} && antal(u"Kassabok"_s) == 0)) return false;
        ADD_FAILURE() << "ingen vägran; order 2000: " << lagrat(u"2000"_s).join(u", "_s).toStdString()
                      << "; kassaboken: " << antal(u"Kassabok"_s);
        return true;
    }

    // Order 2000 holds the other workstation's lines only, and nothing of this window's order is stored.
    void orord() {
        EXPECT_EQ(lagrat(u"2000"_s), QStringList{u"P4 3"_s});
        EXPECT_EQ(antal(u"Ordrar"_s), 1);
        EXPECT_EQ(antal(u"Kassabok"_s), 0);
        EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
        EXPECT_EQ(lager(), 50);
    }

    // After the refused save the same order, its number still 2000, sold as a receipt.
    bool kvittoUnder2000() {
        QWidget* f = orderfonster();
        if (!f) return false;
        orord();
        EXPECT_EQ(del<QLineEdit>(f, u"Ordernummer"_s)->text(), u"2000"_s);
        kvitto(f);
        return true;
    }

    bool orord2000() {
        if (!orderfonster()) return false;
        orord();
        return true;
    }

    // A new order of customer 10, P1 × 3 of which one is not delivered now and P2 × 1, sent on a delivery
    // note.
    bool foljesedel() {
        QWidget* f = orderfonster();
        if (!f) return false;
        skriv(del<QLineEdit>(f, u"Kundnummer"_s), u"10"_s);
        skriv(del<QLineEdit>(f, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(f, 0, KolProduktnummer, u"P1"_s);
        cell(f, 0, KolAntal, u"3"_s);
        cell(f, 1, KolProduktnummer, u"P2"_s);
        cell(f, 1, KolAntal, u"1"_s);
        cell(f, 0, KolRest, u"1"_s);
        EXPECT_EQ(del<QLabel>(f, u"Totaltfält"_s)->text(), u"531,00"_s);
        QTest::mouseClick(del<QRadioButton>(f, u"Följesedeloption"_s), Qt::LeftButton, {}, QPoint(6, 6));
        klicka(del<QAbstractButton>(f, u"Utskrift"_s));
        return true;
    }

    // The note printed, the window is ready for the next order, and the order is stored under the number the
    // note bears with its rows and rest as delivered: nothing of it is charged yet.
    bool levereradSparad() {
        QWidget* f = orderfonster();
        if (!f || filer.isEmpty() || !del<QLineEdit>(f, u"Kundnummer"_s)->text().isEmpty()) return false;
        const Resultat r = serverlasning(
            *las,
            u"SELECT Ordernummer, Produktnummer, Antal, Rest FROM Ordrar WHERE clientid = ? ORDER BY Ordning"_s,
            {klient});
        QStringList rader;
        for (int i = 0; i < r.antal(); ++i) {
            ordernr = r.text(i, u"Ordernummer"_s);
            rader << u"%1 %2 %3"_s.arg(r.text(i, u"Produktnummer"_s))
                         .arg(r.tal(i, u"Antal"_s))
                         .arg(r.tal(i, u"Rest"_s));
        }
        EXPECT_EQ(rader, (QStringList{u"P1 3 1"_s, u"P2 1 0"_s}));
        EXPECT_FALSE(ordernr.isEmpty());
        EXPECT_EQ(antal(u"Foljesedlar"_s), 0);
        EXPECT_EQ(antal(u"Kundres"_s), 0);
        return true;
    }

    // The order fetched by its number and invoiced.
    bool fakturaAvOrdern() {
        QWidget* f = orderfonster();
        if (!f) return false;
        auto* ordrar = del<QRadioButton>(f, u"OrdOption"_s);
        if (!ordrar->isChecked()) QTest::mouseClick(ordrar, Qt::LeftButton, {}, QPoint(6, 6));
        skriv(del<QLineEdit>(f, u"Ordernummer"_s), ordernr);
        EXPECT_EQ(del<QLabel>(f, u"Totaltfält"_s)->text(), u"531,00"_s);
        skriv(del<QLineEdit>(f, u"Vårref"_s), u"Anna Ek"_s, false);
        klicka(del<QRadioButton>(f, u"Fakturaoption"_s));
        klicka(del<QAbstractButton>(f, u"Utskrift"_s));
        return true;
    }

    // The invoice charged what the note delivered, and the P1 not delivered stays as the order's back order.
    // The road has ended when the window is ready for the next order, after the back order's pick list.
    bool levereratFakturerat() {
        QWidget* f = orderfonster();
        if (!f || !del<QLineEdit>(f, u"Kundnummer"_s)->text().isEmpty() || antal(u"Kundres"_s) == 0)
            return false;
        EXPECT_EQ(summa(u"SELECT SUM(Fakturabelopp) AS b FROM Kundres WHERE clientid = ?"_s, {klient}),
                  Money::kronor(531));
        EXPECT_EQ(lagrat(ordernr), QStringList{u"P1 1"_s});
        EXPECT_EQ(lager(), 48);
        return true;
    }

    // The database file holds the company table: the program has made its database.
    static bool databasenGjord(const QString& fil) {
        if (!QFileInfo::exists(fil)) return false;
        bool gjord = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"provdatabasen"_s);
            db.setDatabaseName(fil);
            db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            gjord = db.open() && db.tables().contains(u"foretagreg"_s, Qt::CaseInsensitive);
            db.close();
        }
        QSqlDatabase::removeDatabase(u"provdatabasen"_s);
        return gjord;
    }

    // The login window shows and the program has made every table of the new server database right after
    // it was painted; the shop's administrator logs in to the new company with the master password.
    bool serverinloggning() {
        QWidget* f = fonster(u"Foretag"_s);
        if (!f || QApplication::activeModalWidget()) return false;
        if (!las) {
            las = std::make_unique<Session>();
            las->programkatalog = katalog_;
            laslocalcfg(*las);
            las->klientid = klient;
        }
        const QStringList finns = serveranslutning(*las).tables();
        for (const QString& t : servertabeller())
            if (!finns.contains(t, Qt::CaseInsensitive)) return false;
        skriv(del<QLineEdit>(f, u"ClientIDt"_s), klient, false);
        skriv(del<QLineEdit>(f, u"lösent"_s), huvudlosen, false);
        klicka(del<QAbstractButton>(f, u"Login"_s));
        return true;
    }

    // The login was refused: the login window stays, and no window of the company opened.
    bool ejInloggad() {
        if (!fonster(u"Foretag"_s) || QApplication::activeModalWidget()) return false;
        EXPECT_EQ(fonster(u"Startmeny"_s), nullptr);
        EXPECT_EQ(fonster(u"Orderreg"_s), nullptr);
        return true;
    }

    bool menyval(const QString& namn, const QString& val) {
        QWidget* f = fonster(namn);
        if (!f || QApplication::activeModalWidget()) return false;
        auto* a = f->findChild<QAction*>(val);
        EXPECT_NE(a, nullptr) << qPrintable(val);
        if (!a || !a->isEnabled()) return false;
        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
        return true;
    }

    bool grundinfo() {
        QWidget* f = fonster(u"grundinformation"_s);
        if (!f || QApplication::activeModalWidget()) return false;
        // The user types in the window in front: the box takes what is typed when it is left, or when Spara
        // is pressed while the typing cursor stands in it.
        QApplication::setActiveWindow(f->window());
        auto* namn = del<QLineEdit>(f, u"Firmanamnr"_s);
        skriv(namn, u"Fargbutiken AB"_s, false);
        if (!namn || !namn->hasFocus() || namn->text() != u"Fargbutiken AB"_s) return false;
        klicka(del<QAbstractButton>(f, u"Spara"_s));
        return true;
    }

    // The company row is stored in the new database, and the program said nothing but what it always says.
    bool foretagetSparat() {
        if (QApplication::activeModalWidget()) return false;
        const Resultat r =
            serverlasning(*las, u"SELECT Firmanamn FROM foretagreg WHERE ClientID = ?"_s, {klient});
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        if (r.tom()) return false;
        EXPECT_EQ(r.text(0, u"Firmanamn"_s), u"Fargbutiken AB"_s);
        return true;
    }

    bool avsluta() {
        // The login window's Avsluta ends the program.
        QWidget* f = fonster(u"Foretag"_s);
        if (!f || QApplication::activeModalWidget()) return false;
        klicka(del<QAbstractButton>(f, u"Avsluta"_s));
        return true;
    }

public:
    Money fakturatotal, kvittototal;
    QString ordernr; // the order a delivery note stored

private:
    QString katalog_;
    Vag vag_;
    QList<Steg> steg_;
    qsizetype nasta_ = 0;
    QString stannade_;
    QTimer klocka_;
    QTimer vakt_;
    QPointer<QFileDialog> besvarad_; // the file dialog answered last
    QElapsedTimer slut_;
};

QString katalogen;
Vag vagen = Vag::Forsaljning;
Anvandare* anvandaren = nullptr;
std::string testprogrammet; // this test program's file, for a test that runs in a process of its own

// Called by each QApplication the program makes, as it is made: the user starts once the event loop runs.
void borja() {
    anvandaren = nullptr;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { anvandaren = new Anvandare(katalogen, vagen); });
}

// The program's start-up with the same command line as ./run.sh gives it, until the user has ended it or
// the program has stopped; its exit status.
int kor(const QString& katalog, Vag vag, QTemporaryDir& nycklar) {
    katalogen = katalog;
    vagen = vag;
    // The key of the user's saved passwords, and no system printer: every print is a PDF file.
    qputenv("BRISKO_NYCKELFIL", (nycklar.path() + u"/nyckel"_s).toLocal8Bit());
    qputenv("CUPS_SERVER", (nycklar.path() + u"/ingen-cups"_s).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt calls it again for every QApplication made later, so once is enough.
    static const bool lagd = (qAddPreRoutine(borja), true);
    (void)lagd;

    QByteArray namn = "brisko", flagga = "--katalog", mapp = katalogen.toLocal8Bit();
    char* argv[] = {namn.data(), flagga.data(), mapp.data(), nullptr};
    int argc = 3;
    return startaProgrammet(argc, argv);
}

// The program's start-up runs once in a process: its session and its windows live as long as the process.
// A second test of this program runs in a process of its own, this test program run for that test alone.
bool iEgenProcess(const char* test) {
    static bool forsta = true;
    if (std::exchange(forsta, false)) return false;
    const std::string kommando = testprogrammet + " --gtest_filter=Programmet." + test;
    EXPECT_EQ(std::system(kommando.c_str()), 0) << kommando;
    return true;
}

// Starts the program against the empty program folder, with the same command line as ./run.sh gives it, and
// lets the user take the way until the user has ended it. Gives the user when the program ended well after
// every step of the way, else nothing (the failure said).
std::unique_ptr<Anvandare> korProgrammet(const QTemporaryDir& mapp, Vag vag, QTemporaryDir& nycklar) {
    const int svar = kor(mapp.path(), vag, nycklar);
    std::unique_ptr<Anvandare> a(std::exchange(anvandaren, nullptr));
    EXPECT_EQ(svar, 0);
    if (!a) {
        ADD_FAILURE() << "programmet kom aldrig till användaren";
    } else if (!a->klar()) {
        ADD_FAILURE() << "stannade vid " << a->stannadeVid().toStdString();
        a.reset();
    }
    stangAnslutningar();
    return a;
}

std::unique_ptr<Anvandare> korProgrammet(const QTemporaryDir& mapp, Vag vag) {
    QTemporaryDir nycklar;
    return korProgrammet(mapp, vag, nycklar);
}

TEST(Programmet, ForstaStartInloggningFakturaOchKontantforsaljning) {
    if (iEgenProcess("ForstaStartInloggningFakturaOchKontantforsaljning")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::Forsaljning);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->fragor.contains(u"Godkänns fakturan ?"_s)) << a->fragor.join(u" | "_s).toStdString();
    EXPECT_EQ(a->fragor.size(), 1) << a->fragor.join(u" | "_s).toStdString();
    // The invoice and the receipt were each saved as a PDF file.
    ASSERT_GE(a->filer.size(), 2);
    for (const QString& fil : a->filer) {
        EXPECT_GT(QFileInfo(fil).size(), 1000) << qPrintable(fil);
    }
}

// A batch whose commit stopped between the stock and the archive is settled when the company logs in, before
// the main menu opens: the stock drawn for it is back without anyone opening the recipe window.
TEST(Programmet, AvbrutenSatsGorsKlarVidInloggningen) {
    if (iEgenProcess("AvbrutenSatsGorsKlarVidInloggningen")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::AvbrutenSats);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fragor, QStringList{avbrutenSats});
}

// A batch that a workstation still on the earlier version stored without a company, stopped before its stock
// log took the batch's id, is the company's at the login and completed: its stock stays drawn, no message.
TEST(Programmet, SatsFranTidigareVersionGorsKlarVidInloggningen) {
    if (iEgenProcess("SatsFranTidigareVersionGorsKlarVidInloggningen")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::GammalArbetsplatsSats);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->fragor.isEmpty()) << a->fragor.join(u" | "_s).toStdString();
}

// Customer 10's stored orders 77 and 78, merged in the summary into one collective cart and sold as a cash
// receipt: the receipt takes both out as it books them, once, and the summary listed again has nothing of
// the customer's left to sell a second time.
TEST(Programmet, SamlingskorgenSaljsEnGangAvKvittot) {
    if (iEgenProcess("SamlingskorgenSaljsEnGangAvKvittot")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::Samlingskvitto);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->fragor.isEmpty()) << a->fragor.join(u" | "_s).toStdString();
    ASSERT_FALSE(a->filer.isEmpty());
    for (const QString& fil : a->filer)
        EXPECT_GT(QFileInfo(fil).size(), 1000) << qPrintable(fil);
}

// Another workstation has stored order 2000. A new order typed under that number without fetching it is
// neither saved over it nor sold as a receipt: each is refused, naming the order, before anything is printed,
// and order 2000 stands as stored.
TEST(Programmet, EttSkrivetOrdernummerErsatterInteEnAnnanArbetsplatsSparadeOrder) {
    if (iEgenProcess("EttSkrivetOrdernummerErsatterInteEnAnnanArbetsplatsSparadeOrder")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::SkrivetOrdernummer);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->fragor.size(), 1) << a->fragor.join(u" | "_s).toStdString();
    EXPECT_TRUE(a->fragor[0].startsWith(nummer2000)) << a->fragor[0].toStdString();
    EXPECT_TRUE(a->filer.isEmpty()) << a->filer.join(u' ').toStdString();
}

// A new company stores no delivery notes. A new order with one P1 not delivered now, sent on a delivery note,
// is stored as the note delivered it under the order number the note bears, and its invoice later charges
// what went out and keeps the back order: nothing handed over is lost.
TEST(Programmet, FoljesedelnUtanLagradeFoljesedlarSpararSinOrder) {
    if (iEgenProcess("FoljesedelnUtanLagradeFoljesedlarSpararSinOrder")) return;
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::FoljesedelUtanLagring);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fragor, QStringList{u"Godkänns fakturan ?"_s});
    // The note, its back-order pick list and the invoice, each a PDF file.
    ASSERT_GE(a->filer.size(), 3) << a->filer.join(u' ').toStdString();
    for (const QString& fil : a->filer)
        EXPECT_GT(QFileInfo(fil).size(), 1000) << qPrintable(fil);
}

// A master password that cannot be stored is told and asked again, and the program does not go on without
// one: the user who gives up ends it with a status that is not 0, before the login window.
TEST(Programmet, ForstaStartUtanSparatHuvudlosenordStannar) {
    if (iEgenProcess("ForstaStartUtanSparatHuvudlosenordStannar")) return;
    QTemporaryDir katalog;
    QTemporaryDir nycklar;
    ASSERT_TRUE(katalog.isValid());
    ASSERT_TRUE(sparraInstallationsfilen(katalog.path()));
    const int svar = kor(katalog.path(), Vag::OskrivbarInstallation, nycklar);

    ASSERT_NE(anvandaren, nullptr);
    std::unique_ptr<Anvandare> a(anvandaren);
    ASSERT_TRUE(a->klar()) << "stannade vid " << a->stannadeVid().toStdString();
    EXPECT_NE(svar, 0);
    EXPECT_EQ(a->fragor.size(), 1) << a->fragor.join(u" | "_s).toStdString();
    // The login window, which makes the database when it is painted, never came.
    EXPECT_FALSE(QFileInfo::exists(inbyggdDatabasfil(katalog.path(), databasnamnEllerStandard({}))));
}

// A statement run as the test server's superuser, on its maintenance database.
void somAdministrator(const QString& sql) {
    const QString namn = u"pgadmin"_s;
    {
        QSqlDatabase db = QSqlDatabase::contains(namn) ? QSqlDatabase::database(namn)
                                                       : QSqlDatabase::addDatabase(u"QPSQL"_s, namn);
        if (!db.isOpen()) {
            const QString env = qEnvironmentVariable("BRISKO_TEST_PG");
            db.setHostName(env.left(env.lastIndexOf(u':')));
            db.setPort(env.mid(env.lastIndexOf(u':') + 1).toInt());
            db.setUserName(u"postgres"_s);
            db.setDatabaseName(u"postgres"_s);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery(db).exec(u"SET client_min_messages TO warning"_s);
        }
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

// The new shop's server as its README sets it up: an empty database "Brisko" (owned by the database login,
// or by the server's superuser when the login is the superuser), the data source defined in the
// installation and named in local.cfg; then the first start. The server's recipe database is made by the
// start where the login may, so none is left from an earlier run; what the run made is dropped after it.
std::unique_ptr<Anvandare> nyServer(const QTemporaryDir& katalog, Vag vag, QTemporaryDir& nycklar) {
    const QString env = qEnvironmentVariable("BRISKO_TEST_PG");
    const QString roll = vag == Vag::NyServerUtanReceptratt
                             ? u"brisko_butik_%1"_s.arg(QCoreApplication::applicationPid())
                             : u"postgres"_s;
    serverroll = roll;
    const auto stada = [&] {
        somAdministrator(u"DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)"_s.arg(serverdatabas));
        somAdministrator(u"DROP DATABASE IF EXISTS recept WITH (FORCE)"_s);
        if (roll != u"postgres"_s) somAdministrator(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
    };
    stada();
    if (roll != u"postgres"_s) somAdministrator(u"CREATE ROLE %1 LOGIN NOCREATEDB"_s.arg(roll));
    somAdministrator(
        u"CREATE DATABASE \"%1\" OWNER %2 TEMPLATE template0 ENCODING 'UTF8'"_s.arg(serverdatabas, roll));
    qputenv("BRISKO_NYCKELFIL", (nycklar.path() + u"/nyckel"_s).toLocal8Bit());
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = env.left(env.lastIndexOf(u':'));
    k.port = env.mid(env.lastIndexOf(u':') + 1).toInt();
    k.anvandare = roll;
    Installation(katalog.path()).sparaDatakalla(u"Server"_s, k);
    EXPECT_TRUE(skrivlocalcfg(katalog.path(), u"Server"_s, QString()));
    std::unique_ptr<Anvandare> a = korProgrammet(katalog, vag, nycklar);
    if (a && vag == Vag::NyServer) {
        // The recipe database was made with its tables.
        Session s;
        s.programkatalog = katalog.path();
        s.odbckalla = u"Server"_s;
        for (const QString& t : recepttabeller())
            EXPECT_TRUE(tabellfinns(s, t, u"recept"_s)) << t.toStdString();
        stangAnslutningar();
    }
    stada();
    return a;
}

// The shop's server as an earlier version left it: its tables made by the server's superuser, the stored
// orders and delivery notes without their version column, and a database login that may read and write every
// table but owns none; the data source of the installation logs in as it.
std::unique_ptr<Anvandare> tidigareVersion(const QTemporaryDir& katalog, QTemporaryDir& nycklar) {
    const QString env = qEnvironmentVariable("BRISKO_TEST_PG");
    const QString roll = u"brisko_kassa_%1"_s.arg(QCoreApplication::applicationPid());
    serverroll = roll;
    const auto stada = [&] {
        somAdministrator(u"DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)"_s.arg(serverdatabas));
        somAdministrator(u"DROP DATABASE IF EXISTS recept WITH (FORCE)"_s);
        somAdministrator(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
    };
    stada();
    somAdministrator(u"CREATE ROLE %1 LOGIN NOCREATEDB"_s.arg(roll));
    somAdministrator(u"CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'"_s.arg(serverdatabas));
    qputenv("BRISKO_NYCKELFIL", (nycklar.path() + u"/nyckel"_s).toLocal8Bit());
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = env.left(env.lastIndexOf(u':'));
    k.port = env.mid(env.lastIndexOf(u':') + 1).toInt();
    k.anvandare = u"postgres"_s;
    Installation(katalog.path()).sparaDatakalla(u"Agare"_s, k);
    {
        Session agare;
        agare.programkatalog = katalog.path();
        agare.odbckalla = u"Agare"_s;
        EXPECT_EQ(forberedDatabas(agare), QString());
        for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s})
            serverskrivning(agare, u"ALTER TABLE %1 DROP COLUMN Version"_s.arg(t));
        serverskrivning(
            agare, u"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1"_s.arg(roll));
        stangAnslutningar();
        QSqlDatabase::removeDatabase(agare.lokalanslutning());
    }
    k.anvandare = roll;
    Installation(katalog.path()).sparaDatakalla(u"Server"_s, k);
    EXPECT_TRUE(skrivlocalcfg(katalog.path(), u"Server"_s, QString()));
    std::unique_ptr<Anvandare> a = korProgrammet(katalog, Vag::TidigareVersionUtanAgarskap, nycklar);
    stada();
    return a;
}

// A start as that login says in the program's words what the login must be allowed, and the login is
// refused with the same words: nobody works on a database this version cannot use.
TEST(Programmet, TidigareVersionsTabellerSomInloggningenInteAgerVagrarInloggningen) {
    if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PG"))
        GTEST_SKIP() << "ingen PostgreSQL-server (BRISKO_TEST_PG)";
    if (iEgenProcess("TidigareVersionsTabellerSomInloggningenInteAgerVagrarInloggningen")) return;
    QTemporaryDir katalog, nycklar;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = tidigareVersion(katalog, nycklar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fragor, QStringList{tabellernaAgsAvAndra()});
}

// A new shop's first start against an empty database on its server: the program makes every table and the
// recipe database, the administrator logs in with the master password and saves the company's basic
// information, and nothing but the program's own questions is shown on the way.
TEST(Programmet, NyServerdatabasFarSinaTabellerVidForstaStarten) {
    if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PG"))
        GTEST_SKIP() << "ingen PostgreSQL-server (BRISKO_TEST_PG)";
    if (iEgenProcess("NyServerdatabasFarSinaTabellerVidForstaStarten")) return;
    QTemporaryDir katalog, nycklar;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = nyServer(katalog, Vag::NyServer, nycklar);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->fragor.isEmpty()) << a->fragor.join(u" | "_s).toStdString();
}

// The same with a database login that may not make databases: the company's tables are made all the same,
// and the start says once, in the program's words, which recipe database the administrator must make.
TEST(Programmet, NyServerdatabasUtanRattAttGoraReceptdatabasen) {
    if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PG"))
        GTEST_SKIP() << "ingen PostgreSQL-server (BRISKO_TEST_PG)";
    if (iEgenProcess("NyServerdatabasUtanRattAttGoraReceptdatabasen")) return;
    QTemporaryDir katalog, nycklar;
    ASSERT_TRUE(katalog.isValid());
    const std::unique_ptr<Anvandare> a = nyServer(katalog, Vag::NyServerUtanReceptratt, nycklar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fragor, QStringList{receptdatabasSaknas()});
}

} // namespace

int main(int argc, char** argv) {
    testprogrammet = argv[0];
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
