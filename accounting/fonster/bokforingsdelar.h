#pragma once
// What the bookkeeping windows share: a step whose database failure is shown to the user, and amounts as
// a grid cell holds them for editing.
#include "core/money.h"

#include <QString>
#include <QTableView>
#include <functional>

// Runs the step; a DbFel it throws is shown (title "Fel", error icon) and gives false.
bool bokforingsforsok(const std::function<void()>& steg);
// The amount as typed: its shortest form with a decimal comma ("1250", "-99,5").
QString redigeringsbelopp(Money m);

// A grid that tells whether a cell is being typed: Enter and Delete there belong to the cell.
class Bokforingsrutnat : public QTableView {
public:
    using QTableView::QTableView;
    bool skrivs() const { return state() == EditingState; }
};
