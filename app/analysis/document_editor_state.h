// The analysis document editor: the document it opened with, and the copy of
// the edited text to the clipboard.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DocumentEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // "复制到剪贴板": the whole edited text, whatever is selected, then
    // copied() for the confirmation alert.
    Q_INVOKABLE void copy(const QString &editedText);
    // Saves the edited text to `file` as UTF-8; savedToFile() tells how it went.
    Q_INVOKABLE void saveToFile(const QUrl &file, const QString &editedText);

Q_SIGNALS:
    void copied(const QString &title, const QString &message);
    void savedToFile(bool ok, const QString &message);
};
