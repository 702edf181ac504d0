/*
 * Converts texts between UTF-8 and a named code page by way of iconv. Both public functions hand
 * their bytes to konvertera, which opens a converter for the call, runs it until no input is left
 * and closes it again.
 */
#include "core/teckentabell.h"

#include "core/databas.h"

#include <cerrno>
#include <iconv.h>

namespace {

QByteArray konvertera(const QByteArray& in, const char* till, const char* fran) {
    iconv_t cd = iconv_open(till, fran);
    if (cd == iconv_t(-1))
        throw DbFel(QStringLiteral("Teckentabellen %1 finns inte.").arg(QString::fromLatin1(till)));
    QByteArray ut;
    ut.resize(in.size() * 4 + 16);
    char* inp = const_cast<char*>(in.constData());
    size_t inkvar = size_t(in.size());
    char* utp = ut.data();
    size_t utkvar = size_t(ut.size());
    while (inkvar > 0) {
        if (iconv(cd, &inp, &inkvar, &utp, &utkvar) != size_t(-1)) continue;
        if (errno == E2BIG) {
            // Growing can move the buffer, so the write position is kept as an offset and the
            // pointer is rebuilt from it.
            const qsizetype skrivet = utp - ut.data();
            ut.resize(ut.size() * 2);
            utp = ut.data() + skrivet;
            utkvar = size_t(ut.size() - skrivet);
            continue;
        }
        // A byte or character that cannot be converted: a "?" in its place.
        if (utkvar == 0) continue;
        *utp++ = '?';
        --utkvar;
        ++inp;
        --inkvar;
        // From UTF-8 the remaining bytes of the character are passed over as well: a three-byte
        // character gives one "?", not three.
        while (inkvar > 0 && (static_cast<unsigned char>(*inp) & 0xC0) == 0x80 && fran[0] == 'U') {
            ++inp;
            --inkvar;
        }
    }
    ut.resize(utp - ut.data());
    iconv_close(cd);
    return ut;
}

} // namespace

QByteArray tillTeckentabell(const QString& text, const char* teckentabell) {
    return konvertera(text.toUtf8(), (QByteArray(teckentabell) + "//TRANSLIT").constData(), "UTF-8");
}

QString franTeckentabell(const QByteArray& bytes, const char* teckentabell) {
    return QString::fromUtf8(konvertera(bytes, "UTF-8", teckentabell));
}
