#include "data/sql_util.h"

#include "data/data_error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace SqlUtil {

QSqlQuery exec(QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DataError(u"statement failed: %1"_s.arg(query.lastError().text()));
    for (const QVariant &arg : args) {
        // Qt binds a null QString as SQL NULL, which equals nothing; an
        // empty search text is text all the same.
        if (arg.typeId() == QMetaType::QString && arg.toString().isNull())
            query.addBindValue(u""_s);
        else
            query.addBindValue(arg);
    }
    if (!query.exec())
        throw DataError(u"statement failed: %1"_s.arg(query.lastError().text()));
    return query;
}

bool isInteger(const QVariant &value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &value)
{
    return !value.isNull() && value.typeId() == QMetaType::QString;
}

int column(const QSqlQuery &query, const QString &name)
{
    const int index = query.record().indexOf(name);
    if (index < 0)
        throw DataError(u"the result has no column %1"_s.arg(name));
    return index;
}

} // namespace SqlUtil
