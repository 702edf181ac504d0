/*
 * Reads what the pages need when the object is made, then chooses at each call between GLOSON's
 * head and foot and those of the layout.
 */
#include "documents/layoutdokument.h"

#include "printing/utskrposition.h"

Layoutdokument::Layoutdokument(Session& s, Skrivare& p, const Dokumenthuvud& h, const QString& typ)
    : s_(s), p_(p), h_(h), l_(p, utskrpositioner(s, typ)),
      levadress_(lasdokumentlevadress(s, h.Ordernummer)) {
    // For other clients klient_ and logo_ stay empty; brevhuvud and sidfot use them only under
    // this same test.
    if (gloson()) {
        klient_ = lasklientdata(s);
        logo_ = lasklientlogo(s);
    }
}

void Layoutdokument::brevhuvud() {
    if (gloson())
        skrivglosonhuvud(p_, logo_);
    else
        skrivlayouthuvud(s_, l_);
}

void Layoutdokument::sidfot(bool returer) {
    if (gloson())
        skrivglosonfot(p_, klient_, returer);
    else
        skrivlayoutfot(s_, l_);
}
