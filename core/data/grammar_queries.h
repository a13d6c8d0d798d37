// The declension-table statement against table `ges` of the grammar database.
#pragma once

#include "records/ge.h"

class QSqlDatabase;

namespace GrammarQueries {

// Rows of one paradigm (arguments trimmed), at most 8, in the store's order.
// Throws DataError on a failing statement or a row with a wrong column type.
GeList getResults(QSqlDatabase &db, const QString &syllable, const QString &cat,
                  const QString &sex);

} // namespace GrammarQueries
