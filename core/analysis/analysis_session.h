// The state of the grammar analysis screen without its widgets: the word
// records in card order with their cards' field state, the sentence field's
// value, the direction toggle and the document drop-down, with what each
// control does to them. The screen's controller forwards its controls here
// and shows the outcome.
#pragma once

#include "analysis/analysis_documents.h"
#include "analysis/todo.h"
#include "analysis/word_attributes.h"
#include "analysis/word_card_fields.h"
#include "records/dict.h"

#include <QList>
#include <QString>

class AnalysisSession
{
public:
    AnalysisSession();

    // The records the cards show, in card order.
    const QList<ToDo> &todos() const { return m_todos; }
    // The text fields of the card of todos()[row]. They are kept here rather
    // than in the card so that a card rebuilt after scrolling out of view
    // shows what the user left in it.
    const WordCardFields &cardFields(qsizetype row) const { return m_fields.at(row); }
    // The row of the record with `id`, or -1.
    qsizetype indexOf(const QString &id) const;

    // What a card does to its record, addressed by the record's id (a card
    // may act after its record was deleted). Each returns the row that
    // changed, or -1 when no record has `id` and nothing changed.
    // An attribute drop-down: see ToDo::chooseAttribute.
    qsizetype chooseAttribute(const QString &id, WordAttribute attribute, const QString &value);
    // A suggestion of the lookup field: see WordCardFields::chooseSuggestion.
    qsizetype chooseSuggestion(const QString &id, const Dict &entry);
    // The user typed in the lookup field.
    qsizetype editLookup(const QString &id, const QString &text);
    // The user edited the explanation field; its whole text is kept.
    qsizetype editExplanation(const QString &id, const QString &text);
    // The explanation field's clear button.
    qsizetype clearExplanation(const QString &id);

    // The sentence field's value as of its last edit: trimmed and
    // lower-cased (IAST capitals such as Ā and Ś too).
    QString sentence() const { return m_sentence; }
    void setSentenceText(const QString &fieldText);
    // The field's clear button; the cards stay.
    void clearText() { m_sentence.clear(); }

    // "语法分析" and submitting the sentence field: a sentence that is not
    // blank replaces every card (also added ones) by its words; a blank one
    // changes nothing. Returns whether the cards were replaced.
    bool analyse();

    // The add-word dialog: a non-empty word, exactly as typed (case and
    // spaces kept), becomes a new last card. Returns whether one was added.
    bool addToDoItem(const QString &word);

    // A card's delete button: removes every record with `id`. Returns how
    // many went.
    qsizetype deleteToDoItem(const QString &id);

    // false: Sanskrit to Chinese (FYH), true: Chinese to Sanskrit (HYF).
    bool isHyf() const { return m_isHyf; }
    void setHyf(bool hyf) { m_isHyf = hyf; }

    // The entry the document drop-down shows; "生成文档" at first.
    QString docScript() const { return AnalysisDocuments::docOptionLabel(m_docOption); }
    AnalysisDocuments::DocOption docOption() const { return m_docOption; }
    // The script of the entry shown; none for "生成文档". What is saved.
    std::optional<ScriptCode> docScriptCode() const
    {
        return AnalysisDocuments::scriptOf(m_docOption);
    }

    struct DocumentRequest
    {
        enum class Outcome {
            None,     // "生成文档": only the drop-down's display changed
            NoWords,  // no record: the screen shows its "提示" alert
            Document, // open the document editor with `document`
        };
        Outcome outcome = Outcome::None;
        QString document;
    };

    // Choosing entry `option` of the document drop-down (also the one
    // shown): the drop-down shows it from now on, and a script option
    // generates the document from the records as they are now.
    DocumentRequest chooseDocOption(AnalysisDocuments::DocOption option);

    // The cards as they stand, to be put back (undo, a saved analysis).
    struct Snapshot
    {
        QList<ToDo> todos;
        QList<WordCardFields> fields; // one per record
        QString analysed;

        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };
    Snapshot snapshot() const { return {m_todos, m_fields, m_analysed}; }
    void restore(const Snapshot &snapshot);

    // The sentence the cards were last made from ("" before any analysis).
    QString analysedSentence() const { return m_analysed; }
    // What the analysis is saved under: the analysed sentence, or for cards
    // only added one by one, their words joined by spaces.
    QString analysisKey() const;

    // Whether the cards hold anything the student did: a card added, deleted
    // or changed since the sentence was analysed, or text typed on a card.
    // Replacing such cards is worth a question first.
    bool hasStudentInput() const;

    // Reopens a saved analysis: the sentence (also the field's value), the
    // direction, the document option and the cards.
    void reopen(const QString &sentence, bool hyf, std::optional<ScriptCode> docScript,
                const Snapshot &cards);

private:
    QList<ToDo> m_todos;
    QList<WordCardFields> m_fields; // parallel to m_todos
    QString m_sentence;
    bool m_isHyf = false;
    AnalysisDocuments::DocOption m_docOption = AnalysisDocuments::DocOption::GenerateDocument;
    QString m_analysed;
};
