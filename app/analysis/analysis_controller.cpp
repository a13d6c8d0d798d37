/*
 * Joins the grammar screen's controls to the records model, the saved analyses and the
 * dictionaries. Card and sentence edits go through m_records; its change signals, with those of
 * the direction and the document script, start one timer, and saveNow writes a snapshot of the
 * session to the user store. Re-analysis, deletion, drop-down choices and cleared explanations
 * leave a snapshot on the undo stack first. Opening a saved analysis and coming back to the screen
 * both go through show, which swaps sentence, cards and saved id together without counting that as
 * an edit. Reads and writes of the store finish later, in callbacks.
 */
#include "app/analysis/analysis_controller.h"

#include "analysis/analysis_documents.h"
#include "analysis/declension_table.h"
#include "analysis/word_attributes.h"
#include "analysis/word_card.h"
#include "app/settings/reader_settings.h"
#include "app/shell/future_watch.h"
#include "app/user/user_hub.h"
#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/dictionary_queries.h"
#include "data/dictionary_service.h"
#include "logging.h"
#include "lookup/lookup_scope.h"
#include "lookup/query_reading.h"
#include "user/saved_analyses.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// The drop-downs' accessible names, in card order.
// Each a term of grammar: 性 the gender, 数 the number, 格 the case.
constexpr const char *kAttributeNames[] = {QT_TRANSLATE_NOOP("AnalysisController", "词性"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "性"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "数"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "格"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "时态"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "语态"),
                                           QT_TRANSLATE_NOOP("AnalysisController", "人称")};
// The names are looked up by position in kCardOrder, so a new attribute needs an entry at the same
// place in both arrays.
static_assert(std::size(kAttributeNames) == std::size(kCardOrder));
// Undo keeps this many steps.
constexpr qsizetype kUndoSteps = 20;
} // namespace

// Returned by reference because the destructor writes it and resume reads it. It is empty until a
// first controller has been destroyed, and it lives in memory for this process only.
std::optional<AnalysisController::Resumable> &AnalysisController::lastScreen()
{
    // What the screen last closed with, for the next one this run.
    static std::optional<Resumable> last;
    return last;
}

AnalysisController::AnalysisController(QObject *parent)
    : QObject(parent),
      // Read in any scheme: Devanagari, HK or SLP1 become the search key.
      m_suggestions(
          [](const QString &text) {
              // The key is worked out once, so the built-in and the imported dictionaries are
              // searched for the same thing.
              const QString key = readQuery(text, false).search;
              QList<QFuture<DictList>> parts{DictionaryService().searchwords(key)};
              // Then the student's imported dictionaries, in their order.
              if (DataLayer *layer = DataLayer::instance();
                  layer && !Dictionaries::imported().isEmpty())
                  parts << LookupQueries::importedSuggestions(*layer, key,
                                                              DictionaryQueries::kPrefixLimit);
              return LookupQueries::appended(parts);
          },
          [](const Dict &entry) {
              return SuggestionModel::Row{WordCard::suggestionTitle(entry),
                                          WordCard::suggestionSubtitle(entry),
                                          WordCard::isTanvira(entry)};
          })
{
    // m_cards is declared after m_records and so destroyed before it: the grid does not outlive
    // its source.
    m_cards.setSource(&m_records);
    // The grid model starts with one column. The initial form factor is Desktop, so this makes it
    // two before any view asks.
    m_cards.setColumns(cardColumns());

    // Autosave: the first change starts the clock and later ones ride along,
    // so steady typing is kept at least every saveDelay.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(700);
    connect(&m_saveTimer, &QTimer::timeout, this, &AnalysisController::saveNow);
    connect(&m_records, &QAbstractItemModel::modelReset, this, &AnalysisController::scheduleSave);
    connect(&m_records, &QAbstractItemModel::rowsInserted, this, &AnalysisController::scheduleSave);
    connect(&m_records, &QAbstractItemModel::rowsRemoved, this, &AnalysisController::scheduleSave);
    connect(&m_records, &QAbstractItemModel::dataChanged, this, &AnalysisController::scheduleSave);
    connect(this, &AnalysisController::hyfChanged, this, &AnalysisController::scheduleSave);
    connect(this, &AnalysisController::docScriptChanged, this, &AnalysisController::scheduleSave);
    // The grammar labels are shown in the reader's script.
    connect(this, &AnalysisController::docScriptChanged, this,
            &AnalysisController::docScriptTextChanged);
    // The attribute names, menu and document options are built in their getters from the current
    // reader settings, so announcing the change is enough to have them read again.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        Q_EMIT labelsChanged();
        Q_EMIT docScriptTextChanged();
    });
}

