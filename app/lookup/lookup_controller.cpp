#include "lookup/lookup_controller.h"

#include "data/sanskrit_mixin.h"
#include "logging.h"
#include "shell/clipboard_copy.h"
#include "shell/future_watch.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct PlatformName
{
    Platform platform;
    const char16_t *name;
};
constexpr PlatformName kPlatformNames[] = {
    {Platform::Windows, u"windows"}, {Platform::Linux, u"linux"}, {Platform::MacOS, u"macos"},
    {Platform::Android, u"android"}, {Platform::IOS, u"ios"},     {Platform::Other, u"other"},
};

QString nameOf(Platform platform)
{
    for (const PlatformName &p : kPlatformNames) {
        if (p.platform == platform)
            return QString::fromUtf16(p.name);
    }
    return u"other"_s;
}

} // namespace

LookupController::LookupController(QObject *parent)
    : QObject(parent), m_profile(&LookupProfile::desktop()), m_platform(currentPlatform()),
      m_platformName(nameOf(m_platform))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(300);
    connect(&m_debounce, &QTimer::timeout, this, &LookupController::requestSuggestions);
    connect(PendingSearch::instance(), &PendingSearch::posted, this,
            &LookupController::takePendingRequest);
    // Once QML has set the form factor: the request of the command line
    // waits for the home screen.
    QMetaObject::invokeMethod(this, &LookupController::takePendingRequest, Qt::QueuedConnection);
}

LookupController::~LookupController() = default;

QString LookupController::formFactor() const
{
    return m_profile->formFactor == FormFactor::Desktop ? u"desktop"_s : u"phone"_s;
}

void LookupController::setFormFactor(const QString &formFactor)
{
    const LookupProfile *p =
        formFactor == u"phone"_s ? &LookupProfile::phone() : &LookupProfile::desktop();
    if (p == m_profile)
        return;
    m_profile = p;
    Q_EMIT profileChanged();
}

void LookupController::setPlatform(const QString &platform)
{
    Platform p = Platform::Other;
    for (const PlatformName &n : kPlatformNames) {
        if (platform == QString::fromUtf16(n.name))
            p = n.platform;
    }
    if (p == m_platform && m_platformName == nameOf(p))
        return;
    m_platform = p;
    m_platformName = nameOf(p);
    Q_EMIT profileChanged();
}

bool LookupController::isLookupOffered() const
{
    return lookupOffered(m_profile->formFactor, m_platform);
}

void LookupController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

QString LookupController::countTitleHtml() const
{
    if (m_rsTitle.isEmpty())
        return QString();
    return QString(u"<center><span>"_s + m_rsTitle + u"</span></center>"_s).trimmed();
}

QStringList LookupController::suggestions() const
{
    QStringList rows;
    rows.reserve(m_suggestionEntries.size());
    for (const Dict &d : m_suggestionEntries)
        rows << d.name + u" - "_s + dictName(d.dict);
    return rows;
}

void LookupController::setSuggestionDelay(int ms)
{
    if (ms == m_debounce.interval())
        return;
    m_debounce.setInterval(ms);
    Q_EMIT suggestionDelayChanged();
}

QStringList LookupController::dictLabels() const
{
    QStringList out;
    for (const LookupProfile::Choice &c : m_profile->choices)
        out << c.label;
    return out;
}

QStringList LookupController::dictKeys() const
{
    QStringList out;
    for (const LookupProfile::Choice &c : m_profile->choices)
        out << c.key;
    return out;
}

QString LookupController::fieldLabel() const
{
    return m_isIast ? u"IAST 精确搜索"_s : u"英文模糊搜索"_s;
}

void LookupController::search()
{
    setQuery(m_searchText);
    // The queries go first: the database works while the screen lets go of
    // the field and the old cards.
    const QList<QFuture<DictList>> queries =
        m_query.isEmpty() ? QList<QFuture<DictList>>() : startQueries();
    Q_EMIT focusReleaseRequested();
    setShowWelcome(false);
    cleanSearch();
    // Even an empty search supersedes the queries still running.
    const quint64 generation = ++m_searchGeneration;
    for (const QFuture<DictList> &q : queries)
        collect(q, generation);
}

QList<QFuture<DictList>> LookupController::startQueries() const
{
    const SanskritMixin mixin;
    const QString tnv = u"tnv"_s;
    QList<QFuture<DictList>> queries;
    if (m_selectedDict.isEmpty() || m_selectedDict == tnv) {
        queries << (m_isIast ? mixin.searchiastword_tnv(m_query) : mixin.searchword_tnv(m_query));
    }
    if (m_selectedDict != tnv) {
        queries << (m_isIast ? mixin.searchiastword(m_query, m_selectedDict)
                             : mixin.searchword(m_query, m_selectedDict));
    }
    return queries;
}

void LookupController::collect(QFuture<DictList> query, quint64 generation)
{
    // The cards are worked out on the database worker, next to the rows.
    const LookupProfile *profile = m_profile;
    watchFuture(
        this, query.then([profile](const DictList &entries) {
            return presentEntries(entries, *profile);
        }),
        [this, generation](const QList<ResultEntry> &entries) {
            if (generation != m_searchGeneration)
                return; // a newer search has begun
            m_results.append(entries);
            setRsTitle();
        },
        [](const char *reason) { qCDebug(lcDb) << "lookup query failed:" << reason; });
}

void LookupController::cleanSearch()
{
    m_results.clear();
    if (!m_rsTitle.isEmpty()) {
        m_rsTitle.clear();
        Q_EMIT rsTitleChanged();
    }
}

