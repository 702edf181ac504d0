#pragma once
// The import-parameters window: the import routine in its controls (list, load, preset, save) and the
// button that runs the price-file import with the routine as the window shows it.
#include "core/session.h"
#include "imports/importrutin.h"
#include "imports/prisimport.h"

#include <QHash>
#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class Standardimport : public QWidget, private Importvisning {
    Q_OBJECT
public:
    explicit Standardimport(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QComboBox* rutinnamn;
    QLineEdit* filename;
    QCheckBox *momsoption, *prisoreoption, *prisfaktoroption;
    // The product fields: the line in hand during a run, some of them routine values.
    QLineEdit *Prodnr, *prefix, *Prodnamn, *Inpris, *Grundpris, *Grundrab, *Prisfaktor, *Antal, *Antiforp,
        *Prodgrl, *grupprefix, *Enhet, *vikt, *Konto, *Eankod, *Bestnr, *Bestpunkt, *Lageradress, *Leverantor;
    QComboBox *inpriscombo, *prisfaktcombo, *anticombo, *prodgrcombo, *enhetscombo, *kontocombo;
    QLineEdit *pdnst, *pdnl, *pdnamnst, *pdnamnl, *inprst, *inprl, *gprisst, *gprisl, *prisfaktst, *prisfaktl,
        *antist, *antil, *prgruppst, *prgruppl, *enhetst, *enhetl, *eanst, *eanl, *utpris1st, *utpris1l;
    // Index 1 to 7 (rabb 2 to 7).
    std::array<QLineEdit*, 8> Utpris{}, Teckningsgrad{}, rabb{};
    std::array<QComboBox*, 8> priscombo{};
    QRadioButton *Prisuppdatering, *Nyupplaggningar;
    QPushButton *Spara, *starta, *Avsluta;
    QLabel *med, *Logo, *Ybegin, *Yend;
    QProgressBar* forloppet; // objectName "forlopp"

    // The routine as the controls show it, and the controls set from a routine.
    Importrutin rutinen() const;
    void visaRutin(const Importrutin& r);

    void rutinnamn_Click(const QString& namn);
    void rutinnamn_Enter();
    void Spara_Click();
    void starta_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visaRad(const Radrutor& rutor, int med) override;
    void forlopp(int klara, int totalt) override;
    // The routine's boxes and the values of a routine they show.
    QList<std::pair<QString*, QLineEdit*>> rutinrutor(Importrutin& r) const;
    // The boxes a run fills with the line in hand.
    QList<QLineEdit*> arbetsrutor() const;
    // A box's value for the routine and the next run: what it held before a run filled it with a line,
    // until the user types in it or a routine is shown.
    QString varde(QLineEdit* ruta) const;
    Session& s_;
    QHash<QLineEdit*, QString> forekorning_;
    QButtonGroup* bearbetning_;
    bool kor_ = false;
};
