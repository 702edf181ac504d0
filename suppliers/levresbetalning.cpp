/*
 * Checks the marked rows of a payment listing, writes the giro file for the bank and moves each
 * paid invoice from Levres to Levresarkiv together with two booking-order lines. The steps hold no
 * state in common; what they pass on is the session, the row list and the Betalfil that tells
 * tabortbetalfil which file to take back. The check comes before the file, and the file before the
 * booking. Since other workstations work in the same ledger, betalalevres compares the row with
 * the list once more inside its own transaction. Faults come back as texts for the user, not as
 * exceptions.
 */
#include "suppliers/levresbetalning.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/installation.h"
#include "core/konton.h"
#include "core/talformat.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString levresbet = u"Levresbet"_s;

// Trims before comparing and ignores case, so "" and " sek " count as kronor while "EUR" does not.
bool iKronor(const QString& valuta) {
    const QString v = valuta.trimmed();
    return v.isEmpty() || v.compare(u"SEK"_s, Qt::CaseInsensitive) == 0;
}

QString beloppstext(Money m) {
    return formatera(m, u"Standard");
}

// The rows a payment takes, in the list's order.
QList<Levresrad> markerade(const QList<Levresrad>& rader) {
    QList<Levresrad> m;
    for (const Levresrad& r : rader)
        if (arMarkerad(r.status)) m.append(r);
    return m;
}

// Whatever is not Bankgiro is built as a postal giro file, so a caller has to keep Manuell away,
// as kontrollerabetalning does before its last step.
Betalfildata betalfildata(const Session& s, Betalsatt b, const QList<Levresrad>& rader) {
    if (b == Betalsatt::Bankgiro)
        return bankgirofil({s.ftgbankgiro, s.ftgtelebankgiro2 == 1, s.arbetsdatum}, rader);
    return postgirofil({s.ftgpostgiro, s.ftggirolinknr, s.ftgfirmanamn, s.arbetsdatum}, rader);
}

// Has no final full stop because kontrollerabetalning adds one itself; betalalevres returns the
// text as it stands. The same goes for flerGanger and annatBelopp.
const QString ejOppen = u"finns inte längre bland de obetalda fakturorna (betald eller justerad vid en annan "
                        u"arbetsplats)"_s;
QString flerGanger(int n) {
    return u"finns %1 gånger bland de obetalda fakturorna under samma levresnummer; rätta det innan den betalas"_s
        .arg(n);
}
QString annatBelopp(Money reskontra, Money listan) {
    return u"beloppet är %1 i reskontran men %2 i listan; gör urvalet igen"_s.arg(beloppstext(reskontra),
                                                                                  beloppstext(listan));
}

} // namespace

std::optional<Betalsatt> betalsatt(Levresurval u) {
    switch (u) {
    case Levresurval::Bankgiro:
        return Betalsatt::Bankgiro;
    case Levresurval::Postgiro:
        return Betalsatt::Postgiro;
    case Levresurval::Manuell:
        return Betalsatt::Manuell;
    default:
        return std::nullopt;
    }
}

QString betalkonto(const Session& s, Betalsatt b) {
    return b == Betalsatt::Postgiro ? stdkonto::postgiro : stdkonto::bankkonto(s.ftgbankkonteringsnr);
}

