/*
 * Builds the main menu, keeps the session's work date in step with the date box, and registers the
 * start-up windows by name. The buttons open other windows through oppnare, which gets the shared
 * session and a name. A date takes two paths into the session: idag_Change stores it while it is
 * typed, once it is complete, and idag_LostFocus checks the text when the user presses Enter or
 * leaves the box. The second path also puts the date in use back into the box, so that the two
 * agree afterwards. registreraStartfonster has to run before a window is opened by one of its
 * names.
 */
#include "core/fonster/startmeny.h"

#include "core/fonster/about.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inmatning.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/login.h"
#include "core/menyval.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/redmen.h"
#include "core/skarmtexter.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// The session must outlive the window, which keeps a reference to it. Captions are picked by the
// language index once, here, so a later change of language does not reach a menu that is already
// open.
Startmeny::Startmeny(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Startmeny"));
    setWindowTitle(QStringLiteral("Startmeny"));
    const int sp = s_.sprakindex;

    meny = new QMenuBar(this);
    meny->setObjectName(QStringLiteral("meny"));
    OmBrisko = meny->addAction(QStringLiteral("Information"));
    OmBrisko->setObjectName(QStringLiteral("OmBrisko"));

    vaBtn1 = bannerknapp(this, s_.programtitel + QStringLiteral(" - ") + txthuvudmeny[sp]);
    Orderfakt = menyknapp(this, QStringLiteral("Orderfakt"), txtorderlagerfakturering[sp]);
    Kundregister = menyknapp(this, QStringLiteral("Kundregister"), txtkundregister[sp]);
    Produkt = menyknapp(this, QStringLiteral("Produkt"), txtproduktregister[sp]);
    Kundreskontra = menyknapp(this, QStringLiteral("Kundreskontra"), txtkundreskontra[sp]);
    Levres = menyknapp(this, QStringLiteral("Levres"), txtleverantorsreskontra[sp]);
    redmeny = menyknapp(this, QStringLiteral("redmeny"), txtredovisning[sp]);
    Bokorder = menyknapp(this, QStringLiteral("Bokorder"), txtbokforingsordrar[sp]);
    Avsluta = menyknapp(this, QStringLiteral("Avsluta"), txtavsluta[sp]);

    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    idagLabel = new QLabel(QStringLiteral("Arbetsdatum"), this);
    // Starts with the computer's date as yyyy-mm-dd, ten characters, which is exactly what the
    // maximum length below allows.
    idag = new QLineEdit(QDate::currentDate().toString(Qt::ISODate), this);
    idag->setObjectName(QStringLiteral("idag"));
    idag->setMaxLength(10);
    idag->setMaximumWidth(120);
    idagLabel->setBuddy(idag);
    // Lets eventFilter see the focus leave the box; QLineEdit has no signal that also tells the
    // reason, which is needed there.
    idag->installEventFilter(this);

    auto* knappar = new QGridLayout;
    knappar->setSpacing(8);
    knappar->addWidget(Orderfakt, 0, 0);
    knappar->addWidget(Kundregister, 1, 0);
    knappar->addWidget(Produkt, 2, 0);
    knappar->addWidget(Bokorder, 3, 0);
    knappar->addWidget(Kundreskontra, 0, 1);
    knappar->addWidget(Levres, 1, 1);
    knappar->addWidget(redmeny, 2, 1);
    knappar->addWidget(Avsluta, 3, 1);

    ver->laggUtEtiketter(client, namn, rakenid);

    auto* datum = new QHBoxLayout;
    datum->addWidget(idagLabel);
    datum->addWidget(idag);
    datum->addStretch();

    QVBoxLayout* inre = fonsterlayout(this, vaBtn1, meny);
    inre->addLayout(knappar);
    inre->addLayout(datum);
    inre->addWidget(ver);
    // Comes last in the layout work, when the contents that decide the window's size are in place.
    centrera(this);

    // Called once for each connection below, it returns the handler that runs at the click. The
    // names are plain text, so a misspelt one is not caught when the program is built.
    const auto oppna = [this](const QString& namn) { return oppnare(s_, namn); };
    connect(vaBtn1, &QPushButton::clicked, this, oppna(QStringLiteral("About")));
    connect(OmBrisko, &QAction::triggered, this, oppna(QStringLiteral("About")));
    connect(ver, &Versionsram::dubbelklick, this, oppna(QStringLiteral("About")));
    connect(Orderfakt, &QPushButton::clicked, this, oppna(QStringLiteral("Ordermen")));
    connect(Kundregister, &QPushButton::clicked, this, oppna(QStringLiteral("Kundr")));
    connect(Produkt, &QPushButton::clicked, this, oppna(QStringLiteral("Prod10")));
    connect(Kundreskontra, &QPushButton::clicked, this, oppna(QStringLiteral("Kundresk")));
    connect(Levres, &QPushButton::clicked, this, oppna(QStringLiteral("Levmeny")));
    connect(redmeny, &QPushButton::clicked, this, oppna(QStringLiteral("Redmen")));
    connect(Bokorder, &QPushButton::clicked, this, oppna(QStringLiteral("Bokordfakt")));
    // Ends the event loop of the whole application with code 0, whereas the same button in the
    // order and bookkeeping menus closes just its own window.
    connect(Avsluta, &QPushButton::clicked, this, [] { QApplication::exit(0); });
    // textEdited is sent for the user's typing but not for setText, so the corrections that the
    // handlers write into the box do not call idag_Change again.
    connect(idag, &QLineEdit::textEdited, this, &Startmeny::idag_Change);
    // Enter leaves the focus where it is, so no focus-out event would come to have the date
    // checked.
    connect(idag, &QLineEdit::returnPressed, this, &Startmeny::idag_LostFocus);
}

