// A word given to the application from outside: the command line's search,
// the message a later launch sends over the local socket, the hand-over to
// the running window (in this process and from the real binary), and the
// lookup controller running what it receives.
#include "fixtures.h"
#include "lookup/lookup_controller.h"
#include "lookup_fixtures.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<SearchRequest>)
Q_DECLARE_METATYPE(std::optional<LaunchMessage>)

namespace {

// handOver() blocks until the window answers, so in one process it runs on
// another thread while this one's event loop answers.
std::future<bool> handOverFromThread(const QString &path, const LaunchMessage &message)
{
    return std::async(std::launch::async,
                      [path, message] { return SingleInstance(path).handOver(message); });
}

bool waitFor(std::future<bool> future)
{
    const auto ready = [&] {
        return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    if (!QTest::qWaitFor(ready, 10000))
        return false;
    return future.get();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<std::optional<SearchRequest>>("search");
        QTest::newRow("no word") << QStringList{} << std::optional<SearchRequest>();
        QTest::newRow("a word") << QStringList{u"deva"_s}
                                << std::optional(SearchRequest{u"deva"_s, false, {}});
        QTest::newRow("words are one search text")
            << QStringList{u"deva"_s, u"datta"_s}
            << std::optional(SearchRequest{u"deva datta"_s, false, {}});
        QTest::newRow("--search") << QStringList{u"--search=kṛṣṇa"_s}
                                  << std::optional(SearchRequest{u"kṛṣṇa"_s, false, {}});
        QTest::newRow("IAST headword in Orvel")
            << QStringList{u"--iast"_s, u"--dict=Orvel"_s, u"Rāma"_s}
            << std::optional(SearchRequest{u"Rāma"_s, true, u"Orvel"_s});
        QTest::newRow("dictionary by its radio label")
            << QStringList{u"--dict"_s, u"kolvera"_s, u"deva"_s}
            << std::optional(SearchRequest{u"deva"_s, false, u"chinese-sanskrit"_s});
        QTest::newRow("dictionary by key, diacritics")
            << QStringList{u"--dict=Dhātu-pāṭha"_s, u"bhū"_s}
            << std::optional(SearchRequest{u"bhū"_s, false, u"Dhātu-pāṭha"_s});
        QTest::newRow("all dictionaries")
            << QStringList{u"--dict=all"_s, u"deva"_s}
            << std::optional(SearchRequest{u"deva"_s, false, {}});
        QTest::newRow("with Qt's options and the layout")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--form-factor=phone"_s, u"deva"_s}
            << std::optional(SearchRequest{u"deva"_s, false, {}});
        QTest::newRow("blank word: no search") << QStringList{u"  "_s}
                                               << std::optional<SearchRequest>();
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(std::optional<SearchRequest>, search);
        QString error;
        const auto options = parseStartOptions(args, Platform::Linux, QString(), &error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(options->search, search);
    }

    void commandLineRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown dictionary")
            << QStringList{u"--dict=Monier"_s, u"deva"_s} << u"Monier"_s;
        QTest::newRow("mode without a word") << QStringList{u"--iast"_s} << u"need a word"_s;
        QTest::newRow("word twice")
            << QStringList{u"--search=deva"_s, u"rama"_s} << u"not both"_s;
    }
    void commandLineRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!parseStartOptions(args, Platform::Linux, QString(), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void message_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<std::optional<LaunchMessage>>("message");
        const auto search = [](const QString &word, bool iast, const QString &dict) {
            return std::optional(LaunchMessage{SearchRequest{word, iast, dict}});
        };
        QTest::newRow("bring to front") << "{}\n"_ba << std::optional(LaunchMessage{});
        QTest::newRow("search")
            << R"({"search":"Rāma","iast":true,"dict":"Orvel"})"_ba << search(u"Rāma"_s, true,
                                                                         u"Orvel"_s);
        QTest::newRow("markup is only text")
            << R"({"search":"<b>x</b>","iast":false,"dict":""})"_ba
            << search(u"<b>x</b>"_s, false, {});
        QTest::newRow("not JSON") << "deva\n"_ba << std::optional<LaunchMessage>();
        QTest::newRow("not an object") << "[1]"_ba << std::optional<LaunchMessage>();
        QTest::newRow("word not a text")
            << R"({"search":1,"iast":false,"dict":""})"_ba << std::optional<LaunchMessage>();
        QTest::newRow("mode missing")
            << R"({"search":"deva","dict":""})"_ba << std::optional<LaunchMessage>();
        QTest::newRow("no such dictionary")
            << R"({"search":"deva","iast":false,"dict":"esk.o; DROP"})"_ba
            << std::optional<LaunchMessage>();
        QTest::newRow("a label instead of the key")
            << R"({"search":"deva","iast":false,"dict":"Kolvera"})"_ba
            << std::optional<LaunchMessage>();
        QTest::newRow("too long")
            << QByteArray(R"({"search":")" + QByteArray(kMaxLaunchMessageBytes, 'a') +
                          R"(","iast":false,"dict":""})")
            << std::optional<LaunchMessage>();
    }
    void message()
    {
        QFETCH(QByteArray, line);
        QFETCH(std::optional<LaunchMessage>, message);
        QCOMPARE(decodeLaunchMessage(line), message);
        if (message)
            QCOMPARE(decodeLaunchMessage(encodeLaunchMessage(*message)), message);
    }

    // The running window receives what a later launch sends.
    void handOverToRunningWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance window(path);
        QVERIFY(window.listen());
        QSignalSpy launched(&window, &SingleInstance::launched);
        const LaunchMessage sent{SearchRequest{u"kṛṣṇa"_s, true, u"Orvel"_s}};
        QVERIFY(waitFor(handOverFromThread(path, sent)));
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.at(0).at(0).value<LaunchMessage>(), sent);
    }

    // Nobody listens: the launch opens its window itself, and the socket
    // a crashed window left behind is taken over.
    void noWindowYet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        QVERIFY(!SingleInstance(path).handOver({}, 200));
        QVERIFY(!Fixtures::writeFile(dir, u"s.socket"_s, "left over").isEmpty());
        QVERIFY(!SingleInstance(path).handOver({}, 200));
        SingleInstance window(path);
        QVERIFY(window.listen());
        QVERIFY(waitFor(handOverFromThread(path, {})));
    }

    // Only this user may reach the socket.
    void socketIsTheUsersOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance window(path);
        QVERIFY(window.listen());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                          QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
    }

    // A peer that sends garbage or floods the socket gets nothing and
    // changes nothing.
    void badPeersAreCutOff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage line") << "\x01\x02 not json\n"_ba;
        QTest::newRow("endless line") << QByteArray(3 * kMaxLaunchMessageBytes, 'x');
    }
    void badPeersAreCutOff()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance window(path);
        QVERIFY(window.listen());
        QSignalSpy launched(&window, &SingleInstance::launched);
        QLocalSocket peer;
        peer.connectToServer(path);
        QVERIFY(peer.waitForConnected(2000));
        peer.write(bytes);
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(launched.size(), 0);
        QVERIFY(peer.readAll().isEmpty());
    }

    // The real program, started with a word while a window listens where it
    // looks (same user, same display), hands its word over and ends at once.
    void secondLaunchHandsOver()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner);
        SingleInstance window(runtime.filePath(u"suvarkin-offscreen.socket"_s));
        QVERIFY(window.listen());
        QSignalSpy launched(&window, &SingleInstance::launched);

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(SUVARKIN_APP_BINARY),
                  {u"--iast"_s, u"--dict=Orvel"_s, u"Rāma"_s});
        QTRY_COMPARE_WITH_TIMEOUT(launched.size(), 1, 20000);
        // It may have ended while the hand-over was awaited.
        QTRY_COMPARE_WITH_TIMEOUT(app.state(), QProcess::NotRunning, 20000);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        const LaunchMessage expected{SearchRequest{u"Rāma"_s, true, u"Orvel"_s}};
        QCOMPARE(launched.at(0).at(0).value<LaunchMessage>(), expected);
    }

    // The home screen's controller runs the request: the switch, the
    // dictionary, the field's text and the search itself.
    void controllerRunsTheRequest()
    {
        QTemporaryDir assets;
        QTemporaryDir copies;
        LookupFixtures::writeAssets(assets.path());
        DataLayer::install(LookupFixtures::makeLayer(assets.path(), copies.path()));

        // Posted before the home screen exists, as from the command line.
        PendingSearch::instance()->post(SearchRequest{u"deva"_s, false, u"Orvel"_s});
        LookupController lookup;
        QSignalSpy arrived(&lookup, &LookupController::requestArrived);
        QTRY_COMPARE(lookup.results()->rowCount(), 1);
        QCOMPARE(lookup.searchText(), u"deva"_s);
        QCOMPARE(lookup.selectedDict(), u"Orvel"_s);
        QVERIFY(!lookup.showWelcome());
        QCOMPARE(arrived.size(), 1);
        QVERIFY(!PendingSearch::instance()->take());

        // Handed over later, while the screen shows.
        PendingSearch::instance()->post(SearchRequest{u"Rāma"_s, true, {}});
        QTRY_COMPARE(lookup.results()->rowCount(), 1);
        QCOMPARE(lookup.query(), u"Rāma"_s);
        QVERIFY(lookup.isIast());
        QCOMPARE(lookup.selectedDict(), QString());
        QCOMPARE(arrived.size(), 2);
        DataLayer::install(nullptr);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
