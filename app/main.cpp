// Start-up: prepares the process-wide services in order, removes the previous
// run's database copies and shows the root application with its home screen.
#include "app/diagnostics/startup_probe.h"
#include "app/notices/notices_config.h"
#include "app/notices/update_notice.h"
#include "app/dictionaries/dictionary_library.h"
#include "app/settings/reader_settings.h"
#include "app/shell/app_shell.h"
#include "app/shell/first_frame.h"
#include "app/shell/font_setup.h"
#include "app/shell/http_client_factory.h"
#include "app/shell/key_check.h"
#include "app/shell/single_instance.h"
#include "app/shell/software_ripples.h"
#include "app/shell/startup.h"
#include "app/shell/toaster.h"
#include "app/user/user_hub.h"
#include "app_identity.h"
#include "data/app_settings.h"
#include "data/data_layer.h"
#include "data/database_location.h"
#include "data/field_cipher.h"
#include "logging.h"
#include "lookup/word_finder.h"
#include "notices/web_addresses.h"
#include "platform.h"
#include "text/text_input.h"
#include "user/user_data.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Before the GUI application exists: a terminal's business (a wrong option).
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "suvarkin: %s\n", qUtf8Printable(message));
    std::exit(2);
}

// Once it exists the start may come from the desktop menu, where nobody reads
// standard error: the message is shown in a window too.
[[noreturn]] void fail(const QString &message)
{
    reportStartFailure(message);
    std::exit(2);
}

// The same before the GUI application exists: the message goes to standard
// error first, so a start without a display (where Qt gives up as the GUI
// application is made) still says why; a window follows where a display
// may be there.
[[noreturn]] void failBeforeGui(const QString &message, int &argc, char **argv)
{
    printStartFailure(message);
    if (mayHaveDisplay(currentPlatform(), QProcessEnvironment::systemEnvironment())) {
        QGuiApplication app(argc, argv);
        showStartFailure(message);
    }
    std::exit(2);
}

