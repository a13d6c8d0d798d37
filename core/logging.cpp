#include "logging.h"
#include "logging_level.h"

Q_LOGGING_CATEGORY(lcDb, "suvarkin.db", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcConfig, "suvarkin.config", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcStartup, "suvarkin.startup", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcNet, "suvarkin.net", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcText, "suvarkin.text", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcAnalysis, "suvarkin.analysis", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcUser, "suvarkin.user", kSuvarkinLogLevel)
Q_LOGGING_CATEGORY(lcDictionaries, "suvarkin.dictionaries", kSuvarkinLogLevel)
