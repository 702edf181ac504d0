/*
 * Reads a workstation's settings file line by line into a settings struct and builds the lines
 * that are written back to it. Reading matches each line against one key after another and stops
 * at the first that fits, so a line changes at most one setting. Writing puts out the texts it is
 * given together with a closing time line, and replaces the whole file.
 */
#include "core/stationsinstallningar.h"

#include "core/installningsfiler.h"
#include "core/session.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// A printer number: the characters read as a whole number, blanks and the line's carriage return
// ignored; anything else keeps the value the setting had.
void lasNummer(const QString& varde, int& mal) {
    bool ok = false;
    const int n = varde.trimmed().toInt(&ok);
    if (ok) mal = n;
}

// The keys of two characters, in the order the file writes them.
struct Skrivarnyckel {
    const char16_t* nyckel;
    int Stationsinstallningar::*varde;
};
constexpr Skrivarnyckel skrivarnycklar[] = {
    {u"Invoice", &Stationsinstallningar::skrivarefaktura},
    {u"Standard", &Stationsinstallningar::skrivarestandard},
    {u"Pack", &Stationsinstallningar::skrivarepacksedel},
    {u"Delivery", &Stationsinstallningar::skrivarefoljesedel},
    {u"Bill", &Stationsinstallningar::skrivarerakning},
    {u"PostPak", &Stationsinstallningar::skrivarepostpak},
    {u"Reminder", &Stationsinstallningar::skrivarepaminnelse},
    {u"Wagespec", &Stationsinstallningar::skrivarelonespec},
    {u"Telefax", &Stationsinstallningar::skrivaretelefax},
    {u"Bestskr", &Stationsinstallningar::skrivarebestallning},
    {u"Timecard", &Stationsinstallningar::skrivaretidkort},
};

void lasRad(const QString& rad, Stationsinstallningar& st) {
    // The value is the two characters after the key and its separator: for "Invoice=12" the text
    // from position 8 gives 12, and "Invoice=123" is read as 12 too.
    for (const auto& k : skrivarnycklar) {
        const QString nyckel = QString::fromUtf16(k.nyckel);
        if (borjarMedNyckel(rad, nyckel)) {
            lasNummer(rad.mid(nyckel.size() + 1, 2), st.*k.varde);
            return;
        }
    }
    // True means that the line belonged to this key, which ends the chain of tests below; on false
    // the setting is untouched.
    const auto text = [&](const QString& nyckel, int antal, QString& mal) {
        if (!borjarMedNyckel(rad, nyckel)) return false;
        mal = nyckelvarde(rad, nyckel, antal);
        return true;
    };
    // Keys read this way take up to 20 characters instead of two; text that is not a whole number
    // still counts as a match but leaves the setting alone.
    const auto nummer = [&](const QString& nyckel, int& mal) {
        if (!borjarMedNyckel(rad, nyckel)) return false;
        lasNummer(nyckelvarde(rad, nyckel, 20), mal);
        return true;
    };
    if (text(QStringLiteral("DefaultRef"), 20, st.standardref)) return;
    if (text(QStringLiteral("DefaultDoc"), 20, st.standarddokument)) return;
    if (text(QStringLiteral("StationType"), 20, st.stationstyp)) return;
    // The key has no value: the line's presence alone switches the flag on.
    if (borjarMedNyckel(rad, QStringLiteral("Kvittorems"))) {
        st.harkvittorems = 1;
        return;
    }
    if (nummer(QStringLiteral("Fraktsedel"), st.skrivarefraktsedel)) return;
    if (nummer(QStringLiteral("Kolliadress"), st.skrivarekolliadress)) return;
    if (nummer(QStringLiteral("Farliggods"), st.skrivarefarliggods)) return;
    if (text(QStringLiteral("Stdmoms"), 1, st.standardmomskod)) return;
    if (text(QStringLiteral("Databasename"), 20, st.databasnamn)) return;
    if (text(QStringLiteral("Offert"), 2, st.skrivareoffert)) return;
    // The last key needs no test of the result, and a line that fits no key is passed over.
    text(QStringLiteral("StationsID"), 20, st.stationsbeteckning);
}

} // namespace

QString stationsfilvag(const QString& programkatalog, const QString& klientid) {
    return programkatalog + QLatin1Char('/') + klientid + QStringLiteral(".cfg");
}

QString standardmomskodFor(const QString& programkatalog, const QString& klientid, const QString& halls) {
    // Without a company id there is no file to look for, so the held value stands. For a company
    // the file's existence decides, not whether it has a Stdmoms line.
    if (klientid.isEmpty() || QFileInfo::exists(stationsfilvag(programkatalog, klientid))) return halls;
    return QString::fromUtf16(nyStationsMomskod);
}

void lasstationcfg(const QString& filvag, Stationsinstallningar& st) {
    // A file can leave these two out to say "off" or "none", so values from an earlier read must
    // not survive into this one.
    st.harkvittorems = 0;
    st.stationstyp.clear();
    // The file is a few dozen lines; what lies beyond 10000 characters is not settings.
    if (const auto rader = lasTextrader(filvag, 10000)) {
        for (const QString& rad : *rader)
            lasRad(rad, st);
    }
    // Pending events are handled before the return, so other code of the program can run inside
    // this call, after the settings are filled in.
    QCoreApplication::processEvents();
}

void lasstationcfg(Session& s) {
    // The session gives the path and also receives the values, so programkatalog and klientid must
    // be set first.
    lasstationcfg(stationsfilvag(s.programkatalog, s.klientid), s);
}

QStringList stationsfilrader(const Stationsfiltexter& t) {
    QStringList r{
        QStringLiteral("Invoice=") + t.faktura,
        QStringLiteral("Standard=") + t.standard,
        QStringLiteral("Pack=") + t.packsedel,
        QStringLiteral("Delivery=") + t.foljesedel,
        QStringLiteral("Bill=") + t.rakning,
        QStringLiteral("PostPak=") + t.postpak,
        QStringLiteral("Reminder=") + t.paminnelse,
        QStringLiteral("Wagespec=") + t.lonespec,
        QStringLiteral("Telefax=") + t.telefax,
        QStringLiteral("Bestskr=") + t.bestallning,
        QStringLiteral("Timecard=") + t.tidkort,
        QStringLiteral("Language=") + QString::number(t.sprakindex),
        QStringLiteral("DefaultRef=") + t.standardref,
    };
    // With no line for it, a later read leaves standarddokument as it was.
    if (!t.standarddokument.isEmpty()) r.append(QStringLiteral("DefaultDoc=") + t.standarddokument);
    // A setting that is off keeps its place in the file as a line starting with "Rem ", so the key
    // no longer stands first.
    r.append(t.butik ? QStringLiteral("StationType=Butik") : QStringLiteral("Rem StationType=Butik"));
    r.append(t.kvittorems ? QStringLiteral("Kvittorems") : QStringLiteral("Rem Kvittorems"));
    r.append(QStringLiteral("Fraktsedel=") + t.fraktsedel);
    r.append(QStringLiteral("Kolliadress=") + t.kolliadress);
    r.append(QStringLiteral("Farliggods=") + t.farliggods);
    r.append(QStringLiteral("Stdmoms=") + t.stdmoms);
    r.append(QStringLiteral("Databasename=") + t.databasnamn);
    r.append(QStringLiteral("Offert=") + t.offert);
    r.append(QStringLiteral("StationsID=") + t.stationsid);
    r.append(sparadTid());
    return r;
}

bool skrivstationcfg(const QString& filvag, const Stationsfiltexter& t) {
    return skrivTextrader(filvag, stationsfilrader(t));
}