// Help and version go to standard output; a write that fails (a full disk,
// a closed pipe) is reported, not taken for success.
int printAnswer(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (written)
        return 0;
    std::fprintf(stderr, "suvarkin: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    startStartupClock();
    // The command line first: help, version and a wrong option are answered
    // in a terminal without a display, before the GUI application exists.
    const Platform platform = currentPlatform();
    // Taken as typed: a word that is not UTF-8 would be searched with
    // replacement characters.
    QString error;
    const auto arguments = TextInput::utf8Arguments(argc, argv, &error);
    if (!arguments)
        die(error);
    const auto parsed =
        parseStartOptions(*arguments, platform, qEnvironmentVariable("SUVARKIN_CONFIG"), &error);
    if (!parsed)
        die(error);
    const StartOptions options = *parsed;
    if (options.action == StartAction::ShowHelp)
        return printAnswer(startOptionsHelp());
    if (options.action == StartAction::ShowVersion)
        return printAnswer(startVersionText());
    // The running window takes a search of at most 64 KiB; a longer word is
    // refused here rather than cut off on the way.
    if (encodeLaunchMessage(LaunchMessage{options.search}).size() > kMaxLaunchMessageBytes) {
        std::fprintf(stderr, "suvarkin: the word is too long (at most %lld bytes)\n",
                     qlonglong(kMaxLaunchMessageBytes));
        return 1;
    }
    // The settings before any GUI: a file that cannot be read is reported
    // even where no display is there.
    const auto settings = AppSettings::load(options.configPath, &error);
    if (!settings)
        failBeforeGui(error, argc, argv);
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher)
        failBeforeGui(u"the field key or IV is malformed"_s, argc, argv);

    // 1. The toolkit binding.
    QQuickStyle::setStyle(u"Material"_s);
    // With no graphics device, Qt's own software renderer rather than
    // OpenGL emulated on the processor.
    if (prefersSoftwareSceneGraph(platform, QProcessEnvironment::systemEnvironment(),
                                  u"/dev/dri"_s)) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qCDebug(lcStartup, "no graphics device: the software scene graph draws");
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Suvarkin"_s);
    QGuiApplication::setApplicationVersion(QStringLiteral(SUVARKIN_VERSION));
    setUpDesktopIdentity();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    startupStep("GUI application made (display connected)");

    // A window of this user on this display takes the launch over: it
    // searches the word, or just comes to the front. Launches that start
    // together take turns: the one that finds no window holds the turn until
    // its window listens (after the first frame), so the others hand over to
    // it instead of opening windows of their own.
    SingleInstance instance;
    instance.beginElection(60000);
    switch (instance.handOver(LaunchMessage{options.search})) {
    case SingleInstance::HandOver::Delivered:
        return 0;
    case SingleInstance::HandOver::NoAnswer:
        fail(u"a Suvarkin window is already open but did not answer; close it or try again"_s);
    case SingleInstance::HandOver::NoWindow:
        break;
    }
    if (options.search)
        PendingSearch::instance()->post(*options.search);
    startupStep("settings read, no running window to hand over to");

    // 2. The process-wide HTTP client factory.
    static MyHttpOverrides httpOverrides;
    MyHttpOverrides::install(&httpOverrides);
    setWebAddresses(WebAddresses::fromSettings(*settings));

    // The QML engine, which starts loading the screens' types on its own
    // thread while the data layer, the store and the fonts are set up here.
    AppShell::configure(options.home);
    // Visual density by platform: the compact Material variant for mouse and
    // keyboard, the normal one for touch.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_MATERIAL_VARIANT"))
        qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT",
                options.home == FormFactor::Desktop ? "Dense" : "Normal");
    QQmlApplicationEngine engine;
    // The module's qmldir is in the resources, so screens in other folders
    // find each other through `import Suvarkin`.
    engine.addImportPath(u"qrc:/"_s);
    engine.setNetworkAccessManagerFactory(&httpOverrides);
    const QUrl mainScreen(u"qrc:/Suvarkin/qml/Main.qml"_s);
    auto typesLoading =
        std::make_unique<QQmlComponent>(&engine, mainScreen, QQmlComponent::Asynchronous);

    // 3. SQLite binding (every platform uses Qt's bundled SQLite driver).
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        fail(u"the Qt SQLite driver (QSQLITE) is not installed"_s);

    // 4. The data layer every query goes through.
    DataLayer::Options dataOptions;
    dataOptions.databaseDir = databaseDirectory(platform);
    DataLayer::install(std::make_unique<DataLayer>(*cipher, dataOptions));
    // What goes wrong with the copies (a data folder that cannot be written,
    // a full disk, something of the student's moved out of the way) is told
    // in the window, not only in a log.
    DataLayer::instance()->setNoticeHandler(&Toaster::post);

    // 5. Remove the previous run's copies on the database thread. It is the
    // thread's first task and the thread runs its tasks in order, so no
    // query can copy or open a database before the removal is over; the
    // window does not wait for it.
    DataLayer::instance()->worker().run([dir = dataOptions.databaseDir] {
        DataLayer::instance()->notice(movedAsideNotice(removeOldDB(dir)));
    });
    startupStep("data layer installed");

    // The student's own data: the user store, in the user's data location,
    // never in the database folder emptied above. It opens on the database
    // worker in a few milliseconds; a damaged one is put aside and the start
    // goes on, as it does without a store at all.
    UserData::install(std::make_unique<UserData>(
        DataLayer::instance()->worker(),
        UserStore::defaultPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))));
    // The fonts are registered meanwhile.
    UserHub::instance()->startOpeningStore();

    // 6. The root application.
    registerTextFonts();
    registerIconFont();
    SoftwareRipples::install();
    startupStep("fonts loaded");
    const QString storeNotice = UserHub::instance()->openStore();
    // The reader's language, theme and text size, before any screen shows.
    ReaderSettings::instance()->load();
    // The student's imported dictionaries join the searches once read.
    DictionaryLibrary::instance()->load(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    startupStep("user store open");
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    // The types loaded ahead are taken from the engine's cache.
    engine.load(mainScreen);
    typesLoading.reset();
    if (engine.rootObjects().isEmpty())
        fail(u"the screens could not be loaded (the lines above say why)"_s);
    startupStep("screens made");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        fail(u"the root object is not a window"_s);
    installStartupProbe(window);
    if (options.search)
        probeFirstSearch(window);
    if (options.home == FormFactor::Desktop) {
        setUpDesktopWindow(window, UserHub::instance()->windowGeometry());
        keepWindowGeometry(window,
                           [](const QRect &g) { UserHub::instance()->setWindowGeometry(g); });
    } else {
        setUpPhoneWindow(window, platform);
    }
    startupStep("window shown");
    checkFieldKeyAfterFirstFrame(window, *DataLayer::instance());
    afterFirstFrame(window, [] { WordFinder::prepareAsync(*DataLayer::instance()); });
    if (!storeNotice.isEmpty())
        Toaster::instance()->showToast(storeNotice);

    // What the first frame does not need waits for it: the window's icon (a
    // look-up in the icon theme's folders), the update check (once per run;
    // a new version or a notice arrives as a toast whenever the endpoint
    // answers) and listening for later launches, which ends this launch's
    // turn.
    QObject::connect(&instance, &SingleInstance::launched, window,
                     [window](const LaunchMessage &message) {
                         if (message.search)
                             PendingSearch::instance()->post(*message.search);
                         bringToFront(window);
                     });
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &instance,
        [&instance] {
            setUpWindowIcon();
            UpdateNotice().start();
            instance.listen();
            instance.endElection();
            if (!instance.movedAside().isEmpty())
                Toaster::instance()->showToast(
                    QCoreApplication::translate("Startup",
                                                "Suvarkin 接收再次启动的位置 %1 "
                                                "上有一个不是它建立的文件，已原样改名为 %2。")
                        .arg(QDir::toNativeSeparators(instance.socketPath()),
                             QDir::toNativeSeparators(instance.movedAside())));
        },
        Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));

    const int status = QGuiApplication::exec();
    // What waits to be kept (an analysis' last changes) goes to the store
    // before it closes.
    Q_EMIT UserHub::instance()->closing();
    UserData::install(nullptr);  // its last writes finish on the worker first
    DataLayer::install(nullptr); // close connections before Qt goes away
    return status;
}
