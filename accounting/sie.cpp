#include "accounting/sie.h"

#include "core/databas.h"
#include "core/kodsida.h"
#include "core/nummerserie.h"
#include "core/rakenskapsar.h"
#include "core/rakenskapsar.h"
#include "core/referenslistor.h"
#include "schema/tabeller.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// "yyyy-mm-dd" as the eight digits yyyymmdd.
QString siedatum(const QString& datum) {
    return datum.left(4) + datum.mid(5, 2) + datum.right(2);
}

// A field stays on its record's line: a control character (CR, LF, tab and the others) is written as a
// blank, so a line break pasted into a text cannot split the record or start a record of its own.
QString utanstyrtecken(const QString& text) {
    QString t = text;
    for (QChar& c : t)
        if (c.unicode() < 32 || c.unicode() == 127) c = u' ';
    return t;
}

// A text field: between double quotes, a backslash and a quote inside it escaped with a backslash, so that
// neither ends the field early (a text ending in a backslash would otherwise escape its closing quote).
QString sietext(const QString& text) {
    QString t = utanstyrtecken(text);
    t.replace(u'\\', u"\\\\"_s);
    t.replace(u'"', u"\\\""_s);
    return u'"' + t + u'"';
}

QString verifnummertext(double nummer) {
    return QString::number(nummer, 'g', 15);
}

bool giltigDel(const QString& del) {
    if (del.startsWith(u'.')) return false;
    for (QChar c : del)
        if (c.unicode() < 32 || c == u'/' || c == u'\\' || c == u':') return false;
    return true;
}

} // namespace

QString siebelopp(Money m) {
    QString t = m.sqlText();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t == u"-0"_s ? u"0"_s : t;
}

std::optional<QByteArray> sieinnehall(Session& s) {
    const QString serie = verifserie(s.rakenskapsid);
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie);
    if (!nasta) throw NummerserieSaknas(serie);
    laddakontoplan(s);
    const Resultat v =
        serverlasning(s,
                      u"SELECT * FROM Dagbok WHERE ClientId = ? AND RakenskapID = ? AND "
                      "Verifnummer >= 1 AND Verifnummer <= ? ORDER BY Verifnummer NULLS FIRST, "_s +
                          dagbokRadordning,
                      {s.klientid, s.rakenskapsid, double(*nasta)});
    if (!v.ok()) throw v.dbfel();
    const QHash<QString, Money> summor = kontosummor(s, s.arsborjan, s.arsslut, {}, s.rakenskapsid);
    QStringList konton;
    for (const Kontoplanrad& k : s.kontoplanlista) {
        // An entry of three characters or fewer (an empty one, or a heading such as "300" that the chart
        // window keeps) is no account of its own: it is passed over, and the accounts after it are written.
        if (k.kontonummer.size() <= 3) continue;
        konton << u"#KONTO %1 %2"_s.arg(utanstyrtecken(k.kontonummer), sietext(k.kontonamn));
        const Money summa = summor.value(k.kontonummer);
        if (k.kontonummer.toDouble() < 3000) {
            konton << u"#IB 0 %1 %2"_s.arg(k.kontonummer, siebelopp(k.ingaendebalans));
            konton << u"#UB 0 %1 %2"_s.arg(k.kontonummer, siebelopp(k.ingaendebalans + summa));
        } else {
            konton << u"#RES 0 %1 %2"_s.arg(k.kontonummer, siebelopp(summa));
        }
    }
    // A year before its first voucher still has its opening balances to hand over; only a year with
    // neither an account nor a voucher has nothing to write.
    if (v.tom() && konton.isEmpty()) return std::nullopt;
    // Every voucher carries its date in the file; one stored without a date (or with a text that is none)
    // cannot be exported, and the user is told which to correct.
    QStringList utanDatum;
    for (int i = 0; i < v.antal(); ++i) {
        const QString datum = v.text(i, u"Datum");
        const QString nummer = verifnummertext(v.tal(i, u"Verifnummer"));
        if (!QDate::fromString(datum, u"yyyy-MM-dd"_s).isValid() && !utanDatum.contains(nummer))
            utanDatum << nummer;
    }
    if (!utanDatum.isEmpty())
        throw DbFel(
            utanDatum.size() == 1
                ? u"Verifikation %1 saknar datum. Rätta den i Dagbokföring och exportera igen."_s.arg(
                      utanDatum[0])
                : u"Verifikationerna %1 saknar datum. Rätta dem i Dagbokföring och exportera igen."_s.arg(
                      utanDatum.join(u", "_s)));

    QStringList rader{
        u"#FLAGGA 0"_s,
        u"#PROGRAM BRISKOONLINE 50909"_s,
        u"#FORMAT PC8"_s,
        u"#GEN "_s + siedatum(s.arbetsdatum),
        u"#SIETYP 4"_s,
        u"#ORGNR "_s + utanstyrtecken(s.ftgregnr),
        u"#FNAMN "_s + sietext(s.ftgfirmanamn),
        u"#RAR 0 %1 %2"_s.arg(siedatum(s.arsborjan), siedatum(s.arsslut)),
    };
    rader << konton;
    std::optional<double> foregaende;
    for (int i = 0; i < v.antal(); ++i) {
        const double nummer = v.tal(i, u"Verifnummer");
        if (!foregaende || *foregaende != nummer) {
            if (foregaende) rader << u"}"_s;
            rader << u"#VER A %1 %2 %3"_s.arg(verifnummertext(nummer), siedatum(v.text(i, u"Datum")),
                                              sietext(v.text(i, u"Text")));
            rader << u"{"_s;
            foregaende = nummer;
        }
        rader << u"#TRANS %1 {} %2"_s.arg(utanstyrtecken(v.text(i, u"Kontonummer")),
                                          siebelopp(v.belopp(i, u"Belopp")));
    }
    if (foregaende) rader << u"}"_s;
    return tillKodsida(rader.join(u"\r\n"_s) + u"\r\n"_s, "CP437");
}

std::optional<QString> siefilnamn(const Session& s) {
    if (s.klientid.isEmpty() || !giltigDel(s.klientid) || !giltigDel(s.rakenskapsid)) return std::nullopt;
    return QDir(s.programkatalog).filePath(s.klientid + s.rakenskapsid + u".SE"_s);
}

Sieexport sieexport(Session& s) {
    const std::optional<QString> fil = siefilnamn(s);
    if (!fil) return {Siesvar::OgiltigtFilnamn, {}};
    const std::optional<QByteArray> innehall = sieinnehall(s);
    if (!innehall) return {Siesvar::TomtAr, *fil};
    QSaveFile f(*fil);
    // The file leaves the company: owner-only like the program's other files, set before it is written.
    if (!f.open(QIODevice::WriteOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(*innehall) != innehall->size() || !f.commit())
        throw DbFel(
            u"Filen %1 kunde inte skrivas: %2"_s.arg(QDir::toNativeSeparators(*fil), f.errorString()));
    return {Siesvar::Skriven, *fil};
}
