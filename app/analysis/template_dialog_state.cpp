#include "analysis/template_dialog_state.h"

#include "analysis/analysis_template.h"
#include "shell/clipboard_copy.h"
#include "user/user_hub.h"

using namespace Qt::StringLiterals;

namespace {
const QString cancel = u"取消"_s;
const QString clear = u"清除"_s;

const QString kScriptSetting = u"template/script"_s;

// The script buttons and their codes.
std::optional<AnalysisTemplate::ScriptCode> scriptOf(const QString &label)
{
    if (label == u"拉丁")
        return AnalysisTemplate::ScriptCode::Latin;
    if (label == u"天城")
        return AnalysisTemplate::ScriptCode::Devanagari;
    if (label == u"拉丁天城")
        return AnalysisTemplate::ScriptCode::Both;
    return std::nullopt;
}
} // namespace

TemplateDialogState::TemplateDialogState(QObject *parent) : QObject(parent) {}

void TemplateDialogState::setFormFactor(const QString &formFactor)
{
    const bool phone = formFactor == u"phone";
    if (phone == m_phone)
        return;
    m_phone = phone;
    Q_EMIT formFactorChanged();
}

void TemplateDialogState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QString TemplateDialogState::title() const
{
    return m_phone ? u"语法分析模板"_s : u"分析模板"_s;
}

QStringList TemplateDialogState::buttons() const
{
    QStringList labels = {cancel, u"拉丁"_s, u"天城"_s, u"拉丁天城"_s};
    if (!m_phone)
        labels.prepend(clear);
    return labels;
}

QString TemplateDialogState::hint() const
{
    return u"输入要分析的梵语 iast\n每行一个句子,比如: \n\nyatra ratnatrayastatra mokṣaḥ | "
           u"\n\nyathā gurustathā śaikṣaḥ |\n\nyadānāsravastadā muktiḥ |"_s;
}

QString TemplateDialogState::lastScript() const
{
    const QString label = UserHub::instance()->setting(kScriptSetting);
    return scriptOf(label) ? label : QString();
}

bool TemplateDialogState::press(const QString &label)
{
    if (label == clear && !m_phone) {
        setText(QString());
        return false;
    }
    if (label == cancel) {
        if (m_phone)
            setText(QString());
        return true;
    }
    const auto script = scriptOf(label);
    if (!script)
        return false;
    if (label != lastScript()) {
        UserHub::instance()->setSetting(kScriptSetting, label);
        Q_EMIT lastScriptChanged();
    }
    copyPlainText(AnalysisTemplate::analysisTemplate(
        m_text, *script, m_phone ? FormFactor::Phone : FormFactor::Desktop));
    Q_EMIT copied(u"信息"_s, u"分析文档模板内容复制到剪贴板,请打开文本编辑软件粘贴"_s);
    if (m_phone)
        setText(QString());
    return true;
}
