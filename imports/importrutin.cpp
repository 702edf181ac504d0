/*
 * Keeps import routines in a local database file, one row of Importspec per routine, and moves
 * them to and from Importrutin. The array kolumner drives the whole exchange: the same entries
 * make the table, fill a routine from a row and give the values a save writes, so a field is added
 * in one place. Every access goes through filvag, which makes the file if needed, and routines are
 * found by name through rutinrad. Presets and the lists of choices are built in code, and group
 * discounts are read from a second table, Grundprisreg.
 */
#include "imports/importrutin.h"

#include "core/falt.h"
#include "core/taltext.h"
#include "core/foretagsfil.h"
#include "core/programkatalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// How a column is loaded into its control and saved from it.
enum class Slag {
    Text,            // the stored text; no value gives the empty text
    Tal,             // the stored number as text; no value gives "0"
    Flagga,          // a check box from a number 0/1
    SomLagradText,   // the stored value; no value keeps the control as it was
    SomLagradTal,    // the same for a number column
    SomLagradFlagga, // the same for a check box
    Bearbetningstyp, // the truth value of "Prisuppdatering"
};

// Ties a column to the member it fills, reached through a function that gives a reference to it.
// An entry has either text or flagga set, and the other is null; prisuppdatering has neither, so
// code that walks the array must handle Slag::Bearbetningstyp before it calls text.
struct Kolumnfalt {
    QStringView kolumn;
    Slag slag;
    QString& (*text)(Importrutin&);
    bool& (*flagga)(Importrutin&);
};

