/*
 * Diverts the messages of one category from Qt's message handler into the lists of the started
 * object, reached through file-level pointers because the handler is a plain function.
 */
#include "log_capture.h"

#include <QtGlobal>

namespace {
LogCapture *g_capture = nullptr;
QByteArray g_category;
QStringList *g_lines = nullptr;
QList<QtMsgType> *g_types = nullptr;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_lines && context.category && g_category == context.category) {
        g_lines->append(message);
        g_types->append(type);
    } else {
        g_previous(type, context, message);
    }
}
} // namespace

LogCapture::LogCapture(const char *category) : m_category(category) {}

void LogCapture::start()
{
    Q_ASSERT(!g_capture);
    m_started = true;
    g_capture = this;
    g_category = m_category;
    g_lines = &m_lines;
    g_types = &m_types;
    g_previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    stop();
}

void LogCapture::stop()
{
    // Makes a repeated stop do nothing, as when the destructor follows an explicit call: the old
    // handler goes back only once per start.
    if (!m_started)
        return;
    m_started = false;
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
    g_types = nullptr;
    g_capture = nullptr;
}
