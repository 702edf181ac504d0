// The order window: its controls, load, activation, leaving and the menus that open other windows.
#include "orders/fonster/orderreg.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/klientversion.h"
#include "core/referenslistor.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"
#include "customers/fonster/kundlista.h"
#include "documents/farliggods.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderfonster.h"
#include "orders/fonster/orderregkrokar.h"
#include "orders/kassalada.h"
#include "orders/ordersamman.h"
#include "printing/utskriftsenhet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

// Controls must exist before they are connected, and Form_Load comes last because its choice of
// sale type works through the handlers that kopplaSignaler has connected by then.
Orderreg::Orderreg(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Orderreg"));
    setWindowTitle(QStringLiteral("Orderhantering"));
    byggKontroller();
    byggLayout();
    // The document follows the boxes before any handler of theirs runs.
    kopplaDokument();
    kopplaSignaler();
    foljAktivering(this, [this] { Form_Activate(); });
    Form_Load();
}

Orderreg::~Orderreg() = default;

void Orderreg::kopplaSignaler() {
    auto retur = [this](QLineEdit* e, void (Orderreg::*f)()) {
        connect(e, &QLineEdit::returnPressed, this, f);
    };
    retur(Kundnummer, &Orderreg::Kundnummer_Enter);
    retur(Kundnamn, &Orderreg::Kundnamn_Enter);
    retur(Varref, &Orderreg::Varref_Enter);
    retur(Ordernummer, &Orderreg::Ordernummer_Enter);
    connect(Erref, &QLineEdit::returnPressed, this, [this] { Ertordernr->setFocus(); });
    connect(Ertordernr, &QLineEdit::returnPressed, this, [this] { Markning->setFocus(); });
    connect(Markning, &QLineEdit::returnPressed, this, [this] { Leveransvilkor->setFocus(); });
    Erref->installEventFilter(this);
    Leveransvilkor->installEventFilter(this);
    Leveranssatt->installEventFilter(this);
    Momstyp->installEventFilter(this);
    Kreditdagar->installEventFilter(this);
    for (QLineEdit* e : {exrabatt, Extrarabattfalt, kontantbelopp, kortbelopp, HP, betin})
        e->installEventFilter(this);
    bladdertext->installEventFilter(this);
    Bladdra->installEventFilter(this);
    Kontantoption->installEventFilter(this);
    Kreditoption->installEventFilter(this);

    connect(Bakat, &QPushButton::clicked, this, &Orderreg::Bakat_Click);
    connect(Framat, &QPushButton::clicked, this, &Orderreg::Framat_Click);
    // toggled fires both for the button switched on and for the one switched off in its place; the
    // test of p lets only the newly chosen one run its handler. The same holds for the sale and
    // print types below.
    connect(OrdOption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) OrdOption_Click();
    });
    connect(FoljOption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) FoljOption_Click();
    });
    connect(raderaordern, &QPushButton::clicked, this, &Orderreg::raderaordern_Click);
    connect(Kontantoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Kontantoption_Click();
    });
    connect(Kreditoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Kreditoption_Click();
    });
    connect(Rakningoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Rakningoption_Click();
    });
    connect(Fakturaoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Fakturaoption_Click();
    });
    connect(Foljesedeloption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Foljesedeloption_Click();
    });
    connect(Plocklistaoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Plocklistaoption_Click();
    });
    connect(Orderbekraftelseoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Orderbekraftelseoption_Click();
    });
    connect(Offertoption, &QRadioButton::toggled, this, [this](bool p) {
        if (p) Offertoption_Click();
    });
    connect(kontantbet, &QCheckBox::toggled, this, &Orderreg::kontantbet_Click);
    connect(kortoption, &QCheckBox::toggled, this, &Orderreg::kortoption_Click);
    connect(kontantbelopp, &QLineEdit::returnPressed, this, &Orderreg::kontantbelopp_Enter);
    connect(kortbelopp, &QLineEdit::returnPressed, this, &Orderreg::kortbelopp_Enter);
    connect(betin, &QLineEdit::returnPressed, this, &Orderreg::betin_Enter);
    connect(HP, &QLineEdit::returnPressed, this, &Orderreg::HP_Enter);
    connect(exrabatt, &QLineEdit::returnPressed, this, &Orderreg::exrabatt_Enter);
    connect(Extrarabattfalt, &QLineEdit::returnPressed, this, &Orderreg::Extrarabattfalt_Enter);
    connect(Momstyp, &QComboBox::currentTextChanged, this, [this] { Momstyp_Change(); });

    // A cell left by Enter moves the cursor on as the recomputation says; one left by clicking elsewhere is
    // recomputed, but the user's click decides where the cursor is.
    connect(Data1, &Kundvagnsmodell::cellLagrad, this,
            [this](int rad, int kolumn) { radberakning(rad, kolumn, delegat_->medEnter()); });
    connect(delegat_, &Kundvagnsdelegat::enter, this,
            [this](int rad, int kolumn) { gridEnter(rad, kolumn, true); });
    connect(delegat_, &Kundvagnsdelegat::f2, this, &Orderreg::visaProduktlista);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* gammal, QWidget* ny) {
        auto iGriden = [this](QWidget* w) { return w && (w == orderrader || orderrader->isAncestorOf(w)); };
        // Only a move into the grid from another box of this window counts: not the grid's own cell editor,
        // not the window coming back from a message box or another window.
        if (iGriden(ny) && gammal && !iGriden(gammal) && gammal->window() == this) orderrader_GotFocus();
    });

    connect(Infoga, &QPushButton::clicked, this, &Orderreg::Infoga_Click);
    connect(llist, &QPushButton::clicked, this, &Orderreg::visaProduktlista);
    connect(nolla, &QPushButton::clicked, this, &Orderreg::nolla_Click);
    connect(Avsluta, &QPushButton::clicked, this, &Orderreg::Avsluta_Click);
    connect(Vinst, &QPushButton::clicked, this, &Orderreg::Vinst_Click);
    connect(Kundn, &QPushButton::clicked, this, &Orderreg::levadress_Click);
    connect(levadress, &QPushButton::clicked, this, &Orderreg::levadress_Click);
    // The hook is looked up at each click, so one replaced later takes effect without a new
    // connection, and an unset hook makes the button do nothing.
    connect(Utskrift, &QPushButton::clicked, this, [this] {
        if (orderregkrokar().utskrift) orderregkrokar().utskrift(*this);
    });
    connect(Spara, &QPushButton::clicked, this, [this] {
        if (orderregkrokar().spara) orderregkrokar().spara(*this);
    });
    connect(ranta, &QPushButton::clicked, this, [this] {
        if (orderregkrokar().ranta) orderregkrokar().ranta(*this);
    });
    connect(Seriefakt, &QPushButton::clicked, this, [this] {
        if (orderregkrokar().seriefakt) orderregkrokar().seriefakt(*this);
    });
    connect(oppnalada, &QAction::triggered, this, &Orderreg::oppnalada_Click);
    // The leading :: is needed, since the member action farliggodsk hides the free function of the
    // same name inside the class. The header is built from dok_ at the click.
    connect(farliggodsk, &QAction::triggered, this, [this] { ::farliggodsk(s_, dokumenthuvud(dok_)); });

    const auto oppna = [this](const QString& fonster) {
        return [this, fonster] { oppnaFonster(fonster, s_); };
    };
    connect(titel, &QPushButton::clicked, this, oppna(QStringLiteral("About")));
    connect(ver, &Versionsram::dubbelklick, this, oppna(QStringLiteral("About")));
    connect(Produktregister, &QAction::triggered, this, oppna(QStringLiteral("Prod10")));
    connect(produktlista, &QAction::triggered, this, &Orderreg::visaProduktlista);
    connect(Komplett, &QAction::triggered, this, [this] {
        kundkomplett_ = true;
        oppnaFonster(QStringLiteral("Kundr"), s_);
    });
    connect(List, &QAction::triggered, this, [this] {
        s_.anropandeform = QStringLiteral("Kundreg");
        if (auto* lista = qobject_cast<Kundlista*>(oppnaFonster(QStringLiteral("Kundlista"), s_)))
            lista->anropandeform = QStringLiteral("Kundreg");
    });
    connect(Inutbet, &QAction::triggered, this, oppna(QStringLiteral("In_utbet")));
    // The order is emptied first, and processEvents lets work queued by that finish before the
    // invoice option is chosen; the other way round, the reset could undo the choice.
    connect(samman, &QAction::triggered, this, [this] {
        nolla_Click();
        QCoreApplication::processEvents();
        valj(Fakturaoption);
        oppnaFonster(QStringLiteral("Ordersamman"), s_);
    });
    connect(Dagskassa, &QAction::triggered, this, oppna(QStringLiteral("Kassaut")));
    connect(Vreg, &QAction::triggered, this, oppna(QStringLiteral("Valutorf")));
    connect(xtext, &QPushButton::clicked, this, oppna(QStringLiteral("Extratext")));
}

