// One imported dictionary as its own SQLite file in the student's data
// location (not encrypted: it is the student's own data). The import
// (dictionary_import.h) writes it once; the lookup reads it.
//
// Tables:
//   info(key TEXT PRIMARY KEY, value TEXT NOT NULL)
//       "name", "format" (formatName), "description", "copyright",
//       "website", "scheme" (schemeName of the headwords), "scheme_reason"
//       (the evidence detection weighed; empty when the scheme was given),
//       "entries", "imported" (ISO 8601 UTC), "source" (the file's name, no
//       folder)
//   entries(id INTEGER PRIMARY KEY, headword TEXT NOT NULL, body TEXT NOT NULL,
//           format INTEGER NOT NULL)
//       headword: the IAST display form of the entry's first headword;
//       body: the text as given; format: BodyFormat
//   keys(key TEXT NOT NULL, iast TEXT NOT NULL, entry INTEGER NOT NULL)
//       one row per distinct key of an entry's headword and alternates:
//       the plain search key (foldNick of the IAST form, as the asset
//       builder makes the built-in keys: hyphens kept, blanks collapsed)
//       and the IAST form without accents (headwordForms)
//       indexes keys_by_key(key, entry), keys_by_iast(iast, entry)
//   key_set(data BLOB NOT NULL)
//       one row: every distinct key, hyphens dropped, sorted (QString
//       order), joined by "\n", UTF-16LE; read whole by the compound and
//       line readers instead of reading every key row
//   glosses(gloss TEXT NOT NULL, entry INTEGER NOT NULL,
//           PRIMARY KEY (gloss, entry)) WITHOUT ROWID
//       the meaning search's distinct glosses of each entry (EntryGlosses of
//       its display HTML); the key finds a gloss and the glosses beginning
//       with a text, and keeps each gloss once, beside its entries, where a
//       table with an index would hold it twice (millions of rows)
// PRAGMA user_version = kDictionaryFileVersion.
#pragma once

#include <QString>
#include <QStringList>

namespace UserDictionaries {

inline constexpr int kDictionaryFileVersion = 1;

// The statements that make an empty dictionary file: its tables and
// version. The import fills the tables first and then adds the indexes.
const QStringList &schemaStatements();
// The indexes of the tables above.
const QStringList &indexStatements();

} // namespace UserDictionaries
