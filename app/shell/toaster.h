// The window's one toast: a short message over the current screen that goes
// away by itself after 8 seconds. A new toast replaces a visible one at once.
// C++ (the update notice) and QML reach the same instance; Toast.qml draws it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QQmlEngine;
class QJSEngine;

class Toaster : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY toastChanged)
    Q_PROPERTY(bool showing READ isShowing NOTIFY toastChanged)
    // Grows with every toast shown, so the view can restart its entrance
    // even when the same message is shown again.
    Q_PROPERTY(int serial READ serial NOTIFY toastChanged)
    Q_PROPERTY(int maxLines READ maxLines CONSTANT)

public:
    static constexpr std::chrono::milliseconds kDuration{8000};
    // The most a toast shows of its message (the view also stops at
    // kMaxLines wrapped lines); the rest is cut off and marked with "…".
    static constexpr qsizetype kMaxChars = 1000;
    static constexpr int kMaxLines = 14;

    // The one toaster, on the application's thread whichever thread asks
    // first.
    static Toaster *instance();
    static Toaster *create(QQmlEngine *, QJSEngine *);
    // Shows `message` from any thread (a worker's report): queued to the
    // toaster's thread.
    static void post(const QString &message);

    QString message() const { return m_message; }
    bool isShowing() const { return m_showing; }
    int serial() const { return m_serial; }
    int maxLines() const { return kMaxLines; }

    // Shows `message` as plain text, replacing any visible toast, and removes
    // it after the toast duration. Bidirectional controls are left out and
    // the text is bounded (kMaxChars, kMaxLines).
    Q_INVOKABLE void showToast(const QString &message);
    // Removes the visible toast, if any.
    Q_INVOKABLE void dismiss();

    std::chrono::milliseconds duration() const;
    void setDuration(std::chrono::milliseconds duration); // tests shorten it

Q_SIGNALS:
    void toastChanged();

private:
    Toaster();

    QString m_message;
    bool m_showing = false;
    int m_serial = 0;
    QTimer m_timer;
};
