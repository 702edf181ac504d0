#pragma once
// The alternative suppliers of one product: edited in a grid and saved; when the purchase window opened
// the window, a picked row hands its supplier, order number, text and price back to the purchase order.
#include "core/session.h"
#include "products/valmottagare.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Radredigering;

class Altlev : public QWidget, public Leverantorsmottagare {
    Q_OBJECT
public:
    explicit Altlev(Session& session, QWidget* parent = nullptr);

    enum Kolumn { KolLevnamn = 0, KolBestnummer, KolText, KolAltinpris };

    QPushButton* titel;
    QLabel* Label1; // the product whose suppliers are listed
    QTableView* TDBGrid1;
    QSqlTableModel* data1;
    QPushButton* leverant;
    QPushButton* Spara;
    QPushButton* Avsluta;

    // Reloads the list for the product in Label1.
    void hamtaaltlev();
    // Each time the window is activated (core/aktivering.h).
    void aktiveras();
    // The supplier list's pick (anropandeform "Altlev"): the name goes into the current row.
    void tagEmotLeverantor(const QString& levnamn) override;

    void leverant_Click();
    void Spara_Click();
    void Avsluta_Click();
    // A row picked in the grid: handed to the purchase window when it opened this window.
    void TDBGrid1_Valj(int rad);

private:
    QString onskadProdukt() const;
    bool spara();
    QString cell(int rad, int kolumn) const;

    Session& s_;
    Radredigering* redigering_;
    // The product whose rows the work table holds: the rows are only ever saved under it.
    QString laddad_;
    bool harLaddat_ = false;
};
