#include "analysis/analysis_session.h"

#include "analysis/analysis_documents.h"

AnalysisSession::AnalysisSession() : m_docScript(AnalysisDocuments::generateDocumentLabel()) {}

ToDo *AnalysisSession::record(const QString &id)
{
    for (ToDo &r : m_todos) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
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
    return true;
}

bool AnalysisSession::addToDoItem(const QString &word)
{
    if (word.isEmpty())
        return false;
    m_todos.append(ToDo(word));
    return true;
}

void AnalysisSession::deleteToDoItem(const QString &id)
{
    m_todos.removeIf([&id](const ToDo &r) { return r.id == id; });
}

AnalysisSession::DocumentRequest AnalysisSession::chooseDocOption(const QString &option)
{
    m_docScript = option;
    if (option == AnalysisDocuments::generateDocumentLabel())
        return {};
    if (!AnalysisDocuments::checkSentence(m_todos))
        return {DocumentRequest::Outcome::NoWords, QString()};
    return {DocumentRequest::Outcome::Document,
            AnalysisDocuments::analysisSentence(m_todos, m_isHyf, option)};
}
