#pragma once
// The purchase window Beställning ("Beställning"): purchase orders to one supplier at a time, stored orders
// fetched by number, printed, sent as a web order file and received into stock. The order window's twin:
// the window owns the purchase document (purchasing/bestallningsdokument.h), a plain value it fills from
// its boxes as they change; the lines live in the work table that the grid TDBGrid1 shows. The rules sit in
// the routines of purchasing/ (storage, lines, order point, handheld file, goods receipt, printout, web
// order file), which take the document, never the window. Its controls are private: tests find them with
// findChild by their names.
#include "core/session.h"
#include "products/valmottagare.h"
#include "purchasing/bestallningsdokument.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class Bestallningsmodell;
class Kundvagnsdelegat;
class Versionsram;

class Bestallning : public QWidget, public Produktmottagare {
    Q_OBJECT
public:
    explicit Bestallning(Session& session, QWidget* parent = nullptr);

    const Bestallningsdokument& dokument() const { return dok_; }

    // The product list's pick: the number goes into the product-number cell of the grid's current row; the
    // lookup runs when the window is activated again, once for each pick.
    void tagEmotProdukt(const QString& prodnummer) override;

    // summera: the total of the lines into summaf.
    void summera();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // ------------------------------------------------------------------ header
    QPushButton* titel;
    QLineEdit* bestnr;
    QLineEdit* levnamn;
    QPushButton* bak;
    QPushButton* fram;
    QLineEdit* adress1;
    QLineEdit* adress2;
    QLineEdit* postnummer;
    QLineEdit* Ort;
    QLineEdit* LAND;
    QLineEdit* telefonr;
    QLineEdit* telefaxr;
    QLineEdit* varkundnr;
    QLineEdit* normlevtid;
    QLabel* omlev;
    QLineEdit* bestdatum;
    QLineEdit* varref;
    QLineEdit* markning; // "märkning"
    QLineEdit* ant;
    QComboBox* Inlevtyp;

    // ------------------------------------------------------------------ lines
    QTableView* TDBGrid1;
    Bestallningsmodell* Data1;
    Kundvagnsdelegat* delegat_;
    QLabel* bladdertext; // "bläddertext"
    QPushButton* pbak;
    QPushButton* pfram;
    QLabel* summaf;

    // ------------------------------------------------------------------ buttons and menus
    QPushButton* altprod;
    QPushButton* bristlista;
    QPushButton* Franfil;
    QPushButton* raderafilen;
    QPushButton* Skapaxml;
    QPushButton* Uppdatera;
    QCheckBox* invent;
    QPushButton* Skriva;
    QPushButton* Spara;
    QPushButton* Avsluta;
    QPushButton* nollstalla; // "nollställa"
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QMenuBar* meny;
    QAction* lev;
    QAction* plista;

    void byggKontroller();
    void byggLayout();
    void kopplaSignaler();

    // The document into the boxes, and the grid and total read again.
    void visaHuvud();
    void visaRader();
    // A cell still being edited in the grid is stored, so a step reads what the user sees.
    void avslutaRedigering();
    void aktiveras();

    void levnamn_Enter();
    void levuppslag(const QString& riktning);
    void bestnr_Enter();
    void nollstalla_Click();
    void Spara_Click();
    void altprod_Click();
    void bladdra(Bladderriktning riktning);
    void bristlista_Click();
    void Franfil_Click();
    void raderafilen_Click();
    void Uppdatera_Click();
    void Skriva_Click();
    void Skapaxml_Click();
    void lev_Click();
    void plista_Click();

    // The grid's Enter handling (produktrad) on a line and column; a value accepted in a cell (beraknarad).
    void produktrad(int rad, int kolumn);
    void cellLagrad(int rad, int kolumn);
    // The line of a grid row, started on the empty last line when it has none yet.
    std::optional<Bestallningsrad> radFor(int rad);
    void raderaRad(int rad);
    // A change of what came in refused on a received line, told with the line named (kolumn: the cell).
    void mottagenRad(int rad, int kolumn);
    void flyttaMarkor(int rad, int kolumn);
    // A failure of a step, shown to the user.
    void visaFel(const QString& text);
    // A step on the order under the hourglass (the edited cell stored first); a failure is shown after it,
    // after the step's opening (inledning) when the database failed, and the window shows the order as the
    // step left it.
    void steg(const std::function<void()>& rutin, const QString& inledning = {});
    // A line a handler changed, written and shown; a failure is shown.
    void skrivRad(int rad, const Bestallningsrad& r);

    Session& s_;
    Bestallningsdokument dok_;
    bool iProduktrad_ = false;
    // A pick of the product list waits for the next activation.
    bool produktValjd_ = false;
};
