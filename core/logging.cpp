#include "logging.h"

// The least severe level a category prints unless QT_LOGGING_RULES says
// otherwise: a normal start of a release build prints nothing.
#ifdef QT_NO_DEBUG
#define SUVARKIN_LOG_LEVEL QtInfoMsg
#else
#define SUVARKIN_LOG_LEVEL QtDebugMsg
#endif

Q_LOGGING_CATEGORY(lcDb, "suvarkin.db", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcConfig, "suvarkin.config", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcStartup, "suvarkin.startup", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcNet, "suvarkin.net", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcText, "suvarkin.text", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcAnalysis, "suvarkin.analysis", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcHtml, "suvarkin.html", SUVARKIN_LOG_LEVEL)
Q_LOGGING_CATEGORY(lcUser, "suvarkin.user", SUVARKIN_LOG_LEVEL)