// The members are still alive here, so the pending save and the snapshot for resume can both read
// the session.
AnalysisController::~AnalysisController()
{
    saveNow();
    lastScreen() = Resumable{sentence(), hyf(), m_records.session().docScriptCode(),
                             m_records.session().snapshot(), m_savedId};
}

void AnalysisController::setSaveDelay(int ms)
{
    if (ms == m_saveTimer.interval())
        return;
    // The timer's interval is the only place the delay is kept; saveDelay reads it back from
    // there.
    m_saveTimer.setInterval(ms);
    Q_EMIT saveDelayChanged();
}

// A running timer is not restarted. With 700 ms, changes at 0, 300 and 600 ms are saved together
// at 700; a change at 800 starts a new wait until 1500. While show refills the records,
// m_restoring keeps their signals from counting as edits.
void AnalysisController::scheduleSave()
{
    if (!m_restoring && !m_saveTimer.isActive())
        m_saveTimer.start();
}

// An id of 0 means the cards belong to no saved analysis yet. The next save then goes out with id
// 0, and its callback brings the id to keep.
void AnalysisController::setSavedId(qint64 id)
{
    if (id == m_savedId)
        return;
    m_savedId = id;
    Q_EMIT savedIdChanged();
}

// Runs from the timeout, from the screen, and before the cards are replaced. Without a change
// waiting it does nothing, so extra calls are cheap. The write itself is asynchronous: saved()
// comes from the callback, after this has returned.
void AnalysisController::saveNow()
{
    // A single-shot timer is already inactive when its timeout arrives, so isActive alone would
    // reject the autosave itself; the sender check covers that case.
    const bool due = m_saveTimer.isActive() || sender() == &m_saveTimer;
    // Stopped before the write, so a save asked for by hand is not followed by a second one for
    // the same changes.
    m_saveTimer.stop();
    const AnalysisSession &session = m_records.session();
    // Nothing to keep yet: no card, or fresh cards of a sentence not saved
    // before (they would only replace an earlier analysis of it).
    if (!due || session.todos().isEmpty() || (m_savedId == 0 && !session.hasStudentInput()))
        return;
    SavedAnalysis a;
    a.id = m_savedId;
    a.sentence = session.analysisKey();
    a.isHyf = session.isHyf();
    a.docScript = session.docScriptCode();
    // One snapshot supplies both records and fields, so the two belong to the same moment.
    const AnalysisSession::Snapshot cards = session.snapshot();
    a.records = cards.todos;
    a.fields = cards.fields;
    a.updated = QDateTime::currentDateTimeUtc();
    UserData *data = UserData::instance();
    if (!data || !UserHub::instance()->storeOpen())
        return;
    // The controller may be destroyed before the write ends, as when its destructor asked for the
    // save. The watch therefore hangs on UserHub, and self is tested before use; the list of
    // analyses is told of the change either way.
    QPointer<AnalysisController> self(this);
    watchFuture(
        UserHub::instance(),
        data->write([a](QSqlDatabase &db) { return SavedAnalyses::save(db, a); }),
        [self](qint64 id) {
            if (self) {
                self->setSavedId(id);
                Q_EMIT self->saved();
            }
            Q_EMIT UserHub::instance()->analysesChanged();
        },
        [](const char *reason) { qCWarning(lcUser) << "analysis not saved:" << reason; });
}

void AnalysisController::pushUndo(const QString &label)
{
    pushUndo(label, m_records.session().snapshot());
}

// The oldest step is dropped at the limit: the 21st push removes the first, leaving 20.
void AnalysisController::pushUndo(const QString &label, AnalysisSession::Snapshot cards)
{
    m_undo.append({std::move(cards), label});
    if (m_undo.size() > kUndoSteps)
        m_undo.removeFirst();
    Q_EMIT undoChanged();
}

