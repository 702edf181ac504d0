#pragma once
// The product window: one product of the company (or its delayed prices) with its seven price lists and
// margins, looked up by number, name, bar code or group, browsed, entered, saved and deleted.
#include "core/session.h"
#include "products/marginaler.h"
#include "products/produktregister.h"
#include "products/valmottagare.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Versionsram;

class Prod10 : public QWidget, public Leverantorsmottagare, public Produktkort {
    Q_OBJECT
public:
    explicit Prod10(Session& session, QWidget* parent = nullptr);

    QMenuBar* meny;
    QAction* Levlist;
    QAction* produktlista;
    QAction* aktpriser;
    QAction* prodgrupp;
    QAction* Rabattmallar;
    QAction* Rapporter;
    QAction* lagerloggen;

    QPushButton* titel;
    QLineEdit* prodnr;
    QLineEdit* prodnamn;
    QLineEdit* Antiforp; // "Antiförp"
    QLineEdit* Prodgrl;
    QLabel* undergrupptext;
    QLineEdit* undergruppt;
    QLineEdit* prodtyp;
    QLineEdit* Inpris;
    QLineEdit* Grundpris;
    QLineEdit* Grundrab;
    QLineEdit* Prisfaktor;
    QLineEdit* antal;
    QLineEdit* enhet;
    QLineEdit* vikt;
    QLineEdit* Konto;
    QLineEdit* Eankod;
    QLineEdit* bestnr;
    QLineEdit* Bestpunkt;
    QLineEdit* Lageradress;
    QLineEdit* Leverantor; // "Leverantör"
    QLineEdit* bildid;
    QLineEdit* comment1;
    QLabel* longnamntext;
    QPlainTextEdit* longnamnt;
    // Price lists 1 to 7 at index 0 to 6: "Utpris1".., "Teckningsgrad1".., "Teckningsbidrag1"..
    std::array<QLineEdit*, 7> Utpris;
    std::array<QLineEdit*, 7> Teckningsgrad;
    std::array<QLabel*, 7> Teckningsbidrag;
    QLineEdit* FROM;
    QLineEdit* tom;
    QLineEdit* Reapris;
    QLineEdit* Brytpunkt;
    QLineEdit* Brytlista;
    QCheckBox* Prislista;
    QCheckBox* ejrab;
    QCheckBox* Bladderinaktiv; // "Blädderinaktiv"
    QCheckBox* ejwebaktivv;
    QCheckBox* nyhetv;
    QCheckBox* erbjudandev;
    QCheckBox* fordoption; // "fördoption"
    QLineEdit* Fordatum;   // "Fördatum"
    QLabel* bltyp;
    QLabel* Status;
    QGroupBox* Sokgrupp;
    QRadioButton* Prodoption;
    QRadioButton* Eanoption;
    QRadioButton* gruppoption;
    QRadioButton* Namnoption;
    QLineEdit* soktext;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QPushButton* Framat; // "Framåt"
    QPushButton* Bakat;  // "Bakåt"
    QPushButton* sok;    // "sök"
    QPushButton* farlig;
    QPushButton* vaBtn1;
    QPushButton* justering;
    QPushButton* Nyprod;
    QPushButton* Godkanna; // "Godkänna"
    QPushButton* radera;
    QPushButton* Avsluta;
    QPushButton* alt;
    QPushButton* kompon;
    QPushButton* operat;
    QPushButton* Inlev;
    QPushButton* visabild;

    // The lookup routine: on Enter (13) runs the pending lookup request, or the search typed into soktext
    // under the chosen search option, and fills every box from the current product record.
    void soktext_KeyPress(int tangent);
    // The product search list's pick: the number goes into prodnr and the next activation looks it up.
    void franLista(const QString& prodnummer);
    // The supplier list's pick (anropandeform "Prodreg").
    void tagEmotLeverantor(const QString& levnamn) override;
    // The product shown, for the alternative suppliers.
    QString kortetsProdukt() const override;

    // Each time the window is activated (core/aktivering.h).
    void aktiveras();

    void prodnr_Enter();
    void prodnamn_Enter();
    void Framat_Click();
    void Bakat_Click();
    void sok_Click();
    void sokoption_Click(QRadioButton* option);
    void fordoption_Click();
    void Fordatum_LostFocus();
    void Eankod_LostFocus();
    void Nyprod_Click();
    void Godkanna_Click();
    void radera_Click();
    void justering_Click();
    void Teckningsgrad_LostFocus(int rad);
    void Utpris_LostFocus(int rad);
    void Grundpris_LostFocus();
    void Grundrab_LostFocus();
    void Inpris_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bladdra(const QString& riktning);
    void fyllFalt();
    Produktfalt lasFalt() const;
    Prisrad prisrad(int rad) const;
    void visaPrisrad(int rad, const Prisrad& r);
    void nastaRad(const std::array<QLineEdit*, 7>& rutor, int rad);
    void oppna(const QString& fonster, bool modalt = false);
    void datumruta(QLineEdit* ruta);
    bool farAndra();

    Session& s_;
    QString sokkolumn_;
    QString sokriktning_;
    QString soknyckel_;
    std::optional<Visatlager> visat_;
    // The user typed in the margin box since it last priced its row.
    std::array<bool, 7> marginalAndrad_{};
};
