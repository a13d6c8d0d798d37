// suvarkin-dictionaries as a whole program: importing FreeDict's
// Sanskrit–German and a StarDict dictionary pyglossary writes into a data
// folder, listing, renaming, switching and removing them, its messages and
// exit statuses, and the app's own data folder as the default.
#include "dictionary_fixtures.h"
#include "fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kFreeDictIndex = u"/usr/share/dictd/freedict-san-deu.index"_s;
// The name as the installed package states it. Several tests build their expected output from it,
// so a package with another name or version text makes them fail.
const QString kFreeDictName = u"Sanskrit-German FreeDict Dictionary ver. 0.2.3"_s;
const QString kPyglossary = u"/usr/bin/pyglossary"_s;

// Folders and hidden entries are included so that leftovers of any kind show up, and sorting by
// name makes the list comparable. A folder that does not exist gives an empty list, the same as an
// empty one.
QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// Each command is a new process, so what one step leaves for the next passes only through the data
// folder. The tests call run with a folder from dataDir, then compare the exit status, both output
// streams and the files on disk. The status is 0 on success, 1 when a command fails and 2 for
// wrong usage. Tests do not share data folders, so ids start at 1 in each.
class TestDictionariesCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Counts the data folders handed out. dataDir raises it before use, so the first is data-1,
    // and it only makes the name: the folder itself is left for the program to create.
    int serial = 0;

    // A fresh data folder.
    QString dataDir() { return dir.filePath(u"data-%1"_s.arg(++serial)); }

    // Puts --data-dir before the command and its arguments. With empty data the option is left
    // out, which the help test uses.
    static Fixtures::ToolRun
    run(const QString &data, const QStringList &args,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QStringList all = args;
        if (!data.isEmpty())
            all.prepend(u"--data-dir="_s + data);
        return Fixtures::runTool(QStringLiteral(SUVARKIN_DICTIONARIES_EXE), all, {}, environment);
    }

    // Imports FreeDict's Sanskrit–German into `data`; its line of output.
    static QByteArray importFreeDict(const QString &data)
    {
        // A failed import only prints a warning here, because a static helper cannot end the
        // calling test; the caller's own comparisons must catch it.
        const Fixtures::ToolRun r = run(data, {u"import"_s, kFreeDictIndex});
        if (r.exitCode != 0)
            qWarning() << r.err;
        return r.out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Fails instead of skipping: nearly all tests import this dictionary, and when
        // initTestCase fails Qt Test runs none of them.
        QVERIFY2(QFileInfo::exists(kFreeDictIndex),
                 "dict-freedict-san-deu is not installed: scripts/setup installs it");
    }

    void help()
    {
        const Fixtures::ToolRun r = run({}, {u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("Usage: suvarkin-dictionaries [--data-dir DIR] import PATH"));
        QVERIFY(r.out.contains("\n  remove ID|NAME "));
        QCOMPARE(r.err, QByteArray());
    }

    // Each row holds only the middle of the message; the test adds the program name before it and
    // the pointer to --help after it.
    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no command") << QStringList() << QByteArray("no command given");
        QTest::newRow("unknown command")
            << QStringList{u"add"_s} << QByteArray("unknown command \"add\"");
        // The number counts what follows the command, so list all has one argument.
        QTest::newRow("too many") << QStringList{u"list"_s, u"all"_s}
                                  << QByteArray("list takes 0 argument(s), not 1");
        QTest::newRow("too few") << QStringList{u"rename"_s, u"1"_s}
                                 << QByteArray("rename takes 2 argument(s), not 1");
        QTest::newRow("unknown option")
            << QStringList{u"list"_s, u"--all"_s} << QByteArray("unknown option --all");
        // Here the option comes last with nothing after it. The row with --name= does give a
        // value, an empty one, and so gets a different message.
        QTest::newRow("option without value") << QStringList{u"import"_s, u"x.ifo"_s, u"--name"_s}
                                              << QByteArray("--name needs a value");
        // Options take their value after an equals sign, as here, or as the next argument, as in
        // the row for --scheme with list.
        QTest::newRow("unknown scheme")
            << QStringList{u"import"_s, u"x.ifo"_s, u"--scheme=klingon"_s}
            << QByteArray("unknown scheme \"klingon\": use devanagari, iast, hk, slp1, itrans or "
                          "velthuis");
        QTest::newRow("blank name") << QStringList{u"import"_s, u"x.ifo"_s, u"--name="_s}
                                    << QByteArray("the name given with --name is blank");
        // Both the option and its value are valid alone; the error comes from the command they are
        // used with.
        QTest::newRow("scheme with list") << QStringList{u"list"_s, u"--scheme"_s, u"iast"_s}
                                          << QByteArray("--scheme and --name go with import only");
        QTest::newRow("json with import") << QStringList{u"import"_s, u"x.ifo"_s, u"--json"_s}
                                          << QByteArray("--json goes with list only");
        // A single space counts as blank, so testing for an empty string would not be enough.
        QTest::newRow("blank new name")
            << QStringList{u"rename"_s, u"1"_s, u" "_s} << QByteArray("the new name is blank");
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const QString data = dataDir();
        const Fixtures::ToolRun r = run(data, args);
        // Status 2 sets wrong usage apart from a command that was understood but failed, which
        // gives 1. The file x.ifo does not exist, yet no row complains of that: the arguments are
        // checked before the source is touched.
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, "suvarkin-dictionaries: " + message + " (see --help)\n");
        QCOMPARE(r.out, QByteArray());
        QVERIFY(!QFileInfo::exists(data)); // nothing opened, nothing made
    }

    // Takes one dictionary through its whole life. The steps build on each other: the later ones
    // expect id 1 and the new name San–Deu, so their order matters.
    void importListRenameSwitchRemove()
    {
        const QString data = dataDir();
        // Entries and keys are counted separately, 105 and 106 here, and the scheme found for the
        // headwords is followed by the reason for it in brackets.
        QCOMPARE(importFreeDict(data),
                 "imported 1 \"" + kFreeDictName.toUtf8() +
                     "\": 105 entries, 106 keys, dictd, headwords in devanagari (Devanagari "
                     "letter)\n");
        const QStringList made = files(QDir(data).filePath(u"dictionaries"_s));
        QCOMPARE(made.size(), 1);
        // The stored file is named by a UUID without braces, 32 hex digits and 4 hyphens, which
        // makes 36 characters. It does not carry the dictionary's name, so a rename need not touch
        // it.
        static const QRegularExpression uuidName(u"^[0-9a-f-]{36}\\.sqlite$"_s);
        QVERIFY2(uuidName.match(made[0]).hasMatch(), qPrintable(made[0]));

        Fixtures::ToolRun r = run(data, {u"list"_s});
        QCOMPARE(r.exitCode, 0);
        // The tab-separated columns are id, on or off, name, format, number of entries and a UTC
        // time, of which only the shape can be checked. The name is escaped because the dots in
        // its version number would otherwise match any character.
        static const QRegularExpression line(
            u"^1\\ton\\t%1\\tdictd\\t105\\t\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\n$"_s.arg(
                QRegularExpression::escape(kFreeDictName)));
        QVERIFY2(line.match(QString::fromUtf8(r.out)).hasMatch(), r.out.constData());

        r = run(data, {u"list"_s, u"--json"_s});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray list = QJsonDocument::fromJson(r.out).array();
        // Output that is not valid JSON would give an empty array, so this check also guards the
        // access to list[0] below.
        QCOMPARE(list.size(), 1);
        const QJsonObject d = list[0].toObject();
        QCOMPARE(d[u"id"_s].toInt(), 1);
        QCOMPARE(d[u"key"_s].toString(), u"user:1"_s);
        QCOMPARE(d[u"name"_s].toString(), kFreeDictName);
        QCOMPARE(d[u"format"_s].toString(), u"dictd"_s);
        QCOMPARE(d[u"entries"_s].toInt(), 105);
        QCOMPARE(d[u"file"_s].toString(), made[0]);
        // The size reported must be that of the file on disk. The value is read as a 64-bit
        // integer, the type QFileInfo::size returns.
        QCOMPARE(d[u"bytes"_s].toInteger(),
                 QFileInfo(QDir(data).filePath(u"dictionaries/"_s + made[0])).size());
        QCOMPARE(d[u"enabled"_s].toBool(), true);
        QVERIFY(d[u"description"_s].toString().startsWith(u"Sanskrit-German FreeDict"_s));

        // The new name contains an en dash, so this also checks that text outside ASCII comes
        // through the arguments, the store and the output as UTF-8.
        r = run(data, {u"rename"_s, u"1"_s, u"San–Deu"_s});
        QCOMPARE(r.out, "renamed 1 \"" + kFreeDictName.toUtf8() + "\" to \"San–Deu\"\n");
        r = run(data, {u"disable"_s, u"1"_s});
        QCOMPARE(r.out, QByteArray("disabled 1 \"San–Deu\"\n"));
        // Disabling changes only the state column: the dictionary stays listed with its id and its
        // 105 entries.
        QVERIFY(run(data, {u"list"_s}).out.startsWith("1\toff\tSan–Deu\tdictd\t105\t"));
        r = run(data, {u"enable"_s, u"1"_s});
        QCOMPARE(r.out, QByteArray("enabled 1 \"San–Deu\"\n"));
        QVERIFY(run(data, {u"list"_s}).out.startsWith("1\ton\tSan–Deu\t"));

        // Removes by name, where the commands before used the id. It must be the new name, and the
        // answer still gives the id.
        r = run(data, {u"remove"_s, u"San–Deu"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("removed 1 \"San–Deu\"\n"));
        // The database file has to go along with the list entry, or removed dictionaries would
        // keep taking up disk space.
        QCOMPARE(files(QDir(data).filePath(u"dictionaries"_s)), QStringList());
        r = run(data, {u"list"_s});
        QCOMPARE(r.exitCode, 0);
        // An empty list is no error: the plain form prints nothing with status 0, while the JSON
        // form still prints a valid empty array.
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(run(data, {u"list"_s, u"--json"_s}).out, QByteArray("[]\n"));
    }

    // Importing the same source twice is allowed and gives two dictionaries, 1 and 2. Removing by
    // a name they share must fail and not pick one of them; the id settles it.
    void sameNameTwiceNeedsTheId()
    {
        const QString data = dataDir();
        importFreeDict(data);
        importFreeDict(data);
        Fixtures::ToolRun r = run(data, {u"remove"_s, kFreeDictName});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "suvarkin-dictionaries: " + kFreeDictName.toUtf8() +
                            ": 2 dictionaries have this name; give the id (see list)\n");
        r = run(data, {u"remove"_s, u"2"_s});
        QCOMPARE(r.out, "removed 2 \"" + kFreeDictName.toUtf8() + "\"\n");
        QCOMPARE(files(QDir(data).filePath(u"dictionaries"_s)).size(), 1);
        // The remaining dictionary is the one with id 1, so the right one of the two was removed.
        QVERIFY(run(data, {u"list"_s}).out.startsWith("1\ton\t"));
    }

    void unknownDictionary_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        // The data folder holds one dictionary, with id 1, so 7 is a well-formed id that matches
        // nothing.
        QTest::newRow("enable") << QStringList{u"enable"_s, u"7"_s}
                                << QByteArray("7: no imported dictionary has this id");
        // The name belongs to an existing dictionary, but rename takes only an id, unlike remove.
        QTest::newRow("rename by name") << QStringList{u"rename"_s, kFreeDictName, u"x"_s}
                                        << (kFreeDictName.toUtf8() + ": not an id (see list)");
        QTest::newRow("remove") << QStringList{u"remove"_s, u"Apte"_s}
                                << QByteArray("Apte: no imported dictionary has this id or name");
    }
    void unknownDictionary()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const QString data = dataDir();
        importFreeDict(data);
        const Fixtures::ToolRun r = run(data, args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "suvarkin-dictionaries: " + message + "\n");
        QCOMPARE(r.out, QByteArray());
        // The failed command must leave the imported dictionary as it was, still enabled and under
        // its own name.
        QVERIFY(
            run(data, {u"list"_s}).out.startsWith(QByteArray("1\ton\t" + kFreeDictName.toUtf8())));
    }

    void sourceThatCannotBeImported_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a dictionary") << QByteArray("just some notes\n");
    }
    void sourceThatCannotBeImported()
    {
        QFETCH(QByteArray, content);
        const QString data = dataDir();
        // Built after dataDir has raised the counter, so data-5 goes with notes-5.ifo and the
        // missing row cannot find a file left by another row.
        const QString path = dir.filePath(u"notes-%1.ifo"_s.arg(serial));
        if (!content.isEmpty())
            DictionaryFixtures::writeFile(path, content);
        const Fixtures::ToolRun r = run(data, {u"import"_s, path});
        QCOMPARE(r.exitCode, 1);
        // The message names the source by its file name alone, without the path of the temporary
        // folder.
        const QByteArray prefix =
            "suvarkin-dictionaries: notes-" + QByteArray::number(serial) + ".ifo: ";
        QVERIFY2(r.err.startsWith(prefix), r.err.constData());
        QVERIFY(r.err.endsWith('\n') && r.err.count('\n') == 1);
        QCOMPARE(r.out, QByteArray());
        // A failed import must leave neither a database file nor an entry in the list.
        QCOMPARE(files(QDir(data).filePath(u"dictionaries"_s)), QStringList());
        QCOMPARE(run(data, {u"list"_s}).out, QByteArray());
    }

    void schemeAndNameGiven()
    {
        QTemporaryDir source;
        // Two headwords in Harvard-Kyoto, in the tab-separated text form pyglossary reads; the
        // ##name line sets the dictionary's title.
        DictionaryFixtures::writeFile(source.filePath(u"in.txt"_s), "##name\tLanman's Reader\n"
                                                                    "aMza\tshare\nkRSNa\tblack\n");
        // The output goes to a folder of its own, made beforehand, since a StarDict dictionary is
        // a set of files and not only the .ifo.
        QVERIFY(QDir().mkpath(source.filePath(u"out"_s)));
        const DictionaryFixtures::Run made = DictionaryFixtures::runTool(
            kPyglossary,
            {source.filePath(u"in.txt"_s), source.filePath(u"out/t.ifo"_s),
             u"--read-format=Tabfile"_s, u"--write-format=Stardict"_s, u"--no-progress-bar"_s,
             u"--no-color"_s},
            source.path());
        QVERIFY2(made.exitCode == 0, made.err.constData());
        const QString data = dataDir();
        Fixtures::ToolRun r = run(data, {u"import"_s, source.filePath(u"out/t.ifo"_s)});
        // No scheme was given, so the program works it out from the capitals in aMza and kRSNa and
        // states its reason in brackets.
        QCOMPARE(r.out, QByteArray("imported 1 \"Lanman's Reader\": 2 entries, 2 keys, StarDict, "
                                   "headwords in hk (capitals or marks several schemes share)\n"));
        r = run(data, {u"import"_s, source.filePath(u"out/t.ifo"_s), u"--scheme"_s, u"slp1"_s,
                       u"--name"_s, u"Lanman (SLP1)"_s});
        QCOMPARE(r.exitCode, 0);
        // With --scheme the given value is taken even though the same headwords were read as hk
        // before, and no reason is printed. The name from --name replaces the one in the source.
        QCOMPARE(r.out, QByteArray("imported 2 \"Lanman (SLP1)\": 2 entries, 2 keys, StarDict, "
                                   "headwords in slp1\n"));
        // The newline before the 2 shows that this is a later line of the list: the second import
        // was added and did not replace the first.
        QVERIFY(run(data, {u"list"_s}).out.contains("\n2\ton\tLanman (SLP1)\tStarDict\t2\t"));
    }

    // Without --data-dir, the app's own data folder: Suvarkin in the user's
    // data location.
    void appDataFolderByDefault()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt takes the user's data location from this variable on Linux. Setting it keeps the test
        // out of the real data folder of whoever runs it.
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"share"_s));
        const Fixtures::ToolRun r =
            Fixtures::runTool(QStringLiteral(SUVARKIN_DICTIONARIES_EXE),
                              {u"import"_s, kFreeDictIndex}, {}, environment);
        QCOMPARE(r.exitCode, 0);
        // SQLite's side files of the store may stand beside it for a moment.
        QCOMPARE(files(home.filePath(u"share/Suvarkin"_s))
                     .filter(QRegularExpression(u"^(dictionaries|user\\.sqlite)$"_s)),
                 (QStringList{u"dictionaries"_s, u"user.sqlite"_s}));
        QCOMPARE(files(home.filePath(u"share/Suvarkin/dictionaries"_s)).size(), 1);
    }
};

// No GUI application object is needed here: the program under test runs as a child process.
QTEST_GUILESS_MAIN(TestDictionariesCli)
#include "tst_dictionaries_cli.moc"
