/*
 * Fetches release information from the endpoint and turns it into an announcement, or into an
 * empty result when something fails. fetchAnnouncement() gives its reply a ReplyReader shared by
 * the signal handlers, and the caller gets the reader's future. Headers, arriving bytes, a cancel
 * or the end of the reply can settle that future; m_done then tells the reading, cancelling and
 * finishing handlers to leave it alone.
 */
#include "app/notices/update_check.h"

#include "app/shell/http_client_factory.h"
#include "logging.h"
#include "notices/release_info.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Result = std::optional<QString>;

// Gives 0 when the reply carries no HTTP status, as when no connection was made.
int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The host could not be reached at all: no network, no name resolution, no
// route, nothing listening.
bool isUnreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// Reads one reply, keeping at most the bound of a 200 answer's body.
class ReplyReader
{
public:
    ReplyReader(QNetworkReply *reply, QString downloadAddress)
        : m_reply(reply), m_downloadAddress(std::move(downloadAddress))
    {
        m_promise.start();
    }

    QFuture<Result> future() { return m_promise.future(); }

    void onMetaData()
    {
        if (statusOf(m_reply) != 200)
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses a body announced as too large before reading it. The length may be missing, so
        // onReadyRead() counts the bytes as well.
        if (length.isValid() && length.toLongLong() > UpdateCheck::kMaxBodyBytes)
            refuse(u"update check: the answer announces %1 bytes, more than %2"_s
                       .arg(length.toLongLong())
                       .arg(UpdateCheck::kMaxBodyBytes));
    }

    void onReadyRead()
    {
        if (m_done)
            return;
        if (statusOf(m_reply) != 200) {
            // Still has to be drained: the read buffer is bounded, and unread bytes would fill it
            // and hold up the reply.
            m_reply->readAll(); // an error page: not looked at
            return;
        }
        // Reads at most one byte past the bound, to tell a full body from one too long. With a
        // bound of 100 and 60 bytes held, it asks for 41: a total of 100 is accepted, 101 refused.
        m_body += m_reply->read(UpdateCheck::kMaxBodyBytes + 1 - m_body.size());
        if (m_body.size() > UpdateCheck::kMaxBodyBytes)
            refuse(u"update check: the answer is larger than %1 bytes"_s.arg(
                UpdateCheck::kMaxBodyBytes));
    }

    void onCancel()
    {
        if (!m_done)
            refuse(u"update check: ended before an answer came"_s);
    }

    void onFinished()
    {
        if (m_done)
            return;
        const int status = statusOf(m_reply);
        // Status 0 goes on to the error test below, which knows why no answer came.
        if (status != 200 && status != 0) {
            qCWarning(lcNet, "update check: the endpoint answered with status %d, not 200", status);
            return finish(std::nullopt);
        }
        if (m_reply->error() != QNetworkReply::NoError) {
            // Offline is an ordinary state of a dictionary on a laptop or a
            // phone: only a failure that is not about reaching the host is
            // worth a warning.
            const QString line = u"update check failed: "_s + m_reply->errorString();
            if (isUnreachable(m_reply->error()))
                qCDebug(lcNet).noquote() << line;
            else
                qCWarning(lcNet).noquote() << line;
            return finish(std::nullopt);
        }
        // Collects what is still buffered; this can itself refuse the body, hence the second look
        // at m_done.
        onReadyRead();
        if (m_done)
            return;
        QString error;
        const auto release = ReleaseInfo::fromBody(m_body, &error);
        if (!release) {
            qCWarning(lcNet).noquote() << u"update check: "_s + error;
            return finish(std::nullopt);
        }
        finish(announcementFor(*release, m_downloadAddress));
    }

private:
    void refuse(const QString &why)
    {
        qCWarning(lcNet).noquote() << why;
        // Must come before abort(), which emits finished() during the call: onFinished() then sees
        // m_done and returns, instead of settling the promise a first time with the abort's own
        // error.
        finish(std::nullopt);
        m_reply->abort();
    }

    // Settles the promise, which takes a single result; m_done is what keeps later handlers from
    // getting here again.
    void finish(const Result &result)
    {
        m_done = true;
        m_promise.addResult(result);
        m_promise.finish();
    }

    QNetworkReply *m_reply;
    QString m_downloadAddress;
    QPromise<Result> m_promise;
    QByteArray m_body;
    bool m_done = false;
};

} // namespace

UpdateCheck::UpdateCheck(const QUrl &endpoint, const QUrl &downloadAddress, QObject *parent)
    : QObject(parent), m_endpoint(endpoint), m_downloadAddress(downloadAddress.toString())
{}

QNetworkAccessManager *UpdateCheck::client()
{
    // Made on first use and then kept for later fetches, with this object as its parent.
    if (!m_client) {
        // The factory holds no state: where none is installed (a test of
        // some other screen), a fresh one makes the same client.
        const MyHttpOverrides fallback;
        const MyHttpOverrides *factory = MyHttpOverrides::instance();
        m_client = (factory ? factory : &fallback)->createHttpClient(this);
    }
    return m_client;
}

QFuture<std::optional<QString>> UpdateCheck::fetchAnnouncement()
{
    QNetworkReply *reply = client()->get(QNetworkRequest(m_endpoint));
    // Bounds what Qt holds in memory between reads, with room for the one byte that proves a body
    // too long.
    reply->setReadBufferSize(kMaxBodyBytes + 1);
    // The connections' lambdas share ownership, so the reader lives as long as they do. The reply
    // is the context of all four, including the cancel one, so deleting it drops them and the
    // reader together.
    auto reader = std::make_shared<ReplyReader>(reply, m_downloadAddress);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reader] { reader->onMetaData(); });
    connect(reply, &QNetworkReply::readyRead, reply, [reader] { reader->onReadyRead(); });
    connect(this, &UpdateCheck::cancelRequested, reply, [reader] { reader->onCancel(); });
    connect(reply, &QNetworkReply::finished, reply, [reader, reply] {
        reader->onFinished();
        // Deferred because the reply is still emitting finished() here.
        reply->deleteLater();
    });
    return reader->future();
}

void UpdateCheck::cancel()
{
    // Requests under way end with an empty result and are aborted; with none under way nothing
    // happens.
    Q_EMIT cancelRequested();
}
