#pragma once
// The company's master data and settings: every company setting that has a box of its own. A value
// becomes the session's when the user leaves its box; Spara stores the whole set as the company row.
#include "core/money.h"
#include "core/session.h"

#include <QHash>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Versionsram;

class grundinformation : public QWidget {
    Q_OBJECT
public:
    explicit grundinformation(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    // Text boxes
    QLineEdit* logonamnr;
    QLineEdit* rakid;
    // The passwords can only be set: the boxes are masked and start empty; an empty box leaves the
    // password as it is.
    QLineEdit* Password1r;
    QLineEdit* Password2r;
    QLineEdit* Password3r;
    QLineEdit* pass4;
    QLineEdit* pass5;
    QLineEdit* pass6;
    QLineEdit* Firmanamnr;
    QLineEdit* postadress1r;
    QLineEdit* postadress2r;
    QLineEdit* Postadress3r;
    QLineEdit* besoksadress1r;
    QLineEdit* Besoksadress2r;
    QLineEdit* firmalandr;
    QLineEdit* telefonr;
    QLineEdit* telefaxr;
    QLineEdit* regnrr;
    QLineEdit* komment1r;
    QLineEdit* komment2r;
    QLineEdit* bankgiror;
    QLineEdit* postgiror;
    QLineEdit* bankkontor;
    QLineEdit* bankkonteringsnrr;
    QLineEdit* stdforsaljningr; // "stdförsäljningr"
    QLineEdit* Utmomsr;
    QLineEdit* Moms1r;
    QLineEdit* Moms2r;
    QLineEdit* Moms3r;
    QLineEdit* arbavgiftr;
    QLineEdit* Drojsmalsrantar; // "Dröjsmålsräntar"
    QLineEdit* girolinknrr;
    QLineEdit* specialversionr;
    QLineEdit* avgiftsgransr; // "avgiftsgränsr"
    QLineEdit* expavgiftr;
    QLineEdit* grundlistar;
    QLineEdit* antkvittor;
    QLineEdit* antfaktr;
    QLineEdit* antalfoljr;       // "antalföljr"
    QLineEdit* antorderbekraftr; // "antorderbekräftr"
    QLineEdit* ettlangdr;        // "ettlängdr"
    QLineEdit* ettbredr;
    QLineEdit* rantdagarr;  // "räntdagarr"
    QLineEdit* rantbeloppr; // "räntbeloppr"
    QPlainTextEdit* med;    // the login message; typed in only after a click on the company name
    // Lists
    QComboBox* languager;
    QComboBox* orderformatt;
    // Check boxes
    QCheckBox* Lagerredr;
    QCheckBox* nolllagersparr;
    QCheckBox* TelebankgiroR;
    QCheckBox* EANR;
    QCheckBox* EjcapriR;
    QCheckBox* ejprissattR;
    QCheckBox* FaktfoljR;
    QCheckBox* ejavrundr;
    QCheckBox* ordsokr;
    QCheckBox* fortrycktpapperr; // "förtrycktpapperr"
    QCheckBox* fortrycktfotr;    // "förtrycktfotr"
    QCheckBox* komponentupr;
    QCheckBox* kp;
    // Option groups
    QGroupBox* Lageruppdatering;
    QRadioButton* lagerej;
    QRadioButton* lagerfakt;
    QRadioButton* lagerfolj; // "lagerfölj"
    QRadioButton* lagerord;
    QGroupBox* Levresmetod;
    QRadioButton* IntegreratOption;
    QRadioButton* SidoOption;
    // Shown only
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QLabel* Picture1;
    QLabel* obs;
    QPushButton* Spara;
    QPushButton* Avbryt; // "Avsluta"

    // Every activation fills every box from the session's values.
    void Form_Activate();
    void Moms2r_Change(const QString& text);
    void languager_LostFocus();
    void kp_Click();
    void namn_Click();
    void Spara_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    using Textvarde = QString Session::*;
    QLineEdit* textruta(const QString& namn, Textvarde varde, int maxlangd = 0);
    QLineEdit* losenruta(const QString& namn, Textvarde varde);
    // A box of a number, an amount or a small integer: an empty box stores 0 (and shows "0" when nollOmTom).
    template <typename T>
    QLineEdit* sifferruta(const QString& namn, T Session::*varde, std::optional<T> (*las)(const QString&),
                          QString (*visa)(T), int maxlangd = 0, bool nollOmTom = false);
    QLineEdit* talruta(const QString& namn, double Session::*varde, bool nollOmTom = false);
    QLineEdit* kortruta(const QString& namn, int16_t Session::*varde, int maxlangd = 0);
    QLineEdit* beloppsruta(const QString& namn, Money Session::*varde, int maxlangd = 0);
    QCheckBox* flagga(const QString& namn, const QString& text, int16_t Session::*varde);
    QRadioButton* lageroption(const QString& namn, const QString& text, const QString& varde);
    // How a control takes its value into the session when it is left, and how the activation shows it.
    void binda(QWidget* kontroll, std::function<void()> ta, std::function<void()> visa);

    Session& s_;
    QHash<QWidget*, std::function<void()>> ta_;
    QList<std::function<void()>> visa_;
};
