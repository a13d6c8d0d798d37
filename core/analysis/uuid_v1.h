// Version-1 (time-based) UUIDs in the standard 36-character text form, the
// identity of analysed-word records. Qt only generates random and name-based
// UUIDs, so this is a small generator of our own.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <mutex>
#include <optional>

class UuidV1Generator
{
public:
    // A timestamp is a count of 100-nanosecond intervals since
    // 1582-10-15 00:00:00 UTC; only its low 60 bits are used.
    using Clock = std::function<quint64()>;

    // The system clock, a random 14-bit clock sequence and a random 48-bit
    // node id with the multicast bit set (we never use a MAC address).
    UuidV1Generator();
    // A fixed clock source, clock sequence and node, for reproducible ids.
    UuidV1Generator(Clock clock, quint16 clockSequence, quint64 node);

    // The next id. Timestamps strictly increase within one generator: when
    // the clock has not moved on (or stepped back) the previous timestamp
    // plus one is used, so a burst of ids is distinct and time-ordered.
    // Thread-safe.
    QString next();

    // The current system time as a UUID timestamp.
    static quint64 systemTimestamp();

    // The text form, lower-case hex: time_low-time_mid-time_hi_and_version-
    // clock_seq_and_variant-node (version 1, RFC variant).
    static QString format(quint64 timestamp, quint16 clockSequence, quint64 node);

private:
    std::mutex m_mutex;
    Clock m_clock;
    quint16 m_clockSequence;
    quint64 m_node;
    quint64 m_last = 0;
    bool m_started = false;
};

// A new id from the process-wide generator.
QString createUuidV1();

// The parts of a version-1 id in text form; nullopt unless `uuid` is 36
// characters of the standard form with version 1 and the RFC variant.
struct UuidV1Fields
{
    quint64 timestamp = 0;
    quint16 clockSequence = 0;
    quint64 node = 0;
};
std::optional<UuidV1Fields> parseUuidV1(QStringView uuid);
