// Text from fuzzer bytes for the text fuzz targets: the first byte picks the
// form, the rest is raw UTF-16 code units (lone surrogates included), UTF-8,
// or a sequence of the target's `pieces`, one per byte.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

inline QString fuzzText(const uint8_t *data, size_t size, const QStringList &pieces)
{
    if (size == 0)
        return {};
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    switch (mode) {
    case 0: {
        QString s;
        for (size_t i = 0; i + 1 < size; i += 2)
            s += QChar(char16_t(data[i] | (data[i + 1] << 8)));
        return s;
    }
    case 1:
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    default: {
        QString s;
        for (size_t i = 0; i < size; ++i)
            s += pieces[data[i] % pieces.size()];
        return s;
    }
    }
}
