/*
 * Prepares what a finished sale stores and hands over: column names with matching values for
 * header and rows, the back orders split from a cart, and files for outside systems. Names and
 * values are separate lists joined by position alone, and anpassaTexter fits such a pair to the
 * table before it is written. A file goes through Vantandefil in two steps, skriv before the
 * posting commits and placera after it; temp_ names the file that the object still has to place or
 * remove.
 */
#include "orders/postning.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/inmatning.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/klientversion.h"
#include "orders/lager.h"
#include "orders/radberakning.h"
#include "schema/tabeller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

// Position ties each name to its value in huvudvarden, 12 of each, so a column must be added,
// moved or removed in both.
const QStringList& huvudkolumner() {
    static const QStringList k{u"Erreferens"_s,  u"Kundnamn"_s,   u"Kundnummer"_s, u"Adress1"_s,
                               u"Adress2"_s,     u"Postnummer"_s, u"Ort"_s,        u"Land"_s,
                               u"Kreditdagar"_s, u"Telefon"_s,    u"Telefax"_s,    u"Valuta"_s};
    return k;
}

QList<QVariant> huvudvarden(const Session& s, const Postningshuvud& h) {
    return {h.Erref, h.Kundnamn, h.Kundnummer,  h.Adress1,    h.Adress2,    h.Postnummer,
            h.Ort,   h.Land,     h.Kreditdagar, s.ftgtelefon, s.ftgtelefax, u"SEK"_s};
}

const QStringList& radkolumner() {
    static const QStringList k{
        u"Produktnummer"_s,   u"Produktnamn"_s, u"Antal"_s,       u"apris"_s,        u"Prisfaktor"_s,
        u"Antiforpackning"_s, u"Kontonummer"_s, u"Varreferens"_s, u"Leveranssatt"_s, u"Erordernummer"_s,
        u"Markning"_s,        u"Inpris"_s,      u"pgrupp"_s,      u"Caenhetspris"_s, u"Enhet"_s,
        u"Rabatt"_s,          u"Extrarab"_s,    u"Levvilkor"_s,   u"Ordning"_s,      u"Ordertyp"_s,
        u"Momstyp"_s,         u"Levdat"_s,      u"Anteckning"_s,  u"Status"_s,       u"Rest"_s,
        u"Utlevererat"_s};
    return k;
}

QList<QVariant> radvarden(const Postningshuvud& h, const Kundvagnsrad& v, int ordning,
                          const QString& levdat) {
    // Follows radkolumner place by place, 26 values; two swapped entries would be stored in each
    // other's columns without an error here.
    return {v.produktnummer, v.produktnamn,
            v.antal,         QVariant::fromValue(v.enhetspris),
            v.prisfaktor,    v.antiforpackning,
            v.konto,         h.Varref,
            h.Leveranssatt,  h.Ertordernr,
            h.Markning,      QVariant::fromValue(v.inpris),
            v.pgrupp,        QVariant::fromValue(v.caenhetspris),
            v.enhet,         v.rabatt,
            h.exrabatt,      h.Leveransvilkor,
            ordning,         h.Ordertyp,
            h.Momstyp,       levdat,
            v.anteckning,    u"O"_s,
            v.rest,          v.utlevererat};
}

bool restrad(const Kundvagnsrad& r) {
    return lamnarRestorder(r.antal, r.rest, r.produktnummer);
}

double levererat(const Kundvagnsrad& r) {
    return levereradMangd(r.antal, r.rest);
}

Vagn restorder(const Vagn& vagn) {
    Vagn ut;
    for (const Kundvagnsrad& r : vagn) {
        if (!restrad(r)) continue;
        Kundvagnsrad rest = r;
        // A row with antal 10 and rest 4 becomes a row of 4 with rest 0. The stock units below are
        // reckoned from r, since this copy no longer has the original quantities.
        rest.antal = r.rest;
        rest.rest = 0;
        // Units that left with a delivery note and are the back order's go with it.
        rest.utlevererat = radleverans(r, false).restens;
        ut.push_back(std::move(rest));
    }
    return ut;
}

QStringList delarAvSammansatt(const Session& s, const QString& produktnummer) {
    if (!specialversion::virkmo(s)) return {};
    const QString nr = trimma(produktnummer);
    // Only the first plus divides: "A+B+C" gives "A" and "B+C". A plus at either end gives an
    // empty part, which is returned as it is.
    const qsizetype plus = nr.indexOf(u'+');
    if (plus < 0) return {};
    return {nr.left(plus), nr.mid(plus + 1)};
}

double kronorPerEnhet(const Session& s, const QString& aktkundvaluta) {
    if (aktkundvaluta.size() > 1 && aktkundvaluta != u"SEK") return hamtavalutakurs(s, aktkundvaluta);
    return 1;
}

