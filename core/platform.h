// Platform identification and the two independent tests made on it: whether
// the home screen is the desktop layout, and whether databases live in the
// phone's documents directory.
#pragma once

#include <QString>

enum class Platform { Windows, Linux, MacOS, Android, IOS, Other };

// Which of the two layouts a screen is laid out for.
enum class FormFactor { Desktop, Phone };

Platform currentPlatform();
bool isMobie(Platform p); // every platform but Windows, Linux and macOS
bool isPhone(Platform p); // Android, iOS
