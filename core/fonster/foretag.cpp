/*
 * Runs the login from typed ClientID and password to the first work window. The constructor lays
 * out the controls, then reads the files of the program folder into the shared session and the
 * boxes, and connects the handlers last. A login passes three gates in turn, the ClientID, the
 * password and the optional preparation step, and only then sets the flag, tells its listeners,
 * writes the login file and opens the next window. The banner opens the settings window, before a
 * login too.
 */
#include "core/fonster/foretag.h"

#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inloggning.h"
#include "core/installningsfiler.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

Foretag::Foretag(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(QStringLiteral("Foretag"));
    setWindowTitle(QStringLiteral("Företag"));

    s_.sprakindex = 1;
    vaBtn1 = bannerknapp(this, QString());
    Label1 = new QLabel(QStringLiteral("Client ID"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ClientIDt = new QLineEdit(this);
    ClientIDt->setObjectName(QStringLiteral("ClientIDt"));
    ClientIDt->setMaxLength(klientidBredd);
    Label1->setBuddy(ClientIDt);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Image1->setToolTip(QStringLiteral("Välj företag från en inställningsfil (*.cfg)"));
    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    losent = new QLineEdit(this);
    losent->setObjectName(QStringLiteral("lösent"));
    losent->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(losent);
    Spara = new QCheckBox(txtsparainloggingsinfo[1], this);
    Spara->setObjectName(QStringLiteral("Spara"));
    Login = new QPushButton(QStringLiteral("Login"), this);
    Login->setObjectName(QStringLiteral("Login"));
    Login->setDefault(true);
    Avsluta = new QPushButton(txtavsluta[1], this);
    Avsluta->setObjectName(QStringLiteral("Avsluta"));
    version = new QGroupBox(this);
    version->setObjectName(QStringLiteral("version"));

    auto* rutnat = new QGridLayout;
    rutnat->setHorizontalSpacing(10);
    rutnat->setVerticalSpacing(8);
    rutnat->addWidget(Label1, 0, 0);
    rutnat->addWidget(ClientIDt, 0, 1);
    rutnat->addWidget(Image1, 0, 2);
    rutnat->addWidget(Label2, 1, 0);
    rutnat->addWidget(losent, 1, 1);
    rutnat->addWidget(Spara, 2, 1, 1, 2);
    rutnat->setColumnStretch(1, 1);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Login);
    knappar->addWidget(Avsluta);
    auto* ram = new QVBoxLayout(version);
    ram->setContentsMargins(14, 14, 14, 12);
    ram->addLayout(rutnat);
    ram->addSpacing(6);
    ram->addLayout(knappar);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 12);
    lagg->addWidget(vaBtn1);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 4, 12, 0);
    inre->addWidget(version);
    lagg->addLayout(inre);

    // The files of the program folder: the banner shows the language of language.cfg; local.cfg may set
    // another one afterwards.
    laslanguage(s_);
    const Inloggningsfil logg = lasinloggningsfil(s_.programkatalog);
    // An id that fails the check leaves the session's value as it was.
    if (giltigtKlientid(logg.klientid)) s_.klientid = logg.klientid;
    vaBtn1->setText(s_.programtitel + QStringLiteral(" - ") + txtbehorighetskontroll[s_.sprakindex]);
    // Only the flag "1" fills the boxes; with anything else the user types both and Spara starts
    // unticked.
    if (logg.sparflagga == u"1") {
        ClientIDt->setText(logg.klientid);
        losent->setText(logg.losen);
        Spara->setChecked(true);
    }
    laslocalcfg(s_);
    version->setTitle(s_.versionstext);
    s_.arbetsdatum = QDate::currentDate().toString(Qt::ISODate);

    setMinimumWidth(430);
    // adjustSize in centrera measures the contents, so texts and minimum width are set before it.
    centrera(this);
    // Typing starts in the first empty box, and Tab goes from the ClientID to the password.
    tabbordning({ClientIDt, losent, Spara, Login, Avsluta, Image1, vaBtn1});
    (ClientIDt->text().isEmpty() ? ClientIDt : losent)->setFocus();

    connect(vaBtn1, &QPushButton::clicked, this, &Foretag::vaBtn1_Click);
    connect(Image1, &QToolButton::clicked, this, &Foretag::Image1_Click);
    // Return in the password box moves the focus to Login without logging in; being the default
    // button, Login is then pressed by a second Return.
    connect(losent, &QLineEdit::returnPressed, this, [this] { Login->setFocus(); });
    connect(Login, &QPushButton::clicked, this, &Foretag::Login_Click);
    connect(Avsluta, &QPushButton::clicked, this, &Foretag::Avsluta_Click);
}

