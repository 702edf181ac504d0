#pragma once
// A batch: a recipe scaled into one production run. Its number is taken from the company's series when its
// sheet is printed, and the commit archives its lines under the company and that number and, when stock is
// updated, draws every ingredient from the product register with a stock-log row each. A stored batch can be
// deleted again, giving its stock back. Every company numbers its own batches, so each read, write and
// deletion of the archive is the logged-in company's.
//
// The archive lies in the recipe database, the stock in the company's: two databases, two commits. The
// stock's log rows are written under a pending id ("Pågående satsnr 7", or "Pågående radering satsnr 7" for
// a deletion) in the stock's own transaction, which commits while the archive's transaction still holds the
// batch's lock; once the archive has committed, the rows take the batch's id "Satsnr 7". So a program
// stopped between the two commits leaves pending rows that tell what happened: avslutaSatser, run when the
// program or the recipe window starts, finds them and looks at the archive under the same lock. A commit
// whose archive stands is completed (the rows renamed), one whose archive is missing undone (the stock put
// back, the rows removed); a deletion the other way round.
#include "core/databas.h"
#include "recipes/receptregister.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

inline const QString batchserie = QStringLiteral("Nästa batchnr");
// Stored length of a batch's recipe name.
inline constexpr int satsnamnLangd = 35;

struct Sats {
    QString receptnr, receptnamn;
    double exvikt = 0; // the extra amount, kg
    Arbetstabell rader;
};

// A commit or deletion that did not go through. lagerKvar: the stock moved for it could not be put back
// just now; its log rows stay pending, and avslutaSatser puts it back later.
class Satsfel : public DbFel {
public:
    Satsfel(const DbFel& fel, bool lagerKvar) : DbFel(fel), lagerKvar_(lagerKvar) {}
    bool lagerKvar() const { return lagerKvar_; }

private:
    bool lagerKvar_;
};

// Takes the next batch number in one atomic statement. Throws NummerserieSaknas when the company has no
// series "Nästa batchnr", DbFel when the write fails.
int64_t tasatsnummer(const Session& s);

// Whether a line moves stock: a batch weight other than 0 and a stock type other than "Uppdateras EJ".
bool flyttarLager(const Receptrad& rad);

// Archives the batch under satsnr (one satsark row per line, dated with the work date) and, when
// lageruppdatering, lowers each moving line's stock by its weight / the product's price factor and logs
// the stock units moved under "Satsnr <n>". Throws Satsfel when the batch was not archived: its stock is
// then not drawn either, unless lagerKvar() says it could not be put back yet.
void sparasats(const Session& s, int64_t satsnr, const Sats& sats, bool lageruppdatering);

// Deletes the batch's archived lines and, when lageruppdatering, gives the stock of each moving line the
// archive held back, with a log row. False when the archive has no such batch (another workstation deleted
// it first): nothing is given back. Throws Satsfel when the batch was not deleted: its stock then stays as
// it was, unless lagerKvar() says the stock given back could not be taken again yet.
bool raderasats(const Session& s, const QString& satsnr, bool lageruppdatering);

// A commit or deletion that avslutaSatser settled.
struct Avslutadsats {
    QString satsnr;
    bool radering = false;  // a deletion, else a commit
    bool genomford = false; // completed, else undone
};
// Settles every batch of the company whose commit or deletion stopped between its two databases. Lines of
// the batch's number stored without a company get theirs first; lines whose company cannot be told count as
// the batch's own, so that stock is never given back for a batch whose lines may stand. Throws
// DbFel when a database cannot be reached (what is settled stays settled; the rest waits for the next time).
QList<Avslutadsats> avslutaSatser(const Session& s);
// Whether avslutaSatser has a batch of the company to settle, as the company's stock log tells it: a login
// with none needs the recipe database for nothing. False when the stock log cannot be read (a database whose
// tables are not made yet has nothing to settle).
bool harAvbrutnaSatser(const Session& s);

// Brings the batch archive of a recipe database made by an earlier version, which kept the batches of every
// company under their numbers alone, to this version, run at every start of the program: the company column
// is added when missing, and each batch without a company (stored before the column came, or since by a
// workstation still on the earlier version) gets the company that made it, where the company database tells
// it (its stock log names the batch, or only its batch series has come past the number). Gives the numbers
// of the batches whose company could not be told, once: they stay in the archive with an empty company, and
// no company lists, loads or deletes them. Throws DbFel when the recipe database cannot be reached or refuses
// the column (then nothing is changed).
QStringList forberedSatsarkiv(const Session& s);

// Called with 1 after the stock's commit and before the archive's, with 2 after the archive's and before
// the rows take their id: a test stops the program or makes the step fail there.
std::function<void(int)>& mellanSatsensDatabaser();
