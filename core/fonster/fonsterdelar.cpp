/*
 * Builds the common controls, places windows on the screen and sets the order Tab follows through
 * them. The placing functions end in the same centring routine unless a window fits beside the
 * active one; they differ in how the size is settled beforehand. The layout helpers hand back or
 * fill layouts that must be complete before the tab order is derived, because that order is read
 * from the finished layout.
 */
#include "core/fonster/fonsterdelar.h"

#include "core/fonster/fonster.h"
#include "core/fonster/menyplacering.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

QPushButton* knapp(QWidget* foralder, const QString& namn, const QString& text) {
    return namngiven(new QPushButton(text, foralder), namn);
}

void sattMaxlangd(QLineEdit* e, int hogst) {
    e->setMaxLength(hogst);
    // The box cuts on UTF-16 units; a high surrogate left at the end is half a character.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        // With hogst 5, a text of four letters and an emoji takes six units; the box cuts it to
        // five, ending in the first half of the emoji, and chopping one more leaves the four
        // letters. setText raises textChanged again, which stops here once the end is whole.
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
    QPoint plats = yta.center() - QPoint(storlek.width() / 2, storlek.height() / 2);
    // A window opened from another one that stands there (a sub-menu from the menu) steps down and to the
    // right, so the one below stays in sight.
    for (bool upptagen = true; upptagen;) {
        // A step calls for another pass over the windows, since the new place may belong to one
        // already passed: with windows at (100, 100) and (132, 132), a start at the first ends at
        // (164, 164).
        upptagen = false;
        for (QWidget* annan : QApplication::topLevelWidgets()) {
            if (annan != w && annan->isVisible() && annan->pos() == plats) {
                plats += QPoint(32, 32);
                upptagen = true;
            }
        }
    }
    w->move(plats);
}

void placeraVidMeny(QWidget* w) {
    const QWidget* meny = QApplication::activeWindow();
    QScreen* skarm = meny ? meny->screen() : nullptr;
    if (!meny || meny == w || !skarm) {
        centrera(w);
        return;
    }
    w->adjustSize();
    const QRect yta = skarm->availableGeometry();
    const QRect menyram = meny->frameGeometry();
    // The window's own frame is not known before it is shown; the menu's frame is a fair measure of it.
    const QSize ram = menyram.size() - meny->geometry().size();
    const QSize storlek = w->size() + ram;
    constexpr int mellanrum = 8;
    // QRect::right() is the last pixel inside, hence the + 1: a menu at x 100 and 400 wide has
    // right() 499, so the window starts at 508, and one 600 wide with its frame needs a free area
    // reaching 1108. Otherwise the left side is tried, and the centre last.
    const int hoger = menyram.right() + 1 + mellanrum;
    const int vanster = menyram.left() - mellanrum - storlek.width();
    int x;
    if (hoger + storlek.width() <= yta.right() + 1)
        x = hoger;
    else if (vanster >= yta.left())
        x = vanster;
    else {
        centreraSomDenAr(w);
        return;
    }
    // Top edges line up where the height allows. The inner max keeps clamp's upper bound from
    // falling below its lower one, so a window taller than the screen starts at the top of the
    // free area.
    const int y =
        std::clamp(menyram.top(), yta.top(), std::max(yta.top(), yta.bottom() + 1 - storlek.height()));
    w->move(x, y);
}

void oppnaStort(QWidget* w, double andel) {
    QScreen* skarm = skarmFor(w);
    if (!skarm) return;
    const QRect yta = skarm->availableGeometry();
    const QSize minst = w->minimumSizeHint();
    // A small screen gives all its height but a window title's worth.
    const int hojd = yta.height() < 900 ? yta.height() - 40 : int(yta.height() * andel);
    w->resize(std::max(minst.width(), int(yta.width() * andel)), std::max(minst.height(), hojd));
    centreraSomDenAr(w);
}

