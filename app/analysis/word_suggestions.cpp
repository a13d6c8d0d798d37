#include "analysis/word_suggestions.h"

#include "analysis/word_card.h"
#include "data/sanskrit_mixin.h"
#include "logging.h"
#include "data/db_helpers.h"
#include "lookup/query_reading.h"
#include "lookup/word_finder.h"
#include "shell/future_watch.h"

WordSuggestions::WordSuggestions(QObject *parent) : QAbstractListModel(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, &WordSuggestions::run);
}

int WordSuggestions::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WordSuggestions::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Dict &e = m_entries.at(index.row());
    switch (role) {
    case TitleRole:
        return WordCard::suggestionTitle(e);
    case SubtitleRole:
        return e.desc;
    case TanviraRole:
        return WordCard::isTanvira(e);
    default:
        return {};
    }
}

QHash<int, QByteArray> WordSuggestions::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {TanviraRole, "tanvira"}};
}

void WordSuggestions::setDelay(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    Q_EMIT delayChanged();
}

void WordSuggestions::queryNow(const QString &text)
{
    m_timer.stop();
    m_text = text;
    run();
}

void WordSuggestions::textEdited(const QString &text)
{
    m_text = text;
    m_timer.start();
}

void WordSuggestions::close()
{
    m_timer.stop();
    ++m_generation;
    setBusy(false);
    show(m_generation, {});
}

Dict WordSuggestions::entry(int row) const
{
    return row >= 0 && row < count() ? m_entries.at(row) : Dict();
}

void WordSuggestions::run()
{
    const quint64 generation = ++m_generation;
    setBusy(true);
    watchFuture(
        // Read in any scheme: Devanagari, HK or SLP1 become the search key.
        this, SanskritMixin().searchwords(readQuery(m_text, false).search),
        [this, generation](const DictList &entries) { show(generation, entries); },
        [this, generation](const char *reason) {
            qCDebug(lcAnalysis) << "word card suggestions failed; no list shown:" << reason;
            show(generation, {});
        });
}

void WordSuggestions::show(quint64 generation, const DictList &entries)
{
    if (generation != m_generation)
        return; // a later request superseded this answer
    setBusy(false);
    beginResetModel();
    m_entries = entries;
    endResetModel();
    Q_EMIT countChanged();
}

void WordSuggestions::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void WordSuggestions::analyse(const QString &word)
{
    DataLayer *layer = DataLayer::instance();
    if (!layer || word.trimmed().isEmpty())
        return;
    const quint64 generation = ++m_analysis;
    watchFuture(
        this, WordFinder::findAsync(*layer, word, false, LookupScope::wordCards()),
        [this, generation](const WordFindings &f) {
            if (generation != m_analysis)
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

QStringList WordSuggestions::offers() const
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

Inflection WordSuggestions::offer(int index) const
{
    return index >= 0 && index < m_offers.size() ? m_offers.at(index) : Inflection();
}
