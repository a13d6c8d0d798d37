/*
 * Generates version-1 UUID text and reads such text back into its parts. createUuidV1 uses one
 * process-wide generator, whose next() reads the clock under a mutex, moves the reading past the
 * previous one if needed, and passes it to format with the generator's fixed clock sequence and
 * node. parseUuidV1 undoes format after checking layout, version and variant.
 */
#include "analysis/uuid_v1.h"

#include <QRandomGenerator>
#include <chrono>

namespace {
constexpr quint64 timestampMask = (quint64(1) << 60) - 1;
constexpr quint64 nodeMask = (quint64(1) << 48) - 1;
constexpr quint64 multicastBit = quint64(1) << 40; // least significant bit of the first octet
// 100-ns intervals from the Gregorian reform (1582-10-15) to the Unix epoch.
constexpr quint64 gregorianToUnix = 0x01B21DD213814000ULL;

void appendHex(QString &out, quint64 value, int digits)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    // The highest digit goes first: for four digits the shift runs 12, 8, 4, 0. Leading zeros are
    // kept and higher bits are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.append(QChar(hex[(value >> shift) & 0xF]));
}

// Empty text gives 0, and beyond 16 digits the top bits would be lost; the caller passes pieces of
// 4 to 12 digits.
std::optional<quint64> parseHex(QStringView text)
{
    quint64 value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | quint64(digit);
    }
    return value;
}
} // namespace

// The random values are wider than needed; the constructor this delegates to cuts them to 14 and
// 48 bits. The multicast bit is bit 40, so it survives the cut.
UuidV1Generator::UuidV1Generator()
    : UuidV1Generator(&UuidV1Generator::systemTimestamp,
                      quint16(QRandomGenerator::system()->generate()),
                      QRandomGenerator::system()->generate64() | multicastBit)
{}

UuidV1Generator::UuidV1Generator(Clock clock, quint16 clockSequence, quint64 node)
    : m_clock(std::move(clock)), m_clockSequence(clockSequence & 0x3FFF), m_node(node & nodeMask)
{}

quint64 UuidV1Generator::systemTimestamp()
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // Converted to 100-ns ticks before the addition because the offset is counted in that unit.
    const auto ticks = duration_cast<duration<qint64, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return (quint64(ticks.count()) + gregorianToUnix) & timestampMask;
}

QString UuidV1Generator::next()
{
    std::lock_guard lock(m_mutex);
    quint64 timestamp = m_clock() & timestampMask;
    // A clock stuck at 500 gives 500, 501, 502. m_started lets a first reading of 0 through
    // unchanged, as m_last also begins at 0.
    if (m_started && timestamp <= m_last)
        timestamp = m_last + 1;
    m_last = timestamp;
    m_started = true;
    return format(timestamp, m_clockSequence, m_node);
}

QString UuidV1Generator::format(quint64 timestamp, quint16 clockSequence, quint64 node)
{
    timestamp &= timestampMask;
    QString out;
    out.reserve(36);
    appendHex(out, timestamp & 0xFFFFFFFF, 8);
    out.append(u'-');
    appendHex(out, (timestamp >> 32) & 0xFFFF, 4);
    out.append(u'-');
    // The top 12 timestamp bits share this group with the version digit: 0x1EE becomes "11ee".
    appendHex(out, 0x1000 | ((timestamp >> 48) & 0x0FFF), 4);
    out.append(u'-');
    // The variant takes the two highest bits, so the group runs from "8000" to "bfff".
    appendHex(out, 0x8000 | (clockSequence & 0x3FFF), 4);
    out.append(u'-');
    appendHex(out, node & nodeMask, 12);
    return out;
}

QString createUuidV1()
{
    // One instance must serve all calls, since the ordering of ids depends on the last timestamp
    // it holds.
    static UuidV1Generator generator;
    return generator.next();
}

std::optional<UuidV1Fields> parseUuidV1(QStringView uuid)
{
    // The length is tested first so that the index reads stay within the text.
    if (uuid.size() != 36 || uuid[8] != u'-' || uuid[13] != u'-' || uuid[18] != u'-' ||
        uuid[23] != u'-')
        return std::nullopt;
    const auto timeLow = parseHex(uuid.mid(0, 8));
    const auto timeMid = parseHex(uuid.mid(9, 4));
    const auto timeHi = parseHex(uuid.mid(14, 4));
    const auto clockSeq = parseHex(uuid.mid(19, 4));
    const auto node = parseHex(uuid.mid(24, 12));
    if (!timeLow || !timeMid || !timeHi || !clockSeq || !node)
        return std::nullopt;
    // The version is the first digit of the third group; the variant check accepts 8, 9, a or b as
    // the first digit of the fourth.
    if ((*timeHi >> 12) != 1 || (*clockSeq >> 14) != 0b10)
        return std::nullopt;
    UuidV1Fields fields;
    fields.timestamp = ((*timeHi & 0x0FFF) << 48) | (*timeMid << 32) | *timeLow;
    fields.clockSequence = quint16(*clockSeq & 0x3FFF);
    fields.node = *node;
    return fields;
}