void LookupController::setRsTitle()
{
    QList<int> counts(qsizetype(std::size(kCountedDictionaries)), 0);
    for (const ResultEntry &e : m_results.entries()) {
        for (qsizetype i = 0; i < counts.size(); ++i) {
            if (e.dict == QStringView(kCountedDictionaries[i].key))
                ++counts[i];
        }
    }
    const QString title = m_profile->countTitle(counts);
    if (title == m_rsTitle)
        return;
    m_rsTitle = title;
    Q_EMIT rsTitleChanged();
}

QString LookupController::dictName(const QString &key) const
{
    return m_profile->dictName(key);
}

QString LookupController::dictName2(const QString &label) const
{
    return ::dictName2(label);
}

void LookupController::callback(const QString &label)
{
    const QString key = ::dictName2(label);
    if (key != m_selectedDict) {
        m_selectedDict = key;
        Q_EMIT selectedDictChanged();
    }
    search();
}

void LookupController::selectDictionary(const QString &key)
{
    if (key != m_selectedDict) {
        m_selectedDict = key;
        Q_EMIT selectedDictChanged();
    }
    search();
}

void LookupController::toggleIast()
{
    m_isIast = !m_isIast;
    Q_EMIT isIastChanged();
    search();
}

void LookupController::takePendingRequest()
{
    if (!isLookupOffered())
        return;
    if (const auto request = PendingSearch::instance()->take())
        runRequest(*request);
}

void LookupController::runRequest(const SearchRequest &request)
{
    if (request.iast != m_isIast) {
        m_isIast = request.iast;
        Q_EMIT isIastChanged();
    }
    if (request.dict != m_selectedDict) {
        m_selectedDict = request.dict;
        Q_EMIT selectedDictChanged();
    }
    Q_EMIT requestArrived();
    setSearchText(request.word);
    search();
}

void LookupController::toggleSelectable()
{
    m_isSelectable = !m_isSelectable;
    Q_EMIT isSelectableChanged();
    search();
}

QString LookupController::chooserEntryText(const QString &label, const QString &selectedLabel) const
{
    return label == selectedLabel ? label + u" ✔"_s : label;
}

void LookupController::textEdited(const QString &text)
{
    setSearchText(text);
    m_debounce.start();
}

QFuture<DictList> LookupController::getSuggestions(const QString &text) const
{
    QList<QFuture<DictList>> parts;
    // The prefix queries answer an empty text with nothing; skip the trip.
    if (!text.isEmpty() && (!m_isIast || m_profile->suggestInIast)) {
        const SanskritMixin mixin;
        for (LookupProfile::SuggestionSource source : m_profile->suggestionSources) {
            parts << (source == LookupProfile::SuggestionSource::Tanvira
                          ? mixin.searchwords_tnv_head(text)
                          : mixin.searchwords_head(text));
        }
    }
    if (parts.isEmpty())
        return QtFuture::makeReadyFuture(DictList());
    if (parts.size() == 1)
        return parts.constFirst();
    // Appended in the profile's order; any failure fails the whole answer.
    return QtFuture::whenAll(parts.begin(), parts.end())
        .then([](const QList<QFuture<DictList>> &done) {
            DictList all;
            for (const QFuture<DictList> &part : done)
                all += part.result();
            return all;
        });
}

void LookupController::requestSuggestions()
{
    m_debounce.stop();
    const quint64 generation = ++m_suggestionGeneration;
    // Asked first: the database works while the list makes way for the
    // progress indicator.
    const QFuture<DictList> answer = getSuggestions(m_searchText);
    setSuggestionEntries({});
    setSuggestionsLoading(true);
    const auto show = [this, generation](const DictList &entries) {
        if (generation != m_suggestionGeneration)
            return; // the text changed again, or the list closed
        setSuggestionEntries(entries);
        setSuggestionsLoading(false);
    };
    watchFuture(this, answer, show, [show](const char *reason) {
        qCDebug(lcDb) << "suggestion query failed:" << reason;
        show({});
    });
}

void LookupController::dismissSuggestions()
{
    m_debounce.stop();
    ++m_suggestionGeneration;
    setSuggestionEntries({});
    setSuggestionsLoading(false);
}

void LookupController::pickSuggestion(int index)
{
    if (index < 0 || index >= m_suggestionEntries.size())
        return;
    const Dict picked = m_suggestionEntries.at(index);
    setQuery(m_isIast ? picked.name : picked.nick);
    setSearchText(m_query.trimmed());
    if (!m_searchText.isEmpty())
        search();
}

void LookupController::editingComplete()
{
    const QString trimmed = m_searchText.trimmed();
    setSearchText(trimmed);
    setQuery(trimmed);
    if (!trimmed.isEmpty())
        search();
    Q_EMIT focusReleaseRequested();
}

void LookupController::copyEntry(int row) const
{
    if (row < 0 || row >= m_results.rowCount())
        return;
    copyPlainText(m_results.copyText(row));
}

void LookupController::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

void LookupController::setShowWelcome(bool show)
{
    if (show == m_showWelcome)
        return;
    m_showWelcome = show;
    Q_EMIT showWelcomeChanged();
}

void LookupController::setSuggestionsLoading(bool loading)
{
    if (loading == m_suggestionsLoading)
        return;
    m_suggestionsLoading = loading;
    Q_EMIT suggestionsLoadingChanged();
}

void LookupController::setSuggestionEntries(const DictList &entries)
{
    if (entries.isEmpty() && m_suggestionEntries.isEmpty())
        return;
    m_suggestionEntries = entries;
    Q_EMIT suggestionsChanged();
}
