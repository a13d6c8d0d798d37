/*
 * Holds the SQL that lays out a dictionary file, as two lists built on first use and then shared
 * by reference. Indexes stand apart so that they can be built once over finished rows instead of
 * being updated by each insert.
 */
#include "dictionaries/dictionary_file.h"

using namespace Qt::StringLiterals;

namespace UserDictionaries {

const QStringList &schemaStatements()
{
    static const QStringList statements = {
        u"CREATE TABLE info (key TEXT PRIMARY KEY, value TEXT NOT NULL)"_s,
        u"CREATE TABLE entries (id INTEGER PRIMARY KEY, headword TEXT NOT NULL, "
        u"body TEXT NOT NULL, format INTEGER NOT NULL)"_s,
        u"CREATE TABLE keys (key TEXT NOT NULL, iast TEXT NOT NULL, entry INTEGER NOT NULL)"_s,
        u"CREATE TABLE key_set (data BLOB NOT NULL)"_s,
        u"CREATE TABLE glosses (gloss TEXT NOT NULL, entry INTEGER NOT NULL, "
        u"PRIMARY KEY (gloss, entry)) WITHOUT ROWID"_s,
        u"PRAGMA user_version = %1"_s.arg(kDictionaryFileVersion),
    };
    return statements;
}

const QStringList &indexStatements()
{
    // With entry as second column, a search by key or iast can take its entry numbers from the
    // index alone.
    static const QStringList statements = {
        u"CREATE INDEX keys_by_key ON keys (key, entry)"_s,
        u"CREATE INDEX keys_by_iast ON keys (iast, entry)"_s,
    };
    return statements;
}

} // namespace UserDictionaries
