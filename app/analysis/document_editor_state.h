// The analysis document editor's state: the document text as the user edits
// it, filled once with the generated document, and the copy of that text to
// the clipboard.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DocumentEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The generated document the editor opened with; setting it (once, when
    // the page is made) fills `text`.
    Q_PROPERTY(QString analysisText READ analysisText WRITE setAnalysisText NOTIFY
                   analysisTextChanged)
    // The text field's current text: the document with the user's edits.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QString analysisText() const { return m_analysisText; }
    void setAnalysisText(const QString &analysisText);
    QString text() const { return m_text; }
    void setText(const QString &text);

    // "复制到剪贴板": the whole edited text, whatever is selected, then
    // copied() for the confirmation alert.
    Q_INVOKABLE void copy();
    // Saves the edited text to `file` as UTF-8; savedToFile() tells how it went.
    Q_INVOKABLE void saveToFile(const QUrl &file);

Q_SIGNALS:
    void analysisTextChanged();
    void textChanged();
    void copied(const QString &title, const QString &message);
    void savedToFile(bool ok, const QString &message);

private:
    QString m_analysisText;
    QString m_text;
};