// The snapshot is taken before the change and compared with the one after it, so callers need not
// know whether a choice really altered a card. Everything done inside one change becomes a single
// undo step.
void AnalysisController::undoable(const QString &label, const std::function<void()> &change)
{
    AnalysisSession::Snapshot before = m_records.session().snapshot();
    change();
    if (m_records.session().snapshot() != before)
        pushUndo(label, std::move(before)); // a choice that changed nothing leaves no step
}

// An unknown id gives an empty string. Callers build their undo label with it before the change,
// so the label has the word as it was.
QString AnalysisController::cardWord(const QString &id) const
{
    const qsizetype row = m_records.session().indexOf(id);
    return row < 0 ? QString() : m_records.session().todos().at(row).text.trimmed();
}

// The step is taken off the stack and its reverse is not pushed, so there is no redo. With an
// empty stack nothing happens.
void AnalysisController::undo()
{
    if (m_undo.isEmpty())
        return;
    const UndoStep step = m_undo.takeLast();
    m_records.restore(step.cards);
    Q_EMIT undoChanged();
}

// Replaces the whole screen state for resume and openSaved. The old steps belong to other cards,
// so the undo stack is emptied. A save still waiting is dropped here, so what must be kept has to
// be saved before the call.
void AnalysisController::show(const QString &sentence, bool isHyf,
                              std::optional<ScriptCode> docScript,
                              const AnalysisSession::Snapshot &cards, qint64 savedId)
{
    // The old values are copied before reopen, because the getters read the live session and would
    // afterwards give the new ones.
    const bool hyfBefore = hyf();
    const QString scriptBefore = this->docScript();
    const QString sentenceBefore = this->sentence();
    m_restoring = true;
    m_records.reopen(sentence, isHyf, docScript, cards);
    m_restoring = false;
    m_undo.clear();
    Q_EMIT undoChanged();
    setSavedId(savedId);
    if (hyf() != hyfBefore)
        Q_EMIT hyfChanged();
    if (this->docScript() != scriptBefore)
        Q_EMIT docScriptChanged();
    if (this->sentence() != sentenceBefore)
        Q_EMIT sentenceChanged();
    // hyfChanged and docScriptChanged above are also connected to scheduleSave and arrive after
    // m_restoring is cleared. Stopping the timer last keeps a reopened analysis from being saved
    // again unchanged.
    m_saveTimer.stop();
    Q_EMIT reopened(sentence);
}

// Does nothing when no screen has closed yet in this run. The saved id comes back too, so later
// edits go on in the same saved analysis.
void AnalysisController::resume()
{
    if (const auto &last = lastScreen())
        show(last->sentence, last->hyf, last->docScript, last->cards, last->savedId);
}

void AnalysisController::openSaved(qint64 id)
{
    UserData *data = UserData::instance();
    if (!data || !UserHub::instance()->storeOpen())
        return;
    saveNow(); // what this screen holds goes first
    watchFuture(
        this, data->read([id](QSqlDatabase &db) { return SavedAnalyses::load(db, id); }),
        [this](const std::optional<SavedAnalysis> &a) {
            // An empty result means that no analysis was loaded for the id; the screen then stays
            // as it is and reopened is not emitted.
            if (a)
                show(a->sentence, a->isHyf, a->docScript, {a->records, a->fields, a->sentence},
                     a->id);
        },
        [](const char *reason) { qCWarning(lcUser) << "analysis not read:" << reason; });
}

void AnalysisController::setFormFactor(FormFactor formFactor)
{
    if (formFactor == m_formFactor)
        return;
    m_formFactor = formFactor;
    // The grid gets its columns before the signal goes out, so a binding to cardColumns finds the
    // model already laid out to match.
    m_cards.setColumns(cardColumns());
    Q_EMIT formFactorChanged();
}

void AnalysisController::setHyf(bool hyf)
{
    if (hyf == this->hyf())
        return;
    m_records.setHyf(hyf);
    Q_EMIT hyfChanged();
}

QString AnalysisController::docScriptText() const
{
    return ReaderSettings::instance()->shown(docScript());
}

