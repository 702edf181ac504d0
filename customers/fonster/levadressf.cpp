/*
 * Edits the three delivery-address lines of an order in a modal dialog that works directly on the
 * caller's Orderlevadress. The constructor loads the lines and only then connects the boxes, so
 * that typing goes straight into the order from there on. The button, Escape and the flag -1 all
 * end in Avsluta_Click, which writes the lines back, stores them when the order number is taken,
 * and clears the flag. The dialog holds references to the session and the order, so both must
 * outlive it.
 */
#include "customers/fonster/levadressf.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The window flags ask for a title bar without a close button.
Levadressf::Levadressf(Session& session, Orderlevadress& order, const QString& ordernummer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session), order_(order),
      ordernummer_(ordernummer) {
    setObjectName(QStringLiteral("Levadressf"));
    setWindowTitle(QStringLiteral("Adress"));
    setModal(true);

    rad1 = kundruta(this, QStringLiteral("rad1"), levadressBredd);
    rad2 = kundruta(this, QStringLiteral("rad2"), levadressBredd);
    rad3 = kundruta(this, QStringLiteral("rad3"), levadressBredd);
    for (QLineEdit* e : {rad1, rad2, rad3})
        e->setMinimumWidth(280);
    Avsluta = kundknapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Avsluta);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(rad1);
    lagg->addWidget(rad2);
    lagg->addWidget(rad3);
    lagg->addLayout(knappar);
    centrera(this);

    try {
        visning_ = laddalevadress(s_, ordernummer_, order_);
    } catch (const DbFel& f) {
        // The stored address could not be read: the order's own lines are shown, and nothing is stored over
        // an address that may exist.
        visning_ = Levadressvisning{order_.orderlevadress1, order_.orderlevadress2, order_.orderlevadress3,
                                    false, false};
        dialog::meddelande(QStringLiteral("Leveransadressen kunde inte läsas: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
    // The texts are set before the connections below, so loading does not write into the order. A
    // line longer than levadressBredd is shown cut.
    rad1->setText(visning_.rad1.left(levadressBredd));
    rad2->setText(visning_.rad2.left(levadressBredd));
    rad3->setText(visning_.rad3.left(levadressBredd));

    connect(rad1, &QLineEdit::returnPressed, rad2, [this] { rad2->setFocus(); });
    // The order in progress follows the boxes as they are typed.
    connect(rad1, &QLineEdit::textChanged, this, [this](const QString& t) { order_.orderlevadress1 = t; });
    connect(rad2, &QLineEdit::textChanged, this, [this](const QString& t) { order_.orderlevadress2 = t; });
    connect(rad3, &QLineEdit::textChanged, this, [this](const QString& t) { order_.orderlevadress3 = t; });
    connect(Avsluta, &QPushButton::clicked, this, &Levadressf::Avsluta_Click);
}

void Levadressf::visa(Session& s, Orderlevadress& order, const QString& ordernummer, QWidget* parent) {
    Levadressf f(s, order, ordernummer, parent);
    // The constructor has already loaded the lines here, so closing at once copies them into the
    // order unseen.
    if (order.orderlevadressflagga == -1) {
        f.Avsluta_Click();
        return;
    }
    f.exec();
}

void Levadressf::Avsluta_Click() {
    order_.orderlevadress1 = rad1->text();
    order_.orderlevadress2 = rad2->text();
    order_.orderlevadress3 = rad3->text();
    // Without a taken number there is nothing to store under, and the lines stay in the order
    // alone. A failed store is reported, but the window still closes.
    if (visning_.taget) {
        try {
            sparalevadress(s_, ordernummer_, rad1->text(), rad2->text(), rad3->text());
        } catch (const DbFel& f) {
            dialog::meddelande(QStringLiteral("Leveransadressen sparades inte: ") + meddelandetext(f),
                               QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        }
    }
    visapil();
    order_.orderlevadressflagga = 0;
    done(QDialog::Accepted);
}

// QDialog's own reject would close without writing the lines back.
void Levadressf::reject() {
    Avsluta_Click();
}
