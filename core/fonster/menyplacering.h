#pragma once
// Where a sub-menu opens.
class QWidget;

// A sub-menu at the size its contents ask for, beside the menu that opens it (the active window), on the
// side where the screen has room, so that both menus stay in sight; centred when no window is active or
// neither side has room.
void placeraVidMeny(QWidget* w);