int minstaKolumnbredd(const QTableView* grid, int kolumn, const QString& vardeprov) {
    const QHeaderView* h = grid->horizontalHeader();
    const QString text = grid->model()->headerData(kolumn, Qt::Horizontal).toString();
    const int rubrik = QFontMetrics(h->font()).horizontalAdvance(text) + 24;
    // With an empty vardeprov the second term is only its 16 pixels of padding, so the header,
    // with 24, decides.
    return std::max(rubrik, QFontMetrics(grid->font()).horizontalAdvance(vardeprov) + 16);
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
    // Callers fill this inner layout; the banner sits outside it, so it reaches the window's
    // edges.
    return inre;
}

// The name is copied into the handler but the session is held by reference, so the session must
// outlive every handler made here.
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
    // A widget holds one layout, so a frame calls either this or the one-row variant, and once.
    auto* g = new QGridLayout(this);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Client ID:")), 0, 0);
    g->addWidget(client, 0, 1);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Företag:")), 1, 0);
    g->addWidget(namn, 1, 1);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Räkenskapsår:")), 2, 0);
    g->addWidget(rakenid, 2, 1);
    g->setColumnStretch(1, 1);
}

void Versionsram::laggUtEtiketterPaEnRad(QLabel* client, QLabel* namn, QLabel* rakenid) {
    auto* g = new QHBoxLayout(this);
    g->setContentsMargins(8, 2, 8, 4);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Client ID:")));
    g->addWidget(client);
    g->addSpacing(10);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Företag:")));
    g->addWidget(namn, 1);
    g->addSpacing(10);
    g->addWidget(gralabel(this, QString(), QStringLiteral("Räkenskapsår:")));
    g->addWidget(rakenid);
}

namespace {

// The widgets a layout shows, in reading order: a grid and a form row by row, left to right; a box layout
// in its own order; a group box through its own layout.
void iLasordning(QLayout* l, QList<QWidget*>& ut) {
    if (!l) return;
    QList<std::tuple<int, int, QLayoutItem*>> poster;
    for (int i = 0; i < l->count(); ++i) {
        // Layouts that are neither grid nor form keep row 0 and the item's index as column, which
        // preserves their own order in the sort.
        int rad = 0, kolumn = i, rs = 0, ks = 0;
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            g->getItemPosition(i, &rad, &kolumn, &rs, &ks);
        } else if (auto* f = qobject_cast<QFormLayout*>(l)) {
            QFormLayout::ItemRole roll{};
            f->getItemPosition(i, &rad, &roll);
            kolumn = int(roll);
        }
        poster.append({rad, kolumn, l->itemAt(i)});
    }
    std::stable_sort(poster.begin(), poster.end(), [](const auto& a, const auto& b) {
        return std::pair(std::get<0>(a), std::get<1>(a)) < std::pair(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& [rad, kolumn, post] : poster) {
        if (QLayout* inre = post->layout()) {
            iLasordning(inre, ut);
        } else if (QWidget* w = post->widget()) {
            // A container with a layout is replaced by its contents; a scroll area such as a grid
            // or text box counts as one stop whatever it holds. Widgets that Tab cannot reach,
            // such as plain labels, are left out.
            if (w->layout() && !qobject_cast<QAbstractScrollArea*>(w))
                iLasordning(w->layout(), ut);
            else if (w->focusPolicy() & Qt::TabFocus)
                ut.append(w);
        }
    }
}

} // namespace

void tabbordningEfterLayouten(QWidget* fonster) {
    QList<QWidget*> ordning;
    iLasordning(fonster->layout(), ordning);
    // Linking each neighbour pair chains the whole list; with fewer than two widgets nothing is
    // changed.
    for (qsizetype i = 1; i < ordning.size(); ++i)
        QWidget::setTabOrder(ordning[i - 1], ordning[i]);
}

void tabbordning(std::initializer_list<QWidget*> ordning) {
    QWidget* forra = nullptr;
    for (QWidget* w : ordning) {
        if (forra) QWidget::setTabOrder(forra, w);
        forra = w;
    }
}
