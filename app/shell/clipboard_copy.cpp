#include "shell/clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>

void copyPlainText(const QString &text)
{
    // No clipboard exists before the application object or after it is gone.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
