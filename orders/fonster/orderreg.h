#pragma once
// The order window Orderreg ("Orderhantering"): one document at a time, from the customer number to the
// finished document. The header is the window's own boxes; the rows live in the cart (orders/kundvagn.h),
// shown in the grid orderrader. The window owns the order document (orders/orderdokument.h), a plain value
// it fills from its boxes as they change; the rules sit in the routines of orders/ (row recomputation, row
// entry, header, totals, payment, finishing), which take the document, never the window. The handlers here
// read the controls, call them and show the result. Its controls are private: tests find them with findChild
// by their names. Finishing and loading documents are hooks (orders/fonster/orderregkrokar.h).
#include "core/session.h"
#include "customers/kundmottagare.h"
#include "customers/levadress.h"
#include "orders/fardigstallning.h"
#include "orders/kundvagn.h"
#include "orders/lagrade.h"
#include "orders/orderdokument.h"
#include "orders/ordermottagare.h"
#include "orders/radberakning.h"
#include "orders/radinmatning.h"
#include "orders/stadning.h"
#include "products/valmottagare.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class Kundvagnsdelegat;
class Kundvagnsmodell;
class Versionsram;
struct Utskriftsval;

// What the next activation of the order window fetches, as a search window or the collective invoicing
// asked: a stored order (its number in Ordernummer), a document of the history, an order with the
// customer's interest lines, or the documents marked in the collective invoicing.
enum class Orderhamtning { Ingen, Order, Historik, Ranta, InneliggandeOrder, InneliggandeFoljesedlar };

