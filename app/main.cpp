// Start-up: prepares the process-wide services in order, removes the previous
// run's database copies and shows the root application with its home screen.
#include "app_identity.h"
#include "data/app_settings.h"
#include "data/database_location.h"
#include "data/db_helpers.h"
#include "data/field_cipher.h"
#include "logging.h"
#include "notices/notices_config.h"
#include "notices/update_notice.h"
#include "notices/web_addresses.h"
#include "platform.h"
#include "shell/app_shell.h"
#include "shell/font_setup.h"
#include "shell/http_client_factory.h"
#include "shell/key_check.h"
#include "shell/single_instance.h"
#include "shell/software_ripples.h"
#include "shell/startup.h"
#include "shell/startup_probe.h"
#include "shell/toaster.h"
#include "user/user_data.h"
#include "user/user_hub.h"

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
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto parsed =
        parseStartOptions(arguments, platform, qEnvironmentVariable("SUVARKIN_CONFIG"), &error);
    if (!parsed)
        die(error);
    const StartOptions options = *parsed;
    if (options.action == StartAction::ShowHelp)
        return printAnswer(startOptionsHelp());
    if (options.action == StartAction::ShowVersion)
        return printAnswer(startVersionText());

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

    const auto settings = AppSettings::load(options.configPath, &error);
    if (!settings)
        fail(error);
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher)
        fail(u"the field key or IV is malformed"_s);

    // A window of this user on this display takes the launch over: it
    // searches the word, or just comes to the front.
    SingleInstance instance;
    if (instance.handOver(LaunchMessage{options.search}))
        return 0;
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

    // 5. Remove the previous run's copies on the database thread. It is the
    // thread's first task and the thread runs its tasks in order, so no
    // query can copy or open a database before the removal is over; the
    // window does not wait for it.
    DataLayer::instance()->worker().run([dir = dataOptions.databaseDir] { removeOldDB(dir); });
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
    if (!storeNotice.isEmpty())
        Toaster::instance()->showToast(storeNotice);

    // What the first frame does not need waits for it: the window's icon (a
    // look-up in the icon theme's folders), the update check (once per run;
    // a new version or a notice arrives as a toast whenever the endpoint
    // answers) and listening for later launches.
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
