// Builds the three bundled databases from readable sources: the dictionary
// databases "esk.o" and "fff.o" (table `dicts`, headword and description
// encrypted with the field cipher) and the grammar database "ges.o" (table
// `ges`). Input is validated first (errors name file and line, nothing is
// written on error); output is written deterministically (same input, same
// bytes), with the indexes the app's queries use, and all or nothing: every
// step's result is checked, each database is made in a temporary file next
// to its target and verified (row counts against the sources, SQLite's
// quick check), and only then are all of them put in place together.
//
// Dictionary source (UTF-8 text, one dictionary per file):
//
//     # comment lines and blank lines before the first entry are ignored
//     dictionary: Orvel
//     database: main            (main = esk.o, second = fff.o)
//
//     == deva
//     <description lines, kept exactly, joined by line feeds>
//     == rāma | rama            (optional search key after "|"; foldNick otherwise)
//
// Grammar source (UTF-8, tab-separated, a header line, then one row per case):
//     syllable cat word sex explain ge single dual plural
#pragma once

#include "data/dictionaries.h"
#include "records/dict.h"

#include <QList>
#include <QString>
#include <optional>

class FieldCipher;

namespace AssetBuilder {

using Database = Dictionaries::Database;

struct DictionaryEntry
{
    qint64 id = 0; // 0: numbered in order when written
    QString dict;
    QString nick;
    QString name;
    QString desc;
};

struct GrammarRow
{
    qint64 id = 0;
    QString syllable, cat, word, sex, explain, ge, single, dual, plural;
};

struct DictionarySource
{
    QString dict;
    Database database = Database::Main;
    QList<DictionaryEntry> entries;
};

// A validation error: "file:line: message".
struct SourceError
{
    QString file;
    int line = 0;
    QString message;
    QString toString() const;
};

// The dictionary keys each database may hold (data/dictionaries.h).
QStringList dictionaryKeys(Database database);

// Parsers. `file` names the source in error messages.
std::optional<DictionarySource>
parseDictionarySource(const QString &file, const QByteArray &content, SourceError *error);
std::optional<QList<GrammarRow>> parseGrammarSource(const QString &file, const QByteArray &content,
                                                    SourceError *error);

// Writers: build and verify the database in a temporary file next to
// `path`, then rename it into place. Return an empty text on success, else a
// message; on failure the file at `path` is as it was.
QString writeDictionaryDatabase(const QString &path, const FieldCipher &cipher,
                                const QList<DictionaryEntry> &entries);
QString writeGrammarDatabase(const QString &path, const QList<GrammarRow> &rows);

// Reads every source under `dataDir` (dictionaries/*.txt, grammar/*.tsv),
// validates all of it, then writes esk.o, fff.o and ges.o into `outDir`,
// all three or none. Returns the error messages, the last of which says in
// what state `outDir` was left (nothing written or replaced, or which file
// could not be restored); empty on success.
QStringList buildAll(const QString &dataDir, const QString &outDir, const FieldCipher &cipher);

// A large synthetic main database for benchmarks: `count` entries spread over
// the main dictionaries, headwords of Sanskrit-like syllables, HTML
// descriptions of a few hundred bytes to several KB. Deterministic in `seed`.
QList<DictionaryEntry> syntheticEntries(int count, quint32 seed);

} // namespace AssetBuilder
