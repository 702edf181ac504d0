#include "documents/fakturasida.h"

#include "printing/utskrposition.h"

using namespace Qt::StringLiterals;

Fakturasida::Fakturasida(Session& s, Skrivare& p, const Dokumenthuvud& h)
    : Layoutdokument(s, p, h, fakturatyp) {}

void Fakturasida::skrivfakturahuvud() {
    brevhuvud();
}

// GLOSON's bill carries the returns notice.
void Fakturasida::skrivfakturafot() {
    sidfot(h_.Rakningoption);
}

void Fakturasida::skrivlevadress() {
    skrivlevadressblock(l_, levadress_);
}

int Fakturasida::bytsida() {
    if (vanligtPapper()) {
        skrivfakturafot();
        p_.sattSkala(Skala::Twips);
    }
    l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), l_.X(86), l_.Y(86));
    p_.nysida();
    return foljandesidhuvud();
}

int Fakturasida::skrivaextratexten(int& y) {
    QString text = s_.orderextratext;
    if (text.isEmpty()) return y += 6;
    if (!h_.extraforst) y += 12;
    while (!text.isEmpty()) {
        y += 4;
        // The text may run 8 mm further down the page than the rows do.
        if (y > l_.tal(70) + 8) y = bytsida();
        // A line ends at a line break: carriage return and line feed, or either alone.
        qsizetype slut = 0;
        while (slut < text.size() && text[slut] != u'\r' && text[slut] != u'\n')
            ++slut;
        const QString rad = text.left(slut);
        qsizetype nasta = slut;
        if (nasta < text.size())
            nasta += (text[nasta] == u'\r' && nasta + 1 < text.size() && text[nasta + 1] == u'\n') ? 2 : 1;
        text.remove(0, nasta);
        l_.tw(rad, l_.X(31), y);
    }
    return y += 6;
}
