#pragma once
// The desktop's message boxes, questions, file dialogs and input boxes behind the dialog layer
// (core/dialoger.h). The program installs them at start-up; tests answer the dialogs instead.

// Makes the dialog layer show its dialogs as the desktop's own, over the active window.
void installeraDialogrutor();
