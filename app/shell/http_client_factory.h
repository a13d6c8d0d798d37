// The process-wide HTTP client factory: every HTTP client the process makes
// (the update check) comes from here, with Qt's standard certificate
// validation. Also serves as the QML engine's network access factory.
#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QNetworkAccessManager;
class QObject;

class MyHttpOverrides : public QQmlNetworkAccessManagerFactory
{
public:
    static void install(MyHttpOverrides *factory);
    static MyHttpOverrides *instance();

    // A new client each time; the caller owns it through `parent`.
    QNetworkAccessManager *createHttpClient(QObject *parent) const;
    QNetworkAccessManager *create(QObject *parent) override { return createHttpClient(parent); }
};
