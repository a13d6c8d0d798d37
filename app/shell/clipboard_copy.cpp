#include "app/shell/clipboard_copy.h"

#include "app/shell/toaster.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

void copyPlainText(const QString &text)
{
    // No clipboard exists before the application object or after it is gone.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void copyAndTell(const QString &text)
{
    copyPlainText(text);
    Toaster::instance()->showToast(QCoreApplication::translate("Clipboard", "已复制"));
}

void Clipboard::copySelection(const QString &text)
{
    // QString::trimmed() also drops U+2029, which TextEdit puts between
    // paragraphs of a selection.
    copyAndTell(text.trimmed());
}
