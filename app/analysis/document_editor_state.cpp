#include "analysis/document_editor_state.h"

#include "shell/clipboard_copy.h"
#include "shell/text_file.h"

using namespace Qt::StringLiterals;

void DocumentEditorState::copy(const QString &editedText)
{
    copyPlainText(editedText);
    Q_EMIT copied(u"信息"_s, u"分析文档内容复制到剪贴板,请打开文本编辑软件粘贴"_s);
}

void DocumentEditorState::saveToFile(const QUrl &file, const QString &editedText)
{
    saveTextFile(this, file, editedText,
                 [this](bool ok, const QString &message) { Q_EMIT savedToFile(ok, message); });
}
