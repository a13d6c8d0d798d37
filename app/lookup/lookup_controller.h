// The non-visual half of both home screens: the search state, the search
// over the selected dictionaries, the count title, the suggestion list of the
// search field and the copy action. Phone and desktop differ only in the
// profile chosen by `formFactor`.
#pragma once

#include "app/lookup/dict_choice_model.h"
#include "app/lookup/ordered_blocks.h"
#include "app/lookup/result_model.h"
#include "app/lookup/search_request.h"
#include "app/lookup/suggestion_model.h"
#include "lookup/lookup_profile.h"
#include "lookup/sentence_reading.h"
#include "lookup/word_finder.h"
#include "lookup/word_readings.h"
#include "user/history.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class LookupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Chooses the profile. Set it before the first search.
    Q_PROPERTY(
        Layout::FormFactor formFactor READ formFactor WRITE setFormFactor NOTIFY profileChanged)
    // The platform the screen runs on (Platform.IOS ...); tests force it.
    Q_PROPERTY(Device::Platform platform READ platform WRITE setPlatform NOTIFY profileChanged)
    Q_PROPERTY(bool lookupOffered READ isLookupOffered NOTIFY profileChanged)

    // The search field's text (the field binds to it and reports edits).
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString selectedDict READ selectedDict NOTIFY selectedDictChanged)
    Q_PROPERTY(bool isIast READ isIast NOTIFY isIastChanged)
    Q_PROPERTY(bool isSelectable READ isSelectable NOTIFY isSelectableChanged)
    Q_PROPERTY(QString countTitle READ countTitle NOTIFY countTitleChanged)
    // The desktop count-title card's document; "" while countTitle is "".
    Q_PROPERTY(QString countTitleHtml READ countTitleHtml NOTIFY countTitleChanged)
    Q_PROPERTY(bool showWelcome READ showWelcome NOTIFY showWelcomeChanged)
    Q_PROPERTY(ResultModel *results READ results CONSTANT)

    // How the last search read its text, for the count area: "按 Harvard-Kyoto
    // 读作 kṛṣṇa", or the meaning query; "" when the text was searched as typed.
    Q_PROPERTY(QString readingNote READ readingNote NOTIFY findingsChanged)
    // IAST mode, when the exact search finds nothing: the headwords that
    // differ from the text only in case ("您要找的是").
    Q_PROPERTY(QStringList caseCandidates READ caseCandidates NOTIFY findingsChanged)
    // One card per reading of the text when it is no headword, best first:
    // a stem it is a declined form of ("devāḥ ← deva 阳 复 一格/呼格"), a
    // root it is a verb form of, or the members of a compound.
    Q_PROPERTY(QStringList inflectionCards READ inflectionCards NOTIFY findingsChanged)
    // The reading whose entries the results show, when the text itself
    // found none: the best one at first; -1 when the results are the text's own.
    Q_PROPERTY(int shownReading READ shownReading NOTIFY findingsChanged)
    // Names what the results show when they are a reading's: "下列为 deva 的条目".
    Q_PROPERTY(QString resultsNote READ resultsNote NOTIFY findingsChanged)
    // A line of several words: one row per word, its reading and first gloss
    // ("devāḥ ← deva 阳 复 一格/呼格：天神").
    Q_PROPERTY(QStringList sentenceRows READ sentenceRows NOTIFY findingsChanged)
    // When a headword search found nothing at all (no entry, no stem, no
    // "您要找的是"): the one-tap offer to search the glosses for the text
    // instead ("在释义中搜索“virtue”"); "" otherwise.
    Q_PROPERTY(QString meaningOffer READ meaningOffer NOTIFY meaningOfferChanged)
    // The meaning switch: search the entries' glosses instead of headwords.
    Q_PROPERTY(bool isMeaning READ isMeaning NOTIFY isMeaningChanged)
    // While the meaning index is built: the share done, 0 to 1; else -1.
    Q_PROPERTY(double indexProgress READ indexProgress NOTIFY indexProgressChanged)

    // The search field's suggestion list; a row's title is "name - dictName",
    // or for a recent search "text - 最近搜索[ · IAST][ · dictName]".
    Q_PROPERTY(SuggestionModel *suggestions READ suggestions CONSTANT)
    // The list of an empty field offers the recent searches instead.
    Q_PROPERTY(bool showingRecent READ showingRecent NOTIFY showingRecentChanged)

    // Profile data the screens lay out.
    // The chooser's or the radio row's dictionaries (roles label, key).
    Q_PROPERTY(DictChoiceModel *dictChoices READ dictChoices CONSTANT)
    Q_PROPERTY(QVariantMap elementStyles READ elementStyles NOTIFY profileChanged)
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY isIastChanged)
    Q_PROPERTY(QString thanksTitle READ thanksTitle NOTIFY profileChanged)
    Q_PROPERTY(QString thanksLine READ thanksLine NOTIFY profileChanged)

