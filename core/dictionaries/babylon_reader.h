// Reading a Babylon glossary source (.gls, .babylon): a header of
// "#key=value" lines ended by a blank line, then entries of a headword line
// (alternates separated by "|"), definition lines and a blank line. The
// definitions are Babylon's HTML-ish text with <br>; several definition
// lines of one entry are joined by <br>. UTF-8, with or without a byte-order
// mark; lines may end in CR LF.
#pragma once

#include "dictionaries/dictionary_source.h"
#include "dictionaries/source_text.h"

#include <QByteArray>
#include <QString>

namespace UserDictionaries {

class BabylonReader final : public DictionarySource
{
public:
    // Reads the header of the glossary at `path`.
    BabylonReader(const QString &path, const FileNaming &naming, const ReadLimits &limits);

    const SourceInfo &info() const override { return m_info; }
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress = {}) override;

    // Whether a file beginning with `head` is a glossary source: after
    // blank lines, its first line is a header line such as "#bookname=".
    static bool looksLikeGlossary(const QByteArray &head);

private:
    FileNaming m_naming;
    ReadLimits m_limits;
    SourceInfo m_info;
};

} // namespace UserDictionaries
