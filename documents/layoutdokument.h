#pragma once
// A document printed on a print-position layout ("Faktura" or "Följesedel"): the printer, the header of the
// order, the layout, and what every page of it needs (the order's delivery address, and client GLOSON's logo
// and foot data) read once when the object is made, never again per page or row.
#include "core/klientversion.h"
#include "documents/dokumenthuvud.h"
#include "documents/dokumentutskrift.h"

#include <QImage>

class Layoutdokument {
public:
    Layoutdokument(Session& s, Skrivare& p, const Dokumenthuvud& h, const QString& typ);
    virtual ~Layoutdokument() = default;
    Layoutdokument(const Layoutdokument&) = delete;
    Layoutdokument& operator=(const Layoutdokument&) = delete;

protected:
    bool gloson() const { return specialversion::gloson(s_); }
    // The letterhead and foot of the layout: the company's at rows 58 to 65 and 51 to 57, or GLOSON's.
    void brevhuvud();
    void sidfot(bool returer);

    Session& s_;
    Skrivare& p_;
    const Dokumenthuvud& h_;
    Layoutskrift l_;
    Levadressrader levadress_;
    Klientdata klient_;
    QImage logo_;
};
