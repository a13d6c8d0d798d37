// The three web pages the drawer opens in the user's browser, and the web
// links of entries. Each launch returns at once; a page that cannot be
// opened (no browser) says so in a toast and a line in suvarkin.net.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Links : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Opens an address outside the application; false when it could not.
    using Launcher = std::function<bool(const QUrl &)>;

    explicit Links(QObject *parent = nullptr);

    Q_INVOKABLE void launchdownurl(); // Tanvira's download page
    Q_INVOKABLE void launchtnvurl();  // Tanvira's home page
    Q_INVOKABLE void launchkvrurl();  // Kolvera's home page

    // An http or https address (a link tapped in an entry); any other
    // scheme is refused with a debug line, so an entry never starts a
    // program or opens a file.
    static void openWebPage(const QUrl &address);

    // The platform's URL launcher (QDesktopServices) unless tests replace it;
    // an empty launcher restores the platform's.
    static void setLauncher(Launcher launcher);

private:
    static void launchInBrowser(const QUrl &address);
};
