// Start-up: prepares the process-wide services in order, removes the previous
// run's database copies and shows the root application with its home screen.
#include "app_shell.h"
#include "app_settings.h"
#include "database_location.h"
#include "db_helpers.h"
#include "field_cipher.h"
#include "font_setup.h"
#include "http_client_factory.h"
#include "logging.h"
#include "platform.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QSqlDatabase>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct StartOptions
{
    AppShell::FormFactor home;
    QString configPath;
};

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "suvarkin: %s\n", qUtf8Printable(message));
    std::exit(2);
}

StartOptions parseOptions(const QGuiApplication &app, Platform platform)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Suvarkin, a Sanskrit study assistant."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption formFactor(
        u"form-factor"_s,
        u"Home screen layout: phone or desktop (default: by platform, desktop on Windows, Linux and macOS)."_s,
        u"phone|desktop"_s);
    QCommandLineOption config(
        u"config"_s,
        u"Settings file to use instead of the built-in one (also SUVARKIN_CONFIG)."_s,
        u"file"_s);
    parser.addOptions({formFactor, config});
    parser.process(app);

    StartOptions options{isDesktop(platform) ? AppShell::FormFactor::Desktop
                                             : AppShell::FormFactor::Phone,
                         AppSettings::embeddedPath()};
    if (parser.isSet(formFactor)) {
        const QString value = parser.value(formFactor);
        if (value == u"phone")
            options.home = AppShell::FormFactor::Phone;
        else if (value == u"desktop")
            options.home = AppShell::FormFactor::Desktop;
        else
            die(u"--form-factor must be phone or desktop, not \"%1\""_s.arg(value));
    }
    if (parser.isSet(config))
        options.configPath = parser.value(config);
    else if (const QString env = qEnvironmentVariable("SUVARKIN_CONFIG"); !env.isEmpty())
        options.configPath = env;
    return options;
}

// The window-ready action of desktops: minimum and initial size 800 × 640,
// centred, titled, and only then shown.
void setUpDesktopWindow(QQuickWindow *window)
{
    const QSize size(800, 640);
    window->setMinimumSize(size);
    window->resize(size);
    if (const QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    window->setTitle(u"Suvarkin"_s);
    window->show();
}

void setUpPhoneWindow(QQuickWindow *window, Platform platform)
{
    window->setTitle(u"Suvarkin"_s);
    if (isPhone(platform)) {
        window->showFullScreen();
    } else {
        window->resize(400, 760); // a phone layout on a desktop or a Linux phone
        window->show();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // 1. The toolkit binding.
    QQuickStyle::setStyle(u"Material"_s);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Suvarkin"_s);
    QGuiApplication::setApplicationVersion(u"1.0.13"_s);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const Platform platform = currentPlatform();
    const StartOptions options = parseOptions(app, platform);

    QString error;
    const auto settings = AppSettings::load(options.configPath, &error);
    if (!settings)
        die(error);
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher)
        die(u"the field key or IV is malformed"_s);

    // 2. The process-wide HTTP client factory.
    static MyHttpOverrides httpOverrides;
    MyHttpOverrides::install(&httpOverrides);

    // 3. SQLite binding (every platform uses Qt's bundled SQLite driver).
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        die(u"the Qt SQLite driver (QSQLITE) is not installed"_s);

    // 4. The data layer every query goes through.
    DataLayer::Options dataOptions;
    dataOptions.databaseDir = databaseDirectory(platform);
    DataLayer::install(std::make_unique<DataLayer>(*cipher, dataOptions));

    // 5. Remove the previous run's copies (on the database thread) and wait.
    DataLayer::instance()->worker().runAndWait([dir = dataOptions.databaseDir] { removeOldDB(dir); });

    // 6. The root application.
    registerSanskritFonts();
    AppShell::configure(options.home);
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&httpOverrides);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/Suvarkin/qml/Main.qml"_s));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        die(u"the root object is not a window"_s);
    if (options.home == AppShell::FormFactor::Desktop)
        setUpDesktopWindow(window);
    else
        setUpPhoneWindow(window, platform);

    const int status = QGuiApplication::exec();
    DataLayer::install(nullptr); // close connections before Qt goes away
    return status;
}
