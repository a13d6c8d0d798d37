// Start-up: the home screen choice, the desktop window set-up, the root
// application's page, and the clear refusal of bad options and settings.
#include "app/shell/app_shell.h"
#include "app/shell/startup.h"
#include "fixtures.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using FF = FormFactor;

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeChoice_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("home");
        QTest::newRow("linux") << int(Platform::Linux) << QStringList{} << int(FF::Desktop);
        QTest::newRow("windows") << int(Platform::Windows) << QStringList{} << int(FF::Desktop);
        QTest::newRow("macos") << int(Platform::MacOS) << QStringList{} << int(FF::Desktop);
        QTest::newRow("android") << int(Platform::Android) << QStringList{} << int(FF::Phone);
        QTest::newRow("ios") << int(Platform::IOS) << QStringList{} << int(FF::Phone);
        QTest::newRow("neither: phone") << int(Platform::Other) << QStringList{} << int(FF::Phone);
        QTest::newRow("linux asked for phone")
            << int(Platform::Linux) << QStringList{u"--form-factor=phone"_s} << int(FF::Phone);
        QTest::newRow("android asked for desktop")
            << int(Platform::Android) << QStringList{u"--form-factor"_s, u"desktop"_s}
            << int(FF::Desktop);
        // Qt's own options reach the GUI application untouched.
        QTest::newRow("Qt's options pass")
            << int(Platform::Linux)
            << QStringList{u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"--form-factor=phone"_s}
            << int(FF::Phone);
    }
    void homeChoice()
    {
        QFETCH(int, platform);
        QFETCH(QStringList, args);
        QFETCH(int, home);
        QString error;
        const auto options = parseStartOptions(args, Platform(platform), QString(), &error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(int(options->home), home);
        QCOMPARE(options->configPath, AppSettings::embeddedPath());
        QCOMPARE(options->action, StartAction::Run);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<StartAction>("action");
        QTest::newRow("--help") << QStringList{u"--help"_s} << StartAction::ShowHelp;
        QTest::newRow("-h") << QStringList{u"-h"_s} << StartAction::ShowHelp;
        QTest::newRow("--help-all") << QStringList{u"--help-all"_s} << StartAction::ShowHelp;
        QTest::newRow("--version") << QStringList{u"--version"_s} << StartAction::ShowVersion;
        QTest::newRow("-v") << QStringList{u"-v"_s} << StartAction::ShowVersion;
        QTest::newRow("help wins")
            << QStringList{u"--version"_s, u"--help"_s} << StartAction::ShowHelp;
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(StartAction, action);
        QString error;
        const auto options = parseStartOptions(args, Platform::Linux, QString(), &error);
        QVERIFY2(options, qPrintable(error));
        QCOMPARE(options->action, action);
    }

    // A terminal without any display: the X11 platform with nowhere to
    // connect, as over ssh.
    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0
                                << u"Usage: suvarkin [options] [word...]\n"_s << QString();
        QTest::newRow("--version")
            << QStringList{u"--version"_s} << 0 << u"Suvarkin 1.0.13\n"_s << QString();
        QTest::newRow("unknown option")
            << QStringList{u"--colour=red"_s} << 2 << QString() << u"colour"_s;
        QTest::newRow("bad form factor")
            << QStringList{u"--form-factor=tablet"_s} << 2 << QString() << u"tablet"_s;
        // The settings are read before the GUI application is made, which
        // without a display would end the program before it said why.
        QTest::newRow("endless device as settings")
            << QStringList{u"--config=/dev/zero"_s} << 2 << QString()
            << u"suvarkin: settings file /dev/zero: not a regular file"_s;
        QTest::newRow("missing settings") << QStringList{u"--config=/nonexistent/suvarkin.ini"_s}
                                          << 2 << QString() << u"/nonexistent/suvarkin.ini"_s;
    }
    void answersWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_s);
        env.remove(u"WAYLAND_DISPLAY"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        const Fixtures::ToolRun run =
            Fixtures::runTool(QStringLiteral(SUVARKIN_APP_BINARY), args, {}, env);
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        QVERIFY2(QString::fromUtf8(run.out).contains(out), run.out.constData());
        QVERIFY2(QString::fromUtf8(run.err).contains(err), run.err.constData());
        if (exitCode == 0)
            QVERIFY2(run.err.isEmpty(), run.err.constData());
        else
            QVERIFY(run.out.isEmpty());
    }

    // A word that is not UTF-8 is refused with a message, not searched with
    // replacement characters.
    void invalidUtf8Argument()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const Fixtures::ToolRun run =
            Fixtures::runTool(u"sh"_s,
                              {u"-c"_s, u"exec \"$0\" \"$(printf '\\377\\376deva')\""_s,
                               QStringLiteral(SUVARKIN_APP_BINARY)},
                              {}, env);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("suvarkin: argument 1 is not valid UTF-8 (byte 1)"),
                 run.err.constData());
    }

    void displayNeeded_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("may");
        QTest::newRow("nothing") << QString() << QString() << QString() << false;
        QTest::newRow("X11") << QString() << u":0"_s << QString() << true;
        QTest::newRow("Wayland") << QString() << QString() << u"wayland-0"_s << true;
        QTest::newRow("xcb without X11") << u"xcb"_s << QString() << u"wayland-0"_s << false;
        QTest::newRow("wayland without it") << u"wayland"_s << u":0"_s << QString() << false;
        QTest::newRow("offscreen") << u"offscreen"_s << QString() << QString() << true;
    }
    void displayNeeded()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(bool, may);
        QProcessEnvironment env;
        for (const auto &[name, value] :
             {std::pair{u"QT_QPA_PLATFORM"_s, platform}, std::pair{u"DISPLAY"_s, display},
              std::pair{u"WAYLAND_DISPLAY"_s, wayland}}) {
            if (!value.isEmpty())
                env.insert(name, value);
        }
        QCOMPARE(mayHaveDisplay(Platform::Linux, env), may);
        QVERIFY(mayHaveDisplay(Platform::Windows, QProcessEnvironment()));
    }

    // Help and version on a full disk: the failed write is an error.
    void answersCheckTheirWrite_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("--version") << QStringList{u"--version"_s};
    }
    void answersCheckTheirWrite()
    {
        QFETCH(QStringList, args);
        const Fixtures::ToolRun run = Fixtures::runToolInto(
            u"/dev/full"_s, QStringLiteral(SUVARKIN_APP_BINARY), args, QByteArray());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("suvarkin: cannot write to standard output: "),
                 run.err.constData());
    }

    void settingsPath_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("path");
        QTest::newRow("option") << QStringList{u"--config=a.ini"_s} << u"b.ini"_s << u"a.ini"_s;
        QTest::newRow("environment") << QStringList{} << u"b.ini"_s << u"b.ini"_s;
    }
    void settingsPath()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, env);
        QFETCH(QString, path);
        QString error;
        const auto options = parseStartOptions(args, Platform::Linux, env, &error);
        QVERIFY(options);
        QCOMPARE(options->configPath, path);
    }

    void badOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown form factor")
            << QStringList{u"--form-factor=tablet"_s} << u"tablet"_s;
        QTest::newRow("unknown option") << QStringList{u"--colour=red"_s} << u"colour"_s;
    }
    void badOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!parseStartOptions(args, Platform::Linux, QString(), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void desktopWindow()
    {
        QQuickWindow window;
        QVERIFY(!window.isVisible());
        setUpDesktopWindow(&window);
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(800, 640));
        QCOMPARE(window.minimumSize(), QSize(800, 640));
        QCOMPARE(window.title(), u"Suvarkin"_s);
        const QRect area = window.screen()->availableGeometry();
        // Centred, up to the frame the platform may add around the window.
        const QPoint expected = area.topLeft() + QPoint(std::max(0, (area.width() - 800) / 2),
                                                        std::max(0, (area.height() - 640) / 2));
        const QMargins frame = window.frameMargins();
        QVERIFY2((window.position() - expected).manhattanLength() <= frame.left() + frame.top() + 4,
                 qPrintable(u"at %1,%2"_s.arg(window.position().x()).arg(window.position().y())));
    }

    void rootShowsTheChosenHome_data()
    {
        QTest::addColumn<int>("home");
        QTest::addColumn<QString>("page");
        QTest::newRow("desktop") << int(FF::Desktop) << u"pcHomePage"_s;
        QTest::newRow("phone") << int(FF::Phone) << u"mobileHomePage"_s;
    }
    void rootShowsTheChosenHome()
    {
        QFETCH(int, home);
        QFETCH(QString, page);
        AppShell::configure(FF(home));
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/"_s); // as main() does
        engine.load(QUrl(u"qrc:/Suvarkin/qml/Main.qml"_s));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY2(!window->isVisible(), "the window is shown only after it is set up");
        auto *homePage = window->findChild<QQuickItem *>(page);
        QTRY_VERIFY(homePage);
        QCOMPARE(homePage->property("title").toString(), u"Suvarkin"_s);
        QCOMPARE(window->title(), u"Suvarkin"_s);
    }

    void appRefusesBadSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("extraArgs");
        QTest::addColumn<QString>("message");
        QTest::newRow("short key")
            << QByteArray("[cipher]\nfieldKey = \"TopSecret\"\nfieldIv = \"Wembril Oska 9Lf\"\n")
            << QStringList{} << u"fieldKey"_s;
        QTest::newRow("bad form factor")
            << QByteArray() << QStringList{u"--form-factor=tablet"_s} << u"--form-factor"_s;
        // Refused at once, not read until memory runs out.
        QTest::newRow("endless device as settings")
            << QByteArray() << QStringList{u"--config=/dev/zero"_s}
            << u"settings file /dev/zero: not a regular file"_s;
    }
    void appRefusesBadSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, extraArgs);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QStringList args = extraArgs;
        if (!settings.isEmpty()) {
            QFile f(dir.filePath(u"bad.ini"_s));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
            f.close();
            args << u"--config=%1"_s.arg(f.fileName());
        }
        QProcess app;
        app.start(QStringLiteral(SUVARKIN_APP_BINARY), args);
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitCode(), 2);
        const QString err = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(!err.contains(u"TopSecret"_s), "a secret must never be shown");
    }

    // The window that says why the start failed, for a start from the menu.
    // The software scene graph is chosen only on Linux without a render
    // node, and never over a backend the user named.
    void sceneGraphChoice_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("devices"); // files in the device folder
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("software");
        const QStringList none;
        const QStringList gpu{u"card0"_s, u"renderD128"_s};
        QTest::newRow("no graphics device") << int(Platform::Linux) << none << none << true;
        QTest::newRow("display only, no render node")
            << int(Platform::Linux) << QStringList{u"card0"_s} << none << true;
        QTest::newRow("render node") << int(Platform::Linux) << gpu << none << false;
        QTest::newRow("second render node only")
            << int(Platform::Linux) << QStringList{u"renderD129"_s} << none << false;
        QTest::newRow("OpenGL asked for")
            << int(Platform::Linux) << none << QStringList{u"QSG_RHI_BACKEND=opengl"_s} << false;
        QTest::newRow("RHI asked for")
            << int(Platform::Linux) << none << QStringList{u"QT_QUICK_BACKEND=rhi"_s} << false;
        QTest::newRow("software asked for")
            << int(Platform::Linux) << none << QStringList{u"QT_QUICK_BACKEND=software"_s} << false;
        QTest::newRow("an empty setting is none")
            << int(Platform::Linux) << none << QStringList{u"QSG_RHI_BACKEND="_s} << true;
        QTest::newRow("windows") << int(Platform::Windows) << none << none << false;
        QTest::newRow("macos") << int(Platform::MacOS) << none << none << false;
        QTest::newRow("android") << int(Platform::Android) << none << none << false;
    }
    void sceneGraphChoice()
    {
        QFETCH(int, platform);
        QFETCH(QStringList, devices);
        QFETCH(QStringList, environment);
        QFETCH(bool, software);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &device : devices) {
            QFile file(dir.filePath(device));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env;
        for (const QString &entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QCOMPARE(prefersSoftwareSceneGraph(Platform(platform), env, dir.path()), software);
        // A machine without the device folder at all has no device either.
        if (devices.isEmpty()) {
            QCOMPARE(prefersSoftwareSceneGraph(Platform(platform), env, dir.filePath(u"missing"_s)),
                     software);
        }
    }

    void startFailureWindow()
    {
        QQmlEngine engine;
        // Text from a settings file is never read as markup.
        const QString message = u"settings: <b>fieldKey</b> must be 16 characters"_s;
        const auto window = makeStartFailureWindow(&engine, message);
        QVERIFY(window);
        QCOMPARE(window->title(), u"Suvarkin"_s);
        auto *text = window->findChild<QQuickItem *>(u"startFailureMessage"_s);
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), message);
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *close = window->findChild<QQuickItem *>(u"startFailureClose"_s);
        QVERIFY(close);
        QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
        QTRY_VERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
