#pragma once
// Cleaning of typed numbers and dates, stripping of texts, and the classifier of run-time errors.
#include "core/session.h"

#include <QString>
#include <functional>

// Cleans the text of a numeric entry field as it is typed. momsandel: the VAT share of a VAT-inclusive
// amount (momssatser[4]); a trailing "*" turns a VAT-inclusive amount into the amount without VAT.
QString tolkatal(const QString& text, double momsandel);
QString tolkatal(const QString& text, const Session& s);

// Completes a date field as it is typed against the work date. Gives true in flyttaMarkor when a completion
// was made (the field then moves its caret to the end).
QString datumfix(QString& text, const QString& arbetsdatum, bool* flyttaMarkor = nullptr);

// Strips blanks and control characters from both ends (at most 50 from each end).
QString trimma(QString& text);
QString trimma(const QString& text);

// Error codes the classifier knows.
namespace felkod {
inline constexpr int Inget = 0;
inline constexpr int OgiltigtArgument = 5;
inline constexpr int Overflow = 6;
inline constexpr int DivisionMedNoll = 11;
inline constexpr int Typfel = 13;
inline constexpr int Nullvarde = 94;
inline constexpr int OgiltigtVarde = 380;
inline constexpr int Skrivarfel = 482;
inline constexpr int SokvagSaknas = 3044;
inline constexpr int TomNyckel = 3058;
inline constexpr int DatabasFinns = 3204;
} // namespace felkod

// Classifies an error: shows the user its message (if it has one), repairs a missing data folder, and
// sets s.felstatus: 0 try the step again, 1 skip it (ignored error), 2 skip it (reported or data error).
int hanterafel(Session& s, int kod);

// Runs a step that may fail (it throws with an error code), classifying each failure with hanterafel and
// repeating the step while the classification says so, but never more than maxForsok times in all: a step
// that keeps failing is then reported once with its own text. Gives true when the step went through.
bool forsok(Session& s, const std::function<void()>& steg, int maxForsok = 3);

// A failure raised through the classifier, with the code of its kind.
struct Korfel {
    int kod = 0;
    QString text;
};
