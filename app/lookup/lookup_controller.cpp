#include "app/lookup/lookup_controller.h"

#include "app/dictionaries/dictionary_library.h"
#include "app/lookup/entry_links.h"
#include "app/notices/links.h"
#include "app/settings/reader_settings.h"
#include "app/shell/clipboard_copy.h"
#include "app/shell/future_watch.h"
#include "app/user/user_hub.h"
#include "data/data_error.h"
#include "data/data_layer.h"
#include "data/dictionary_queries.h"
#include "data/dictionary_service.h"
#include "logging.h"
#include "lookup/lookup_scope.h"
#include "lookup/meaning_index.h"
#include "text/entry_text.h"
#include "user/favourites.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// A meaning search shows the best of its hits.
constexpr int kMeaningLimit = 50;

const QString kDictSetting = u"lookup/dict"_s;
const QString kIastSetting = u"lookup/iast"_s;
const QString kSelectableSetting = u"lookup/selectable"_s;

} // namespace

LookupController::LookupController(QObject *parent)
    : QObject(parent), m_profile(&LookupProfile::desktop()), m_platform(currentPlatform()),
      m_suggestions([this](const QString &text) { return suggestionQuery(text); },
                    [this](const Dict &entry) {
                        if (m_showingRecent)
                            return SuggestionModel::Row{entry.name, {}, false};
                        return SuggestionModel::Row{
                            withoutTags(entry.name) + u" - "_s + dictName(entry.dict),
                            {},
                            entry.dict == Dictionaries::key(Dictionaries::Id::Tnv)};
                    })
{
    m_dictChoices.setChoices(m_profile->allChoices());
    // Imported dictionaries switched on or off, renamed or reordered.
    connect(DictionaryLibrary::instance(), &DictionaryLibrary::dictionariesChanged, this,
            &LookupController::importedDictionariesChanged);
    // The screens' texts follow the reader's script at once.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        // The meaning search's note is made again in the new catalogue.
        if (m_searchIsMeaning && !m_readingNote.isEmpty())
            m_readingNote = meaningNote();
        updateMeaningOffer();
        Q_EMIT countTitleChanged();
        Q_EMIT findingsChanged();
        Q_EMIT profileChanged();
        Q_EMIT isIastChanged();
    });

    // The switches and the dictionary as the student left them last time.
    UserHub *hub = UserHub::instance();
    const QString dict = hub->setting(kDictSetting);
    for (const LookupProfile::Choice &c : LookupProfile::desktop().allChoices()) {
        if (c.key == dict)
            m_selectedDict = dict;
    }
    // An imported dictionary is known once the library has read the
    // registry; it is chosen again then.
    if (isImportedKey(dict))
        m_pendingImportedDict = dict;
    m_isIast = hub->flag(kIastSetting);
    m_isSelectable = hub->flag(kSelectableSetting);
    connect(hub, &UserHub::favouritesChanged, this, &LookupController::loadFavouriteKeys);
    loadFavouriteKeys();
    connect(PendingSearch::instance(), &PendingSearch::posted, this,
            &LookupController::takePendingRequest);
    // Once QML has set the form factor: the request of the command line
    // waits for the home screen.
    QMetaObject::invokeMethod(this, &LookupController::takePendingRequest, Qt::QueuedConnection);
}

LookupController::~LookupController() = default;

void LookupController::setFormFactor(FormFactor formFactor)
{
    const LookupProfile *p = &LookupProfile::of(formFactor);
    if (p == m_profile)
        return;
    m_profile = p;
    m_dictChoices.setChoices(p->allChoices());
    Q_EMIT profileChanged();
}

