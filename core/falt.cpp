/*
 * Turns database values and typed texts into plain texts and numbers. faltText and faltTal first
 * send a value through hamtafalt, which settles null and, for numbers, text input through lasTal;
 * what is left for them is to convert the types that it passes on. The remaining functions are
 * independent text helpers.
 */
#include "core/falt.h"

#include "core/databas.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

bool lasTal(QStringView text, double& ut) {
    QString t = text.trimmed().toString();
    if (t.isEmpty()) return false;
    // Every comma is replaced, so "1,5" reads as 1.5 while "1,234,5" becomes "1.234.5" and is
    // refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok) ut = d;
    return ok;
}

QVariant hamtafalt(const QVariant& varde, QStringView typ) {
    const bool text = typ.compare(u"S", Qt::CaseInsensitive) == 0;
    if (!varde.isValid() || varde.isNull()) return text ? QVariant(QString()) : QVariant(0);
    if (varde.typeId() == QMetaType::QString || varde.typeId() == QMetaType::QByteArray) {
        if (text) return varde.toString();
        QString s = varde.toString();
        if (s.isEmpty() || s == QLatin1String(" ")) return QVariant(0.0);
        double d = 0;
        if (!lasTal(s, d)) throw DbFel(QStringLiteral("Typen stämmer inte: \"%1\" är inget tal").arg(s), 13);
        return d;
    }
    // Other types pass unchanged even for "S", which is why faltText must format Double and Money
    // itself.
    return varde;
}

QString faltText(const QVariant& varde) {
    const QVariant v = hamtafalt(varde, u"S");
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().sqlText();
    return v.toString();
}

double faltTal(const QVariant& varde) {
    const QVariant v = hamtafalt(varde, u"T");
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toDouble();
    return v.toDouble();
}

// Changes the caller's string as well as returning it.
QString sqlvarde(QString& text) {
    const qsizetype komma = text.indexOf(QLatin1Char(','));
    if (komma >= 0) text[komma] = QLatin1Char('.');
    const qsizetype apostrof = text.indexOf(QLatin1Char('\''));
    if (apostrof >= 0) text[apostrof] = QLatin1Char(' ');
    return text;
}

QString kapaText(const QString& text, qsizetype hogst) {
    if (hogst < 0 || text.size() <= hogst) return text;
    qsizetype n = hogst;
    // With hogst 2, "a" followed by an emoji has its cut after the first half of the pair, so n
    // drops to 1 and "a" remains.
    if (n > 0 && text[n - 1].isHighSurrogate()) --n;
    return text.left(n);
}

double ledandeTal(const QString& text) {
    static const QRegularExpression tal(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = tal.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

QString jamforelsenyckel(QString t) {
    while (t.endsWith(u' '))
        t.chop(1);
    return t.toLower();
}
