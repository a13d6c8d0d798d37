// Logging categories, one per area. Lines in these categories never carry the
// field key or IV.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)      // suvarkin.db: asset copies, opens, queries
Q_DECLARE_LOGGING_CATEGORY(lcConfig)  // suvarkin.config: settings file
Q_DECLARE_LOGGING_CATEGORY(lcStartup) // suvarkin.startup: start sequence
Q_DECLARE_LOGGING_CATEGORY(lcNet)     // suvarkin.net: update check, links
Q_DECLARE_LOGGING_CATEGORY(lcText)    // suvarkin.text: transliteration, entry text
Q_DECLARE_LOGGING_CATEGORY(lcAnalysis) // suvarkin.analysis: grammar analysis screens
Q_DECLARE_LOGGING_CATEGORY(lcUser)     // suvarkin.user: the user store (never its contents)
Q_DECLARE_LOGGING_CATEGORY(lcDictionaries) // suvarkin.dictionaries: the student's own dictionaries
