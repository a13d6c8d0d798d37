// The grammar analysis screen's controller: the sentence field, the word
// cards (a records model over the analysis session), the direction toggle,
// the document drop-down and the grammar menu. The screen binds to its
// properties and forwards its controls; the outcomes come back as signals.
#pragma once

#include "analysis/card_grid_model.h"
#include "analysis/records_model.h"
#include "analysis/word_suggestions.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AnalysisController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecordsModel *records READ records CONSTANT)
    // The records in the card area's columns.
    Q_PROPERTY(CardGridModel *cards READ cards CONSTANT)
    // Phone layout (one column of cards) rather than desktop (two).
    Q_PROPERTY(bool mobie READ mobie WRITE setMobie NOTIFY mobieChanged)
    Q_PROPERTY(int cardColumns READ cardColumns NOTIFY mobieChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool hyf READ hyf WRITE setHyf NOTIFY hyfChanged)
    Q_PROPERTY(QString docScript READ docScript NOTIFY docScriptChanged)
    Q_PROPERTY(int docScriptIndex READ docScriptIndex NOTIFY docScriptChanged)
    Q_PROPERTY(QStringList docOptions READ docOptions CONSTANT)
    // The display texts of the seven drop-downs, in card order.
    Q_PROPERTY(QVariantList attributeDisplays READ attributeDisplays CONSTANT)
    // The grammar menu's sixteen labels.
    Q_PROPERTY(QStringList declensionMenu READ declensionMenu CONSTANT)
    // The last deletion or re-analysis can be undone; what it was.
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
    bool mobie() const { return m_mobie; }
    void setMobie(bool mobie);
    int cardColumns() const { return m_mobie ? 1 : 2; }
    QString sentence() const { return m_records.session().sentence(); }
    bool hyf() const { return m_records.session().isHyf(); }
    void setHyf(bool hyf);
    QString docScript() const { return m_records.session().docScript(); }
    QStringList docOptions() const;
    int docScriptIndex() const { return int(docOptions().indexOf(docScript())); }
    QVariantList attributeDisplays() const;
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
    Q_INVOKABLE void chooseSuggestion(const QString &id, WordSuggestions *suggestions, int row);
    // Applies the reading the student chose among the card's offers to its
    // gender, number and case.
    Q_INVOKABLE void chooseOffer(const QString &id, WordSuggestions *suggestions, int index);
    Q_INVOKABLE void editLookup(const QString &id, const QString &text);
    Q_INVOKABLE void editExplanation(const QString &id, const QString &text);
    Q_INVOKABLE void clearExplanation(const QString &id);

    // The document drop-down's choice: emits documentReady or noWords for a
    // script option.
    Q_INVOKABLE void chooseDocOption(const QString &option);
    // The grammar menu's entry `index`: emits declensionReady once the table
    // is read; a failed read shows nothing.
    Q_INVOKABLE void showDeclension(int index);

Q_SIGNALS:
    void mobieChanged();
    void sentenceChanged();
    void hyfChanged();
    void docScriptChanged();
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
    void pushUndo(const QString &label);
    void scheduleSave();
    void setSavedId(qint64 id);

    RecordsModel m_records;
    QList<UndoStep> m_undo;
    QTimer m_saveTimer;
    qint64 m_savedId = 0;
    bool m_restoring = false;
    CardGridModel m_cards;
    bool m_mobie = false;
};
