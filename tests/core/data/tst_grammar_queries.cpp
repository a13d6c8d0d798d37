// The declension-table statement: trimmed arguments, limit 8, store order,
// row checks.
#include "data/data_error.h"
#include "fixtures.h"
#include "data/grammar_queries.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Fixtures::grammarRow;

// Checks the lookup of a declension table by stem ending, category and gender. initTestCase()
// writes one grammar database and opens it on a named connection, which the lookup cases share and
// read without changing. The cases on damaged rows build a small database of their own, so the
// shared one stays intact. cleanupTestCase() has to let go of the shared handle before it removes
// the connection.
class TestGrammarQueries : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QSqlDatabase db;

private Q_SLOTS:
    void initTestCase()
    {
        QList<AssetBuilder::GrammarRow> rows;
        const QStringList cases = {u"一格"_s, u"二格"_s, u"三格"_s, u"四格"_s,
                                   u"五格"_s, u"六格"_s, u"七格"_s, u"呼格"_s};
        for (const QString &c : cases)
            rows << grammarRow(u"a"_s, u"多音"_s, u"阳"_s, c, u"deva-"_s + c);
        // Ten rows for one paradigm: only eight come back.
        for (int i = 0; i < 10; ++i)
            rows << grammarRow(u"ṛ"_s, u"多音"_s, u"中"_s, cases[i % 8], u"r%1"_s.arg(i));
        // Same ending and category as the deva rows, so the gender alone keeps this row out of
        // their table.
        rows << grammarRow(u"a"_s, u"多音"_s, u"中"_s, u"一格"_s, u"phalam"_s);
        Fixtures::writeGrammar(dir.filePath(u"ges.o"_s), rows);
        db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"ges"_s);
        db.setDatabaseName(dir.filePath(u"ges.o"_s));
        QVERIFY(db.open());
    }

    void table_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("cat");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstSingle");
        QTest::newRow("deva") << u"a"_s << u"多音"_s << u"阳"_s << 8 << u"deva-一格"_s;
        // The padding is a blank, a tab and an ideographic space (U+3000), on either side of the
        // values.
        QTest::newRow("arguments are trimmed")
            << u" a "_s << u"多音\t"_s << u"\u3000阳"_s << 8 << u"deva-一格"_s;
        QTest::newRow("gender tells tables apart")
            << u"a"_s << u"多音"_s << u"中"_s << 1 << u"phalam"_s;
        // The store holds r0 to r9 for this paradigm; the limit has to keep the first eight,
        // starting with r0.
        QTest::newRow("at most eight rows") << u"ṛ"_s << u"多音"_s << u"中"_s << 8 << u"r0"_s;
        QTest::newRow("no such table") << u"a"_s << u"单音"_s << u"阳"_s << 0 << QString();
        // a has a table here and ā has none, so a comparison that ignored the macron would return
        // eight rows.
        QTest::newRow("the stem is compared exactly")
            << u"ā"_s << u"多音"_s << u"阳"_s << 0 << QString();
    }
    void table()
    {
        QFETCH(QString, syllable);
        QFETCH(QString, cat);
        QFETCH(QString, sex);
        QFETCH(int, rows);
        QFETCH(QString, firstSingle);
        const GeList result = GrammarQueries::getResults(db, syllable, cat, sex);
        QCOMPARE(result.size(), rows);
        // An empty result has no first row to look at.
        if (rows > 0) {
            QCOMPARE(result[0].single, firstSingle);
            // Each number has its own suffix, so columns read in the wrong order would show.
            QCOMPARE(result[0].dual, firstSingle + u"-du"_s);
            QCOMPARE(result[0].plural, firstSingle + u"-pl"_s);
        }
    }

    void caseOrderIsTheStoreOrder()
    {
        const GeList result = GrammarQueries::getResults(db, u"a"_s, u"多音"_s, u"阳"_s);
        QStringList labels;
        for (const Ge &g : result)
            labels << g.ge;
        // The labels come back in the order the rows were inserted; sorting them by text would not
        // give this sequence.
        QCOMPARE(labels, (QStringList{u"一格"_s, u"二格"_s, u"三格"_s, u"四格"_s, u"五格"_s,
                                      u"六格"_s, u"七格"_s, u"呼格"_s}));
    }

    void badRowsFail_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("NULL plural") << u"UPDATE ges SET plural = NULL"_s;
        QTest::newRow("numeric dual") << u"UPDATE ges SET dual = 2"_s;
        // The column does not reach the result, yet a NULL in it still has to fail the query.
        QTest::newRow("NULL explain (read but not kept)") << u"UPDATE ges SET explain = NULL"_s;
        QTest::newRow("text id") << u"UPDATE ges SET id = 'x'"_s;
    }
    void badRowsFail()
    {
        QFETCH(QString, damage);
        QTemporaryDir local;
        const QString path = local.filePath(u"bad.o"_s);
        // The columns have no declared type, so SQLite keeps each value as given: the 2 stays an
        // integer and 'x' stays text. A TEXT column would turn the 2 into '2' and hide the damage.
        Fixtures::execSql(
            path,
            u"CREATE TABLE ges (id, syllable, cat, word, sex, explain, ge, single, dual, plural)"_s);
        Fixtures::execSql(
            path,
            u"INSERT INTO ges VALUES (1, 'a', '多音', 'deva', '阳', '天神', '一格', 'devaḥ', 'devau', 'devāḥ')"_s);
        Fixtures::execSql(path, damage);
        {
            // The inner block ends the life of this handle before removeDatabase() is called; Qt
            // warns about a connection that is still in use.
            QSqlDatabase bad = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bad"_s);
            bad.setDatabaseName(path);
            QVERIFY(bad.open());
            QVERIFY_THROWS_EXCEPTION(DataError,
                                     GrammarQueries::getResults(bad, u"a"_s, u"多音"_s, u"阳"_s));
            bad.close();
        }
        QSqlDatabase::removeDatabase(u"bad"_s);
    }

    void cleanupTestCase()
    {
        db.close();
        // The member is itself a handle on the connection, so it is replaced by an empty one
        // before the removal.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"ges"_s);
    }
};

QTEST_GUILESS_MAIN(TestGrammarQueries)
#include "tst_grammar_queries.moc"
