/*
 * Builds the order menu in its constructor and sends nearly all its buttons on to other windows,
 * each opened by name through oppnare with the same session. The menu holds no data of its own:
 * titles, company details and the choice of the client-specific button are read from the session
 * while it is built. Special_Click is the one handler with a decision in it. It leaves the name of
 * the guarded window in the session and opens the password window, which works from that same
 * session.
 */
#include "core/fonster/ordermen.h"

#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/menyplacering.h"
#include "core/menyval.h"
#include "core/skarmtexter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// The session is held by reference and must outlive the window. Its texts are copied into the
// widgets here and not read again, so an open menu keeps the language and fiscal year it was
// opened with.
Ordermen::Ordermen(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Ordermen"));
    setWindowTitle(QStringLiteral("Orderredovisning"));
    const int sp = s_.sprakindex;

    vaBtn1 = bannerknapp(this, s_.programtitel + QStringLiteral(" - ") + txtorderlagerfakturering[sp]);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // An image that cannot be loaded gives a null pixmap, and the label is then hidden so that the
    // layout leaves no gap. A loaded one is fitted inside 220 by 300 with its proportions kept:
    // 440 by 300 becomes 220 by 150.
    const QPixmap bild(s_.programkatalog + QStringLiteral("/bilder/ordermeny.jpg"));
    if (!bild.isNull())
        Picture1->setPixmap(bild.scaled(220, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Picture1->setVisible(!bild.isNull());

    Order = menyknapp(this, QStringLiteral("Order"), txtordrar[sp]);
    Kundregister = menyknapp(this, QStringLiteral("Kundregister"), txtkundregister[sp]);
    Produkt = menyknapp(this, QStringLiteral("Produkt"), txtproduktregister[sp]);
    plista = menyknapp(this, QStringLiteral("plista"), txtproduktlista[sp]);
    prisregm = menyknapp(this, QStringLiteral("prisregm"), txtbestallningarinleverans[sp]);
    Kundreskontra = menyknapp(this, QStringLiteral("Kundreskontra"), txtkundreskontra[sp]);
    Bokorder = menyknapp(this, QStringLiteral("Bokorder"), txtbokforingsordrar[sp]);
    statistik = menyknapp(this, QStringLiteral("statistik"), txtstatistik[sp]);
    // The button is created even when the company has no special version, so the pointer can be
    // used in the layout and the connections below. It is then merely hidden, with a placeholder
    // text.
    const Specialknapp special = specialknapp(s_.ftgspecialversion);
    Special =
        menyknapp(this, QStringLiteral("Special"), special.visas ? special.text : QStringLiteral("Special"));
    Special->setVisible(special.visas);
    Avsluta = menyknapp(this, QStringLiteral("Avsluta"), txthuvudmeny[sp]);

    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);

    auto* knappar = new QGridLayout;
    knappar->setSpacing(8);
    QPushButton* ordning[] = {Order,    Kundregister,  Produkt,  plista,
                              prisregm, Kundreskontra, Bokorder, statistik};
    // Fills the left column from top to bottom before the right one: Kundregister, index 1, lands
    // in row 1 of column 0, and Bokorder, index 6, in row 2 of column 1.
    for (int i = 0; i < 8; ++i)
        knappar->addWidget(ordning[i], i % 4, i / 4);
    knappar->addWidget(Special, 4, 0);
    knappar->addWidget(Avsluta, 4, 1);
    auto* mitt = new QHBoxLayout;
    mitt->setSpacing(14);
    mitt->addWidget(Picture1, 0, Qt::AlignTop);
    mitt->addLayout(knappar, 1);
    QVBoxLayout* inre = fonsterlayout(this, vaBtn1);
    inre->addLayout(mitt);
    inre->addWidget(ver);
    // Comes after the layouts are filled, since the placing uses the size that the contents ask
    // for.
    placeraVidMeny(this);

    const auto oppna = [this](const QString& namn) { return oppnare(s_, namn); };
    connect(vaBtn1, &QPushButton::clicked, this, oppna(QStringLiteral("About")));
    connect(ver, &Versionsram::dubbelklick, this, oppna(QStringLiteral("About")));
    connect(Order, &QPushButton::clicked, this, oppna(QStringLiteral("Orderreg")));
    connect(Kundregister, &QPushButton::clicked, this, oppna(QStringLiteral("Kundr")));
    connect(Produkt, &QPushButton::clicked, this, oppna(QStringLiteral("Prod10")));
    connect(plista, &QPushButton::clicked, this, oppna(QStringLiteral("prodlista")));
    connect(prisregm, &QPushButton::clicked, this, oppna(QStringLiteral("Beställning")));
    connect(Kundreskontra, &QPushButton::clicked, this, oppna(QStringLiteral("Kundresk")));
    connect(Bokorder, &QPushButton::clicked, this, oppna(QStringLiteral("Bokordfakt")));
    connect(statistik, &QPushButton::clicked, this, oppna(QStringLiteral("orderstat")));
    connect(Special, &QPushButton::clicked, this, &Ordermen::Special_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

void Ordermen::Special_Click() {
    // The client-specific systems of the other client keys are not part of the program: nothing opens.
    if (!specialknapp(s_.ftgspecialversion).receptlosen) return;
    // Has to be set before the window is opened: Login is handed only the session, so this is how
    // it learns which window it guards.
    s_.skyddadform = QStringLiteral("Recept");
    oppnaFonster(QStringLiteral("Login"), s_);
}
