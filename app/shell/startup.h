// The pieces of the start sequence that can be checked on their own: reading
// the command line into the run's options, and setting up the window for the
// chosen home screen.
#pragma once

#include "data/app_settings.h"
#include "platform.h"
#include "shell/app_shell.h"

#include <QString>
#include <QStringList>
#include <optional>

class QQuickWindow;

struct StartOptions
{
    FormFactor home = FormFactor::Desktop;
    QString configPath; // settings file; the embedded copy unless overridden
};

// The home screen follows the platform (desktops get the desktop layout,
// every other platform the phone layout) unless --form-factor says
// otherwise; the settings come from --config, else $SUVARKIN_CONFIG, else
// the embedded copy. Returns nothing and sets `error` on a bad value.
// `arguments` are the application's arguments without the program name.
std::optional<StartOptions> parseStartOptions(const QStringList &arguments, Platform platform,
                                              const QString &configEnv, QString *error);

// The command-line help text.
QString startOptionsHelp();

// Names the installed desktop entry (so the window is matched to its menu
// entry) and takes the window icon from the installed icon theme.
void setUpDesktopIdentity();

// Desktop: minimum and initial size 800 × 640, centred on its screen,
// titled "Suvarkin", and only then shown.
void setUpDesktopWindow(QQuickWindow *window);

// Phone layout: full screen on a phone; a phone-sized window elsewhere
// (a desktop asked for the phone layout, or a Linux phone).
void setUpPhoneWindow(QQuickWindow *window, Platform platform);
