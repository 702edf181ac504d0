/*
 * Converts between Qt strings and 8-bit code pages through iconv, and words the message for a
 * value too long for its field. Both directions share one loop and differ in the step taken past a
 * character that cannot be converted: four bytes of UTF-32 on the way out, one byte on the way in.
 */
#include "core/kodsida.h"

#include <cerrno>
#include <iconv.h>

using namespace Qt::StringLiterals;

namespace {

// One conversion with iconv; a character the target lacks is replaced by repl and skipped in the input.
QByteArray konvertera(const QByteArray& in, const char* fran, const char* till, int steg,
                      const QByteArray& repl) {
    iconv_t cd = iconv_open(till, fran);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Room enough both ways: a code page byte becomes at most three bytes of UTF-8, as the euro
    // sign does.
    QByteArray ut(in.size() * 4 + 16, Qt::Uninitialized);
    char* inp = const_cast<char*>(in.constData());
    size_t inkvar = size_t(in.size());
    char* utp = ut.data();
    size_t utkvar = size_t(ut.size());
    while (inkvar > 0) {
        // iconv moves the pointers and counts past what it has converted, so after an error they
        // stand at the character that stopped it.
        if (iconv(cd, &inp, &inkvar, &utp, &utkvar) != size_t(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A cut-off last character may be shorter than a step.
            const size_t n = std::min(size_t(steg), inkvar);
            inp += n;
            inkvar -= n;
            if (utkvar < size_t(repl.size())) break;
            memcpy(utp, repl.constData(), size_t(repl.size()));
            utp += repl.size();
            utkvar -= size_t(repl.size());
        } else {
            break;
        }
    }
    iconv_close(cd);
    ut.truncate(qsizetype(utp - ut.data()));
    return ut;
}

} // namespace

QByteArray tillKodsida(const QString& text, const char* kodsida) {
    // UTF-32 input makes one step of the input one character, whatever plane it lies in.
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray in(reinterpret_cast<const char*>(ucs4.constData()), ucs4.size() * 4);
    return konvertera(in, "UTF-32LE", kodsida, 4, QByteArray("?"));
}

QString franKodsida(const QByteArray& data, const char* kodsida) {
    return QString::fromUtf8(konvertera(data, kodsida, "UTF-8", 1, QByteArray("?")));
}

QString rymsInte(const QString& vad, const QString& text, qsizetype bredd, const QString& fil) {
    const qsizetype n = text.toUcs4().size();
    if (n <= bredd) return {};
    return u"%1 \"%2\" har %3 tecken; %4 rymmer högst %5."_s.arg(vad, text, QString::number(n), fil,
                                                                 QString::number(bredd));
}
