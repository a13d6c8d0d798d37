#include "dictionary_fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace DictionaryFixtures {

void failFixture(const QString &what)
{
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        failFixture(u"cannot write the fixture %1: %2"_s.arg(path, file.errorString()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failFixture(u"cannot read %1: %2"_s.arg(path, file.errorString()));
    return file.readAll();
}

QByteArray be32(quint32 n)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(n >> (24 - 8 * i) & 0xff);
    return out;
}

QByteArray be64(quint64 n)
{
    return be32(quint32(n >> 32)) + be32(quint32(n & 0xffffffffu));
}

QByteArray textField(char type, const QByteArray &text)
{
    return type + text + '\0';
}

QByteArray binaryField(char type, const QByteArray &data)
{
    return type + be32(quint32(data.size())) + data;
}

QByteArray ifoText(const StarDict &dict, qint64 idxSize)
{
    const auto line = [](const char *key, qint64 value) {
        return value < 0 ? QByteArray() : QByteArray(key) + '=' + QByteArray::number(value) + '\n';
    };
    QByteArray ifo = "StarDict's dict ifo file\n";
    ifo += "version=" + dict.version + '\n';
    ifo += "bookname=" + dict.bookname + '\n';
    ifo += line("wordcount", dict.wordcount.value_or(dict.entries.size()));
    if (!dict.synonyms.isEmpty() || dict.synwordcount)
        ifo += line("synwordcount", dict.synwordcount.value_or(dict.synonyms.size()));
    ifo += line("idxfilesize", dict.idxfilesize.value_or(idxSize));
    if (dict.offsets64)
        ifo += "idxoffsetbits=64\n";
    if (!dict.sametypesequence.isEmpty())
        ifo += "sametypesequence=" + dict.sametypesequence + '\n';
    for (const QByteArray &more : dict.moreIfoLines)
        ifo += more + '\n';
    return ifo;
}

QString writeStarDict(const QString &dir, const QString &base, const StarDict &dict)
{
    QByteArray idx;
    QByteArray data;
    for (qsizetype i = 0; i < dict.entries.size(); ++i) {
        const StarEntry &e = dict.entries[i];
        const quint64 offset = dict.offsets.value(i).value_or(quint64(data.size()));
        const quint32 size = dict.sizes.value(i).value_or(quint32(e.data.size()));
        idx += e.word + '\0' + (dict.offsets64 ? be64(offset) : be32(quint32(offset))) + be32(size);
        data += e.data;
    }
    const QDir d(dir);
    writeFile(d.filePath(base + u".idx"_s), dict.idxKept < 0 ? idx : idx.first(dict.idxKept));
    writeFile(d.filePath(base + u".dict"_s), data);
    if (!dict.synonyms.isEmpty()) {
        QByteArray syn;
        for (const StarSynonym &s : dict.synonyms)
            syn += s.word + '\0' + be32(s.entry);
        writeFile(d.filePath(base + u".syn"_s), syn);
    }
    const QString ifo = d.filePath(base + u".ifo"_s);
    writeFile(ifo, dict.ifo.value_or(ifoText(dict, idx.size())));
    return ifo;
}

QByteArray dictdNumber(quint64 n)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(digits[n % 64]);
        n /= 64;
    } while (n > 0);
    return out;
}

QString writeDictd(const QString &dir, const QString &base, const QList<DictdEntry> &entries,
                   const QByteArray &extraIndex)
{
    QByteArray index;
    QByteArray data;
    for (const DictdEntry &e : entries) {
        for (const QByteArray &word : e.words)
            index += word + '\t' + dictdNumber(quint64(data.size())) + '\t' +
                     dictdNumber(quint64(e.text.size())) +
                     (e.original.isEmpty() ? QByteArray() : '\t' + e.original) + '\n';
        data += e.text;
    }
    const QDir d(dir);
    writeFile(d.filePath(base + u".dict"_s), data);
    const QString path = d.filePath(base + u".index"_s);
    writeFile(path, index + extraIndex);
    return path;
}

QByteArray gzip(const QByteArray &bytes)
{
    z_stream zs{};
    if (deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        failFixture(u"zlib: deflateInit2 failed"_s);
        return {};
    }
    QByteArray out(qsizetype(deflateBound(&zs, uLong(bytes.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int ret = deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    if (ret != Z_STREAM_END)
        failFixture(u"zlib: deflate did not finish"_s);
    return out;
}

void dictzip(const QString &path)
{
    const Run run = runTool(u"/usr/bin/dictzip"_s, {path});
    if (run.exitCode != 0 || !QFileInfo::exists(path + u".dz"_s))
        failFixture(u"dictzip %1 failed: %2"_s.arg(path, QString::fromUtf8(run.err)));
}

void writeArchive(const QString &path, ArchiveFormat format, const QList<Member> &members)
{
    QDir().mkpath(QFileInfo(path).path());
    archive *a = archive_write_new();
    if (format == ArchiveFormat::Zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        if (format == ArchiveFormat::TarGz)
            archive_write_add_filter_gzip(a);
    }
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK) {
        failFixture(u"libarchive cannot write %1: %2"_s.arg(
            path, QString::fromUtf8(archive_error_string(a))));
        archive_write_free(a);
        return;
    }
    for (const Member &m : members) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, m.name.toUtf8().constData());
        archive_entry_set_mtime(entry, 1700000000, 0);
        switch (m.type) {
        case MemberType::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, m.data.size());
            break;
        case MemberType::Directory:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case MemberType::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, m.data.constData());
            break;
        }
        if (archive_write_header(a, entry) != ARCHIVE_OK)
            failFixture(u"libarchive cannot write the member %1: %2"_s.arg(
                m.name, QString::fromUtf8(archive_error_string(a))));
        if (m.type == MemberType::File && !m.data.isEmpty() &&
            archive_write_data(a, m.data.constData(), std::size_t(m.data.size())) !=
                la_ssize_t(m.data.size()))
            failFixture(u"libarchive cannot write the data of %1"_s.arg(m.name));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

QList<Member> membersOf(const QString &dir, const QString &prefix)
{
    QList<Member> members;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    for (const QString &path : paths)
        members.append({prefix + QDir(dir).relativeFilePath(path), readFile(path)});
    return members;
}

Run runTool(const QString &program, const QStringList &arguments, const QString &workDir)
{
    Run run;
    if (!QFileInfo(program).isExecutable()) {
        failFixture(u"%1 is missing: scripts/setup installs it"_s.arg(program));
        return run;
    }
    QProcess process;
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForFinished(300'000)) {
        failFixture(u"%1 did not finish: %2"_s.arg(program, process.errorString()));
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace DictionaryFixtures