public:
    explicit LookupController(QObject *parent = nullptr);
    ~LookupController() override;

    FormFactor formFactor() const { return m_profile->formFactor; }
    void setFormFactor(FormFactor formFactor);
    Platform platform() const { return m_platform; }
    void setPlatform(Platform platform);
    bool isLookupOffered() const;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString query() const { return m_query; }
    QString selectedDict() const { return m_selectedDict; }
    bool isIast() const { return m_isIast; }
    bool isSelectable() const { return m_isSelectable; }
    QString countTitle() const;
    QString countTitleHtml() const;
    bool showWelcome() const { return m_showWelcome; }
    ResultModel *results() { return &m_results; }
    QString readingNote() const;
    QStringList caseCandidates() const { return m_findings.caseCandidates; }
    QStringList inflectionCards() const;
    int shownReading() const { return m_shownReading; }
    QString resultsNote() const;
    QStringList sentenceRows() const;
    QString meaningOffer() const { return m_meaningOffer; }
    bool isMeaning() const { return m_isMeaning; }
    double indexProgress() const { return m_indexProgress; }

    SuggestionModel *suggestions() { return &m_suggestions; }
    bool showingRecent() const { return m_showingRecent; }

    DictChoiceModel *dictChoices() { return &m_dictChoices; }
    QVariantMap elementStyles() const { return profile().elementStyles; }
    QString fieldLabel() const;
    QString thanksTitle() const;
    QString thanksLine() const;

    const LookupProfile &profile() const { return *m_profile; }

    // Searches for the field's text as it is (the search button).
    Q_INVOKABLE void search();
    Q_INVOKABLE void cleanSearch();
    Q_INVOKABLE QString dictName(const QString &key) const;
    // The phone chooser or the desktop radio row selected the dictionary
    // `key` ("" = all; the phone's chosen entry again included).
    Q_INVOKABLE void selectDictionary(const QString &key);
    Q_INVOKABLE void toggleIast();
    Q_INVOKABLE void toggleSelectable();
    Q_INVOKABLE void toggleMeaning();
    // Searches for the "您要找的是" headword at `index`.
    Q_INVOKABLE void pickCandidate(int index);
    // Takes the meaning offer: searches the glosses for the last text, as
    // the "?" prefix does.
    Q_INVOKABLE void searchMeaning();
    // Opens the entries of the headword of reading card `index` (the stem,
    // the root, or a compound's last member).
    Q_INVOKABLE void openStem(int index);
    // The members of reading `index` when it is a compound, else empty.
    Q_INVOKABLE QStringList readingMembers(int index) const;
    // Searches member `member` of compound reading `index`.
    Q_INVOKABLE void openMember(int index, int member);
    // Searches the word of sentence row `index` (its headword when read).
    Q_INVOKABLE void openSentenceWord(int index);
    // The chooser's menu text for `label` when `selectedLabel` is chosen.
    Q_INVOKABLE QString chooserEntryText(const QString &label, const QString &selectedLabel) const;

    // The user changed the field's text: store it and ask for suggestions
    // once the text has rested for suggestionDelay.
    Q_INVOKABLE void textEdited(const QString &text);
    // Asks for suggestions for the field's text now (the list opened).
    Q_INVOKABLE void requestSuggestions();
    // Forgets a pending request and its answer (the list closed).
    Q_INVOKABLE void dismissSuggestions();
    Q_INVOKABLE void pickSuggestion(int index);
    // The keyboard's done or enter action.
    Q_INVOKABLE void editingComplete();

    // Puts the card's text on the system clipboard.
    Q_INVOKABLE void copyEntry(int row) const;

    // The card's star: adds the entry to the favourites or removes it.
    Q_INVOKABLE void toggleFavourite(int row);
    // Runs a search again with its mode and dictionary (a history entry).
    // `remember` false keeps the switch and dictionary of the next start.
    Q_INVOKABLE void runSearch(const QString &text, bool iast, const QString &dict,
                               bool remember = true);
    // A tap on a link in an entry (EntryLink): a headword ("bword://deva",
    // "deva") is searched with the switches and the dictionary as they are;
    // a web address opens in the browser; anything else does nothing.
    Q_INVOKABLE void followLink(const QString &href);
    // Opens a favourite's entries: its headword, exactly, in its dictionary.
    Q_INVOKABLE void openFavourite(const QString &dict, const QString &name);
    // How many recent searches the empty field offers.
    static constexpr int kRecentSearches = 10;

    // The suggestion entries for `text` by this profile (empty when the
    // profile offers none in the current mode).
    QFuture<DictList> getSuggestions(const QString &text) const;

