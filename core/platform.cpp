#include "platform.h"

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

bool isMobile(Platform p)
{
    return !(p == Platform::Windows || p == Platform::Linux || p == Platform::MacOS);
}

bool isPhone(Platform p)
{
    return p == Platform::Android || p == Platform::IOS;
}