// The 60 columns of Importspec in the order a load reads them.
const Kolumnfalt kolumner[] = {
    {u"rutinnamn", Slag::SomLagradText, [](Importrutin& r) -> QString& { return r.rutinnamn; }, nullptr},
    {u"filnamn", Slag::SomLagradText, [](Importrutin& r) -> QString& { return r.filnamn; }, nullptr},
    {u"prodnrst", Slag::SomLagradTal, [](Importrutin& r) -> QString& { return r.pdnst; }, nullptr},
    {u"prodnrl", Slag::SomLagradTal, [](Importrutin& r) -> QString& { return r.pdnl; }, nullptr},
    {u"prodnamnst", Slag::SomLagradTal, [](Importrutin& r) -> QString& { return r.pdnamnst; }, nullptr},
    {u"prodnamnl", Slag::SomLagradTal, [](Importrutin& r) -> QString& { return r.pdnamnl; }, nullptr},
    {u"enhetst", Slag::Tal, [](Importrutin& r) -> QString& { return r.enhetst; }, nullptr},
    {u"enhetl", Slag::Tal, [](Importrutin& r) -> QString& { return r.enhetl; }, nullptr},
    {u"gprisst", Slag::Tal, [](Importrutin& r) -> QString& { return r.gprisst; }, nullptr},
    {u"gprisl", Slag::Tal, [](Importrutin& r) -> QString& { return r.gprisl; }, nullptr},
    {u"inprisst", Slag::Tal, [](Importrutin& r) -> QString& { return r.inprst; }, nullptr},
    {u"inprisl", Slag::Tal, [](Importrutin& r) -> QString& { return r.inprl; }, nullptr},
    {u"prisfaktst", Slag::Tal, [](Importrutin& r) -> QString& { return r.prisfaktst; }, nullptr},
    {u"prisfaktl", Slag::Tal, [](Importrutin& r) -> QString& { return r.prisfaktl; }, nullptr},
    {u"antist", Slag::Tal, [](Importrutin& r) -> QString& { return r.antist; }, nullptr},
    {u"antil", Slag::Tal, [](Importrutin& r) -> QString& { return r.antil; }, nullptr},
    {u"prgruppst", Slag::Tal, [](Importrutin& r) -> QString& { return r.prgruppst; }, nullptr},
    {u"prgruppl", Slag::Tal, [](Importrutin& r) -> QString& { return r.prgruppl; }, nullptr},
    {u"eanst", Slag::Tal, [](Importrutin& r) -> QString& { return r.eanst; }, nullptr},
    {u"eanl", Slag::Tal, [](Importrutin& r) -> QString& { return r.eanl; }, nullptr},
    {u"utpris1st", Slag::Tal, [](Importrutin& r) -> QString& { return r.utpris1st; }, nullptr},
    {u"utprisl", Slag::Tal, [](Importrutin& r) -> QString& { return r.utpris1l; }, nullptr},
    {u"prisore", Slag::Flagga, nullptr, [](Importrutin& r) -> bool& { return r.prisore; }},
    {u"momspris", Slag::Flagga, nullptr, [](Importrutin& r) -> bool& { return r.momspris; }},
    {u"prisfaktorcombo", Slag::Text, [](Importrutin& r) -> QString& { return r.prisfaktcombo; }, nullptr},
    {u"enhet", Slag::Text, [](Importrutin& r) -> QString& { return r.Enhet; }, nullptr},
    {u"anticombo", Slag::Text, [](Importrutin& r) -> QString& { return r.anticombo; }, nullptr},
    {u"kontocombo", Slag::Text, [](Importrutin& r) -> QString& { return r.kontocombo; }, nullptr},
    {u"inpriscombo", Slag::Text, [](Importrutin& r) -> QString& { return r.inpriscombo; }, nullptr},
    {u"pris1combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[1]; }, nullptr},
    {u"pris2combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[2]; }, nullptr},
    {u"pris3combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[3]; }, nullptr},
    {u"pris4combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[4]; }, nullptr},
    {u"pris5combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[5]; }, nullptr},
    {u"pris6combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[6]; }, nullptr},
    {u"pris7combo", Slag::Text, [](Importrutin& r) -> QString& { return r.priscombo[7]; }, nullptr},
    {u"teckn1", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[1]; }, nullptr},
    {u"teckn2", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[2]; }, nullptr},
    {u"teckn3", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[3]; }, nullptr},
    {u"teckn4", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[4]; }, nullptr},
    {u"teckn5", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[5]; }, nullptr},
    {u"teckn6", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[6]; }, nullptr},
    {u"teckn7", Slag::Tal, [](Importrutin& r) -> QString& { return r.Teckningsgrad[7]; }, nullptr},
    {u"enhetscombo", Slag::Text, [](Importrutin& r) -> QString& { return r.enhetscombo; }, nullptr},
    {u"prodgruppcombo", Slag::Text, [](Importrutin& r) -> QString& { return r.prodgrcombo; }, nullptr},
    {u"leverantör", Slag::Text, [](Importrutin& r) -> QString& { return r.Leverantor; }, nullptr},
    {u"rabb2", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[2]; }, nullptr},
    {u"rabb3", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[3]; }, nullptr},
    {u"rabb4", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[4]; }, nullptr},
    {u"rabb5", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[5]; }, nullptr},
    {u"rabb6", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[6]; }, nullptr},
    {u"rabb7", Slag::Tal, [](Importrutin& r) -> QString& { return r.rabb[7]; }, nullptr},
    {u"prisuppdatering", Slag::Bearbetningstyp, nullptr, nullptr},
    {u"prisfakt", Slag::Tal, [](Importrutin& r) -> QString& { return r.Prisfaktor; }, nullptr},
    {u"grundrab", Slag::Tal, [](Importrutin& r) -> QString& { return r.Grundrab; }, nullptr},
    {u"prefix", Slag::Text, [](Importrutin& r) -> QString& { return r.prefix; }, nullptr},
    {u"konto", Slag::Text, [](Importrutin& r) -> QString& { return r.Konto; }, nullptr},
    {u"prodgrupp", Slag::Text, [](Importrutin& r) -> QString& { return r.Prodgrl; }, nullptr},
    {u"prisfaktoroption", Slag::SomLagradFlagga, nullptr,
     [](Importrutin& r) -> bool& { return r.prisfaktoroption; }},
    {u"grupprefix", Slag::SomLagradText, [](Importrutin& r) -> QString& { return r.grupprefix; }, nullptr},
};

