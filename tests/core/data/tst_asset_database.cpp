// Copy-on-first-use and open-once of the bundled databases, through the
// access objects and the worker thread; removal of the database directory.
#include "data/data_error.h"
#include "data/data_layer.h"
#include "data/database_location.h"
#include "data/dictionary_service.h"
#include "fixtures.h"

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
        DictionaryService service(run.layer.get());
        QCOMPARE(await(service.searchword(u"deva"_s, QString())).size(), 1);
        QVERIFY(QFile::exists(run.layer->options().databaseDir + u"/esk.o"_s));
        QCOMPARE(await(service.searchiastword(u"deva"_s, QString())).size(), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->main().openCount(); }), 1);
        // The other files are untouched until their first use.
        QVERIFY(!QFile::exists(run.layer->options().databaseDir + u"/fff.o"_s));
    }

    void concurrentFirstRequestsCopyOnce()
    {
        Run run(assets.path());
        DictionaryService service(run.layer.get());
        QList<QFuture<DictList>> futures;
        for (int i = 0; i < 20; ++i) {
            futures << service.searchword(u"deva"_s, QString()) << service.searchwords(u"de"_s)
                    << service.searchiastword_tnv(u"deva"_s);
        }
        for (auto &f : futures)
            QVERIFY(!await(f).isEmpty());
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 1);
        QCOMPARE(run.onWorker([&] { return run.layer->second().copyCount(); }), 1);
    }

    void secondDatabaseSharesOneConnection_data()
    {
        QTest::addColumn<bool>("cardSuggestionsFirst");
        QTest::newRow("word-card suggestions then Tanvira IAST") << true;
        QTest::newRow("Tanvira IAST then word-card suggestions") << false;
    }
    void secondDatabaseSharesOneConnection()
    {
        QFETCH(bool, cardSuggestionsFirst);
        Run run(assets.path());
        const auto cardSuggestions = [&] {
            return await(DictionaryService(run.layer.get()).searchwords(u"deva"_s));
        };
        const auto tanviraIast = [&] {
            return await(DictionaryService(run.layer.get()).searchiastword_tnv(u"deva"_s));
        };
        if (cardSuggestionsFirst) {
            QCOMPARE(cardSuggestions().size(), 2);
            QCOMPARE(tanviraIast().size(), 1);
        } else {
            QCOMPARE(tanviraIast().size(), 1);
            QCOMPARE(cardSuggestions().size(), 2);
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
        const DictList result =
            await(DictionaryService(run.layer.get()).searchword(u"deva"_s, QString()));
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].desc, u"earlier copy"_s);
        QCOMPARE(run.onWorker([&] { return run.layer->main().copyCount(); }), 0);
    }

    void failedCopyIsRetried()
    {
        QTemporaryDir emptyAssets; // no asset yet
        Run run(emptyAssets.path());
        auto first = DictionaryService(run.layer.get()).searchword(u"deva"_s, QString());
        QVERIFY_THROWS_EXCEPTION(DataError, await(first));
        QVERIFY(!QFile::exists(run.layer->options().databaseDir + u"/esk.o"_s));

        QDir(emptyAssets.path()).mkpath(u"assets"_s);
        QVERIFY(QFile::copy(assets.filePath(u"assets/esk.o"_s),
                            emptyAssets.filePath(u"assets/esk.o"_s)));
        QCOMPARE(await(DictionaryService(run.layer.get()).searchword(u"deva"_s, QString())).size(),
                 1);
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
        DictionaryService service(run.layer.get());
        QVERIFY_THROWS_EXCEPTION(DataError, await(service.getGeTable(u"a"_s, u"多音"_s, u"阳"_s)));
        // Still failing on the next request, without a crash or a stale handle.
        QVERIFY_THROWS_EXCEPTION(DataError, await(service.getGeTable(u"a"_s, u"多音"_s, u"阳"_s)));
    }

    void emptyPrefixTouchesNoDatabase()
    {
        Run run(assets.path());
        DictionaryService service(run.layer.get());
        QVERIFY(await(service.searchwords_head(QString())).isEmpty());
        QVERIFY(await(service.searchwords_tnv_head(QString())).isEmpty());
        QVERIFY(await(service.searchword_tnv(QString())).isEmpty());
        QVERIFY(await(service.searchwords(QString())).isEmpty());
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
        const QStringList own = {u"esk.o"_s,         u"fff.o"_s,     u"ges.o"_s,
                                 u"esk.o-journal"_s, u"fff.o-wal"_s, u"fff.o-shm"_s,
                                 u"ges.o.Xy12Ab"_s};
        const QStringList foreign = {u"thesis.docx"_s, u"esk.o.bak"_s, u"esk.obj"_s, u".hidden"_s,
                                     u"my-esk.o"_s};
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

    // What the app did not make is never deleted: a file by the folder's name
    // (the student's notes), or a folder by a copy's name inside it, would
    // block every copy run after run; it is moved aside beside its place
    // under a dated name, with its content, the new name is returned for the
    // window, and the copies work again.
    void removeOldDBMovesForeignEntriesAside_data()
    {
        QTest::addColumn<QString>("foreign"); // relative to the data folder
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("a file in the folder's place") << u"databases"_s << false;
        QTest::newRow("a folder by a copy's name") << u"databases/esk.o"_s << true;
    }
    void removeOldDBMovesForeignEntriesAside()
    {
        QFETCH(QString, foreign);
        QFETCH(bool, isFolder);
        QTemporaryDir parent;
        const QString dir = parent.filePath(u"databases"_s);
        const QString path = parent.filePath(foreign);
        const QString notes = isFolder ? path + u"/notes.txt"_s : path;
        QVERIFY(QDir().mkpath(isFolder ? path : parent.path()));
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("my notes");
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^moved .* aside to"_s));
        const QStringList moved = ::removeOldDB(dir);
        QCOMPARE(moved.size(), 1);
        QVERIFY2(QRegularExpression(u"^"_s + QRegularExpression::escape(path) +
                                    u"\\.moved-\\d{8}-\\d{6}$"_s)
                     .match(moved.first())
                     .hasMatch(),
                 qPrintable(moved.first()));
        QFile kept(isFolder ? moved.first() + u"/notes.txt"_s : moved.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("my notes"));
        QVERIFY(movedAsideNotice(moved).contains(moved.first()));
        QCOMPARE(movedAsideNotice({}), QString());

        Run run(assets.path(), dir);
        DictionaryService service(run.layer.get());
        QCOMPARE(await(service.searchword_tnv(u"deva"_s)).size(), 1);
        QCOMPARE(await(service.searchword(u"deva"_s, QString())).size(), 1);
    }

    // A data folder that cannot be written: the queries read the assets in
    // place, in memory, instead of answering empty, and the window is told
    // why, once. The folder's parent is a regular file, which no process,
    // not even root's, can write into.
    void unwritableFolderReadsInPlace()
    {
        QTemporaryDir parent;
        const QString blocker = Fixtures::writeFile(parent, u"blocker"_s, "not a folder");
        Run run(assets.path(), blocker + u"/databases"_s);
        QStringList notices;
        run.layer->setNoticeHandler([&notices](const QString &m) { notices << m; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"read in place$"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"read in place$"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"read in place$"_s));
        DictionaryService service(run.layer.get());
        QCOMPARE(await(service.searchword(u"deva"_s, QString())).size(), 1);
        QCOMPARE(await(service.searchword_tnv(u"deva"_s)).size(), 1);
        QCOMPARE(await(service.getGeTable(u"a"_s, u"多音"_s, u"阳"_s)).size(), 1);
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QDir::toNativeSeparators(blocker + u"/databases"_s)),
                 qPrintable(notices.first()));
        QVERIFY(run.onWorker([&run] { return run.layer->main().readsInPlace(); }));
        QCOMPARE(run.onWorker([&run] { return run.layer->main().copyCount(); }), 0);
    }

    // A full disk: the copy fails as it is written, and the queries read the
    // assets in place as above. This test runs itself again in a private
    // mount namespace where the database folder is a tmpfs smaller than the
    // assets; where none can be made it is skipped (the test above covers
    // the fallback everywhere).
    void fullDiskReadsInPlace()
    {
        const QByteArray inner = qgetenv("SUVARKIN_FULL_DISK_ASSETS");
        if (!inner.isEmpty()) {
            const QString disk = qEnvironmentVariable("SMALL_DISK");
            Run run(QString::fromLocal8Bit(inner), disk + u"/databases"_s);
            QStringList notices;
            run.layer->setNoticeHandler([&notices](const QString &m) { notices << m; });
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"read in place$"_s));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"read in place$"_s));
            DictionaryService service(run.layer.get());
            QCOMPARE(await(service.searchword(u"deva"_s, QString())).size(), 1);
            QCOMPARE(await(service.searchword_tnv(u"deva"_s)).size(), 1);
            QCOMPARE(notices.size(), 1);
            QVERIFY2(notices.first().contains(disk + u"/databases"_s), qPrintable(notices.first()));
            return;
        }
        // Assets far larger than the small disk.
        QTemporaryDir big;
        QDir(big.path()).mkpath(u"assets"_s);
        QList<AssetBuilder::DictionaryEntry> many{
            entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"god"_s)};
        for (int i = 0; i < 3000; ++i)
            many << entry(u"Orvel"_s, u"w%1"_s.arg(i), u"w%1"_s.arg(i), QString(100, u'x'));
        Fixtures::writeDictionary(big.filePath(u"assets/esk.o"_s), many);
        many.first().dict = u"tnv"_s;
        Fixtures::writeDictionary(big.filePath(u"assets/fff.o"_s), many);
        QTemporaryDir mountPoint;
        QTemporaryDir result;
        Fixtures::SmallDisk disk;
        disk.sizeBytes = 64 * 1024;
        disk.mountPoint = mountPoint.path();
        disk.resultDir = result.path();
        qputenv("SUVARKIN_FULL_DISK_ASSETS", QFile::encodeName(big.path()));
        QString whyNot;
        const auto run = Fixtures::runOnSmallDisk(disk, QCoreApplication::applicationFilePath(),
                                                  {u"fullDiskReadsInPlace"_s}, &whyNot);
        qunsetenv("SUVARKIN_FULL_DISK_ASSETS");
        if (!run)
            QSKIP(qPrintable(whyNot));
        QVERIFY2(run->exitCode == 0, run->out.constData());
        // The inner run ran the checks above.
        QVERIFY2(run->out.contains("PASS   : TestAssetDatabase::fullDiskReadsInPlace()"),
                 run->out.constData());
    }

    // Asked to, the layer writes nothing at all: the tools leave no copies.
    void readInPlaceWritesNothing()
    {
        QTemporaryDir parent;
        DataLayer::Options options;
        options.assetRoot = assets.path();
        options.databaseDir = parent.filePath(u"databases"_s);
        options.readInPlace = true;
        DataLayer layer(Fixtures::cipher(), options);
        DictionaryService service(&layer);
        QCOMPARE(await(service.searchword(u"deva"_s, QString())).size(), 1);
        QCOMPARE(await(service.searchword_tnv(u"deva"_s)).size(), 1);
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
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
