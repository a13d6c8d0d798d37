// Collects the messages of one logging category from start() on, so a test
// can check what reached the debug console. One at a time per process;
// start it in initTestCase, after Qt Test has installed its own handler,
// and stop it in cleanupTestCase, before Qt Test restores the default.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    explicit LogCapture(const char *category);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    void start();
    void stop();
    QStringList lines() const { return m_lines; }
    // The level of each line (QtDebugMsg, QtWarningMsg...), in the same order.
    QList<QtMsgType> types() const { return m_types; }
    void clear()
    {
        m_lines.clear();
        m_types.clear();
    }

private:
    QByteArray m_category;
    QStringList m_lines;
    QList<QtMsgType> m_types;
    bool m_started = false;
};
