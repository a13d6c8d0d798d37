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
    if (m_sentence.trimmed().isEmpty())
        return false;
    m_todos = ToDo::todoList(m_sentence);
    m_fields = freshFields(m_todos);
    return true;
}

bool AnalysisSession::addToDoItem(const QString &word)
{
    if (word.isEmpty())
        return false;
    m_todos.append(ToDo(word));
    m_fields.append(WordCardFields(m_todos.last()));
    return true;
}

qsizetype AnalysisSession::deleteToDoItem(const QString &id)
{
    qsizetype removed = 0;
    for (qsizetype row = indexOf(id); row >= 0; row = indexOf(id)) {
        m_todos.removeAt(row);
        m_fields.removeAt(row);
        ++removed;
    }
    return removed;
}

AnalysisSession::DocumentRequest AnalysisSession::chooseDocOption(AnalysisDocuments::DocOption option)
{
    m_docOption = option;
    if (option == AnalysisDocuments::DocOption::GenerateDocument)
        return {};
    if (!AnalysisDocuments::checkSentence(m_todos))
        return {DocumentRequest::Outcome::NoWords, QString()};
    return {DocumentRequest::Outcome::Document,
            AnalysisDocuments::analysisSentence(m_todos, m_isHyf, docScript())};
}