// Flags and Bearbetningstyp are numbers in the file too but give false here, since they have no
// box text to be read as a number.
bool arTalkolumn(Slag s) {
    return s == Slag::Tal || s == Slag::SomLagradTal;
}

// The routine file's two tables as the program makes them where the file lacks them.
QList<Filtabell> rutintabeller() {
    // The columns follow the order of kolumner, and each kind that is not text becomes REAL, flags
    // included: prodnrst gives "prodnrst" REAL and filnamn gives "filnamn" TEXT.
    Filtabell spec{u"Importspec"_s, {}, {{u"Rutinnamn index"_s, u"rutinnamn"_s}}};
    for (const Kolumnfalt& k : kolumner)
        spec.kolumner << u"\"%1\" %2"_s.arg(
            k.kolumn.toString(),
            k.slag == Slag::Text || k.slag == Slag::SomLagradText ? u"TEXT"_s : u"REAL"_s);
    const Filtabell grupper{u"Grundprisreg"_s,
                            {u"rutinnamn TEXT"_s, u"prodgrupp TEXT"_s, u"grundrab REAL"_s},
                            {{u"Prodgrupp Index"_s, u"rutinnamn, prodgrupp"_s}}};
    return {spec, grupper};
}

// A box's text as the number a save stores: an empty text or a single blank is 0.
std::optional<double> boxtal(const QString& text) {
    // The single blank is let through because nyImportrutin puts one in Teckningsgrad[1], a number
    // column. Other text goes to lasTal, and what it rejects gives no value instead of 0, so that
    // a save can stop and name the box.
    if (text.isEmpty() || text == u" "_s) return 0.0;
    double d = 0;
    if (!lasTal(text, d)) return std::nullopt;
    return d;
}

const int vantetid = 2000;

// The routine file, made with its tables when it is missing; empty, with the reason in fel, when it cannot
// be had.
QString filvag(const Session& s, QString* fel = nullptr) {
    // An empty path means that the database name gave no usable file name, and skapaLokalfil is
    // then not called. Callers that pass no fel learn only that there is no file.
    const QString fil = foretagsfilvag(s);
    QString orsak = fil.isEmpty() ? ogiltigtDatabasnamn(s.databasnamn) : skapaLokalfil(fil, rutintabeller());
    if (orsak.isEmpty()) return fil;
    if (fel) *fel = orsak;
    return {};
}

QString citerad(QStringView namn) {
    // A quotation mark inside the name is not doubled, so this suits only fixed names such as
    // those in kolumner.
    return u'"' + namn.toString() + u'"';
}

// The rowid of the routine of that name, letter case ignored; -1 when there is none. The table is small,
// and comparing here folds å, ä and ö too.
qint64 rutinrad(QSqlDatabase& db, const QString& namn, QString* fel = nullptr) {
    // A failed read gives -1 just as a missing routine does. A caller that inserts on -1 must
    // therefore pass fel and look at it first, or a read error would lead to a second row for the
    // same name. Among rows with equal names the lowest rowid wins.
    QSqlQuery q(db);
    if (!q.exec(u"SELECT rowid, rutinnamn FROM Importspec ORDER BY rowid"_s)) {
        if (fel) *fel = q.lastError().text();
        return -1;
    }
    while (q.next())
        if (q.value(1).toString().compare(namn, Qt::CaseInsensitive) == 0) return q.value(0).toLongLong();
    return -1;
}

} // namespace

