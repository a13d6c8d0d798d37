// The grammar analysis screen's controller: the sentence field, the word
// cards (a records model over the analysis session), the direction toggle,
// the document drop-down and the grammar menu. The screen binds to its
// properties and forwards its controls; the outcomes come back as signals.
#pragma once

#include "app/analysis/card_grid_model.h"
#include "app/analysis/records_model.h"
#include "app/analysis/word_offers.h"
#include "app/lookup/suggestion_model.h"
#include "platform.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AnalysisController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecordsModel *records READ records CONSTANT)
    // The records in the card area's columns.
    Q_PROPERTY(CardGridModel *cards READ cards CONSTANT)
    // The suggestion list of the card whose "查单词" field has the focus
    // (one at a time): prefix matches from Tanvira's and Kolvera's
    // dictionaries (searchwords).
    Q_PROPERTY(SuggestionModel *suggestions READ suggestions CONSTANT)
    // The phone layout has one column of cards, the desktop two.
    Q_PROPERTY(
        Layout::FormFactor formFactor READ formFactor WRITE setFormFactor NOTIFY formFactorChanged)
    Q_PROPERTY(int cardColumns READ cardColumns NOTIFY formFactorChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool hyf READ hyf WRITE setHyf NOTIFY hyfChanged)
    Q_PROPERTY(QString docScript READ docScript NOTIFY docScriptChanged)
    // The same in the reader's script, as the drop-down shows it.
    Q_PROPERTY(QString docScriptText READ docScriptText NOTIFY docScriptTextChanged)
    Q_PROPERTY(int docScriptIndex READ docScriptIndex NOTIFY docScriptChanged)
    Q_PROPERTY(QStringList docOptions READ docOptions NOTIFY labelsChanged)
    // The card's two rows of drop-downs: each a list of {position (in card
    // order, as chooseAttribute takes it), name, displays (the entries' texts)}.
    Q_PROPERTY(QVariantList attributeRows READ attributeRows NOTIFY labelsChanged)
    // The grammar menu's sixteen labels.
    Q_PROPERTY(QStringList declensionMenu READ declensionMenu NOTIFY labelsChanged)
    // The last deletion, re-analysis, drop-down choice or cleared
    // explanation can be undone; what it was.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoChanged)
    // The saved analysis these cards are kept in (0: not saved yet).
    Q_PROPERTY(qint64 savedId READ savedId NOTIFY savedIdChanged)
    // Milliseconds from a change to its autosave (at most; further changes
    // meanwhile go with it).
    Q_PROPERTY(int saveDelay READ saveDelay WRITE setSaveDelay NOTIFY saveDelayChanged)

