// One window per user and display: the first launch listens on a local socket in the
// user's runtime directory; a later launch hands its search (or just the
// wish to see the window) to it and ends. The runtime directory belongs to
// the user alone (mode 0700) and the socket is made for the user only, so
// another account can neither connect nor take the name.
//
// A message is a 4-byte big-endian length and that many bytes of JSON, at
// most kMaxLaunchMessageBytes; the window answers "ok\n". A peer that sends
// nothing complete within kConnectionDeadlineMs is cut off, and at most
// kMaxOpenConnections are served at once. Launches that start together
// elect one window through a lock file beside the socket.
#pragma once

#include "app/lookup/search_request.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectionDeadlineMs = 2000;
    static constexpr int kMaxOpenConnections = 16;

    // What handOver found.
    enum class HandOver {
        Delivered, // a window took the message
        NoWindow,  // nothing listens: this launch opens the window
        NoAnswer,  // a window listens but did not answer in time
    };

    // `socketPath` defaults to "suvarkin-<display>.socket" in the runtime
    // directory (QStandardPaths::RuntimeLocation, $XDG_RUNTIME_DIR on Linux):
    // one window per user and display.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();
    QString socketPath() const { return m_path; }
    // The election's lock file: the socket's name with ".lock".
    QString lockPath() const;

    // Waits (up to `timeoutMs`) until no other launch of this user and
    // display is deciding whether to open the window; held until
    // endElection() or destruction. A launch that gets it hands over, or
    // holds it until it listens, so two launches at once open one window. A
    // lock whose process is gone is taken over. False when the lock could
    // not be had (the window is then opened without it).
    bool beginElection(int timeoutMs);
    void endElection();

    // Gives `message` to a running window. NoWindow when nothing listens
    // (the connection fails within `connectMs`); NoAnswer when one listens
    // but does not confirm within `answerMs` (it may still be starting).
    HandOver handOver(const LaunchMessage &message, int connectMs = 1000,
                      int answerMs = 15000) const;

    // Starts answering later launches. A socket is replaced only when a
    // connection to it fails (left by a window that is gone); a live one is
    // never taken. Anything else at the socket's path (a regular file, a
    // folder) is not deleted but moved aside, see movedAside(). False, with a
    // debug line, when the socket cannot be made; the window then works
    // alone.
    bool listen();
    // Where something found at the socket's path was moved ("" if nothing).
    QString movedAside() const { return m_movedAside; }

    // Connections being served now (tests).
    int openConnections() const { return m_open; }

Q_SIGNALS:
    // A later launch asked for this window (with a search, or without).
    void launched(const LaunchMessage &message);

private:
    void serve(QLocalSocket *socket);
    void readFrom(QLocalSocket *socket);

    QString m_path;
    QString m_movedAside;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
    int m_open = 0;
};
