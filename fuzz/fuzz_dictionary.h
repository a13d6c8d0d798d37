// What the dictionary fuzz targets share: the fuzzer's bytes cut into the
// files of a dictionary, written into a fresh folder, opened and read whole
// under small bounds. A SourceError is a fine answer; anything else thrown,
// a crash, or an entry that breaks what the readers promise is a finding.
#pragma once

#include "dictionaries/dictionary_source.h"
#include "text/shown_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzDictionary {

// The pieces of the input, split at each "\n@@\n" (so that seeds stay
// readable and the fuzzer can move the cuts).
inline QList<QByteArray> pieces(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype cut = bytes.indexOf("\n@@\n", from);
        if (cut < 0) {
            out << bytes.sliced(from);
            return out;
        }
        out << bytes.sliced(from, cut - from);
        from = cut + 4;
    }
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline void require(bool ok, const char *what, const QString &text)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(text));
        std::abort();
    }
}

inline bool clean(const QString &text, bool breaks)
{
    return ShownText::withoutControls(text, breaks ? ShownText::Breaks::Keep
                                                   : ShownText::Breaks::Drop) == text &&
           !text.contains(u'\r');
}

// Opens `path` and reads it whole, checking every entry.
inline void readWhole(const QString &path, const QString &workDir)
{
    UserDictionaries::ReadLimits limits;
    limits.maxExpandedBytes = 4 * 1024 * 1024;
    limits.maxEntries = 20000;
    limits.maxHeadwordBytes = 256;
    limits.maxBodyBytes = 256 * 1024;
    limits.maxHeadwordsPerEntry = 64;
    try {
        auto source = UserDictionaries::openSource(path, workDir, limits);
        qint64 entries = 0;
        source->read([&](UserDictionaries::SourceEntry &&e) {
            ++entries;
            require(entries <= limits.maxEntries, "more entries than the bound", path);
            require(!e.headwords.isEmpty(), "an entry without a headword", e.body);
            require(e.headwords.size() <= limits.maxHeadwordsPerEntry,
                    "more headwords than the bound", e.headwords.join(u'|'));
            for (const QString &h : e.headwords) {
                require(!h.trimmed().isEmpty(), "an empty headword", e.body);
                require(h.toUtf8().size() <= limits.maxHeadwordBytes, "a headword over the bound",
                        h);
                require(clean(h, false), "a control character in a headword", h);
            }
            require(clean(e.body, true), "a control character in a body", e.body);
            return true;
        });
    } catch (const UserDictionaries::SourceError &) {
    }
}

} // namespace FuzzDictionary