void Foretag::Image1_Click() {
    const QString vag = dialog::oppnaFil(QStringLiteral("Välj företag"), s_.programkatalog,
                                         QStringLiteral("Config files (*.cfg)"));
    if (!vag.isEmpty()) {
        const QString namn = QFileInfo(vag).fileName();
        // Cuts the four characters of the extension: "ab12.cfg" gives "AB12". A cancelled dialog
        // leaves the box as it was.
        ClientIDt->setText(namn.left(namn.size() - 4).toUpper());
    }
    visapil();
}

void Foretag::Login_Click() {
    // Comes before loggain, since a directly connected listener has finished opening the database
    // when emit returns.
    emit databasenBehovs();
    const QString klientid = ClientIDt->text();
    const QString losen = losent->text();
    // loggain works on the session itself, so this copy is what lets a refused preparation step
    // undo it.
    const Session fore = s_;
    const Inloggningsresultat r = loggain(s_, klientid, losen);
    // A malformed ClientID is told apart from a wrong password, and only it moves the focus back
    // to its box.
    if (r.ogiltigtKlientid) {
        dialog::meddelande(ogiltigtKlientidText, s_.programtitel, dialog::Ikon::Varning);
        ClientIDt->setFocus();
        return;
    }
    if (!r.godkand) {
        dialog::meddelande(QStringLiteral("Ogiltig påloggning!!!!!\r"), s_.programtitel, dialog::Ikon::Ingen);
        return;
    }
    if (forberedelse_) {
        // A database not ready for this version is no place for clerks to work: the login does not count,
        // and the session keeps what it held before it.
        if (const QString fel = forberedelse_(); !fel.isEmpty()) {
            s_ = fore;
            dialog::meddelande(fel, QStringLiteral("Felmeddelande"), dialog::Ikon::Kritisk);
            return;
        }
    }
    // The flag is set before the signal, so a listener that asks inloggad() gets true.
    inloggad_ = true;
    emit inloggningKlar();
    // The master password is never written to the file, not even enciphered.
    skrivinloggningsfil(s_.programkatalog, klientid, r.medHuvudlosen ? QString() : losen, version->title(),
                        Spara->isChecked());
    // Texts of up to two characters are not shown: "ab" gives no message, "abc" does.
    if (s_.ftgmeddelande.size() > 2) dialog::meddelande(s_.ftgmeddelande, s_.programtitel);
    // Level 3 goes straight to Orderreg, any other level to Startmeny.
    oppnaFonster(s_.behorighetsniva == 3 ? QStringLiteral("Orderreg") : QStringLiteral("Startmeny"), s_);
}

void Foretag::Avsluta_Click() {
    QApplication::exit(0);
}

void Foretag::vaBtn1_Click() {
    emit databasenBehovs();
    if (!inloggad_) {
        // Before any login the settings window edits the workstation file of the ClientID typed here.
        const QString klientid = ClientIDt->text();
        // An empty ClientID is let through and stored; only a filled-in invalid one is refused.
        // After a login this whole step is skipped, so the session keeps the company it logged in
        // to.
        if (!klientid.isEmpty() && !giltigtKlientid(klientid)) {
            dialog::meddelande(ogiltigtKlientidText, s_.programtitel, dialog::Ikon::Varning);
            return;
        }
        s_.klientid = klientid;
    }
    oppnaFonster(QStringLiteral("About"), s_);
}
