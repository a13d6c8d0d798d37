#include "app/analysis/template_dialog_state.h"

#include "analysis/analysis_template.h"
#include "app/settings/reader_settings.h"
#include "app/shell/clipboard_copy.h"
#include "app/user/user_hub.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {
// Holds the script's code (analysis/script_code.h).
const QString kScriptSetting = u"template/script"_s;

std::optional<ScriptCode> scriptOf(TemplateDialogState::Action action)
{
    switch (action) {
    case TemplateDialogState::Action::Clear:
    case TemplateDialogState::Action::Cancel:
        break;
    case TemplateDialogState::Action::Latin:
        return ScriptCode::Latin;
    case TemplateDialogState::Action::Devanagari:
        return ScriptCode::Devanagari;
    case TemplateDialogState::Action::Both:
        return ScriptCode::Both;
    }
    return std::nullopt;
}
} // namespace

TemplateDialogState::TemplateDialogState(QObject *parent) : QObject(parent)
{
    connect(this, &TemplateDialogState::formFactorChanged, this,
            &TemplateDialogState::buttonsChanged);
    connect(this, &TemplateDialogState::lastScriptChanged, this,
            &TemplateDialogState::buttonsChanged);
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this,
            &TemplateDialogState::textsChanged);
    connect(this, &TemplateDialogState::textsChanged, this, &TemplateDialogState::buttonsChanged);
    connect(this, &TemplateDialogState::textsChanged, this, &TemplateDialogState::titleChanged);
    connect(this, &TemplateDialogState::formFactorChanged, this,
            &TemplateDialogState::titleChanged);
}

void TemplateDialogState::setFormFactor(FormFactor formFactor)
{
    const bool phone = formFactor == FormFactor::Phone;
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
    return m_phone ? tr("语法分析模板") : tr("分析模板");
}

QList<TemplateDialogState::Action> TemplateDialogState::actions() const
{
    QList<Action> offered = {Action::Cancel, Action::Latin, Action::Devanagari, Action::Both};
    if (!m_phone)
        offered.prepend(Action::Clear);
    return offered;
}

QString TemplateDialogState::label(Action action)
{
    switch (action) {
    case Action::Clear:
        return tr("清除");
    case Action::Cancel:
        return tr("取消");
    case Action::Latin:
        return tr("拉丁");
    case Action::Devanagari:
        return tr("天城");
    case Action::Both:
        return tr("拉丁天城");
    }
    return QString();
}

QVariantList TemplateDialogState::buttons() const
{
    const std::optional<ScriptCode> last = lastScript();
    QVariantList out;
    for (Action a : actions()) {
        const std::optional<ScriptCode> script = scriptOf(a);
        out.append(QVariantMap{{u"action"_s, int(a)},
                               {u"label"_s, label(a)},
                               {u"pressedLast"_s, script && script == last}});
    }
    return out;
}

QString TemplateDialogState::hint() const
{
    return tr("输入要分析的梵语 iast\n每行一个句子,比如: \n\nyatra ratnatrayastatra mokṣaḥ | "
              "\n\nyathā gurustathā śaikṣaḥ |\n\nyadānāsravastadā muktiḥ |");
}

std::optional<ScriptCode> TemplateDialogState::lastScript() const
{
    return scriptCodeFromText(UserHub::instance()->setting(kScriptSetting));
}

bool TemplateDialogState::press(Action action)
{
    if (!actions().contains(action))
        return false;
    const std::optional<ScriptCode> script = scriptOf(action);
    if (action == Action::Clear) {
        setText(QString());
        return false;
    }
    if (!script) { // Cancel
        if (m_phone)
            setText(QString());
        return true;
    }
    if (script != lastScript()) {
        UserHub::instance()->setSetting(kScriptSetting, scriptCodeText(*script));
        Q_EMIT lastScriptChanged();
    }
    // The template's grammar labels in the reader's script.
    copyPlainText(ReaderSettings::instance()->shown(
        AnalysisTemplate::analysisTemplate(m_text, *script, formFactor())));
    Q_EMIT copied(tr("信息"), tr("分析文档模板内容复制到剪贴板,请打开文本编辑软件粘贴"));
    if (m_phone)
        setText(QString());
    return true;
}