void LookupController::setPlatform(Platform platform)
{
    if (platform == m_platform)
        return;
    m_platform = platform;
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

// The texts of the profile and of the findings are the lookup's data, in
// Simplified Chinese; a reader of Traditional Chinese gets them converted.
QString LookupController::countTitle() const
{
    return ReaderSettings::instance()->shown(m_countTitle);
}

QString LookupController::countTitleHtml() const
{
    if (m_countTitle.isEmpty())
        return QString();
    return QString(u"<center><span>"_s + countTitle() + u"</span></center>"_s).trimmed();
}

QString LookupController::meaningNote() const
{
    const QString text = MeaningSearch::meaningText(m_query);
    if (m_meaningTotal < 0)
        return tr("释义搜索：%1").arg(text);
    QString note = tr("释义搜索：%1，共 %2 条").arg(text).arg(m_meaningTotal);
    if (m_meaningTotal > kMeaningLimit)
        note += tr("，显示前 %1 条").arg(kMeaningLimit);
    return note;
}

QString LookupController::readingNote() const
{
    return ReaderSettings::instance()->shown(m_readingNote);
}

QString LookupController::thanksTitle() const
{
    return ReaderSettings::instance()->shown(profile().thanksTitle);
}

QString LookupController::thanksLine() const
{
    return ReaderSettings::instance()->shown(profile().thanksLine);
}

QString LookupController::fieldLabel() const
{
    return m_isIast ? tr("IAST 精确搜索") : tr("英文模糊搜索");
}

void LookupController::search()
{
    setQuery(m_searchText);
    // The text as the student typed it may be in any scheme, or a meaning.
    const bool meaning =
        !m_query.isEmpty() && (m_isMeaning || MeaningSearch::isMeaningQuery(m_query));
    const QueryReading reading = readQuery(m_query, m_isIast);
    const quint64 generation = m_searchGeneration + 1;
    // The queries go first: the database works while the screen lets go of
    // the field and the old cards.
    QList<QFuture<DictList>> queries;
    QFuture<WordFindings> findings;
    QFuture<QList<SentenceWord>> sentence;
    if (meaning) {
        queries << startMeaningQuery(generation);
    } else if (!m_query.isEmpty()) {
        queries = startQueries(reading.search);
        if (DataLayer *layer = DataLayer::instance()) {
            const LookupScope scope = LookupScope::forSelection(m_selectedDict);
            // A line of several words is read word by word; the exact
            // queries still run, for headwords that are phrases.
            if (SentenceReading::isSentence(m_query))
                sentence = SentenceReading::readAsync(*layer, m_query, m_isIast, scope);
            else
                findings = WordFinder::findAsync(*layer, m_query, m_isIast, scope);
        }
    }
    Q_EMIT focusReleaseRequested();
    setShowWelcome(false);
    cleanSearch();
    recordSearch(meaning ? m_query : reading.search);
    // Even an empty search supersedes the queries still running.
    m_searchGeneration = generation;
    m_blocks.reset(queries.size());
    m_searchIsMeaning = meaning;
    m_findingsArrived = !findings.isValid() && !sentence.isValid();
    m_sentence.clear();
    WordFindings none;
    none.reading = reading;
    m_meaningTotal = -1;
    setFindings(none, meaning ? meaningNote() : reading.note);
    for (qsizetype i = 0; i < queries.size(); ++i)
        collect(queries.at(i), generation, i);
    if (findings.isValid()) {
        watchFuture(
            this, findings,
            [this, generation](const WordFindings &f) {
                if (generation != m_searchGeneration)
                    return;
                m_findingsArrived = true;
                setFindings(f, f.reading.note);
            },
            [this, generation](const char *reason) {
                qCDebug(lcDb) << "word analysis failed:" << reason;
                if (generation != m_searchGeneration)
                    return;
                m_findingsArrived = true;
                updateMeaningOffer();
            });
    }
    if (sentence.isValid()) {
        watchFuture(
            this, sentence,
            [this, generation](const QList<SentenceWord> &rows) {
                if (generation != m_searchGeneration)
                    return;
                m_findingsArrived = true;
                setSentence(rows);
            },
            [this, generation](const char *reason) {
                qCDebug(lcDb) << "reading the line failed:" << reason;
                if (generation != m_searchGeneration)
                    return;
                m_findingsArrived = true;
                updateMeaningOffer();
            });
    }
}

QList<QFuture<DictList>> LookupController::startQueries(const QString &text) const
{
    if (DataLayer *layer = DataLayer::instance())
        return LookupQueries::homeSearch(*layer, text, m_isIast, m_selectedDict);
    return DictionaryService().homeSearch(text, m_isIast, m_selectedDict);
}

void LookupController::importedDictionariesChanged()
{
    m_dictChoices.setChoices(m_profile->allChoices());
    if (!m_pendingImportedDict.isEmpty() && Dictionaries::importedByKey(m_pendingImportedDict))
        setSelectedDict(std::exchange(m_pendingImportedDict, QString()), false);
    // A chosen dictionary switched off or removed: every dictionary again.
    if (isImportedKey(m_selectedDict) && !Dictionaries::importedByKey(m_selectedDict))
        setSelectedDict(QString(), false);
    Q_EMIT profileChanged();
}

QFuture<DictList> LookupController::startMeaningQuery(quint64 generation)
{
    DataLayer *layer = DataLayer::instance();
    if (!layer)
        return QtFuture::makeReadyFuture(DictList());
    // Progress comes from the worker while the index is built; it is shown
    // on the UI thread, and only for the search that asked.
    QPointer<LookupController> self(this);
    auto progress = [self, generation](int done, int total) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, done, total] {
                if (self && generation == self->m_searchGeneration)
                    self->setIndexProgress(done >= total ? -1 : double(done) / qMax(total, 1));
            },
            Qt::QueuedConnection);
    };
    const QString text = m_query;
    return MeaningSearch::searchAsync(*layer, text, LookupScope::forSelection(m_selectedDict),
                                      kMeaningLimit, progress)
        .then([self, generation](const MeaningSearch::Result &r) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, total = r.total] {
                    if (!self || generation != self->m_searchGeneration)
                        return;
                    self->setIndexProgress(-1);
                    self->m_meaningTotal = total;
                    self->setFindings(self->m_findings, self->meaningNote());
                },
                Qt::QueuedConnection);
            return r.entries;
        });
}

