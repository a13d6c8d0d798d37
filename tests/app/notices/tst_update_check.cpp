// The update check end to end against local HTTPS peers on 127.0.0.1 whose
// certificates come from a test authority that only this process trusts.
#include "app/notices/notices_config.h"
#include "app/notices/update_check.h"
#include "app/notices/update_notice.h"
#include "app/shell/http_client_factory.h"
#include "app/shell/toaster.h"
#include "log_capture.h"
#include "logging.h"
#include "test_authority.h"

#include <QFutureWatcher>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs the update check against HTTP servers living in the test's own thread, so they answer only
// while a wait spins the event loop. A shared handler serves m_body with m_status and counts in
// m_requests; a case sets those fields, fetches, then compares the announcement, the count and the
// captured log lines. init resets the fields before each row. Cases in which no answer may come
// use a bare QTcpServer instead. The last case goes through UpdateNotice, whose check is kept
// beyond the notice object that started it.
const QString kDownload = u"https://www.tanvira.example/cidian"_s;

// The values go in unescaped, so a caller has to pass text that is already valid inside a JSON
// string. The three-argument arg() fills all markers in one pass, so a "%1" within a value is not
// replaced again.
QByteArray releaseJson(const QString &version, const QString &content, const QString &notice)
{
    return u"{\"version\":\"%1\",\"content\":\"%2\",\"notice\":\"%3\"}"_s
        .arg(version, content, notice)
        .toUtf8();
}

// A JSON answer of exactly `size` bytes (padded with spaces), notice "n".
QByteArray paddedAnswer(qsizetype size)
{
    QByteArray body = releaseJson(u"1.0.13"_s, QString(), u"n"_s);
    // The bare JSON is 46 bytes, so a size of 65536 adds 65490 spaces. Whitespace after the
    // closing brace keeps the document valid; size must not be smaller than the bare JSON.
    body.append(QByteArray(size - body.size(), ' '));
    return body;
}

} // namespace

class TstUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_net.stop(); }

    void answers_data();
    void answers();
    void untrustedCertificate();
    void offlineIsOnlyADebugLine();
    void redirectLeavingHttpsIsNotFollowed();
    void serverThatNeverAnswers();
    void destroyedWhileWaiting();
    void startsOncePerRunAndToasts();

private:
    std::optional<QString> fetch(const QUrl &endpoint, UpdateCheck *check = nullptr);
    QUrl url(quint16 port, const QString &path = u"/sanskrit.json"_s,
             const QString &scheme = u"https"_s) const;

    LogCapture m_net{"suvarkin.net"};
    MyHttpOverrides m_factory;
    QHttpServer m_trusted;
    QHttpServer m_untrusted;
    QHttpServer m_plain;
    quint16 m_trustedPort = 0;
    quint16 m_untrustedPort = 0;
    quint16 m_plainPort = 0;
    // Counts calls of the shared answer handler only; the /moved route does not add to it.
    int m_requests = 0;
    int m_status = 200;
    QByteArray m_body;
};

void TstUpdateCheck::initTestCase()
{
    // The suite's environment silences our debug lines; the offline case is
    // told apart by being one.
    const_cast<QLoggingCategory &>(lcNet()).setEnabled(QtDebugMsg, true);
    m_net.start();
    MyHttpOverrides::install(&m_factory);

    // Only the test authority is trusted: no system certificate applies.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({TestAuthority::authority().certificate});
    QSslConfiguration::setDefaultConfiguration(tls);

    // Body and status are read when a request arrives, so a case can set them long after the
    // routes were registered.
    const auto answer = [this] {
        ++m_requests;
        return QHttpServerResponse("application/json"_ba, m_body,
                                   static_cast<QHttpServerResponder::StatusCode>(m_status));
    };
    m_trusted.route(u"/sanskrit.json"_s, answer);
    // The target is built per request because m_plainPort is still 0 here; it is known only after
    // listen() below.
    m_trusted.route(u"/moved"_s, [this] {
        QHttpServerResponse moved(QHttpServerResponder::StatusCode::MovedPermanently);
        moved.setHeader("Location"_ba,
                        url(m_plainPort, u"/sanskrit.json"_s, u"http"_s).toEncoded());
        return moved;
    });
    m_trusted.sslSetup(TestAuthority::trustedServer().certificate,
                       TestAuthority::trustedServer().key);
    m_untrusted.route(u"/sanskrit.json"_s, answer);
    m_untrusted.sslSetup(TestAuthority::untrustedServer().certificate,
                         TestAuthority::untrustedServer().key);
    m_plain.route(u"/sanskrit.json"_s, answer);

    // With no port given, the system picks a free one and listen() returns it, or 0 on failure,
    // which the check below turns into a failed setup.
    m_trustedPort = m_trusted.listen(QHostAddress::LocalHost);
    m_untrustedPort = m_untrusted.listen(QHostAddress::LocalHost);
    m_plainPort = m_plain.listen(QHostAddress::LocalHost);
    QVERIFY(m_trustedPort && m_untrustedPort && m_plainPort);
}