// Lets datumfix rework a copy of the typed text, with the current work date to go by. The box is
// touched only if the copy came out different, so ordinary typing leaves the caret and the undo
// history alone.
void Startmeny::idag_Change(const QString& text) {
    QString t = text;
    bool flytta = false;
    datumfix(t, s_.arbetsdatum, &flytta);
    if (t != text) {
        // Read before setText, which moves the caret to the end. The caret then goes back to where
        // it was, unless datumfix asked for it to be moved past the completed text.
        const int markor = idag->cursorPosition();
        idag->setText(t);
        idag->setCursorPosition(flytta ? int(t.size()) : markor);
    }
    // A whole date written out is the date in use at once, whichever window the clerk turns to next, and
    // whether or not the window system tells the box that it was left.
    if (const auto datum = tolkaArbetsdatum(t); datum && *datum == t) s_.arbetsdatum = *datum;
}

void Startmeny::idag_LostFocus() {
    // Once at a time: the refusal's message box takes the focus from the box as well.
    if (granskar_) return;
    granskar_ = true;
    const QString text = idag->text();
    // An empty box gives no date, just as a refused text does, but it is not an error: the message
    // below is shown only when something was typed.
    const std::optional<QString> datum = text.isEmpty() ? std::nullopt : tolkaArbetsdatum(text);
    if (datum) s_.arbetsdatum = *datum;
    // The box shows the date in use: the new one, or after an empty box or a refusal the one before.
    idag->setText(s_.arbetsdatum);
    // If the session holds 2024-03-15 and the text gives no date, the box already shows 2024-03-15
    // again when the message appears. Afterwards that date is selected, so that the next typing
    // replaces it.
    if (!datum && !text.isEmpty()) {
        dialog::meddelande(QStringLiteral("Ogiltigt datum!"), QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        idag->setFocus();
        idag->selectAll();
    }
    // Cleared only after the message is closed and the focus is back, so the focus changes on the
    // way do not start a second check.
    granskar_ = false;
}

bool Startmeny::eventFilter(QObject* o, QEvent* e) {
    // The date typed is the date used as soon as the clerk is done with the box: Enter (below), a move to
    // another control, or another window taken up. Not for the box's own context menu.
    if (o == idag && e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        idag_LostFocus();
    // The date check does not consume the event; the box still gets its focus-out and can hide its
    // caret.
    return QWidget::eventFilter(o, e);
}

// Ties each name to a function that builds a new window with the session and parent it is given.
// The names must match, letter for letter, those that the menus pass to oppnare, such as
// "Ordermen" and "Redmen" in the main menu.
void registreraStartfonster() {
    registreraFonster(QStringLiteral("Startmeny"),
                      [](Session& s, QWidget* p) { return new Startmeny(s, p); });
    registreraFonster(QStringLiteral("Ordermen"), [](Session& s, QWidget* p) { return new Ordermen(s, p); });
    registreraFonster(QStringLiteral("Redmen"), [](Session& s, QWidget* p) { return new Redmen(s, p); });
    registreraFonster(QStringLiteral("Levmeny"), [](Session& s, QWidget* p) { return new Levmeny(s, p); });
    registreraFonster(QStringLiteral("About"), [](Session& s, QWidget* p) { return new About(s, p); });
    registreraFonster(QStringLiteral("Login"), [](Session& s, QWidget* p) { return new Login(s, p); });
}
