/*
 * Reads numbers from what is typed in boxes or stored in cart cells, and formats amounts for
 * display. ledandetext picks out the characters of the leading number for both the double and the
 * Money reader, so the two agree on where a number ends. Input that holds no number gives 0 and no
 * error.
 */
#include "orders/ordertal.h"

#include "core/falt.h"
#include "core/talformat.h"

#include <cmath>

namespace {

bool blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x00A0);
}

// The characters of the leading number, blanks left out: sign, digits, one point, an exponent.
QString ledandetext(QStringView text) {
    QString t;
    qsizetype i = 0;
    auto hoppa = [&] {
        while (i < text.size() && blank(text[i]))
            ++i;
    };
    hoppa();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) t += text[i++];
    bool punkt = false, siffror = false;
    for (;; ++i) {
        // Blanks are passed over between digits too: "1 250.50" gives "1250.50". A comma or a
        // second point ends the number.
        hoppa();
        if (i >= text.size()) break;
        const QChar c = text[i];
        // isDigit also accepts the digits of other scripts, so the range is held to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            t += c;
            siffror = true;
        } else if (c == u'.' && !punkt) {
            t += c;
            punkt = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number.
    if (!siffror) return {};
    // An exponent only counts when digits follow it.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QString e = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) e += text[j++];
        qsizetype start = e.size();
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            e += text[j++];
        if (e.size() > start) t += e;
    }
    return t;
}

} // namespace

double ledandetal(QStringView text) {
    const QString t = ledandetext(text);
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0 and not infinity.
    return ok && std::isfinite(d) ? d : 0;
}

Money ledandebelopp(QStringView text) {
    QString t = ledandetext(text);
    // Only a text with an exponent takes the way over double; plain decimals are parsed straight
    // into Money, without binary rounding.
    if (t.contains(u'e')) return Money::franDouble(ledandetal(text));
    Money m;
    return Money::tolka(t, m) ? m : Money{};
}

double celltal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return lasTal(v.toString(), d) ? d : 0;
    }
    return v.toDouble();
}

QString taltext(Money m) {
    return formatera(m, u"0.####");
}

QString pengatext(Money m) {
    return formatera(m, u"Standard");
}
