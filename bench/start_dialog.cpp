// The yardstick of the start measurement: a minimal Qt program that shows one dialog, with the same watch
// (startvakt.h) as the program. Without arguments the dialog is empty (no text, so Qt never loads a font);
// with --text it holds a label, a line to type in and an OK button, the least a dialog shows a user.
#include "startvakt.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

STARTVAKT

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog d;
    d.setObjectName(QStringLiteral("Foretag"));
    if (app.arguments().contains(QStringLiteral("--text"))) {
        auto* lagg = new QVBoxLayout(&d);
        lagg->addWidget(new QLabel(QStringLiteral("Användare"), &d));
        lagg->addWidget(new QLineEdit(&d));
        lagg->addWidget(new QPushButton(QStringLiteral("OK"), &d));
    }
    d.show();
    return app.exec();
}
