#include "app/notices/update_notice.h"

#include "app/notices/notices_config.h"
#include "app/notices/update_check.h"
#include "app/shell/toaster.h"

#include <QCoreApplication>
#include <QFutureWatcher>

namespace {
UpdateCheck *g_check = nullptr;
}

UpdateNotice::UpdateNotice(QObject *parent) : QObject(parent) {}

void UpdateNotice::start()
{
    // Once per process, whichever engine or home screen asks.
    if (g_check)
        return;
    const WebAddresses &addresses = webAddresses();
    g_check = new UpdateCheck(addresses.update, addresses.download, QCoreApplication::instance());
    // A watcher rather than a continuation: it goes with the check, so an
    // answer still pending when the application ends reaches no one.
    auto *watcher = new QFutureWatcher<std::optional<QString>>(g_check);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher] {
        if (watcher->future().resultCount() > 0) {
            if (const std::optional<QString> text = watcher->result())
                Toaster::instance()->showToast(*text);
        }
        watcher->deleteLater();
    });
    watcher->setFuture(g_check->fetchAnnouncement());
}

UpdateCheck *UpdateNotice::current()
{
    return g_check;
}