void anpassaTexter(const QString& tabell, const QStringList& kolumner, QList<QVariant>& rad,
                   const QStringList& nycklar) {
    const Tabelldef* t = tabelldef(tabell);
    // A table without a definition is left unchecked, and so are columns that are unknown or have
    // no width.
    if (!t) return;
    for (qsizetype i = 0; i < kolumner.size() && i < rad.size(); ++i) {
        if (rad[i].typeId() != QMetaType::QString) continue;
        const Kolumn* k = t->kolumn(kolumner[i]);
        if (!k || k->bredd <= 0) continue;
        const QString text = rad[i].toString();
        if (text.size() <= k->bredd) continue;
        // Cutting a key could make the row lose its partner or match another one, so it is
        // refused. The message says that nothing has been saved, which holds only if the caller
        // runs this before writing or inside a transaction that is undone. Columns earlier in rad
        // may already have been cut when this throws.
        if (nycklar.contains(kolumner[i], Qt::CaseInsensitive))
            throw DbFel(u"%1 \"%2\" är längre än %3 tecken och kan inte sparas. Inget har sparats."_s.arg(
                            kolumner[i], text, QString::number(k->bredd)),
                        felkod::OgiltigtVarde);
        rad[i] = kapaText(text, k->bredd);
    }
}

bool godkannutlamning(const Utlamning& u) {
    if (u.ok) return true;
    return dialog::fragaJaNej(u.fel + u"\n\nVill du ändå avsluta försäljningen?"_s, u"Varning!"_s, true);
}

Vantandefil::~Vantandefil() {
    // temp_ is empty once placera has run, whether it succeeded or not, so only a file that was
    // never offered for placing is removed here.
    if (!temp_.isEmpty()) QFile::remove(temp_);
}

Utlamning Vantandefil::skriv(const QString& mapp, const QString& bas, const QString& andelse,
                             const QByteArray& data) {
    Utlamning u;
    // Written again (a posting run again whole): the earlier file goes, only the last is placed.
    if (!temp_.isEmpty()) QFile::remove(std::exchange(temp_, QString()));
    mapp_ = mapp;
    bas_ = bas;
    andelse_ = andelse;
    // A hidden name the outside system does not take for one of its files while it is being written.
    for (int forsok = 0; forsok < 100 && !u.ok; ++forsok) {
        QFile f(QDir(mapp).filePath(
            u".%1.%2.%3.tmp"_s.arg(bas, andelse)
                .arg(qulonglong(QRandomGenerator::global()->generate()), 8, 16, QLatin1Char('0'))));
        // NewOnly refuses a name that exists, so another program's file is not overwritten. Only
        // that case tries a new random name, at most 100 times; a missing folder or denied access
        // ends the loop at once.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (f.exists()) continue;
            u.fel = f.errorString();
            break;
        }
        // A short write or a failed flush, as on a full disk, removes the partial file. temp_ is
        // set only after both succeed, so placera never gets a file known to be incomplete.
        if (f.write(data) == data.size() && f.flush()) {
            f.close();
            temp_ = f.fileName();
            u.ok = true;
            return u;
        }
        u.fel = f.errorString();
        f.close();
        f.remove();
        break;
    }
    u.fel = u"Filen kunde inte skrivas i %1: %2"_s.arg(QDir::toNativeSeparators(mapp), u.fel);
    return u;
}

Utlamning Vantandefil::placera() {
    Utlamning u;
    if (temp_.isEmpty()) {
        u.fel = u"Filen har inte skrivits."_s;
        return u;
    }
    // The plain name comes first, then _2 up to _999. If <bas> and <bas>_2 are taken, the file
    // becomes <bas>_3.
    for (int k = 1; k < 1000; ++k) {
        const QString namn =
            QDir(mapp_).filePath((k == 1 ? bas_ : bas_ + u'_' + QString::number(k)) + u'.' + andelse_);
        if (QFileInfo::exists(namn)) continue;
        // Qt's rename never replaces an existing file, so a name another program took meanwhile is skipped.
        if (QFile::rename(temp_, namn)) {
            // The temporary name no longer exists, and a second call to placera now reports that
            // no file has been written.
            temp_.clear();
            u.ok = true;
            u.filvag = namn;
            return u;
        }
        // If the name exists now, someone took it after the check above and the next one is tried.
        // If it does not, the rename failed for another reason, which a new number would not cure.
        if (!QFileInfo::exists(namn)) break;
    }
    u.fel = u"Filen kunde inte få sitt namn i %1. Den ligger kvar som %2."_s.arg(
        QDir::toNativeSeparators(mapp_), QDir::toNativeSeparators(temp_));
    temp_.clear(); // kept for the user, who has been told where it is
    return u;
}

Utlamning skrivnyfil(const QString& mapp, const QString& bas, const QString& andelse,
                     const QByteArray& data) {
    Vantandefil f;
    const Utlamning u = f.skriv(mapp, bas, andelse, data);
    // After a failed skriv there is no temporary file left for f to remove, so its error is passed
    // on unchanged.
    return u.ok ? f.placera() : u;
}
