// The user store's file: schema and forward migrations, WAL, recovery of a
// damaged file, a second process writing at the same time, and a process
// killed in the middle of its writes.
#include "data/data_error.h"
#include "user/history.h"
#include "user/saved_analyses.h"
#include "user/user_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

// Runs the user store against real SQLite files in temporary folders, mostly by leaving a file in
// a given state, opening it with a new UserStore and comparing what that reports and holds. The
// executable has two roles: main() runs the tests, or, when started with --writer, commits rounds
// of writes as a child process. The concurrency tests start that child through QProcess, and the
// kill test follows its progress by the round numbers it prints. Tests that share the class's
// folder use a file name of their own, so none depends on what another left behind.
Q_DECLARE_METATYPE(std::optional<ScriptCode>)

namespace {

// A failed statement and an empty result both give an invalid QVariant, which the callers then
// read as an empty string or as 0.
QVariant scalar(UserStore &store, const QString &sql)
{
    QSqlQuery q(store.db());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

QStringList tables(UserStore &store)
{
    QSqlQuery q(store.db());
    // Sorted by name, so callers can compare with a literal list. SQLite's own tables are in
    // sqlite_master too, which is why sqlite_sequence turns up in an expected list.
    q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The number goes into the sentence, so different numbers give rows that can be told apart and
// looked up again. The fields are built from the records, one for each, in the same order.
SavedAnalysis analysisNumber(int n)
{
    SavedAnalysis a;
    a.sentence = u"sentence %1"_s.arg(n);
    a.docScript = ScriptCode::Devanagari;
    a.updated = QDateTime::currentDateTimeUtc();
    a.records = ToDo::todoList(u"yatra ratnatrayastatra mokṣaḥ"_s);
    for (const ToDo &r : a.records)
        a.fields << WordCardFields(r);
    return a;
}

// The child process of the concurrency tests: writes `count` rounds (or
// until killed) of one search and one analysis, each round one
// transaction, and prints the round's number once it is committed.
int runWriter(const QString &path, int count, const QString &tag)
{
    UserStore store(path);
    try {
        store.open();
        // A negative count makes the first test true on every pass, so the loop then ends only by
        // a DataError or by the process being killed.
        for (int i = 0; count < 0 || i < count; ++i) {
            store.transaction([&](QSqlDatabase &db) {
                // Both rows go into one transaction, so a round adds to both tables or to neither,
                // and their row counts can be checked against the same number.
                History::add(db, {0, u"%1 %2"_s.arg(tag).arg(i), false, QString(),
                                  QDateTime::currentDateTimeUtc()});
                SavedAnalysis a = analysisNumber(i);
                // The tag keeps the sentences of different writers apart: tag r2 and round 7 give
                // "r2 sentence 7", the text the kill test searches for.
                a.sentence = tag + u' ' + a.sentence;
                SavedAnalyses::save(db, a);
            });
            // Printed only after transaction() has returned, so a number seen by the parent stands
            // for a finished commit. Standard output into a pipe is buffered in blocks; without
            // the flush the parent would wait for numbers already printed.
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    } catch (const DataError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

class TestUserStore : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString storePath(const QString &name = u"user.sqlite"_s) { return dir.filePath(name); }

    QProcess *startWriter(const QString &path, int count, const QString &tag)
    {
        // Owned by the test object, so callers may drop the pointer without deleting it.
        auto *p = new QProcess(this);
        p->setProgram(QCoreApplication::applicationFilePath());
        // With the program's name these make the five arguments main() checks for before it takes
        // the writer's role; change both together.
        p->setArguments({u"--writer"_s, path, QString::number(count), tag});
        // Standard output stays readable for the round numbers, while the child's error text goes
        // straight to the test's own standard error.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        // The QVERIFY macros return without a value, so they can't be used in a function that
        // returns a pointer.
        if (!p->waitForStarted())
            qFatal("cannot start the writer");
        return p;
    }

private Q_SLOTS:
    void freshStoreIsCurrent()
    {
        // Neither folder exists yet, so open() has to create the path as well as the file.
        const QString path = dir.filePath(u"nested/folder/user.sqlite"_s);
        UserStore store(path);
        const UserStore::OpenReport report = store.open();
        QVERIFY(!report.recovered());
        QVERIFY(QFile::exists(path));
        QCOMPARE(store.schemaVersion(), UserStore::currentVersion());
        QCOMPARE(scalar(store, u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        // sqlite_sequence keeps the imported dictionaries' ids from coming back.
        QCOMPARE(tables(store),
                 (QStringList{u"analyses"_s, u"favourites"_s, u"history"_s,
                              u"imported_dictionaries"_s, u"settings"_s, u"sqlite_sequence"_s}));
        // A fixed number, so adding a migration means changing this line, and the list of tables
        // above if the step creates one.
        QCOMPARE(UserStore::currentVersion(), 3);
        QCOMPARE(UserStore::defaultPath(u"/data"_s), u"/data/user.sqlite"_s);
    }

    void changesSurviveReopening()
    {
        const QString path = storePath(u"reopen.sqlite"_s);
        {
            UserStore store(path);
            store.open();
            store.transaction([](QSqlDatabase &db) {
                History::add(db, {0, u"deva"_s, true, u"tnv"_s, QDateTime::currentDateTimeUtc()});
            });
        }
        UserStore store(path);
        QVERIFY(!store.open().recovered());
        QSqlDatabase db = store.db();
        const HistoryList h = History::list(db);
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0].text, u"deva"_s);
    }

    void failedTransactionChangesNothing()
    {
        UserStore store(storePath(u"rollback.sqlite"_s));
        store.open();
        // The row is inserted before the throw, so the empty history below shows a rollback and
        // not merely a write that never began. The exception must also reach the caller as a
        // DataError.
        QVERIFY_THROWS_EXCEPTION(DataError, store.transaction([](QSqlDatabase &db) {
            History::add(db, {0, u"kept out"_s, false, {}, QDateTime::currentDateTimeUtc()});
            throw DataError(u"half way"_s);
        }));
        QSqlDatabase db = store.db();
        QVERIFY(History::list(db).isEmpty());
    }

    void migrationsRunForward()
    {
        const QString path = storePath(u"migrate.sqlite"_s);
        // A list of migrations given to the constructor takes the place of the store's own schema,
        // so these steps can be tested apart from the real tables.
        const UserStore::Migration one{1, {u"CREATE TABLE a (x TEXT)"_s}};
        const UserStore::Migration two{
            2, {u"ALTER TABLE a ADD COLUMN y TEXT DEFAULT 'new'"_s, u"CREATE TABLE b (z TEXT)"_s}};
        {
            UserStore store(path, {one});
            store.open();
            QCOMPARE(store.schemaVersion(), 1);
            store.transaction([](QSqlDatabase &db) {
                QSqlQuery(db).exec(u"INSERT INTO a (x) VALUES ('old row')"_s);
            });
        }
        // Only step two may run on this file: a second CREATE TABLE a would fail. The old row
        // takes the new column's default, hence "old row/new".
        UserStore store(path, {one, two});
        store.open();
        QCOMPARE(store.schemaVersion(), 2);
        QCOMPARE(tables(store), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(scalar(store, u"SELECT x || '/' || y FROM a"_s).toString(), u"old row/new"_s);
        // Opening again runs nothing twice.
        store.open();
        QCOMPARE(store.schemaVersion(), 2);
    }

    // A store written before scripts were kept by code: its labels are read
    // once into codes, everything else stays as it was.
    void scriptLabelsBecomeCodes_data()
    {
        // docLabel goes into the analysis row and templateLabel into the template/script setting.
        // Both must turn into the same code, and script is what loading the analysis must then
        // give.
        QTest::addColumn<QString>("docLabel");
        QTest::addColumn<QString>("templateLabel");
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<ScriptCode>>("script");
        QTest::newRow("拉丁") << u"拉丁(IAST)"_s << u"拉丁"_s << u"i"_s
                              << std::optional(ScriptCode::Latin);
        QTest::newRow("天城") << u"天城"_s << u"天城"_s << u"d"_s
                              << std::optional(ScriptCode::Devanagari);
        QTest::newRow("both") << u"拉丁&天城"_s << u"拉丁天城"_s << u"a"_s
                              << std::optional(ScriptCode::Both);
        // Labels that name no script end as an empty code, which loads as no value and not as some
        // default script.
        QTest::newRow("no script chosen")
            << u"生成文档"_s << u"清除"_s << QString() << std::optional<ScriptCode>();
        // The other form factor's label, or one no version offered.
        QTest::newRow("crossed labels")
            << u"拉丁天城"_s << u"拉丁&天城"_s << QString() << std::optional<ScriptCode>();
    }
    void scriptLabelsBecomeCodes()
    {
        QFETCH(QString, docLabel);
        QFETCH(QString, templateLabel);
        QFETCH(QString, code);
        QFETCH(std::optional<ScriptCode>, script);
        const QString path = storePath(u"labels.sqlite"_s);
        // The rows of the data table share this file name, and a file left by the previous row
        // would already be at the current version.
        QFile::remove(path);
        {
            // The store as the version before wrote it.
            UserStore old(path, {UserStore::schema().constFirst()});
            old.open();
            QCOMPARE(old.schemaVersion(), 1);
            const SavedAnalysis a = analysisNumber(1);
            const QByteArray records = "[]";
            old.transaction([&](QSqlDatabase &db) {
                // Plain SQL, because SavedAnalysis holds a script code and not the label that has
                // to be in the column here.
                QSqlQuery insert(db);
                QVERIFY(
                    insert.prepare(u"INSERT INTO analyses (sentence, title, hyf, doc_script, "
                                   u"words, records, updated) VALUES (?, '', 1, ?, 0, ?, 0)"_s));
                insert.addBindValue(a.sentence);
                insert.addBindValue(docLabel);
                insert.addBindValue(QString::fromUtf8(records));
                QVERIFY(insert.exec());
                QSqlQuery setting(db);
                QVERIFY(setting.prepare(u"INSERT INTO settings (key, value) VALUES (?, ?)"_s));
                // Both settings hold text that could be a script label, so the migration has to
                // choose by key. The prepared statement is reused, with its two values bound
                // afresh for each row.
                for (const auto &[key, value] : {std::pair{u"template/script"_s, templateLabel},
                                                 std::pair{u"lookup/dict"_s, u"天城"_s}}) {
                    setting.addBindValue(key);
                    setting.addBindValue(value);
                    QVERIFY(setting.exec());
                }
            });
        }
        // Opened with the store's own full schema, so the steps after the first run now, on the
        // rows written above.
        UserStore store(path);
        QVERIFY(!store.open().recovered());
        QCOMPARE(store.schemaVersion(), UserStore::currentVersion());
        QCOMPARE(scalar(store, u"SELECT doc_script FROM analyses"_s).toString(), code);
        QSqlDatabase db = store.db();
        const QList<SavedAnalysis> all = SavedAnalyses::loadAll(db);
        QCOMPARE(all.size(), 1);
        QVERIFY(all[0].docScript == script);
        QVERIFY(all[0].isHyf);
        QCOMPARE(
            scalar(store, u"SELECT value FROM settings WHERE key = 'template/script'"_s).toString(),
            code);
        // Only the script's setting is read as a label.
        QCOMPARE(
            scalar(store, u"SELECT value FROM settings WHERE key = 'lookup/dict'"_s).toString(),
            u"天城"_s);
    }

    void failedMigrationKeepsLastGoodVersion()
    {
        const QString path = storePath(u"badstep.sqlite"_s);
        const UserStore::Migration one{1, {u"CREATE TABLE a (x TEXT)"_s}};
        // The first statement is valid and the second is not, so table b has been created by the
        // time the step fails and has to be undone.
        const UserStore::Migration broken{2, {u"CREATE TABLE b (z TEXT)"_s, u"NOT SQL"_s}};
        {
            UserStore store(path, {one, broken});
            QVERIFY_THROWS_EXCEPTION(DataError, store.open());
        }
        // This store knows version 1 only. Had the failed step left version 2 in the file, it
        // would count as a newer schema and be moved aside.
        UserStore store(path, {one});
        QVERIFY(!store.open().recovered()); // not damaged, only not migrated
        QCOMPARE(store.schemaVersion(), 1);
        QCOMPARE(tables(store), QStringList{u"a"_s}); // the half step was rolled back
    }

    void unusableStoreIsMovedAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("movedAside");
        QTest::newRow("not a database") << u"garbage"_s << true;
        QTest::newRow("damaged pages") << u"pages"_s << true;
        QTest::newRow("newer schema") << u"newer"_s << true;
        QTest::newRow("empty file") << u"empty"_s << false; // SQLite takes it as a new database
    }

    void unusableStoreIsMovedAside()
    {
        QFETCH(QString, damage);
        QFETCH(bool, movedAside);
        // A folder for each row of data, since the path is the same each time and files moved
        // aside stay beside it.
        QTemporaryDir here;
        const QString path = here.filePath(u"user.sqlite"_s);
        if (damage == u"garbage" || damage == u"empty") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8192 bytes without an SQLite header. For "empty" nothing is written, which leaves a
            // file of zero length.
            if (damage == u"garbage")
                f.write(QByteArray(8192, 'x'));
        } else {
            {
                UserStore store(path);
                store.open();
                store.transaction([&](QSqlDatabase &db) {
                    // Enough rows to make the file longer than four pages of 4096 bytes, which the
                    // page damage below checks and relies on.
                    for (int i = 0; i < 200; ++i)
                        SavedAnalyses::save(db, analysisNumber(i));
                    if (damage == u"newer")
                        QSqlQuery(db).exec(u"PRAGMA user_version = 99"_s);
                });
                // Brings the contents of the WAL into the main file and empties the WAL, so that
                // the bytes damaged and compared below are the whole store. It comes after the
                // transaction because a checkpoint can't run inside one that writes.
                QSqlQuery(store.db()).exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            }
            if (damage == u"pages") {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.size() > 4 * 4096);
                // Overwrites bytes 8192 to 16383, the third and fourth pages at that page size.
                // The header stays readable, so the damage shows only when the pages themselves
                // are looked at.
                f.seek(2 * 4096); // past the header and the schema page
                f.write(QByteArray(2 * 4096, '\xA5'));
            }
        }
        // Read after the damage and before open(), which may move this file away and put a fresh
        // one at the same path.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        UserStore store(path);
        const UserStore::OpenReport report = store.open();
        QCOMPARE(report.recovered(), movedAside);
        QCOMPARE(report.newer, damage == u"newer"); // not damage: the toast says so
        QCOMPARE(store.schemaVersion(), UserStore::currentVersion());
        QSqlDatabase db = store.db();
        QVERIFY(SavedAnalyses::list(db).isEmpty()); // a fresh store
        if (movedAside) {
            QVERIFY(!report.reason.isEmpty());
            QVERIFY2(report.movedTo.startsWith(path + u".damaged-"_s), qPrintable(report.movedTo));
            QFile aside(report.movedTo);
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), before); // kept as it was, for the student to rescue
        }
    }

    void asideNamesNeverClash()
    {
        const QString path = storePath(u"clash.sqlite"_s);
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        const QString first = UserStore::asideName(path, when);
        QCOMPARE(first, path + u".damaged-20260304-050607"_s);
        // Opening for writing creates the file, and the temporary QFile closes it at once. With
        // that name taken, the same second must give the name ending in "-2".
        QFile(first).open(QIODevice::WriteOnly);
        QCOMPARE(UserStore::asideName(path, when), first + u"-2"_s);
    }

    void secondProcessWritesAlongside()
    {
        const QString path = storePath(u"shared.sqlite"_s);
        constexpr int rounds = 40;
        // startWriter() waits only until the child has started, so the two processes may also meet
        // while creating and migrating the new file.
        QProcess *other = startWriter(path, rounds, u"other"_s);
        QCOMPARE(runWriterHere(path, rounds), 0);
        QVERIFY(other->waitForFinished(30000));
        QCOMPARE(other->exitCode(), 0);

        UserStore store(path);
        QVERIFY(!store.open().recovered());
        QCOMPARE(scalar(store, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        // 40 rounds from each of two processes, one row per table in each round: 80 in both
        // tables. A lower count would mean a lost write.
        QCOMPARE(scalar(store, u"SELECT count(*) FROM history"_s).toInt(), 2 * rounds);
        QCOMPARE(scalar(store, u"SELECT count(*) FROM analyses"_s).toInt(), 2 * rounds);
    }

    void killedWriterLeavesStoreIntact()
    {
        const QString path = storePath(u"killed.sqlite"_s);
        // All four rounds use the same file, so later writers carry on from a store whose last
        // writer was killed. The tag holds the round's number, which keeps their sentences apart.
        for (int round = 0; round < 4; ++round) {
            QProcess *writer = startWriter(path, -1, u"r%1"_s.arg(round));
            // Killed after a varying number of commits, mid-write most likely.
            const int target = 5 + int(QRandomGenerator::global()->bounded(40));
            int committed = -1;
            QByteArray pending;
            // Several numbers can arrive in one read, so committed may pass the target. The child
            // also goes on writing meanwhile, which makes committed the least that must be in the
            // store, not the exact count.
            while (committed < target) {
                QVERIFY(writer->waitForReadyRead(20000));
                pending += writer->readAllStandardOutput();
                // A read can end in the middle of a number, so only text up to the last newline is
                // parsed. From "12\n1" committed becomes 12 and "1" is kept; when "3\n" follows,
                // it is read as 13.
                const qsizetype end = pending.lastIndexOf('\n');
                if (end >= 0) {
                    const QList<QByteArray> lines = pending.left(end).split('\n');
                    committed = lines.constLast().toInt();
                    pending = pending.mid(end + 1);
                }
            }
            writer->kill(); // SIGKILL
            // The child must be gone before the store is opened, or it could still be writing
            // during the checks.
            QVERIFY(writer->waitForFinished(10000));

            UserStore store(path);
            QVERIFY2(!store.open().recovered(), "the store was damaged by the kill");
            QCOMPARE(scalar(store, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            // Every round the writer reported as committed is there.
            QSqlDatabase db = store.db();
            // Runs up to and including committed, as rounds count from 0. Later rounds may be
            // there too and aren't checked.
            for (int i = 0; i <= committed; ++i) {
                QVERIFY2(SavedAnalyses::findBySentence(db, u"r%1 sentence %2"_s.arg(round).arg(i)) >
                             0,
                         qPrintable(u"round %1, write %2 lost"_s.arg(round).arg(i)));
            }
        }
    }

public:
    // Kept out of the private slots, where Qt Test would look for test functions. It does the
    // child's work inside the test process, under the tag "here".
    static int runWriterHere(const QString &path, int count)
    {
        return runWriter(path, count, u"here"_s);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Decided before qExec(), which would take --writer for one of its own options and refuse it.
    if (args.size() == 5 && args[1] == u"--writer")
        return runWriter(args[2], args[3].toInt(), args[4]);
    TestUserStore test;
    // Normally done by QTEST_MAIN, whose place this main() takes so that it can serve the writer's
    // role too.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_user_store.moc"