QStringList LookupController::inflectionCards() const
{
    QStringList labels;
    for (const WordReading &r : m_readings)
        labels << r.label;
    return ReaderSettings::instance()->shownAll(labels);
}

QString LookupController::resultsNote() const
{
    if (m_shownReading < 0 || m_shownReading >= m_readings.size())
        return QString();
    return tr("下列为 %1 的条目").arg(m_readings.at(m_shownReading).headword);
}

QStringList LookupController::sentenceRows() const
{
    QStringList rows;
    for (const SentenceWord &w : m_sentence)
        rows << w.label();
    return ReaderSettings::instance()->shownAll(rows);
}

void LookupController::setFindings(const WordFindings &findings, const QString &note)
{
    m_findings = findings;
    m_readings = readingsOf(findings);
    m_shownReading = -1;
    m_readingNote = note;
    Q_EMIT findingsChanged();
    answerWithReading();
    updateMeaningOffer();
}

void LookupController::setSentence(const QList<SentenceWord> &rows)
{
    m_sentence = rows;
    Q_EMIT findingsChanged();
    updateMeaningOffer();
}

void LookupController::answerWithReading()
{
    // When the text itself has no entry, the best reading's entries are the
    // results at once, under its line; the other readings are a tap away.
    if (m_searchIsMeaning || !m_blocks.complete() || !m_findingsArrived ||
        m_results.rowCount() > 0 || m_shownReading >= 0 || m_readings.isEmpty())
        return;
    m_shownReading = 0;
    DictList entries = m_readings.constFirst().entries;
    std::stable_partition(
        entries.begin(), entries.end(),
        [tnv = Dictionaries::key(Dictionaries::Id::Tnv)](const Dict &d) { return d.dict == tnv; });
    m_results.append(presentEntries(entries, *m_profile));
    updateCountTitle();
    Q_EMIT findingsChanged();
}

void LookupController::updateMeaningOffer()
{
    // Offered once every answer is in and none found anything: a word of a
    // gloss ("virtue") typed without the switch or the "?".
    const QString text = m_query.trimmed();
    const bool lineRead = std::any_of(m_sentence.begin(), m_sentence.end(),
                                      [](const SentenceWord &w) { return !w.headword.isEmpty(); });
    const bool nothing = !m_searchIsMeaning && !text.isEmpty() && m_blocks.complete() &&
                         m_findingsArrived && m_results.rowCount() == 0 && m_readings.isEmpty() &&
                         m_findings.caseCandidates.isEmpty() && !lineRead;
    const QString offer = nothing ? tr("在释义中搜索“%1”").arg(text) : QString();
    if (offer == m_meaningOffer)
        return;
    m_meaningOffer = offer;
    Q_EMIT meaningOfferChanged();
}

