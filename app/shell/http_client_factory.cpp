#include "app/shell/http_client_factory.h"

#include <QNetworkAccessManager>

namespace {
MyHttpOverrides *g_factory = nullptr;
}

void MyHttpOverrides::install(MyHttpOverrides *factory)
{
    g_factory = factory;
}

MyHttpOverrides *MyHttpOverrides::instance()
{
    return g_factory;
}

QNetworkAccessManager *MyHttpOverrides::createHttpClient(QObject *parent) const
{
    auto *client = new QNetworkAccessManager(parent);
    // Redirects only within HTTPS; certificates are validated the standard way.
    client->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return client;
}
