// Start-up: prepares the process-wide services in order, removes the previous
// run's database copies and shows the root application with its home screen.
#include "app_identity.h"
#include "data/app_settings.h"
#include "data/database_location.h"
#include "data/db_helpers.h"
#include "data/field_cipher.h"
#include "logging.h"
#include "notices/notices_config.h"
#include "notices/web_addresses.h"
#include "platform.h"
#include "shell/app_shell.h"
#include "shell/font_setup.h"
#include "shell/http_client_factory.h"
#include "shell/key_check.h"
#include "shell/software_ripples.h"
#include "shell/startup.h"
#include "shell/toaster.h"
#include "user/user_data.h"
#include "user/user_hub.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "suvarkin: %s\n", qUtf8Printable(message));
    std::exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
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
    if (options.action == StartAction::ShowHelp) {
        std::fprintf(stdout, "%s", qUtf8Printable(startOptionsHelp()));
        return 0;
    }
    if (options.action == StartAction::ShowVersion) {
        std::fprintf(stdout, "%s", qUtf8Printable(startVersionText()));
        return 0;
    }

    // 1. The toolkit binding.
    QQuickStyle::setStyle(u"Material"_s);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Suvarkin"_s);
    QGuiApplication::setApplicationVersion(QStringLiteral(SUVARKIN_VERSION));
    setUpDesktopIdentity();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const auto settings = AppSettings::load(options.configPath, &error);
    if (!settings)
        die(error);
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher)
        die(u"the field key or IV is malformed"_s);

    // 2. The process-wide HTTP client factory.
    static MyHttpOverrides httpOverrides;
    MyHttpOverrides::install(&httpOverrides);
    setWebAddresses(WebAddresses::fromSettings(*settings));

    // 3. SQLite binding (every platform uses Qt's bundled SQLite driver).
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        die(u"the Qt SQLite driver (QSQLITE) is not installed"_s);

    // 4. The data layer every query goes through.
    DataLayer::Options dataOptions;
    dataOptions.databaseDir = databaseDirectory(platform);
    DataLayer::install(std::make_unique<DataLayer>(*cipher, dataOptions));

    // 5. Remove the previous run's copies (on the database thread) and wait.
    DataLayer::instance()->worker().runAndWait(
        [dir = dataOptions.databaseDir] { removeOldDB(dir); });

    // The student's own data: the user store, in the user's data location,
    // never in the database folder emptied above. It opens on the database
    // worker in a few milliseconds; a damaged one is put aside and the start
    // goes on, as it does without a store at all.
    UserData::install(std::make_unique<UserData>(
        DataLayer::instance()->worker(),
        UserStore::defaultPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))));
    const QString storeNotice = UserHub::instance()->openStore();

    // 6. The root application.
    registerSanskritFonts();
    registerIconFont();
    SoftwareRipples::install();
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
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/Suvarkin/qml/Main.qml"_s));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        die(u"the root object is not a window"_s);
    if (options.home == FormFactor::Desktop) {
        setUpDesktopWindow(window, UserHub::instance()->windowGeometry());
        // Kept for the next start (a maximised window keeps its normal size).
        QObject::connect(&app, &QCoreApplication::aboutToQuit, window, [window] {
            if (window->visibility() == QWindow::Windowed)
                UserHub::instance()->setWindowGeometry(window->geometry());
        });
    } else {
        setUpPhoneWindow(window, platform);
    }
    checkFieldKeyAfterFirstFrame(window, *DataLayer::instance());
    if (!storeNotice.isEmpty())
        Toaster::instance()->showToast(storeNotice);

    const int status = QGuiApplication::exec();
    UserData::install(nullptr);  // its last writes finish on the worker first
    DataLayer::install(nullptr); // close connections before Qt goes away
    return status;
}
