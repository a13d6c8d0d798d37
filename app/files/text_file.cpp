/*
 * Writes text to a local file in the background and reports how it went. saveTextFile() settles
 * the path with textFilePath(), queues the write on the single worker that fileWorker() creates on
 * first use, and turns success or failure into a message.
 */
#include "app/files/text_file.h"

#include "app/shell/future_watch.h"
#include "data/db_worker.h"
#include "user/user_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

DbWorker &fileWorker()
{
    // Files are read and written in order on a thread of their own, never on
    // the UI thread and never behind a slow query.
    static DbWorker worker;
    return worker;
}

QString textFilePath(const QUrl &file)
{
    QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    // "report" becomes "report.txt"; "report.v2" counts as having the suffix "v2" and stays as it
    // is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u".txt"_s;
    return path;
}

void saveTextFile(QObject *context, const QUrl &file, const QString &text,
                  std::function<void(bool ok, const QString &message)> done)
{
    const QString path = textFilePath(file);
    if (path.isEmpty()) {
        // Here `done` runs before saveTextFile() returns.
        done(false, QCoreApplication::translate("TextFile", "无法保存：请选择本机上的文件"));
        return;
    }
    const QByteArray bytes = text.toUtf8();
    watchFuture(
        context, fileWorker().run([path, bytes] {
            UserExport::writeFile(path, bytes);
            return true;
        }),
        [done, path](bool) {
            done(true, QCoreApplication::translate("TextFile", "已保存到 %1")
                           .arg(QDir::toNativeSeparators(path)));
        },
        [done](const char *reason) {
            done(false, QCoreApplication::translate("TextFile", "保存失败：%1")
                            .arg(QString::fromUtf8(reason)));
        });
}
