// The pieces of the start sequence that can be checked on their own: reading
// the command line into the run's options, and setting up the window for the
// chosen home screen.
#pragma once

#include "app/lookup/search_request.h"
#include "app/shell/app_shell.h"
#include "data/app_settings.h"
#include "platform.h"

#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickWindow;

// What the command line asks of this run: help and version are answered
// without starting the user interface.
enum class StartAction { Run, ShowHelp, ShowVersion };

struct StartOptions
{
    StartAction action = StartAction::Run;
    FormFactor home = FormFactor::Desktop;
    QString configPath; // settings file; the embedded copy unless overridden
    // `suvarkin WORD` or --search=WORD, with --iast and --dict: the window
    // opens with this search run.
    std::optional<SearchRequest> search;
};

// The home screen follows the platform (desktops get the desktop layout,
// every other platform the phone layout) unless --form-factor says
// otherwise; the settings come from --config, else $SUVARKIN_CONFIG, else
// the embedded copy. Words after the options (or --search) are the search
// to run at once, in the mode of --iast and the dictionary of --dict.
// Returns nothing and sets `error` on a bad value.
// `arguments` are the process's arguments without the program name, read
// before any application object exists, so that --help, --version and a
// wrong option need no display. Qt's own GUI options (-platform, -style...)
// are accepted and left to the GUI application.
std::optional<StartOptions> parseStartOptions(const QStringList &arguments, Platform platform,
                                              const QString &configEnv, QString *error);

// The command-line help text and the version line.
QString startOptionsHelp();
QString startVersionText();

// Whether this run should draw with Qt's software scene graph although the
// platform's default is OpenGL: on Linux with no graphics device that
// renders (no DRM render node "renderD*" in `driDir`, /dev/dri on a running
// system), OpenGL would be Mesa's software rasteriser, which takes about
// twice the software scene graph's start time and memory. A backend named
// in QT_QUICK_BACKEND or QSG_RHI_BACKEND (`environment`) is always kept, and
// other platforms keep their default.
bool prefersSoftwareSceneGraph(Platform platform, const QProcessEnvironment &environment,
                               const QString &driDir);

// Names the installed desktop entry, so the window is matched to its menu
// entry; before the window is made.
void setUpDesktopIdentity();

// Takes the windows' icon from the installed icon theme. The look-up walks
// the theme's folders (some 9 ms), so the start makes it after the first
// frame, which does not show the icon.
void setUpWindowIcon();

// Desktop: minimum and initial size 800 × 640, centred on its screen,
// titled "Suvarkin", and only then shown. A `saved` geometry from the last
// run is taken instead when it is at least that large and lies mostly on a
// screen that is still there (windowPlacement).
void setUpDesktopWindow(QQuickWindow *window, const QRect &saved = {});

// Hands the desktop window's geometry to `keep` for the next start as the
// window closes (before it is hidden) and when the program quits with the
// window still up; a maximised or full-screen window is not kept.
void keepWindowGeometry(QQuickWindow *window, std::function<void(const QRect &)> keep);

// Where the desktop window goes: `saved` when it is at least `minimum` and
// at least a quarter of it lies on one of `screens` (available areas);
// otherwise `minimum` centred on `primary`, its title bar kept in view.
QRect windowPlacement(const QRect &saved, const QSize &minimum, const QList<QRect> &screens,
                      const QRect &primary);

// Phone layout: full screen on a phone; a phone-sized window elsewhere
// (a desktop asked for the phone layout, or a Linux phone).
void setUpPhoneWindow(QQuickWindow *window, Platform platform);

// A later launch asked for the window: shown again if it was minimised or
// hidden, raised and given the keyboard.
void bringToFront(QQuickWindow *window);

// Tells the person starting the app why it cannot start: on standard error
// and, when the platform shows windows (a start from the desktop menu has no
// terminal), in a small window as well. Returns once that window is closed.
// Needs the GUI application.
void reportStartFailure(const QString &message);
// Its two halves: the line on standard error (no GUI needed), and the window
// (needs the GUI application; nothing where no window would be seen).
void printStartFailure(const QString &message);
void showStartFailure(const QString &message);

// Whether a GUI application could find a display to connect to. On Linux
// Qt gives up (aborts) when the platform it picks has none: xcb needs
// $DISPLAY, Wayland $WAYLAND_DISPLAY; without QT_QPA_PLATFORM either will do.
bool mayHaveDisplay(Platform platform, const QProcessEnvironment &environment);

// The window of that report, made but not shown (tests look at it).
std::unique_ptr<QQuickWindow> makeStartFailureWindow(QQmlEngine *engine, const QString &message);
