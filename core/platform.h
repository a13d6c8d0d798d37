// Platform identification and the two independent tests made on it: whether
// the home screen is the desktop layout, and whether databases live in the
// phone's documents directory.
#pragma once

#include <QString>

enum class Platform { Windows, Linux, MacOS, Android, IOS, Other };

Platform currentPlatform();
bool isDesktop(Platform p); // Windows, Linux, macOS
bool isPhone(Platform p);   // Android, iOS
QString platformName(Platform p);