void Orderreg::valj(QRadioButton* b) {
    if (!b->isChecked()) b->setChecked(true);
}

void Orderreg::fyllLista(QComboBox* box, const QStringList& lista) {
    const QSignalBlocker b(box);
    box->clear();
    // The items run from the first entry up to the first empty one, at most 30.
    for (int i = 0; i < lista.size() && i < 30 && !lista[i].isEmpty(); ++i)
        box->addItem(lista[i]);
    // A list that starts with an empty entry adds no items and leaves the text empty, just as an
    // empty list does.
    box->setEditText(lista.isEmpty() ? QString() : lista.first());
}

QStringList Orderreg::GetIpAddrTable() {
    return ipadresser();
}

void Orderreg::Form_Load() {
    const QStringList adresser = GetIpAddrTable();
    dok_.ipnummer = adresser.isEmpty() ? QString() : adresser.last();
    if (specialversion::virkmo(s_)) {
        Ordertyp->setVisible(false);
        Label30->setVisible(false);
    }
    s_.anropandeform.clear();
    if (specialversion::gloson(s_)) {
        const QPixmap logo(s_.programkatalog + QStringLiteral("/LOGO.jpg"));
        if (!logo.isNull()) Logo->setPixmap(logo);
    }
    titel->setText(s_.programtitel + QStringLiteral(" - ") + txtordrar[s_.sprakindex]);
    resize(px(11700), px(8925));
    oppnaStort(this);
    Data1->select();
    const QPixmap bild(s_.programkatalog + QStringLiteral("/bilder/orderreg.jpg"));
    if (!bild.isNull()) Picture1->setPixmap(bild.scaledToHeight(px(1200), Qt::SmoothTransformation));
    satsTexter();
    IPnr->setText(dok_.ipnummer);
    client->setText(s_.klientid);
    namn->setText(s_.ftgfirmanamn);
    rakenid->setText(s_.ftgorderformat);
    sokorder->setChecked(s_.ftgsokorder != 0);

    laddavarref(s_);
    laddaleveransvillkor(s_);
    fyllLista(Leveransvilkor, s_.leveransvillkorlista);
    laddaleveranssatt(s_);
    fyllLista(Leveranssatt, s_.leveranssattlista);
    {
        // The first item added to an empty combo box becomes the current one and would fire
        // currentTextChanged, and with it Momstyp_Change, in the middle of loading.
        const QSignalBlocker b(Momstyp);
        Momstyp->addItems({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("0")});
    }
    Momstyp->setEditText(QStringLiteral("1"));
    Kreditdagar->addItems(
        {QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("30")});
    Kreditdagar->setEditText(QStringLiteral("10"));
    Ordertyp->addItems({QStringLiteral("Standard"), QStringLiteral("Återkommande"), QStringLiteral("Offert"),
                        QStringLiteral("Serie")});
    Ordertyp->setEditText(QStringLiteral("Standard"));
    laddad_ = true;

    valj(s_.stationstyp == QStringLiteral("Butik") ? Kontantoption : Kreditoption);
    Bladdra->setVisible(false);
    nollaorder();
}

