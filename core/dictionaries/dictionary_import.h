// Importing a dictionary the student brings into its own SQLite file
// (dictionary_file.h): the source is streamed into a temporary file in the
// target folder, in one transaction, and renamed into place only when
// everything was read; a failure or a cancel leaves nothing behind.
#pragma once

#include "dictionaries/dictionary_source.h"
#include "text/scheme_conversion.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

namespace UserDictionaries {

struct ImportOptions
{
    // The headwords' scheme; nothing = detected from the headwords.
    std::optional<Scheme> scheme;
    ReadLimits limits;
    // Set from another thread to stop the import; it then throws ImportCancelled.
    const std::atomic_bool *cancel = nullptr;
    // Called now and then on the importing thread: entries read so far,
    // and the source's progress in bytes.
    std::function<void(qint64 entries, qint64 bytesDone, qint64 bytesTotal)> progress;
};

struct ImportResult
{
    SourceInfo info;
    Scheme scheme = Scheme::Iast; // of the headwords, detected or given
    QString schemeReason;         // why detection chose it ("" when given)
    qint64 entries = 0;
    qint64 keys = 0;
    qint64 skipped = 0; // entries left out for want of a headword
    QString file;       // the dictionary file written
    qint64 bytes = 0;
};

struct ImportCancelled
{
};

// Imports `sourcePath` into the new file `targetFile` (which must not
// exist). Throws SourceError for a bad source (nothing written),
// DataError when the file cannot be written, ImportCancelled on cancel.
ImportResult importDictionary(const QString &sourcePath, const QString &targetFile,
                              const ImportOptions &options = {});
// The same from a source already open (openSource opens one by path).
ImportResult importFrom(DictionarySource &source, const QString &targetFile,
                        const ImportOptions &options = {});

// The IAST form and the plain search key of one headword written in
// `scheme` (a headword holding Devanagari is read as Devanagari whatever
// `scheme` says): turned into IAST, accents taken off (á, à, the Vedic
// marks; the marks of the IAST letters stay, ś included), joiners dropped,
// blanks collapsed; the key is foldNick of that, as the asset builder makes
// the built-in keys. The entry's display headword is the same IAST with its
// accents.
struct HeadwordForms
{
    QString iast;
    QString key;
};
HeadwordForms headwordForms(const QString &headword, Scheme scheme);

} // namespace UserDictionaries
