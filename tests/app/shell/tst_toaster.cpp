// The window's toast: shown at once, replaced by the next one, gone after
// its duration.
#include "app/shell/toaster.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TstToaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A worker's report reaches the toast on the UI thread, even when the
    // worker is the first to ask for the toaster (before any test makes it).
    void initTestCase()
    {
        std::thread worker([] { Toaster::post(u"无法写入"_s); });
        worker.join();
        Toaster *toaster = Toaster::instance();
        QCOMPARE(toaster->thread(), QCoreApplication::instance()->thread());
        QTRY_COMPARE(toaster->message(), u"无法写入"_s);
        QVERIFY(toaster->isShowing());
        // Its timer came along to this thread: the toast goes by itself.
        toaster->setDuration(20ms);
        toaster->showToast(u"again"_s);
        QTRY_VERIFY(!toaster->isShowing());
    }

    void init() { Toaster::instance()->setDuration(Toaster::kDuration); }
    void cleanup() { Toaster::instance()->dismiss(); }

    void showsTheMessageAtOnce()
    {
        Toaster *toaster = Toaster::instance();
        QSignalSpy changed(toaster, &Toaster::toastChanged);
        toaster->showToast(u"新版本"_s);
        QVERIFY(toaster->isShowing());
        QCOMPARE(toaster->message(), u"新版本"_s);
        QCOMPARE(changed.count(), 1);
    }

    void replacesTheVisibleToast()
    {
        Toaster *toaster = Toaster::instance();
        QSignalSpy changed(toaster, &Toaster::toastChanged);
        toaster->showToast(u"one"_s);
        const int first = toaster->serial();
        toaster->showToast(u"one"_s);
        QVERIFY(toaster->serial() > first); // the same text shown again is a new toast
        toaster->showToast(u"two"_s);
        QCOMPARE(toaster->message(), u"two"_s);
        QVERIFY(toaster->isShowing());
        QCOMPARE(changed.count(), 3);
    }

    // Whoever sends it, a toast is bounded and keeps no direction controls.
    void boundsWhatItShows_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short text as it is") << u"今晚 维护\n明天恢复"_s << u"今晚 维护\n明天恢复"_s;
        QTest::newRow("right-to-left override dropped")
            << u"访问 \u202Egro.elpmaxe 网站"_s << u"访问 gro.elpmaxe 网站"_s;
        QTest::newRow("isolates and marks dropped")
            << u"a\u2066b\u2069c\u200Fd\u061Ce"_s << u"abcde"_s;
        QTest::newRow("10,000 characters")
            << QString(10000, u'长') << QString(Toaster::kMaxChars, u'长') + u"…"_s;
        QTest::newRow("a surrogate pair is not split")
            << QString(Toaster::kMaxChars - 1, u'x') + u"\U0001F600\U0001F600"_s
            << QString(Toaster::kMaxChars - 1, u'x') + u"\U0001F600…"_s;
        QTest::newRow("100 lines")
            << u"line\n"_s.repeated(100) << u"line\n"_s.repeated(Toaster::kMaxLines - 1) + u"line…"_s;
    }
    void boundsWhatItShows()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Toaster::instance()->showToast(message);
        QCOMPARE(Toaster::instance()->message(), shown);
    }

    void goesAwayByItself()
    {
        Toaster *toaster = Toaster::instance();
        toaster->setDuration(20ms);
        toaster->showToast(u"short"_s);
        QVERIFY(toaster->isShowing());
        QTRY_VERIFY(!toaster->isShowing());
        QCOMPARE(toaster->message(), u"short"_s); // kept for the view's exit
    }

    void replacementRestartsTheClock()
    {
        Toaster *toaster = Toaster::instance();
        toaster->setDuration(150ms);
        QElapsedTimer clock;
        clock.start();
        toaster->showToast(u"first"_s);
        QTimer::singleShot(100ms, toaster, [toaster] { toaster->showToast(u"second"_s); });
        QTRY_VERIFY(!toaster->isShowing());
        QCOMPARE(toaster->message(), u"second"_s);
        QVERIFY2(clock.elapsed() >= 250, "the second toast got its own full duration");
    }
};

QTEST_MAIN(TstToaster)
#include "tst_toaster.moc"
