#pragma once
// Every message box, confirmation, file dialog and printer choice of the program goes through here, so a
// test can answer them in advance and never hangs on a modal dialog.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace dialog {

enum class Ikon { Ingen, Information, Fraga, Varning, Kritisk };

// A message with an OK button. Titles the program uses: "Meddelande", "Felmeddelande", "Varning!", "Fel",
// "Upplysning!".
void meddelande(const QString& text, const QString& titel = QStringLiteral("Meddelande"),
                Ikon ikon = Ikon::Information);
// A message with a list under it that the user scrolls through, and one OK: for as many items as a run
// has to tell of (the refused lines of a whole file), where a message each would keep the user clicking.
void meddelandeMedLista(const QString& text, const QStringList& lista,
                        const QString& titel = QStringLiteral("Meddelande"), Ikon ikon = Ikon::Information);
// "Vill du verkligen … ?": OK and Cancel, Cancel preselected, question icon. True only for OK.
bool bekrafta(const QString& fraga, const QString& titel = QStringLiteral("Varning!"));
// Yes/No question; true for Yes. nejForval: No is preselected.
bool fragaJaNej(const QString& fraga, const QString& titel = QStringLiteral("Meddelande"),
                bool nejForval = false);
// Yes/No/Cancel question, No preselected, question icon.
enum class Svar { Ja, Nej, Avbryt };
Svar fragaJaNejAvbryt(const QString& fraga, const QString& titel = QStringLiteral("Varning!"));
// A file to open or to save; empty when the user cancels.
QString oppnaFil(const QString& titel, const QString& katalog = {}, const QString& filter = {});
QString sparaFil(const QString& titel, const QString& katalog = {}, const QString& filter = {});
// A text typed into a small input box; nothing when the user cancels.
std::optional<QString> inmatning(const QString& text, const QString& titel, const QString& forval = {});
// The same for a password: what is typed is not shown.
std::optional<QString> losenord(const QString& text, const QString& titel);

// How the dialogs are shown. The window library supplies the desktop's message boxes and file dialogs
// (core/fonster/dialogrutor.h); without it a message goes to standard error and every question is answered
// No or Cancel.
class Visare {
public:
    virtual ~Visare() = default;
    virtual void meddelande(const QString& text, const QString& titel, Ikon ikon) = 0;
    virtual void meddelandeMedLista(const QString& text, const QStringList& lista, const QString& titel,
                                    Ikon ikon) = 0;
    virtual bool bekrafta(const QString& fraga, const QString& titel) = 0;
    virtual bool fragaJaNej(const QString& fraga, const QString& titel, bool nejForval) = 0;
    virtual Svar fragaJaNejAvbryt(const QString& fraga, const QString& titel) = 0;
    virtual QString oppnaFil(const QString& titel, const QString& katalog, const QString& filter) = 0;
    virtual QString sparaFil(const QString& titel, const QString& katalog, const QString& filter) = 0;
    virtual std::optional<QString> inmatning(const QString& text, const QString& titel,
                                             const QString& forval) = 0;
    virtual std::optional<QString> losenord(const QString& text, const QString& titel) = 0;
};
void sattVisare(std::unique_ptr<Visare> visare);

} // namespace dialog

// Test side: answers given before the dialog is shown, and a record of what was shown.
namespace dialogtest {

struct Visat {
    QString typ; // "meddelande", "meddelandeMedLista" (text: the message, then the list a line each),
                 // "bekrafta", "jaNej", "jaNejAvbryt", "oppnaFil", "sparaFil", "inmatning", "losenord"
    QString titel;
    QString text;
};

// Switches the layer to test mode: nothing modal is shown from here on.
void aktivera();
void aterstall();
// Answers for the next dialogs, in order. A confirmation or question without an answer is answered No /
// Cancel (a Yes/No/Cancel question Cancel); a file dialog without an answer is cancelled.
void svaraJa();
void svaraNej();
void svaraFil(const QString& vag);
void svaraText(const QString& text); // an input box or a password box
const QList<Visat>& visade();
QStringList visadeTexter();
void rensaVisade();

} // namespace dialogtest
