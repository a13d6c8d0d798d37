#include "app/analysis/document_editor_state.h"

#include "app/files/text_file.h"
#include "app/shell/clipboard_copy.h"

using namespace Qt::StringLiterals;

void DocumentEditorState::setAnalysisText(const QString &analysisText)
{
    if (analysisText == m_analysisText)
        return;
    m_analysisText = analysisText;
    Q_EMIT analysisTextChanged();
    setText(analysisText);
}

void DocumentEditorState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void DocumentEditorState::copy()
{
    copyPlainText(m_text);
    Q_EMIT copied(tr("信息"), tr("分析文档内容复制到剪贴板,请打开文本编辑软件粘贴"));
}

void DocumentEditorState::saveToFile(const QUrl &file)
{
    saveTextFile(this, file, m_text,
                 [this](bool ok, const QString &message) { Q_EMIT savedToFile(ok, message); });
}
