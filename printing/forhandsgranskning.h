#pragma once
// The preview window as the routines see it: its canvas, and a device that sends a paper print there. The
// window library supplies how the window is shown (printing/fonster/skriv.h, registreraForhandsgranskning);
// a program without it has no preview, and the routines say so instead of drawing nowhere.
#include "printing/rityta.h"
#include "printing/utskriftsenhet.h"

#include <functional>

struct Session;

using Forhandsvisare = std::function<Rityta*(Session&)>;
void sattForhandsvisare(Forhandsvisare visare);

// Shows the session's preview window and gives its canvas; nullptr (after a message) when the program has
// no preview window.
Rityta* forhandsgranskning(Session& s);

// A paper print sent to the preview window instead of a printer.
class Forhandsvisning : public Utskriftsenhet {
public:
    explicit Forhandsvisning(Session& s) : s_(s) {}
    bool skrivut(const Dokument& d) override;

private:
    Session& s_;
};
