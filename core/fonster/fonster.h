#pragma once
// Windows open each other by name, so the menus of the start-up folder can open the windows of every
// other folder without depending on them. Each folder registers its windows at start-up
// (app/fonsterregistrering.cpp); a name nobody has registered opens nothing.
#include "core/session.h"

#include <QString>
#include <QWidget>
#include <functional>

using Fonsterfabrik = std::function<QWidget*(Session&, QWidget* foralder)>;

void registreraFonster(const QString& namn, Fonsterfabrik fabrik);
bool fonsterFinns(const QString& namn);
// Shows the window of that name (one instance per name and session, brought to the front if already
// open). Gives nullptr when no window of that name is registered.
QWidget* oppnaFonster(const QString& namn, Session& s, QWidget* foralder = nullptr);
// The open instance of that window, or nullptr.
QWidget* oppetFonster(const QString& namn, const Session& s);