void LookupController::searchMeaning()
{
    const QString text = m_query.trimmed();
    if (text.isEmpty() || m_searchIsMeaning)
        return;
    searchFor(u"?"_s + text);
}

void LookupController::setIndexProgress(double progress)
{
    if (qFuzzyCompare(progress + 2, m_indexProgress + 2))
        return;
    m_indexProgress = progress;
    Q_EMIT indexProgressChanged();
}

void LookupController::toggleMeaning()
{
    m_isMeaning = !m_isMeaning;
    Q_EMIT isMeaningChanged();
    search();
}

void LookupController::searchFor(const QString &text)
{
    setSearchText(text);
    search();
}

void LookupController::pickCandidate(int index)
{
    if (index >= 0 && index < m_findings.caseCandidates.size())
        searchFor(m_findings.caseCandidates.at(index));
}

void LookupController::openStem(int index)
{
    if (index < 0 || index >= m_readings.size())
        return;
    const WordReading reading = m_readings.at(index);
    searchFor(m_isIast ? reading.headword : reading.key);
}

QStringList LookupController::readingMembers(int index) const
{
    return index >= 0 && index < m_readings.size() ? m_readings.at(index).members : QStringList();
}

void LookupController::openMember(int index, int member)
{
    if (index < 0 || index >= m_readings.size())
        return;
    const WordReading reading = m_readings.at(index);
    if (member < 0 || member >= reading.members.size() || member >= reading.memberKeys.size())
        return;
    searchFor(m_isIast ? reading.members.at(member) : reading.memberKeys.at(member));
}

void LookupController::openSentenceWord(int index)
{
    if (index < 0 || index >= m_sentence.size())
        return;
    const SentenceWord word = m_sentence.at(index);
    if (word.headword.isEmpty())
        searchFor(word.word);
    else
        searchFor(m_isIast ? word.headword : word.key);
}

void LookupController::collect(QFuture<DictList> query, quint64 generation, qsizetype block)
{
    // The cards are worked out on the database worker, next to the rows.
    const LookupProfile *profile = m_profile;
    watchFuture(
        this, query.then([profile](const DictList &entries) {
            return presentEntries(entries, *profile);
        }),
        [this, generation, block](const QList<ResultEntry> &entries) {
            arrive(generation, block, entries);
        },
        [this, generation, block](const char *reason) {
            qCDebug(lcDb) << "lookup query failed:" << reason;
            arrive(generation, block, std::nullopt);
        });
}

void LookupController::arrive(quint64 generation, qsizetype block,
                              std::optional<QList<ResultEntry>> entries)
{
    if (generation != m_searchGeneration)
        return; // a newer search has begun
    // Each block is appended, and the title rewritten, in issuing order.
    for (const QList<ResultEntry> &released : m_blocks.arrive(block, std::move(entries))) {
        m_results.append(released);
        updateCountTitle();
    }
    answerWithReading();
    updateMeaningOffer();
}

void LookupController::cleanSearch()
{
    m_results.clear();
    if (!m_countTitle.isEmpty()) {
        m_countTitle.clear();
        Q_EMIT countTitleChanged();
    }
}

void LookupController::updateCountTitle()
{
    const QStringList &counted = LookupProfile::countedKeys();
    QList<int> counts(counted.size(), 0);
    for (const ResultEntry &e : m_results.entries()) {
        const qsizetype i = counted.indexOf(e.dict);
        if (i >= 0)
            ++counts[i];
    }
    const QString title = m_profile->countTitle(counts);
    if (title == m_countTitle)
        return;
    m_countTitle = title;
    Q_EMIT countTitleChanged();
}

QString LookupController::dictName(const QString &key) const
{
    return ReaderSettings::instance()->shown(m_profile->dictName(key));
}

void LookupController::selectDictionary(const QString &key)
{
    setSelectedDict(key);
    search();
}

void LookupController::setSelectedDict(const QString &key, bool remember)
{
    if (key == m_selectedDict)
        return;
    m_selectedDict = key;
    if (remember)
        UserHub::instance()->setSetting(kDictSetting, key);
    Q_EMIT selectedDictChanged();
}

