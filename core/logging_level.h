// The least severe level the application's logging categories print unless
// QT_LOGGING_RULES says otherwise ("suvarkin.*.debug=true" shows everything):
// info in a release build, so a normal start prints nothing, and debug in a
// debug build.
#pragma once

#include <QtGlobal>

#ifdef QT_NO_DEBUG
inline constexpr QtMsgType kSuvarkinLogLevel = QtInfoMsg;
#else
inline constexpr QtMsgType kSuvarkinLogLevel = QtDebugMsg;
#endif