QStringList inpriskallor() {
    // The chosen text itself is what a routine stores, so rewording an entry leaves saved routines
    // holding the old text. The order matters as well, since nyImportrutin takes the first entry
    // as its preset.
    return {u"Från fil"_s, u"Från rabattreg."_s, u"Gr.pris-rabatt"_s, u"FörgåendeGr.Rabatt"_s};
}
QStringList faltkallor() {
    return {u"Från fil"_s, u"Från rutan"_s, u"Oförändrad"_s};
}
QStringList kontokallor() {
    return {u"Från rutan"_s, u"Oförändrad"_s};
}
QStringList pris1kallor() {
    return {u"Från fil"_s, u"Från tg rutan"_s, u"Oförändrad tg"_s};
}
QStringList pris2till6kallor() {
    return {u"Från tg rutan"_s, u"Från rb rutan"_s, u"Från tg/rb"_s, u"Oförändrad tg"_s, u"0"_s};
}
QStringList pris7kallor() {
    // Built on the list for prices 2 to 6, so a choice added there turns up here too.
    return pris2till6kallor() << u"Grundpris"_s;
}

Importrutin nyImportrutin() {
    Importrutin r;
    r.inpriscombo = inpriskallor().first();
    r.prisfaktcombo = r.enhetscombo = r.prodgrcombo = r.anticombo = u"Från fil"_s;
    r.kontocombo = u"Från rutan"_s;
    r.priscombo[1] = u"Från fil"_s;
    for (int i = 2; i <= 7; ++i)
        r.priscombo[i] = u"Från tg rutan"_s;
    // These hold a blank, not an empty text. The two prefixes are stored as that blank, while
    // Teckningsgrad[1] is saved as the number 0 and so does not come back as a blank.
    r.prefix = r.grupprefix = r.Teckningsgrad[1] = u" "_s;
    return r;
}

// Overwrites only the members named here; the others, such as the purchase price position,
// momspris and the rabb values, keep what r held. Call it on a routine from nyImportrutin to get
// the same result each time.
void kabrinPriser(Importrutin& r) {
    r.filnamn = u"pcpris.asc"_s;
    r.rutinnamn = u"Kabrin priser"_s;
    // The positions count from 1 and each field starts where the one before ends: 1 plus length 8
    // gives 9, 9 plus 30 gives 39, then 42 and 46, and the last field covers 46 to 52. A changed
    // length moves each start after it.
    r.pdnst = u"1"_s;
    r.pdnl = u"8"_s;
    r.pdnamnst = u"9"_s;
    r.pdnamnl = u"30"_s;
    r.enhetst = u"39"_s;
    r.enhetl = u"3"_s;
    r.prgruppst = u"42"_s;
    r.prgruppl = u"4"_s;
    r.gprisst = u"46"_s;
    r.gprisl = u"7"_s;
    r.prisore = true;
    r.prisfaktcombo = r.anticombo = r.kontocombo = u"Från rutan"_s;
    for (int i = 1; i <= 3; ++i)
        r.priscombo[i] = u"Från tg rutan"_s;
    r.Teckningsgrad[1] = u"30"_s;
    r.Teckningsgrad[2] = u"25"_s;
    r.Teckningsgrad[3] = u"20"_s;
    // Prices 4 to 7 take the choice "0" and an empty box. A save turns the empty box into the
    // number 0, so after a load it shows that number and is no longer empty.
    for (int i = 4; i <= 7; ++i) {
        r.priscombo[i] = u"0"_s;
        r.Teckningsgrad[i].clear();
    }
    r.Leverantor = u"Kabrin"_s;
}

QStringList listaImportrutiner(const Session& s) {
    QStringList namn;
    const QString fil = filvag(s);
    if (fil.isEmpty()) return namn;
    Filanslutning f(fil, false, vantetid);
    QSqlQuery q(f.db());
    // Rowid order puts the routines in the order of their rows, not by name, and at most 201 are
    // given. A failed query gives an empty list, which the caller cannot tell from a file without
    // routines.
    if (!q.exec(u"SELECT rutinnamn FROM Importspec ORDER BY rowid LIMIT 201"_s)) return namn;
    while (q.next())
        namn.append(faltText(q.value(0)));
    return namn;
}

