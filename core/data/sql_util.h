// Small helpers shared by the query modules: run a statement with bound
// positional parameters, and check the storage type of a column value.
#pragma once

#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;

namespace SqlUtil {

// Prepares `sql`, binds `args` in order (a null QString as the empty text)
// and executes it forward-only.
// Throws DataError when preparing or executing fails.
QSqlQuery exec(QSqlDatabase &db, const QString &sql, const QVariantList &args);

bool isInteger(const QVariant &value);
bool isText(const QVariant &value);

// Index of a column in the query's result; throws DataError when missing.
int column(const QSqlQuery &query, const QString &name);

} // namespace SqlUtil
