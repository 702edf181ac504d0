#pragma once
// "The focus leaves the box": the moment the set-up windows take a box's value. A control's own drop-down
// list taking the focus is no leaving.
#include <QWidget>
#include <functional>

enum class Lamning {
    TillKontroll,    // only for another control of the same window
    AvenTillFonster, // also when the user goes to another window
};

// Calls lamnad each time the focus leaves ruta, for as long as ruta lives. While lamnad runs (it may show
// a message, which takes the focus too) it is not called again.
void foljLamning(QWidget* ruta, std::function<void()> lamnad, Lamning lage = Lamning::TillKontroll);