public:
    explicit AnalysisController(QObject *parent = nullptr);
    ~AnalysisController() override; // saves what waits for the autosave

    RecordsModel *records() { return &m_records; }
    CardGridModel *cards() { return &m_cards; }
    SuggestionModel *suggestions() { return &m_suggestions; }
    FormFactor formFactor() const { return m_formFactor; }
    void setFormFactor(FormFactor formFactor);
    int cardColumns() const { return m_formFactor == FormFactor::Phone ? 1 : 2; }
    QString sentence() const { return m_records.session().sentence(); }
    bool hyf() const { return m_records.session().isHyf(); }
    void setHyf(bool hyf);
    QString docScript() const { return m_records.session().docScript(); }
    QString docScriptText() const;
    QStringList docOptions() const;
    int docScriptIndex() const { return int(m_records.session().docOption()); }
    QVariantList attributeRows() const;
    QStringList declensionMenu() const;

    bool canUndo() const { return !m_undo.isEmpty(); }
    QString undoText() const { return m_undo.isEmpty() ? QString() : m_undo.constLast().label; }
    qint64 savedId() const { return m_savedId; }
    int saveDelay() const { return m_saveTimer.interval(); }
    void setSaveDelay(int ms);

    // The sentence field.
    Q_INVOKABLE void setSentenceText(const QString &fieldText);
    Q_INVOKABLE void clearText();
    // "语法分析" and submitting the sentence field; false when blank. Over
    // cards that hold the student's input it only asks (confirmReanalysis)
    // unless `confirmed`; the replaced cards can be had back with undo().
    Q_INVOKABLE bool analyse(bool confirmed = false);
    // Puts back the cards as they were before the last deletion or
    // re-analysis.
    Q_INVOKABLE void undo();
    // Shows the sentence and cards the last closed screen of this run had,
    // so leaving the screen and coming back loses nothing; emits reopened().
    Q_INVOKABLE void resume();
    // Reopens saved analysis `id` (from "我的分析"); emits reopened().
    Q_INVOKABLE void openSaved(qint64 id);
    // Saves now what is waiting for the autosave (the screen closes).
    Q_INVOKABLE void saveNow();
    // The add-word dialog; false when the word is empty.
    Q_INVOKABLE bool addToDoItem(const QString &word);

    // A card's controls, by the card's record id.
    Q_INVOKABLE void deleteToDoItem(const QString &id);
    // `attribute`: 0..6 in card order; `option`: entry of its list.
    Q_INVOKABLE void chooseAttribute(const QString &id, int attribute, int option);
    // Row `row` of the suggestion list was chosen on the card; the list closes.
    Q_INVOKABLE void chooseSuggestion(const QString &id, int row);
    // Applies the reading the student chose among the card's offers to its
    // gender, number and case.
    Q_INVOKABLE void chooseOffer(const QString &id, WordOffers *offers, int index);
    Q_INVOKABLE void editLookup(const QString &id, const QString &text);
    Q_INVOKABLE void editExplanation(const QString &id, const QString &text);
    Q_INVOKABLE void clearExplanation(const QString &id);

    // The document drop-down's entry `index` (of docOptions): emits
    // documentReady or noWords for a script option.
    Q_INVOKABLE void chooseDocOption(int index);
    // The grammar menu's entry `index`: emits declensionReady once the table
    // is read; a failed read shows nothing.
    Q_INVOKABLE void showDeclension(int index);

Q_SIGNALS:
    void formFactorChanged();
    void sentenceChanged();
    void hyfChanged();
    void docScriptChanged();
    void docScriptTextChanged();
    // The grammar labels changed script (the reader's language changed).
    void labelsChanged();
    // Open the document editor on `document`.
    void documentReady(const QString &document);
    // A document was asked for without any word card: the "提示" alert.
    void noWords(const QString &title, const QString &message);
    // Show the declension alert: `html` is the whole document to render.
    void declensionReady(const QString &title, const QString &html);
    void undoChanged();
    void savedIdChanged();
    void saveDelayChanged();
    // Replacing the cards would lose the student's input: ask, then call
    // analyse(true).
    void confirmReanalysis(const QString &title, const QString &message);
    // A saved analysis was reopened: the sentence field shows `sentence`.
    void reopened(const QString &sentence);
    // The autosave committed.
    void saved();

private:
    struct UndoStep
    {
        AnalysisSession::Snapshot cards;
        QString label;
    };
    struct Resumable
    {
        QString sentence;
        bool hyf = false;
        std::optional<ScriptCode> docScript;
        AnalysisSession::Snapshot cards;
        qint64 savedId = 0;
    };
    static std::optional<Resumable> &lastScreen();
    void show(const QString &sentence, bool isHyf, std::optional<ScriptCode> docScript,
              const AnalysisSession::Snapshot &cards, qint64 savedId);
    void pushUndo(const QString &label);
    void pushUndo(const QString &label, AnalysisSession::Snapshot cards);
    // Runs `change`; when it changed the cards, undo() puts them back.
    void undoable(const QString &label, const std::function<void()> &change);
    QString cardWord(const QString &id) const;
    void scheduleSave();
    void setSavedId(qint64 id);

    RecordsModel m_records;
    QList<UndoStep> m_undo;
    QTimer m_saveTimer;
    qint64 m_savedId = 0;
    bool m_restoring = false;
    CardGridModel m_cards;
    SuggestionModel m_suggestions;
    FormFactor m_formFactor = FormFactor::Desktop;
};