QStringList kontrollerabetalning(const Session& s, Betalsatt b, const QList<Levresrad>& rader) {
    QStringList fel;
    // The booking-order queue keeps its account as a small whole number; an account it cannot take would
    // stop every invoice after the approval, with the payment file already made.
    const QString konto = betalkonto(s, b);
    bool heltal = false;
    const int k = konto.toInt(&heltal);
    // toInt ignores surrounding blanks, so the comparison with the trimmed text is what refuses
    // "1940 ". "1940" passes; "", "0", "19A0" and "40000" do not.
    if (!heltal || k <= 0 || k > 32767 || konto.trimmed() != konto)
        fel << u"Betalkontot \"%1\" kan inte bokföras: ett kontonummer är ett heltal upp till 32767. Rätta "
               u"bankkontot i företagets grunddata."_s.arg(konto);

    const QList<Levresrad> m = markerade(rader);
    // Faults are collected rather than stopping at the first, so the user can correct them all at
    // once; one row may give both a currency fault and a ledger fault. Only a failed read ends the
    // loop early.
    for (const Levresrad& r : m) {
        if (b != Betalsatt::Manuell && !iKronor(r.valuta))
            fel << u"%1: fakturan är i %2; bara fakturor i SEK kan betalas med bankgiro eller postgiro."_s
                       .arg(radnamn(r), r.valuta.trimmed());
        // The invoice is found by its ledger number alone. No row means it is gone, several mean
        // that a payment by number would take them all, and a single row must still carry the
        // listed amount: 500 in the list against 450 in the ledger is a fault.
        const Resultat l =
            serverlasning(s, u"SELECT Fakturabelopp FROM Levres WHERE clientid = ? AND Levresnr = ?"_s,
                          {s.klientid, r.levresnummer});
        if (!l.ok()) {
            fel << u"Leverantörsreskontran kunde inte läsas: "_s + meddelandetext(l.dbfel());
            return fel;
        }
        if (l.tom())
            fel << radnamn(r) + u": "_s + ejOppen + u'.';
        else if (l.antal() > 1)
            fel << radnamn(r) + u": "_s + flerGanger(l.antal()) + u'.';
        else if (l.belopp(0, u"Fakturabelopp"_s) != r.belopp)
            fel << radnamn(r) + u": "_s + annatBelopp(l.belopp(0, u"Fakturabelopp"_s), r.belopp) + u'.';
    }
    // The file content is built here only for its faults and then dropped. skrivbetalfil builds it
    // with the same function, so a value that does not fit is reported before anything is written.
    if (b != Betalsatt::Manuell) fel += betalfildata(s, b, m).fel;
    return fel;
}

QString betalfilnamn(Betalsatt b) {
    switch (b) {
    case Betalsatt::Bankgiro:
        return u"BGCDATA.LBS"_s;
    case Betalsatt::Postgiro:
        return u"FAKTURA.BET"_s;
    case Betalsatt::Manuell:
        break;
    }
    // Manuell ends up here with an empty name, which must not be joined to a folder: the path
    // would then be the folder itself.
    return {};
}

bool betalfilmapp(const Session& s, QString& mapp, QString& fel) {
    // No folder of its own by default: the bank's programs look for the files in the program folder.
    return utmapp(s, u"mapp.betalfiler"_s, QString(), mapp, fel);
}

namespace {

QString vantar(const QString& filvag) {
    return u"Betalfilen %1 från en tidigare betalning ligger kvar och har inte hämtats av banken. Den "
           u"ersätts inte: skicka den till banken, eller ta bort den om den inte ska skickas, och gör sedan "
           u"betalningen igen. Ingenting har betalats."_s.arg(QDir::toNativeSeparators(filvag));
}

// Puts the complete temporary file in place under its name in one step, failing when the name is taken.
// A file system without hard links gets the file written under its name directly, still never over
// another.
bool laggPaPlats(QTemporaryFile& tmp, const QByteArray& data, const QString& mal, int& felkod) {
    const QByteArray t = QFile::encodeName(tmp.fileName()), m = QFile::encodeName(mal);
    // link fails with EEXIST when the name is taken, whereas a rename would replace the waiting
    // file. After success the file has two names, and it lives on under mal when the temporary one
    // is removed.
    if (::link(t.constData(), m.constData()) == 0) return true;
    felkod = errno;
    // EPERM, ENOTSUP and EXDEV say that a hard link cannot be made here, so writing directly is
    // worth trying. Any other error, such as a full disk or a denied folder, goes back to the
    // caller in felkod.
    if (felkod == EEXIST || (felkod != EPERM && felkod != ENOTSUP && felkod != EXDEV)) return false;
    // O_EXCL keeps the promise of the link: if the name has appeared since, open fails with EEXIST
    // and the caller reports a waiting file. Mode 0600 gives the file to its owner only, like the
    // temporary one.
    const int fd = ::open(m.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        felkod = errno;
        return false;
    }
    qsizetype skrivet = 0;
    // write may take fewer bytes than asked for, so the loop goes on from skrivet and repeats a
    // call broken off by a signal. Any other stop leaves skrivet short of the size, which makes ok
    // false below.
    while (skrivet < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + skrivet, size_t(data.size() - skrivet));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        skrivet += n;
    }
    const bool ok = skrivet == data.size() && ::fsync(fd) == 0;
    // errno is saved before close and unlink, which may both overwrite it.
    felkod = ok ? 0 : errno;
    ::close(fd);
    // O_EXCL means that this call created the file, so removing it takes nothing from another run.
    // Left behind, the half file would look like a payment waiting for the bank.
    if (!ok) ::unlink(m.constData());
    return ok;
}

