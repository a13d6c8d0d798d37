// The analysis template dialog of the home screens: its text, which lives as
// long as the home screen so that it is shown again on the next opening, and
// what its buttons do on each form factor. The phone and desktop dialogs
// differ only in title, field height, buttons and when the text is emptied.
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class TemplateDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "desktop" or "phone" (AppShell.formFactor).
    Q_PROPERTY(QString formFactor READ formFactor WRITE setFormFactor NOTIFY formFactorChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString title READ title NOTIFY formFactorChanged)
    // The buttons, in order.
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY formFactorChanged)
    // The text field grows from minLines to maxLines, then scrolls.
    Q_PROPERTY(int minLines READ minLines NOTIFY formFactorChanged)
    Q_PROPERTY(int maxLines READ maxLines NOTIFY formFactorChanged)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    // The script button pressed last (also in an earlier run): the dialog
    // marks it as the one to press again.
    Q_PROPERTY(QString lastScript READ lastScript NOTIFY lastScriptChanged)

public:
    explicit TemplateDialogState(QObject *parent = nullptr);

    QString formFactor() const
    {
        return m_phone ? QStringLiteral("phone") : QStringLiteral("desktop");
    }
    void setFormFactor(const QString &formFactor);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString title() const;
    QStringList buttons() const;
    int minLines() const { return m_phone ? 5 : 8; }
    int maxLines() const { return m_phone ? 14 : 15; }
    QString hint() const;
    QString lastScript() const;

    // The button labelled `label` was pressed. Returns whether the dialog
    // closes. A script button copies the template of every line to the
    // clipboard and then emits copied().
    Q_INVOKABLE bool press(const QString &label);

Q_SIGNALS:
    void formFactorChanged();
    void textChanged();
    void lastScriptChanged();
    // Show the confirmation alert.
    void copied(const QString &title, const QString &message);

private:
    bool m_phone = false;
    QString m_text;
};
