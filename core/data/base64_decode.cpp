#include "data/base64_decode.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace {

constexpr uint8_t kInvalid = 0xff;

constexpr std::array<uint8_t, 128> makeTable()
{
    std::array<uint8_t, 128> table{};
    for (auto &v : table)
        v = kInvalid;
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i)
        table[uint8_t(alphabet[i])] = i;
    return table;
}

constexpr std::array<uint8_t, 128> kTable = makeTable();

// The six bits of one character, or kInvalid.
template <typename Char> inline uint8_t sextet(Char c)
{
    const auto u = std::make_unsigned_t<Char>(c);
    return u < 128 ? kTable[u] : kInvalid;
}

template <typename Char> std::optional<QByteArray> decode(const Char *in, qsizetype n)
{
    if (n == 0 || n % 4 != 0)
        return std::nullopt;
    const int padding = in[n - 1] == '=' ? (in[n - 2] == '=' ? 2 : 1) : 0;
    const qsizetype dataChars = n - padding;
    // With padding, the last quantum still needs two or three characters.
    if (padding > 0 && (in[n - 4] == '=' || in[n - 3] == '='))
        return std::nullopt;

    QByteArray out(n / 4 * 3 - padding, Qt::Uninitialized);
    auto *dst = reinterpret_cast<uint8_t *>(out.data());
    qsizetype i = 0;
    // Whole quanta: four characters to three bytes.
    for (; i + 4 <= dataChars; i += 4) {
        const uint8_t a = sextet(in[i]), b = sextet(in[i + 1]), c = sextet(in[i + 2]),
                      d = sextet(in[i + 3]);
        if ((a | b | c | d) & 0xc0)
            return std::nullopt;
        const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | d;
        *dst++ = uint8_t(v >> 16);
        *dst++ = uint8_t(v >> 8);
        *dst++ = uint8_t(v);
    }
    // The padded quantum: two characters give one byte, three give two; the
    // bits left over are dropped, as Qt drops them.
    if (padding > 0) {
        const uint8_t a = sextet(in[i]), b = sextet(in[i + 1]);
        const uint8_t c = padding == 1 ? sextet(in[i + 2]) : 0;
        if ((a | b | c) & 0xc0)
            return std::nullopt;
        const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6;
        *dst++ = uint8_t(v >> 16);
        if (padding == 1)
            *dst++ = uint8_t(v >> 8);
    }
    return out;
}

} // namespace

std::optional<QByteArray> decodeCanonicalBase64(QStringView text)
{
    return decode(text.utf16(), text.size());
}

std::optional<QByteArray> decodeCanonicalBase64(QByteArrayView text)
{
    return decode(text.data(), text.size());
}
