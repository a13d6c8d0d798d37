/*
 * Finds out which kind of dictionary a chosen file is and hands it to the matching reader.
 * openSource sorts out missing files, folders and archives first. A loose file goes to openFile,
 * which trusts content before names and can get from a companion file to its main file; an archive
 * is extracted and must hold exactly one dictionary, which is then wrapped so that it reports the
 * archive's path. Whatever cannot be opened ends in a SourceError with a message for the student.
 */
#include "dictionaries/dictionary_source.h"

#include "dictionaries/archive_extract.h"
#include "dictionaries/babylon_reader.h"
#include "dictionaries/dictd_reader.h"
#include "dictionaries/source_text.h"
#include "dictionaries/stardict_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

// The format tests see at most this much of a file, so telling the format of a large one does not
// load it.
constexpr qint64 kHeadBytes = 4096;

// The files of a StarDict or dictd dictionary other than its .ifo or
// .index: a student may pick any of them.
const QStringList &companionSuffixes()
{
    // No suffix here is the ending of another, so a name matches at most one of them and their
    // order does not matter.
    static const QStringList suffixes{u".idx"_s,  u".idx.gz"_s,  u".idx.dz"_s,
                                      u".dict"_s, u".dict.dz"_s, u".dict.gz"_s,
                                      u".syn"_s,  u".syn.gz"_s,  u".syn.dz"_s};
    return suffixes;
}

QByteArray headOf(const QString &path, const QString &shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(shown, u"无法打开：%1"_s.arg(file.errorString()));
    // A shorter file gives what it has, an empty one an empty array.
    return file.read(kHeadBytes);
}

bool hasSuffix(const QString &path, const QStringList &suffixes)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString &suffix : suffixes) {
        // The name must be longer than the suffix: a file called just ".idx" has no base name to
        // look for.
        if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() > suffix.size())
            return true;
    }
    return false;
}

// The format of a file that opens a dictionary by itself (an .ifo, a dictd
// index, a glossary), told by its content; nothing for anything else.
std::optional<SourceFormat> primaryFormat(const QString &path, const QString &shown)
{
    // The tests run in a fixed order and the first that accepts the head decides.
    const QByteArray head = headOf(path, shown);
    if (StarDictReader::looksLikeIfo(head))
        return SourceFormat::StarDict;
    if (DictdReader::looksLikeIndex(head))
        return SourceFormat::Dictd;
    if (BabylonReader::looksLikeGlossary(head))
        return SourceFormat::Babylon;
    return std::nullopt;
}

std::unique_ptr<DictionarySource> openAs(SourceFormat format, const QString &path,
                                         const FileNaming &naming, const ReadLimits &limits)
{
    switch (format) {
    case SourceFormat::StarDict:
        return std::make_unique<StarDictReader>(path, naming, limits);
    case SourceFormat::Dictd:
        return std::make_unique<DictdReader>(path, naming, limits);
    case SourceFormat::Babylon:
        return std::make_unique<BabylonReader>(path, naming, limits);
    }
    return nullptr;
}

QString unknownFormat()
{
    return u"无法识别的词典格式：不是 StarDict（.ifo）、dictd（.index）或 Babylon 词汇表源文件"
           u"（.gls），也不是装着它们的 .zip 或 .tar.gz 压缩包"_s;
}

std::unique_ptr<DictionarySource> openFile(const QString &path, const ReadLimits &limits)
{
    const FileNaming naming;
    const QString shown = naming(path);
    // Content comes first, so a dictionary saved under an unusual name still opens. The names
    // below matter only when the content was not recognised.
    if (const auto format = primaryFormat(path, shown))
        return openAs(*format, path, naming, limits);

    const QString name = QFileInfo(path).fileName();
    // No reader is tried for an .ifo without its magic line; the message says which first line was
    // expected.
    if (name.endsWith(u".ifo"_s, Qt::CaseInsensitive))
        throw SourceError(shown, u"不是 StarDict 的 .ifo 文件（第一行应为“%1”）"_s.arg(
                                     QString::fromLatin1(StarDictReader::kIfoMagic)));
    // The readers say which line is wrong, which helps more than "not a
    // dictd index" where a file named so has a fault in one line.
    if (hasSuffix(path, {u".index"_s}))
        return openAs(SourceFormat::Dictd, path, naming, limits);
    if (hasSuffix(path, {u".gls"_s, u".babylon"_s}))
        return openAs(SourceFormat::Babylon, path, naming, limits);

    // A companion file of a StarDict or dictd dictionary: the one its name belongs to.
    for (const QString &suffix : companionSuffixes()) {
        if (!name.endsWith(suffix, Qt::CaseInsensitive) || name.size() == suffix.size())
            continue;
        // "words.dict.dz" matches ".dict.dz", which leaves "words"; then words.ifo is looked for,
        // and after it words.index, in the same folder.
        const QString base = name.first(name.size() - suffix.size());
        const QString dir = QFileInfo(path).absolutePath();
        for (const QString &main : {u".ifo"_s, u".index"_s}) {
            const QString file = findCompanion(dir, base, {main});
            if (file.isEmpty())
                continue;
            // The main file's content chooses the reader. One that is not recognised is passed
            // over for the next suffix.
            if (const auto format = primaryFormat(file, naming(file)))
                return openAs(*format, file, naming, limits);
        }
        throw SourceError(
            shown, u"这是词典的一部分，但旁边找不到同名的 %1.ifo 或 %1.index 文件"_s.arg(base));
    }
    throw SourceError(shown, unknownFormat());
}