void LookupController::setIast(bool iast, bool remember)
{
    if (iast == m_isIast)
        return;
    m_isIast = iast;
    if (remember)
        UserHub::instance()->setFlag(kIastSetting, iast);
    Q_EMIT isIastChanged();
}

void LookupController::toggleIast()
{
    setIast(!m_isIast);
    search();
}

void LookupController::takePendingRequest()
{
    if (!isLookupOffered())
        return;
    if (const auto request = PendingSearch::instance()->take()) {
        Q_EMIT requestArrived();
        runSearch(request->word, request->iast, request->dict);
    }
}

void LookupController::toggleSelectable()
{
    m_isSelectable = !m_isSelectable;
    UserHub::instance()->setFlag(kSelectableSetting, m_isSelectable);
    Q_EMIT isSelectableChanged();
    search();
}

void LookupController::runSearch(const QString &text, bool iast, const QString &dict, bool remember)
{
    setIast(iast, remember);
    setSelectedDict(dict, remember);
    setSearchText(text.trimmed());
    search();
}

void LookupController::followLink(const QString &href)
{
    const EntryLink link = EntryLink::fromHref(href);
    switch (link.kind) {
    case EntryLink::Kind::Word:
        searchFor(link.word);
        break;
    case EntryLink::Kind::WebPage:
        Links::openWebPage(link.address);
        break;
    case EntryLink::Kind::None:
        qCDebug(lcNet).noquote() << "link with nothing to open:" << href;
        break;
    }
}

void LookupController::openFavourite(const QString &dict, const QString &name)
{
    bool known = false;
    for (const LookupProfile::Choice &c : m_profile->allChoices())
        known = known || c.key == dict;
    // A look at one entry: the switch and dictionary the student keeps
    // for the next start stay as they were.
    runSearch(name, true, known ? dict : QString(), false);
}

void LookupController::recordSearch(const QString &asRead)
{
    // Kept as read ("DEVA", "deva|" and "deva" are one search); a text read
    // as nothing is kept as typed.
    QString text = asRead.trimmed().isEmpty() ? m_query.trimmed() : asRead.trimmed();
    if (text.isEmpty())
        return;
    // A search of the meanings is kept as its query form ("?virtue"), so that
    // picking it again searches the meanings whatever the switch says then.
    if (m_isMeaning && !MeaningSearch::isMeaningQuery(text))
        text.prepend(u'?');
    const HistoryEntry entry{0, text, m_isIast, m_selectedDict, QDateTime::currentDateTimeUtc()};
    UserHub *hub = UserHub::instance();
    hub->write(
        this, "a search", [entry](QSqlDatabase &db) { History::add(db, entry); },
        [hub] { Q_EMIT hub->historyChanged(); });
}

void LookupController::loadFavouriteKeys()
{
    UserData *data = UserData::instance();
    if (!data || !UserHub::instance()->storeOpen())
        return;
    watchFuture(
        this, data->read([](QSqlDatabase &db) { return Favourites::keys(db); }),
        [this](const QStringList &keys) {
            m_favouriteKeys = QSet<QString>(keys.cbegin(), keys.cend());
            m_results.setFavouriteKeys(m_favouriteKeys);
        },
        [](const char *reason) { qCWarning(lcUser) << "favourites not read:" << reason; });
}

void LookupController::toggleFavourite(int row)
{
    if (row < 0 || row >= m_results.rowCount())
        return;
    const Favourite f =
        Favourites::fromEntry(m_results.entries().at(row).source, QDateTime::currentDateTimeUtc());
    const QString key = Favourites::key(f.dict, f.name);
    const bool add = !m_favouriteKeys.contains(key);
    // The star follows at once; the store in the background.
    if (add)
        m_favouriteKeys.insert(key);
    else
        m_favouriteKeys.remove(key);
    m_results.setFavouriteKeys(m_favouriteKeys);
    UserHub *hub = UserHub::instance();
    hub->write(
        this, "a favourite",
        [f, add](QSqlDatabase &db) {
            if (add)
                Favourites::add(db, f);
            else
                Favourites::remove(db, f.dict, f.name);
        },
        [hub] { Q_EMIT hub->favouritesChanged(); });
}

