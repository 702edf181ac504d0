#pragma once
// The window for the company's counters and short texts: the standard set of number series, a single
// added series and the next number of any series; the grids of our references, delivery terms and
// delivery methods; and the frame in which a fiscal year is fetched, given its dates and created.
#include "core/session.h"
#include "core/textregister.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlTableModel;
class QTableView;
class Versionsram;

class Texter : public QWidget {
    Q_OBJECT
public:
    explicit Texter(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QComboBox* tillg;
    QPushButton* enskild;
    QPushButton* skapa;
    QComboBox* Nummercombo;
    QLineEdit* nnr;
    QPushButton* SPARANUM;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QSqlTableModel* Data1; // work table Varref
    QSqlTableModel* Data2; // work table Levvilkor
    QSqlTableModel* Data3; // work table Levsatt
    QTableView* TDBGrid1;
    QTableView* TDBGrid2;
    QTableView* TDBGrid3;
    QPushButton* spararef;
    QPushButton* sparavilkor;
    QPushButton* sparasatt; // objectName "sparasätt"
    QCheckBox* Skaparak;
    QGroupBox* Frame1;
    QLineEdit* ID;
    QPushButton* hampta;
    QLineEdit* Rbegin;
    QLineEdit* Rend;
    QPushButton* sparaid;
    QPushButton* skapid;
    QRadioButton* kopieraoption;
    QRadioButton* standardoption;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QLabel* Picture1;
    QPushButton* Avsluta;

    // Loads the company's series names into the session and the list of Nummercombo.
    void getnummerserier();
    // Every activation shows the registers as the server holds them; unsaved grid edits are discarded.
    void Form_Activate();

    void Nummercombo_Click(int index);
    void SPARANUM_Click();
    void enskild_Click();
    void skapa_Click();
    void spararef_Click();
    void sparavilkor_Click();
    void sparasatt_Click();
    void Skaparak_Click();
    void Rbegin_Change(const QString& text);
    void Rend_Change(const QString& text);
    void Rbegin_LostFocus();
    void Rend_LostFocus();
    void hampta_Click();
    void sparaid_Click();
    void skapid_Click();

private:
    QTableView* registergrid(QSqlTableModel*& data, const QString& namn, Textregister r);
    void visaRegister(QSqlTableModel* data);
    void sparaRegister(QTableView* grid, QSqlTableModel* data, Textregister r);
    void datumAndrad(QLineEdit* ruta, const QString& text);
    void datumLamnad(QLineEdit* ruta);

    Session& s_;
    QList<Standardserie> standard_;
    bool laddar_ = false;
};