// Acts on the marks other windows have left: a customer number handed over, a stored document to
// fetch, marked documents to merge, a picked product. The customer comes first, then the
// documents, then serial printing, which ends the routine early, and last the cursor's place.
void Orderreg::Form_Activate() {
    // eventFilter ignores a focus loss caused by another window taking over, so a VAT type typed
    // just before that gets its handling here, on the way back.
    Momstyp_LostFocus();
    if (s_.anropandeform == QStringLiteral("Kundreg")) Kundnummer_Enter();

    // Ordernummer holds the number asked for. hamtning_ is cleared after the call, so
    // Ordernummer_Enter can still read which kind of document is wanted.
    if (hamtning_ == Orderhamtning::Order || hamtning_ == Orderhamtning::Historik) {
        Ordernummer->setFocus();
        Ordernummer_Enter();
        hamtning_ = Orderhamtning::Ingen;
    } else if (hamtning_ == Orderhamtning::Ranta) {
        Ordernummer->setFocus();
        Ordernummer_Enter();
        hamtning_ = Orderhamtning::Ingen;
        // Marked after the fetch, so that nothing the fetch writes to the document or the label
        // can replace it.
        rantor->setText(QStringLiteral("Räntor"));
        dok_.rantor = true;
    }

    // Merging needs both the kind of document and fransamman_. hamtning_ keeps its value through
    // this block, so fransamman_ alone stops the next activation from merging the same documents
    // again, and it has to be cleared before the work starts.
    const Orderhamtning sammanfogning = hamtning_;
    if ((sammanfogning == Orderhamtning::InneliggandeOrder ||
         sammanfogning == Orderhamtning::InneliggandeFoljesedlar) &&
        fransamman_) {
        fransamman_ = false;
        {
            Timglas t;
            Spara->setEnabled(false);
            // The model's order has to be set before select below reads the cart; dok_ gets the
            // same setting so that document and grid agree on the row order.
            Data1->sattOrdning(true);
            dok_.efterOrdning = true;
            // Each marked document once; the fetch records each one found as merged, and the invoice's
            // posting takes out exactly those.
            const bool foljesedlar = sammanfogning == Orderhamtning::InneliggandeFoljesedlar;
            nySammanfogning(dok_.innehav);
            for (const QString& id : markeradedokument(s_)) {
                if (foljesedlar)
                    foljehamta(id);
                else
                    orderhamta(id);
            }
            Data1->select();
        }
        if (dok_.ejprismarkt)
            visaMeddelande(QStringLiteral("Ej prismärkta varor !!!"), QStringLiteral("Varning!"));
    }

    Vinst->setVisible(s_.behorighetsniva < 3);
    // During a serial run each activation prints through the hook and stops here, so the cursor
    // and product steps below are skipped; closeEvent ends this by clearing dok_.seriefakt.
    if (dok_.seriefakt) {
        Varref->setText(QStringLiteral("-"));
        if (orderregkrokar().utskrift) orderregkrokar().utskrift(*this);
        return;
    }
    if (dok_.orderlevadress.orderlevadressflagga == 0) Varref->setFocus();
    // Back from the product list, the row is handled as if Enter had been pressed in its
    // product-number cell. processEvents lets the events of the focus move be handled before the
    // current cell is read.
    if (s_.prodlistaanrop == QStringLiteral("orderreg")) {
        orderrader->setFocus();
        QCoreApplication::processEvents();
        // Without a current cell row() is -1, which max turns into row 0; row 4 stays 4.
        const int rad = std::max(0, orderrader->currentIndex().row());
        orderrader->setCurrentIndex(Data1->index(rad, KolProduktnummer));
        gridEnter(rad, KolProduktnummer, false);
    }
    if (kundkomplett_) {
        Kundnummer->setFocus();
        // The lookup waits for the event loop, so it runs after this routine has returned and the
        // focus is in place; the flag is cleared at once, so it happens one time per opened card.
        QTimer::singleShot(0, this, &Orderreg::Kundnummer_Enter);
        kundkomplett_ = false;
    }
}

