// The drawer's web links: each opens its address built from the settings,
// every press launches again, and a failed launch only writes a line. An
// entry's link opens only a web page.
#include "app/notices/links.h"
#include "app/notices/notices_config.h"
#include "app/shell/toaster.h"
#include "data/app_settings.h"
#include "log_capture.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Swaps the launcher behind Links for a lambda that records each URL, so presses can be checked
// without opening a browser. The addresses come from host settings handed over once through
// setWebAddresses, and each press calls a method of Links by its name. One case compares the
// recorded URLs, the captured log lines and the toast after success and after failure; the other
// checks which schemes reach the launcher at all.
class TstLinks : public QObject
{
    Q_OBJECT

private:
    LogCapture m_net{"suvarkin.net"};

private Q_SLOTS:
    void initTestCase()
    {
        m_net.start();
        AppSettings settings;
        settings.updateHost = u"update.tanvira.example"_s;
        settings.tanviraHost = u"www.tanvira.example"_s;
        settings.kolveraHost = u"www.kolvera.example"_s;
        setWebAddresses(WebAddresses::fromSettings(settings));
    }
    // The test lambdas capture locals by reference, so none may stay installed once its row has
    // ended.
    void cleanup() { Links::setLauncher({}); }
    void cleanupTestCase() { m_net.stop(); }
    void init() { m_net.clear(); }

    void launches_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        // The settings hold bare hosts, so the scheme is part of what each row checks: https for
        // the first two, plain http for the last.
        QTest::newRow("程序下载") << u"launchdownurl"_s << u"https://www.tanvira.example/cidian"_s;
        QTest::newRow(" Tanvira") << u"launchtnvurl"_s << u"https://www.tanvira.example/"_s;
        QTest::newRow(" Kolvera") << u"launchkvrurl"_s << u"http://www.kolvera.example/"_s;
    }

    void launches()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QStringList opened;
        bool succeeds = true;
        Links::setLauncher([&](const QUrl &url) {
            opened.append(url.toString());
            return succeeds;
        });
        Links links;
        const auto press = [&] {
            QVERIFY(QMetaObject::invokeMethod(&links, link.toLatin1().constData()));
        };

        // The toaster is shared by the whole process; a toast left by an earlier row would break
        // the isShowing check below.
        Toaster::instance()->dismiss();
        press();
        press(); // nothing blocks a second launch
        QCOMPARE(opened, QStringList({address, address}));
        QCOMPARE(m_net.lines(), QStringList());
        QVERIFY(!Toaster::instance()->isShowing());

        // The installed launcher reads this variable by reference, so the next press fails without
        // a new launcher being set.
        succeeds = false;
        press();
        QCOMPARE(m_net.lines(), QStringList{u"无法访问 "_s + address});
        // Without a browser the student sees why nothing opened.
        QVERIFY(Toaster::instance()->isShowing());
        QVERIFY(Toaster::instance()->message().startsWith(u"无法访问 "_s + address));
    }

    void entryLinksOpenWebPagesOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << u"http://example.org/deva"_s << true;
        QTest::newRow("https") << u"https://example.org/?q=deva"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("a program's scheme") << u"steam://run/1"_s << false;
        // A bare word parses as a relative URL with an empty scheme, and is refused like a foreign
        // scheme.
        QTest::newRow("no scheme") << u"deva"_s << false;
    }

    void entryLinksOpenWebPagesOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QStringList opened;
        Links::setLauncher([&](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        Links::openWebPage(QUrl(address));
        // The launcher records before it returns, so an empty list means that openWebPage refused
        // the address without calling it.
        QCOMPARE(opened, opens ? QStringList{address} : QStringList());
    }
};

QTEST_MAIN(TstLinks)
#include "tst_links.moc"
