#pragma once
// Asked once, at the first start of an installation: the master password, which logs in to every
// company and opens table maintenance. It is kept only as a hash in the installation's settings.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Huvudlosen : public QDialog {
    Q_OBJECT
public:
    explicit Huvudlosen(QString programkatalog, QWidget* parent = nullptr);

    QLabel* forklaring;
    QLineEdit* losen;
    QLineEdit* upprepa;
    QPushButton* OK;
    QPushButton* Avbryt;

    void OK_Click();

private:
    QString katalog_;
};
