#include "imports/satsskrivning.h"

#include "core/svci.h"
#include "schema/tabeller.h"

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

// SQLite takes at most 32,766 values in a statement; a batch stays well below, and below 500 rows.
int radPerSats(int varden) {
    return std::max(1, std::min(500, 32000 / std::max(1, varden)));
}

QString utanSlutblanka(QString t) {
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// The key as the import tells product numbers apart: letter case and trailing blanks do not count.
QString hallnyckel(const QString& t) {
    return utanSlutblanka(t.toUpper());
}

} // namespace

Satsskrivning::Satsskrivning(const QSqlDatabase& db, const QString& tabell, const QString& nyckel,
                             const QStringList& kolumner, bool behallTomma, const QStringList& infogas,
                             const QString& klient)
    : db_(db), pg_(db.driverName() == "QPSQL"_L1), tabell_(tabell), nyckel_(nyckel), klient_(klient),
      kolumner_(kolumner), infogas_(infogas), behallTomma_(behallTomma) {
    storlek_ = radPerSats(int(std::max(kolumner.size() + 1, infogas.size())));
    // The server is told each value's type in the list of rows an update joins: a value without one
    // would be taken for a text.
    if (pg_) {
        const Tabelldef* t = tabelldef(tabell);
        if (!t) throw DbFel(u"Tabellen %1 är okänd för programmet"_s.arg(tabell));
        auto typ = [&](const QString& kolumn) {
            const Kolumn* k = t->kolumn(kolumn);
            if (!k) throw DbFel(u"Kolumnen %1 finns inte i %2"_s.arg(kolumn, tabell));
            const QString full = kolumntyp(Backend::PostgreSQL, *k);
            return full.left(full.indexOf(u" COLLATE"_s) < 0 ? full.size() : full.indexOf(u" COLLATE"_s));
        };
        typer_ << typ(nyckel);
        for (const QString& k : kolumner)
            typer_ << typ(k);
    }
}

Satsskrivning::~Satsskrivning() = default;

QString Satsskrivning::uppdateringssats(int antal) const {
    QStringList namn{u"k"_s}, satt;
    for (qsizetype i = 0; i < kolumner_.size(); ++i) {
        namn << u"c%1"_s.arg(i);
        satt << (behallTomma_ ? u"%1 = COALESCE(v.c%2, %3.%1)"_s.arg(kolumner_[i]).arg(i).arg(tabell_)
                              : u"%1 = v.c%2"_s.arg(kolumner_[i]).arg(i));
    }
    QStringList platser;
    for (qsizetype i = 0; i < namn.size(); ++i)
        platser << (pg_ ? u"CAST(? AS %1)"_s.arg(typer_[i]) : u"?"_s);
    const QString rad = u'(' + platser.join(u", "_s) + u')';
    QStringList rader;
    rader.fill(rad, antal);
    return u"WITH v(%1) AS (VALUES %2) UPDATE %3 SET %4 FROM v WHERE %3.clientid = ? AND %3.%5 = v.k "
           "RETURNING %3.%5"_s.arg(namn.join(u", "_s), rader.join(u", "_s), tabell_, satt.join(u", "_s),
                                   nyckel_);
}

QString Satsskrivning::infogningssats(int antal) const {
    QStringList platser;
    platser.fill(u"?"_s, infogas_.size());
    const QString rad = u'(' + platser.join(u", "_s) + u')';
    QStringList rader;
    rader.fill(rad, antal);
    return u"INSERT INTO %1 (%2) VALUES %3"_s.arg(tabell_, infogas_.join(u", "_s), rader.join(u", "_s));
}

Forberedd& Satsskrivning::sats(bool uppdatera, int antal) {
    auto& s = satser_[{uppdatera, antal}];
    if (!s) s = std::make_unique<Forberedd>(db_, uppdatera ? uppdateringssats(antal) : infogningssats(antal));
    return *s;
}

void Satsskrivning::skriv(const QString& nyckel, const Parametrar& uppdatering, const Parametrar& infogning,
                          bool kanFinnas) {
    // A key that comes again (as the database compares keys, or as the import tells numbers apart) may
    // find the row an earlier one writes: what is held is written first, and the row tries an update.
    const QByteArray utf8 = nyckel.toUtf8();
    const QString hall = hallnyckel(nyckel);
    const bool upprepad = (!senaste_.isNull() && svciJamfor(utf8, senaste_) == 0) || hallna_.contains(hall);
    if (upprepad) {
        tom();
        kanFinnas = true;
    }
    senaste_ = utf8;
    hallna_.insert(hall);
    (kanFinnas ? uppdateras_ : infogas_rader_).append({nyckel, uppdatering, infogning});
    if (uppdateras_.size() >= storlek_ || infogas_rader_.size() >= storlek_) tom();
}

void Satsskrivning::slutfor() {
    tom();
}

void Satsskrivning::infoga(const QList<const Rad*>& rader) {
    qsizetype i = 0;
    while (i < rader.size()) {
        // Full batches, then the rest in halves, so that a few statements serve every length.
        int n = storlek_;
        while (n > rader.size() - i)
            n = n >= storlek_ ? std::bit_floor(unsigned(storlek_ - 1)) : n / 2;
        Parametrar p;
        p.reserve(n * infogas_.size());
        for (int j = 0; j < n; ++j)
            p += rader[i + j]->infogning;
        sats(false, n).kor(p);
        nya_ += n;
        i += n;
    }
}

void Satsskrivning::tom() {
    QList<const Rad*> nya;
    for (const Rad& r : infogas_rader_)
        nya << &r;
    qsizetype i = 0;
    while (i < uppdateras_.size()) {
        int n = storlek_;
        while (n > uppdateras_.size() - i)
            n = n >= storlek_ ? std::bit_floor(unsigned(storlek_ - 1)) : n / 2;
        Parametrar p;
        p.reserve(n * (kolumner_.size() + 1) + 1);
        for (int j = 0; j < n; ++j) {
            p << uppdateras_[i + j].nyckel;
            p += uppdateras_[i + j].uppdatering;
        }
        p << klient_;
        // The update gives back the key of each row it found; the key column is set to the row's key, so
        // each comes back as it was sent (a server's fixed-width text may add blanks).
        QSet<QString> funna;
        for (const QString& k : sats(true, n).korMedSvar(p))
            funna.insert(utanSlutblanka(k));
        for (int j = 0; j < n; ++j) {
            const Rad& r = uppdateras_[i + j];
            if (funna.contains(utanSlutblanka(r.nyckel)))
                ++andrade_;
            else
                nya << &r;
        }
        i += n;
    }
    infoga(nya);
    uppdateras_.clear();
    infogas_rader_.clear();
    hallna_.clear();
}
