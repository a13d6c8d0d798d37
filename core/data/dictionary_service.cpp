#include "data/dictionary_service.h"

#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/dictionary_queries.h"
#include "data/grammar_queries.h"

#include <QtGlobal>

namespace {
QFuture<DictList> emptyDicts()
{
    return QtFuture::makeReadyFuture(DictList{});
}

// Runs the dictionary statement `statement(db, cipher, args...)` on the
// worker with `file`'s connection.
template <typename Statement, typename... Args>
QFuture<DictList> onWorker(DataLayer &layer, AssetDatabase &file, Statement statement,
                           const Args &...args)
{
    const FieldCipher &cipher = layer.cipher();
    return layer.query(file, [&cipher, statement, args...](QSqlDatabase &db) {
        return statement(db, cipher, args...);
    });
}
} // namespace

DictionaryService::DictionaryService(DataLayer *layer) : m_layer(layer) {}

DataLayer &DictionaryService::layer() const
{
    DataLayer *l = m_layer ? m_layer : DataLayer::instance();
    Q_ASSERT_X(l, "DictionaryService", "the data layer is installed at start");
    return *l;
}

QFuture<DictList> DictionaryService::searchword(const QString &word, const QString &dict) const
{
    DataLayer &l = layer();
    return onWorker(l, l.main(), DictionaryQueries::getWord, word, dict);
}

QFuture<DictList> DictionaryService::searchiastword(const QString &word, const QString &dict) const
{
    DataLayer &l = layer();
    return onWorker(l, l.main(), DictionaryQueries::getIastWord, word, dict);
}

QFuture<DictList> DictionaryService::searchword_tnv(const QString &word) const
{
    // The same prefix search as the Tanvira suggestions.
    return searchwords_tnv_head(word);
}

QFuture<DictList> DictionaryService::searchiastword_tnv(const QString &word) const
{
    DataLayer &l = layer();
    return onWorker(l, l.second(), DictionaryQueries::getIastWordTnv, word);
}

QFuture<DictList> DictionaryService::searchwords_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    return onWorker(l, l.main(), DictionaryQueries::getWordsHead, prefix);
}

QFuture<DictList> DictionaryService::searchwords_tnv_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    return onWorker(l, l.second(), DictionaryQueries::getWordsHeadTnv, prefix);
}

QFuture<DictList> DictionaryService::searchwords(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    return onWorker(l, l.second(), DictionaryQueries::getWords, prefix);
}

QFuture<GeList> DictionaryService::getGeTable(const QString &syllable, const QString &cat,
                                              const QString &sex) const
{
    DataLayer &l = layer();
    return l.query(l.grammar(), [syllable, cat, sex](QSqlDatabase &db) {
        return GrammarQueries::getResults(db, syllable, cat, sex);
    });
}

QList<QFuture<DictList>> DictionaryService::homeSearch(const QString &text, bool iast,
                                                       const QString &dict) const
{
    const QString tnv = Dictionaries::key(Dictionaries::Id::Tnv);
    QList<QFuture<DictList>> queries;
    if (dict.isEmpty() || dict == tnv)
        queries << (iast ? searchiastword_tnv(text) : searchword_tnv(text));
    if (dict != tnv)
        queries << (iast ? searchiastword(text, dict) : searchword(text, dict));
    return queries;
}
