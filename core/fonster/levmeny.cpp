/*
 * Builds a menu window whose buttons open other windows by name with the menu's own session. The
 * constructor makes the controls, lays them out in one column and connects them. Most buttons get
 * a ready handler from oppnare, fakturareg goes through a method that first changes the session,
 * and Avsluta closes the menu.
 */
#include "core/fonster/levmeny.h"

#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/menyplacering.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes the menu a window of its own even when it has a parent, which still owns it.
Levmeny::Levmeny(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Levmeny"));
    setWindowTitle(QStringLiteral("Leverantörsreskontra"));

    vaBtn1 = bannerknapp(this, QStringLiteral("Leverantörsreskontra"));
    fakturareg = menyknapp(this, QStringLiteral("fakturareg"), QStringLiteral("Fakturaregistrering"));
    levreskontran = menyknapp(this, QStringLiteral("levreskontran"), QStringLiteral("Leverantörsreskontran"));
    levregister = menyknapp(this, QStringLiteral("levregister"), QStringLiteral("Leverantörsregister"));
    Kontoplank = menyknapp(this, QStringLiteral("Kontoplank"), QStringLiteral("Kontoplan"));
    Avsluta = menyknapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    logo = new QLabel(s_.ftglogonamn, this);
    logo->setObjectName(QStringLiteral("logo"));
    QFont f = logo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    logo->setFont(f);
    // Without a logo name the label is hidden, and the layout then leaves no empty row for it.
    logo->setVisible(!s_.ftglogonamn.isEmpty());
    version = new QGroupBox(s_.versionstext, this);
    version->setObjectName(QStringLiteral("version"));
    version->setStyleSheet(QStringLiteral("QGroupBox { color: #808080; }"));
    // The year limits, like the version text and the logo name, are copied from the session when
    // the menu is built; a later change there does not show in a menu already open.
    yBegin = gralabel(version, QStringLiteral("yBegin"), s_.arsborjan);
    yend = gralabel(version, QStringLiteral("yend"), s_.arsslut);
    auto* ar = new QGridLayout(version);
    ar->addWidget(gralabel(version, QString(), QStringLiteral("Räkenskapsår från:")), 0, 0);
    ar->addWidget(yBegin, 0, 1);
    ar->addWidget(gralabel(version, QString(), QStringLiteral("till:")), 1, 0);
    ar->addWidget(yend, 1, 1);
    ar->setColumnStretch(1, 1);

    QVBoxLayout* inre = fonsterlayout(this, vaBtn1);
    inre->setSpacing(8);
    inre->addWidget(logo);
    for (QPushButton* b : {fakturareg, levreskontran, levregister, Kontoplank, Avsluta})
        inre->addWidget(b);
    inre->addSpacing(4);
    inre->addWidget(version);
    setMinimumWidth(320);
    placeraVidMeny(this);

    // Makes the click handler for one window name, so that a plain menu choice needs no method of
    // its own.
    const auto oppna = [this](const QString& namn) { return oppnare(s_, namn); };
    connect(vaBtn1, &QPushButton::clicked, this, oppna(QStringLiteral("About")));
    connect(fakturareg, &QPushButton::clicked, this, &Levmeny::fakturareg_Click);
    connect(levreskontran, &QPushButton::clicked, this, oppna(QStringLiteral("Levresreg")));
    connect(levregister, &QPushButton::clicked, this, oppna(QStringLiteral("Levreg")));
    connect(Kontoplank, &QPushButton::clicked, this, oppna(QStringLiteral("Kontoplan")));
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

void Levmeny::fakturareg_Click() {
    // Set before the window is opened, since Dagbokreg is given this same session and must find
    // the value there from the start.
    s_.levfakturalage = -1;
    oppnaFonster(QStringLiteral("Dagbokreg"), s_);
}
