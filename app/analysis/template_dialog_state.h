// The analysis template dialog of the home screens: its text, which lives as
// long as the home screen so that it is shown again on the next opening, and
// what its buttons do on each form factor. The phone and desktop dialogs
// differ only in title, field height, buttons and when the text is emptied.
#pragma once

#include "analysis/script_code.h"
#include "platform.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TemplateDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        Layout::FormFactor formFactor READ formFactor WRITE setFormFactor NOTIFY formFactorChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // The buttons, in order: {action: Action, label: text shown, pressedLast:
    // whether it is the script button pressed last, also in an earlier run,
    // which the dialog marks as the one to press again}.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
    // The text field grows from minLines to maxLines, then scrolls.
    Q_PROPERTY(int minLines READ minLines NOTIFY formFactorChanged)
    Q_PROPERTY(int maxLines READ maxLines NOTIFY formFactorChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)

public:
    // What a button does; its label is only shown.
    enum class Action {
        Clear,      // "清除" (desktop): empties the text, the dialog stays
        Cancel,     // "取消"
        Latin,      // "拉丁": copies the romanised template
        Devanagari, // "天城"
        Both,       // "拉丁天城"
    };
    Q_ENUM(Action)

    explicit TemplateDialogState(QObject *parent = nullptr);

    FormFactor formFactor() const { return m_phone ? FormFactor::Phone : FormFactor::Desktop; }
    void setFormFactor(FormFactor formFactor);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString title() const;
    QVariantList buttons() const;
    QList<Action> actions() const;
    static QString label(Action action);
    int minLines() const { return m_phone ? 5 : 8; }
    int maxLines() const { return m_phone ? 14 : 15; }
    QString hint() const;
    // The script of the script button pressed last; none before the first.
    std::optional<ScriptCode> lastScript() const;

    // The button for `action` was pressed. Returns whether the dialog
    // closes. A script button copies the template of every line to the
    // clipboard and then emits copied(). An action the dialog does not offer
    // (Clear on the phone) does nothing.
    Q_INVOKABLE bool press(TemplateDialogState::Action action);

Q_SIGNALS:
    void formFactorChanged();
    void textChanged();
    void lastScriptChanged();
    void buttonsChanged();
    // The reader's language changed the title, the buttons and the hint.
    void textsChanged();
    void titleChanged();
    // Show the confirmation alert.
    void copied(const QString &title, const QString &message);

private:
    bool m_phone = false;
    QString m_text;
};
