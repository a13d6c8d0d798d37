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
    const FieldCipher &cipher = l.cipher();
    return l.query(l.main(), [&cipher, word, dict](QSqlDatabase &db) {
        return DictionaryQueries::getWord(db, cipher, word, dict);
    });
}

QFuture<DictList> DictionaryService::searchiastword(const QString &word, const QString &dict) const
{
    DataLayer &l = layer();
    const FieldCipher &cipher = l.cipher();
    return l.query(l.main(), [&cipher, word, dict](QSqlDatabase &db) {
        return DictionaryQueries::getIastWord(db, cipher, word, dict);
    });
}

QFuture<DictList> DictionaryService::searchword_tnv(const QString &word) const
{
    // The same prefix search as the Tanvira suggestions.
    return searchwords_tnv_head(word);
}

QFuture<DictList> DictionaryService::searchiastword_tnv(const QString &word) const
{
    DataLayer &l = layer();
    const FieldCipher &cipher = l.cipher();
    return l.query(l.second(), [&cipher, word](QSqlDatabase &db) {
        return DictionaryQueries::getIastWordTnv(db, cipher, word);
    });
}

QFuture<DictList> DictionaryService::searchwords_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    const FieldCipher &cipher = l.cipher();
    return l.query(l.main(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWordsHead(db, cipher, prefix);
    });
}

QFuture<DictList> DictionaryService::searchwords_tnv_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    const FieldCipher &cipher = l.cipher();
    return l.query(l.second(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWordsHeadTnv(db, cipher, prefix);
    });
}

QFuture<DictList> DictionaryService::searchwords(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    DataLayer &l = layer();
    const FieldCipher &cipher = l.cipher();
    return l.query(l.second(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWords(db, cipher, prefix);
    });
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
