/*
 * Turns the command line into StartOptions, judges from the environment which renderer and display
 * to expect, and places, shows and watches the window. Parsing and the environment checks need no
 * GUI application; the window functions do. The desktop geometry makes a round trip between runs:
 * keepWindowGeometry() hands it out, and setUpDesktopWindow() accepts it back as `saved` and lets
 * windowPlacement() judge whether it still fits. When the start fails, reportStartFailure() prints
 * the reason and then shows it in a window with an event loop of its own.
 */
#include "app/shell/startup.h"

#include "app_identity.h"
#include "logging.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Options QGuiApplication takes out of the command line for itself; they
// reach it untouched, so the parser only has to let them pass.
const char *const qtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display", "geometry",
    "style",           "stylesheet",         "session"};
const char *const qtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// The help text and the parsing both build one of these, so the help describes the same options
// that are accepted. The options are members so that isSet() and value() can be asked with the
// objects themselves instead of repeated names.
struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption formFactor{
        u"form-factor"_s,
        u"Home screen layout: phone or desktop (default: by platform; desktop on Windows, Linux and macOS)."_s,
        u"phone|desktop"_s};
    QCommandLineOption config{
        u"config"_s, u"Settings file to use instead of the built-in one (also $SUVARKIN_CONFIG)."_s,
        u"file"_s};
    QCommandLineOption search{
        u"search"_s,
        u"Open with this word searched, as the words after the options do. A window that is "
        "already open searches it instead."_s,
        u"word"_s};
    QCommandLineOption iast{u"iast"_s,
                            u"Search the word as an exact IAST headword (the IAST switch)."_s};
    QCommandLineOption dict{
        u"dict"_s, u"Search only this dictionary: "_s + dictionaryNamesHelp() + u"."_s, u"name"_s};
    Parser()
    {
        parser.setApplicationDescription(u"Suvarkin, a Sanskrit study assistant."_s);
        // Qt's options are single-dash words ("-platform offscreen").
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({formFactor, config, search, iast, dict});
        parser.addPositionalArgument(u"word"_s, u"Word to search for at once."_s, u"[word...]"_s);
        for (const char *name : qtValueOptions)
            addHidden(QCommandLineOption(QString::fromLatin1(name), QString(), u"value"_s));
        for (const char *name : qtFlagOptions)
            addHidden(QCommandLineOption(QString::fromLatin1(name)));
    }

private:
    // An option the parser does not know makes parse() fail, so Qt's own have to be registered;
    // the flag keeps them out of the help text.
    void addHidden(QCommandLineOption option)
    {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
};

} // namespace

QString startOptionsHelp()
{
    Parser p;
    // Without an application object Qt cannot know the program's name.
    return p.parser.helpText().replace(u"<executable_name>"_s, u"suvarkin"_s);
}

QString startVersionText()
{
    return u"Suvarkin " SUVARKIN_VERSION "\n"_s;
}

std::optional<StartOptions> parseStartOptions(const QStringList &arguments, Platform platform,
                                              const QString &configEnv, QString *error)
{
    Parser p;
    // The parser takes the first entry for the program name and skips it, hence the one put in
    // front. parse() only records what it finds, whereas process() would print and exit by itself.
    if (!p.parser.parse(QStringList{u"suvarkin"_s} + arguments)) {
        *error = p.parser.errorText();
        return std::nullopt;
    }
    StartOptions options;
    // Help wins when both help and version are given. Parsing continues after either, so a bad
    // value further down still returns an error.
    if (p.parser.isSet(u"help"_s) || p.parser.isSet(u"help-all"_s))
        options.action = StartAction::ShowHelp;
    else if (p.parser.isSet(u"version"_s))
        options.action = StartAction::ShowVersion;
    options.home = isMobile(platform) ? FormFactor::Phone : FormFactor::Desktop;
    options.configPath = AppSettings::embeddedPath();
    if (p.parser.isSet(p.formFactor)) {
        const QString value = p.parser.value(p.formFactor);
        if (value == u"phone") {
            options.home = FormFactor::Phone;
        } else if (value == u"desktop") {
            options.home = FormFactor::Desktop;
        } else {
            *error = u"--form-factor must be phone or desktop, not \"%1\""_s.arg(value);
            return std::nullopt;
        }
    }
    // An empty environment variable counts as unset and leaves the embedded path in place.
    if (p.parser.isSet(p.config))
        options.configPath = p.parser.value(p.config);
    else if (!configEnv.isEmpty())
        options.configPath = configEnv;

    const QStringList words = p.parser.positionalArguments();
    if (p.parser.isSet(p.search) && !words.isEmpty()) {
        *error = u"give the word either after the options or with --search, not both"_s;
        return std::nullopt;
    }
    // Several words make one search: `suvarkin deva datta` searches for "deva datta".
    const QString word = p.parser.isSet(p.search) ? p.parser.value(p.search) : words.join(u' ');
    SearchRequest request{word, p.parser.isSet(p.iast), QString()};
    if (p.parser.isSet(p.dict)) {
        const auto key = dictionaryKeyFor(p.parser.value(p.dict));
        if (!key) {
            *error = u"--dict must be one of %1, not \"%2\""_s.arg(dictionaryNamesHelp(),
                                                                   p.parser.value(p.dict));
            return std::nullopt;
        }
        request.dict = *key;
    }
    // A word of blanks alone counts as none: with --search=" " the window opens without a search,
    // and adding --iast makes it an error. A search that is kept holds the word untrimmed.
    if (!word.trimmed().isEmpty())
        options.search = request;
    else if (request.iast || p.parser.isSet(p.dict)) {
        *error = u"--iast and --dict need a word to search"_s;
        return std::nullopt;
    }
    return options;
}

