/*
 * Turns a choice from the grammar menu into a title and an HTML table. The choice travels as one
 * string of five fields: load parses it, queries the dictionary service by ending, class and
 * gender, and hands the rows to build, which combines title and html. document is a separate step,
 * applied to the finished table to put the style sheet in front of it.
 */
#include "analysis/declension_table.h"

#include "data/data_error.h"
#include "data/dictionary_service.h"

#include <QPromise>

using namespace Qt::StringLiterals;

namespace DeclensionTable {

const QList<MenuEntry> &menu()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // field order inside each value must match parseMenuValue, and ending, class and gender are
    // passed on as query keys, so changing them changes which rows are asked for.
    static const QList<MenuEntry> entries = {
        {u"a 多音 阳  "_s, u"a----多音----deva----阳----天神"_s},
        {u"a 多音 中"_s, u"a----多音----phala----中----果"_s},
        {u"ā 多音 阴"_s, u"ā----多音----senā----阴----军队"_s},
        {u"i 多音 阳"_s, u"i----多音----agni----阳----火"_s},
        {u"i 多音 中"_s, u"i----多音----vāri----中----水"_s},
        {u"i 多音 阴"_s, u"i----多音----mati----阴----意见"_s},
        {u"ī 多音 阴"_s, u"ī----多音----nadī----阴----河流"_s},
        {u"ī 单音 阴"_s, u"ī----单音----dhī----阴----智慧"_s},
        {u"u 多音 阳"_s, u"u----多音----bhānu----阳----太阳"_s},
        {u"u 多音 中"_s, u"u----多音----madhu----中----蜂蜜"_s},
        {u"u 多音 阴"_s, u"u----多音----dhenu----阴----母牛"_s},
        {u"ū 单音 阴"_s, u"ū----单音----bhū----阴----地"_s},
        {u"ū 多音 阴"_s, u"ū----多音----vadhū----阴----女人，妻子"_s},
        {u"ṛ 多音 阳"_s, u"ṛ----多音----kartṛ----阳----做者，作者"_s},
        {u"ṛ 多音 中"_s, u"ṛ----多音----kartṛ----中----做者，作者"_s},
        {u"ṛ 多音 阴"_s, u"ṛ----多音----kartṛ----阴----做者，作者"_s},
    };
    return entries;
}

std::optional<Paradigm> parseMenuValue(const QString &value)
{
    const QStringList fields = value.split(u"----"_s);
    // split keeps empty parts, so this checks the number of fields and not their content:
    // "a----多音--------阳----天神" passes with an empty example.
    if (fields.size() != 5)
        return std::nullopt;
    // Filled by position, in the order the struct declares its members: example comes before
    // gender here, although title prints the gender first.
    return Paradigm{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

QString title(const Paradigm &p)
{
    return p.ending % u" "_s % p.syllableClass % u" "_s % p.gender % u" ("_s % p.example %
           u" - "_s % p.meaning % u")"_s;
}

QString html(const GeList &rows)
{
    QString body;
    for (const Ge &row : rows) {
        // The four cells follow the order of the header row below; the two must change together.
        body += u"<tr>\n    <td>"_s % row.ge % u"</td>\n    <td>"_s % row.single %
                u"</td>\n    <td>"_s % row.dual % u"</td>\n    <td>"_s % row.plural %
                u"</td>\n</tr>\n"_s;
    }
    return u"<center>\n<table border=1>\n  <tr>\n    <th>格</th>\n    <th>单数</th>\n"
           u"    <th>双数</th>\n    <th>复数</th>\n  </tr>\n"_s %
           u" "_s % body % u" "_s % u"</table></center>\n"_s % u"\n"_s;
}

QString styleSheet()
{
    // Row borders only show in the collapsing border model. A cell's content
    // already fills the cell's width, so td needs no width of its own (a
    // percentage there would starve the other columns). The case names stay
    // on one line, also beside long alternative forms and in a phone's width.
    return u"span { font-size: 1.2em; }\n"
           u"h1 { font-size: 28px; }\n"
           u"table { background-color: white; width: 320px; margin-left: auto; "
           u"margin-right: auto; border-collapse: collapse; }\n"
           u"tr { border: 1px solid black; }\n"
           u"th { padding: 2px; background-color: grey; }\n"
           u"td { padding: 2px; vertical-align: top; text-align: left; }\n"
           u"td:first-child { white-space: nowrap; }\n"_s;
}

QString document(const QString &tableHtml)
{
    return u"<style>\n"_s % styleSheet() % u"</style>\n"_s % tableHtml;
}

Table build(const Paradigm &paradigm, const GeList &rows)
{
    return {title(paradigm), html(rows)};
}

QFuture<Table> load(const DictionaryService &service, const QString &menuValue)
{
    const std::optional<Paradigm> paradigm = parseMenuValue(menuValue);
    if (!paradigm) {
        // A bad value is reported through the future and not thrown, so callers handle it the same
        // way as a failed query. The future is handed out after finish(), already completed with
        // the exception.
        QPromise<Table> failed;
        failed.start();
        failed.setException(DataError(u"not a declension menu value: %1"_s.arg(menuValue)));
        failed.finish();
        return failed.future();
    }
    // The paradigm is captured by value because the local one is gone once load returns, possibly
    // before the rows arrive. If the query fails, the continuation is skipped and its exception
    // passes on to the returned future.
    return service.getGeTable(paradigm->ending, paradigm->syllableClass, paradigm->gender)
        .then([p = *paradigm](const GeList &rows) { return build(p, rows); });
}

} // namespace DeclensionTable