// Puts the session back on its standard printer. With provaForhandsvisning true a visible skriv
// window stops the switch, so leaving the order window for it keeps the current printer; with
// false the switch is made regardless of that window. Nothing is called when the standard printer
// is already active.
void Orderreg::valjStandardskrivare(bool provaForhandsvisning) {
    if (provaForhandsvisning) {
        const QWidget* skriv = oppetFonster(QStringLiteral("skriv"), s_);
        if (skriv && skriv->isVisible()) return;
    }
    if (s_.aktivskrivare != s_.skrivarestandard) {
        valjskrivare(s_, s_.skrivarestandard);
        s_.aktivskrivare = s_.skrivarestandard;
    }
}

void Orderreg::Form_Deactivate() {
    valjStandardskrivare(true);
}

void Orderreg::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A message box or another dialog of the window's own is no leaving of the window.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() &&
        !arDialogruta(QApplication::activeWindow()))
        Form_Deactivate();
}

// Remembers a yes in stangningBekraftad_, so that the question is put once when Avsluta_Click asks
// first and the closing of all windows then reaches closeEvent. A no leaves the flag false and the
// next attempt asks again.
bool Orderreg::stangningGodkand() {
    // The cart lives only as long as the program: rows neither saved nor printed would be lost.
    if (stangningBekraftad_ || Data1->antalVagnrader() == 0) return true;
    stangningBekraftad_ = dialog::bekrafta(QStringLiteral("Ordern är inte sparad. Vill du stänga ändå ?"));
    return stangningBekraftad_;
}

void Orderreg::closeEvent(QCloseEvent* e) {
    if (!stangningGodkand()) {
        e->ignore();
        return;
    }
    // The yes covered this closing alone; if the window is shown again with new rows, the question
    // must come back.
    stangningBekraftad_ = false;
    // A serial run ends with its window: no later activation prints for it.
    dok_.seriefakt = false;
    // setChecked emits toggled but not clicked, so clearing the button does not start the
    // Seriefakt hook.
    Seriefakt->setChecked(false);
    s_.seriegodkand = 0;
    valjStandardskrivare(false);
    QWidget::closeEvent(e);
}

