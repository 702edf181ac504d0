#pragma once
// The recipe window "Recepthantering": recipes looked up, edited, saved and deleted (Receptregister), an
// active recipe scaled into a batch whose printed sheet commits it (Satsutskrifter, the mode it opens in),
// and stored batches looked up, reprinted and deleted (Satshistorik).
//
// The batch hand-shake with the preview: the sheet goes to the preview with the series' next number and
// the marker "Satsutskrift"; the preview's print button makes this window take the number, draw the sheet
// anew with it and print it; then the window archives the batch it printed under that number. A cancelled
// preview takes no number and commits nothing.
#include "core/session.h"
#include "recipes/receptregister.h"
#include "recipes/receptutskrift.h"
#include "recipes/sats.h"
#include "recipes/satsberakning.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class Receptmodell;
class skriv;

class recept : public QWidget {
    Q_OBJECT
public:
    explicit recept(Session& session, QWidget* parent = nullptr);
    ~recept() override;

    enum class Lage { Register, Sats, Historik };

    QMenuBar* meny;
    QAction* Receptutskrift;
    QAction* ingar;
    QAction* Omtapp;
    QAction* Skyddsin;
    QPushButton* titel;
    QGroupBox* Frame1;
    QRadioButton* Receptoption;
    QRadioButton* satsoption;
    QRadioButton* satshistorikoption;
    QComboBox* Receptkod;
    QLineEdit* Receptnamn;
    QLabel* version;
    QLabel* fargkodLabel;
    QComboBox* fargkod;
    QCheckBox* Status;
    QLabel* Label10;
    QLabel* nextbatch;
    QPushButton* raknaom;
    QTableView* TDBGrid1;
    Receptmodell* Data1;
    QLineEdit* Fritext;
    QLabel* overskottLabel;
    QLineEdit* overskott;
    QLabel* satsviktLabel;
    QLineEdit* satsvikt;
    QLabel* satsviktsummaLabel;
    QLabel* satsviktsumma;
    QLabel* receptviktLabel;
    QLabel* receptvikt;
    QLabel* SkyddsinfoLabel;
    QComboBox* Skyddsinfo;
    QCheckBox* lagerupoption;
    QComboBox* Forpackning1;
    QLineEdit* packtext1;
    QLineEdit* ant1;
    QLineEdit* forp1;
    QLineEdit* Tol1;
    QLabel* sum1;
    QComboBox* Forpackning2;
    QLineEdit* packtext2;
    QLineEdit* Ant2;
    QLineEdit* forp2;
    QLineEdit* tol2;
    QLabel* sum2;
    QPushButton* spararecept;
    QPushButton* radera;
    QPushButton* Raderasats;
    QPushButton* Utskrift;
    QPushButton* Avsluta;
    QPushButton* ReceptAnm;
    QLabel* Utskriftstatus;
    QWidget* ingarpanel;
    QLabel* Label11;
    QLineEdit* pnr;
    QPushButton* UTsk;
    QPushButton* Avslut;

    Lage lage() const;
    const Arbetstabell& arbetstabell() const { return rader_; }
    int64_t satsnummer() const { return satsnummer_; }

    // Clears the window and empties the work table.
    void nollarecept();
    // Loads the recipe or batch named by the code box.
    void ladda();
    // An entry of the code box's list picked.
    void Receptkod_Click(int index);
    void fargkod_Click(int index);
    void spararecept_Click();
    void radera_Click();
    void Raderasats_Click();
    void Utskrift_Click();
    void raknaom_Click();
    void UTsk_Click();
    void aktiveras();
    // The batch calculation's events.
    void satsvikt_Enter();
    void overskott_Enter();
    void antal_Andrat();
    void forp_Andrat(int rad);
    void Forpackning_Click(int rad, int index);
    // Enter in the grid: the product lookup of the current line when its product column is current.
    void produktuppslag(int rad);

private:
    void bytLage();
    void sattKolumner();
    void summarecept();
    void beraknavikt();
    void onskadViktInmatning();
    void fyllForpackningar();
    void fyllSkyddsinfo();
    void cellAndrad(int rad, int kolumn);
    Forpackningsrutor lasRutor() const;
    void visaRutor(const Forpackningsrutor& f);
    void bekraftaCell();
    void oppnaEllerMeddela(const QString& fonster);
    Satsarkdata satsarkdata() const;
    // The preview's hand-shake.
    void satsutskriftSkrivs(bool& ok);
    void satsutskriftPagar();
    void satsutskriftMisslyckades();
    void satskommit();
    bool eventFilter(QObject* o, QEvent* e) override;

    Session& s_;
    Arbetstabell rader_;
    QStringList receptlista_, satslista_;
    QList<Fargpost> fargposter_;
    QList<double> toleranser_; // position 0 unused
    QString nykod_;
    double onskadvikt_ = 0;
    int64_t satsnummer_ = 0;
    QString laddadSats_; // the batch number of the loaded batch in Satshistorik
    // The batch whose sheet waits in the preview, as it was drawn.
    std::optional<Sats> vantandeSats_;
    Satsarkdata vantandeArk_;
    bool skriven_ = false; // the waiting sheet was printed: commit it
    QPointer<skriv> forhandsvisning_;
};
