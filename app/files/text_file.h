// Saving a screen's text (an analysis document, a conversion) to a file the
// user chose, as UTF-8, off the UI thread: written to a temporary file that
// replaces the target only when complete.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class DbWorker;
class QObject;

// The thread that reads folders and writes the files the user chose.
DbWorker &fileWorker();

// Calls `done(ok, message)` on `context`'s thread: the message says where
// the text went, or why it could not be saved. A file name without an
// extension gets ".txt".
void saveTextFile(QObject *context, const QUrl &file, const QString &text,
                  std::function<void(bool ok, const QString &message)> done);

// The local path a save goes to ("" for a URL that is not a local file).
QString textFilePath(const QUrl &file);
