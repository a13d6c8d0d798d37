#include "app/analysis/word_offers.h"

#include "app/settings/reader_settings.h"
#include "app/shell/future_watch.h"
#include "data/data_layer.h"
#include "logging.h"
#include "lookup/word_finder.h"

WordOffers::WordOffers(QObject *parent) : QObject(parent)
{
    // The readings' grammar labels follow the reader's script.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this,
            &WordOffers::offersChanged);
}

void WordOffers::analyse(const QString &word, bool keepWhenNone)
{
    DataLayer *layer = DataLayer::instance();
    if (!layer || word.trimmed().isEmpty())
        return;
    const quint64 generation = ++m_generation;
    watchFuture(
        this, WordFinder::findAsync(*layer, word, false, LookupScope::everything()),
        [this, generation, keepWhenNone](const WordFindings &f) {
            if (generation != m_generation)
                return;
            QList<CardReading> offers = cardReadingsOf(f);
            if (offers.isEmpty() && keepWhenNone)
                return;
            m_offers = std::move(offers);
            Q_EMIT offersChanged();
        },
        [](const char *reason) {
            qCDebug(lcAnalysis) << "word card analysis failed; nothing offered:" << reason;
        });
}

QStringList WordOffers::offers() const
{
    QStringList labels;
    for (const CardReading &r : m_offers)
        labels << r.label;
    return ReaderSettings::instance()->shownAll(labels);
}

CardReading WordOffers::offer(int index) const
{
    return index >= 0 && index < m_offers.size() ? m_offers.at(index) : CardReading();
}
