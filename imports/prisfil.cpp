#include "imports/prisfil.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 with the DOS positions of Å, Ä, Ö, å, ä and ö.
const std::array<char16_t, 256>& teckentabell() {
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> a{};
        for (int i = 0; i < 256; ++i)
            a[i] = char16_t(i);
        // The bytes 128 to 159 of Windows-1252; the five it leaves undefined keep their own code.
        const char16_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        for (int i = 0; i < 32; ++i)
            a[128 + i] = cp1252[i];
        a[142] = u'Ä';
        a[132] = u'ä';
        a[148] = u'ö';
        a[153] = u'Ö';
        a[143] = u'Å';
        a[134] = u'å';
        return a;
    }();
    return t;
}

// An editor's byte-order mark is no part of the line it stands before, and one file joined after another
// brings its mark along to the start of a line.
QByteArray utanByteordningsmarkering(const QByteArray& bytes) {
    constexpr QByteArrayView markering("\xEF\xBB\xBF");
    if (!bytes.startsWith(markering) && !bytes.contains("\n\xEF\xBB\xBF")) return bytes;
    const QByteArrayView in(bytes);
    QByteArray ut;
    ut.reserve(bytes.size());
    for (qsizetype i = 0; i < in.size();) {
        while (in.sliced(i).startsWith(markering))
            i += markering.size();
        const qsizetype slut = in.indexOf('\n', i);
        const qsizetype nasta = slut < 0 ? in.size() : slut + 1;
        ut.append(in.sliced(i, nasta - i));
        i = nasta;
    }
    return ut;
}

} // namespace

QString avkodaPrisfil(const QByteArray& fil) {
    // The mark decides nothing: a file of the old code pages may carry one too (an editor set wrong, two
    // files joined), and read as UTF-8 it would lose every Swedish letter.
    const QByteArray bytes = utanByteordningsmarkering(fil);
    // Today's spreadsheets and most suppliers write UTF-8. A file of the old code pages is hardly ever valid
    // UTF-8 once it holds a letter beyond ASCII, so such a file reads exactly as before. An ASCII file reads
    // the same either way.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
        // Stateless: a letter of the old code pages as the file's last byte is no UTF-8 character waiting
        // for the rest of it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
    }
    const auto& t = teckentabell();
    QString ut(bytes.size(), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(ut.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = t[static_cast<unsigned char>(bytes[i])];
    return ut;
}

QStringList prisfilrader(const QByteArray& bytes) {
    const QString text = avkodaPrisfil(bytes);
    QStringList rader;
    qsizetype borjan = 0;
    for (;;) {
        const qsizetype slut = text.indexOf(u'\n', borjan);
        if (slut < 0) break;
        rader.append(text.mid(borjan, slut - borjan));
        borjan = slut + 1;
    }
    if (borjan < text.size()) rader.append(text.mid(borjan));
    return rader;
}

QString prisfalt(const QString& rad, int start, int langd) {
    if (start < 1 || langd <= 0 || start > rad.size()) return {};
    QString falt = rad.mid(start - 1, langd);
    // A NUL or another control character is no text a product can carry (the server refuses a NUL): a
    // binary or UTF-16 file, or a line end inside a field, gives blanks there instead.
    for (QChar& c : falt)
        if (c.category() == QChar::Other_Control) c = u' ';
    return falt;
}
