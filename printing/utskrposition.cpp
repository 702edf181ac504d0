#include "printing/utskrposition.h"

#include "core/databas.h"

using namespace Qt::StringLiterals;

namespace {

const QString arbetstabell = u"Utskriftpositioner"_s;

QVariant tal(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// A number cell of the work table: empty when nothing is in it.
std::optional<double> talcell(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A number as the loader reads it: null or blank gives 0; a value that is no number leaves the row's
// value as it was.
void lastal(const QVariant& v, std::optional<double>& mal) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) {
        mal = 0;
        return;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) mal = d;
}

// Replaces the company's stored layout of a kind by these positions, numbered 1 to n, all or nothing.
void skrivlayout(const Session& s, const QString& typ, const QList<Layoutposition>& rader,
                 const std::function<int(int)>& framstegFor, const Framsteg& framsteg) {
    Transaktion t(s);
    serverskrivning(s, u"DELETE FROM utskrposition WHERE utskrifttyp = ? AND clientid = ?"_s,
                    {typ, s.klientid});
    if (framsteg) framsteg(5);
    for (qsizetype j = 0; j < rader.size(); ++j) {
        const int n = int(j) + 1;
        if (framsteg) framsteg(framstegFor(n));
        const Layoutposition& p = rader[j];
        serverskrivning(
            s,
            u"INSERT INTO utskrposition (clientid, utskrifttyp, positnr, namn, xpos, ypos, svenska, english) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {s.klientid, typ, n, p.namn, tal(p.xpos), tal(p.ypos), p.svenska, p.english});
    }
    t.commit();
}

// The session's rows take the positions only once they are stored, so a failed write leaves both as they
// were.
void satlayout(Positionslayout& l, const QList<Layoutposition>& rader) {
    for (qsizetype j = 0; j < rader.size() && j + 1 <= l.sistarad(); ++j)
        l.rader[size_t(j) + 1] = rader[j];
}

QList<Layoutposition> standardlayout(const QString& typ) {
    QList<Layoutposition> rader;
    for (const Standardposition& p : standardpositioner(typ))
        rader.append({p.namn, double(p.xpos), double(p.ypos), p.svenska, p.english});
    return rader;
}

} // namespace

Positionslayout* positionslayout(Session& s, const QString& typ) {
    if (typ == fakturatyp) return &s.fakturapositioner;
    if (typ == foljesedeltyp) return &s.foljesedelpositioner;
    if (typ == kvittotyp) return &s.kvittopositioner;
    return nullptr;
}

const QList<Standardposition>& standardpositioner(const QString& typ) {
    static const QList<Standardposition> ingen;
    if (typ == fakturatyp) return standardfakturapositioner();
    if (typ == foljesedeltyp) return standardfoljesedelpositioner();
    if (typ == kvittotyp) return standardkvittopositioner();
    return ingen;
}

bool laddautskrposition(Session& s, const QString& typ, QString* fel) {
    Positionslayout* l = positionslayout(s, typ);
    if (!l) return true;
    const Resultat r = serverlasning(s,
                                     u"SELECT namn, xpos, ypos, svenska, english FROM utskrposition WHERE "
                                     u"utskrifttyp = ? AND clientid = ? "
                                     "ORDER BY positnr NULLS FIRST"_s,
                                     {typ, s.klientid});
    if (!r.ok()) {
        if (fel) *fel = meddelandetext(r.dbfel());
        return false;
    }
    // A company that has stored no layout of the kind (a new one) prints with the built-in layout.
    if (r.tom()) {
        satlayout(*l, standardlayout(typ));
        return true;
    }
    for (int i = 0; i < r.antal() && i + 1 <= l->sistarad(); ++i) {
        Layoutposition& p = l->rader[size_t(i) + 1];
        p.namn = r.text(i, u"namn"_s);
        lastal(r.varde(i, u"xpos"_s), p.xpos);
        lastal(r.varde(i, u"ypos"_s), p.ypos);
        p.svenska = r.text(i, u"svenska"_s);
        p.english = r.text(i, u"english"_s);
    }
    return true;
}

bool utskrpositionerladdade(Session& s, const QString& typ, QString* fel) {
    Positionslayout* l = positionslayout(s, typ);
    if (!l || !l->laddad.isEmpty()) return true;
    if (!laddautskrposition(s, typ, fel)) return false;
    l->laddad = u"JA"_s;
    return true;
}

const Positionslayout& utskrpositioner(Session& s, const QString& typ) {
    static const Positionslayout ingen(0);
    Positionslayout* l = positionslayout(s, typ);
    if (!l) return ingen;
    utskrpositionerladdade(s, typ);
    return *l;
}

int editerapositioner(Session& s, const QString& typ) {
    Positionslayout* l = positionslayout(s, typ);
    if (!l) return 0;
    laddautskrposition(s, typ);
    const int antal = int(standardpositioner(typ).size());
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM "_s + arbetstabell);
    for (int i = 1; i <= antal; ++i) {
        const Layoutposition& p = (*l)[i];
        lokalskrivning(
            s,
            u"INSERT INTO "_s + arbetstabell +
                u" (utskrifttyp, positnr, namn, xpos, ypos, svenska, english) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {typ, i, p.namn, tal(p.xpos), tal(p.ypos), p.svenska, p.english});
    }
    t.commit();
    return antal;
}

bool sparapositioner(Session& s, const QString& typ, const Framsteg& framsteg) {
    Positionslayout* l = positionslayout(s, typ);
    if (!l) return false;
    // The work table's own order is the order "Editera" wrote it in; its position and kind cells are not
    // read, so the numbers always follow the rows.
    const Resultat r = lokallasning(s, u"SELECT namn, xpos, ypos, svenska, english FROM "_s + arbetstabell +
                                           u" ORDER BY rowid"_s);
    if (!r.ok()) throw r.dbfel();
    // Nothing loaded (or a reset emptied the grid): saving must not wipe the stored layout.
    if (r.tom()) return false;
    QList<Layoutposition> rader;
    for (int n = 0; n < r.antal(); ++n) {
        if (framsteg) framsteg(n + 5);
        rader.append({r.text(n, u"namn"_s), talcell(r.varde(n, u"xpos"_s)), talcell(r.varde(n, u"ypos"_s)),
                      r.text(n, u"svenska"_s), r.text(n, u"english"_s)});
    }
    skrivlayout(
        s, typ, rader, [](int n) { return n + 5; }, framsteg);
    satlayout(*l, rader);
    return true;
}

void aterstallpositioner(Session& s, const QString& typ, const Framsteg& framsteg) {
    Positionslayout* l = positionslayout(s, typ);
    if (!l) return;
    lokalskrivning(s, u"DELETE FROM "_s + arbetstabell);
    const QList<Layoutposition> rader = standardlayout(typ);
    // The receipt's 50 positions fill the progress bar by twos.
    const bool kvitto = typ == kvittotyp;
    skrivlayout(
        s, typ, rader, [kvitto](int n) { return kvitto ? 2 * n : n + 5; }, framsteg);
    satlayout(*l, rader);
}