// Gives false for an empty name, an unknown routine or a file that cannot be had or read, and r is
// then untouched. The values are gathered in a copy that replaces r only at the end.
bool laddaImportrutin(const Session& s, const QString& namn, Importrutin& r) {
    if (namn.isEmpty()) return false;
    const QString fil = filvag(s);
    if (fil.isEmpty()) return false;
    Filanslutning f(fil, false, vantetid);
    const qint64 rad = rutinrad(f.db(), namn);
    if (rad < 0) return false;
    QSqlQuery q(f.db());
    // All columns are asked for by the star and then looked up by name, so an Importspec that
    // lacks some of them, or has them in another order, can still be read.
    q.prepare(u"SELECT * FROM Importspec WHERE rowid = ?"_s);
    q.addBindValue(rad);
    if (!q.exec() || !q.next()) return false;
    const QSqlRecord rec = q.record();
    Importrutin ny = r;
    for (const Kolumnfalt& k : kolumner) {
        // A column that the table lacks leaves its control as it was.
        const int i = rec.indexOf(k.kolumn.toString());
        if (i < 0) continue;
        const QVariant v = q.value(i);
        // SQLite lets a row hold text in a number column, so the value's own type decides. NULL
        // and the empty text are tomt; a stored 9.0 gives artal with tal 9; the text "abc" gives
        // neither. For text that is a number, lasTal has already filled tal, and the line after
        // this pair converts the rest.
        const bool tomt = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        double tal = 0;
        const bool artal = !tomt && (v.typeId() != QMetaType::QString || lasTal(v.toString(), tal));
        if (artal && v.typeId() != QMetaType::QString) tal = v.toDouble();
        switch (k.slag) {
        case Slag::Text:
            k.text(ny) = faltText(v);
            break;
        case Slag::Tal:
            // A stored text that is no number leaves the box as it was.
            if (tomt)
                k.text(ny) = u"0"_s;
            else if (artal)
                k.text(ny) = taltext(tal);
            break;
        case Slag::Flagga:
            // Any number but 0 ticks the box, so both 1 and -1 do. NULL unticks it here, while
            // SomLagradFlagga leaves it alone.
            k.flagga(ny) = artal && tal != 0;
            break;
        case Slag::SomLagradText:
            // Only NULL keeps the old text; a stored empty text replaces it.
            if (!v.isNull()) k.text(ny) = v.toString();
            break;
        case Slag::SomLagradTal:
            // Unlike Slag::Tal, a stored text that is no number is shown as it stands, and a
            // stored empty text empties the box.
            if (!v.isNull()) k.text(ny) = artal ? taltext(tal) : v.toString();
            break;
        case Slag::SomLagradFlagga:
            if (!v.isNull()) k.flagga(ny) = artal && tal != 0;
            break;
        case Slag::Bearbetningstyp:
            ny.bearbetning = artal && tal != 0 ? Bearbetning::Prisuppdatering : Bearbetning::Nyupplaggningar;
            break;
        }
    }
    r = ny;
    return true;
}