// A dictionary that came out of an archive, which is the file it names: the
// student chose the archive, and what was taken out of it goes afterwards.
class ArchivedSource final : public DictionarySource
{
public:
    // The info is copied once, here, and only its path is replaced; anything the inner source
    // changed in its own info later would not show.
    ArchivedSource(std::unique_ptr<DictionarySource> inner, const QString &archive)
        : m_inner(std::move(inner)), m_info(m_inner->info())
    {
        m_info.path = archive;
    }
    const SourceInfo &info() const override { return m_info; }
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress = {}) override
    {
        m_inner->read(sink, progress);
    }

private:
    // Must stay declared before m_info: members are initialised in this order, and m_info is
    // copied from the source this pointer has just taken over.
    std::unique_ptr<DictionarySource> m_inner;
    SourceInfo m_info;
};

std::unique_ptr<DictionarySource> openArchive(const QString &path, const QString &workDir,
                                              const ReadLimits &limits)
{
    const QString shown = QFileInfo(path).fileName();
    const QStringList files = extractArchive(path, shown, workDir, limits);
    const FileNaming naming(shown, workDir);
    QStringList found;
    std::optional<SourceFormat> format;
    // Collects the main files among the extracted ones. format is overwritten by each hit, which
    // is harmless because it is used only when there was exactly one.
    for (const QString &file : files) {
        // Companion files are found from their main file.
        if (hasSuffix(file, companionSuffixes()))
            continue;
        if (const auto f = primaryFormat(file, naming(file))) {
            found << file;
            format = f;
        } else if (hasSuffix(file, {u".gls"_s, u".babylon"_s})) {
            // A glossary by name counts even when its head was not recognised, so its reader can
            // say what is wrong with it. An unrecognised .index is passed over.
            found << file;
            format = SourceFormat::Babylon;
        }
    }
    if (found.isEmpty())
        throw SourceError(shown, u"压缩包中没有可以导入的词典（StarDict 的 .ifo、dictd 的 .index "
                                 u"或 Babylon 的 .gls 文件）"_s);
    if (found.size() > 1) {
        QStringList names;
        // Relative to the work folder, so the student sees the names as they stand in the archive
        // and not temporary paths.
        for (const QString &file : found)
            names << QDir(workDir).relativeFilePath(file);
        throw SourceError(shown, u"压缩包中有 %1 部词典（%2），请一次只导入一部"_s.arg(found.size())
                                     .arg(names.join(u"、"_s)));
    }
    return std::make_unique<ArchivedSource>(openAs(*format, found.front(), naming, limits), path);
}

} // namespace

// The base class is built first, from parameters that still hold their text; they are moved into
// the members only afterwards. The text for std::runtime_error is UTF-8.
SourceError::SourceError(QString file, QString what)
    : std::runtime_error((file.isEmpty() ? what : file + u": "_s + what).toStdString()),
      m_file(std::move(file)), m_what(std::move(what))
{}

QString SourceError::message() const
{
    return m_file.isEmpty() ? m_what : m_file + u": "_s + m_what;
}

QString formatName(SourceFormat format)
{
    switch (format) {
    case SourceFormat::StarDict:
        return u"StarDict"_s;
    case SourceFormat::Dictd:
        return u"dictd"_s;
    case SourceFormat::Babylon:
        return u"Babylon"_s;
    }
    return {};
}

QStringList sourceNameFilters()
{
    // ASCII brackets: file dialogs find the patterns between them.
    return {u"词典 (*.ifo *.index *.gls *.babylon *.zip *.tar.gz *.tgz *.tar)"_s,
            u"StarDict (*.ifo)"_s,
            u"dictd (*.index)"_s,
            u"Babylon 词汇表源文件 (*.gls *.babylon)"_s,
            u"压缩包 (*.zip *.tar.gz *.tgz *.tar)"_s,
            u"所有文件 (*)"_s};
}

std::unique_ptr<DictionarySource> openSource(const QString &path, const QString &workDir,
                                             const ReadLimits &limits)
{
    const QFileInfo fi(path);
    const QString shown = fi.fileName();
    // Tested before the archive check, so a missing path or a folder gets its own message.
    if (!fi.exists())
        throw SourceError(shown, u"文件不存在"_s);
    if (fi.isDir())
        throw SourceError(shown, u"这是文件夹，请选择词典文件（.ifo、.index、.gls）或压缩包"_s);
    if (archiveKindOf(path, shown) != ArchiveKind::None)
        return openArchive(path, workDir, limits);
    return openFile(path, limits);
}

} // namespace UserDictionaries