QStringList AnalysisController::docOptions() const
{
    return ReaderSettings::instance()->shownAll(AnalysisDocuments::docOptions());
}

// Position runs on from the first row into the second instead of starting again at 0, so the
// screen can hand it to chooseAttribute unchanged.
QVariantList AnalysisController::attributeRows() const
{
    QVariantList firstRow;
    QVariantList secondRow;
    for (qsizetype position = 0; position < qsizetype(std::size(kCardOrder)); ++position) {
        QStringList displays;
        for (const AttributeOption &o : attributeOptions(kCardOrder[position]))
            displays.append(o.display);
        QVariantList &row = position < kCardFirstRowSize ? firstRow : secondRow;
        row.append(QVariantMap{{u"position"_s, int(position)},
                               {u"name"_s, tr(kAttributeNames[position])},
                               {u"displays"_s, ReaderSettings::instance()->shownAll(displays)}});
    }
    return {firstRow, secondRow};
}

// The labels keep the order of DeclensionTable::menu, because showDeclension uses the chosen index
// on that same menu.
QStringList AnalysisController::declensionMenu() const
{
    QStringList labels;
    for (const DeclensionTable::MenuEntry &e : DeclensionTable::menu())
        labels.append(e.label);
    return ReaderSettings::instance()->shownAll(labels);
}

void AnalysisController::setSentenceText(const QString &fieldText)
{
    const QString before = sentence();
    m_records.setSentenceText(fieldText);
    if (sentence() != before)
        Q_EMIT sentenceChanged();
}

void AnalysisController::clearText()
{
    setSentenceText(QString());
}

// Returns false for a blank sentence, for a question still to be answered, and when the records
// replaced nothing. Cards without student input are replaced at once, with no question and no undo
// step.
bool AnalysisController::analyse(bool confirmed)
{
    const AnalysisSession &session = m_records.session();
    if (session.sentence().trimmed().isEmpty())
        return false;
    const bool input = session.hasStudentInput();
    if (input && !confirmed) {
        Q_EMIT confirmReanalysis(tr("重新分析"),
                                 tr("重新分析会用新句子的单词替换现有的全部单词卡片，"
                                    "卡片上填写的内容将被替换（之后可以撤销）。继续吗？"));
        return false;
    }
    if (input) {
        saveNow(); // the old cards stay in "我的分析" too
        pushUndo(tr("已重新分析"));
    }
    // The session is a reference and changes with analyse, so the old key has to be copied first.
    // The same key afterwards keeps the saved id; a different one sets it to 0, so the earlier
    // analysis is not overwritten under its id.
    const QString keyBefore = session.analysisKey();
    const bool replaced = m_records.analyse();
    // The cards of another sentence are another analysis.
    if (replaced && session.analysisKey() != keyBefore)
        setSavedId(0);
    return replaced;
}

bool AnalysisController::addToDoItem(const QString &word)
{
    return m_records.addToDoItem(word);
}

void AnalysisController::deleteToDoItem(const QString &id)
{
    // Checked first, so an unknown id leaves no undo step behind.
    if (m_records.session().indexOf(id) < 0)
        return;
    // Pushed before the deletion, while the card is still there for both the snapshot and the word
    // in the label.
    pushUndo(tr("已删除单词 “%1”").arg(cardWord(id)));
    m_records.deleteToDoItem(id);
}

// Both numbers are positions on the screen: attribute in kCardOrder, option in that attribute's
// list. They are checked before indexing, and the option's value is stored, not the display text,
// which varies with the reader's script.
void AnalysisController::chooseAttribute(const QString &id, int attribute, int option)
{
    if (attribute < 0 || attribute >= int(std::size(kCardOrder)))
        return;
    const WordAttribute a = kCardOrder[attribute];
    const AttributeOptions &options = attributeOptions(a);
    if (option < 0 || option >= options.size())
        return;
    // Choosing a part of speech resets the fields that follow from it; the
    // undo brings them back with it.
    undoable(tr("已更改 “%1” 的%2").arg(cardWord(id), tr(kAttributeNames[attribute])),
             [&] { m_records.chooseAttribute(id, a, options.at(option).value); });
}

