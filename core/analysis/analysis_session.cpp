/*
 * Holds the word records and their cards' fields as two parallel lists and applies the screen's
 * actions to them. A card action finds its row by record id, and that row indexes both lists, so
 * whatever adds, removes or replaces records must do the same to the fields. The sentence is
 * normalised on edit, split into records by analyse and remembered in m_analysed, which later
 * gives the save key and the baseline for spotting the student's changes.
 */
#include "analysis/analysis_session.h"

#include "analysis/analysis_documents.h"

AnalysisSession::AnalysisSession() = default;

namespace {
QList<WordCardFields> freshFields(const QList<ToDo> &records)
{
    QList<WordCardFields> fields;
    fields.reserve(records.size());
    for (const ToDo &r : records)
        fields.append(WordCardFields(r));
    return fields;
}
} // namespace

qsizetype AnalysisSession::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_todos.size(); ++i) {
        if (m_todos[i].id == id)
            return i;
    }
    return -1;
}

qsizetype AnalysisSession::chooseAttribute(const QString &id, WordAttribute attribute,
                                           const QString &value)
{
    const qsizetype row = indexOf(id);
    if (row >= 0)
        m_todos[row].chooseAttribute(attribute, value);
    return row;
}

qsizetype AnalysisSession::chooseSuggestion(const QString &id, const Dict &entry)
{
    const qsizetype row = indexOf(id);
    if (row >= 0)
        m_fields[row].chooseSuggestion(m_todos[row], entry);
    return row;
}

qsizetype AnalysisSession::editLookup(const QString &id, const QString &text)
{
    const qsizetype row = indexOf(id);
    if (row >= 0)
        m_fields[row].lookup = text;
    return row;
}

qsizetype AnalysisSession::editExplanation(const QString &id, const QString &text)
{
    const qsizetype row = indexOf(id);
    if (row >= 0)
        m_fields[row].editExplanation(m_todos[row], text);
    return row;
}

qsizetype AnalysisSession::clearExplanation(const QString &id)
{
    const qsizetype row = indexOf(id);
    if (row >= 0)
        m_fields[row].clearExplanation();
    return row;
}

void AnalysisSession::setSentenceText(const QString &fieldText)
{
    m_sentence = fieldText.trimmed().toLower();
}

bool AnalysisSession::analyse()
{
    // Trimmed again because reopen stores its sentence as given, without going through
    // setSentenceText.
    if (m_sentence.trimmed().isEmpty())
        return false;
    m_todos = ToDo::todoList(m_sentence);
    m_fields = freshFields(m_todos);
    m_analysed = m_sentence;
    return true;
}

bool AnalysisSession::addToDoItem(const QString &word)
{
    // Only the empty string is refused; a word of spaces is added. m_analysed stays as it was, so
    // hasStudentInput can notice the extra card.
    if (word.isEmpty())
        return false;
    m_todos.append(ToDo(word));
    m_fields.append(WordCardFields(m_todos.last()));
    return true;
}

qsizetype AnalysisSession::deleteToDoItem(const QString &id)
{
    qsizetype removed = 0;
    // Searches afresh after each removal, since the rows behind it have moved up. An unknown id
    // gives 0.
    for (qsizetype row = indexOf(id); row >= 0; row = indexOf(id)) {
        m_todos.removeAt(row);
        m_fields.removeAt(row);
        ++removed;
    }
    return removed;
}

AnalysisSession::DocumentRequest
AnalysisSession::chooseDocOption(AnalysisDocuments::DocOption option)
{
    // Set before the checks, so the drop-down keeps the choice even when there are no words to
    // generate from.
    m_docOption = option;
    const std::optional<ScriptCode> script = AnalysisDocuments::scriptOf(option);
    if (!script)
        return {};
    if (!AnalysisDocuments::checkSentence(m_todos))
        return {DocumentRequest::Outcome::NoWords, QString()};
    return {DocumentRequest::Outcome::Document,
            AnalysisDocuments::analysisSentence(m_todos, m_isHyf, *script)};
}

// Leaves the sentence field, direction and drop-down alone; reopen sets those itself.
void AnalysisSession::restore(const Snapshot &snapshot)
{
    m_todos = snapshot.todos;
    m_fields = snapshot.fields;
    // A snapshot from outside may lack some cards' fields.
    while (m_fields.size() < m_todos.size())
        m_fields.append(WordCardFields(m_todos[m_fields.size()]));
    // Drops surplus fields. With the loop above, 3 records and 1 field gain two, and 3 records and
    // 5 fields lose two, so each row is valid in both lists.
    m_fields.resize(m_todos.size());
    m_analysed = snapshot.analysed;
}

QString AnalysisSession::analysisKey() const
{
    if (!m_analysed.isEmpty())
        return m_analysed;
    QStringList words;
    for (const ToDo &r : m_todos)
        words.append(r.text.trimmed());
    return words.join(u' ');
}

bool AnalysisSession::hasStudentInput() const
{
    // Splits the analysed sentence again as the baseline. With no analysis it is empty, so a
    // single added card already counts as input.
    const QList<ToDo> made = m_analysed.isEmpty() ? QList<ToDo>() : ToDo::todoList(m_analysed);
    if (made.size() != m_todos.size())
        return true;
    for (qsizetype i = 0; i < m_todos.size(); ++i) {
        // A fresh record from the same text shows what an untouched card looks like; the id is
        // copied so that it cannot make the two differ. Comparing with made[i] also catches a card
        // deleted and another added, where the count still matches.
        ToDo fresh(m_todos[i].text);
        fresh.id = m_todos[i].id;
        if (m_todos[i].text != made[i].text || !(m_todos[i] == fresh) ||
            !(m_fields[i] == WordCardFields(fresh)))
            return true;
    }
    return false;
}

void AnalysisSession::reopen(const QString &sentence, bool hyf, std::optional<ScriptCode> docScript,
                             const Snapshot &cards)
{
    m_sentence = sentence;
    m_isHyf = hyf;
    m_docOption = AnalysisDocuments::docOptionOf(docScript);
    // Also takes m_analysed from the snapshot, not from `sentence`.
    restore(cards);
}
