// The one entry point screens, controllers and tools use for the bundled
// databases: dictionary and grammar queries run on the data layer's worker
// thread and come back as QFutures (see data_layer.h). The statements
// themselves are plain functions in dictionary_queries.h and
// grammar_queries.h.
#pragma once

#include "records/dict.h"
#include "records/ge.h"

#include <QFuture>
#include <QList>

class DataLayer;

class DictionaryService
{
public:
    // Uses the process-wide data layer (DataLayer::instance()) unless given one.
    explicit DictionaryService(DataLayer *layer = nullptr);

    // Exact search on the search key in the main database; "" = every dictionary.
    QFuture<DictList> searchword(const QString &word, const QString &dict) const;
    // Exact search on the IAST headword in the main database.
    QFuture<DictList> searchiastword(const QString &word, const QString &dict) const;
    // Tanvira's dictionary: prefix search (at most 5) on the search key.
    QFuture<DictList> searchword_tnv(const QString &word) const;
    // Tanvira's dictionary: exact search on the IAST headword.
    QFuture<DictList> searchiastword_tnv(const QString &word) const;
    // Suggestions from the main database's suggesting dictionaries (at most 5 each).
    QFuture<DictList> searchwords_head(const QString &prefix) const;
    // Suggestions from Tanvira's dictionary (at most 5).
    QFuture<DictList> searchwords_tnv_head(const QString &prefix) const;
    // Word-card suggestions from "tnv" and "kvr" (at most 10).
    QFuture<DictList> searchwords(const QString &prefix) const;
    // One declension table (arguments trimmed), at most 8 rows.
    QFuture<GeList> getGeTable(const QString &syllable, const QString &cat,
                               const QString &sex) const;

    // The home screens' search of `text` with the IAST switch `iast`,
    // restricted to `dict` ("" = every dictionary): Tanvira's query first
    // (unless another dictionary is chosen), then the main database's
    // (unless Tanvira's is). Their results, appended in this order, are the
    // result list.
    QList<QFuture<DictList>> homeSearch(const QString &text, bool iast, const QString &dict) const;

private:
    DataLayer &layer() const;
    DataLayer *m_layer;
};
