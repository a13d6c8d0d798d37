#include "data/sanskrit_mixin.h"

#include "data/db_helpers.h"

#include <QtGlobal>

SanskritMixin::SanskritMixin(DataLayer *layer) : m_layer(layer) {}

DataLayer &SanskritMixin::layer() const
{
    DataLayer *l = m_layer ? m_layer : DataLayer::instance();
    Q_ASSERT_X(l, "SanskritMixin", "the data layer is installed at start");
    return *l;
}

QFuture<DictList> SanskritMixin::searchword(const QString &word, const QString &dict) const
{
    return layer().dbHelper().getWord(word, dict);
}

QFuture<DictList> SanskritMixin::searchiastword(const QString &word, const QString &dict) const
{
    return layer().dbHelper().getIastWord(word, dict);
}

QFuture<DictList> SanskritMixin::searchword_tnv(const QString &word) const
{
    return layer().dbHelper3().getWord(word);
}

QFuture<DictList> SanskritMixin::searchiastword_tnv(const QString &word) const
{
    return layer().dbHelper3().getIastWord(word);
}

QFuture<DictList> SanskritMixin::searchwords_head(const QString &prefix) const
{
    return layer().dbHelper().getWords_head(prefix);
}

QFuture<DictList> SanskritMixin::searchwords_tnv_head(const QString &prefix) const
{
    return layer().dbHelper3().getWords_head(prefix);
}

QFuture<DictList> SanskritMixin::searchwords(const QString &prefix) const
{
    return layer().dbHelper2().getWords(prefix);
}

QFuture<GeList> SanskritMixin::getGeTable(const QString &syllable, const QString &cat,
                                          const QString &sex) const
{
    return layer().dbHelperGrammer().getResults(syllable, cat, sex);
}
