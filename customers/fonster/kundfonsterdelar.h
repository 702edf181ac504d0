#pragma once
// Controls the customer register's windows share: a named text box with its most characters, and a named
// button that Enter in a text box does not press.
#include <QString>
#include <QStyledItemDelegate>

class QLabel;
class QLineEdit;
class QRadioButton;
class Versionsram;
class QPushButton;
class QWidget;

// hogst 0: no limit.
QLineEdit* kundruta(QWidget* foralder, const QString& namn, int hogst = 0, const QString& text = {});
QPushButton* kundknapp(QWidget* foralder, const QString& namn, const QString& text);
// A named label, right-aligned unless told otherwise.
QLabel* namnetikett(QWidget* foralder, const QString& namn, const QString& text,
                    Qt::Alignment justering = Qt::AlignRight | Qt::AlignVCenter);
// A named option button.
QRadioButton* alternativknapp(QWidget* foralder, const QString& namn, const QString& text);
// The grey warning texts over the ledgers' adjustment panels, in the system's 9.75 point.
void gravarning(QLabel* l);

struct Session;
// Opens the window of that name; when this version of the program has no such window, says so (rubrik:
// what the user asked for) and opens nothing.
void oppnaByggtFonster(Session& s, const QString& namn, const QString& rubrik);
// The grey frame ver with the version text and the labels client, namn and rakenid of the session.
void versionsram(QWidget* fonster, const Session& s, Versionsram*& ver, QLabel*& client, QLabel*& namn,
                 QLabel*& rakenid);
// Completes the date typed into the box against the work date as it is typed.
void foljDatumfix(QLineEdit* ruta, const Session& s);

// Shows the amounts of a grid column in a number format ("Fixed", "Standard"), right-aligned.
class Beloppsdelegat : public QStyledItemDelegate {
public:
    Beloppsdelegat(const QString& format, QObject* foralder)
        : QStyledItemDelegate(foralder), format_(format) {}
    QString displayText(const QVariant& v, const QLocale& l) const override;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

private:
    QString format_;
};