bool prefersSoftwareSceneGraph(Platform platform, const QProcessEnvironment &environment,
                               const QString &driDir)
{
    if (platform != Platform::Linux)
        return false;
    if (!environment.value(u"QT_QUICK_BACKEND"_s).isEmpty() ||
        !environment.value(u"QSG_RHI_BACKEND"_s).isEmpty())
        return false;
    // Render nodes are device files, which QDir lists only with the System filter. A folder that
    // does not exist gives an empty list too, and so counts as no device.
    return QDir(driDir).entryList({u"renderD*"_s}, QDir::System | QDir::Files).isEmpty();
}

void setUpDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(SUVARKIN_APP_ID));
}

void setUpWindowIcon()
{
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(SUVARKIN_APP_ID)));
}

// Centring 800 × 640 on a 1920 × 1080 area at 0,0 gives the position 560,220. On a 600 × 400 area
// both differences are negative, and the lower bound of 0 puts the window at the area's top-left
// corner.
QRect windowPlacement(const QRect &saved, const QSize &minimum, const QList<QRect> &screens,
                      const QRect &primary)
{
    // A null `saved`, as on a first start, has no width and fails here.
    if (saved.width() >= minimum.width() && saved.height() >= minimum.height()) {
        // 64-bit, so that large sizes, and the factor 4 below, cannot overflow.
        const qint64 area = qint64(saved.width()) * saved.height();
        for (const QRect &screen : screens) {
            const QRect shown = screen.intersected(saved);
            // For a saved 800 × 640 the area is 512000. With 400 × 320 of it visible, 4 × 128000
            // just reaches that and the place is kept; with 399 × 320 it is 510720, and the next
            // screen is tried. Each screen counts alone: parts on two screens are not added up.
            if (4 * qint64(shown.width()) * shown.height() >= area)
                return saved;
        }
    }
    // Centred; a screen smaller than the window keeps its title bar in view.
    return QRect(QPoint(primary.x() + std::max(0, (primary.width() - minimum.width()) / 2),
                        primary.y() + std::max(0, (primary.height() - minimum.height()) / 2)),
                 minimum);
}

void setUpDesktopWindow(QQuickWindow *window, const QRect &saved)
{
    const QSize size(800, 640);
    window->setMinimumSize(size);
    window->resize(size);
    // Without a screen there is nothing to place the window on; it keeps the size set above and
    // whatever position it has.
    if (const QScreen *screen = window->screen()) {
        QList<QRect> screens;
        for (const QScreen *s : QGuiApplication::screens())
            screens << s->availableGeometry();
        // The screen the window is on now serves as the one to centre on when `saved` is refused.
        const QRect placed = windowPlacement(saved, size, screens, screen->availableGeometry());
        window->resize(placed.size());
        window->setPosition(placed.topLeft());
    }
    window->setTitle(u"Suvarkin"_s);
    window->show();
}

namespace {

// Hands the window's geometry on as a close event reaches the window (before
// it is hidden) and as the program quits.
class GeometryKeeper : public QObject
{
public:
    // The window is the parent, so the keeper lives as long as the window and m_window cannot
    // dangle. `keep` is called without a test and must not be empty.
    GeometryKeeper(QQuickWindow *window, std::function<void(const QRect &)> keep)
        : QObject(window), m_window(window), m_keep(std::move(keep))
    {
        window->installEventFilter(this);
        // Covers a quit that sends the window no close event.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &GeometryKeeper::keepNow);
    }

