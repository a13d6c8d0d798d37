// The start-up check of the settings' key and IV against the dictionary
// databases: a wrong but well-formed key is named once, in a toast.
#include "app/shell/key_check.h"
#include "app/shell/toaster.h"
#include "data/data_layer.h"
#include "fixtures.h"
#include "lookup_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The IV is the same for each layer, so the key alone decides whether the databases can be read.
// The key must be one FieldCipher::create accepts, as its result is dereferenced at once.
std::unique_ptr<DataLayer> layerWith(const QString &key, const QString &assetRoot,
                                     const QString &databaseDir)
{
    DataLayer::Options options;
    options.assetRoot = assetRoot;
    options.databaseDir = databaseDir;
    return std::make_unique<DataLayer>(*FieldCipher::create(key, u"Wembril Oska 9Lf"_s), options);
}

} // namespace

// matches() asks the data layer for its verdict directly; the two tests after it go through
// checkFieldKey() and watch the shared toaster.
class TestKeyCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir assets;     // both dictionary databases
    QTemporaryDir mainOnly;   // the second database missing
    QTemporaryDir damaged;    // every headword of the main database damaged
    QTemporaryDir nothing;    // no databases at all

private Q_SLOTS:
    void initTestCase()
    {
        LookupFixtures::writeAssets(assets.path());
        LookupFixtures::writeAssets(mainOnly.path(), false);
        LookupFixtures::writeAssets(damaged.path());
        // With no WHERE the update hits every row, while the second database stays readable and
        // can still vouch for the right key.
        Fixtures::execSql(damaged.filePath(u"assets/esk.o"_s),
                          u"UPDATE dicts SET name = 'AAAAAAAAAAAAAAAAAAAAAA=='"_s);
    }
    // The toaster outlives each test, so a toast left by the wrong key would fail
    // rightKeyShowsNothing().
    void cleanup() { Toaster::instance()->dismiss(); }

    void matches_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("matches");
        const QString right = u"Qx Rilvendo Tupa"_s;
        // Differs from the right key in its last letter only: the length is the same, so it still
        // makes a cipher.
        const QString wrong = u"Qx Rilvendo Tupo"_s;
        QTest::newRow("the key of the databases") << right << assets.path() << true;
        QTest::newRow("a wrong key") << wrong << assets.path() << false;
        QTest::newRow("a wrong key, one database missing") << wrong << mainOnly.path() << false;
        QTest::newRow("the right key, one database damaged") << right << damaged.path() << true;
        // True means that no mismatch was found, not that the key was confirmed.
        QTest::newRow("no databases: nothing to tell") << wrong << nothing.path() << true;
    }
    void matches()
    {
        QFETCH(QString, key);
        QFETCH(QString, root);
        QFETCH(bool, matches);
        // Declared before the layer, so the directory is removed only after the layer is gone.
        QTemporaryDir copies;
        auto layer = layerWith(key, root, copies.path());
        QFuture<bool> answer = layer->fieldKeyMatches();
        answer.waitForFinished();
        QCOMPARE(answer.result(), matches);
    }

    void wrongKeyIsToldOnce()
    {
        QTemporaryDir copies;
        auto layer = layerWith(u"Qx Rilvendo Tupo"_s, assets.path(), copies.path());
        // Has to come before the check; the test also fails if this warning is never logged.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"field key or IV does not match"_s));
        checkFieldKey(*layer);
        QTRY_VERIFY(Toaster::instance()->isShowing());
        QCOMPARE(Toaster::instance()->message(), keyMismatchMessage());
        QVERIFY(keyMismatchMessage().contains(u"fieldKey"_s));
    }

    void rightKeyShowsNothing()
    {
        QTemporaryDir copies;
        auto layer = layerWith(u"Qx Rilvendo Tupa"_s, assets.path(), copies.path());
        checkFieldKey(*layer);
        // A toast that stays away cannot be waited for, so an empty job queued behind the check
        // marks its end. The event rounds below then deliver what was posted back to this thread.
        QFuture<int> done = layer->worker().run([] { return 0; }); // after the check
        done.waitForFinished();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!Toaster::instance()->isShowing());
    }
};

QTEST_MAIN(TestKeyCheck)
#include "tst_key_check.moc"
