#pragma once
// The journal window Dagbokreg: a voucher typed line by line (account, cost centre, amount) with the
// difference still to book on screen, saved under the next voucher number of the fiscal year; a correction
// mode that loads a stored voucher and writes it back under its number; and the supplier-invoice mode that
// registers the invoice in the supplier ledger with its voucher.
#include "accounting/verifikation.h"
#include "core/session.h"
#include "products/valmottagare.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QStandardItemModel;
class QTableView;
class Versionsram;
class Radredigerare;

class Dagbokreg : public QWidget, public Leverantorsmottagare {
    Q_OBJECT
public:
    explicit Dagbokreg(Session& s, QWidget* foralder = nullptr);

    enum Kolumn { KolKonto, KolKS, KolKontonamn, KolDebit, KolKredit, AntalKolumner };
    enum class Lage { Dagbok, Korrigering, Levres };

    QPushButton* rubrik;
    QAction* Kontoplanm;
    QAction* Levregisterm;
    QLabel* lab;
    QLabel* Label3;
    QLabel* verifnr;
    QLineEdit* vernr;
    QLineEdit* Datum;
    QLineEdit* Text;
    QWidget* levfalt; // the supplier-invoice fields, covered by the grid in the journal layout
    QLineEdit* Kundnr;
    QLineEdit* Fakturanummer;
    QLineEdit* Forfallodatum; // objectName "Förfallodatum"
    QLineEdit* Fakturabelopp;
    QLabel* Postgironummer;
    QLabel* Bankgironummer;
    QPushButton* SokPG;
    QPushButton* SokBG;
    QCheckBox* SidoOption;
    QPushButton* bak;
    QPushButton* fram;
    QPushButton* byta;
    QStandardItemModel* Data1;
    QTableView* TDBGrid1;
    QSqlQueryModel* Data2;
    QTableView* TDBGrid2;
    QLabel* differens;
    QCheckBox* kostpos;
    QLabel* Label5;
    QPushButton* Spara;
    QPushButton* nollst;
    QPushButton* Avbryt;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    Lage lage() const { return lage_; }
    bool debitmarkering() const { return debitmarkor_; }
    const QList<Verifikationsrad>& rader() const { return rader_; }

    void summadiff();
    void nollst_Click();
    void Spara_Click();
    void lab_Click();
    void byta_Click();
    void vernr_Enter();
    void Text_Enter();
    void Fakturabelopp_Enter();
    void levsok(const QString& riktning);

    // A pick in the supplier list: the name goes into Text; the lookup follows at the next activation.
    void tagEmotLeverantor(const QString& levnamn) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aktiveras();
    void sattLage(Lage lage);
    void visaNummer();
    void visaRad(int rad);
    void visaRader();
    void skrivArbetstabell();
    void cellLagrad(const QModelIndex& index);
    void gridEnter();
    // Queues a stored cell and/or the Enter rule for when the running key handler has returned.
    void planera(const QModelIndex& lagrad, bool enter);
    void behandlaKo();
    void redigera(int rad, int kolumn, bool nolla);
    void kontoValt(const QModelIndex& index);
    void visaLeverantor(bool forfallodag);
    bool provaDatum(QLineEdit* ruta, bool aret);
    void raderaRad();

    Session& s_;
    Lage lage_ = Lage::Dagbok;
    QList<Verifikationsrad> rader_;
    bool debitmarkor_ = false;
    Radredigerare* redigerare_ = nullptr;
    // What the grid reported while a key was being handled, done once the handler has returned: the
    // cells stored, then the Enter rule.
    QList<QPersistentModelIndex> lagrade_;
    bool enterVantar_ = false;
    bool koPlanerad_ = false;
    bool fyller_ = false;
};
