#pragma once
// Window activation as the program's windows mean it: a window is activated when it is shown and becomes
// the active window for the first time, and each time the user comes back to it from another window of
// the program. Getting the focus back from one of its own message boxes, confirmations, file or input
// dialogs (core/dialoger.h) is no activation, nor is the whole program getting the focus back from
// another program while this window was the active one.
//
//     foljAktivering(this, [this] { aktiveras(); });
//
// Windows that hand a value to each other through a picker (the product search list, the supplier list,
// the alternative suppliers) act on the value in their activation handler.
#include <QWidget>
#include <functional>

// Calls aktiveras on every activation of the top-level window fonster for as long as it lives.
void foljAktivering(QWidget* fonster, std::function<void()> aktiveras);

// True for the windows whose activation and closing is not a change of window: message boxes, file, input,
// progress and other standard dialogs.
bool arDialogruta(const QWidget* fonster);
