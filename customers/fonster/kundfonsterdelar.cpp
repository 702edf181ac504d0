/*
 * Small builders and behaviours shared by the customer windows. The builders give each control its
 * object name and a parent that owns it; the rest handle date typing, amount columns and opening
 * windows by name.
 */
#include "customers/fonster/kundfonsterdelar.h"

#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inmatning.h"
#include "core/money.h"
#include "core/session.h"
#include "core/talformat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLineEdit* kundruta(QWidget* foralder, const QString& namn, int hogst, const QString& text) {
    auto* e = new QLineEdit(text, foralder);
    e->setObjectName(namn);
    if (hogst > 0) sattMaxlangd(e, hogst);
    return e;
}

QPushButton* kundknapp(QWidget* foralder, const QString& namn, const QString& text) {
    auto* b = knapp(foralder, namn, text);
    b->setAutoDefault(false);
    return b;
}

QLabel* namnetikett(QWidget* foralder, const QString& namn, const QString& text, Qt::Alignment justering) {
    auto* l = new QLabel(text, foralder);
    l->setObjectName(namn);
    l->setAlignment(justering);
    return l;
}

QRadioButton* alternativknapp(QWidget* foralder, const QString& namn, const QString& text) {
    auto* r = new QRadioButton(text, foralder);
    r->setObjectName(namn);
    return r;
}

void gravarning(QLabel* l) {
    QFont f = l->font();
    // The float version is needed, since setPointSize takes whole points and would make this 9.
    f.setPointSizeF(9.75);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: #808080; }"));
}

void oppnaByggtFonster(Session& s, const QString& namn, const QString& rubrik) {
    if (fonsterFinns(namn)) {
        oppnaFonster(namn, s);
        return;
    }
    dialog::meddelande(QStringLiteral("%1 finns inte i den här versionen av programmet.").arg(rubrik));
}

void foljDatumfix(QLineEdit* ruta, const Session& s) {
    // textEdited fires for the user's typing but not for setText, so the correction below does not
    // call this again. The session is held by reference: it must outlive the box, and a changed
    // work date counts from the next keystroke.
    QObject::connect(ruta, &QLineEdit::textEdited, ruta, [ruta, &s](const QString& text) {
        QString t = text;
        bool flytta = false;
        datumfix(t, s.arbetsdatum, &flytta);
        // Leaving unchanged text alone matters, because setText clears the box's undo history.
        if (t == text) return;
        // Read before setText, which moves the cursor to the end. It is put back afterwards unless
        // datumfix asked for a move to the end.
        const int markor = ruta->cursorPosition();
        ruta->setText(t);
        ruta->setCursorPosition(flytta ? int(t.size()) : markor);
    });
}

QString Beloppsdelegat::displayText(const QVariant& v, const QLocale&) const {
    // A database NULL shows as an empty cell, not as a formatted zero.
    if (v.isNull()) return {};
    return formatera(Money::franVariant(v), format_);
}

void Beloppsdelegat::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const {
    // The base class fills in the alignment from the model, so ours must be set after it.
    QStyledItemDelegate::initStyleOption(o, i);
    o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void versionsram(QWidget* fonster, const Session& s, Versionsram*& ver, QLabel*& client, QLabel*& namn,
                 QLabel*& rakenid) {
    // The last four parameters are references to the caller's pointers and are overwritten here.
    ver = new Versionsram(QStringLiteral("ver"), s.versionstext, fonster);
    client = gralabel(ver, QStringLiteral("client"), s.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);
}