// Which file lies under f.filvag: false (errno set) when none can be read.
bool identitet(Betalfil& f) {
    struct stat st {};
    if (::stat(QFile::encodeName(f.filvag).constData(), &st) != 0) return false;
    f.enhet = quint64(st.st_dev);
    f.inod = quint64(st.st_ino);
    // Seconds and nanoseconds are joined into one number: 5 s and 20 ns become 5000000020.
    f.andrad = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    f.storlek = qint64(st.st_size);
    return true;
}

} // namespace

QString vantandebetalfil(const Session& s, Betalsatt b) {
    if (b == Betalsatt::Manuell) return {};
    QString mapp, fel;
    if (!betalfilmapp(s, mapp, fel)) return {}; // the write tells why
    const QString filvag = QDir(mapp).filePath(betalfilnamn(b));
    return QFileInfo::exists(filvag) ? vantar(filvag) : QString();
}

Betalfil skrivbetalfil(const Session& s, Betalsatt b, const QList<Levresrad>& rader, QString& fel) {
    fel.clear();
    if (markerade(rader).isEmpty()) return {};
    const Betalfildata d = betalfildata(s, b, rader);
    if (!d.ok()) {
        fel = u"Betalfilen kan inte skrivas. Ingenting har betalats.\n\n"_s + d.fel.join(u'\n');
        return {};
    }
    QString mapp;
    if (!betalfilmapp(s, mapp, fel)) {
        fel = u"Betalfilen kan inte skrivas. Ingenting har betalats.\n\n"_s + fel;
        return {};
    }
    const QString mal = QDir(mapp).filePath(betalfilnamn(b));
    // Gives the user the message before any work is done. It is not the guard itself: a file may
    // appear after this test, and laggPaPlats then refuses the name.
    if (QFileInfo::exists(mal)) {
        fel = vantar(mal);
        return {};
    }
    // Written whole under a temporary name (made owner-only) and put in place in one step, so the bank never
    // gets half a file and two runs never write over each other.
    QTemporaryFile tmp(QDir(mapp).filePath(u"."_s + betalfilnamn(b) + u"-XXXXXX"_s));
    // Each return after this point leaves the temporary file to the destructor of tmp, which
    // removes its temporary name.
    const auto misslyckat = [&](const QString& orsak) {
        fel = u"Betalfilen %1 kunde inte skrivas: %2. Ingenting har betalats."_s.arg(
            QDir::toNativeSeparators(mal), orsak);
        return Betalfil{};
    };
    // The order matters: the mode is set before the first byte is written, Qt's buffer is flushed
    // before fsync, and the data are on disk before laggPaPlats gives them the name the bank looks
    // for.
    if (!tmp.open() || ::fchmod(tmp.handle(), 0600) != 0 || tmp.write(d.data) != d.data.size() ||
        !tmp.flush() || ::fsync(tmp.handle()) != 0)
        return misslyckat(tmp.errorString());
    int felkod = 0;
    if (!laggPaPlats(tmp, d.data, mal, felkod)) {
        if (felkod == EEXIST) {
            fel = vantar(mal);
            return {};
        }
        return misslyckat(QString::fromLocal8Bit(std::strerror(felkod)));
    }
    // The identity is read from the final path, not from tmp, because the direct write in
    // laggPaPlats makes a separate file with its own inode. Removing the temporary name afterwards
    // changes neither inode, modification time nor size, so the identity holds.
    Betalfil skriven{mal};
    if (!identitet(skriven)) return misslyckat(QString::fromLocal8Bit(std::strerror(errno)));
    return skriven;
}

bool tabortbetalfil(const Betalfil& f) {
    if (!f.skriven()) return true;
    Betalfil nu{f.filvag};
    if (!identitet(nu)) return errno == ENOENT; // taken by the bank meanwhile
    // Another run's file under the same name by now: not this run's to remove.
    if (nu.enhet != f.enhet || nu.inod != f.inod || nu.andrad != f.andrad || nu.storlek != f.storlek)
        return true;
    // A file that vanishes between the comparison and unlink is gone as wanted, so ENOENT counts
    // as success here too.
    return ::unlink(QFile::encodeName(f.filvag).constData()) == 0 || errno == ENOENT;
}

