/*
 * Collects one customer's priced rows in memory and writes them to an .xlsx file through
 * libxlsxwriter, which is loaded at run time. lagg gathers rows over several lists, and spara
 * writes the whole collection each time without clearing it, so a later save holds the earlier
 * rows too. The path comes from prisbladsnamn, whose empty result must be caught before spara is
 * called. A save builds a temporary file and renames it last; what an interrupted save leaves is
 * removed by the next save or by rensaprisbladsrester.
 */
#include "products/prisblad.h"

#include "core/installation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <xlsxwriter.h>

namespace {

// The spreadsheet writer is loaded when the first sheet is saved, not at start: the program starts without it
// and the libraries it pulls in.
#define BRISKO_XLSX_FUNKTIONER(F)                                                                           \
    F(workbook_new)                                                                                        \
    F(workbook_add_worksheet)                                                                              \
    F(workbook_add_format)                                                                                 \
    F(format_set_bold)                                                                                     \
    F(worksheet_set_column)                                                                                \
    F(worksheet_write_blank)                                                                               \
    F(worksheet_write_string)                                                                              \
    F(worksheet_write_number)                                                                              \
    F(workbook_close)

// One pointer per function in the list above, typed from the library's own header. A function
// added to that list is both declared here and looked up in xlsxwriter(), so the two cannot drift
// apart.
struct Xlsxwriter {
#define BRISKO_XLSX_PEKARE(namn) decltype(&::namn) namn = nullptr;
    BRISKO_XLSX_FUNKTIONER(BRISKO_XLSX_PEKARE)
#undef BRISKO_XLSX_PEKARE
    QString laddningsfel;
};

// The static is initialised once, on the first call, and a failed load is remembered too: later
// saves report the same laddningsfel until the program is restarted.
const Xlsxwriter& xlsxwriter() {
    static const Xlsxwriter b = [] {
        Xlsxwriter x;
        QLibrary lib(QStringLiteral("xlsxwriter"), 4);
        if (!lib.load()) {
            x.laddningsfel = lib.errorString();
            return x;
        }
        bool alla = true;
#define BRISKO_XLSX_LADDA(namn)                                                                             \
    x.namn = reinterpret_cast<decltype(&::namn)>(lib.resolve(#namn));                                    \
    alla = alla && x.namn;
        BRISKO_XLSX_FUNKTIONER(BRISKO_XLSX_LADDA)
#undef BRISKO_XLSX_LADDA
        if (!alla) {
            x.laddningsfel = lib.errorString();
            // workbook_new doubles as the flag that spara tests. One missing function clears it,
            // so no save starts with a null pointer among its calls.
            x.workbook_new = nullptr;
        }
        // lib is destroyed here, but QLibrary's destructor does not unload the library, so the
        // pointers stay valid.
        return x;
    }();
    return b;
}

#undef BRISKO_XLSX_FUNKTIONER

} // namespace

using namespace Qt::StringLiterals;

// Rows for the same customer are appended without a check for duplicates, so a list run twice
// appears twice. Numbers are compared as given: a trailing blank makes another customer.
void Prisblad::lagg(const QString& kundnummer, const QList<Kundprisrad>& rader) {
    if (kundnummer != kundnummer_) rader_.clear();
    kundnummer_ = kundnummer;
    rader_ += rader;
}

void Prisblad::rensa() {
    kundnummer_.clear();
    rader_.clear();
}

namespace {

// A save killed half way leaves its temporary file; one older than this is no save still running in
// another copy of the program.
constexpr qint64 kvarlamnadEfterSekunder = 600;

// utom names the one file removed whatever its age, not one to spare; when it is empty, age alone
// decides.
void rensaTillfalliga(const QString& mapp, const QString& utom) {
    const QDir d(mapp);
    const QDateTime grans = QDateTime::currentDateTime().addSecs(-kvarlamnadEfterSekunder);
    for (const QFileInfo& f : d.entryInfoList({u"PRISER*.xlsx.tmp"_s}, QDir::Files | QDir::Hidden))
        if (f.absoluteFilePath() == utom || f.lastModified() < grans) QFile::remove(f.absoluteFilePath());
}

} // namespace

bool Prisblad::spara(const QString& fil, QString& fel) const {
    const Xlsxwriter& x = xlsxwriter();
    if (!x.workbook_new) {
        fel = u"Kalkylbladsbiblioteket (libxlsxwriter) kunde inte laddas: %1"_s.arg(x.laddningsfel);
        return false;
    }
    const QString tillfallig = fil + u".tmp"_s;
    rensaTillfalliga(QFileInfo(fil).absolutePath(), QFileInfo(tillfallig).absoluteFilePath());
    const QByteArray namn = QFile::encodeName(tillfallig);
    {
        // The sheet leaves the company: the file is made owner-only before a byte is written, and the
        // writer, which replaces the file's content, keeps that mode.
        QFile ny(tillfallig);
        // The mode given to open applies only when the file is created, hence setPermissions as
        // well.
        if (!ny.open(QIODevice::WriteOnly | QIODevice::Truncate,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            !ny.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            fel = u"Filen %1 kunde inte skapas."_s.arg(QDir::toNativeSeparators(fil));
            return false;
        }
    }
    lxw_workbook* bok = x.workbook_new(namn.constData());
    if (!bok) {
        QFile::remove(tillfallig);
        fel = u"Filen %1 kunde inte skapas."_s.arg(QDir::toNativeSeparators(fil));
        return false;
    }
    lxw_worksheet* blad = x.workbook_add_worksheet(bok, nullptr);
    lxw_format* fet = x.workbook_add_format(bok);
    x.format_set_bold(fet);
    x.worksheet_set_column(blad, 0, 12, 12, nullptr);
    x.worksheet_set_column(blad, 1, 1, 14, nullptr);
    // Formats columns A to Q of both heading rows; the texts written later replace the blanks in
    // their cells.
    for (lxw_col_t k = 0; k <= 16; ++k) {
        x.worksheet_write_blank(blad, 0, k, fet);
        x.worksheet_write_blank(blad, 1, k, fet);
    }
    // An empty text writes nothing, so a bold blank already in the cell stays. The UTF-8 buffer
    // lives only for the call, which is enough since the library copies the string.
    auto text = [&x, blad](lxw_row_t r, lxw_col_t k, const QString& t, lxw_format* f = nullptr) {
        if (!t.isEmpty()) x.worksheet_write_string(blad, r, k, t.toUtf8().constData(), f);
    };
    if (!kundnummer_.isEmpty() || !rader_.isEmpty()) {
        text(0, 0, u"Prislista Kundnummer"_s + kundnummer_, fet);
        const QStringList rubriker{u"Produktnr"_s, u"Prodnamn"_s, u"Antal i förp."_s,
                                   u"Enhet"_s,     u"Pris"_s,     u"Ca.Pris"_s};
        for (int k = 0; k < rubriker.size(); ++k)
            text(1, lxw_col_t(k), rubriker[k], fet);
    }
    // The library counts rows from 0, so 2 is the sheet's third row.
    lxw_row_t rad = 2;
    for (const Kundprisrad& r : rader_) {
        text(rad, 0, r.prodnummer);
        text(rad, 1, r.prodnamn);
        bool tal = false;
        // Package sizes with a decimal comma become real numbers, "12,5" as 12.5; a text such as
        // "10 st" does not parse and is written as it stands.
        const double forp = QString(r.antiforpack).replace(u',', u'.').trimmed().toDouble(&tal);
        if (tal)
            x.worksheet_write_number(blad, rad, 2, forp, nullptr);
        else
            text(rad, 2, r.antiforpack);
        text(rad, 3, r.enhet);
        x.worksheet_write_number(blad, rad, 4, r.kundpris.toDouble(), nullptr);
        // The list price in whole kronor, halves upwards.
        x.worksheet_write_number(blad, rad, 5, double(r.listpris.avrundad(0).ra() / Money::skala), nullptr);
        ++rad;
    }
    // The file's content is written here, so most write errors show up only now. The call also
    // frees the workbook, even when it fails; bok, blad and fet must not be used afterwards.
    if (x.workbook_close(bok) != LXW_NO_ERROR) {
        QFile::remove(tillfallig);
        fel = u"Filen %1 kunde inte skrivas."_s.arg(QDir::toNativeSeparators(fil));
        return false;
    }
    // QFile::rename does not overwrite, so the old sheet has to go first. It is removed only once
    // the new one is complete, so a failure before this point leaves the old sheet in place.
    QFile::remove(fil);
    if (!QFile::rename(tillfallig, fil)) {
        QFile::remove(tillfallig);
        fel = u"Filen %1 kunde inte sparas."_s.arg(QDir::toNativeSeparators(fil));
        return false;
    }
    return true;
}

// Customer "1001" on 2011-03-15 gives "PRISER10012011-03-15.xlsx". An empty customer number is
// accepted and leaves just the date; the result is also empty when utmapp fails.
QString prisbladsnamn(const Session& s, const QString& kundnummer) {
    if (!kundnummer.isEmpty() && !giltigtFilnamnsnummer(kundnummer)) return {};
    QString mapp, fel;
    if (!utmapp(s, u"mapp.priser"_s, u"PRISER"_s, mapp, fel)) return {};
    return QDir(mapp).filePath(u"PRISER"_s + kundnummer.trimmed() + s.arbetsdatum + u".xlsx"_s);
}

void rensaprisbladsrester(const Session& s) {
    QString mapp = installningsvarde(s, u"mapp.priser"_s);
    if (mapp.isEmpty()) mapp = QDir(s.programkatalog).filePath(u"PRISER"_s);
    // A folder that does not exist is skipped, since it can hold no left-overs.
    if (QFileInfo(mapp).isDir()) rensaTillfalliga(mapp, {});
}