void TstUpdateCheck::init()
{
    m_net.clear();
    m_requests = 0;
    m_status = 200;
    m_body.clear();
}

QUrl TstUpdateCheck::url(quint16 port, const QString &path, const QString &scheme) const
{
    return QUrl(u"%1://127.0.0.1:%2%3"_s.arg(scheme).arg(port).arg(path));
}

// Waits for one check to end and returns its result. Without a given check it uses a local one,
// which lives until the wait is over.
std::optional<QString> TstUpdateCheck::fetch(const QUrl &endpoint, UpdateCheck *given)
{
    UpdateCheck own(endpoint, QUrl(kDownload));
    UpdateCheck *check = given ? given : &own;
    QFutureWatcher<std::optional<QString>> watcher;
    // The spy is attached before the future is set, so the finished signal cannot slip past it.
    QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(check->fetchAnnouncement());
    if (!finished.wait(10000)) {
        qWarning("the update check did not end");
        // A timeout returns a text instead of nullopt, so a check that hangs cannot pass in the
        // cases that expect nothing.
        return u"(did not end)"_s;
    }
    return watcher.result();
}

void TstUpdateCheck::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("announced"); // null: nothing
    QTest::addColumn<QString>("line");      // start of the suvarkin.net line; null: none

    const QString newVersion =
        u"新版本 1.0.14 发布了!\n\n更新如下:\n\n修正\n新增\n\n请到Tanvira网站 "_s + kDownload +
        u" 更新!"_s;

    // The rows rest on 1.0.13 counting as the running version and 1.0.14 as a new one, so they
    // have to move along with the app's version.
    QTest::newRow("same version, no notice")
        << 200 << releaseJson(u"1.0.13"_s, u"c"_s, QString()) << QString() << QString();
    QTest::newRow("same version, notice")
        << 200 << releaseJson(u"1.0.13"_s, u"c"_s, u"<b>今晚</b> 维护"_s) << u"<b>今晚</b> 维护"_s
        << QString();
    // The doubled backslash puts the two characters \n into the JSON, and parsing turns them into
    // the line break that newVersion contains. The notice does not appear in the expected text: a
    // new version takes its place.
    QTest::newRow("new version, line breaks kept")
        << 200 << releaseJson(u"1.0.14"_s, u"修正\\n新增"_s, u"ignored"_s) << newVersion
        << QString();
    QTest::newRow("missing notice") << 200 << R"({"version":"1.0.14","content":"c"})"_ba
                                    << QString() << u"update check: the answer has no"_s;
    QTest::newRow("not JSON") << 200 << "<html>busy</html>"_ba << QString()
                              << u"update check: the answer is not JSON"_s;
    QTest::newRow("empty body") << 200 << QByteArray() << QString()
                                << u"update check: the answer is not JSON"_s;
    // The body is a valid answer with a notice, yet nothing is announced: the status alone rules
    // it out.
    QTest::newRow("404") << 404 << releaseJson(u"1.0.13"_s, u""_s, u"n"_s) << QString()
                         << u"update check: the endpoint answered with status 404, not 200"_s;
    QTest::newRow("500") << 500 << QByteArray("oops") << QString()
                         << u"update check: the endpoint answered with status 500, not 200"_s;
    // The bound is inclusive: 65536 bytes are still read and announce "n", while one byte more is
    // refused in the next row.
    QTest::newRow("body at the bound")
        << 200 << paddedAnswer(UpdateCheck::kMaxBodyBytes) << u"n"_s << QString();
    // The expected line spells out kMaxBodyBytes + 1 as 65537, so changing the constant means
    // changing this text too.
    QTest::newRow("body above the bound")
        << 200 << paddedAnswer(UpdateCheck::kMaxBodyBytes + 1) << QString()
        << u"update check: the answer announces 65537 bytes"_s;
    QTest::newRow("body far above the bound")
        << 200 << paddedAnswer(8 * 1024 * 1024) << QString()
        << u"update check: the answer announces 8388608 bytes"_s;
}

void TstUpdateCheck::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, announced);
    QFETCH(QString, line);
    m_status = status;
    m_body = body;

    const auto result = fetch(url(m_trustedPort));
    // Exactly one request holds for the failing rows as well, so an error status or a bad body
    // does not lead to a retry.
    QCOMPARE(m_requests, 1);
    // Presence is compared first, because a null column stands for nullopt and not for an empty
    // announcement.
    QCOMPARE(result.has_value(), !announced.isNull());
    if (result)
        QCOMPARE(*result, announced);
    if (line.isNull()) {
        QCOMPARE(m_net.lines(), QStringList());
    } else {
        QCOMPARE(m_net.lines().size(), 1);
        QVERIFY2(m_net.lines().constFirst().startsWith(line),
                 qPrintable(m_net.lines().constFirst()));
    }
}