// Updates the row of the same name or inserts a new one. All values are checked and gathered
// before the file is opened, so a bad box stops the save without a transaction. A routine without
// a name counts as done and writes nothing.
Rutinfil sparaImportrutin(const Session& s, const Importrutin& r) {
    Rutinfil ut;
    if (r.rutinnamn.isEmpty()) {
        ut.ok = true;
        return ut;
    }
    // The functions in kolumner need a routine they may change, and r is const, so they are given
    // a copy.
    Importrutin varden = r;
    QStringList namn;
    QVariantList bundna;
    for (const Kolumnfalt& k : kolumner) {
        namn << citerad(k.kolumn);
        // The order of these branches matters: the last two call k.text, which is null for flags
        // and for prisuppdatering. Values are appended in step with namn, and that keeps each one
        // at its own column.
        if (k.flagga) {
            bundna << (k.flagga(varden) ? 1 : 0);
        } else if (k.slag == Slag::Bearbetningstyp) {
            bundna << (r.bearbetning == Bearbetning::Prisuppdatering ? 1 : 0);
        } else if (arTalkolumn(k.slag)) {
            const auto tal = boxtal(k.text(varden));
            if (!tal) {
                ut.fel = u"Rutinen sparades inte: \"%1\" i %2 är inget tal."_s.arg(k.text(varden),
                                                                                   k.kolumn.toString());
                return ut;
            }
            bundna << *tal;
        } else {
            bundna << k.text(varden);
        }
    }
    QString filfel;
    const QString fil = filvag(s, &filfel);
    if (fil.isEmpty()) {
        ut.fel = u"Rutinen sparades inte: %1"_s.arg(filfel);
        return ut;
    }
    Filanslutning f(fil, true, vantetid);
    QSqlDatabase& db = f.db();
    QSqlQuery q(db);
    // The query is finished first so that no statement is still active when the transaction is
    // rolled back. When BEGIN itself failed there is nothing to roll back, and the ROLLBACK's own
    // error is ignored.
    auto avbryt = [&](const QString& fel) {
        ut.fel = u"Rutinen sparades inte: %1"_s.arg(fel);
        q.finish();
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        return ut;
    };
    // The write lock is taken before the name is looked up. With a plain BEGIN, two workstations
    // could both find the name missing and both insert it.
    if (!q.exec(u"BEGIN IMMEDIATE"_s)) return avbryt(q.lastError().text());
    QString fel;
    const qint64 rad = rutinrad(db, r.rutinnamn, &fel);
    if (!fel.isEmpty()) return avbryt(fel);
    if (rad >= 0) {
        QStringList satt;
        for (const QString& n : namn)
            satt << n + u" = ?"_s;
        q.prepare(u"UPDATE Importspec SET %1 WHERE rowid = ?"_s.arg(satt.join(u", "_s)));
        // The rowid goes last because its placeholder stands after those of the columns: 60 values
        // for SET, then the 61st for WHERE. The name is among the 60, so saving under another
        // letter case also changes the stored name.
        bundna << rad;
    } else {
        QStringList platser;
        platser.fill(u"?"_s, namn.size());
        q.prepare(
            u"INSERT INTO Importspec (%1) VALUES (%2)"_s.arg(namn.join(u", "_s), platser.join(u", "_s)));
    }
    for (const QVariant& v : bundna)
        q.addBindValue(v);
    if (!q.exec()) return avbryt(q.lastError().text());
    // The statement is released before COMMIT, and ok is set only once the commit has gone
    // through; a refused commit is rolled back by avbryt.
    q.finish();
    if (!q.exec(u"COMMIT"_s)) return avbryt(q.lastError().text());
    ut.ok = true;
    return ut;
}

// Reads the table once and picks the routine's rows here, letter case ignored, so that many groups
// can be looked up without going back to the file. When ok is not set, fel holds the reason and
// the map is empty.
Grupprabatter lasGrupprabatter(const Session& s, const QString& rutinnamn) {
    Grupprabatter g;
    const QString fil = filvag(s, &g.fel);
    if (fil.isEmpty()) return g;
    Filanslutning f(fil, false, vantetid);
    QSqlQuery q(f.db());
    if (!q.exec(u"SELECT rutinnamn, prodgrupp, grundrab FROM Grundprisreg ORDER BY rowid"_s)) {
        g.fel = q.lastError().text();
        return g;
    }
    while (q.next()) {
        if (faltText(q.value(0)).compare(rutinnamn, Qt::CaseInsensitive) != 0) continue;
        // Groups are keyed without outer blanks and in capitals: a row " ab1" with 30 followed by
        // "AB1" with 25 gives the single key AB1 with 30.
        const QString grupp = faltText(q.value(1)).trimmed().toUpper();
        // The first row of a routine and group counts, as a seek finds it.
        if (!g.rabatt.contains(grupp)) g.rabatt.insert(grupp, faltTal(q.value(2)));
    }
    g.ok = true;
    return g;
}

double hamtagrundrabatt(const Session& s, const QString& rutinnamn, const QString& grupp) {
    // Reads the whole table for one group and drops any error text. For many groups, call
    // lasGrupprabatter once and ask its result.
    return lasGrupprabatter(s, rutinnamn).av(grupp);
}
