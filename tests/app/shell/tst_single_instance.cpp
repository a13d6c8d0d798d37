// A word given to the application from outside: the command line's search,
// the message a later launch sends over the local socket, the hand-over to
// the running window (in this process and from the real binary), and the
// lookup controller running what it receives.
#include "app/lookup/lookup_controller.h"
#include "app/shell/single_instance.h"
#include "app/shell/startup.h"
#include "fixtures.h"
#include "lookup_fixtures.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<SearchRequest>)
Q_DECLARE_METATYPE(std::optional<LaunchMessage>)

namespace {

// handOver() blocks until the window answers, so in one process it runs on
// another thread while this one's event loop answers.
std::future<bool> handOverFromThread(const QString &path, const LaunchMessage &message)
{
    return std::async(std::launch::async, [path, message] {
        return SingleInstance(path).handOver(message) == SingleInstance::HandOver::Delivered;
    });
}

// A socket file with nobody behind it, as a window that crashed leaves it.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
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

    // The running window receives what a later launch sends, whole: a word
    // far over the old 4 KiB line too (the bound is 64 KiB).
    void handOverToRunningWindow_data()
    {
        QTest::addColumn<LaunchMessage>("sent");
        QTest::newRow("a search") << LaunchMessage{SearchRequest{u"kṛṣṇa"_s, true, u"Orvel"_s}};
        QTest::newRow("just to the front") << LaunchMessage{};
        QTest::newRow("a word over 4 KiB")
            << LaunchMessage{SearchRequest{QString(12000, u'ā'), false, {}}};
    }
    void handOverToRunningWindow()
    {
        QFETCH(LaunchMessage, sent);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance window(path);
        QVERIFY(window.listen());
        QSignalSpy launched(&window, &SingleInstance::launched);
        QVERIFY(waitFor(handOverFromThread(path, sent)));
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.at(0).at(0).value<LaunchMessage>(), sent);
    }

    // Nobody listens: the launch opens its window itself. A socket a crashed
    // window left behind is taken over; a file that is no socket is not
    // deleted but moved aside, and the window can say where.
    void noWindowYet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        QCOMPARE(SingleInstance(path).handOver({}, 200), SingleInstance::HandOver::NoWindow);
        QVERIFY(!Fixtures::writeFile(dir, u"s.socket"_s, "my notes").isEmpty());
        QCOMPARE(SingleInstance(path).handOver({}, 200), SingleInstance::HandOver::NoWindow);
        {
            SingleInstance window(path);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^moved .* aside to"_s));
            QVERIFY(window.listen());
            QVERIFY2(window.movedAside().startsWith(path + u".moved-"_s),
                     qPrintable(window.movedAside()));
            QFile kept(window.movedAside());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("my notes"));
            QVERIFY(waitFor(handOverFromThread(path, {})));
        }
        // What a crashed window leaves: a socket file nobody answers on.
        QVERIFY(leaveDeadSocket(path));
        SingleInstance window(path);
        QVERIFY(window.listen());
        QVERIFY(window.movedAside().isEmpty());
        QVERIFY(waitFor(handOverFromThread(path, {})));
    }

    // A window that is busy (or still starting) is not taken for a crashed
    // one: its socket stays, the launch hears it did not answer, and no
    // second window listens in its place.
    void liveSocketIsNeverTaken()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        QLocalServer busy; // accepts, never answers
        QVERIFY(busy.listen(path));
        QCOMPARE(SingleInstance(path).handOver({}, 1000, 300), SingleInstance::HandOver::NoAnswer);
        SingleInstance second(path);
        QVERIFY(!second.listen());
        QVERIFY(second.movedAside().isEmpty());
        QLocalSocket probe;
        probe.connectToServer(path);
        QVERIFY(probe.waitForConnected(1000));
        QVERIFY(busy.waitForNewConnection(1000));
    }

    // The program refuses a word over the bound before it looks for a window.
    void tooLongWordIsRefused()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const Fixtures::ToolRun run =
            Fixtures::runTool(QStringLiteral(SUVARKIN_APP_BINARY),
                              {QString(int(kMaxLaunchMessageBytes), u'a')}, {}, env);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("suvarkin: the word is too long (at most 65536 bytes)"),
                 run.err.constData());
    }

    // Connections that send nothing are closed after two seconds, and no
    // more than sixteen are served at once: idle peers cannot pile up.
    void idleConnectionsAreBounded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance window(path);
        QVERIFY(window.listen());
        std::vector<std::unique_ptr<QLocalSocket>> peers;
        for (int i = 0; i < 20; ++i) {
            peers.push_back(std::make_unique<QLocalSocket>());
            peers.back()->connectToServer(path);
            QVERIFY(peers.back()->waitForConnected(1000));
        }
        QTRY_COMPARE(window.openConnections(), SingleInstance::kMaxOpenConnections);
        const auto connected = [&peers] {
            return std::count_if(peers.begin(), peers.end(), [](const auto &p) {
                return p->state() == QLocalSocket::ConnectedState;
            });
        };
        QTRY_COMPARE(connected(), SingleInstance::kMaxOpenConnections);
        // Then all of them go, without a word from any.
        QTRY_COMPARE_WITH_TIMEOUT(connected(), 0, 3 * SingleInstance::kConnectionDeadlineMs);
        QTRY_COMPARE(window.openConnections(), 0);
        // And an honest launch is served again.
        QVERIFY(waitFor(handOverFromThread(path, {})));
    }

    // Launches that start together take turns through the lock file.
    void electionIsExclusive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"s.socket"_s);
        SingleInstance first(path);
        SingleInstance second(path);
        QVERIFY(first.lockPath().endsWith(u"s.lock"_s));
        QVERIFY(first.beginElection(100));
        QVERIFY(!second.beginElection(100));
        first.endElection();
        QVERIFY(second.beginElection(100));
    }

    // Two first launches at the same moment open one window: the other hands
    // its word over and ends.
    void simultaneousFirstLaunchesOpenOneWindow()
    {
        QTemporaryDir runtime;
        QTemporaryDir home;
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        QProcess a;
        QProcess b;
        for (QProcess *p : {&a, &b}) {
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        a.start(QStringLiteral(SUVARKIN_APP_BINARY), {u"deva"_s});
        b.start(QStringLiteral(SUVARKIN_APP_BINARY), {u"rama"_s});
        QVERIFY(a.waitForStarted() && b.waitForStarted());
        // One of them hands over and ends with success ...
        QTRY_VERIFY_WITH_TIMEOUT(
            a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning, 60000);
        QProcess &ended = a.state() == QProcess::NotRunning ? a : b;
        QProcess &window = &ended == &a ? b : a;
        QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.exitCode(), 0);
        // ... while the other is the one window, and answers a third launch.
        QCOMPARE(window.state(), QProcess::Running);
        SingleInstance third(runtime.filePath(u"suvarkin-offscreen.socket"_s));
        QCOMPARE(third.handOver({}, 2000, 20000), SingleInstance::HandOver::Delivered);
        window.terminate();
        QVERIFY(window.waitForFinished(20000));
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
        QTest::newRow("length over the bound")
            << QByteArray("\x00\x01\x00\x01", 4) + QByteArray(70000, ' ');
        QTest::newRow("garbage of its stated length") << QByteArray("\x00\x00\x00\x05hello", 9);
        QTest::newRow("half a message, then silence")
            << QByteArray("\x00\x00\x00\x40{\"search\"", 14);
        QTest::newRow("nothing at all") << QByteArray();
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
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState,
                                  3 * SingleInstance::kConnectionDeadlineMs);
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