void TstUpdateCheck::untrustedCertificate()
{
    m_body = releaseJson(u"1.0.13"_s, QString(), u"n"_s);
    QCOMPARE(fetch(url(m_untrustedPort)), std::nullopt);
    // The TLS handshake fails before any HTTP is sent, so the handler is not reached.
    QCOMPARE(m_requests, 0);
    QCOMPARE(m_net.lines().size(), 1);
    QVERIFY2(m_net.lines().constFirst().startsWith(u"update check failed: "_s),
             qPrintable(m_net.lines().constFirst()));
    // Someone in the middle: worth a warning, unlike being offline.
    QCOMPARE(m_net.types(), QList<QtMsgType>{QtWarningMsg});
}

void TstUpdateCheck::offlineIsOnlyADebugLine()
{
    // Nothing listens on a port just given back: as when the host cannot be
    // reached, which a release build does not print.
    quint16 closedPort = 0;
    {
        // The probe's scope ends before the fetch, which closes the socket and leaves a port
        // number that refuses connections.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    QCOMPARE(fetch(url(closedPort)), std::nullopt);
    QCOMPARE(m_net.lines().size(), 1);
    QVERIFY2(m_net.lines().constFirst().startsWith(u"update check failed: "_s),
             qPrintable(m_net.lines().constFirst()));
    // The line starts just like the one for an untrusted certificate; only the message type tells
    // the two apart.
    QCOMPARE(m_net.types(), QList<QtMsgType>{QtDebugMsg});
}

void TstUpdateCheck::redirectLeavingHttpsIsNotFollowed()
{
    m_body = releaseJson(u"1.0.13"_s, QString(), u"from plain HTTP"_s);
    QCOMPARE(fetch(url(m_trustedPort, u"/moved"_s)), std::nullopt);
    // As /moved is not counted, zero means that the plain server was not asked. Had the redirect
    // been followed, its notice would have been announced.
    QCOMPARE(m_requests, 0);
    QCOMPARE(m_net.lines().size(), 1);
}

void TstUpdateCheck::serverThatNeverAnswers()
{
    // The connection is accepted but no byte is ever sent back, so the TLS handshake stays open
    // and the check keeps waiting.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    UpdateCheck check(url(silent.serverPort()), QUrl(kDownload));
    QFutureWatcher<std::optional<QString>> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(check.fetchAnnouncement());
    // Attaching this spy after the fetch began loses nothing: the server can report a connection
    // only once the event loop runs, in the wait below.
    QSignalSpy connected(&silent, &QTcpServer::newConnection);
    QVERIFY(connected.wait(5000));
    QVERIFY(!watcher.isFinished());
    check.cancel();
    // The signal may already have arrived by now; wait() looks only for a further one and would
    // then time out.
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(watcher.result(), std::nullopt);
    QCOMPARE(m_net.lines(), QStringList{u"update check: ended before an answer came"_s});
}

void TstUpdateCheck::destroyedWhileWaiting()
{
    // As at the end of a run with the answer still outstanding.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Held by pointer so that the check can be destroyed in the middle of the test, while its
    // future is still watched.
    auto check = std::make_unique<UpdateCheck>(url(silent.serverPort()), QUrl(kDownload));
    QFutureWatcher<std::optional<QString>> watcher;
    watcher.setFuture(check->fetchAnnouncement());
    QSignalSpy connected(&silent, &QTcpServer::newConnection);
    QVERIFY(connected.wait(5000));
    check.reset();
    QTRY_VERIFY(watcher.isFinished());
    // Unlike cancel(), which delivers nullopt, destruction ends the future with no result at all,
    // so result() must not be called here.
    QCOMPARE(watcher.future().resultCount(), 0);
}

void TstUpdateCheck::startsOncePerRunAndToasts()
{
    m_body = releaseJson(u"1.0.13"_s, QString(), u"今晚维护"_s);
    setWebAddresses({url(m_trustedPort), QUrl(kDownload), {}, {}});
    Toaster *toaster = Toaster::instance();
    toaster->dismiss();

    UpdateNotice notice;
    notice.start();
    UpdateCheck *started = UpdateNotice::current();
    QVERIFY(started);
    QTRY_VERIFY(toaster->isShowing());
    QCOMPARE(toaster->message(), u"今晚维护"_s);
    // A second home screen or QML engine asks again: nothing new is sent.
    notice.start();
    UpdateNotice().start();
    // The same pointer after a repeated start and after a start from another UpdateNotice shows
    // that the running check is shared by the process.
    QCOMPARE(UpdateNotice::current(), started);
    QCOMPARE(m_requests, 1);
}

QTEST_MAIN(TstUpdateCheck)
#include "tst_update_check.moc"
