// Dictionaries written byte by byte for the readers' tests: StarDict files
// (with the counts that lie, 64-bit offsets, untyped entries and cut files
// that real writers never make), dictd indexes and texts, Babylon
// glossaries, gzip files and archives; and the tools of the field that make
// them (dictzip, pyglossary, sdcv), run as programs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace DictionaryFixtures {

// A failure to write a fixture or run a tool; Qt Test reports it.
void failFixture(const QString &what);

void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Big-endian numbers as StarDict stores them.
QByteArray be32(quint32 n);
QByteArray be64(quint64 n);

// A text field of an entry without sametypesequence: its type, the text and
// a NUL; a binary one: its type, its size (big-endian) and the data.
QByteArray textField(char type, const QByteArray &text);
QByteArray binaryField(char type, const QByteArray &data);

struct StarEntry
{
    QByteArray word;
    QByteArray data; // as stored in the .dict
};

struct StarSynonym
{
    QByteArray word;
    quint32 entry;
};

struct StarDict
{
    QByteArray version = "2.4.2";
    QByteArray bookname = "Test";
    QByteArray sametypesequence = "m"; // empty: each field typed
    bool offsets64 = false;
    QList<StarEntry> entries;
    QList<StarSynonym> synonyms;
    // What the .ifo says; nothing: the true figure.
    std::optional<qint64> wordcount;
    std::optional<qint64> synwordcount;
    std::optional<qint64> idxfilesize;
    QList<QByteArray> moreIfoLines; // "key=value"
    // Offsets and sizes as stored (nothing: where the data is).
    QList<std::optional<quint64>> offsets;
    QList<std::optional<quint32>> sizes;
    // Damage: the .ifo's text in place of the one made, and how many bytes
    // of the .idx are kept (-1: all).
    std::optional<QByteArray> ifo;
    qsizetype idxKept = -1;
};

// Writes <base>.ifo, .idx, .dict and (with synonyms) .syn into `dir`; the
// .dict holds the entries' data in order. A count of -1 leaves its line
// out of the .ifo. Returns the .ifo's path.
QString writeStarDict(const QString &dir, const QString &base, const StarDict &dict);
// The .ifo's text as writeStarDict writes it, for fixtures that change it.
QByteArray ifoText(const StarDict &dict, qint64 idxSize);

// A number in dictd's base64.
QByteArray dictdNumber(quint64 n);

struct DictdEntry
{
    QByteArrayList words; // index words pointing at this text
    QByteArray text;
    QByteArray original; // a fourth column on each of its index lines
};

// Writes <base>.index and <base>.dict into `dir` with the texts one after
// the other; `extraIndex` lines are appended to the index as they are.
// Returns the .index's path.
QString writeDictd(const QString &dir, const QString &base, const QList<DictdEntry> &entries,
                   const QByteArray &extraIndex = {});

// gzip of `bytes` (zlib, one member).
QByteArray gzip(const QByteArray &bytes);

// Compresses `path` with the dictzip program into `path`.dz (the original
// goes, as dictzip does it).
void dictzip(const QString &path);

enum class MemberType { File, Directory, Symlink };
struct Member
{
    QString name;
    QByteArray data; // the link's target for a symlink
    MemberType type = MemberType::File;
};
enum class ArchiveFormat { Zip, TarGz, Tar };
// Writes an archive with libarchive, names as given (".." and absolute ones too).
void writeArchive(const QString &path, ArchiveFormat format, const QList<Member> &members);
// The files under `dir` as archive members, named relative to it, with `prefix` before.
QList<Member> membersOf(const QString &dir, const QString &prefix = {});

// The outcome of a program run.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs `program` (an absolute path: the packages scripts/setup installs) and
// fails the fixture when it is missing.
Run runTool(const QString &program, const QStringList &arguments, const QString &workDir = {});

} // namespace DictionaryFixtures
