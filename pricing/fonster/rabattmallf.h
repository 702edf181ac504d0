#pragma once
// The discount-template window: one template at a time in a grid, stored whole on approval.
#include "core/session.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Rabattmalldelegat;

class Rabattmallf : public QWidget {
    Q_OBJECT
public:
    explicit Rabattmallf(Session& session, QWidget* parent = nullptr);

    // The grid's columns as the work table holds them (the first two are kept but not shown).
    enum Kolumn {
        KolRabattmallnr = 0,
        KolMallbeskrivning,
        KolProdGr,
        KolProduktnummer,
        KolPrislista,
        KolRabatt,
        KolFastpris,
        KolFrom,
        KolTom,
        KolTG,
        KolInpris,
        KolProduktnamn,
        KolPF,
    };

    QPushButton* titel;
    QLabel* Picture1;
    QLineEdit* Rabattmallnr;
    QLineEdit* Mallbeskrivning;
    QTableView* TDBGrid1;
    QSqlTableModel* Data1;
    QPushButton* Utskrift;
    QLabel* Label2;
    QPushButton* godkannamallen; // objectName "godkännamallen"
    QPushButton* Avsluta;
    QMenuBar* meny;
    QAction* mallk;
    QAction* fast;

    // The customer of exactly that number becomes the current customer: "JA" or "Finns ej".
    QString hamtakundu(const QString& kundnummer);

    // Each time the window becomes the active window.
    void aktiveras();
    void Rabattmallnr_Enter();
    void TDBGrid1_Produktnummer_Enter();
    void TDBGrid1_Fastpris_Andrad(int rad);
    void godkannamallen_Click();
    void Utskrift_Click();
    void mallk_Click();
    void fast_Click();

    // Writes the rows on screen into the work table (the printouts and the approval read it there).
    void skrivArbetstabellen();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void laddaRader();
    void skrivRader(int utan);
    void nyTomRad();
    void taBortRad(int rad);
    bool radenArTom(int rad) const;
    QString cell(int rad, int kolumn) const;
    QString kundfonstretsNummer() const;

    Session& s_;
    Rabattmalldelegat* delegat_;
    bool visarMall_ = false;
    QString aktiveringsnummer_;
    bool laddar_ = false;
};
