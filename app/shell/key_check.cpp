/*
 * Asks the data layer whether the configured key opens the dictionary fields and turns a negative
 * answer into a log warning and a toast; the answer arrives through a future, so the caller goes
 * on at once.
 */
#include "app/shell/key_check.h"

#include "app/shell/first_frame.h"
#include "app/shell/future_watch.h"
#include "app/shell/toaster.h"
#include "data/data_layer.h"
#include "logging.h"

#include <QCoreApplication>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

QString keyMismatchMessage()
{
    return QCoreApplication::translate(
        "KeyCheck",
        "设置文件中的字段密钥 (cipher/fieldKey) 或初始向量 (cipher/fieldIv) "
        "与词典数据库不符，词条无法解密，查词不会有结果。请使用与数据库一致的设置文件。");
}

void checkFieldKey(DataLayer &layer)
{
    // A check that fails to run proves nothing about the key, so it leaves a debug line and no
    // toast.
    watchFuture(
        QCoreApplication::instance(), layer.fieldKeyMatches(),
        [](bool matches) {
            if (matches)
                return;
            qCWarning(lcConfig) << "the settings' field key or IV does not match the "
                                   "dictionary databases: no stored field decrypts";
            Toaster::instance()->showToast(keyMismatchMessage());
        },
        [](const char *reason) { qCDebug(lcConfig) << "key check failed:" << reason; });
}

void checkFieldKeyAfterFirstFrame(QQuickWindow *window, DataLayer &layer)
{
    // `layer` is captured by reference and must still exist when the first frame comes.
    afterFirstFrame(window, [&layer] { checkFieldKey(layer); });
}
