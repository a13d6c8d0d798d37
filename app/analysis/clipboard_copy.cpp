/*
 * Replaces the system clipboard's content with plain text; needs a QGuiApplication.
 */
#include "analysis/clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>

void copyPlainText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
