// Reading a StarDict dictionary: the .ifo's information, then the .idx (or
// .idx.gz) in order, each entry's text taken from the .dict (or .dict.dz)
// where the index points, with the .syn's synonyms as alternate headwords.
//
// An entry's text fields become one body. Plain fields (m, l, t, y) are
// joined by a line feed. When a field is HTML (h, or Pango markup g, which
// the HTML view reads well enough) the body is HTML: plain fields are
// escaped with their line breaks as <br>, and fields are joined by <br>.
// Otherwise, when a field is XDXF (x), the body is XDXF with the plain
// fields escaped. Other types (pictures, sounds, resource lists, WordNet
// and KingSoft data) are not text the app can show and are left out.
#pragma once

#include "dictionaries/dictionary_source.h"
#include "dictionaries/source_text.h"

#include <QByteArray>
#include <QString>

namespace UserDictionaries {

class StarDictReader final : public DictionarySource
{
public:
    // The first line of every .ifo.
    static constexpr char kIfoMagic[] = "StarDict's dict ifo file";
    // Synonyms are held in memory while the index is read; a .syn beyond
    // this many bytes of words is refused.
    static constexpr qint64 kMaxSynonymBytes = 256 * 1024 * 1024;

    // Reads and checks the .ifo at `ifoPath` and finds the files beside it.
    StarDictReader(const QString &ifoPath, const FileNaming &naming, const ReadLimits &limits);

    const SourceInfo &info() const override { return m_info; }
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress = {}) override;

    // Whether a file beginning with `head` is an .ifo.
    static bool looksLikeIfo(const QByteArray &head);

private:
    void readIfo(const QString &ifoPath);

    FileNaming m_naming;
    ReadLimits m_limits;
    SourceInfo m_info;
    QString m_ifo;
    QString m_idx;
    QString m_dict;
    QString m_syn; // empty when there is none
    qint64 m_idxFileSize = 0;
    bool m_offsets64 = false;
    QByteArray m_typeSequence;
};

} // namespace UserDictionaries
