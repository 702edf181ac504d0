#pragma once
// A posting on the shared server may meet another workstation's posting on the same rows, and the server
// then breaks one of them off (a deadlock) with nothing of it kept. Every posting runs through postaHelt, so
// that the clerk meets the other workstation only as a short wait, and never reads the server's own text.
#include <functional>

// Runs postning, which opens and commits its own transaction, and runs it again whole, a few times after a
// short and growing pause, while the server breaks it off (Felslag::Avbruten). The posting may therefore run
// more than once: before its commit it does nothing but write to the database, and what it tells the clerk
// is told after postaHelt returns. When every run was broken off, or the database stayed busy
// (Felslag::Upptagen), the DbFel thrown says so in the program's words (databasenUpptagen); any other
// failure is thrown as it came. Inside a transaction already open it runs once and throws what it met: the
// outermost posting is the one that runs again.
void postaHelt(const std::function<void()>& postning);
