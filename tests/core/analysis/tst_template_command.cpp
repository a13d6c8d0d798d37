// suvarkin-template as a user runs it: sentences from files or standard
// input, the template on standard output, clear errors and exit statuses.
#include "analysis/analysis_template.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the formFactor column of document_data() carry this enum through Qt's meta-type system to
// QFETCH.
Q_DECLARE_METATYPE(FormFactor)

namespace {

// Mixes CR LF and LF and has an empty second line, so the command must produce three blocks, one
// of them for an empty line.
const QString sentences = u"yatra ratnatrayastatra mokṣaḥ |\r\n\r\nyathā gurustathā śaikṣaḥ |\n"_s;

// Standard output stays as raw bytes so that it can be compared exactly with the expected UTF-8;
// only the error text is decoded, for searching. The exit code starts at -1, which no case here
// expects.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run run(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    // SUVARKIN_TEMPLATE_BIN has to expand to a string literal holding the program's path, as
    // QStringLiteral accepts nothing else.
    const Fixtures::ToolRun r =
        Fixtures::runTool(QStringLiteral(SUVARKIN_TEMPLATE_BIN), arguments, input);
    return {r.exitCode, r.out, QString::fromUtf8(r.err)};
}

} // namespace

// Starts the real program and judges it by exit status, standard output and standard error. Where
// a template is expected, the text is computed by analysisTemplate(), so these cases check how the
// command reads, joins and writes text and leave the layout of a block to the library's own cases.
// Failures are held to fixed statuses and to an empty output. Input files go into one temporary
// directory shared by all slots, so a slot that reuses a name replaces the earlier file.
class TestTemplateCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the path of the written file, ready to be passed as an argument.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return Fixtures::writeFile(dir, name, bytes);
    }

