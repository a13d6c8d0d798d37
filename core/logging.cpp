#include "logging.h"

Q_LOGGING_CATEGORY(lcDb, "suvarkin.db")
Q_LOGGING_CATEGORY(lcConfig, "suvarkin.config")
Q_LOGGING_CATEGORY(lcStartup, "suvarkin.startup")
Q_LOGGING_CATEGORY(lcNet, "suvarkin.net")
Q_LOGGING_CATEGORY(lcText, "suvarkin.text")
Q_LOGGING_CATEGORY(lcAnalysis, "suvarkin.analysis")
Q_LOGGING_CATEGORY(lcUser, "suvarkin.user")
