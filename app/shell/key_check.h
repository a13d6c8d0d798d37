// The start-up check that the settings' field key and IV fit the bundled
// dictionary databases. A wrong but well-formed key would otherwise make
// every lookup blank without a word: the check tells the user once.
#pragma once

#include <QString>

class DataLayer;
class QQuickWindow;

// What the user is told when no stored field decrypts.
QString keyMismatchMessage();

// Asks `layer` (on its worker thread) whether the key fits; when it does
// not, shows keyMismatchMessage() as a toast and logs a warning.
void checkFieldKey(DataLayer &layer);

// Runs checkFieldKey once `window` has shown its first frame, so the check
// never delays the first screen.
void checkFieldKeyAfterFirstFrame(QQuickWindow *window, DataLayer &layer);
