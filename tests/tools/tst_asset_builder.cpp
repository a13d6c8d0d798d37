// The asset builder: source validation (file and line in every message,
// nothing written on error), derived search keys, deterministic atomic output.
#include "asset_builder.h"
#include "data/dictionary_queries.h"
#include "fixtures.h"
#include "text/search_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
namespace AB = AssetBuilder;

namespace {
// Makes the parent folders first, so tests can write dictionaries/x.txt into an empty temporary
// folder. A file that cannot be opened ends the whole program through qFatal, since the tests mean
// nothing without their input.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(content);
}

// An unreadable file gives an empty hash, so two missing files would compare equal; callers must
// check that a hash is not empty before comparing it with another.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

const QByteArray kGrammarHeader = "syllable\tcat\tword\tsex\texplain\tge\tsingle\tdual\tplural\n";

// A minimal valid data folder.
void writeValidData(const QString &root)
{
    // The two headwords cover different paths: deva has markup and a two-line description, which
    // must survive storage, and Rāma gives no search key, so the builder has to derive rama from
    // it.
    writeFile(
        root + u"/dictionaries/orvel.txt"_s,
        "dictionary: Orvel\ndatabase: main\n\n== deva\n<b>god</b>;\nsecond line\n== Rāma\nname\n");
    // This source covers the optional parts of the format: a comment before the header, a search
    // key given after the bar, and blank lines at the end of the last description.
    writeFile(root + u"/dictionaries/tnv.txt"_s,
              "# Tanvira\ndictionary: tnv\ndatabase: second\n== agni | agni-key\n火\n\n\n");
    writeFile(root + u"/grammar/ges.tsv"_s,
              kGrammarHeader + "a\t多音\tdeva\t阳\t天神\t一格\tdevaḥ\tdevau\tdevāḥ\n");
}
} // namespace

