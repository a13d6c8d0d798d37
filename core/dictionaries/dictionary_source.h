// Reading a dictionary the student brings: StarDict, dictd or a Babylon
// glossary source, given as its files or as a .zip or .tar.gz holding them.
// The format is told by content. Entries are streamed in file order, so a
// dictionary of any size is read with memory bounded by one entry; every
// limit below is checked before the bytes are kept.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace UserDictionaries {

enum class SourceFormat { StarDict, Dictd, Babylon };

// How an entry's text is written.
enum class BodyFormat : int { Plain = 0, Html = 1, Xdxf = 2 };

// "StarDict", "dictd", "Babylon": stored in the registry and shown.
QString formatName(SourceFormat format);

struct SourceInfo
{
    SourceFormat format = SourceFormat::StarDict;
    QString name;        // the dictionary's own name (bookname, 00-database-short, #bookname)
    QString description; // its information text, as given (may be HTML for StarDict)
    QString copyright;   // author, copyright and licence lines, as given
    QString website;
    qint64 declaredEntries = -1;  // what the file says it holds (wordcount), -1 unknown
    qint64 declaredSynonyms = -1; // StarDict synwordcount, -1 unknown
    QString path;                 // the file that was opened (the archive for one)
};

// One entry: its headwords as written (the first is the headword, the rest
// alternates: Babylon's "|", StarDict's .syn), and its text.
struct SourceEntry
{
    QStringList headwords;
    QString body;
    BodyFormat format = BodyFormat::Plain;
};

// Bounds against hostile or broken files. A file past one is refused as a
// whole with a message naming the entry; nothing is imported from it.
struct ReadLimits
{
    qint64 maxExpandedBytes = qint64(1) << 30; // a gzip or dictzip stream, expanded
    qint64 maxEntries = 4'000'000;
    qsizetype maxHeadwordBytes = 1024;
    qsizetype maxBodyBytes = 16 * 1024 * 1024;
    qsizetype maxHeadwordsPerEntry = 1024;
};

// What is wrong with a file: `file` names it (the member of an archive as
// "archive.zip: member"), `what` says what, in Chinese, for a person.
class SourceError : public std::runtime_error
{
public:
    SourceError(QString file, QString what);
    QString file() const { return m_file; }
    QString what_() const { return m_what; }
    // "<file>: <what>"
    QString message() const;

private:
    QString m_file;
    QString m_what;
};

class DictionarySource
{
public:
    virtual ~DictionarySource() = default;
    virtual const SourceInfo &info() const = 0;
    // Calls `sink` for every entry in file order until it returns false
    // (cancelled). `progress(done, total)` in bytes of the main file, now
    // and then. Throws SourceError for anything wrong in the files.
    virtual void read(const std::function<bool(SourceEntry &&)> &sink,
                      const std::function<void(qint64, qint64)> &progress = {}) = 0;
};

// Opens the dictionary at `path`: a StarDict .ifo (or its .idx/.dict), a
// dictd .index (or its .dict/.dict.dz), a .gls/.babylon, or a .zip/.tar.gz
// holding one of them, whose members are extracted into `workDir` (a folder
// the caller removes afterwards). Throws SourceError when the files are not
// a dictionary or cannot be read.
std::unique_ptr<DictionarySource> openSource(const QString &path, const QString &workDir,
                                             const ReadLimits &limits = {});

// The file-dialog name filters for the formats above.
QStringList sourceNameFilters();

} // namespace UserDictionaries
