#include "recipes/farliggods.h"

#include "core/databas.h"

using namespace Qt::StringLiterals;

std::optional<Farliggodsdata> hamtafarliggods(const Session& s, const QString& prodnr) {
    const Resultat r = serverlasning(s, u"SELECT * FROM farliggods WHERE clientid = ? AND prodnr = ?"_s,
                                     {s.klientid, prodnr});
    if (r.tom()) return std::nullopt;
    return Farliggodsdata{r.text(0, u"amnesnr"_s),       r.text(0, u"amnesnamn"_s),
                          r.text(0, u"farlighetskod"_s), r.text(0, u"emballagetyp"_s),
                          r.text(0, u"infoadress"_s),    r.tal(0, u"vikt"_s)};
}

void sparafarliggods(const Session& s, const QString& prodnr, const Farliggodsdata& d) {
    Transaktion t(s);
    serverskrivning(s, u"DELETE FROM farliggods WHERE clientid = ? AND prodnr = ?"_s, {s.klientid, prodnr});
    serverskrivning(
        s,
        insattningssats(u"farliggods"_s, {u"clientid"_s, u"prodnr"_s, u"amnesnr"_s, u"amnesnamn"_s,
                                          u"farlighetskod"_s, u"emballagetyp"_s, u"infoadress"_s, u"vikt"_s}),
        {s.klientid, prodnr, d.amnesnr, d.amnesnamn, d.farlighetskod, d.emballagetyp, d.infoadress, d.vikt});
    t.commit();
}

std::optional<QUrl> webbadress(const QString& adress, QString& fel) {
    const QString t = adress.trimmed();
    if (t.isEmpty()) {
        fel = u"Ingen infoadress är angiven."_s;
        return std::nullopt;
    }
    QUrl url(t, QUrl::StrictMode);
    // An address without a scheme ("www.exempel.se/blad") is a web address.
    if (url.scheme().isEmpty() || (!t.contains(u"://"_s) && t.startsWith(u"www."_s, Qt::CaseInsensitive)))
        url = QUrl(u"http://"_s + t, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != u"http" && schema != u"https") || url.host().isEmpty()) {
        fel = u"Infoadressen öppnas bara som webbsida (http eller https): %1"_s.arg(t);
        return std::nullopt;
    }
    return url;
}