Q_SIGNALS:
    void profileChanged();
    void searchTextChanged();
    void queryChanged();
    void selectedDictChanged();
    void isIastChanged();
    void isSelectableChanged();
    void countTitleChanged();
    void showWelcomeChanged();
    void findingsChanged();
    void meaningOfferChanged();
    void isMeaningChanged();
    void indexProgressChanged();
    void showingRecentChanged();
    // The screen takes the keyboard focus away from the field and hides the
    // on-screen keyboard.
    void focusReleaseRequested();
    // A search came from outside (the command line, a later launch; see
    // PendingSearch), which the controller takes by itself as soon as it
    // exists and runs with runSearch: the screen comes back to the front.
    void requestArrived();

private:
    void setQuery(const QString &query);
    void setShowWelcome(bool show);
    void updateCountTitle();
    QList<QFuture<DictList>> startQueries(const QString &text) const;
    void importedDictionariesChanged();
    QFuture<DictList> startMeaningQuery(quint64 generation);
    void setFindings(const WordFindings &findings, const QString &note);
    // The meaning search's note: "释义搜索：…", with the count once it is known.
    QString meaningNote() const;
    void setSentence(const QList<SentenceWord> &rows);
    void answerWithReading();
    void setIndexProgress(double progress);
    void updateMeaningOffer();
    void searchFor(const QString &text);
    void collect(QFuture<DictList> query, quint64 generation, qsizetype block);
    void arrive(quint64 generation, qsizetype block, std::optional<QList<ResultEntry>> entries);
    // `remember` false: not kept for the next start.
    void setSelectedDict(const QString &key, bool remember = true);
    void setIast(bool iast, bool remember = true);
    void recordSearch(const QString &asRead);
    void loadFavouriteKeys();
    QFuture<DictList> suggestionQuery(const QString &text);
    void setShowingRecent(bool showing);
    void takePendingRequest();

    const LookupProfile *m_profile;
    Platform m_platform;
    ResultModel m_results;
    DictChoiceModel m_dictChoices;
    QString m_searchText;
    QString m_query;
    QString m_selectedDict;
    QString m_pendingImportedDict; // a saved choice waiting for the library
    bool m_isIast = false;
    bool m_isSelectable = false;
    QString m_countTitle;
    bool m_showWelcome = true;
    quint64 m_searchGeneration = 0;
    OrderedBlocks<QList<ResultEntry>> m_blocks;
    bool m_isMeaning = false;
    WordFindings m_findings;
    QList<WordReading> m_readings;
    int m_shownReading = -1;
    QList<SentenceWord> m_sentence;
    QString m_readingNote;
    bool m_searchIsMeaning = false;
    // The meaning search's hits in all, once its answer came; -1 before.
    int m_meaningTotal = -1;
    bool m_findingsArrived = false;
    QString m_meaningOffer;
    double m_indexProgress = -1;

    // The recent searches the list shows while showingRecent, row for row.
    HistoryList m_recent;
    bool m_showingRecent = false;
    quint64 m_recentGeneration = 0;
    QSet<QString> m_favouriteKeys;
    SuggestionModel m_suggestions;
};