private Q_SLOTS:
    // Qt Test runs this slot first and skips the others if it fails, so no case writes into a
    // directory that could not be made.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void document_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<ScriptCode>("code");
        QTest::addColumn<FormFactor>("formFactor");
        QTest::newRow("default: both scripts, desktop header")
            << QStringList{} << ScriptCode::Both << FormFactor::Desktop;
        QTest::newRow("--script=latin")
            << QStringList{u"--script=latin"_s} << ScriptCode::Latin << FormFactor::Desktop;
        // The script may be given as a letter or as a word, and its value after = or as the next
        // argument. The rows also swap the order of the two options.
        QTest::newRow("--script=d --phone") << QStringList{u"--script=d"_s, u"--phone"_s}
                                            << ScriptCode::Devanagari << FormFactor::Phone;
        QTest::newRow("--phone --script both")
            << QStringList{u"--phone"_s, u"--script"_s, u"both"_s} << ScriptCode::Both
            << FormFactor::Phone;
    }
    void document()
    {
        QFETCH(QStringList, options);
        QFETCH(ScriptCode, code);
        QFETCH(FormFactor, formFactor);
        const QByteArray expected =
            AnalysisTemplate::analysisTemplate(sentences, code, formFactor).toUtf8();

        const QString file = writeFile(u"sentences.txt"_s, sentences.toUtf8());
        const Run fromFile = run(options + QStringList{file});
        // The error text is compared before the status, so that a failing run shows the program's
        // own message.
        QCOMPARE(fromFile.err, QString());
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromFile.out, expected);

        // Without a file argument the command reads standard input, and the result must be byte
        // for byte the same.
        const Run fromStdin = run(options, sentences.toUtf8());
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.out, expected);
    }

    void severalFilesAndAByteOrderMark()
    {
        // The first file lacks a final line break and starts with a BOM; its
        // last sentence must not run into the second file's first one.
        const QString first = writeFile(u"first.txt"_s, "\xEF\xBB\xBFyatra mokṣaḥ |");
        const QString second = writeFile(u"second.txt"_s, "yathā gurustathā |\n");
        // The argument - stands for standard input at its own place in the order, so muktiḥ has to
        // come out between the sentences of the two files.
        const Run r = run({u"--script=i"_s, first, u"-"_s, second}, "muktiḥ\n");
        QCOMPARE(r.exitCode, 0);
        // The expected text shows the joined input: the byte order mark is gone and a line break
        // separates the first file from the next source. The missing final break makes no
        // difference, since a last break adds no line.
        QCOMPARE(r.out,
                 AnalysisTemplate::analysisTemplate(u"yatra mokṣaḥ |\nmuktiḥ\nyathā gurustathā |"_s,
                                                    ScriptCode::Latin, FormFactor::Desktop)
                     .toUtf8());
    }

    void emptyInputGivesAnEmptyDocument()
    {
        // Empty input is a success with no output at all, not a block for an empty line.
        const Run r = run({}, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("fileBytes"); // written to bad.txt when not empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The byte position counts from 1 over the whole input and not within the line: "yatra"
        // and its break are 6 bytes, "mok" takes 7 to 9, and the broken sequence starts at 10.
        QTest::newRow("invalid UTF-8: a cut-off sequence")
            << QStringList{u"@file"_s} << QByteArray("yatra\nmok\xe1\xb9 x\n") << 1
            << u"bad.txt: not valid UTF-8 text (line 2, byte 10)"_s;
        // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. The
        // position is that of the first of them.
        QTest::newRow("encoded surrogate") << QStringList{u"@file"_s} << QByteArray("a\xed\xa0\x80")
                                           << 1 << u"not valid UTF-8 text (line 1, byte 2)"_s;
        QTest::newRow("missing file") << QStringList{u"no-such-file.txt"_s} << QByteArray() << 1
                                      << u"no-such-file.txt: cannot open"_s;
        // Mistakes in the options end with status 2, while input that cannot be read or decoded
        // ends with 1.
        QTest::newRow("unknown script") << QStringList{u"--script=roman"_s} << QByteArray() << 2
                                        << u"unknown --script value \"roman\""_s;
        QTest::newRow("unknown option")
            << QStringList{u"--desktop"_s} << QByteArray() << 2 << u"desktop"_s;
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, fileBytes);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Only rows with file contents use the @file placeholder; it is replaced by the real path,
        // which is known only at run time.
        if (!fileBytes.isEmpty())
            arguments.replaceInStrings(u"@file"_s, writeFile(u"bad.txt"_s, fileBytes));
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(u"suvarkin-template: "_s), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QByteArray()); // nothing half-written
    }

    // Read line by line, the document is that of the whole text, whatever
    // its line breaks (CR LF, lone CR, none at the end).
    void linesMakeTheWholeDocument()
    {
        // Seven lines, three of them empty: one before yatra, one between muktiḥ and yathā, where
        // CR is followed by CR LF, and one before tat. The last line has no break and keeps blanks
        // at both ends.
        const QString text = u"\r\nyatra mokṣaḥ |\rmuktiḥ\r\r\nyathā gurustathā |\n\n  tat  "_s;
        const Run r = run({u"--script=a"_s}, text.toUtf8());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, AnalysisTemplate::analysisTemplate(text, ScriptCode::Both,
                                                           FormFactor::Desktop)
                            .toUtf8());
    }

    // Inputs that never end or are no text stop at the first bad byte or
    // the first line over the bound, with no output.
    void endlessInput_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // Zero bytes are valid UTF-8 and contain no line break, so the length limit of 1048576
        // bytes (1024 × 1024) is what stops this input.
        QTest::newRow("zeros") << u"/dev/zero"_s
                               << u"/dev/zero: line 1 is longer than 1048576 bytes"_s;
        // Where the first bad byte falls differs from run to run, so the expected message ends
        // before the line number.
        QTest::newRow("random bytes") << u"/dev/urandom"_s
                                      << u"/dev/urandom: not valid UTF-8 text (line "_s;
    }
    void endlessInput()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const Run r = run({file});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A bad byte is reported once its line is read, not when the input ends.
    void badByteReportedAsSoonAsRead()
    {
        // The bad byte is the eighth: "rama" and its break are 5 bytes, then s and i. The input is
        // still open at that point, so a command that waited for its end before checking would not
        // get as far as this error.
        const Fixtures::ToolRun r = Fixtures::runToolOnOpenInput(
            QStringLiteral(SUVARKIN_TEMPLATE_BIN), {}, "rama\nsi\xffta\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("line 2, byte 8"), r.err.constData());
    }

    void fullOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("--version") << QStringList{u"--version"_s};
        // With no arguments the sentence comes from standard input, so this row covers the
        // template itself, while the two above cover text printed for an option.
        QTest::newRow("a template") << QStringList();
    }
    void fullOutput()
    {
        QFETCH(QStringList, arguments);
        // Writes to /dev/full fail as on a full disk. The command has to notice this and return 1,
        // even for --help and --version, which would otherwise succeed.
        const Fixtures::ToolRun r = Fixtures::runToolInto(
            u"/dev/full"_s, QStringLiteral(SUVARKIN_TEMPLATE_BIN), arguments, "rāma\n");
        QCOMPARE(r.exitCode, 1);
        // The text ends at the colon, so the reason given after it may vary with the system.
        QVERIFY2(r.err.contains("suvarkin-template: cannot write to standard output: "),
                 r.err.constData());
    }

    // Help is a success and goes to standard output; only the names of the two options are fixed,
    // not the wording around them.
    void help()
    {
        const Run r = run({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        const QString text = QString::fromUtf8(r.out);
        QVERIFY(text.contains(u"--script"_s));
        QVERIFY(text.contains(u"--phone"_s));
    }
};

QTEST_GUILESS_MAIN(TestTemplateCommand)
#include "tst_template_command.moc"