// At level 3 and above the button ends the whole program; below that it closes this window and
// closeEvent puts the question. At level 3 the question comes before programslut, so that a no
// leaves the other windows open too.
void Orderreg::Avsluta_Click() {
    if (s_.behorighetsniva >= 3) {
        if (!stangningGodkand()) return;
        if (programslut()) programslut()();
        return;
    }
    close();
}

QString Orderreg::kundnummer() const {
    return Kundnummer->text();
}

// setText emits no returnPressed, so no lookup starts here; the Kundreg mark makes Form_Activate
// do it.
void Orderreg::sattKundnummer(const QString& nummer) {
    Kundnummer->setText(nummer);
    s_.anropandeform = QStringLiteral("Kundreg");
}

// False means either that no hook is set or that the document was not found; the caller cannot
// tell which. The other two loaders work alike.
bool Orderreg::orderhamta(const QString& nummer) {
    return orderregkrokar().orderhamta && orderregkrokar().orderhamta(*this, nummer);
}

bool Orderreg::foljehamta(const QString& nummer) {
    return orderregkrokar().foljehamta && orderregkrokar().foljehamta(*this, nummer);
}

bool Orderreg::historikhamta(const QString& nummer) {
    return orderregkrokar().historikhamta && orderregkrokar().historikhamta(*this, nummer);
}

void Orderreg::visaMeddelande(const QString& text, const QString& titel) {
    dialog::meddelande(text, titel, dialog::Ikon::Kritisk);
}

// True swallows the event, false lets the watched control handle it too. Keys are taken first,
// then the leaving of boxes, then the mouse; a branch that does not return falls through to the
// base class, which lets the event pass.
bool Orderreg::eventFilter(QObject* o, QEvent* e) {
    const auto typ = e->type();
    if (typ == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == orderrader) {
            const QModelIndex i = orderrader->currentIndex();
            if (enter) {
                // Without a current cell the Enter counts for the empty last line: rows are
                // numbered from 0, so with 3 cart rows antalVagnrader gives 3, the line after rows
                // 0 to 2.
                gridEnter(i.isValid() ? i.row() : Data1->antalVagnrader(),
                          i.isValid() ? i.column() : KolProduktnummer, false);
                return true;
            }
            if (k->key() == Qt::Key_F2) {
                visaProduktlista();
                return true;
            }
            // Delete alone is left to the grid; only with Ctrl, and on a current cell, does it
            // remove the row.
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && i.isValid()) {
                raderaRad(i.row());
                return true;
            }
        }
        // Works on a box with 0 or 1 characters, and that one character is replaced; from 2
        // characters on, a space is just a space.
        if (o == Erref && k->key() == Qt::Key_Space && Erref->text().size() < 2) {
            // The space is typed as well, after the contact person.
            Erref->setText(dok_.kundkontaktperson);
            Erref->end(false);
            return false;
        }
        if (enter) {
            if (o == Leveransvilkor) {
                Leveranssatt->setFocus();
                return true;
            }
            if (o == Leveranssatt) {
                orderrader->setFocus();
                orderrader->setCurrentIndex(Data1->index(0, KolProduktnummer));
                return true;
            }
        }
    } else if (typ == QEvent::FocusOut) {
        const auto* f = static_cast<QFocusEvent*>(e);
        // Focus going to a message box or another window is no leaving of the box.
        if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason) {
            // The two amounts, HP and betin use their Enter handler for leaving as well, so Enter
            // followed by a move runs it twice; those handlers have to give the same result when
            // repeated.
            if (o == Momstyp)
                Momstyp_LostFocus();
            else if (o == Kreditdagar)
                Kreditdagar_LostFocus();
            else if (o == exrabatt)
                exrabatt_LostFocus();
            else if (o == Extrarabattfalt)
                Extrarabattfalt_LostFocus();
            else if (o == kontantbelopp)
                kontantbelopp_Enter();
            else if (o == kortbelopp)
                kortbelopp_Enter();
            else if (o == HP)
                HP_Enter();
            else if (o == betin)
                betin_Enter();
            // After the sale type the seller's code is next; the move waits until the focus has settled.
            else if (o == Kontantoption || o == Kreditoption)
                QTimer::singleShot(0, this, [this] { Varref->setFocus(); });
        }
    } else if (typ == QEvent::MouseButtonRelease && o == bladdertext) {
        // A QLabel has no click signal, so the release of the mouse button stands in for it; the
        // event still goes on to the label.
        bladdertext_Click();
    } else if (typ == QEvent::MouseButtonDblClick && o == Bladdra) {
        Fakturaoption->setVisible(true);
        Utskrift->setVisible(true);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
