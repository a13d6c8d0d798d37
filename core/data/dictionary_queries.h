// The read-only statements against table `dicts` of the two dictionary
// databases, as plain synchronous functions on an open database. They run on
// the database worker (see data_layer.h); tests call them directly. Every
// function throws DataError on a failing statement. A row with a wrong
// column type or a field that does not decrypt is left out of the result and
// logged once with its rowid (never its content): one damaged row does not
// hide the entries around it.
#pragma once

#include "records/dict.h"

#include <optional>

class FieldCipher;
class QSqlDatabase;
class QSqlQuery;

namespace DictionaryQueries {

// The prefix searches read the dictionaries the table (data/dictionaries.h)
// marks as suggesting, at most this many rows from each.
inline constexpr int kPrefixLimit = 5;

// Exact search on the search key (main database). Empty `dict`: every dictionary.
DictList getWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                 const QString &dict);
// Exact search on the encrypted IAST headword (main database).
DictList getIastWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                     const QString &dict);
// Exact search on the encrypted IAST headword, Tanvira's dictionary (second database).
DictList getIastWordTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &word);
// Prefix search in Tanvira's dictionary, at most 5 rows by id (second database).
DictList getWordsHeadTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix);
// Suggestions: 5 rows by id from each home-suggesting dictionary, union (main database).
DictList getWordsHead(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix);
// Word-card suggestions: 5 rows from each word-card-suggesting dictionary
// ("tnv", "kvr"), union (second database).
DictList getWords(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix);

// Whether the stored headwords of `db` decrypt with `cipher`: true when one
// of the first few decrypts to UTF-8 text, false when none does (the key or
// IV is not the one the file was made with), nothing when the file has no
// row to try. Throws DataError when the statement fails.
std::optional<bool> fieldsDecrypt(QSqlDatabase &db, const FieldCipher &cipher);

// Turns every row of an executed query into a Dict, checking column types
// and decrypting `name` and `desc`; rows that fail are left out and logged
// with the query's column "row_id" (when it has one) and `file`.
DictList toDicts(QSqlQuery &query, const FieldCipher &cipher, const QString &file = QString());

} // namespace DictionaryQueries
