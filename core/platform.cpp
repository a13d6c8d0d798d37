#include "platform.h"

using namespace Qt::StringLiterals;

Platform currentPlatform()
{
#if defined(Q_OS_ANDROID)
    return Platform::Android;
#elif defined(Q_OS_IOS)
    return Platform::IOS;
#elif defined(Q_OS_WIN)
    return Platform::Windows;
#elif defined(Q_OS_MACOS)
    return Platform::MacOS;
#elif defined(Q_OS_LINUX)
    return Platform::Linux;
#else
    return Platform::Other;
#endif
}

bool isDesktop(Platform p)
{
    return p == Platform::Windows || p == Platform::Linux || p == Platform::MacOS;
}

bool isPhone(Platform p)
{
    return p == Platform::Android || p == Platform::IOS;
}

QString platformName(Platform p)
{
    switch (p) {
    case Platform::Windows:
        return u"windows"_s;
    case Platform::Linux:
        return u"linux"_s;
    case Platform::MacOS:
        return u"macos"_s;
    case Platform::Android:
        return u"android"_s;
    case Platform::IOS:
        return u"ios"_s;
    case Platform::Other:
        break;
    }
    return u"other"_s;
}
