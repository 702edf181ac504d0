#pragma once
// A number box: its text is kept to a number as the user types, through the number-entry cleaner
// tolkatal, without the caret leaving the place where the user is typing.
class QLineEdit;
struct Session;

// Cleans the box's text now, as a change of it does. An empty box stays empty, and a text the cleaner
// leaves as it is stays as it is, caret and all. A cleaned text keeps the caret as far from its end as it
// stood from the end of the typed text: a character the cleaner drops, or a point it turns into a comma,
// moves nothing, and a trailing "*" that turns the amount into one without VAT leaves the caret at the end.
void rensaTalruta(QLineEdit* ruta, const Session& s);

// Cleans the box on every change of its text.
void foljTalruta(QLineEdit* ruta, const Session& s);
