#include "imports/satsskrivning.h"

#include "core/svci.h"
#include "schema/tabeller.h"

#include <QLocale>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

// SQLite takes at most 32,766 values in a statement; a batch stays well below, and below 500 rows. A server
// gets a batch as one array per column, whatever its length.
int radPerSats(bool pg, int varden) {
    return pg ? 2000 : std::max(1, std::min(500, 32000 / std::max(1, varden)));
}

// A value as an element of a server's array literal, bound as the statements of the data layer bind it
// (amounts exact, an empty text as an empty text, null as null).
void element(QString& ut, const QVariant& v) {
    auto text = [&ut](const QString& t) {
        ut += u'"';
        for (const QChar c : t) {
            if (c == u'"' || c == u'\\') ut += u'\\';
            ut += c;
        }
        ut += u'"';
    };
    if (v.metaType() == QMetaType::fromType<Money>()) {
        ut += v.value<Money>().sqlText();
    } else if (!v.isValid() || v.isNull()) {
        if (v.typeId() == QMetaType::QString)
            ut += u"\"\""_s;
        else
            ut += u"NULL"_s;
    } else {
        switch (v.typeId()) {
        case QMetaType::QString:
            text(v.toString());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            ut += QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        case QMetaType::Bool:
            ut += v.toBool() ? u'1' : u'0';
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            ut += QString::number(v.toLongLong());
            break;
        default:
            text(v.toString());
            break;
        }
    }
}

// The rows as one array literal per column, bredd columns: varde(row, column).
template <typename Varde> Parametrar kolumnvis(qsizetype antal, qsizetype bredd, const Varde& varde) {
    Parametrar p;
    p.reserve(bredd);
    for (qsizetype k = 0; k < bredd; ++k) {
        QString a;
        a.reserve(antal * 12);
        a += u'{';
        for (qsizetype r = 0; r < antal; ++r) {
            if (r) a += u',';
            element(a, varde(r, k));
        }
        a += u'}';
        p << a;
    }
    return p;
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

QString serverarray(const Parametrar& varden) {
    return kolumnvis(varden.size(), 1, [&](qsizetype r, qsizetype) -> const QVariant& { return varden[r]; })
        .first()
        .toString();
}

Satsskrivning::Satsskrivning(const QSqlDatabase& db, const QString& tabell, const QString& nyckel,
                             const QStringList& kolumner, bool behallTomma, const QStringList& infogas,
                             const QString& klient)
    : db_(db), pg_(db.driverName() == "QPSQL"_L1), tabell_(tabell), nyckel_(nyckel), klient_(klient),
      kolumner_(kolumner), infogas_(infogas), behallTomma_(behallTomma) {
    storlek_ = radPerSats(pg_, int(std::max(kolumner.size() + 1, infogas.size())));
    // The server gets each column as an array of its type.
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
        for (const QString& k : infogas)
            infogastyper_ << typ(k);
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
    const QString villkor = u"%1.clientid = ? AND %1.%2 = v.k RETURNING %1.%2"_s.arg(tabell_, nyckel_);
    if (pg_) {
        QStringList arrayer;
        for (const QString& t : typer_)
            arrayer << u"CAST(? AS %1[])"_s.arg(t);
        return u"UPDATE %1 SET %2 FROM unnest(%3) AS v(%4) WHERE %5"_s.arg(
            tabell_, satt.join(u", "_s), arrayer.join(u", "_s), namn.join(u", "_s), villkor);
    }
    QStringList platser;
    platser.fill(u"?"_s, namn.size());
    const QString rad = u'(' + platser.join(u", "_s) + u')';
    QStringList rader;
    rader.fill(rad, antal);
    return u"WITH v(%1) AS (VALUES %2) UPDATE %3 SET %4 FROM v WHERE %5"_s.arg(
        namn.join(u", "_s), rader.join(u", "_s), tabell_, satt.join(u", "_s), villkor);
}

QString Satsskrivning::infogningssats(int antal) const {
    if (pg_) {
        QStringList arrayer;
        for (const QString& t : infogastyper_)
            arrayer << u"CAST(? AS %1[])"_s.arg(t);
        return u"INSERT INTO %1 (%2) SELECT * FROM unnest(%3)"_s.arg(tabell_, infogas_.join(u", "_s),
                                                                     arrayer.join(u", "_s));
    }
    QStringList platser;
    platser.fill(u"?"_s, infogas_.size());
    const QString rad = u'(' + platser.join(u", "_s) + u')';
    QStringList rader;
    rader.fill(rad, antal);
    return u"INSERT INTO %1 (%2) VALUES %3"_s.arg(tabell_, infogas_.join(u", "_s), rader.join(u", "_s));
}

Forberedd& Satsskrivning::sats(bool uppdatera, int antal) {
    auto& s = satser_[{uppdatera, pg_ ? 0 : antal}];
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

int Satsskrivning::radantal(int kvar) const {
    // Full batches; on the embedded database the rest in halves, so that a few statements serve every
    // length.
    if (pg_) return std::min(kvar, storlek_);
    int n = storlek_;
    while (n > kvar)
        n = n >= storlek_ ? int(std::bit_floor(unsigned(storlek_ - 1))) : n / 2;
    return n;
}

void Satsskrivning::infoga(const QList<const Rad*>& rader) {
    qsizetype i = 0;
    while (i < rader.size()) {
        // Full batches, then the rest in halves, so that a few statements serve every length.
        const int n = radantal(int(rader.size() - i));
        Parametrar p;
        if (pg_) {
            p = kolumnvis(n, infogas_.size(), [&](qsizetype r, qsizetype k) -> const QVariant& {
                return rader[i + r]->infogning[k];
            });
        } else {
            p.reserve(n * infogas_.size());
            for (int j = 0; j < n; ++j)
                p += rader[i + j]->infogning;
        }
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
        const int n = radantal(int(uppdateras_.size() - i));
        Parametrar p;
        if (pg_) {
            p = kolumnvis(n, kolumner_.size() + 1, [&](qsizetype r, qsizetype k) -> QVariant {
                const Rad& rad = uppdateras_[i + r];
                return k == 0 ? QVariant(rad.nyckel) : rad.uppdatering[k - 1];
            });
        } else {
            p.reserve(n * (kolumner_.size() + 1) + 1);
            for (int j = 0; j < n; ++j) {
                p << uppdateras_[i + j].nyckel;
                p += uppdateras_[i + j].uppdatering;
            }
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
