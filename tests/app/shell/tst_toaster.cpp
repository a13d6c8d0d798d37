// The window's toast: shown at once, replaced by the next one, gone after
// its duration.
#include "shell/toaster.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TstToaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
