#include "text/text_input.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace TextInput {

std::optional<qsizetype> firstInvalidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char lo = 0x80, hi = 0xbf; // allowed range of the second byte
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            if (b == 0xe0)
                lo = 0xa0; // overlong
            else if (b == 0xed)
                hi = 0x9f; // surrogates
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            if (b == 0xf0)
                lo = 0x90; // overlong
            else if (b == 0xf4)
                hi = 0x8f; // above U+10FFFF
        } else {
            return i;
        }
        if (i + length > n || p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

QString describePosition(const QByteArray &bytes, qsizetype offset)
{
    const qsizetype line = bytes.left(offset).count('\n') + 1;
    return u"line %1, byte %2"_s.arg(line).arg(offset + 1);
}

std::optional<QString> readUtf8(const QString &name, QString *error)
{
    const QString shown = name == u"-" ? u"standard input"_s : name;
    QFile file;
    const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = u"%1: cannot open: %2"_s.arg(shown, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = u"%1: cannot read: %2"_s.arg(shown, file.errorString());
        return std::nullopt;
    }
    // One leading byte-order mark says the encoding; positions in messages
    // still count it, as an editor shows the file.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray text = bytes.sliced(start);
    if (const auto bad = firstInvalidUtf8(text)) {
        *error = u"%1: not valid UTF-8 text (%2); save the file as UTF-8"_s.arg(
            shown, describePosition(bytes, start + *bad));
        return std::nullopt;
    }
    // A second mark is text (QString::fromUtf8 would drop it as well).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(text);
}

} // namespace TextInput