    // The filter runs before the window handles the close, while its geometry and visibility are
    // still those the user left.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            keepNow();
        return false;
    }

private:
    // After a close the window is hidden, no longer Windowed, so the later aboutToQuit adds
    // nothing. `keep` can still run more than once, for instance when a close is refused and the
    // window stays open.
    void keepNow()
    {
        if (m_window->visibility() == QWindow::Windowed)
            m_keep(m_window->geometry());
    }

    QQuickWindow *m_window;
    std::function<void(const QRect &)> m_keep;
};

} // namespace

void keepWindowGeometry(QQuickWindow *window, std::function<void(const QRect &)> keep)
{
    // Not leaked: the keeper makes itself a child of the window, which deletes it.
    new GeometryKeeper(window, std::move(keep));
}

void setUpPhoneWindow(QQuickWindow *window, Platform platform)
{
    window->setTitle(u"Suvarkin"_s);
    if (isPhone(platform)) {
        window->showFullScreen();
    } else {
        window->resize(400, 760);
        window->show();
    }
}

void bringToFront(QQuickWindow *window)
{
    // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    // raise() changes only the stacking order; the keyboard focus has to be asked for separately,
    // and the platform may refuse it.
    window->requestActivate();
}

namespace {

// Plain Qt Quick Controls only, so the report shows even when the
// application's own QML module is what failed.
constexpr auto kStartFailureQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    id: root
    required property string message
    title: "Suvarkin"
    width: 440
    height: Math.min(480, content.implicitHeight + 48)
    minimumWidth: 320
    minimumHeight: 160
    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            objectName: "startFailureTitle"
            text: "Suvarkin 无法启动"
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            Layout.fillWidth: true
        }
        Label {
            objectName: "startFailureMessage"
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Button {
            objectName: "startFailureClose"
            text: "确定"
            Accessible.name: "确定"
            focus: true
            Layout.alignment: Qt.AlignRight
            onClicked: root.close()
            Keys.onReturnPressed: root.close()
            Keys.onEscapePressed: root.close()
        }
    }
}
)";

} // namespace

// `engine` must outlive the returned window. Null means that the QML did not load or its root is
// not a window.
std::unique_ptr<QQuickWindow> makeStartFailureWindow(QQmlEngine *engine, const QString &message)
{
    QQmlComponent component(engine);
    component.setData(QByteArray(kStartFailureQml), QUrl(u"qrc:/startfailure/StartFailure.qml"_s));
    if (!component.isReady()) {
        qCWarning(lcStartup).noquote() << component.errorString();
        return nullptr;
    }
    // `message` is a required property, so it has to be given at creation; without it no object
    // would be made.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{u"message"_s, message}}));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window)
        return nullptr;
    // The same object passes to a pointer of the window's type. Without the release both pointers
    // would delete it.
    object.release();
    return std::unique_ptr<QQuickWindow>(window);
}

void printStartFailure(const QString &message)
{
    // Written with stdio, so logging rules cannot hide the line.
    std::fprintf(stderr, "suvarkin: %s\n", qUtf8Printable(message));
    std::fflush(stderr);
}

bool mayHaveDisplay(Platform platform, const QProcessEnvironment &environment)
{
    if (platform != Platform::Linux)
        return true;
    // Drops the plugin's parameters: "eglfs:name=value" is compared as "eglfs".
    const QString named = environment.value(u"QT_QPA_PLATFORM"_s).section(u':', 0, 0);
    const bool x11 = !environment.value(u"DISPLAY"_s).isEmpty();
    const bool wayland = !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty();
    if (named.isEmpty())
        return x11 || wayland;
    if (named == u"xcb")
        return x11;
    // The prefix also covers variants such as "wayland-egl".
    if (named.startsWith(u"wayland"))
        return wayland;
    return true; // offscreen, eglfs...: no display to look for
}

void reportStartFailure(const QString &message)
{
    // Printed first, since the next call blocks until the window is closed.
    printStartFailure(message);
    showStartFailure(message);
}

void showStartFailure(const QString &message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return; // nobody would see a window
    // Declared before the window, so it is destroyed after it.
    QQmlEngine engine;
    const auto window = makeStartFailureWindow(&engine, message);
    if (!window)
        return;
    // Hiding the window is what ends exec() below, so this must be connected before the window can
    // be closed. The change to visible on show() is ignored.
    QObject::connect(window.get(), &QWindow::visibleChanged, qApp, [](bool visible) {
        if (!visible)
            QCoreApplication::quit();
    });
    window->show();
    window->raise();
    QGuiApplication::exec();
}
