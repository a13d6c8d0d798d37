// One request to the update endpoint: what to announce from its answer, or
// nothing. Every failure yields nothing and leaves a line in suvarkin.net.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    // A notice is a few lines: a larger answer is refused unread.
    static constexpr qint64 kMaxBodyBytes = 64 * 1024;

    // Asks `endpoint`; a new-version message names `downloadAddress`.
    UpdateCheck(const QUrl &endpoint, const QUrl &downloadAddress, QObject *parent = nullptr);

    // Sends the request through the process's HTTP client factory. The future
    // yields the text to announce, or nothing; it never fails.
    QFuture<std::optional<QString>> fetchAnnouncement();

    // Ends every request in flight; their futures yield nothing.
    void cancel();

Q_SIGNALS:
    void cancelRequested();

private:
    QNetworkAccessManager *client();

    QUrl m_endpoint;
    QString m_downloadAddress;
    QNetworkAccessManager *m_client = nullptr;
};
