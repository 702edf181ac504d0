#include "core/fonster/fonsterdelar.h"

#include "core/fonster/fonster.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QPushButton* knapp(QWidget* foralder, const QString& namn, const QString& text) {
    return namngiven(new QPushButton(text, foralder), namn);
}

void sattMaxlangd(QLineEdit* e, int hogst) {
    e->setMaxLength(hogst);
    // The box cuts on UTF-16 units; a high surrogate left at the end is half a character.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        if (!t.isEmpty() && t.back().isHighSurrogate()) e->setText(t.chopped(1));
    });
}

QPushButton* bannerknapp(QWidget* foralder, const QString& text, const QString& namn) {
    auto* b = new QPushButton(text, foralder);
    b->setObjectName(namn);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 1.35);
    f.setBold(true);
    b->setFont(f);
    b->setMinimumHeight(44);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: #1f4e79; color: white; border: none; padding: 8px 16px; }"
                       "QPushButton:hover { background: #2b6298; }"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* menyknapp(QWidget* foralder, const QString& namn, const QString& text) {
    auto* b = new QPushButton(text, foralder);
    b->setObjectName(namn);
    b->setMinimumHeight(34);
    b->setMinimumWidth(210);
    return b;
}

QLabel* gralabel(QWidget* foralder, const QString& namn, const QString& text) {
    auto* l = new QLabel(text, foralder);
    l->setObjectName(namn);
    l->setStyleSheet(QStringLiteral("color: #808080;"));
    return l;
}

namespace {
QScreen* skarmFor(QWidget* w) {
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}
} // namespace

void centrera(QWidget* w) {
    if (!skarmFor(w)) return;
    w->adjustSize();
    centreraSomDenAr(w);
}

void centreraSomDenAr(QWidget* w) {
    QScreen* skarm = skarmFor(w);
    if (!skarm) return;
    const QRect yta = skarm->availableGeometry();
    const QSize storlek = w->frameGeometry().size().isValid() ? w->frameGeometry().size() : w->size();
    w->move(yta.center() - QPoint(storlek.width() / 2, storlek.height() / 2));
}

QVBoxLayout* fonsterlayout(QWidget* w, QPushButton* banner, QMenuBar* meny) {
    auto* lagg = new QVBoxLayout(w);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    if (meny) lagg->setMenuBar(meny);
    lagg->addWidget(banner);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(14, 10, 14, 14);
    inre->setSpacing(12);
    lagg->addLayout(inre);
    return inre;
}

std::function<void()> oppnare(Session& s, const QString& fonster) {
    return [&s, fonster] { oppnaFonster(fonster, s); };
}

Versionsram::Versionsram(const QString& namn, const QString& text, QWidget* foralder)
    : QGroupBox(text, foralder) {
    setObjectName(namn);
    setStyleSheet(QStringLiteral("QGroupBox { color: #808080; }"));
}

void Versionsram::mouseDoubleClickEvent(QMouseEvent* e) {
    emit dubbelklick();
    QGroupBox::mouseDoubleClickEvent(e);
}

void Versionsram::laggUtEtiketter(QLabel* client, QLabel* namn, QLabel* rakenid) {
    auto* g = new QGridLayout(this);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Client ID:")), 0, 0);
    g->addWidget(client, 0, 1);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Företag:")), 1, 0);
    g->addWidget(namn, 1, 1);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Räkenskapsår:")), 2, 0);
    g->addWidget(rakenid, 2, 1);
    g->setColumnStretch(1, 1);
}
