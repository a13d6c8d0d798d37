// Reading a dictd dictionary: the .index (headword, offset, length, the
// numbers in dictd's base64) and the .dict or .dict.dz it points into.
//
// The index is read whole when the dictionary is opened: its 00-database-*
// entries give the name and information, and index lines pointing at the
// same text make one entry with alternate headwords. Entries are delivered
// in the order of their texts in the .dict, so a .dict.dz is read forward.
//
// dictfmt writes index words without what is not a letter, digit or space
// (अकसमत for अकस्मात्: viramas, vowel signs and anusvara go), while each
// text begins with a line holding the true headword, perhaps followed by a
// pronunciation in slashes and grammar in angle brackets, several headwords
// separated by commas. Where an index word and a headword of that first
// line agree once what dictfmt drops is ignored, the first line's spelling
// is taken; an index line's fourth column (dictfmt --index-keep-orig)
// is the true spelling itself. An entry's body is its text as given, first
// line included, without the blank lines at its ends.
#pragma once

#include "dictionaries/dictionary_source.h"
#include "dictionaries/source_text.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace UserDictionaries {

class RandomAccessFile;

class DictdReader final : public DictionarySource
{
public:
    // Reads and checks the .index at `indexPath` and the metadata entries
    // of the .dict or .dict.dz beside it.
    DictdReader(const QString &indexPath, const FileNaming &naming, const ReadLimits &limits);
    ~DictdReader() override;

    const SourceInfo &info() const override { return m_info; }
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress = {}) override;

    // Whether a file beginning with `head` is a dictd index: its first
    // complete lines are headword, tab, base64 number, tab, base64 number.
    static bool looksLikeIndex(const QByteArray &head);
    // A number in dictd's base64 (A–Z a–z 0–9 + /, most significant digit
    // first), or -1 when `digits` is empty, holds another character or is
    // too large.
    static qint64 decodeNumber(QByteArrayView digits);
    // The headwords of an entry's first line (pronunciation and grammar
    // taken off), and the form index words are compared in.
    static QStringList firstLineHeadwords(const QString &firstLine);
    static QString indexForm(const QString &word);

private:
    struct Word
    {
        QByteArray word;
        QByteArray original; // the fourth column, when there is one
    };
    struct Entry
    {
        qint64 offset = 0;
        qint64 length = 0;
        qint64 line = 0; // of its first index line
        std::vector<Word> words;
    };
    void readIndex(const QString &indexPath);
    QByteArray text(const Entry &entry, const QString &where);

    FileNaming m_naming;
    ReadLimits m_limits;
    SourceInfo m_info;
    std::unique_ptr<RandomAccessFile> m_dict;
    std::vector<Entry> m_entries; // in the order of their texts
};

} // namespace UserDictionaries
