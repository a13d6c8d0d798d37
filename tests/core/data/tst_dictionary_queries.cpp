// The seven dictionary statements on small fixture databases: filters, exact
// matching, LIKE prefix rules, limits and order, row checks and decryption.
#include "data/data_error.h"
#include "data/dictionary_queries.h"
#include "data/sql_util.h"
#include "fixtures.h"
#include "log_capture.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::entry;
namespace Q = DictionaryQueries;

namespace {
// Keeps the order of the result, so a comparison with it checks the order of the rows as well.
QStringList names(const DictList &list)
{
    QStringList out;
    for (const Dict &d : list)
        out << d.name;
    return out;
}
// The suggestions as the UNION of whole rows, each sub-selection with LIKE:
// what every faster form of the query must give.
DictList referenceUnion(QSqlDatabase &db, const QString &prefix)
{
    QStringList parts;
    QVariantList args;
    // The six dictionaries the home suggestions read, written out here so a
    // wrong flag in the dictionary table shows.
    for (const QString &key : {u"chinese-sanskrit"_s, u"practical-sanskrit"_s, u"Orvel"_s,
                               u"Brinhold"_s, u"Tessaway"_s, u"Dhātu-pāṭha"_s}) {
        // SQLite takes no ORDER BY or LIMIT directly on a member of a UNION, hence the outer
        // SELECT around each limited one. The limit thus counts per dictionary, and UNION then
        // drops rows equal in all columns.
        parts << u"SELECT * FROM (SELECT * FROM dicts WHERE dict = ? AND nick LIKE ? "
                 u"ORDER BY id LIMIT 5)"_s;
        // Two arguments per sub-selection, in the order of its placeholders. The prefix is not
        // escaped, so a % or _ in it works as a wildcard.
        args << key << QString(prefix + u'%');
    }
    QSqlQuery query = SqlUtil::exec(db, parts.join(u" UNION "_s), args);
    return DictionaryQueries::toDicts(query, Fixtures::cipher());
}
// For tests where the order of the rows is not the point. Sorting goes by code unit, so capitals
// come before small letters and expected lists must be written that way: "Rāma" before "rama".
QStringList namesSorted(const DictList &list)
{
    QStringList out = names(list);
    out.sort();
    return out;
}
} // namespace

