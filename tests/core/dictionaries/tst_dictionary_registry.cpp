// The registry of imported dictionaries in the user store: adding, listing in
// the student's order, renaming, switching, reordering, removing and putting
// back; their keys; and the store's migration that makes the table.
#include "data/data_error.h"
#include "dictionaries/dictionary_registry.h"
#include "user/history.h"
#include "user/user_store.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using UserDictionaries::RegisteredDictionary;

// Makes the optional id known to Qt's meta-type system, so that keys_data() can use it as a column
// type and keys() can fetch it.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Whole seconds in UTC. One test compares the stored text literally with 2026-03-04T05:06:07Z and
// others expect the time read back to equal this value, so a change here must be made there too.
const QDateTime t0 = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);

// A record as an import would hand it over. The id, the position and the enabled flag keep their
// defaults; tests that care about them set them. The texts are derived from the name, so a
// mixed-up row shows in the comparison.
RegisteredDictionary dictionary(const QString &name, const QString &file)
{
    RegisteredDictionary d;
    d.name = name;
    d.format = u"StarDict"_s;
    d.entries = 100;
    d.imported = t0;
    d.description = name + u" description"_s;
    d.copyright = name + u" copyright"_s;
    d.fileName = file;
    d.bytes = 4096;
    return d;
}

// Puts order and on/off state into one list, so a single comparison checks both: a disabled
// Whitney reads "Whitney (off)".
QStringList names(const QList<RegisteredDictionary> &list)
{
    QStringList out;
    for (const RegisteredDictionary &d : list)
        out << d.name + (d.enabled ? QString() : u" (off)"_s);
    return out;
}

} // namespace

class TestDictionaryRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<UserStore> store;
    // A second handle to the store's connection. It has to be emptied before the store is reset,
    // as init() and cleanupTestCase() do, so that it does not outlive the store it came from.
    QSqlDatabase db;

    // Three dictionaries registered in a fresh store: their ids.
    QList<qint64> threeRegistered()
    {
        QList<qint64> ids;
        for (const auto &[name, file] :
             {std::pair{u"Lanman"_s, u"a.sqlite"_s}, std::pair{u"Apte"_s, u"b.sqlite"_s},
              std::pair{u"Monier-Williams"_s, u"c.sqlite"_s}})
            ids << UserDictionaries::addDictionary(db, dictionary(name, file)).id;
        return ids;
    }

