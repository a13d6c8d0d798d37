// The word cards of the grammar analysis screen as a list model: one row per
// ToDo record of the session it owns, with every field and what the card
// shows computed from them. Every change goes through the session, so the
// model only reports which rows changed.
#pragma once

#include "analysis/analysis_session.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class RecordsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AnalysisController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        WordRole,
        TextRole,
        SelectedDescRole,
        DevanagariLineRole,   // the card's Devanagari line
        LookupTextRole,       // the "查单词" field's text
        ExplanationRole,      // the "选中解释" field's text
        AttributeIndexesRole, // entry of each drop-down, in card order (-1: none)
    };
    Q_ENUM(Role)

    explicit RecordsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_session.todos().size()); }

    const AnalysisSession &session() const { return m_session; }

    // The session's operations, with the model's change signals.
    void setSentenceText(const QString &fieldText) { m_session.setSentenceText(fieldText); }
    void clearText() { m_session.clearText(); }
    bool analyse();
    bool addToDoItem(const QString &word);
    void deleteToDoItem(const QString &id);
    void chooseAttribute(const QString &id, WordAttribute attribute, const QString &value);
    void chooseSuggestion(const QString &id, const Dict &entry);
    void editLookup(const QString &id, const QString &text);
    void editExplanation(const QString &id, const QString &text);
    void clearExplanation(const QString &id);
    void setHyf(bool hyf) { m_session.setHyf(hyf); }
    // Puts cards back (undo) or reopens a saved analysis.
    void restore(const AnalysisSession::Snapshot &snapshot);
    void reopen(const QString &sentence, bool hyf, std::optional<ScriptCode> docScript,
                const AnalysisSession::Snapshot &cards);
    AnalysisSession::DocumentRequest chooseDocOption(AnalysisDocuments::DocOption option)
    {
        return m_session.chooseDocOption(option);
    }

Q_SIGNALS:
    void countChanged();

private:
    void rowChanged(qsizetype row, const QList<int> &roles);

    AnalysisSession m_session;
};
