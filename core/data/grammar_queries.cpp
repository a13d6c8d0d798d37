#include "data/grammar_queries.h"

#include "data/data_error.h"
#include "data/sql_util.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace GrammarQueries {

GeList getResults(QSqlDatabase &db, const QString &syllable, const QString &cat, const QString &sex)
{
    QSqlQuery query =
        SqlUtil::exec(db, u"SELECT * FROM ges where syllable = ? and cat = ? and sex = ? limit 8"_s,
                      {syllable.trimmed(), cat.trimmed(), sex.trimmed()});
    const int id = SqlUtil::column(query, u"id"_s);
    // Every column but `id` must hold text; only the last four are kept.
    const int ge = SqlUtil::column(query, u"ge"_s);
    const int single = SqlUtil::column(query, u"single"_s);
    const int dual = SqlUtil::column(query, u"dual"_s);
    const int plural = SqlUtil::column(query, u"plural"_s);
    const QList<int> textColumns = {SqlUtil::column(query, u"syllable"_s),
                                    SqlUtil::column(query, u"cat"_s),
                                    SqlUtil::column(query, u"word"_s),
                                    SqlUtil::column(query, u"sex"_s),
                                    SqlUtil::column(query, u"explain"_s),
                                    ge,
                                    single,
                                    dual,
                                    plural};

    GeList rows;
    while (query.next()) {
        if (!SqlUtil::isInteger(query.value(id)))
            throw DataError(u"a grammar row has an id that is not an integer"_s);
        for (int c : textColumns) {
            if (!SqlUtil::isText(query.value(c)))
                throw DataError(u"a grammar row has a column that is not text"_s);
        }
        rows.append(Ge{query.value(ge).toString(), query.value(single).toString(),
                       query.value(dual).toString(), query.value(plural).toString()});
    }
    return rows;
}

} // namespace GrammarQueries