private Q_SLOTS:
    // Runs before each test function and each data row. The folder is shared by the whole class,
    // so a fresh registry depends on deleting the file here.
    void init()
    {
        db = QSqlDatabase();
        store.reset();
        const QString path = dir.filePath(u"user.sqlite"_s);
        // SQLite keeps recent writes in the -wal file and its index in -shm. Left behind, they
        // could be taken for part of the new database of the same name.
        for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
            QFile::remove(path + suffix);
        store = std::make_unique<UserStore>(path);
        store->open();
        db = store->db();
    }
    // The same order as in init(): handle first, then the store, both before the temporary folder
    // goes with the test object.
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        store.reset();
    }

    void addedOnesComeLastWithEveryField()
    {
        const QList<qint64> ids = threeRegistered();
        RegisteredDictionary fourth = dictionary(u"Whitney"_s, u"d.sqlite"_s);
        fourth.id = 77;       // ignored: the store gives the id
        fourth.position = -5; // and the place
        // Unlike the id and the position, this flag is taken from the caller, which is why the
        // list below shows Whitney as off.
        fourth.enabled = false;
        const RegisteredDictionary stored = UserDictionaries::addDictionary(db, fourth);
        QVERIFY(!ids.contains(stored.id));
        QVERIFY(stored.id != 77);
        // Positions count from 0: the first three hold 0, 1 and 2, so the fourth gets 3.
        QCOMPARE(stored.position, 3);

        const QList<RegisteredDictionary> list = UserDictionaries::listDictionaries(db);
        QCOMPARE(names(list),
                 (QStringList{u"Lanman"_s, u"Apte"_s, u"Monier-Williams"_s, u"Whitney (off)"_s}));
        const RegisteredDictionary &w = list.constLast();
        QCOMPARE(w.id, stored.id);
        QCOMPARE(w.format, u"StarDict"_s);
        QCOMPARE(w.entries, qint64(100));
        QCOMPARE(w.imported, t0);
        // Two QDateTime values are equal when they name the same instant, whatever their time
        // zone, so the UTC form needs a check of its own.
        QCOMPARE(w.imported.timeSpec(), Qt::UTC);
        QCOMPARE(w.description, u"Whitney description"_s);
        QCOMPARE(w.copyright, u"Whitney copyright"_s);
        QCOMPARE(w.fileName, u"d.sqlite"_s);
        QCOMPARE(w.bytes, qint64(4096));
        QCOMPARE(w.key(), u"user:%1"_s.arg(stored.id));
        // Reads the column past the registry's own functions, to fix the text form in the file:
        // ISO 8601 with a Z. A change of form that reads and writes consistently would pass the
        // checks above.
        QSqlQuery stamp(db);
        QVERIFY(
            stamp.exec(u"SELECT imported FROM imported_dictionaries WHERE id = %1"_s.arg(w.id)));
        QVERIFY(stamp.next());
        QCOMPARE(stamp.value(0).toString(), u"2026-03-04T05:06:07Z"_s);
    }

    // The file name is unique among the registered dictionaries. A second one with the same file
    // throws, and the list shows that nothing of it was kept.
    void oneFileOneDictionary()
    {
        UserDictionaries::addDictionary(db, dictionary(u"Lanman"_s, u"a.sqlite"_s));
        QVERIFY_THROWS_EXCEPTION(
            DataError, UserDictionaries::addDictionary(db, dictionary(u"Again"_s, u"a.sqlite"_s)));
        QCOMPARE(names(UserDictionaries::listDictionaries(db)), QStringList{u"Lanman"_s});
    }

    // Neither a new name nor the switch moves a dictionary: the order stays that of registration
    // throughout.
    void renameAndSwitch()
    {
        const QList<qint64> ids = threeRegistered();
        UserDictionaries::renameDictionary(db, ids[1], u"Apte (1890)"_s);
        UserDictionaries::setDictionaryEnabled(db, ids[0], false);
        QCOMPARE(names(UserDictionaries::listDictionaries(db)),
                 (QStringList{u"Lanman (off)"_s, u"Apte (1890)"_s, u"Monier-Williams"_s}));
        UserDictionaries::setDictionaryEnabled(db, ids[0], true);
        QCOMPARE(names(UserDictionaries::listDictionaries(db)),
                 (QStringList{u"Lanman"_s, u"Apte (1890)"_s, u"Monier-Williams"_s}));
    }

    void unknownIdsAndBlankNamesAreRefused()
    {
        const QList<qint64> ids = threeRegistered();
        // The store is fresh and these are its last ids, so an id 100 higher belongs to no
        // dictionary.
        const qint64 missing = ids.constLast() + 100;
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 UserDictionaries::renameDictionary(db, missing, u"x"_s));
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 UserDictionaries::setDictionaryEnabled(db, missing, false));
        QVERIFY_THROWS_EXCEPTION(DataError, UserDictionaries::removeDictionary(db, missing));
        // A name of blanks counts as no name when renaming; below, a null name is refused when
        // adding.
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 UserDictionaries::renameDictionary(db, ids[0], u"  "_s));
        QVERIFY_THROWS_EXCEPTION(
            DataError, UserDictionaries::addDictionary(db, dictionary(QString(), u"z.sqlite"_s)));
        // After five refusals the list is as it was, so a refused call leaves no partial change.
        QCOMPARE(names(UserDictionaries::listDictionaries(db)),
                 (QStringList{u"Lanman"_s, u"Apte"_s, u"Monier-Williams"_s}));
    }

    void reorder_data()
    {
        QTest::addColumn<QList<int>>("order");  // indexes into the registered ids
        QTest::addColumn<QStringList>("names"); // empty: refused, order unchanged
        QTest::newRow("reversed") << QList<int>{2, 1, 0}
                                  << QStringList{u"Monier-Williams"_s, u"Apte"_s, u"Lanman"_s};
        QTest::newRow("last first")
            << QList<int>{2, 0, 1} << QStringList{u"Monier-Williams"_s, u"Lanman"_s, u"Apte"_s};
        // An order has to name each registered dictionary exactly once. These three rows break
        // that by omission, by repetition and by index 3, which stands for the unregistered id the
        // test appends.
        QTest::newRow("one left out") << QList<int>{2, 0} << QStringList();
        QTest::newRow("one twice") << QList<int>{2, 0, 0} << QStringList();
        QTest::newRow("one unknown") << QList<int>{2, 0, 1, 3} << QStringList();
    }
    void reorder()
    {
        QFETCH(QList<int>, order);
        // This local hides the helper function of the same name, hence the ::names in the
        // comparison below.
        QFETCH(QStringList, names);
        QList<qint64> ids = threeRegistered();
        ids << ids.constLast() + 1; // not registered
        QList<qint64> wanted;
        // Turns indexes into ids: {2, 0, 1} becomes the ids of Monier-Williams, Lanman and Apte,
        // in that order.
        for (const int i : order)
            wanted << ids[i];
        if (names.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DataError, UserDictionaries::reorderDictionaries(db, wanted));
            names = QStringList{u"Lanman"_s, u"Apte"_s, u"Monier-Williams"_s};
        } else {
            UserDictionaries::reorderDictionaries(db, wanted);
        }
        QCOMPARE(::names(UserDictionaries::listDictionaries(db)), names);
        // A new one still comes last.
        UserDictionaries::addDictionary(db, dictionary(u"Whitney"_s, u"d.sqlite"_s));
        QCOMPARE(UserDictionaries::listDictionaries(db).constLast().name, u"Whitney"_s);
    }

    void removedOneIsRestoredInItsPlace()
    {
        const QList<qint64> ids = threeRegistered();
        UserDictionaries::renameDictionary(db, ids[1], u"Apte (mine)"_s);
        UserDictionaries::setDictionaryEnabled(db, ids[1], false);
        // The record is taken after the rename and the switch but before the removal, so it
        // carries the state that restoring has to bring back, the id and position 1 included.
        const RegisteredDictionary removed = UserDictionaries::listDictionaries(db).at(1);
        UserDictionaries::removeDictionary(db, ids[1]);
        QCOMPARE(names(UserDictionaries::listDictionaries(db)),
                 (QStringList{u"Lanman"_s, u"Monier-Williams"_s}));
        // Another is added meanwhile; the removed one goes back before the
        // one that followed it.
        UserDictionaries::addDictionary(db, dictionary(u"Whitney"_s, u"d.sqlite"_s));
        // The restore works on the handle of the transaction it is given, so a caller can join it
        // with other writes that succeed or fail together.
        store->transaction(
            [&](QSqlDatabase &tx) { UserDictionaries::restoreDictionary(tx, removed); });
        const QList<RegisteredDictionary> list = UserDictionaries::listDictionaries(db);
        QCOMPARE(names(list), (QStringList{u"Lanman"_s, u"Apte (mine) (off)"_s,
                                           u"Monier-Williams"_s, u"Whitney"_s}));
        // The old id comes back as well, so a key made from it before the removal names the same
        // dictionary again.
        QCOMPARE(list[1].id, ids[1]);
        QCOMPARE(list[1].fileName, u"b.sqlite"_s);
        QCOMPARE(list[1].imported, t0);
    }

    // A removed dictionary's id is never given to another: favourites and
    // the chosen dictionary still name it.
    void idsAreNotUsedTwice()
    {
        const QList<qint64> ids = threeRegistered();
        // The highest id is the telling one: SQLite without AUTOINCREMENT gives out the highest
        // existing id plus one. With ids 1, 2 and 3, removing 3 would then give 3 again, while the
        // test asks for 4.
        UserDictionaries::removeDictionary(db, ids[2]);
        const qint64 next =
            UserDictionaries::addDictionary(db, dictionary(u"Whitney"_s, u"d.sqlite"_s)).id;
        QCOMPARE(next, ids[2] + 1);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::newRow("imported") << u"user:12"_s << std::optional<qint64>(12);
        // This is 2 to the power 53, plus 1, which a double cannot hold. A conversion by way of
        // floating point would give ...992 and fail here.
        QTest::newRow("large id") << u"user:9007199254740993"_s
                                  << std::optional<qint64>(9007199254740993);
        QTest::newRow("built-in") << u"Orvel"_s << std::optional<qint64>();
        QTest::newRow("no id") << u"user:"_s << std::optional<qint64>();
        // From here on the rows hold near misses. An id counts only in the one form key() writes,
        // a positive decimal number with nothing before or after it, so that two different keys
        // cannot mean one dictionary.
        QTest::newRow("zero") << u"user:0"_s << std::optional<qint64>();
        QTest::newRow("leading zero") << u"user:012"_s << std::optional<qint64>();
        QTest::newRow("sign") << u"user:+12"_s << std::optional<qint64>();
        QTest::newRow("blank") << u"user: 12"_s << std::optional<qint64>();
        QTest::newRow("other case") << u"User:12"_s << std::optional<qint64>();
        QTest::newRow("trailing text") << u"user:12x"_s << std::optional<qint64>();
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<qint64>, id);
        QCOMPARE(UserDictionaries::idOfKey(key), id);
        QCOMPARE(UserDictionaries::isImportedKey(key), id.has_value());
        // The way back: a key that was accepted must come out of key() letter for letter.
        if (id) {
            RegisteredDictionary d;
            d.id = *id;
            QCOMPARE(d.key(), key);
        }
    }

    void folder()
    {
        QCOMPARE(UserDictionaries::dictionariesFolder(u"/home/s/.local/share/Suvarkin"_s),
                 u"/home/s/.local/share/Suvarkin/dictionaries"_s);
    }

    // A store of the version before the registry: it gains the empty table
    // and keeps what it held.
    void storeOfThePreviousVersionGainsTheTable()
    {
        // init() has already opened a store on another file. Handle and store are let go, since
        // both are set anew below.
        db = QSqlDatabase();
        store.reset();
        const QString path = dir.filePath(u"previous.sqlite"_s);
        QFile::remove(path);
        {
            // Only the first two steps of the schema are applied, which gives a file of version 2.
            // The inner block closes this store before the same file is opened with the full
            // schema.
            UserStore previous(path, UserStore::schema().first(2));
            previous.open();
            QCOMPARE(previous.schemaVersion(), 2);
            previous.transaction([](QSqlDatabase &tx) {
                History::add(tx, {0, u"deva"_s, false, QString(), t0});
            });
        }
        store = std::make_unique<UserStore>(path);
        // Opening must count as a normal opening, not a recovery, so that the history row found
        // below is known to have come through the migration.
        QVERIFY(!store->open().recovered());
        db = store->db();
        QCOMPARE(store->schemaVersion(), 3);
        QVERIFY(UserDictionaries::listDictionaries(db).isEmpty());
        QCOMPARE(History::list(db).size(), 1);
        UserDictionaries::addDictionary(db, dictionary(u"Lanman"_s, u"a.sqlite"_s));
        QCOMPARE(names(UserDictionaries::listDictionaries(db)), QStringList{u"Lanman"_s});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc is included because
// the Q_OBJECT class is defined in this .cpp itself.
QTEST_GUILESS_MAIN(TestDictionaryRegistry)
#include "tst_dictionary_registry.moc"