class Orderreg : public QWidget,
                 public Produktmottagare,
                 public Orderkund,
                 public Sammanstallningsmottagare,
                 private Fardigstallningsfonster {
    Q_OBJECT
public:
    explicit Orderreg(Session& session, QWidget* parent = nullptr);
    ~Orderreg() override;

    // The order document as the window has filled it. The loaders of stored documents and the serial
    // invoicing set the values that have no box; a value with a box is written through the box.
    const Orderdokument& dokument() const { return dok_; }
    Orderdokument& dokument() { return dok_; }

    // ------------------------------------------------------------------ window state
    Radbladdring bladdring; // bladderriktning, bladdernyckel, radsokt, radsoktext and the browse key shown
    int aktuellrad = 0, aktuellkolumn = 0;
    bool prishopp = false; // a recomputation has sent the cursor to a price column
    double infogasteg = 0; // grows by 0.001 at every Infoga, never reset while the window is loaded

    // What the next activation fetches; the search windows and the collective invoicing ask for it.
    // kontant: a document of the history is the cash receipt of its number, not the invoice.
    void hamtaVidAktivering(Orderhamtning h, bool kontant = false);
    Orderhamtning hamtning() const { return hamtning_; }
    // The print-and-finish step and the save (orders/fardigstallning.h) on the window's document, as the
    // hooks of Utskrift and Spara run them.
    void skrivUt();
    void sparaOrdern();

    // ------------------------------------------------------------------ public methods
    Session& session() { return s_; }
    // The customer windows' hand-over: the text of Kundnummer, and a number written into it, which is
    // looked up when the window becomes active again.
    QString kundnummer() const override;
    void sattKundnummer(const QString& nummer) override;
    // The product list's pick: the number goes into the product-number cell of the grid's current row.
    void tagEmotProdukt(const QString& prodnummer) override;
    // The document summary's hand-over: one document opened, or the marked ones merged into one invoice, at
    // the next activation; its Avsluta.
    void oppnaLagrat(Sammanstallningstyp typ, const QString& nummer, bool kontant) override;
    void sammanfoga(Sammanstallningstyp typ) override;
    void sammanstallningStangd() override;

    void kundrubriker();
    void summeravagnen();
    // The grid's character key; acts on Enter (13) only.
    void orderrader_KeyPress(int& KeyAscii);
    // The stored-document loaders (hooks); true when the document was found.
    bool orderhamta(const QString& nummer);
    bool foljehamta(const QString& nummer);
    bool historikhamta(const QString& nummer);
    // What the hooks run: the loaders of orders/lagrade.h on the window's document, the header shown and the
    // cart totalled; the interest lines (ränta) and the serial invoice (Seriefakt).
    bool hamtaOrder(const QString& nummer);
    bool hamtaFoljesedel(const QString& nummer);
    bool hamtaHistorik(const QString& nummer);
    void hamtaRantor();
    void gorSeriefaktura();
    // The workstation's IPv4 addresses in ascending order.
    QStringList GetIpAddrTable();

    // ------------------------------------------------------------------ life cycle
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Avsluta_Click();
    void nollaorder();
    void nolla_Click();

    // ------------------------------------------------------------------ header
    void Kundnummer_Enter();
    void Kundnamn_Enter();
    void Bakat_Click();
    void Framat_Click();
    void bladdertext_Click();
    void Varref_Enter();
    void Ordernummer_Enter();
    void OrdOption_Click();
    void FoljOption_Click();
    void raderaordern_Click();
    void levadress_Click();

    // ------------------------------------------------------------------ grid
    void orderrader_GotFocus();
    // A stored cell edit of grid row rad, column kolumn: the row's recomputation, and the cursor moved on
    // as the recomputation's rule says (flytta false: the user moved it elsewhere).
    void radberakning(int rad, int kolumn, bool flytta = true);
    void Infoga_Click();
    void visaProduktlista();
    void raderaRad(int rad);

    // ------------------------------------------------------------------ sale type, VAT type, totals
    void Kontantoption_Click();
    void Kreditoption_Click();
    void Momstyp_Change();
    void Momstyp_LostFocus();
    void Kreditdagar_LostFocus();
    void exrabatt_Enter();
    void exrabatt_LostFocus();
    void Extrarabattfalt_Enter();
    void Extrarabattfalt_LostFocus();

    // ------------------------------------------------------------------ payment and print type
    void kontantbet_Click();
    void kortoption_Click();
    void kontantbelopp_Enter();
    void kortbelopp_Enter();
    void betin_Enter();
    void HP_Enter();
    void Rakningoption_Click();
    void Fakturaoption_Click();
    void Foljesedeloption_Click();
    void Plocklistaoption_Click();
    void Orderbekraftelseoption_Click();
    void Offertoption_Click();
    void Vinst_Click();
    void oppnalada_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // ------------------------------------------------------------------ header
    QLineEdit* Kundnummer;
    QLineEdit* Kundnamn;
    QLineEdit* Adress1;
    QLineEdit* Adress2;
    QLineEdit* Postnummer;
    QLineEdit* Ort;
    QLineEdit* Land;
    QLineEdit* Erref;
    QLineEdit* Ertordernr;
    QLineEdit* Markning; // "Märkning"
    QComboBox* Leveransvilkor;
    QComboBox* Leveranssatt; // "Leveranssätt"
    QLineEdit* levdatum;
    QComboBox* Kreditdagar;
    QComboBox* Momstyp;
    QComboBox* Ordertyp;
    QLineEdit* Varref; // "Vårref"
    QLineEdit* Ordernummer;
    QLabel* nastafaktnr;
    QLabel* faktlabel;
    QLabel* v;
    QLabel* valut;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label20;
    QLabel* Label21;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label30;
    QLabel* Label40;
    QLabel* Label; // "Momstyp"

    // ------------------------------------------------------------------ search, sale type, print type
    QGroupBox* Frame3; // "Sök"
    QRadioButton* OrdOption;
    QRadioButton* FoljOption;
    QRadioButton* SammanOption;
    QPushButton* raderaordern;
    QCheckBox* sokorder;
    QGroupBox* Frame2; // "Försäljningstyp"
    QRadioButton* Kontantoption;
    QRadioButton* Kreditoption;
    QGroupBox* Frame1;           // "Utskrifttyp"
    QRadioButton* Rakningoption; // "Räkningoption"
    QRadioButton* Fakturaoption;
    QRadioButton* Foljesedeloption; // "Följesedeloption"
    QRadioButton* Plocklistaoption;
    QRadioButton* Orderbekraftelseoption; // "Orderbekräftelseoption"
    QRadioButton* Offertoption;
    QRadioButton* Handpenningoption;
    QRadioButton* IngenOption;

    // ------------------------------------------------------------------ payment and totals
    QGroupBox* Betalningssatt; // "Betalningssätt"
    QCheckBox* kortoption;
    QCheckBox* kontantbet;
    QLineEdit* kortbelopp;
    QLineEdit* kontantbelopp;
    QLineEdit* betin;
    QLabel* vaxel;
    QLabel* Ordersummafalt;     // "Ordersummafält"
    QLineEdit* Extrarabattfalt; // "Extrarabattfält"
    QLineEdit* exrabatt;
    QLabel* Momslabel;
    QLabel* Momsfalt;   // "Momsfält"
    QLabel* Totaltfalt; // "Totaltfält"
    QLineEdit* HP;
    QLabel* hpl;

    // ------------------------------------------------------------------ options, labels, serial invoicing
    QCheckBox* tillfaxoption;
    QCheckBox* Prisoption;
    QCheckBox* caprisoption;
    QCheckBox* extraforst; // "extraförst"
    QCheckBox* OmbFakt;
    QCheckBox* bjurmarkfil;
    QCheckBox* PLXFakt;
    QLabel* fnummer;
    QLabel* Fakttyp;
    QLabel* rantor;
    QLabel* felmed;
    QLabel* tl;
    QLineEdit* nsernr;
    QLabel* Label9;
    QLabel* antser;
    QLabel* Label17;
    QGroupBox* Bladdra;  // "Bläddra"
    QPushButton* Bakat;  // "Bakåt"
    QPushButton* Framat; // "Framåt"
    QLabel* bladdertext; // "bläddertext"
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QLabel* IPnr;
    QLabel* Picture1;
    QLabel* Logo;
    QProgressBar* Progress;

    // ------------------------------------------------------------------ rows
    QTableView* orderrader;
    Kundvagnsmodell* Data1;

    // ------------------------------------------------------------------ buttons and menus
    QPushButton* Avsluta;
    QPushButton* nolla;
    QPushButton* Spara;
    QPushButton* Utskrift;
    QPushButton* Vinst;
    QPushButton* ranta; // "ränta"
    QPushButton* Infoga;
    QPushButton* titel;
    QPushButton* Kundn;
    QPushButton* levadress;
    QPushButton* xtext;
    QPushButton* llist;
    QPushButton* Inlev;
    QPushButton* komp;
    QPushButton* Seriefakt;
    QMenuBar* meny;
    QAction* Produktregister;
    QAction* produktlista;
    QMenu* Kundregister;
    QAction* Komplett;
    QAction* List;
    QAction* Inutbet;
    QAction* samman;
    QAction* Dagskassa;
    QAction* Vreg;
    QMenu* specutskrift;
    QAction* farliggodsk;
    QAction* oppnalada;

    // ------------------------------------------------------------------ the finishing step's questions
    void visaOrdernummer() override;
    void visaOrdertyp() override;
    void visaFoljesedelnummer(int64_t nummer) override;
    void visaLagratMeddelande(const QString& text) override;
    void visaFramsteg(int procent) override;
    void fokusVarref() override;
    void fokusBetalningssatt() override;
    void fokusBetalningsbox(Betalningsbox box) override;
    void avslutaRedigering() override;
    void nyOrder() override;
    void nyttKlick() override;
    void valjForsaljningstyp(Forsaljningstyp typ) override;
    void serienAvslutad() override;
    void oppnaSammanstallning() override;

    // True when the window may close: the cart is empty, or the user chose to close without saving.
    bool stangningGodkand();
    bool stangningBekraftad_ = false;
    void kopplaDokument();
    void byggKontroller();
    void byggLayout();
    void kopplaSignaler();
    void satsTexter();
    void valjStandardskrivare(bool provaForhandsvisning);
    // Selects an option as the user's click does: its handling runs only when it was not selected.
    static void valj(QRadioButton* b);
    void fyllLista(QComboBox* box, const QStringList& lista);
    void tomHuvudVidSaknadKund();
    // Enter on a typed customer number or name (nyckel: "Kundnummer" or "Kundnamn"): the customer's
    // header, or the header emptied, the user told and the box given back the focus.
    void kundEnter(QLineEdit* ruta, const QString& nyckel);
    void bladdraKund(const QString& riktning); // customers, or products while the browse key is one
    void bladdraProdukt(const QString& riktning);
    // Enter on a cell of the grid (redanLagrad: its typed text has just been stored and recomputed).
    void gridEnter(int rad, int kolumn, bool redanLagrad);
    void radEnter(int rad, int kolumn);
    void flyttaMarkor(int rad, int kolumn);
    void oppnaCell(int rad, int kolumn, const QString& text, bool allMarkerad);
    void stallInKolumner(double momstyp);
    void sattBredd(const QString& kolumn, int twips);
    void visaUtskriftsval(const Utskriftsval& u);
    void delaBetalning(bool kontant);
    void sattFax(bool visas, bool efterSkrivare, bool avkryssa);
    void visaMeddelande(const QString& text, const QString& titel);
    // The header boxes as a loader filled the document.
    void visaDokumenthuvud();
    bool visaHamtat(const std::function<Hamtat()>& ladda);

    Session& s_;
    Orderdokument dok_;
    Orderhamtning hamtning_ = Orderhamtning::Ingen;
    bool historikKontant_ = false; // the history document asked for is a cash receipt
    // The summary handed its documents over: the search options are locked and the delivery-note print hidden
    // until the next new order (foljesedeloptionDold_: it was hidden before).
    bool sammanlage_ = false;
    bool foljesedeloptionDold_ = false;
    bool kundkomplett_ = false; // the customer card was opened with "Komplett info"
    bool fransamman_ = false;   // the collective invoicing's documents wait for the next activation
    Kundvagnsdelegat* delegat_;
    Kundmallar mallar_;
    bool laddad_ = false;
    bool iKontantbelopp_ = false;
    bool iKortbelopp_ = false;
    std::optional<Markor> vantandeMarkor_;
};
