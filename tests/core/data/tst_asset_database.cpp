// Copy-on-first-use and open-once of the bundled databases, through the
// access objects and the worker thread; removal of the database directory.
#include "data/data_error.h"
#include "data/database_location.h"
#include "data/db_helpers.h"
#include "fixtures.h"
#include "data/sanskrit_mixin.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::await;
using Fixtures::entry;

class TestAssetDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir assets; // holds assets/esk.o, assets/fff.o, assets/ges.o

    // A fresh layer over an empty database directory.
    struct Run
    {
        QTemporaryDir dbParent;
        std::unique_ptr<DataLayer> layer;
        explicit Run(const QString &assetRoot, const QString &databaseDir = QString())
        {
            DataLayer::Options options;
            options.assetRoot = assetRoot;
            options.databaseDir =
                databaseDir.isEmpty() ? dbParent.filePath(u"databases"_s) : databaseDir;
            layer = std::make_unique<DataLayer>(Fixtures::cipher(), options);
        }
        template <typename Fn> auto onWorker(Fn fn) { return await(layer->worker().run(fn)); }
    };

private Q_SLOTS:
    void initTestCase()
    {
        QDir(assets.path()).mkpath(u"assets"_s);
        Fixtures::writeDictionary(assets.filePath(u"assets/esk.o"_s),
                                  {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"god"_s)});
        Fixtures::writeDictionary(assets.filePath(u"assets/fff.o"_s),
                                  {entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s),
                                   entry(u"kvr"_s, u"deva"_s, u"deva"_s, u"天"_s)});
        AssetBuilder::GrammarRow row;
        row.syllable = u"a"_s;
        row.cat = u"多音"_s;
        row.word = u"deva"_s;
        row.sex = u"阳"_s;
        row.explain = u"天神"_s;
        row.ge = u"一格"_s;
        row.single = u"devaḥ"_s;
        row.dual = u"devau"_s;
        row.plural = u"devāḥ"_s;
        Fixtures::writeGrammar(assets.filePath(u"assets/ges.o"_s), {row});
    }

    void firstQueryCopiesThenReuses()
    {
        Run run(assets.path());
        SanskritMixin mixin(run.layer.get());
        QCOMPARE(await(mixin.searchword(u"deva"_s, QString())).size(), 1);
        QVERIFY(QFile::exists(run.layer->options().databaseDir + u"/esk.o"_s));
        QCOMPARE(await(mixin.searchiastword(u"deva"_s, QString())).size(), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->main().openCount(); }), 1);
        // The other files are untouched until their first use.
        QVERIFY(!QFile::exists(run.layer->options().databaseDir + u"/fff.o"_s));
    }

    void concurrentFirstRequestsCopyOnce()
    {
        Run run(assets.path());
        SanskritMixin mixin(run.layer.get());
        QList<QFuture<DictList>> futures;
        for (int i = 0; i < 20; ++i) {
            futures << mixin.searchword(u"deva"_s, QString()) << mixin.searchwords(u"de"_s)
                    << mixin.searchiastword_tnv(u"deva"_s);
        }
        for (auto &f : futures)
            QVERIFY(!await(f).isEmpty());
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->second().copyCount(); }), 1);
    }

    void secondDatabaseSharesOneConnection_data()
    {
        QTest::addColumn<bool>("helper2First");
        QTest::newRow("DBHelper2 then DBHelper3") << true;
        QTest::newRow("DBHelper3 then DBHelper2") << false;
    }
    void secondDatabaseSharesOneConnection()
    {
        QFETCH(bool, helper2First);
        Run run(assets.path());
        const auto viaHelper2 = [&] { return await(run.layer->dbHelper2().getWords(u"deva"_s)); };
        const auto viaHelper3 = [&] {
            return await(run.layer->dbHelper3().getIastWord(u"deva"_s));
        };
        if (helper2First) {
            QCOMPARE(viaHelper2().size(), 2);
            QCOMPARE(viaHelper3().size(), 1);
        } else {
            QCOMPARE(viaHelper3().size(), 1);
            QCOMPARE(viaHelper2().size(), 2);
        }
        QCOMPARE(run.onWorker([&] { return run.layer->second().copyCount(); }), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->second().openCount(); }), 1);
        const QStringList connections =
            run.onWorker([] { return QSqlDatabase::connectionNames(); });
        QCOMPARE(connections.size(), 1);
    }

    void existingCopyIsOpenedUnchanged()
    {
        Run run(assets.path());
        // A copy made earlier in the run, with other contents than the asset.
        Fixtures::writeDictionary(run.layer->options().databaseDir + u"/esk.o"_s,
                                  {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"earlier copy"_s)});
        const DictList result = await(run.layer->dbHelper().getWord(u"deva"_s, QString()));
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].desc, u"earlier copy"_s);
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 0);
    }

    void failedCopyIsRetried()
    {
        QTemporaryDir emptyAssets; // no asset yet
        Run run(emptyAssets.path());
        auto first = run.layer->dbHelper().getWord(u"deva"_s, QString());
        QVERIFY_THROWS_EXCEPTION(DataError, await(first));
        QVERIFY(!QFile::exists(run.layer->options().databaseDir + u"/esk.o"_s));

        QDir(emptyAssets.path()).mkpath(u"assets"_s);
        QVERIFY(QFile::copy(assets.filePath(u"assets/esk.o"_s),
                            emptyAssets.filePath(u"assets/esk.o"_s)));
        QCOMPARE(await(run.layer->dbHelper().getWord(u"deva"_s, QString())).size(), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 1);
    }

    void damagedAssetFailsTheQuery()
    {
        QTemporaryDir badAssets;
        QDir(badAssets.path()).mkpath(u"assets"_s);
        QFile f(badAssets.filePath(u"assets/ges.o"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        Run run(badAssets.path());
        SanskritMixin mixin(run.layer.get());
        QVERIFY_THROWS_EXCEPTION(DataError, await(mixin.getGeTable(u"a"_s, u"多音"_s, u"阳"_s)));
        // Still failing on the next request, without a crash or a stale handle.
        QVERIFY_THROWS_EXCEPTION(DataError, await(mixin.getGeTable(u"a"_s, u"多音"_s, u"阳"_s)));
    }

    void emptyPrefixTouchesNoDatabase()
    {
        Run run(assets.path());
        SanskritMixin mixin(run.layer.get());
        QVERIFY(await(mixin.searchwords_head(QString())).isEmpty());
        QVERIFY(await(mixin.searchwords_tnv_head(QString())).isEmpty());
        QVERIFY(await(mixin.searchword_tnv(QString())).isEmpty());
        QVERIFY(await(mixin.searchwords(QString())).isEmpty());
        QVERIFY(!QFileInfo::exists(run.layer->options().databaseDir));
    }

    void removeOldDB_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("first start: no directory") << false;
        QTest::newRow("after a run: copies present") << true;
    }
    void removeOldDB()
    {
        QFETCH(bool, exists);
        QTemporaryDir parent;
        const QString dir = parent.filePath(u"databases"_s);
        if (exists) {
            QDir().mkpath(dir);
            for (const QString &name : {u"esk.o"_s, u"fff.o"_s, u"ges.o"_s}) {
                QFile f(dir + u'/' + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        ::removeOldDB(dir);
        QVERIFY(!QFileInfo::exists(dir));
        QVERIFY(QFileInfo::exists(parent.path()));
    }

    void removeOldDBDoesNotFollowLinks()
    {
        QTemporaryDir parent;
        QTemporaryDir userFolder;
        const QString precious = userFolder.filePath(u"notes.txt"_s);
        QFile f(precious);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        // The directory itself is a link to a user folder.
        const QString linkDir = parent.filePath(u"databases"_s);
        QVERIFY(QFile::link(userFolder.path(), linkDir));
        ::removeOldDB(linkDir);
        QVERIFY(QFile::exists(precious));
        QVERIFY(!QFileInfo(linkDir).isSymLink());

        // A link inside the directory, by a name of the app's and another.
        QDir().mkpath(linkDir);
        QVERIFY(QFile::link(userFolder.path(), linkDir + u"/inner"_s));
        QVERIFY(QFile::link(precious, linkDir + u"/esk.o"_s));
        ::removeOldDB(linkDir);
        QVERIFY(QFile::exists(precious));
        QVERIFY(!QFileInfo(linkDir + u"/esk.o"_s).isSymLink());
        QVERIFY(QFileInfo(linkDir + u"/inner"_s).isSymLink()); // not the app's: kept
    }

    // The app's data folder is a link into the user's files: only the app's
    // own files in the databases folder it reaches are removed, and the
    // folder stays while anything else is in it.
    void removeOldDBTakesOnlyItsOwnFiles()
    {
        QTemporaryDir parent;
        QTemporaryDir userFolder;
        const QString dataLink = parent.filePath(u"Suvarkin"_s);
        QVERIFY(QFile::link(userFolder.path(), dataLink));
        const QString dir = dataLink + u"/databases"_s;
        QVERIFY(QDir().mkpath(dir));
        const QStringList own = {u"esk.o"_s,       u"fff.o"_s,     u"ges.o"_s,
                                 u"esk.o-journal"_s, u"fff.o-wal"_s, u"fff.o-shm"_s,
                                 u"ges.o.Xy12Ab"_s};
        const QStringList foreign = {u"thesis.docx"_s, u"esk.o.bak"_s, u"esk.obj"_s,
                                     u".hidden"_s, u"my-esk.o"_s};
        for (const QString &name : own + foreign) {
            QFile f(dir + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(dir + u"/photos"_s));
        ::removeOldDB(dir);
        for (const QString &name : own)
            QVERIFY2(!QFileInfo::exists(dir + u'/' + name), qPrintable(name));
        for (const QString &name : foreign + QStringList{u"photos"_s})
            QVERIFY2(QFileInfo::exists(dir + u'/' + name), qPrintable(name));
        QVERIFY(QFileInfo(dataLink).isSymLink());
    }

    // A regular file by the folder's name would block every copy, run after
    // run: it is removed (with a warning), and the copies work again.
    void removeOldDBClearsAFileInTheFolderPlace()
    {
        QTemporaryDir parent;
        const QString dir = parent.filePath(u"databases"_s);
        {
            QFile f(dir);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^removed a file that stood in the place of "
                                                u"the database directory"_s));
        ::removeOldDB(dir);
        QVERIFY(!QFileInfo::exists(dir));
        Run run(assets.path(), dir);
        SanskritMixin mixin(run.layer.get());
        QCOMPARE(await(mixin.searchword_tnv(u"deva"_s)).size(), 1);
    }

    void databaseDirectoryIsDedicated_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("linux") << int(Platform::Linux);
        QTest::newRow("android") << int(Platform::Android);
        QTest::newRow("other") << int(Platform::Other);
    }
    void databaseDirectoryIsDedicated()
    {
        QFETCH(int, platform);
        const QString dir = databaseDirectory(Platform(platform));
        // A folder of its own under the app's data location, never the
        // location itself or a shared folder.
        const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(dir.startsWith(base + u'/'));
        QVERIFY(dir.endsWith(u"/databases"_s));
    }
};

QTEST_GUILESS_MAIN(TestAssetDatabase)
#include "tst_asset_database.moc"
