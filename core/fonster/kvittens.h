#pragma once
// The sign that a save, an approval or a run went through, in windows that otherwise show none: a short
// text at the foot of the window ("Kunden är sparad."), which goes by itself after a few seconds and asks
// for no click. A failure is still a message that the user answers.
#include <QString>

class QWidget;

// Shows the text at the foot of the window (the label "kvittens"), in front of its controls, until it is
// replaced or some seconds have passed.
void visaKvittens(QWidget* fonster, const QString& text);
