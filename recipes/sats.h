#pragma once
// A batch: a recipe scaled into one production run. Its number is taken when its sheet is printed, and the
// commit archives its lines under that number and, when stock is updated, draws every ingredient from the
// product register with a stock-log row each. A stored batch can be deleted again, giving its stock back.
#include "recipes/receptregister.h"

#include <QString>
#include <cstdint>

inline const QString batchserie = QStringLiteral("Nästa batchnr");
// Stored length of a batch's recipe name.
inline constexpr int satsnamnLangd = 35;

struct Sats {
    QString receptnr, receptnamn;
    double exvikt = 0; // the extra amount, kg
    Arbetstabell rader;
};

// Takes the next batch number in one atomic statement. Throws NummerserieSaknas when the company has no
// series "Nästa batchnr", DbFel when the write fails.
int64_t tasatsnummer(const Session& s);

// Whether a line moves stock: a batch weight other than 0 and a stock type other than "Uppdateras EJ".
bool flyttarLager(const Receptrad& rad);

// Archives the batch under satsnr (one satsark row per line, dated with the work date) and, when
// lageruppdatering, lowers each moving line's stock by its weight / the product's price factor and logs
// the stock units moved under "Satsnr <n>". Each database's writes are one transaction, the archive's
// committed last: a failure leaves neither the archive nor, when it fails before the archive, the stock.
// Throws DbFel.
void sparasats(const Session& s, int64_t satsnr, const Sats& sats, bool lageruppdatering);

// Deletes the batch's archived lines and, when lageruppdatering, gives each moving line's stock back with
// a log row. Throws DbFel.
void raderasats(const Session& s, const QString& satsnr, const Arbetstabell& rader, bool lageruppdatering);
