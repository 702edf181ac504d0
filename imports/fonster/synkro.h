#pragma once
// The synchronisation window: the target database named in its boxes and one button per copy pass.
#include "core/session.h"
#include "imports/synkronisering.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Synkro : public QWidget {
    Q_OBJECT
public:
    explicit Synkro(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLabel *Label4, *Label2, *Label3, *Label1, *Label5, *textruta;
    QLineEdit *synkodbcsource, *synkdatabasnamn, *prodgrupp;
    QPushButton *vaBtn1, *prodnamn, *Prodsynk, *kundsynk, *Avsluta;
    QGroupBox* ver;
    QLabel *client, *namn, *rakenid;

    void Prodsynk_Click();
    void prodnamn_Click();
    void kundsynk_Click();
    void vaBtn1_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Runs a pass against the target the boxes name and reports what it did.
    void kor(const QString& vad,
             const std::function<Synkutfall(const Session& mal, const Synkvisning&)>& pass);
    Session& s_;
    bool kor_ = false;
};
