#pragma once
// What the keyboard and the mouse do alike in every window of the program, so that no window has to do it
// itself: Enter presses the button that has the focus; a box that Enter moves the focus into has its text
// selected, so that what the user types next replaces it; a box that shows nothing but a zero the program
// put there (a number box's default "0" or "0,00") is replaced by what the user types into it, wherever a
// click left the caret, and the click that brings the focus into it selects it; and a window opens with
// the focus in a box.
class QWidget;

// Installs the rules for the whole program; a second call changes nothing.
void installeraTangentregler();

// Called when a window is opened: when the window has put the focus nowhere of its own (or on no box a
// user types into), the focus goes to its first box in tab order, so the first typing is not lost. A
// window that moves the focus when it becomes active still has the last word.
void sattForstaFokus(QWidget* fonster);
