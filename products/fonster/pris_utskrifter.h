#pragma once
// The price-list window Pris_utskrifter ("Produktistor "): one button per price or stock list of a product
// group, the options the lists share, and the customer price list's spreadsheet and price-file outputs.
// The product window opens it modally from its menu entry "Rapporter".
#include "core/session.h"
#include "products/prisblad.h"
#include "products/prislistor.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Pris_utskrifter : public QWidget {
    Q_OBJECT
public:
    explicit Pris_utskrifter(Session& session, QWidget* parent = nullptr);

    // The customer price list's collected spreadsheet rows (what "Spara Excelfil" writes).
    const Prisblad& prisblad() const { return blad_; }

protected:
    bool event(QEvent* e) override;

private:
    Prislisteval val() const;
    // Looks the group up, shows its name at once, runs the list; the focus goes back to Prodgrupp unless
    // the list says otherwise.
    void korLista(Listresultat (*lista)(Session&, const Prislisteval&, const Gruppfynd&),
                  bool fokusTillbaka = true);
    void Kundutskrift_Click();
    void Inventeringslista_Click();
    void Command1_Click();
    void tilldiskoption_Click();
    QString diskettmapp();

    Session& s_;
    Prisblad blad_;

    QPushButton* titel;
    QLabel* Label1;
    QLineEdit* Prodgrupp;
    QCheckBox* vtyp;
    QGroupBox* utordning;
    QRadioButton* nummeroption;
    QRadioButton* namnoption;
    QCheckBox* allt;
    QCheckBox* prisoption;
    QLabel* Label5;
    QLineEdit* prisdat;
    QCheckBox* li[6];
    QCheckBox* m[6];
    QCheckBox* spoption;
    QCheckBox* exkluderaoption;
    QCheckBox* gruppoption;
    QLabel* Kundnummerl;
    QLineEdit* Kundnummer;
    QLabel* NAMN;
    QCheckBox* excelval;
    QCheckBox* tilldiskoption;
    QPushButton* Command1;
    QLabel* Meddelande;
    QPushButton* Samtligautskrift;
    QPushButton* Cirkautskrift;
    QPushButton* Internutskrift;
    QPushButton* Kundutskrift;
    QPushButton* Inventeringslistaknapp;
    QPushButton* Bristlist;
    QPushButton* Avbryt;
};