// A manual payment matches none of the branches: notis stays empty, mapp is not used, and the text
// is the question alone after a line break.
QString godkannandefraga(Betalsatt b, const QString& mapp, bool filskriven) {
    QString notis;
    const QString folder = QDir::toNativeSeparators(mapp);
    if (b != Betalsatt::Manuell && !filskriven)
        notis = u"Ingen faktura är markerad för betalning, så ingen betalfil har skrivits."_s;
    else if (b == Betalsatt::Bankgiro)
        notis = u"En bankgiro betalfil som heter 'BGCDATA.LBS' har lagts i mappen "_s + folder;
    else if (b == Betalsatt::Postgiro)
        notis = u"En postgiro betalfil som heter 'FAKTURA.BET' har lagts i mappen "_s + folder;
    return notis + u"\nGodkänns betalningen ?"_s;
}

// Every return before t.commit() gives up the payment, the deletion included, so no check may be
// moved after the commit.
QString betalalevres(const Session& s, const QString& konto, const Levresrad& r) {
    try {
        Transaktion t(s);
        // Taken out first: of two workstations paying the same invoice, only the first finds it here.
        const Resultat rad =
            serverskrivningMedSvar(s, u"DELETE FROM Levres WHERE clientid = ? AND Levresnr = ? RETURNING *"_s,
                                   {s.klientid, r.levresnummer});
        if (rad.tom()) return ejOppen;
        // RETURNING hands back the deleted rows, so the count is known only after the deletion;
        // with two rows under one number, neither is paid.
        if (rad.antal() > 1) return flerGanger(rad.antal());
        const Money belopp = rad.belopp(0, u"Fakturabelopp"_s);
        if (belopp != r.belopp) return annatBelopp(belopp, r.belopp);

        // Text columns carried over to the archive unchanged. Komment and Status of the open
        // invoice are not among them, and the amounts are added separately as Money.
        static const char16_t* const texter[] = {
            u"Levresnr",      u"Fakturanr",  u"Fakturadatum", u"Forfallodatum", u"Levnamn",    u"Adress1",
            u"Adress2",       u"Postnummer", u"Ort",          u"Land",          u"Telefon",    u"Telefax",
            u"Kontaktperson", u"postgiro",   u"bankgiro",     u"bankkonto",     u"Vartkundnr", u"Valuta"};
        // Values are bound by position, so kolumner and varden must grow in step; a column added
        // to one needs its value at the same place in the other.
        QStringList kolumner{u"clientid"_s, u"Betdatum"_s};
        Parametrar varden{s.klientid, s.arbetsdatum};
        for (const char16_t* k : texter) {
            kolumner << QString::fromUtf16(k);
            varden << rad.text(0, QString::fromUtf16(k));
        }
        kolumner << u"Fakturabelopp"_s << u"Orgbelopp"_s;
        varden << QVariant::fromValue(belopp) << QVariant::fromValue(rad.belopp(0, u"Orgbelopp"_s));
        serverskrivning(s, insattningssats(u"Levresarkiv"_s, kolumner), varden);

        // Paying credits the payment account and debits the supplier debt; a credit note turns both.
        skapabokorder(s, levresbet, s.arbetsdatum, konto, r.levnamn, -r.belopp, {}, r.fakturanummer);
        // The two lines cancel out: an invoice of 1000 gives -1000 on konto and 1000 here, a
        // credit note of -200 gives 200 and -200.
        skapabokorder(s, levresbet, s.arbetsdatum, stdkonto::leverantorsskuld, r.levnamn, r.belopp, {},
                      r.fakturanummer);
        t.commit();
    } catch (const DbFel& f) {
        // Turning the database error into a text lets betalamarkerade go on with the next invoice.
        return meddelandetext(f);
    }
    return {};
}

QStringList betalamarkerade(const Session& s, Betalsatt b, const QList<Levresrad>& rader) {
    const QString konto = betalkonto(s, b);
    QStringList ej;
    // Each row has its own transaction, so a failure undoes nothing already paid: if the second of
    // three fails, the first and third stay booked and ej holds one text.
    for (const Levresrad& r : markerade(rader))
        if (const QString fel = betalalevres(s, konto, r); !fel.isEmpty()) ej << radnamn(r) + u": "_s + fel;
    return ej;
}

// Goes to the local work table levres, not to the server's Levres, whose name differs only in
// case.
void tomlevres(const Session& s) {
    lokalskrivning(s, u"DELETE FROM levres"_s);
}
