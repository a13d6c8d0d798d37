// suvarkin-lookup as a whole program: what it prints for typed words, as
// text and as JSON lines, over small databases made with the asset builder.
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Fixtures::entry;

// Runs the suvarkin-lookup executable as a child process and compares its exit status, standard
// output and standard error with fixed expectations. The first slot, initTestCase, writes two
// small databases into a temporary folder that the whole class shares, and the tests after it
// depend on them. run adds that folder to the command line unless told otherwise, and runJson goes
// through run and parses the output into one object per line. Later tests put glossaries and other
// files into the same folder, so their names must not clash with the databases.
class TestLookupCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The argument list is taken by value, so prepending leaves the caller's list alone. With
    // fixtures set to false no --assets is added, and the program uses its built-in databases or
    // whatever folder the test names itself.
    Fixtures::ToolRun run(QStringList args, bool fixtures = true)
    {
        if (fixtures)
            args.prepend(u"--assets="_s + dir.path());
        return Fixtures::runTool(QStringLiteral(SUVARKIN_LOOKUP_EXE), args);
    }

    // A non-zero exit status gives a warning, not a failure, so that a test still reports its own
    // comparison. Callers that take constFirst() need at least one printed line, since the list is
    // empty when the program prints nothing.
    QList<QJsonObject> runJson(const QStringList &args)
    {
        const Fixtures::ToolRun r = run(QStringList{u"--json"_s} + args);
        if (r.exitCode != 0)
            qWarning() << r.err;
        QList<QJsonObject> out;
        for (const QByteArray &line : r.out.split('\n')) {
            // Output that ends in a line feed splits into a last empty piece. Skipping it keeps
            // the list's size equal to the number of lines printed, which the tests compare with
            // the number of words.
            if (!line.isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }

    // Joins headword and dictionary into one string such as deva@tnv and keeps the order of the
    // array, so one list comparison checks what was found, where, and in which order.
    static QStringList headwords(const QJsonArray &entries)
    {
        QStringList out;
        for (const QJsonValue &e : entries)
            out << e[u"headword"_s].toString() + u'@' + e[u"dictionary"_s].toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The arguments of an entry are the dictionary, the folded search key, the headword as
        // shown and the text. The key has no diacritics or capitals: Rāma is stored under rama and
        // kṛṣṇa under krsna. The <b> tags in the first text are there for entryFields, which
        // checks that they are gone from the output.
        Fixtures::writeDictionary(
            dir.filePath(u"esk.o"_s),
            {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"<b>god</b>, deity"_s),
             entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"a hero"_s),
             entry(u"Orvel"_s, u"krsna"_s, u"kṛṣṇa"_s, u"black"_s),
             entry(u"chinese-sanskrit"_s, u"dharma"_s, u"dharma"_s, u"法，正法"_s),
             entry(u"chinese-sanskrit"_s, u"prajna"_s, u"prajñā"_s, u"智慧"_s),
             entry(u"chinese-sanskrit"_s, u"artha"_s, u"artha"_s, u"义，财"_s),
             entry(u"Dhātu-pāṭha"_s, u"gam"_s, u"gam"_s, u"to go"_s)});
        // deva is in this second database as well, so a search for it has to gather entries from
        // both files. The expected lists put the tnv entry before the Orvel one.
        Fixtures::writeDictionary(dir.filePath(u"fff.o"_s),
                                  {entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s)});
    }

    // The note column follows what happened to the typed word. A plain key such as deva gets no
    // note, देव gets one naming its reading, and where reading and search key differ, as with
    // kṛṣṇa and krsna, the note names both.
    void readsAndFinds_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("analyses");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("plain key")
            << QStringList{u"deva"_s} << u"deva"_s << QString()
            << QStringList{u"deva@tnv"_s, u"deva@Orvel"_s} << QStringList() << QStringList();
        QTest::newRow("Devanagari")
            << QStringList{u"देव"_s} << u"deva"_s << u"按 Devanagari 读作 deva"_s
            << QStringList{u"deva@tnv"_s, u"deva@Orvel"_s} << QStringList() << QStringList();
        // kRSNa is read as kṛṣṇa, whose diacritics are then dropped for the search key krsna. The
        // result has the headword with its diacritics again, as stored in the entry.
        QTest::newRow("Harvard-Kyoto, one dictionary")
            << QStringList{u"--dict=Orvel"_s, u"kRSNa"_s} << u"krsna"_s
            << u"按 Harvard-Kyoto 读作 kṛṣṇa，搜索 krsna"_s << QStringList{u"kṛṣṇa@Orvel"_s}
            << QStringList() << QStringList();
        // No entry has the key devah, so the list of entries stays empty. The word reaches deva
        // through the analysis of its ending, and that is what the label reports.
        QTest::newRow("declined") << QStringList{u"devāḥ"_s} << u"devah"_s
                                  << u"按 IAST 读作 devāḥ，搜索 devah"_s << QStringList()
                                  << QStringList{u"devāḥ ← deva 阳 复 一格/呼格"_s}
                                  << QStringList();
        // With --iast the search keeps diacritics and case. The fixtures have Rāma and no rāma, so
        // nothing matches exactly and the near headword is offered as a candidate.
        QTest::newRow("IAST mode, case")
            << QStringList{u"--iast"_s, u"rāma"_s} << u"rāma"_s << QString() << QStringList()
            << QStringList() << QStringList{u"Rāma"_s};
    }
    void readsAndFinds()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, search);
        QFETCH(QString, note);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, analyses);
        QFETCH(QStringList, candidates);
        const QList<QJsonObject> out = runJson(args);
        // Checked before constFirst(), which must not be called on an empty list. A run that
        // printed nothing therefore fails here with a plain size mismatch.
        QCOMPARE(out.size(), 1);
        const QJsonObject o = out.constFirst();
        // A field missing from the JSON reads as an empty string or list in these comparisons, so
        // a row that expects an empty note accepts an absent one too.
        QCOMPARE(o[u"reading"_s][u"search"_s].toString(), search);
        QCOMPARE(o[u"reading"_s][u"note"_s].toString(), note);
        QCOMPARE(headwords(o[u"entries"_s].toArray()), entries);
        QStringList labels;
        for (const QJsonValue &a : o[u"analyses"_s].toArray())
            labels << a[u"label"_s].toString();
        QCOMPARE(labels, analyses);
        QCOMPARE(o[u"candidates"_s].toVariant().toStringList(), candidates);
    }

    void entryFields()
    {
        // Without --dict the first entry for deva would be the one from tnv. Limiting the search
        // to Orvel makes index 0 the entry whose text has markup.
        const QJsonObject o = runJson({u"--dict=Orvel"_s, u"deva"_s}).constFirst();
        const QJsonObject e = o[u"entries"_s].toArray().at(0).toObject();
        QCOMPARE(e[u"headword"_s].toString(), u"deva"_s);
        QCOMPARE(e[u"devanagari"_s].toString(), u"देव"_s);
        QCOMPARE(e[u"dictionaryName"_s].toString(), u"Orvel 词典"_s);
        // Both checks are needed: an empty text would also be free of tags, so the next check asks
        // for the word that stood between them.
        QCOMPARE(e[u"text"_s].toString().contains(u"<b>"_s), false);
        QVERIFY(e[u"text"_s].toString().contains(u"god"_s));
    }

    void oneLinePerWord()
    {
        // Three kinds of query share one run: a headword, a Chinese word found in the text of
        // prajñā, and a word with a leading question mark that is looked up in the meanings. The
        // objects come back in the order of the arguments, which the indexes below rely on.
        const QList<QJsonObject> out = runJson({u"deva"_s, u"智慧"_s, u"?god"_s});
        QCOMPARE(out.size(), 3);
        QCOMPARE(headwords(out.at(1)[u"entries"_s].toArray()),
                 QStringList{u"prajñā@chinese-sanskrit"_s});
        QCOMPARE(out.at(1)[u"total"_s].toInt(), 1);
        QCOMPARE(headwords(out.at(2)[u"entries"_s].toArray()), QStringList{u"deva@Orvel"_s});
        // The option searches meanings without the question mark. deity stands in the same Orvel
        // text as god, so both ways must lead to deva.
        const QList<QJsonObject> meaning = runJson({u"--meaning"_s, u"deity"_s});
        QCOMPARE(headwords(meaning.constFirst()[u"entries"_s].toArray()),
                 QStringList{u"deva@Orvel"_s});
    }

    void text()
    {
        // run is used directly because runJson would add --json. The start of the output is
        // compared as a block, which fixes the order of heading, reading note and analysis; the
        // entry line may come anywhere.
        const Fixtures::ToolRun r = run({u"devāḥ"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        const QString out = QString::fromUtf8(r.out);
        QVERIFY(out.startsWith(
            u"== devāḥ\n按 IAST 读作 devāḥ，搜索 devah\ndevāḥ ← deva 阳 复 一格/呼格\n"_s));
        // The search for devah itself finds nothing, so this entry for deva is printed on the
        // strength of the analysis.
        QVERIFY(out.contains(u"  deva ( देव )  Orvel 词典\n"_s));
    }

    // Verb readings with their fields, the prefix among them.
    void verbReadings()
    {
        const QJsonObject o = runJson({u"āgacchati"_s}).constFirst();
        const QJsonArray verbs = o[u"verbs"_s].toArray();
        // Indexing an empty JSON array gives an undefined value, not an error. Without this check
        // a run with no verb reading would fail further down on an empty label.
        QVERIFY(!verbs.isEmpty());
        const QJsonObject card = verbs.at(0).toObject();
        // The label packs prefix, root and grammar into one line, and the reading checked below
        // must give the same facts one by one: ā apart from gam, then 陈, 主, 三 and 单.
        QCOMPARE(card[u"label"_s].toString(), u"āgacchati ← ā-gam 陈 主 三 单"_s);
        QCOMPARE(card[u"headword"_s].toString(), u"gam"_s);
        QCOMPARE(headwords(card[u"entries"_s].toArray()), QStringList{u"gam@Dhātu-pāṭha"_s});
        const QJsonObject reading = card[u"readings"_s].toArray().at(0).toObject();
        QCOMPARE(reading[u"kind"_s].toString(), u"finite"_s);
        QCOMPARE(reading[u"root"_s].toString(), u"gam"_s);
        QCOMPARE(reading[u"prefixes"_s].toVariant().toStringList(), QStringList{u"ā"_s});
        QCOMPARE(reading[u"class"_s].toInt(), 1);
        QCOMPARE(reading[u"tense"_s].toString(), u"陈"_s);
        QCOMPARE(reading[u"voice"_s].toString(), u"主"_s);
        QCOMPARE(reading[u"person"_s].toString(), u"三"_s);
        QCOMPARE(reading[u"number"_s].toString(), u"单"_s);
        QCOMPARE(reading[u"partOfSpeech"_s].toString(), u"第一类动词"_s);
        QVERIFY(o[u"compounds"_s].toArray().isEmpty());
    }

    void compoundReadings()
    {
        // The ā in the middle of dharmārthau is the final a of dharma merged with the first a of
        // artha, and au is the dual ending of the last member. Both members are in the fixtures,
        // so the split can be made from these databases.
        const QJsonObject o = runJson({u"dharmārthau"_s}).constFirst();
        const QJsonObject card = o[u"compounds"_s].toArray().at(0).toObject();
        QCOMPARE(card[u"label"_s].toString(),
                 u"dharmārthau = dharma + artha (阳 双 一格/二格/呼格)"_s);
        QStringList members;
        for (const QJsonValue &m : card[u"members"_s].toArray())
            members << m[u"headword"_s].toString();
        // The extra parentheses keep the macro from splitting its arguments at the comma, as the
        // preprocessor does not treat braces as grouping.
        QCOMPARE(members, (QStringList{u"dharma"_s, u"artha"_s}));

        // The text lists the readings with the entries a tap opens.
        const QString text = QString::fromUtf8(run({u"dharmārthau"_s}).out);
        QVERIFY(text.contains(u"dharmārthau = dharma + artha (阳 双 一格/二格/呼格)\n  dharma"_s));
    }

    void sentence()
    {
        // Two arguments make one sentence of three words: they are joined with a space in the
        // heading, and the danda after gacchanti stays there but is gone from the word's own row.
        // The unknown xyz keeps its row, with a dash for a gloss.
        const Fixtures::ToolRun r = run({u"--sentence"_s, u"devāḥ gacchanti।"_s, u"xyz"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(r.out), u"== devāḥ gacchanti। xyz\n"
                                           "devāḥ ← deva 阳 复 一格/呼格：god, deity\n"
                                           "gacchanti ← gam 陈 主 三 复：to go\n"
                                           "xyz：—\n"_s);
        const QJsonObject o = runJson({u"--sentence"_s, u"देवाः deva"_s}).constFirst();
        const QJsonArray words = o[u"words"_s].toArray();
        QCOMPARE(words.size(), 2);
        QCOMPARE(words.at(0)[u"headword"_s].toString(), u"deva"_s);
        QCOMPARE(words.at(0)[u"reading"_s].toString(), u"devāḥ ← deva 阳 复 一格/呼格"_s);
        QCOMPARE(words.at(1)[u"isHeadword"_s].toBool(), true);
    }

    // Leaves out --assets, so the answer has to come from the databases the program brings along.
    // The test asks for some entry and no particular one, because their contents are not set here.
    void builtInDatabases()
    {
        const Fixtures::ToolRun r = run({u"--json"_s, u"kRSNa"_s}, false);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QVERIFY(!o[u"entries"_s].toArray().isEmpty());
    }

    void badInputIsNoFailure_data()
    {
        QTest::addColumn<QString>("word");
        // In SQL, % and _ are LIKE wildcards, quotes delimit strings and names, and two hyphens
        // start a comment. As a typed word they must be plain characters.
        QTest::newRow("wildcards and quotes") << u"%_' OR 1=1; --\""_s;
        QTest::newRow("control characters") << u"\u0001de\u0007"_s;
        QTest::newRow("lone marks") << u"\u0301\u0304"_s;
        QTest::newRow("long mixed") << QString(3000, u'क') + u"ā法x"_s;
    }
    void badInputIsNoFailure()
    {
        QFETCH(QString, word);
        for (const QStringList &mode : {QStringList(), QStringList{u"--iast"_s}}) {
            const Fixtures::ToolRun r = run(mode + QStringList{u"--json"_s, word});
            QVERIFY2(r.exitCode == 0, r.err.constData());
            // Parsing the whole output as one document also shows that exactly one object was
            // printed, since fromJson rejects text after the first value.
            QVERIFY(QJsonDocument::fromJson(r.out).isObject());
        }
    }

    // Exit status 2 stands for a command line that cannot be used, status 1 for a sound command
    // line whose databases are missing.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no word") << QStringList() << 2 << u"no word to look up"_s;
        QTest::newRow("unknown dictionary")
            << QStringList{u"--dict=kvr"_s, u"deva"_s} << 2 << u"unknown dictionary \"kvr\""_s;
        QTest::newRow("unknown option")
            << QStringList{u"--nope"_s, u"deva"_s} << 2 << u"Unknown option 'nope'"_s;
        QTest::newRow("no databases") << QStringList{u"--assets=/nonexistent"_s, u"deva"_s} << 1
                                      << u"/nonexistent has no esk.o"_s;
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // The fixture folder is left out so that --assets=/nonexistent is the sole folder named,
        // and so that the row without a word is a truly empty command line.
        const Fixtures::ToolRun r = run(args, false);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }

    // Settings whose key does not fit the databases: one overall message and
    // exit status 1, not a warning per row and success.
    void wrongKeyFails()
    {
        QTemporaryDir settings;
        const QString config = Fixtures::writeFile(
            settings, u"other.ini"_s,
            "[cipher]\nfieldKey = Another key 1234\nfieldIv = Another IV 56789\n"
            "[network]\nupdateHost = update.tanvira.example\n"
            "[links]\ntanviraHost = www.tanvira.example\nkolveraHost = www.kolvera.example\n");
        // The wrong key is tried against the fixture databases and the built-in ones. Two words
        // are looked up in the run, yet a single message is expected.
        for (const bool fixtures : {true, false}) {
            const Fixtures::ToolRun r =
                run({u"--config="_s + config, u"deva"_s, u"rama"_s}, fixtures);
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.out, QByteArray());
            // trimmed() drops the final line feed, so the number of pieces is the number of lines
            // in the message.
            const QList<QByteArray> lines = r.err.trimmed().split('\n');
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().contains("do not decrypt the dictionary databases"),
                     r.err.constData());
        }
    }

    // Help and version are output like any other: a write that fails says so.
    void helpToAFullDisk_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("help") << u"--help"_s;
        QTest::newRow("version") << u"--version"_s;
    }
    void helpToAFullDisk()
    {
        QFETCH(QString, option);
        // On Linux a write to /dev/full always fails with "no space left", which gives an output
        // error without filling a real disk.
        const Fixtures::ToolRun full =
            Fixtures::runToolInto(u"/dev/full"_s, QStringLiteral(SUVARKIN_LOOKUP_EXE), {option});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains("cannot write to standard output"), full.err.constData());
        // The same option with a working output must succeed, which ties the failure above to the
        // write and not to the option.
        const Fixtures::ToolRun shown = run({option}, false);
        QCOMPARE(shown.exitCode, 0);
        QVERIFY(shown.out.contains(option == u"--help" ? "Usage:" : "suvarkin-lookup "));
    }

    // A word that is not UTF-8 is refused, not searched with replacement
    // characters.
    void invalidUtf8Argument()
    {
        // The shell makes the bytes 0xFF 0xFE with printf, because a QString argument could not
        // carry them unchanged. After sh -c and its script, the next argument becomes $0, here the
        // path of the program. --json is argument 1 and the bad word argument 2.
        const Fixtures::ToolRun r = Fixtures::runTool(
            u"sh"_s, {u"-c"_s, u"exec \"$0\" --json \"$(printf '\\377\\376deva')\""_s,
                      QStringLiteral(SUVARKIN_LOOKUP_EXE)});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("argument 2 is not valid UTF-8 (byte 1)"), r.err.constData());
        // These bytes are U+FFFD, the replacement character. The literal is cut in two because a
        // hex escape takes in all hex digits that follow, and the d and e of deva would count as
        // such.
        QVERIFY(!r.err.contains("\xef\xbf\xbd"
                                "deva\""));
    }

    // A Babylon glossary read for the run, with the headwords the bundled
    // databases lack: its entries, and the line's rows that reach them.
    QString writeGlossary()
    {
        // Opening with WriteOnly truncates the file, so several tests can call this and get the
        // same contents. The file object closes on return, which flushes the text before the
        // program reads it.
        const QString path = dir.filePath(u"reader.gls"_s);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("#bookname=Reader\n#description=A small vocabulary\n\n"
                "ca\nind. and\n\n"
                "eva\nind. just, only\n\n"
                "guṇa|guna\nm. quality\n\n");
        return path;
    }

    void importedDictionaryForTheRun()
    {
        const QString gls = writeGlossary();
        // guṇa is in the glossary and not in the fixtures, so analysing guṇena shows that
        // headwords read for the run serve the analysis too. The dictionary appears under the id
        // user:1 and takes its shown name from the bookname line.
        const QList<QJsonObject> words = runJson({u"--dictionary"_s, gls, u"guṇena"_s, u"ca"_s});
        QCOMPARE(words.size(), 2);
        const QJsonArray analyses = words.at(0)[u"analyses"_s].toArray();
        QCOMPARE(analyses.size(), 1);
        QCOMPARE(analyses.at(0)[u"label"_s].toString(), u"guṇena ← guṇa 阳 单 三格"_s);
        const QJsonArray entries = words.at(1)[u"entries"_s].toArray();
        QCOMPARE(headwords(entries), QStringList{u"ca@user:1"_s});
        QCOMPARE(entries.at(0)[u"dictionaryName"_s].toString(), u"Reader"_s);
        QCOMPARE(entries.at(0)[u"text"_s].toString(), u"ind. and"_s);
    }

    void importedDictionaryInALine()
    {
        // deva comes from the fixtures, eva and ca from the glossary. The gloss leaves out the
        // leading grammar mark: "ind. just, only" becomes "just, only".
        const QList<QJsonObject> out = runJson(
            {u"--dictionary"_s, writeGlossary(), u"--sentence"_s, u"deva"_s, u"eva"_s, u"ca"_s});
        QCOMPARE(out.size(), 1);
        QStringList rows;
        for (const QJsonValue &w : out.at(0)[u"words"_s].toArray())
            rows << w[u"word"_s].toString() + u'|' + w[u"headword"_s].toString() + u'|' +
                        w[u"gloss"_s].toString();
        QCOMPARE(rows,
                 (QStringList{u"deva|deva|god, deity"_s, u"eva|eva|just, only"_s, u"ca|ca|and"_s}));
    }

    void unreadableDictionaryEndsTheRun()
    {
        const QString bad = dir.filePath(u"broken.ifo"_s);
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("StarDict's dict ifo file\nversion=2.4.2\nbookname=X\nwordcount=3\n");
        // The file object lives to the end of the test, so it has to be closed here for the text
        // to be on disk when the program opens it.
        f.close();
        // The fixtures could answer for deva, but a dictionary named on the command line that
        // cannot be read stops the run before any output.
        const Fixtures::ToolRun r = run({u"--dictionary"_s, bad, u"deva"_s});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QByteArray("suvarkin-lookup: broken.ifo: 缺少必需的 idxfilesize 项\n"));
    }

    // Killed by a closed pipe (`... | head`), the run leaves nothing in the
    // temporary folder: the built-in databases are read where the program
    // holds them.
    void closedPipeLeavesNothing_data()
    {
        QTest::addColumn<bool>("withDictionary");
        QTest::newRow("bundled dictionaries") << false;
        QTest::newRow("and one read for the run") << true;
    }
    void closedPipeLeavesNothing()
    {
        QFETCH(bool, withDictionary);
        // This folder becomes the child's TMPDIR, so whatever is in it afterwards was left by the
        // run. The glossary is written to the shared folder and does not count.
        QTemporaryDir tmp;
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        ::close(fds[0]); // nobody will read: the first write raises SIGPIPE
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TMPDIR"_s, tmp.path());
        process.setProcessEnvironment(env);
        const int writeEnd = fds[1];
        // The modifier runs in the child before the program starts. It puts the closed pipe in
        // place of the output QProcess set up, and resets SIGPIPE because an ignored signal would
        // stay ignored across exec.
        process.setChildProcessModifier([writeEnd] {
            ::dup2(writeEnd, STDOUT_FILENO);
            ::signal(SIGPIPE, SIG_DFL);
        });
        QStringList args{u"kRSNa"_s, u"deva"_s};
        if (withDictionary)
            args = QStringList{u"--dictionary"_s, writeGlossary()} + args;
        process.start(QStringLiteral(SUVARKIN_LOOKUP_EXE), args);
        QVERIFY(process.waitForFinished(60000));
        ::close(fds[1]);
        // QProcess reports death by a signal as a crash. This proves the run was cut off; after a
        // normal exit an empty folder would say nothing about the case tested.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        // Hidden files are listed as well, since temporary files may begin with a dot.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestLookupCli)
#include "tst_lookup_cli.moc"
