// Plain-text copies to the system clipboard, for every screen that offers a
// copy button or a selection menu. The write is not awaited and its outcome
// not examined.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Copies `text` as it is; the screen confirms it in its own way.
void copyPlainText(const QString &text);
// Copies `text` and says "已复制" in a toast.
void copyAndTell(const QString &text);

// The selection menus' copy: a selected stretch of text without the spaces
// and line breaks a selection by mouse picks up at its ends.
class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static void copySelection(const QString &text);
};