// The parser tests feed bytes straight to the two parse functions and look at the returned entries
// or at the error's line and message. The build tests write a data folder, run buildAll into a
// temporary output folder, and look at the files left there and at the returned list of messages,
// which is empty on success. Each build test makes its own folders, so the tests can run in any
// order.
class TestAssetBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldNick_data()
    {
        QTest::addColumn<QString>("iast");
        QTest::addColumn<QString>("nick");
        QTest::newRow("macrons") << u"ātmān"_s << u"atman"_s;
        // Short and long vocalic vowels fold alike: both ṛ and ṝ become r, both ḷ and ḹ become l.
        QTest::newRow("vocalic r and l") << u"kṛṣṇa kḷp ṝ ḹ"_s << u"krsna klp r l"_s;
        QTest::newRow("sibilants") << u"śiva ṣaṣ"_s << u"siva sas"_s;
        QTest::newRow("nasals") << u"aṅga jñāna aṇu"_s << u"anga jnana anu"_s;
        QTest::newRow("retroflex stops") << u"ṭīkā ḍamaru"_s << u"tika damaru"_s;
        // Anusvara is written with a dot below or a dot above; both must give the same key.
        QTest::newRow("visarga and anusvara") << u"devaḥ saṃ saṁ"_s << u"devah sam sam"_s;
        QTest::newRow("capitals") << u"Rāma Kṛṣṇa ŚIVA"_s << u"rama krsna siva"_s;
        QTest::newRow("punctuation stays") << u"so'ham dhātu-pāṭha"_s << u"so'ham dhatu-patha"_s;
        // Here ā is a plain a followed by the combining macron U+0304. It has to fold like the
        // single character ā, or the key would depend on how the source was typed.
        QTest::newRow("decomposed input") << u"a\u0304tman"_s << u"atman"_s;
    }
    void foldNick()
    {
        QFETCH(QString, iast);
        QFETCH(QString, nick);
        // The slot has the same name as the function under test and hides it inside the class; the
        // leading :: reaches the global one.
        QCOMPARE(::foldNick(iast), nick);
    }

    void parsesEntries()
    {
        AB::SourceError error;
        const auto source = AB::parseDictionarySource(
            u"x.txt"_s,
            "# c\ndictionary: Dhātu-pāṭha\ndatabase: main\n== gam\nline 1\n\nline 3\n\n== Rāma | "
            "rama2\nx\n",
            &error);
        // Must come before the first use of source->: on failure QVERIFY2 leaves the slot, so an
        // empty result is not dereferenced.
        QVERIFY2(source, qPrintable(error.toString()));
        QCOMPARE(source->entries.size(), 2);
        QCOMPARE(source->entries[0].desc, u"line 1\n\nline 3"_s); // trailing blank lines dropped
        QCOMPARE(source->entries[0].nick, u"gam"_s);
        QCOMPARE(source->entries[1].name, u"Rāma"_s);
        // A key after the bar wins over the derived one, which would have been rama.
        QCOMPARE(source->entries[1].nick, u"rama2"_s);
        QCOMPARE(source->entries[1].dict, u"Dhātu-pāṭha"_s);
    }

    void rejectsBadDictionarySources_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("entry before header") << QByteArray("== deva\nx\n") << 1 << u"dictionary:"_s;
        QTest::newRow("unknown key") << QByteArray("dictionary: Monier\ndatabase: main\n== a\nx\n")
                                     << 2 << u"not a dictionary of the main database"_s;
        QTest::newRow("key of the other database")
            << QByteArray("dictionary: tnv\ndatabase: main\n== a\nx\n") << 2
            << u"not a dictionary"_s;
        QTest::newRow("bad database")
            << QByteArray("dictionary: tnv\ndatabase: third\n") << 2 << u"\"main\" or \"second\""_s;
        QTest::newRow("empty headword")
            << QByteArray("dictionary: tnv\ndatabase: second\n==  \nx\n") << 3 << u"no headword"_s;
        QTest::newRow("empty key after bar")
            << QByteArray("dictionary: tnv\ndatabase: second\n== deva |\nx\n") << 3
            << u"empty search key"_s;
        QTest::newRow("entry without description")
            << QByteArray("dictionary: tnv\ndatabase: second\n== deva\n\n== agni\nx\n") << 3
            << u"no description"_s;
        // Here no further headword follows, so the check has to run at the end of the input too.
        QTest::newRow("last entry without description")
            << QByteArray("dictionary: tnv\ndatabase: second\n== deva\nx\n== agni\n") << 5
            << u"no description"_s;
        // The byte 0xff cannot occur in UTF-8. The error still has to name the line that holds it,
        // not just the file.
        QTest::newRow("invalid UTF-8")
            << QByteArray("dictionary: tnv\ndatabase: second\n== de\xff\nx\n") << 3 << u"UTF-8"_s;
        QTest::newRow("control character")
            << QByteArray("dictionary: tnv\ndatabase: second\n== a\nx\x01y\n") << 4
            << u"control character"_s;
        QTest::newRow("stray header text")
            << QByteArray("dictionary: tnv\nhello\n") << 2 << u"expected"_s;
        QTest::newRow("no entries")
            << QByteArray("dictionary: tnv\ndatabase: second\n") << 0 << u"no entries"_s;
    }
    void rejectsBadDictionarySources()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(QString, message);
        AB::SourceError error;
        QVERIFY(!AB::parseDictionarySource(u"dicts/x.txt"_s, content, &error));
        QCOMPARE(error.line, line);
        QVERIFY2(error.message.contains(message), qPrintable(error.message));
        // toString puts "file:line: " before the message, or just "file: " when the line is 0, as
        // in the row without entries.
        QVERIFY(error.toString().startsWith(line > 0 ? u"dicts/x.txt:%1: "_s.arg(line)
                                                     : u"dicts/x.txt: "_s));
    }

    void rejectsBadGrammarSources_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        // A sound data row in first place is still an error: the header is required and is not
        // guessed from the content.
        QTest::newRow("no header")
            << QByteArray("a\t多音\tdeva\t阳\t天神\t一格\tx\ty\tz\n") << 1 << u"header"_s;
        QTest::newRow("eight fields") << kGrammarHeader + "a\t多音\tdeva\t阳\t天神\t一格\tx\ty\n"
                                      << 2 << u"9 tab-separated"_s;
        // Two tabs in a row leave the seventh field empty. Fields are counted from 1, so this is
        // the singular column.
        QTest::newRow("empty field") << kGrammarHeader + "a\t多音\tdeva\t阳\t天神\t一格\t\ty\tz\n"
                                     << 2 << u"field 7 is empty"_s;
        QTest::newRow("unknown case") << kGrammarHeader + "a\t多音\tdeva\t阳\t天神\t八格\tx\ty\tz\n"
                                      << 2 << u"case label"_s;
        QTest::newRow("unknown gender")
            << kGrammarHeader + "a\t多音\tdeva\t男\t天神\t一格\tx\ty\tz\n"
            << 2 << u"gender"_s;
        QTest::newRow("unknown class")
            << kGrammarHeader + "a\t三音\tdeva\t阳\t天神\t一格\tx\ty\tz\n"
            << 2 << u"syllable class"_s;
        // The blank after the a is refused, not trimmed away.
        QTest::newRow("padded field")
            << kGrammarHeader + "a \t多音\tdeva\t阳\t天神\t一格\tx\ty\tz\n"
            << 2 << u"blanks"_s;
    }
    void rejectsBadGrammarSources()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(QString, message);
        AB::SourceError error;
        QVERIFY(!AB::parseGrammarSource(u"g.tsv"_s, content, &error));
        QCOMPARE(error.line, line);
        QVERIFY2(error.message.contains(message), qPrintable(error.message));
    }

    // Builds the same folder twice into separate outputs and compares the bytes, so anything that
    // varies between runs, such as a timestamp or an unstable row order, would fail here.
    void buildsDeterministically()
    {
        QTemporaryDir data;
        writeValidData(data.path());
        QTemporaryDir out1;
        QTemporaryDir out2;
        const FieldCipher &cipher = Fixtures::cipher();
        QCOMPARE(AB::buildAll(data.path(), out1.path(), cipher), QStringList{});
        QCOMPARE(AB::buildAll(data.path(), out2.path(), cipher), QStringList{});
        for (const QString &name : {u"esk.o"_s, u"fff.o"_s, u"ges.o"_s}) {
            // Without this check two missing files would pass the next comparison with equal empty
            // hashes.
            QVERIFY(!hashOf(out1.filePath(name)).isEmpty());
            QCOMPARE(hashOf(out1.filePath(name)), hashOf(out2.filePath(name)));
        }
        // Only the three databases: no temporary files left behind.
        QCOMPARE(QDir(out1.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"esk.o"_s, u"fff.o"_s, u"ges.o"_s}));

        // What was written reads back through the app's statements.
        {
            // The inner block ends the life of db and of the results before removeDatabase below;
            // Qt warns that a connection is still in use if a handle to it is left.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"built"_s);
            db.setDatabaseName(out1.filePath(u"esk.o"_s));
            QVERIFY(db.open());
            const DictList rama = DictionaryQueries::getIastWord(db, cipher, u"Rāma"_s, QString());
            QCOMPARE(rama.size(), 1);
            // The key rama was not in the source, so this also shows that the derived key was
            // stored.
            QCOMPARE(rama[0], (Dict{u"rama"_s, u"Rāma"_s, u"name"_s, u"Orvel"_s}));
            const DictList deva = DictionaryQueries::getWord(db, cipher, u"deva"_s, u"Orvel"_s);
            QCOMPARE(deva.size(), 1);
            QCOMPARE(deva[0].desc, u"<b>god</b>;\nsecond line"_s);
            db.close();
        }
        QSqlDatabase::removeDatabase(u"built"_s);
    }

    // The valid files stay beside the bad one, so the test shows that a single faulty source stops
    // the whole build, not just its own database.
    void nothingWrittenOnError()
    {
        QTemporaryDir data;
        writeValidData(data.path());
        writeFile(data.filePath(u"dictionaries/zz-bad.txt"_s),
                  "dictionary: kvr\ndatabase: second\n== x\n");
        QTemporaryDir out;
        const QStringList errors = AB::buildAll(data.path(), out.path(), Fixtures::cipher());
        // One message for the faulty entry, then a closing one that says nothing was written.
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[0].contains(u"zz-bad.txt:3:"_s), qPrintable(errors[0]));
        QCOMPARE(errors[1], u"nothing was written to %1"_s.arg(out.path()));
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would be caught.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void rebuildReplacesTheOldFile()
    {
        QTemporaryDir data;
        writeValidData(data.path());
        QTemporaryDir out;
        // Text instead of a database, so the build passes only if it replaces the file and does
        // not try to open or update it.
        writeFile(out.filePath(u"esk.o"_s), "old contents, not a database");
        QCOMPARE(AB::buildAll(data.path(), out.path(), Fixtures::cipher()), QStringList{});
        QFile f(out.filePath(u"esk.o"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A SQLite file starts with these 15 characters and a zero byte; reading 15 leaves the
        // zero out of the comparison.
        QVERIFY(f.read(15) == "SQLite format 3");
    }

    void duplicateDictionaryIsAnError()
    {
        QTemporaryDir data;
        writeValidData(data.path());
        // The file name differs from orvel.txt but the header names the same dictionary: the
        // header decides what counts as a duplicate.
        writeFile(data.filePath(u"dictionaries/orvel2.txt"_s),
                  "dictionary: Orvel\ndatabase: main\n== a\nx\n");
        QTemporaryDir out;
        const QStringList errors = AB::buildAll(data.path(), out.path(), Fixtures::cipher());
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors[0].contains(u"already defined"_s));
    }
};

// Runs without a GUI application object, so the test needs no display.
QTEST_GUILESS_MAIN(TestAssetBuilder)
#include "tst_asset_builder.moc"