QString LookupController::chooserEntryText(const QString &label, const QString &selectedLabel) const
{
    return label == selectedLabel ? label + u" ✔"_s : label;
}

void LookupController::textEdited(const QString &text)
{
    setSearchText(text);
    m_suggestions.textEdited(text);
}

QFuture<DictList> LookupController::getSuggestions(const QString &text) const
{
    QList<QFuture<DictList>> parts;
    // The prefix queries answer an empty text with nothing; skip the trip.
    if (!text.isEmpty() && (!m_isIast || m_profile->suggestInIast) &&
        !MeaningSearch::isMeaningQuery(text)) {
        // The prefix queries match search keys: the text is read as the
        // search reads it in the plain-key mode ("kRS" and "कृष" as "krs",
        // "deva|" as "deva"); a plain key goes as typed.
        const QString prefix = readQuery(text, false).search;
        const DictionaryService service;
        for (LookupProfile::SuggestionSource source : m_profile->suggestionSources) {
            parts << (source == LookupProfile::SuggestionSource::Tanvira
                          ? service.searchwords_tnv_head(prefix)
                          : service.searchwords_head(prefix));
        }
        // Then the imported dictionaries', in their order.
        if (DataLayer *layer = DataLayer::instance(); layer && !Dictionaries::imported().isEmpty())
            parts << LookupQueries::importedSuggestions(*layer, prefix,
                                                        DictionaryQueries::kPrefixLimit);
    }
    // Appended in the profile's order; a database that fails gives nothing
    // but leaves the other's suggestions in the list.
    return LookupQueries::appended(parts);
}

void LookupController::requestSuggestions()
{
    m_suggestions.queryNow(m_searchText);
}

QFuture<DictList> LookupController::suggestionQuery(const QString &text)
{
    const quint64 generation = ++m_recentGeneration;
    // The list of an empty field offers the recent searches instead.
    if (!text.isEmpty() || !UserData::instance() || !UserHub::instance()->storeOpen()) {
        setShowingRecent(false);
        return getSuggestions(text);
    }
    // Each recent search becomes a row whose name is its whole title; the
    // searches themselves are kept for pickSuggestion. Delivered through a
    // watcher: QFuture::then(this, ...) in Qt 6.4 aborts when the screen
    // is gone before the store answers; here the rows' future is cancelled.
    auto rows = std::make_shared<QPromise<DictList>>();
    rows->start();
    QFuture<DictList> answer = rows->future();
    watchFuture(
        this, UserData::instance()->read([](QSqlDatabase &db) {
            return History::list(db, {}, kRecentSearches);
        }),
        [this, generation, rows](const HistoryList &recent) {
            DictList titles;
            for (const HistoryEntry &e : recent) {
                QString row = e.text + tr(" - 最近搜索");
                if (e.iast)
                    row += u" · IAST"_s;
                if (!e.dict.isEmpty())
                    row += u" · "_s + m_profile->dictName(e.dict);
                titles << Dict{{}, row, {}, {}};
            }
            if (generation == m_recentGeneration) {
                m_recent = recent;
                setShowingRecent(true);
            }
            rows->addResult(titles);
            rows->finish();
        },
        [rows](const char *reason) {
            rows->setException(std::make_exception_ptr(DataError(QString::fromUtf8(reason))));
            rows->finish();
        });
    return answer;
}

void LookupController::setShowingRecent(bool showing)
{
    if (!showing)
        m_recent.clear();
    if (showing == m_showingRecent)
        return;
    m_showingRecent = showing;
    Q_EMIT showingRecentChanged();
}

void LookupController::dismissSuggestions()
{
    ++m_recentGeneration;
    m_suggestions.close();
    setShowingRecent(false);
}

void LookupController::pickSuggestion(int index)
{
    if (m_showingRecent) {
        if (index < 0 || index >= m_recent.size())
            return;
        const HistoryEntry picked = m_recent.at(index);
        dismissSuggestions();
        runSearch(picked.text, picked.iast, picked.dict);
        return;
    }
    if (index < 0 || index >= m_suggestions.count())
        return;
    const Dict picked = m_suggestions.entry(index);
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
    copyAndTell(m_results.copyText(row));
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
