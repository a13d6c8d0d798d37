// Platform identification and the two independent tests made on it: whether
// the home screen is the desktop layout, and whether databases live in the
// phone's documents directory.
#pragma once

#include <QObject>
#include <QString>

// A namespace with meta-object data, so that screens and tests name the
// platform by its enum (the app registers it with QML as Platform).
namespace Device {
Q_NAMESPACE
enum class Platform { Windows, Linux, MacOS, Android, IOS, Other };
Q_ENUM_NS(Platform)
} // namespace Device
using Device::Platform;

// A namespace with meta-object data, so the screens can name the layouts
// (the app registers it with QML as FormFactor).
namespace Layout {
Q_NAMESPACE
// Which of the two layouts a screen is laid out for.
enum class FormFactor { Desktop, Phone };
Q_ENUM_NS(FormFactor)
} // namespace Layout
using Layout::FormFactor;

Platform currentPlatform();
bool isMobile(Platform p); // every platform but Windows, Linux and macOS
bool isPhone(Platform p);  // Android, iOS
