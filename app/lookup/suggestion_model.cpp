/*
 * Feeds a suggestion list from asynchronous queries. Focus runs a query at once and edits run it
 * through a timer; both end in run(), which numbers the request, clears the rows and turns busy
 * on. Answers return through show(), which compares their number with m_generation before touching
 * the rows. Entries are stored as delivered and turned into rows by m_present when read.
 */
#include "app/lookup/suggestion_model.h"

#include "app/shell/future_watch.h"
#include "logging.h"

SuggestionModel::SuggestionModel(Query query, Present present, QObject *parent)
    : QAbstractListModel(parent), m_query(std::move(query)), m_present(std::move(present))
{
    // Each edit restarts this single shot, so edits less than the interval apart lead to one
    // query, for the last text.
    m_timer.setSingleShot(true);
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, &SuggestionModel::run);
}

int SuggestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SuggestionModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range, which the at() below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row row = m_present(m_entries.at(index.row()));
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case TanviraRole:
        return row.tanvira;
    default:
        return {};
    }
}

QHash<int, QByteArray> SuggestionModel::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {TanviraRole, "tanvira"}};
}

void SuggestionModel::setDelay(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    Q_EMIT delayChanged();
}

void SuggestionModel::queryNow(const QString &text)
{
    // An edit still waiting would otherwise run the query a second time.
    m_timer.stop();
    m_text = text;
    run();
}

void SuggestionModel::textEdited(const QString &text)
{
    m_text = text;
    m_timer.start();
}

void SuggestionModel::close()
{
    m_timer.stop();
    // The new number makes answers under way stale; show() gets that same number, so its check
    // passes and the rows go.
    ++m_generation;
    setBusy(false);
    show(m_generation, {});
}

Dict SuggestionModel::entry(int row) const
{
    return row >= 0 && row < count() ? m_entries.at(row) : Dict();
}

QStringList SuggestionModel::titles() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Dict &e : m_entries)
        out.append(m_present(e).title);
    return out;
}

void SuggestionModel::run()
{
    // If request 4 answers after request 5 was made, 4 no longer equals m_generation and its
    // entries are dropped.
    const quint64 generation = ++m_generation;
    // Asked first: the database works while the rows make way for the
    // progress indicator.
    const QFuture<DictList> answer = m_query(m_text);
    setEntries({});
    setBusy(true);
    watchFuture(
        this, answer, [this, generation](const DictList &entries) { show(generation, entries); },
        [this, generation](const char *reason) {
            qCDebug(lcDb) << "suggestion query failed; no list shown:" << reason;
            // A failure passes the same check, so a late one cannot end the busy state of a newer
            // request.
            show(generation, {});
        });
}

void SuggestionModel::show(quint64 generation, const DictList &entries)
{
    if (generation != m_generation)
        return; // a later request superseded this answer
    setBusy(false);
    setEntries(entries);
}

void SuggestionModel::setEntries(const DictList &entries)
{
    // Going from empty to empty would only reset the views for nothing.
    if (entries.isEmpty() && m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries = entries;
    endResetModel();
    Q_EMIT countChanged();
}

void SuggestionModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
