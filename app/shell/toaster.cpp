#include "app/shell/toaster.h"

#include "app/settings/reader_settings.h"
#include "text/shown_text.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

Toaster::Toaster()
{
    m_timer.setParent(this); // moves with the toaster to the application's thread
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDuration);
    connect(&m_timer, &QTimer::timeout, this, &Toaster::dismiss);
}

Toaster *Toaster::instance()
{
    // One per process, owned by the application object, so every QML engine
    // and the C++ callers share it.
    static Toaster *toaster = [] {
        auto *t = new Toaster;
        t->moveToThread(QCoreApplication::instance()->thread());
        t->setParent(QCoreApplication::instance());
        return t;
    }();
    return toaster;
}

void Toaster::post(const QString &message)
{
    Toaster *toaster = instance();
    QMetaObject::invokeMethod(
        toaster, [toaster, message] { toaster->showToast(message); }, Qt::QueuedConnection);
}

Toaster *Toaster::create(QQmlEngine *, QJSEngine *)
{
    Toaster *toaster = instance();
    QJSEngine::setObjectOwnership(toaster, QJSEngine::CppOwnership);
    return toaster;
}

void Toaster::showToast(const QString &message)
{
    // Whoever sends it, a toast neither turns the text around it nor covers
    // the window: no bidirectional controls, a bounded length.
    // Messages from the core's layers (an import's reasons) are Simplified;
    // a reader of Traditional Chinese reads them converted.
    m_message =
        ShownText::bounded(ReaderSettings::instance()->shown(message), kMaxChars, kMaxLines);
    m_showing = true;
    ++m_serial;
    m_timer.start();
    Q_EMIT toastChanged();
}

void Toaster::dismiss()
{
    m_timer.stop();
    if (!m_showing)
        return;
    m_showing = false;
    Q_EMIT toastChanged();
}

std::chrono::milliseconds Toaster::duration() const
{
    return m_timer.intervalAsDuration();
}

void Toaster::setDuration(std::chrono::milliseconds duration)
{
    m_timer.setInterval(duration);
}
