// One window per user and display: the first launch listens on a local socket in the
// user's runtime directory; a later launch hands its search (or just the
// wish to see the window) to it and ends. The runtime directory belongs to
// the user alone (mode 0700) and the socket is made for the user only, so
// another account can neither connect nor take the name.
#pragma once

#include "shell/search_request.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `socketPath` defaults to "suvarkin-<display>.socket" in the runtime
    // directory (QStandardPaths::RuntimeLocation, $XDG_RUNTIME_DIR on Linux):
    // one window per user and display.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();
    QString socketPath() const { return m_path; }

    // Gives `message` to a running window. False when none answers within
    // `timeoutMs`, so this launch opens the window itself.
    bool handOver(const LaunchMessage &message, int timeoutMs = 1000) const;

    // Starts answering later launches. A socket file left by a window that is
    // gone (nothing answered handOver) is replaced. False, with a debug line,
    // when the socket cannot be made; the window then works alone.
    bool listen();

Q_SIGNALS:
    // A later launch asked for this window (with a search, or without).
    void launched(const LaunchMessage &message);

private:
    void readFrom(QLocalSocket *socket);

    QString m_path;
    QLocalServer *m_server = nullptr;
};