// initTestCase() writes two fixture files and opens them as main and second, which the tests only
// read. Tests that need repeated ids, damaged rows or odd bytes build a file of their own in a
// local directory, under a connection name of their own, and so cannot disturb the others.
class TestDictionaryQueries : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QSqlDatabase main;
    QSqlDatabase second;
    // The cipher referenceUnion() decrypts with, so its records can be compared with those of the
    // queries.
    const FieldCipher &cipher = Fixtures::cipher();

    // Each call needs a new connection name, since addDatabase() replaces a connection of the same
    // name. SQLite creates a missing file, so a misspelt file name would not fail here but at the
    // first query, for want of a table.
    QSqlDatabase open(const QString &file, const QString &connection)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(dir.filePath(file));
        // Ends the program, because the tests that share these connections could not run without
        // them.
        if (!db.open())
            qFatal("cannot open fixture");
        return db;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The arguments of entry() are the dictionary, the search key (nick), the headword (name),
        // the text (desc) and, where the order of rows matters, the id. Pairs such as "a_b" and
        // "axb", or "100%" and "100x", differ in one character to show how LIKE treats wildcards.
        QList<AssetBuilder::DictionaryEntry> m;
        // Same search key in several dictionaries.
        m << entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"<b>god</b>"_s)
          << entry(u"chinese-sanskrit"_s, u"deva"_s, u"deva"_s, u"天神"_s)
          << entry(u"buddhist-sanskrit"_s, u"deva"_s, u"deva"_s, u"a god (Buddhist)"_s)
          << entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"a proper name"_s)
          << entry(u"Orvel"_s, u"rama"_s, u"rama"_s, u"pleasing"_s)
          << entry(u"Dhātu-pāṭha"_s, u"gam"_s, u"gam"_s, u"gamḷ gatau"_s)
          << entry(u"Tessaway"_s, u"ātman"_s, u"ātman"_s, u"self"_s)
          << entry(u"Tessaway"_s, u"so'ham"_s, u"so'ham"_s, u"I am he"_s)
          << entry(u"Tessaway"_s, u"a_b"_s, u"a_b"_s, u"underscore key"_s)
          << entry(u"Tessaway"_s, u"axb"_s, u"axb"_s, u"x key"_s)
          << entry(u"Tessaway"_s, u"100%"_s, u"100%"_s, u"percent key"_s)
          << entry(u"Tessaway"_s, u"100x"_s, u"100x"_s, u"x key"_s)
          << entry(u"Tessaway"_s, u""_s, u"(empty key)"_s, u"an entry without a key"_s);
        // Eight entries starting with "de" in each of three dictionaries,
        // written in reverse id order to show that results are sorted by id.
        for (int i = 8; i >= 1; --i) {
            // The length of the dictionary's name keeps the ids apart: for i = 1 they are 108
            // (Brinhold), 117 (buddhist-sanskrit) and 118 (practical-sanskrit).
            for (const QString &d :
                 {u"Brinhold"_s, u"practical-sanskrit"_s, u"buddhist-sanskrit"_s})
                m << entry(d, u"de%1"_s.arg(i), d + u"-de%1"_s.arg(i), u"x"_s,
                           100 * i + int(d.size()));
        }
        Fixtures::writeDictionary(dir.filePath(u"esk.o"_s), m);

        QList<AssetBuilder::DictionaryEntry> s;
        // The ids of the two dictionaries interleave: 10, 11, 20, 21 and so on up to 70, 71. A
        // query that forgot to filter by dictionary would mix them within its first five rows.
        for (int i = 1; i <= 7; ++i) {
            s << entry(u"tnv"_s, u"deva%1"_s.arg(i), u"tnv-deva%1"_s.arg(i), u"天"_s, 10 * i);
            s << entry(u"kvr"_s, u"deva%1"_s.arg(i), u"kvr-deva%1"_s.arg(i), u"天"_s, 10 * i + 1);
        }
        s << entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s, 1000);
        Fixtures::writeDictionary(dir.filePath(u"fff.o"_s), s);

        // Opened after both files are written, so the connections start on complete tables.
        main = open(u"esk.o"_s, u"main"_s);
        second = open(u"fff.o"_s, u"second"_s);
    }

    void exactSearchKey_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("dict");
        QTest::addColumn<QStringList>("expectDicts");
        // A null dictionary means no filter. The buddhist-sanskrit entry is found here although
        // the suggestions leave that dictionary out.
        QTest::newRow("all dictionaries")
            << u"deva"_s << QString()
            << QStringList{u"Orvel"_s, u"buddhist-sanskrit"_s, u"chinese-sanskrit"_s};
        QTest::newRow("one dictionary") << u"deva"_s << u"Orvel"_s << QStringList{u"Orvel"_s};
        QTest::newRow("buddhist-sanskrit is reachable")
            << u"deva"_s << u"buddhist-sanskrit"_s << QStringList{u"buddhist-sanskrit"_s};
        QTest::newRow("exact, not prefix") << u"dev"_s << QString() << QStringList{};
        QTest::newRow("case matters") << u"Deva"_s << QString() << QStringList{};
        QTest::newRow("spacing matters") << u"deva "_s << QString() << QStringList{};
        QTest::newRow("empty text is queried like any other")
            << u""_s << QString() << QStringList{u"Tessaway"_s};
        // Qt binds a null QString as SQL NULL, which equals nothing in a comparison, so getWord()
        // must not pass it on as it is. The expected row is the Tessaway entry with the empty key.
        QTest::newRow("null text is the empty text")
            << QString() << QString() << QStringList{u"Tessaway"_s};
        QTest::newRow("apostrophe") << u"so'ham"_s << QString() << QStringList{u"Tessaway"_s};
        QTest::newRow("key with diacritics")
            << u"ātman"_s << u"Tessaway"_s << QStringList{u"Tessaway"_s};
        // "Rāma" and "rama" share the key "rama", and both must come back.
        QTest::newRow("unbounded: two entries, one key")
            << u"rama"_s << u"Orvel"_s << QStringList{u"Orvel"_s, u"Orvel"_s};
    }
    void exactSearchKey()
    {
        QFETCH(QString, word);
        QFETCH(QString, dict);
        QFETCH(QStringList, expectDicts);
        const DictList result = Q::getWord(main, cipher, word, dict);
        QStringList dicts;
        for (const Dict &d : result) {
            dicts << d.dict;
            // Holds for the null word too, since a null and an empty QString compare equal.
            QCOMPARE(d.nick, word);
        }
        dicts.sort();
        QCOMPARE(dicts, expectDicts);
    }

    void recordsAreDecrypted()
    {
        const DictList result = Q::getWord(main, cipher, u"deva"_s, u"chinese-sanskrit"_s);
        // Checked before result[0] is read: a failed QCOMPARE leaves the function, so an empty
        // result is not indexed.
        QCOMPARE(result.size(), 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(result[0], (Dict{u"deva"_s, u"deva"_s, u"天神"_s, u"chinese-sanskrit"_s}));
    }

    // The descriptions tell the entries apart, because "Rāma" and "rama" have the same dictionary
    // and the same search key. A search that used the key by mistake would return both.
    void exactHeadword_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("dict");
        QTest::addColumn<QStringList>("expectDescs");
        QTest::newRow("headword with capital and macron")
            << u"Rāma"_s << QString() << QStringList{u"a proper name"_s};
        QTest::newRow("lower case is another word")
            << u"rama"_s << QString() << QStringList{u"pleasing"_s};
        QTest::newRow("missing diacritic: no match") << u"Rama"_s << QString() << QStringList{};
        QTest::newRow("restricted to a dictionary")
            << u"deva"_s << u"Orvel"_s << QStringList{u"<b>god</b>"_s};
        QTest::newRow("other dictionary: no match") << u"Rāma"_s << u"Tessaway"_s << QStringList{};
    }
    void exactHeadword()
    {
        QFETCH(QString, word);
        QFETCH(QString, dict);
        QFETCH(QStringList, expectDescs);
        QStringList descs;
        for (const Dict &d : Q::getIastWord(main, cipher, word, dict))
            descs << d.desc;
        QCOMPARE(descs, expectDescs);
    }

    void exactHeadwordInTanvira()
    {
        // The other "tnv" entries have keys starting with "deva" but headwords such as
        // "tnv-deva1", so a single hit shows that the whole headword is matched.
        const DictList result = Q::getIastWordTnv(second, cipher, u"deva"_s);
        QCOMPARE(names(result), QStringList{u"deva"_s});
        // "kvr-deva1" is a headword in this database, so the empty result comes from the
        // dictionary filter.
        QVERIFY(Q::getIastWordTnv(second, cipher, u"kvr-deva1"_s).isEmpty()); // kvr is not searched
    }

    void tanviraPrefix()
    {
        // Five rows by id, from "tnv" only; "deva" (id 1000) sorts last and is cut.
        const DictList result = Q::getWordsHeadTnv(second, cipher, u"deva"_s);
        // Eight "tnv" keys match, with ids 10 to 70 and 1000; the limit keeps 10 to 50. The names
        // are compared unsorted, so the order by id is checked too.
        QCOMPARE(names(result), (QStringList{u"tnv-deva1"_s, u"tnv-deva2"_s, u"tnv-deva3"_s,
                                             u"tnv-deva4"_s, u"tnv-deva5"_s}));
    }

    // The limit holds for each dictionary, not for the whole: five rows from Brinhold (ids 108 to
    // 508), five from practical-sanskrit (118 to 518) and one "deva" each from Orvel and
    // chinese-sanskrit make twelve.
    void mainSuggestions()
    {
        const DictList result = Q::getWordsHead(main, cipher, u"de"_s);
        QStringList expected;
        // Five per dictionary, the lowest ids; buddhist-sanskrit is never suggested.
        for (const QString &d : {u"Brinhold"_s, u"practical-sanskrit"_s}) {
            for (int i = 1; i <= 5; ++i)
                expected << d + u"-de%1"_s.arg(i);
        }
        expected << u"deva"_s << u"deva"_s; // Orvel and chinese-sanskrit
        expected.sort();
        QCOMPARE(namesSorted(result), expected);
        for (const Dict &d : result)
            QVERIFY(d.dict != u"buddhist-sanskrit");
    }

    // SQLite's LIKE ignores case for ASCII letters only, which is why "RAM" finds "rama" but "Āt"
    // does not find "ātman". The prefix is matched against the search key, while the expected
    // lists show headwords.
    void likeRules_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expectNames");
        QTest::newRow("ASCII upper case matches lower case")
            << u"RAM"_s << QStringList{u"Rāma"_s, u"rama"_s};
        QTest::newRow("Ā does not match ā") << u"Āt"_s << QStringList{};
        QTest::newRow("ā matches ā") << u"āt"_s << QStringList{u"ātman"_s};
        QTest::newRow("_ is any one character") << u"a_"_s << QStringList{u"a_b"_s, u"axb"_s};
        // The pattern becomes "1%x%", which "100x" fits; "100%" has no x.
        QTest::newRow("% is any run") << u"1%x"_s << QStringList{u"100x"_s};
        QTest::newRow("apostrophe matches literally") << u"so'"_s << QStringList{u"so'ham"_s};
        // LIKE has no escape character unless the statement names one, so a backslash stands for
        // itself.
        QTest::newRow("quotes and backslashes are plain text") << u"\"'\\"_s << QStringList{};
    }
    void likeRules()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expectNames);
        // Tessaway and Orvel are both suggestion dictionaries.
        QCOMPARE(namesSorted(Q::getWordsHead(main, cipher, prefix)), expectNames);
    }

    // One-letter prefixes take another way through the index; the rows must
    // be those of LIKE all the same.
    void oneLetterPrefixes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expectNames");
        QTest::newRow("lower case") << u"r"_s << QStringList{u"Rāma"_s, u"rama"_s};
        QTest::newRow("upper case") << u"R"_s << QStringList{u"Rāma"_s, u"rama"_s};
        QTest::newRow("a is not ā") << u"a"_s << QStringList{u"a_b"_s, u"axb"_s};
        QTest::newRow("ā") << u"ā"_s << QStringList{u"ātman"_s};
        QTest::newRow("Ā does not fold") << u"Ā"_s << QStringList{};
        QTest::newRow("digit") << u"1"_s << QStringList{u"100%"_s, u"100x"_s};
        QTest::newRow("apostrophe") << u"'"_s << QStringList{};
        // One character, but two UTF-16 units, so its QString has size 2.
        QTest::newRow("outside the BMP") << u"\U0001F64F"_s << QStringList{};
        // The expected names come from the reference query itself. This works because
        // initTestCase() has opened main before any data function runs.
        QTest::newRow("% is still a wildcard")
            << u"%"_s << namesSorted(referenceUnion(main, u"%"_s));
        // The pattern "_%" needs at least one character, so the entry with the empty key, which
        // "%" finds, is not among these.
        QTest::newRow("_ is still a wildcard")
            << u"_"_s << namesSorted(referenceUnion(main, u"_"_s));
    }
    void oneLetterPrefixes()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expectNames);
        const DictList result = Q::getWordsHead(main, cipher, prefix);
        QCOMPARE(namesSorted(result), expectNames);
        // Compares whole records in order, where the line above compares sorted headwords.
        QCOMPARE(result, referenceUnion(main, prefix));
    }

    void wordCardSuggestions()
    {
        // The upper-case prefix must find lower-case keys. Each dictionary gives its five lowest
        // ids, so the "tnv" entry "deva" with id 1000 is cut.
        const DictList result = Q::getWords(second, cipher, u"DEVA"_s);
        QStringList expected;
        for (int i = 1; i <= 5; ++i)
            expected << u"kvr-deva%1"_s.arg(i) << u"tnv-deva%1"_s.arg(i);
        expected.sort();
        QCOMPARE(namesSorted(result), expected);
    }

    // The schema asks only for an integer id, so a file may repeat one. The
    // suggestions must still be the UNION of whole rows: rows of other
    // dictionaries that share an id stay out, identical rows come once.
    void repeatedIdsGiveTheUnionOfRows()
    {
        QTemporaryDir local;
        const QString path = local.filePath(u"repeated.o"_s);
        // No primary key, so the table takes the same id more than once.
        Fixtures::execSql(path,
                          u"CREATE TABLE dicts (id INTEGER NOT NULL, dict TEXT NOT NULL, "
                          u"nick TEXT NOT NULL, name TEXT NOT NULL, \"desc\" TEXT NOT NULL)"_s);
        // The texts are put between quotes as they are, so they must not contain an apostrophe.
        // All values go into one arg() call, which fills the markers in a single pass and takes
        // strings, hence QString::number().
        const auto insert = [&](int id, const QString &dict, const QString &nick,
                                const QString &name, const QString &desc = u"d"_s) {
            Fixtures::execSql(path, u"INSERT INTO dicts VALUES (%1, '%2', '%3', '%4', '%5')"_s.arg(
                                        QString::number(id), dict, nick, cipher.encrypt(name),
                                        cipher.encrypt(desc)));
        };
        insert(1, u"Orvel"_s, u"deva"_s, u"orvel-deva"_s);
        insert(1, u"buddhist-sanskrit"_s, u"deva"_s, u"buddhist-deva"_s); // never suggested
        insert(1, u"Tessaway"_s, u"nara"_s, u"tessaway-nara"_s);          // does not match
        insert(2, u"Brinhold"_s, u"devī"_s, u"brinhold-devī"_s);
        // This row can only merge with the one before if encrypt() gives the same text for the
        // same input, since UNION compares the stored columns.
        insert(2, u"Brinhold"_s, u"devī"_s, u"brinhold-devī"_s); // the same row again
        insert(2, u"Brinhold"_s, u"devī"_s, u"brinhold-devī"_s, u"other text"_s);
        insert(3, u"Tessaway"_s, u"devatā"_s, u"tessaway-devatā"_s);
        insert(3, u"Orvel"_s, u"devatā"_s, u"orvel-devatā"_s);
        // LIKE ignores ASCII case, and SQLite can use an index for it only if the column is
        // indexed with NOCASE.
        Fixtures::execSql(path,
                          u"CREATE INDEX by_dict_nick ON dicts (dict, nick COLLATE NOCASE)"_s);

        const QString connection = u"repeated"_s;
        {
            // The inner block ends the life of db before removeDatabase(), which warns of a
            // connection still in use while a handle to it exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            const DictList result = Q::getWordsHead(db, cipher, u"dev"_s);
            QStringList got;
            for (const Dict &d : result)
                got << d.dict + u':' + d.name + u':' + d.desc;
            // Five of the eight rows remain: the buddhist-sanskrit row, "nara" and the second copy
            // of the Brinhold row drop out. The Brinhold row with another text stays, because one
            // differing column makes it a row of its own.
            QStringList expected{u"Orvel:orvel-deva:d"_s, u"Brinhold:brinhold-devī:d"_s,
                                 u"Brinhold:brinhold-devī:other text"_s, u"Orvel:orvel-devatā:d"_s,
                                 u"Tessaway:tessaway-devatā:d"_s};
            got.sort();
            expected.sort();
            QCOMPARE(got, expected);

            // And the same rows in the same order as SQLite's UNION of whole
            // rows (id, then the other columns as stored).
            QCOMPARE(result, referenceUnion(db, u"dev"_s));
            // The same comparison for a one-letter prefix, in upper case.
            QCOMPARE(Q::getWordsHead(db, cipher, u"D"_s), referenceUnion(db, u"D"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    void emptyPrefixRunsNoStatement()
    {
        // A closed connection would fail any statement.
        QSqlDatabase closed = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"closed"_s);
        QVERIFY(Q::getWordsHead(closed, cipher, QString()).isEmpty());
        QVERIFY(Q::getWordsHeadTnv(closed, cipher, QString()).isEmpty());
        QVERIFY(Q::getWords(closed, cipher, QString()).isEmpty());
        // Shows that the closed connection does make a statement fail. Without this, the three
        // empty results above would prove nothing.
        QVERIFY_THROWS_EXCEPTION(DataError, Q::getWordsHead(closed, cipher, u"a"_s));
    }

    // A damaged row costs its own entry only: the others of the same query
    // are returned, in exact searches and suggestions alike, and the row is
    // logged once, by its rowid, without its content.
    void badRowsAreLeftOut_data()
    {
        QTest::addColumn<QString>("damage");
        // A NULL key matches neither = nor LIKE, so the searches by key pass this row by and the
        // one by headword has to meet it. Which searches see the bad row thus depends on the
        // damage.
        QTest::newRow("NULL nick") << u"UPDATE dicts SET nick = NULL WHERE id = 2"_s;
        QTest::newRow("desc stored as a number")
            << u"UPDATE dicts SET \"desc\" = 42 WHERE id = 2"_s;
        QTest::newRow("name stored as a blob") << u"UPDATE dicts SET name = x'00ff' WHERE id = 2"_s;
        QTest::newRow("dict NULL") << u"UPDATE dicts SET dict = NULL WHERE id = 2"_s;
        QTest::newRow("id stored as text") << u"UPDATE dicts SET id = 'two' WHERE id = 2"_s;
        QTest::newRow("name not base64") << u"UPDATE dicts SET name = 'not base64!' WHERE id = 2"_s;
        // Valid base64 for six bytes, so the text decodes and the failure comes at decryption.
        QTest::newRow("desc with a partial block")
            << u"UPDATE dicts SET \"desc\" = 'AAAAAAAA' WHERE id = 2"_s;
    }
    void badRowsAreLeftOut()
    {
        QFETCH(QString, damage);
        // Named after the data row, so each run of the test has a connection of its own.
        const QString connection = QString::fromLatin1(QTest::currentDataTag());
        // A loose table (no types, no primary key) so any value can be stored;
        // rows 1 to 3 are "deva" of Orvel, row 4 "devi" of Brinhold, and the
        // rowids are 11 to 14.
        QTemporaryDir local;
        const QString path = local.filePath(u"bad.o"_s);
        Fixtures::execSql(path, u"CREATE TABLE dicts (id, dict, nick, name, \"desc\")"_s);
        for (int id : {1, 2, 3, 4}) {
            Fixtures::execSql(
                path,
                u"INSERT INTO dicts (rowid, id, dict, nick, name, \"desc\") VALUES (%1, %2, '%3', "
                u"'%4', '%5', '%6')"_s.arg(id + 10)
                    .arg(id)
                    .arg(id < 4 ? u"Orvel"_s : u"Brinhold"_s, id < 4 ? u"deva"_s : u"devi"_s,
                         cipher.encrypt(u"deva"_s), cipher.encrypt(u"god %1"_s.arg(id))));
        }
        Fixtures::execSql(path, damage);

        // Capturing starts before the database is opened and stops after it is removed, so the
        // count of lines below covers all the searches.
        LogCapture log("suvarkin.db");
        log.start();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            const auto descs = [](const DictList &list) {
                QStringList out;
                for (const Dict &d : list)
                    out << d.desc;
                out.sort();
                return out;
            };
            const QStringList kept{u"god 1"_s, u"god 3"_s};
            QCOMPARE(descs(Q::getWord(db, cipher, u"deva"_s, QString())), kept);
            QCOMPARE(descs(Q::getWord(db, cipher, u"deva"_s, u"Orvel"_s)), kept);
            // Row 4 joins here, since its key "devi" also starts with "dev".
            QCOMPARE(descs(Q::getWordsHead(db, cipher, u"dev"_s)),
                     (QStringList{u"god 1"_s, u"god 3"_s, u"god 4"_s}));
            QCOMPARE(descs(Q::getWordsHead(db, cipher, u"d"_s)),
                     (QStringList{u"god 1"_s, u"god 3"_s, u"god 4"_s}));
            // Row 4 is found again, this time because all four rows have the headword "deva",
            // whatever their key.
            QCOMPARE(descs(Q::getIastWord(db, cipher, u"deva"_s, QString())),
                     (QStringList{u"god 1"_s, u"god 3"_s, u"god 4"_s}));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        log.stop();

        // Several searches met the row; one line names it.
        const QStringList lines = log.lines();
        // Five searches ran, so the report of a bad row must be remembered from one query to the
        // next.
        QCOMPARE(lines.size(), 1);
        // The damaged row has id 2 and rowid 12. The blank after the number keeps a longer one,
        // such as 120, from matching.
        QVERIFY2(lines[0].contains(u"row 12 "_s), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(path), qPrintable(lines[0]));
        QVERIFY2(!lines[0].contains(u"deva"_s) && !lines[0].contains(cipher.encrypt(u"deva"_s)),
                 qPrintable(lines[0]));
    }

    void invalidUtf8DecodesToReplacementCharacter()
    {
        QTemporaryDir local;
        const QString path = local.filePath(u"utf8.o"_s);
        // Encrypts raw bytes, because a QString could not carry the broken sequence: the byte FF
        // does not occur in valid UTF-8. The escape ends before the "m", which is not a hex digit.
        const QString badName = QString::fromLatin1(cipher.encryptBytes("ra\xffma").toBase64());
        Fixtures::execSql(
            path,
            u"CREATE TABLE dicts (id INTEGER, dict TEXT, nick TEXT, name TEXT, \"desc\" TEXT)"_s);
        Fixtures::execSql(path, u"INSERT INTO dicts VALUES (1, 'Orvel', 'rama', '%1', '%2')"_s.arg(
                                    badName, cipher.encrypt(u"d"_s)));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"utf8"_s);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            const DictList result = Q::getWord(db, cipher, u"rama"_s, QString());
            QCOMPARE(result.size(), 1);
            // Unlike the damage in badRowsAreLeftOut(), a bad byte in a decrypted text does not
            // cost the entry; one replacement character takes its place.
            QCOMPARE(result[0].name, u"ra\uFFFDma"_s);
            db.close();
        }
        QSqlDatabase::removeDatabase(u"utf8"_s);
    }

    void cleanupTestCase()
    {
        main.close();
        second.close();
        // The members are handles to the connections and must let go of them before
        // removeDatabase() runs below.
        main = QSqlDatabase();
        second = QSqlDatabase();
        // Also removes "closed" and any connection left behind by a test that failed before its
        // own removeDatabase(). The loop runs over a list of names, not over Qt's own register, so
        // removing is allowed meanwhile.
        for (const QString &c : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(c);
    }
};

QTEST_GUILESS_MAIN(TestDictionaryQueries)
#include "tst_dictionary_queries.moc"
