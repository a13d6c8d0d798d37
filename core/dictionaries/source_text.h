// The checks and cleaning every dictionary reader applies to what it
// delivers (UTF-8, NUL bytes, the size bounds, control characters), and the
// names files carry in messages, so the three formats fail alike.
#pragma once

#include "dictionaries/dictionary_source.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace UserDictionaries {

// Names files in messages: by their file name, or as "archive.zip: folder/member"
// for files that came out of an archive extracted under `root`.
class FileNaming
{
public:
    FileNaming() = default;
    FileNaming(QString archive, QString root);
    QString operator()(const QString &path) const;
    // The archive's own name, or nothing for plain files.
    QString archive() const { return m_archive; }

private:
    QString m_archive;
    QString m_root;
};

// A short, one-line form of a headword or value for a message.
QString quoted(const QString &text);
QString quoted(const QByteArray &utf8);

// "第 N 个词条" (counted from 1), with the headword when it is known.
QString entryLabel(qint64 number, const QByteArray &headword = {});

// Checks and cleans texts of one file: every failure is a SourceError
// naming `file` and saying where (`where` begins the message, e.g.
// "第 3 个词条").
class TextChecks
{
public:
    TextChecks(QString file, const ReadLimits &limits) : m_file(std::move(file)), m_limits(limits)
    {}

    const QString &file() const { return m_file; }
    const ReadLimits &limits() const { return m_limits; }

    // A headword as written: well-formed UTF-8, no NUL, within the bound;
    // control characters removed; not empty before or after.
    QString headword(const QByteArray &bytes, const QString &where) const;
    // An entry's text: well-formed UTF-8, no NUL; line breaks as LF;
    // control characters other than line feeds and tabs removed. The
    // bound on its size is checked by the caller before it reads the text.
    QString body(const QByteArray &bytes, const QString &where) const;
    // Information text (names, descriptions): as body(), unbounded here.
    QString info(const QByteArray &bytes, const QString &where) const;
    // Throws when a text of `bytes` bytes would be over the bound.
    void checkBodySize(qint64 bytes, const QString &where) const;

    [[noreturn]] void fail(const QString &what) const;

private:
    QString decoded(const QByteArray &bytes, const QString &where, const QString &what) const;

    QString m_file;
    ReadLimits m_limits;
};

// The file in folder `dir` named `base` + one of `suffixes` (tried in
// order, letter case ignored, as archives made on other systems name them),
// or nothing.
QString findCompanion(const QString &dir, const QString &base, const QStringList &suffixes);

// The message for a file or archive that expands past `maxBytes`.
QString expansionRefused(qint64 maxBytes);

// Line breaks written CR LF or CR turned into LF.
QString withLineFeeds(QString text);

} // namespace UserDictionaries
