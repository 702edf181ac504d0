#pragma once
// The recipe database: recipes, their lists for the recipe window, stored batches, packages, remarks and
// safety codes. The recipe database is common to every company of the data source: its recipes have no
// ClientID, but each stored batch is the company's that made it (a batch number of the company's own
// series), and only that company lists, loads or deletes it. What a recipe line points to in the product
// register is read for the logged-in company.
//
// The recipe window's work table is a list of Receptrad, in the order its lines were added: a load fills
// it, the grid and the batch calculation change it, a save or a batch commit writes it.
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The stock type of a line that never moves stock.
inline const QString uppdaterasEj = QStringLiteral("Uppdateras EJ");
inline const QString aktivStatus = QStringLiteral("Aktiv");
// The safety-code box's prompt, stored as the recipe's code when none was chosen.
inline const QString valjKod = QStringLiteral("Välj kod");
// The stock alarm of a line whose product is at or below its reorder point: 18 broken bars.
inline const QString lagerlarm = QString(18, QChar(0x00A6));

struct Receptrad {
    QString receptnr, receptnamn;
    int ordning = 0;
    QString prodnr, prodnamn, extratext, lagertyp, larm;
    double vikt = 0;     // the recipe weight, kg
    double satsvikt = 0; // the batch weight, kg
    double specvikt = 0; // a wanted weight typed for this line
    double lagersaldo = 0;
    // The line's share of the recipe weight; none until a scaling has divided it.
    std::optional<double> relation;
};
using Arbetstabell = QList<Receptrad>;

// What a recipe carries on every line besides the line itself.
struct Recepthuvud {
    QString receptnr, receptnamn, fargkod, version;
    QString sikod = valjKod;
    bool vilande = false;
    double stvikt1 = 0; // the weight of one package of the first package line
};

struct Laddning {
    bool hittad = false;
    Recepthuvud huvud;
    Arbetstabell rader;
};

// The code box's entries. Register mode: "code/  status"; batch mode: the code; history: "nr_date name" of
// the logged-in company's batches.
QStringList hamtaaktivarecept(const Session& s);
QStringList hamtainnerecept(const Session& s);
QStringList hamtainnesats(const Session& s);
// The colour-code list: "colour code - recipe code", with the recipe code it stands for.
struct Fargpost {
    QString text, receptnr;
};
QList<Fargpost> hamtafargkod(const Session& s);

// The code a register entry stands for: the text before its first "/".
QString receptkodAvPost(const QString& text);
// The batch number a history entry stands for: the text before its first "_" when the text holds a "-"
// (a picked entry, whose date has dashes), otherwise the whole text; nothing for a "-" without "_".
std::optional<QString> satsnummerAvPost(const QString& text);

// The recipe of that code, in the batch mode only while it is active. Looks up each line's product.
Laddning laddarecept(const Session& s, const QString& kod, bool baraAktiva);
// A stored batch of the logged-in company.
Laddning laddasats(const Session& s, const QString& satsnr);

// Stored lengths of a recipe's name, colour code and line text.
inline constexpr int receptnamnLangd = 30;
inline constexpr int fargkodLangd = 30;
inline constexpr int extratextLangd = 30;
// Replaces the recipe's lines with the rows, numbered from 1, in one transaction. The version is the work
// date. Throws DbFel (nothing changed) when there are no rows or the database refuses.
void spararecept(const Session& s, const Recepthuvud& huvud, const Arbetstabell& rader);
// Whether lines of that code are stored, the code compared as the save's delete compares it (letter case
// and trailing blanks do not count). Throws DbFel when the read fails.
bool receptfinns(const Session& s, const QString& kod);
// Deletes every line of the recipe; its packages, remark and synonym stay.
void raderarecept(const Session& s, const QString& kod);

// One package of a recipe.
struct Forpackning {
    double vikt = 0;     // kg
    double tolerans = 0; // grams
    QString emb;
    // "5Kg Burk", "2,5Kg Hink".
    QString post() const;
};
// The recipe's packages (at most 100), in the order the database gives them.
QList<Forpackning> hamtaprodemb(const Session& s, const QString& kod);

// The remark of a recipe; empty when it has none.
QString hamtaanmarkning(const Session& s, const QString& kod);

// The safety codes with their texts, by code.
struct Skyddskod {
    QString kod, text;
};
QList<Skyddskod> hamtaSIKoder(const Session& s);
