#pragma once
// The frame that the price and stock lists share (products/prislistor.h): the product selection and the
// page frame with its row position, the blank line after every five rows and the page break.
#include "core/databas.h"
#include "products/prislistor.h"

#include <QList>
#include <array>
#include <functional>
#include <optional>

#include "printing/skrivare.h"

// The statement of a list's selection and its values; kolumner as the SELECT names them.
struct Listfraga {
    QString sql;
    Parametrar p;
};
Listfraga listfraga(const Session& s, const Prislisteval& v, const Gruppfynd& g, bool typTillaten,
                    const QString& gruppordning, const QString& typordning, const QString& villkor,
                    const Parametrar& villkorsvarden, const QString& kolumner = QStringLiteral("*"));
// The columns that the lists print, as Listrader selects them.
const QString& prislistkolumner();
// A product as the lists print it: its texts read once, by position. Its numbers are read by Listrader
// when a list asks for them.
struct Listrad {
    QString prodnummer, prodnamn, antiforpack, enhet, komment1;
    QVariant produktgrupp, prislista; // null counts where these are tested
};
// The number columns of the lists, as prislistkolumner() names them.
enum class Listtal {
    Inpris,
    Prisfaktor,
    Antal,
    Bestallningspunkt,
    Utpris1,
    Utpris2,
    Utpris3,
    Utpris4,
    Utpris5,
    Utpris6
};
inline Listtal utpriskolumn(int lista) {
    return Listtal(int(Listtal::Utpris1) + lista - 1);
}
// The company's products of the group's range (Produktgrupp fron..tom), or of the product type typed in
// Prodgrupp when the list selects by type and vtyp is ticked; villkor adds a condition with its values.
// The rows are read one at a time as the list prints them, so a list of the whole range never holds all
// its products at once; r->prodnummer and so on are the current row's. A read that cannot run, or fails on
// the way, is told to the user (title "Fel") and ends the rows: fel() is then true, and the list hands no
// document over.
// A number column is read only when the list asks for the current row's value (tal, belopp): a number
// column of the embedded database can hold any text, and such a value costs the list that value only, not
// the list. The values that could not be read are named, product by product, by olasbaraVarden() after the
// list.
class Listrader {
public:
    Listrader(const Session& s, const Prislisteval& v, const Gruppfynd& g, bool typTillaten,
              const QString& gruppordning, const QString& typordning, const QString& villkor,
              const Parametrar& villkorsvarden);
    // The next row; false after the last or on a failure.
    bool nasta();
    bool fel() const { return fel_; }
    const Listrad& operator*() const { return rad_; }
    const Listrad* operator->() const { return &rad_; }
    // The current row's number; nothing (and the value noted) when the stored value is no number.
    std::optional<double> tal(Listtal k);
    std::optional<Money> belopp(Listtal k);
    // The current row's stored value as it stands (a text, a number or null), read without converting it.
    QVariant varde(Listtal k) const;
    // No list-1 price at all: null or an empty text.
    bool utpris1Tom() const;
    // Tells the user, once, which products' values could not be read and so are missing from the list.
    void olasbaraVarden() const;

private:
    void misslyckades(const QString& text);
    template <class T> std::optional<T> las(Listtal k, T (Radlasning::*lasare)(int) const);
    void olasbar(Listtal k);
    std::optional<Radlasning> l_;
    // The columns' places in the read, found once.
    int nr_ = -1, namn_ = -1, grupp_ = -1, forp_ = -1, enhet_ = -1, lista_ = -1, komment_ = -1;
    std::array<int, 10> tal_{};
    Listrad rad_;
    bool fel_ = false;
    // The products with values that could not be read, in list order, each with those columns.
    struct Olasbar {
        QString prodnummer;
        QList<Listtal> kolumner;
    };
    QList<Olasbar> olasbara_;
    long radnr_ = 0, olasbarRad_ = -1;
};
// "Prodnummer" in number order, else "Prodnamn" and then "Prodnummer"; and the frame's order, the group
// first.
QString namnEllerNummer(const Prislisteval& v);
QString standardordning(const Prislisteval& v);

struct Kolumnrubrik {
    QString text;
    int x;
    int dy = 0; // above (negative) or below the row of heads
};

class Listram {
public:
    struct Installning {
        Installning(QList<Kolumnrubrik> r) : rubriker(std::move(r)) {}
        QList<Kolumnrubrik> rubriker;
        QList<Kolumnrubrik> fortsattning; // the heads of later pages, when they differ
        int forstaRad = 60;               // the first row of the first page
        int steg = 4;                     // a printed row
        int gap = 4;                      // the blank line after every five rows
        int grans = 270;                  // past this y the page ends
        int nySidaRad = 24;               // the first row of a later page
        std::function<void(Skrivare&)> rubrikfont = [](Skrivare& p) { p.skrivtypsnittfet(); };
        std::function<void(Skrivare&)> radfont = [](Skrivare& p) { p.skrivtypsnittnormal(); };
    };
    Listram(Session& s, Skrivare& p, Installning i);

    // The company heading of the first page: the company at (20, 10), the title, two blanks and the
    // group number at (titelX, titelY), the group name at (20, 20), the work date at (150, 20).
    void forstaRubrik(const QString& titel, const Gruppfynd& g, int titelX = 150, int titelY = 10);
    // The column heads at y0 in the heads' font; then the rows' font.
    void kolumnrubriker(int y0);
    // A row was printed at y.
    void radUtskriven();
    // After each product, printed or left out: the page break past the limit, then the blank line.
    void nastaProdukt();
    // The group heading of a list grouped by product group, when the product's group differs from the
    // last one.
    void gruppRubrik(const QVariant& produktgrupp, std::function<void()> rubrikfont,
                     std::function<void()> radfont);
    // An amount ending on the edge kant at y; an empty text prints nothing.
    void belopp(const QString& text, double kant, int y, double delare = 55);
    // "Sida n" at (90, 275) on the last page, and the document to the printer.
    void avsluta();

    int y;
    int rader = 0; // printed since the last blank line, group heading or page start

private:
    void sidnummer();
    Session& s_;
    Skrivare& p_;
    Installning i_;
    QString aktuellGrupp_;
};
