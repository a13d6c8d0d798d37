#include "analysis/word_offers.h"

#include "data/db_helpers.h"
#include "logging.h"
#include "lookup/word_finder.h"
#include "shell/future_watch.h"

WordOffers::WordOffers(QObject *parent) : QObject(parent)
{
}

void WordOffers::analyse(const QString &word)
{
    DataLayer *layer = DataLayer::instance();
    if (!layer || word.trimmed().isEmpty())
        return;
    const quint64 generation = ++m_generation;
    watchFuture(
        this, WordFinder::findAsync(*layer, word, false, LookupScope::wordCards()),
        [this, generation](const WordFindings &f) {
            if (generation != m_generation)
                return;
            m_offers.clear();
            for (const StemCard &c : f.stems) {
                for (Inflection inf : c.inflections) {
                    inf.stem = c.headword;
                    m_offers << inf;
                }
            }
            Q_EMIT offersChanged();
        },
        [](const char *reason) {
            qCDebug(lcAnalysis) << "word card analysis failed; nothing offered:" << reason;
        });
}

QStringList WordOffers::offers() const
{
    QStringList labels;
    for (const Inflection &inf : m_offers) {
        QStringList parts{inf.stem};
        if (!inf.gender.isEmpty())
            parts << inf.gender;
        parts << inf.number << WordFinder::caseLabel(inf.caseValue);
        labels << parts.join(u' ');
    }
    return labels;
}

Inflection WordOffers::offer(int index) const
{
    return index >= 0 && index < m_offers.size() ? m_offers.at(index) : Inflection();
}
