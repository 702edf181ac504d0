/*
 * Turns typed text into normal form and decides what follows a run-time error. Number text is
 * filtered, checked against a pattern and, when it ends in a star, reduced by the VAT share; date
 * text is filled in from a work date where a blank was typed. Error handling is a loop: forsok
 * runs a step, hands the code of a caught failure to hanterafel and repeats while that gives 0.
 * The session's felstatus carries the verdict and is set anew at each classification.
 */
#include "core/inmatning.h"

#include "core/databas.h"
#include "core/dialoger.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The locale's number rules: optional sign, digits, at most one decimal comma (a trailing one is fine,
// so that a decimal can still be typed after it).
bool omvandlas(const QString& s, double* v = nullptr) {
    // At least one digit is required: "12," and ",5" match, while "", "," and "1,2,3" do not.
    static const QRegularExpression tal(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)$"));
    if (!tal.match(s).hasMatch()) return false;
    if (v) {
        QString t = s;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        *v = t.toDouble();
    }
    return true;
}

// Keeps two kinds of text that fail the number check, since typing may go on from them: a lone
// minus sign and a text ending in a star. Any other text becomes "0", the empty one too.
QString misslyckad(const QString& s) {
    if (s == QLatin1String("-") || s.endsWith(QLatin1Char('*'))) return s;
    return QStringLiteral("0");
}

QString allmantTalformat(double v) {
    // Fifteen significant digits hide binary rounding residue: 0.1 + 0.2 comes out as 0,3.
    QString t = QString::number(v, 'g', 15);
    // The number pattern refuses an exponent, so 1e-05 is written again as 0.000010000000000 and
    // cut to 0,00001 below.
    if (t.contains(QLatin1Char('e'))) t = QString::number(v, 'f', 15);
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString tolkatal(const QString& text, double momsandel) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        // Codes 42 to 57 are the star, plus, comma, minus, point, slash and the digits. A slash
        // gets through here but then fails the number pattern.
        if (u >= 42 && u <= 57) s.append(u == '.' ? QChar(u',') : c);
    }
    if (!omvandlas(s)) s = misslyckad(s);
    if (s.endsWith(QLatin1Char('*'))) {
        s.chop(1);
        double v = 0;
        // With momsandel 0.2, "125*" gives 125 - 125 * 0.2 and becomes "100".
        if (omvandlas(s, &v))
            s = allmantTalformat(v - v * momsandel);
        else
            s = misslyckad(s);
    }
    return s;
}

QString tolkatal(const QString& text, const Session& s) {
    return tolkatal(text, s.momssatser[4]);
}

QString datumfix(QString& d, const QString& arbetsdatum, bool* flyttaMarkor) {
    bool flyttad = false;
    if (!d.isEmpty()) {
        auto tecken = [&](int pos) { return d.size() >= pos && d[pos - 1] == QLatin1Char(' '); };
        // With work date 2024-03-15, a blank typed first gives "2024-", a blank after that
        // "2024-03-", and one more the whole date.
        if (tecken(1)) {
            d = arbetsdatum.left(5);
            flyttad = true;
        }
        if (tecken(6)) {
            d = d.left(5) + arbetsdatum.mid(5, 2) + QLatin1Char('-');
            flyttad = true;
        }
        if (tecken(9)) {
            d = d.left(8) + arbetsdatum.mid(8, 2);
            flyttad = true;
        }
        // A blank typed right after the year or the month stands for the hyphen: "2024 " becomes
        // "2024-".
        if (d.size() == 5 && d.endsWith(QLatin1Char(' '))) {
            d = d.left(4) + QLatin1Char('-');
            flyttad = true;
        }
        if (d.size() == 8 && d.endsWith(QLatin1Char(' '))) {
            d = d.left(7) + QLatin1Char('-');
            flyttad = true;
        }
    }
    if (flyttaMarkor) *flyttaMarkor = flyttad;
    return d;
}

QString trimma(QString& text) {
    for (int pass = 0; pass < 50; ++pass) {
        if (!text.isEmpty() && text.back().unicode() < 33) text.chop(1);
        if (!text.isEmpty() && text.front().unicode() < 33) text.remove(0, 1);
    }
    return text;
}

QString trimma(const QString& text) {
    QString t = text;
    return trimma(t);
}

int hanterafel(Session& s, int kod) {
    s.felstatus = 0;
    QString meddelande;
    switch (kod) {
    case felkod::Inget:
    case felkod::Overflow:
    case felkod::DivisionMedNoll:
    case felkod::Nullvarde:
    case felkod::OgiltigtVarde:
        s.felstatus = 1;
        break;
    case felkod::OgiltigtArgument:
        meddelande = QStringLiteral("Omöjlig datum");
        s.felstatus = 2;
        break;
    case felkod::Typfel:
    case felkod::TomNyckel:
        s.felstatus = 2;
        break;
    case felkod::Skrivarfel:
        meddelande = QStringLiteral("Kan inte skriva ut, åtgärda skrivaren");
        break;
    case felkod::SokvagSaknas:
        meddelande = QStringLiteral("Data katalogen finns inte och skall nu skapas");
        break;
    case felkod::DatabasFinns:
        meddelande = QStringLiteral("Databasen finns redan och kan därför inte skapas");
        s.felstatus = 2;
        break;
    // An unknown code leaves felstatus at 0, so forsok repeats the step.
    default:
        break;
    }
    if (!meddelande.isEmpty())
        dialog::meddelande(meddelande, QStringLiteral("Felmeddelande"), dialog::Ikon::Information);
    if (kod == felkod::SokvagSaknas) {
        // A folder that cannot be made is a failure the step will meet again; forsok() stops the repeats.
        QDir(s.programkatalog).mkpath(QStringLiteral("data"));
    }
    return s.felstatus;
}

bool forsok(Session& s, const std::function<void()>& steg, int maxForsok) {
    for (int gang = 1;; ++gang) {
        int kod = 0;
        QString text;
        try {
            // The step starts over from its beginning on each round, so whatever it did before
            // failing must bear repeating. Exceptions of other types than the two caught here pass
            // on to the caller.
            steg();
            return true;
        } catch (const Korfel& f) {
            kod = f.kod;
            text = f.text;
        } catch (const DbFel& f) {
            kod = f.kod();
            text = meddelandetext(f);
        }
        if (hanterafel(s, kod) != 0) return false;
        if (gang >= maxForsok) {
            dialog::meddelande(text.isEmpty() ? QStringLiteral("Åtgärden misslyckades (fel %1)").arg(kod)
                                              : text,
                               QStringLiteral("Fel"), dialog::Ikon::Kritisk);
            s.felstatus = 2;
            return false;
        }
    }
}
