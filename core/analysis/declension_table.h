// The declension tables of the grammar menu: sixteen noun paradigms, and for
// a chosen one the alert's title and the HTML table built from its rows of
// the grammar database.
#pragma once

#include "records/ge.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

class DictionaryService;

namespace DeclensionTable {

struct MenuEntry
{
    QString label; // what the menu shows; entry 1 has two trailing spaces
    QString value; // ending----class----example----gender----meaning
};

// The sixteen entries, in menu order.
const QList<MenuEntry> &menu();

// The five fields of a menu value.
struct Paradigm
{
    QString ending;        // stem ending, IAST
    QString syllableClass; // "多音" or "单音"
    QString example;       // example word, IAST
    QString gender;        // "阳", "阴" or "中"
    QString meaning;       // Chinese meaning of the example
};

// Splits a value at "----"; nullopt unless it has exactly five fields.
std::optional<Paradigm> parseMenuValue(const QString &value);

// "a 多音 阳 (deva - 天神)" for the first entry.
QString title(const Paradigm &paradigm);

// The table: the header row 格 | 单数 | 双数 | 复数, then one row per Ge in
// the given order. Cell texts go in unescaped, as the database holds them
// (they may carry markup of their own).
QString html(const GeList &rows);

// The style sheet the table is rendered with.
QString styleSheet();

// What the alert renders: the table's HTML under the style sheet.
QString document(const QString &tableHtml);

struct Table
{
    QString title;
    QString html;
};

// Both texts for a menu value.
Table build(const Paradigm &paradigm, const GeList &rows);

// Runs getGeTable for the menu value and yields the alert's title and HTML.
// The future fails (DataError) when the query fails or the value is not a
// menu value; the alert is then not shown. No rows give the header row only.
// The continuation runs on the database worker: use .then(context, ...) to
// get back to the UI thread.
QFuture<Table> load(const DictionaryService &service, const QString &menuValue);

} // namespace DeclensionTable
