#pragma once
// The desktop's message boxes, questions, file dialogs and input boxes behind the dialog layer
// (core/dialoger.h). The program installs them at start-up; tests answer the dialogs instead.
#include "core/dialoger.h"

#include <QString>
#include <QStringList>

class QFileDialog;
class QMessageBox;
class QWidget;

// Makes the dialog layer show its dialogs as the desktop's own, over the active window. The file dialogs
// never show the embedded databases' folder of programkatalog.
void installeraDialogrutor(const QString& programkatalog);

// Qt's own texts (the file dialog, the standard buttons of the message boxes) in the language of the login
// (1 Swedish, 2 Norwegian, 3 English) where Qt has a translation into it.
void installeraQtSprak(int sprakindex);

// The file dialog the layer shows, not yet shown: Qt's own (alike on every desktop and in the program's
// language) with the database folder hidden, so that nothing in it is ever opened to learn its type.
QFileDialog* nyFildialog(QWidget* foralder, const QString& programkatalog, const QString& titel,
                         const QString& katalog, const QString& filter, bool spara);

// The message box with a list that the layer shows, not yet shown: the text, under it the list read-only in
// a box of its own that scrolls (and lets the user copy it), and one OK.
QMessageBox* nyListruta(QWidget* foralder, const QString& text, const QStringList& lista,
                        const QString& titel, dialog::Ikon ikon);
