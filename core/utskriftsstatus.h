#pragma once
// The printing state of a session: the printer chosen last and the print-position layouts of the three
// positioned documents (invoice, delivery note, receipt), read from the server once per kind and run.
// The routines that fill them live in printing/.
#include <QString>
#include <optional>
#include <vector>

// One position of a layout: x and y in millimetres from the page's left and top edges. An x of 0 switches
// the item off. A position nothing has been stored into reads as empty texts and 0.
struct Layoutposition {
    QString namn;
    std::optional<double> xpos, ypos;
    QString svenska, english;
    double x() const { return xpos.value_or(0); }
    double y() const { return ypos.value_or(0); }
};

// The in-memory layout of one document kind: row k holds the k-th position, rows 1 to sistarad().
struct Positionslayout {
    explicit Positionslayout(int sistarad) : rader(size_t(sistarad) + 1) {}
    // "JA" once the layout has been loaded in this session; empty before.
    QString laddad;
    std::vector<Layoutposition> rader; // row 0 is not used
    int sistarad() const { return int(rader.size()) - 1; }
    // Row k; a k outside 1 to sistarad() reads as an empty position.
    const Layoutposition& operator[](int k) const {
        static const Layoutposition tom;
        return k >= 1 && k <= sistarad() ? rader[size_t(k)] : tom;
    }
};

struct Utskriftsstatus {
    // The printer number selected last (valjdokumentskrivare keeps it).
    int aktivskrivare = 0;
    // The name of the printer that valjskrivare chose, as the printer list shows it; empty: the system's
    // default printer.
    QString valdskrivare;
    Positionslayout fakturapositioner{100};
    Positionslayout foljesedelpositioner{80};
    Positionslayout kvittopositioner{75};
    // -1 while the user has approved the rest of a serial invoicing run without further questions; 0
    // otherwise. The run's end and the collective-invoicing window clear it.
    int seriegodkand = 0;
};
