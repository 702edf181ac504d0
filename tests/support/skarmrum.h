#pragma once
// What a window needs of the screen: the room it has on a small screen, and whether a grid's columns show
// their headings and values whole.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QSize>
#include <QStringList>
#include <QTableView>
#include <algorithm>

// The room a window's contents have on a 1280×800 screen once a desktop's panel (up to 48 pixels) and the
// window's own title bar and borders are taken off.
inline QSize rumPaLitenSkarm() {
    return QSize(1280 - 16, 800 - 48 - 32);
}

// The headings of the shown columns of a grid that do not show whole: their heading, or a value in a row in
// view, is wider than the column.
inline QStringList kappadeKolumner(const QTableView* g) {
    QStringList kappade;
    const QHeaderView* h = g->horizontalHeader();
    for (int k = 0; k < g->model()->columnCount(); ++k) {
        if (g->isColumnHidden(k)) continue;
        const int behov =
            std::max(h->sectionSizeHint(k), static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(k));
        if (h->sectionSize(k) < behov)
            kappade << QStringLiteral("%1 (%2 < %3)")
                           .arg(g->model()->headerData(k, Qt::Horizontal).toString())
                           .arg(h->sectionSize(k))
                           .arg(behov);
    }
    return kappade;
}
