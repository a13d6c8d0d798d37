#include "dictionaries/source_text.h"

#include "text/shown_text.h"
#include "text/text_input.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

constexpr qsizetype kQuotedChars = 40;

} // namespace

FileNaming::FileNaming(QString archive, QString root)
    : m_archive(std::move(archive)), m_root(std::move(root))
{}

QString FileNaming::operator()(const QString &path) const
{
    if (m_archive.isEmpty())
        return QFileInfo(path).fileName();
    return m_archive + u": "_s + QDir(m_root).relativeFilePath(path);
}

QString quoted(const QString &text)
{
    return u"“"_s +
           ShownText::bounded(ShownText::withoutControls(text, ShownText::Breaks::Drop),
                              kQuotedChars, 1) +
           u"”"_s;
}

QString quoted(const QByteArray &utf8)
{
    return quoted(QString::fromUtf8(utf8));
}

QString entryLabel(qint64 number, const QByteArray &headword)
{
    const QString label = u"第 %1 个词条"_s.arg(number);
    const QString shown = quoted(headword);
    return shown.size() <= 2 ? label : label + shown; // nothing to show between the quotes
}

QString findCompanion(const QString &dir, const QString &base, const QStringList &suffixes)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &suffix : suffixes) {
        const QString wanted = base + suffix;
        if (names.contains(wanted))
            return QDir(dir).filePath(wanted);
        for (const QString &name : names) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return QDir(dir).filePath(name);
        }
    }
    return {};
}

QString expansionRefused(qint64 maxBytes)
{
    constexpr qint64 mib = 1024 * 1024;
    const QString bound =
        maxBytes % mib == 0 ? u"%1 MiB"_s.arg(maxBytes / mib) : u"%1 字节"_s.arg(maxBytes);
    return u"解压后超过 %1 的上限，已拒绝读取（可能是压缩炸弹）"_s.arg(bound);
}

QString withLineFeeds(QString text)
{
    if (!text.contains(u'\r'))
        return text;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

void TextChecks::fail(const QString &what) const
{
    throw SourceError(m_file, what);
}

QString TextChecks::decoded(const QByteArray &bytes, const QString &where,
                            const QString &what) const
{
    if (const auto bad = TextInput::firstInvalidUtf8(bytes))
        fail(u"%1的%2不是有效的 UTF-8 文本（第 %3 字节）"_s.arg(where, what).arg(*bad + 1));
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        fail(u"%1的%2中含有 NUL 字节（第 %3 字节）"_s.arg(where, what).arg(nul + 1));
    return QString::fromUtf8(bytes);
}

QString TextChecks::headword(const QByteArray &bytes, const QString &where) const
{
    if (bytes.size() > m_limits.maxHeadwordBytes)
        fail(u"%1的词头超过 %2 字节的上限"_s.arg(where).arg(m_limits.maxHeadwordBytes));
    const QString text =
        ShownText::withoutControls(decoded(bytes, where, u"词头"_s), ShownText::Breaks::Drop)
            .trimmed();
    if (text.isEmpty())
        fail(u"%1的词头为空"_s.arg(where));
    return text;
}

QString TextChecks::body(const QByteArray &bytes, const QString &where) const
{
    return ShownText::withoutControls(withLineFeeds(decoded(bytes, where, u"释义"_s)),
                                      ShownText::Breaks::Keep);
}

QString TextChecks::info(const QByteArray &bytes, const QString &where) const
{
    return ShownText::withoutControls(withLineFeeds(decoded(bytes, where, u"值"_s)),
                                      ShownText::Breaks::Keep)
        .trimmed();
}

void TextChecks::checkBodySize(qint64 bytes, const QString &where) const
{
    if (bytes > m_limits.maxBodyBytes)
        fail(u"%1的释义有 %2 字节，超过 %3 字节的上限"_s.arg(where).arg(bytes).arg(
            m_limits.maxBodyBytes));
}

} // namespace UserDictionaries
