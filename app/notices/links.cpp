/*
 * Sends addresses to one replaceable launcher. The fixed pages read webAddresses() at the moment
 * of the call, while an entry's link must first pass the scheme test; a launcher that returns
 * false leads to the log line and the toast.
 */
#include "app/notices/links.h"

#include "app/notices/notices_config.h"
#include "app/shell/toaster.h"
#include "logging.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace {

bool openInBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// Returns a reference to the one static launcher, so setLauncher() can assign through it.
Links::Launcher &launcher()
{
    static Links::Launcher current = openInBrowser;
    return current;
}

} // namespace

Links::Links(QObject *parent) : QObject(parent) {}

void Links::setLauncher(Launcher newLauncher)
{
    launcher() = newLauncher ? std::move(newLauncher) : Launcher(openInBrowser);
}

void Links::launchdownurl()
{
    launchInBrowser(webAddresses().download);
}

void Links::launchtnvurl()
{
    launchInBrowser(webAddresses().tanvira);
}

void Links::launchkvrurl()
{
    launchInBrowser(webAddresses().kolvera);
}

void Links::openWebPage(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    // An address without a scheme, such as a relative link, is refused here too.
    if (scheme != u"http" && scheme != u"https") {
        qCDebug(lcNet).noquote() << "not a web address, not opened:" << address.toString();
        return;
    }
    launchInBrowser(address);
}

void Links::launchInBrowser(const QUrl &address)
{
    if (launcher()(address))
        return;
    // Without a browser nothing would happen at all: the student is told.
    const QString message = tr("无法访问 ") + address.toString();
    qCWarning(lcNet).noquote() << message;
    Toaster::instance()->showToast(message + tr("（没有可以打开网页的程序）"));
}
