// Export and import of the student's work. The JSON file holds everything
// (history, favourites, saved analyses) and imports again, merging without
// duplicates (the flash cards of the favourites are flash_cards.h). An import is
// checked whole before anything is written, so a malformed file changes
// nothing and is refused with its line and the reason. The imported
// dictionaries are only listed: their files are not in the export, so an
// import cannot bring them back and passes the list over.
#pragma once

#include "dictionaries/dictionary_registry.h"
#include "user/favourites.h"
#include "user/history.h"
#include "user/saved_analyses.h"

#include <QByteArray>
#include <QString>
#include <variant>

class QSqlDatabase;

namespace UserExport {

struct Contents
{
    HistoryList history;      // newest first
    FavouriteList favourites; // newest first
    QList<SavedAnalysis> analyses;
    // Exported as name, format and entries ("dictionaries", left out when
    // there is none); never read from a file.
    QList<UserDictionaries::RegisteredDictionary> dictionaries;
};

// Why an import file was refused; `line` is 1-based (0: the whole file).
struct ImportError
{
    int line = 0;
    QString reason;
    QString message() const; // "第 N 行: reason" for the screens
};

// What a merge added or replaced, as the store holds it afterwards.
struct MergeCounts
{
    int history = 0;
    int favourites = 0;
    int analyses = 0;
    // Searches of the file that the store does not keep, being older than
    // its newest kMaxHistory.
    int historyDropped = 0;
    // "已导入：…" for the screens.
    QString message() const;
};

// The largest import file read; a larger one is refused unread.
inline constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

Contents read(QSqlDatabase &db);

QByteArray toJson(const Contents &contents);

// Reads and checks an export file: at most kMaxImportBytes of UTF-8, strict
// JSON (no raw control characters inside strings, no key twice in an
// object), format and an integer version of this program's, every element
// sound. The strings kept lose control characters (line breaks and tabs
// stay) and bidirectional controls.
// Memory stays a small multiple of the file: each element is parsed on its
// own.
std::variant<Contents, ImportError> parseJson(const QByteArray &json);

// Merges `contents` into the store: a search already there keeps the later
// time, a favourite already there stays as it is, an analysis of the same
// sentence is replaced only by a newer one. Run it in one transaction.
MergeCounts merge(QSqlDatabase &db, const Contents &contents);

// Parses `json` and, only when the whole file is sound, merges it. Run it in
// one transaction.
std::variant<MergeCounts, ImportError> importJson(QSqlDatabase &db, const QByteArray &json);

// The whole file at `path`; throws DataError when it cannot be read.
QByteArray readFile(const QString &path);

// An import file: its bytes, or why it cannot be imported (unreadable, over
// kMaxImportBytes; nothing beyond the bound is read).
std::variant<QByteArray, ImportError> readImportFile(const QString &path);

// readImportFile and parseJson together, for the worker before the store is
// locked.
std::variant<Contents, ImportError> readImport(const QString &path);

// Writes `bytes` to `path` through a temporary file renamed into place, so
// the target is either the old file or the whole new one. Throws DataError.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace UserExport
