#pragma once
// Parts that the start-up windows and menus share: the banner button across the top, the version frame
// with the company's labels, and centring on the screen.
#include <QGroupBox>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QVBoxLayout;
class QWidget;
struct Session;

// A size the windows were drawn in, in twips (15 to a pixel at 96 dpi), as screen pixels.
inline int px(int twips) {
    return twips / 15;
}

// Gives a control its system name (its objectName), so tests and accessibility tools find it.
template <class T> T* namngiven(T* w, const QString& namn) {
    w->setObjectName(namn);
    return w;
}
// A push button with its system name and caption.
QPushButton* knapp(QWidget* foralder, const QString& namn, const QString& text);

// Lets a text box take at most hogst UTF-16 units (its column's width), cut on a whole character: a text
// set or typed that would split a character outside the basic plane (an emoji) loses that character whole.
void sattMaxlangd(QLineEdit* e, int hogst);

// The banner button across the top of a window (vaBtn1, or the name given).
QPushButton* bannerknapp(QWidget* foralder, const QString& text,
                         const QString& namn = QStringLiteral("vaBtn1"));
// A large menu button of the menus.
QPushButton* menyknapp(QWidget* foralder, const QString& namn, const QString& text);
// A grey label of the version frame.
QLabel* gralabel(QWidget* foralder, const QString& namn, const QString& text);
// Centres the window on the screen it is on, at the size its contents ask for.
void centrera(QWidget* w);
// Opens a window with a grid as large as the screen allows up to the share given of its free area (never
// smaller than its layout needs), centred, so the grid gets the height the screen has.
void oppnaStort(QWidget* w, double andel = 0.92);
// The least width of a grid's column: its header, and the widest value it must show in full (for an amount
// column "1 234 567,00").
class QTableView;
int minstaKolumnbredd(const QTableView* grid, int kolumn, const QString& vardeprov = {});
// Tab goes through the widgets in this order.
void tabbordning(std::initializer_list<QWidget*> ordning);
// Tab goes through the window's boxes as its layout shows them: grids and forms row by row, left to right,
// boxes and group boxes in their order.
void tabbordningEfterLayouten(QWidget* fonster);
// Centres the window on the screen it is on, at the size it has been given.
void centreraSomDenAr(QWidget* w);
// Lays out a window as the menus and set-up windows look: the menu bar (if any), the banner across the
// top, and below it the layout that the window fills, with the usual margins.
QVBoxLayout* fonsterlayout(QWidget* w, QPushButton* banner, QMenuBar* meny = nullptr);
// A handler that opens the window of that name for the session (nothing when it is not registered).
std::function<void()> oppnare(Session& s, const QString& fonster);

// The frame with the version text; a double-click on it is a signal of its own.
class Versionsram : public QGroupBox {
    Q_OBJECT
public:
    Versionsram(const QString& namn, const QString& text, QWidget* foralder);
    // Lays out the company's labels (ClientID, name, fiscal year) in the frame, grey as the frame.
    void laggUtEtiketter(QLabel* client, QLabel* namn, QLabel* rakenid);
    // The same labels side by side on one row, for a window that needs its height for other things.
    void laggUtEtiketterPaEnRad(QLabel* client, QLabel* namn, QLabel* rakenid);
signals:
    void dubbelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