void AnalysisController::chooseSuggestion(const QString &id, int row)
{
    if (row < 0 || row >= m_suggestions.count())
        return;
    // The row counts in the open list, so the entry is taken out before the list closes.
    const Dict entry = m_suggestions.entry(row);
    m_suggestions.close();
    m_records.chooseSuggestion(id, entry);
}

// Applies one reading as a single undo step, explanation included. An index outside the offers, or
// no offers object, changes nothing.
void AnalysisController::chooseOffer(const QString &id, WordOffers *offers, int index)
{
    if (!offers || index < 0 || index >= offers->offers().size())
        return;
    const CardReading reading = offers->offer(index);
    // A reading with a part of speech sets every attribute, as the reading
    // has it; a declined form sets only its gender, number and case.
    const bool whole = !reading.partOfSpeech.isEmpty();
    undoable(tr("已按读法设置 “%1”").arg(cardWord(id)), [&] {
        // The part of speech goes first because choosing it resets the fields that follow from it;
        // set later, it would wipe the values below.
        if (whole)
            m_records.chooseAttribute(id, WordAttribute::CiXing, reading.partOfSpeech);
        const std::pair<WordAttribute, QString> values[] = {
            {WordAttribute::CiSex, reading.gender},   {WordAttribute::CiNum, reading.number},
            {WordAttribute::CiGe, reading.caseValue}, {WordAttribute::Shitai, reading.tense},
            {WordAttribute::Yutai, reading.voice},    {WordAttribute::Renchen, reading.person},
        };
        for (const auto &[attribute, value] : values) {
            // A whole reading with an empty tense also clears the card's tense. A declined form
            // with only gender, number and case skips its empty values and leaves tense, voice and
            // person alone.
            if (whole || !value.isEmpty())
                m_records.chooseAttribute(id, attribute, value);
        }
        if (!reading.explanation.isEmpty())
            m_records.editExplanation(id, reading.explanation);
    });
}

// Typed text goes straight to the records and leaves no undo step, here and in editExplanation;
// clearing an explanation does leave one.
void AnalysisController::editLookup(const QString &id, const QString &text)
{
    m_records.editLookup(id, text);
}

void AnalysisController::editExplanation(const QString &id, const QString &text)
{
    m_records.editExplanation(id, text);
}

void AnalysisController::clearExplanation(const QString &id)
{
    undoable(tr("已清除 “%1” 的释义").arg(cardWord(id)), [&] { m_records.clearExplanation(id); });
}

// The index becomes a DocOption by a plain cast, so the range check must come first and the enum
// must keep the order of docOptions. The script change is announced before the outcome, so the
// drop-down is up to date when a document or an alert opens.
void AnalysisController::chooseDocOption(int index)
{
    if (index < 0 || index >= AnalysisDocuments::docOptions().size())
        return;
    const QString before = docScript();
    const AnalysisSession::DocumentRequest request =
        m_records.chooseDocOption(AnalysisDocuments::DocOption(index));
    if (docScript() != before)
        Q_EMIT docScriptChanged();
    switch (request.outcome) {
    case AnalysisSession::DocumentRequest::Outcome::None:
        return;
    case AnalysisSession::DocumentRequest::Outcome::NoWords:
        Q_EMIT noWords(tr("提示"), tr("生成语法分析模板前, 请至少添加一个单词"));
        return;
    case AnalysisSession::DocumentRequest::Outcome::Document:
        Q_EMIT documentReady(ReaderSettings::instance()->shown(request.document));
        return;
    }
}

void AnalysisController::showDeclension(int index)
{
    const auto &menu = DeclensionTable::menu();
    if (index < 0 || index >= menu.size())
        return;
    // The menu's value picks the table, not its label. Title and document are turned into the
    // reader's script only when the table has arrived, so they follow the setting of that moment.
    watchFuture(
        this, DeclensionTable::load(DictionaryService(), menu.at(index).value),
        [this](const DeclensionTable::Table &table) {
            const ReaderSettings *reader = ReaderSettings::instance();
            Q_EMIT declensionReady(reader->shown(table.title),
                                   reader->shown(DeclensionTable::document(table.html)));
        },
        [](const char *reason) {
            qCDebug(lcAnalysis) << "declension table could not be read; nothing shown:" << reason;
        });
}
