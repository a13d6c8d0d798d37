#include "notices/update_notice.h"

#include "notices/notices_config.h"
#include "notices/update_check.h"
#include "shell/toaster.h"

#include <QCoreApplication>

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
    g_check->fetchAlbum().then(g_check, [](const std::optional<QString> &text) {
        if (text)
            Toaster::instance()->showToast(*text);
    });
}

UpdateCheck *UpdateNotice::current()
{
    return g_check;
}
