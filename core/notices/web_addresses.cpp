#include "notices/web_addresses.h"

#include "data/app_settings.h"

using namespace Qt::StringLiterals;

namespace {

QUrl address(const QString &scheme, const QString &host, const QString &path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPath(path);
    return url;
}

} // namespace

WebAddresses WebAddresses::fromSettings(const AppSettings &settings)
{
    return {
        address(u"https"_s, settings.updateHost, u"/sanskrit.json"_s),
        address(u"https"_s, settings.tanviraHost, u"/cidian"_s),
        address(u"https"_s, settings.tanviraHost, u"/"_s),
        address(u"http"_s, settings.kolveraHost, u"/"_s),
    };
}
