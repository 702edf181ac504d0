#pragma once
// A click as a user's lands in a box: at its left or right edge, where it puts the caret before or after
// the text the box shows (a number box shows its text at the right).
#include <QPoint>
#include <QTest>
#include <QWidget>

enum class Kant { Vanster, Hoger };

inline const char* kantnamn(Kant k) {
    return k == Kant::Vanster ? "vänster kant" : "höger kant";
}

inline void klickaVidKant(QWidget* ruta, Kant k) {
    const int x = k == Kant::Vanster ? 3 : ruta->width() - 4;
    QTest::mouseClick(ruta, Qt::LeftButton, {}, QPoint(x, ruta->height() / 2));
}
