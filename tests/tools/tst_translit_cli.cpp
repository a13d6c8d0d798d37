// suvarkin-translit as a whole program: standard input and files in, exact
// UTF-8 out in any scheme, and no output at all when an input is not valid
// UTF-8.
#include "fixtures.h"
#include "iast_prose.h"
#include "text/scheme_conversion.h"
#include "text/scheme_detection.h"
#include "text/transliteration.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the suvarkin-translit executable on standard input and on files and compares the exact
// bytes it writes. Most tests are tables of arguments, input and output that go through run;
// linesConvertAsTheWholeText instead computes its expectation with the conversion functions linked
// into the test. Failing runs are checked for their exit status and a message that names the
// cause, and those on bad input also for empty output. Output that cannot be written and input
// that stays open need helpers other than run.
class TestTranslitCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return Fixtures::writeFile(dir, name, bytes);
    }

    using Run = Fixtures::ToolRun;
    // The input defaults to nothing, so a run that names files gets an empty standard input. A
    // lone hyphen among the arguments is where the tests have the tool read this input.
    static Run run(const QStringList &args, const QByteArray &input = {})
    {
        return Fixtures::runTool(QStringLiteral(SUVARKIN_TRANSLIT_EXE), args, input);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void converts_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("stdin, leading space and final line feed kept")
            << QStringList() << u"rāmaḥ\nagniḥ\n"_s.toUtf8() << u" रामः\nअग्निः\n"_s.toUtf8();
        // Without --to the output is Devanagari with a space in front. Trimming removes that space
        // as well as the final line feed, so rāma and a line feed become just राम.
        QTest::newRow("--trim") << QStringList{u"--trim"_s} << u"rāma\n"_s.toUtf8()
                                << u"राम"_s.toUtf8();
        // The leading space is written even when there is no text to follow it.
        QTest::newRow("empty input") << QStringList() << QByteArray() << QByteArray(" ");
        // The literal is cut after the mark because the a of agni is a hex digit and would be
        // taken into the escape before it.
        QTest::newRow("a byte order mark is skipped") << QStringList()
                                                      << QByteArray("\xef\xbb\xbf"
                                                                    "agni")
                                                      << u" अग्नि"_s.toUtf8();
        // One mark at the start is dropped and the next stays as U+FEFF in the text. With --to
        // given there is no leading space, so the output begins with that character.
        QTest::newRow("a second byte order mark is text") << QStringList{u"--to=iast"_s}
                                                          << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                                        "agni")
                                                          << u"\uFEFFagni"_s.toUtf8();
        // U+1F600 takes two UTF-16 units in a QString and four bytes in UTF-8, so it would come
        // out damaged if the halves were converted apart.
        QTest::newRow("astral and CJK pass through")
            << QStringList() << u"梵 \U0001F600"_s.toUtf8() << u" 梵 \U0001F600"_s.toUtf8();
    }
    void converts()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const Run r = run(args, input);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, output);
    }

    // Other schemes in and out; without --to the output stays the app's.
    void schemes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        // In Harvard-Kyoto the capitals R, S and N stand for ṛ, ṣ and ṇ. The line feed is kept,
        // and naming a target scheme leaves out the leading space.
        QTest::newRow("HK to IAST") << QStringList{u"--from=hk"_s, u"--to=iast"_s}
                                    << QByteArray("kRSNa\n") << u"kṛṣṇa\n"_s.toUtf8();
        QTest::newRow("separate option values")
            << QStringList{u"--from"_s, u"itrans"_s, u"--to"_s, u"velthuis"_s}
            << QByteArray("kRRiShNa") << QByteArray("k.r.s.na");
        // The capital of Rāmaḥ has to be lowered first, because case carries meaning in SLP1,
        // where R is ṇ. The expected rAmaH begins with the small r.
        QTest::newRow("IAST by default, to SLP1")
            << QStringList{u"--to=slp1"_s} << u"Rāmaḥ"_s.toUtf8() << QByteArray("rAmaH");
        QTest::newRow("Devanagari to ITRANS, trimmed")
            << QStringList{u"--from=devanagari"_s, u"--to=itrans"_s, u"--trim"_s}
            << u" कृष्णः\n"_s.toUtf8() << QByteArray("kRRiShNaH");
        QTest::newRow("detected Velthuis to Devanagari")
            << QStringList{u"--from=auto"_s, u"--to=devanagari"_s} << QByteArray("k.r.s.na")
            << u"कृष्ण"_s.toUtf8();
        // In the app's form punctuation changes too: the comma becomes a danda and the full stop a
        // double danda, each with a space before it. The next row shows digits turning from 12
        // into १२.
        QTest::newRow("SLP1 to the app's Devanagari")
            << QStringList{u"--from=slp1"_s} << QByteArray("rAmaH, kfzRa.")
            << u" रामः । कृष्ण ॥"_s.toUtf8();
        QTest::newRow("detected IAST to the app's Devanagari")
            << QStringList{u"--from=auto"_s} << u"Indra, 12"_s.toUtf8() << u" इन्द्र । १२"_s.toUtf8();
    }
    void schemes()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const Run r = run(args, input);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, output);
    }

    // Each input is detected on its own: one line per input.
    void detectsEachInput()
    {
        const QString hk = writeFile(u"hk.txt"_s, "ahaM brahmAsmi");
        const QString slp1 = writeFile(u"slp1.txt"_s, "BUmi");
        // The hyphen puts standard input between the two files, and the output lines must follow
        // that order. The M and A of the first file exist in several schemes, while the B of BUmi
        // points to SLP1.
        Run r = run({u"--detect"_s, hk, u"-"_s, slp1}, u"धर्म"_s.toUtf8());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("hk\tcapitals or marks several schemes share\n"
                                   "devanagari\tDevanagari letter\n"
                                   "slp1\tSLP1 capital\n"));
        r = run({u"--from=auto"_s, u"--to=iast"_s, hk, slp1});
        // The files have no final line feed, so their conversions meet without a gap as
        // brahmāsmibhūmi. The bh comes from reading B as SLP1, so the scheme detected for the
        // first file was not carried over to the second.
        QCOMPARE(r.out, u"ahaṃ brahmāsmibhūmi"_s.toUtf8());
    }

    // The first column holds the names that --from and --to accept, the second the names for
    // display.
    void listsSchemes()
    {
        const Run r = run({u"--list-schemes"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("devanagari\tDevanagari\niast\tIAST\nhk\tHarvard-Kyoto\n"
                                   "slp1\tSLP1\nitrans\tITRANS\nvelthuis\tVelthuis\n"));
    }

    void wrongScheme_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("--from") << QStringList{u"--from=iso"_s} << QByteArray("iso");
        // auto is a valid source but not a target, since there is nothing to detect about text yet
        // to be written.
        QTest::newRow("--to") << QStringList{u"--to=auto"_s} << QByteArray("auto");
        QTest::newRow("--to without a value") << QStringList{u"--to"_s} << QByteArray("--to");
        QTest::newRow("--from= empty") << QStringList{u"--from="_s} << QByteArray("scheme");
    }
    void wrongScheme()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, named);
        // The input is valid, so the empty output and status 2 come from the arguments alone.
        const Run r = run(args, "rama");
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(named), r.err.constData());
    }

    void filesOneAfterAnother()
    {
        const QString first = writeFile(u"first.txt"_s, u"tat tvam asi\n"_s.toUtf8());
        const QString second = writeFile(u"second.txt"_s, "so'ham");
        // Every input gets its own leading space: one before तत्, one before ओं from standard
        // input, one before सोऽहम्. With --trim each input is trimmed by itself, so the line feed
        // ending the first file goes too and the two texts touch.
        Run r = run({first, u"-"_s, second}, "oṃ");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u" तत् त्वम् असि\n ओं सोऽहम्"_s.toUtf8());
        r = run({u"--trim"_s, first, second});
        QCOMPARE(r.out, u"तत् त्वम् असिसोऽहम्"_s.toUtf8());
    }

    // Each row breaks one rule of UTF-8: 80 continues nothing, C4 wants a second byte, C0 AF is a
    // slash in two bytes, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000.
    void invalidUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("stray continuation byte") << QByteArray("ab\x80");
        QTest::newRow("truncated sequence") << QByteArray("r\xc4");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    }
    void invalidUtf8()
    {
        QFETCH(QByteArray, bytes);
        // Detection must refuse such bytes as conversion does, even though --detect writes none of
        // the text back.
        for (const QStringList &args : {QStringList(), QStringList{u"--from=auto"_s, u"--to=hk"_s},
                                        QStringList{u"--detect"_s}}) {
            const Run r = run(args, bytes);
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.out, QByteArray());
            QVERIFY2(r.err.contains("not valid UTF-8"), r.err.constData());
        }
    }

    // The position counts a byte-order mark, as an editor shows the file.
    void invalidByteIsPlacedInTheFile()
    {
        // The byte is counted from the start of the file, not of the line: three for the mark,
        // three for ab and its line feed, two for cd, so FF is byte 9.
        const Run r = run({}, QByteArray("\xef\xbb\xbf"
                                         "ab\ncd\xff"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("line 2, byte 9"), r.err.constData());
    }

    // A bad file after a good one: the good one's conversion is not written.
    void nothingHalfWritten()
    {
        const QString good = writeFile(u"good.txt"_s, "rāma");
        const QString bad = writeFile(u"bad.txt"_s, "r\xff");
        // The good file comes first on purpose. Its conversion must be held back until the second
        // file has been read, and the same goes for a second file that does not exist.
        Run r = run({good, bad});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("bad.txt"), r.err.constData());

        r = run({good, dir.filePath(u"missing.txt"_s)});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("missing.txt"), r.err.constData());
    }

    // Read line by line, converted as a whole: the output is that of the
    // whole text in every scheme, whatever its line breaks.
    void linesConvertAsTheWholeText_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // empty: the app's Devanagari
        QTest::addColumn<bool>("trim");
        const QStringList schemes = {u"iast"_s, u"devanagari"_s, u"hk"_s,
                                     u"slp1"_s, u"itrans"_s,     u"velthuis"_s};
        // Two pairs without IAST on either side come first. The loop then adds each scheme to the
        // app's form and IAST to each scheme, fourteen pairs in all, with IAST to itself among
        // them.
        QList<std::pair<QString, QString>> pairs{{u"hk"_s, u"velthuis"_s},
                                                 {u"devanagari"_s, u"slp1"_s}};
        for (const QString &scheme : schemes)
            pairs << std::pair{scheme, QString()} << std::pair{u"iast"_s, scheme};
        for (const auto &[from, to] : pairs)
            QTest::addRow("%s to %s", qPrintable(from), to.isEmpty() ? "app" : qPrintable(to))
                << from << to << false;
        QTest::newRow("trimmed app Devanagari") << u"iast"_s << QString() << true;
        QTest::newRow("trimmed HK") << u"iast"_s << u"hk"_s << true;
        QTest::newRow("auto to app") << u"auto"_s << QString() << false;
        QTest::newRow("auto to velthuis, trimmed") << u"auto"_s << u"velthuis"_s << true;
    }
    void linesConvertAsTheWholeText()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, trim);
        // Prose with every kind of line break, blank lines at both ends,
        // and no final line break.
        const QString iast = u"\n \r\n"_s + iastProse(3000) + u"a\rai\r\n\r\nkh\n\nṛṣi  \n  "_s;
        // For auto the input is left in IAST, and the scheme is detected again below from the
        // whole text, as the tool must do from its lines. The result of schemeFromName is
        // dereferenced unchecked, so a row may name only schemes it knows.
        const Scheme source = from == u"auto" ? Scheme::Iast : *schemeFromName(from);
        const QString text = transliterate(iast, Scheme::Iast, source);
        const Scheme read = from == u"auto" ? detectScheme(text).scheme : source;
        // The app's form is made in two steps, first into IAST and then through toDevanagari, as
        // there is no target scheme to name. Trimming follows the conversion, so a space added in
        // front is removed too.
        QString expected = to.isEmpty() ? toDevanagari(transliterate(text, read, Scheme::Iast))
                                        : transliterate(text, read, *schemeFromName(to));
        if (trim)
            expected = expected.trimmed();
        QStringList args{u"--from="_s + from};
        if (!to.isEmpty())
            args << u"--to="_s + to;
        if (trim)
            args << u"--trim"_s;
        const Run r = run(args, text.toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(r.out), expected);
    }

    // Inputs that never end or are no text: the tool stops at the first bad
    // byte or at a line over the bound, with a message and no output,
    // instead of reading until memory runs out.
    void endlessInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("message");
        // A zero byte is valid UTF-8 and /dev/zero has no line feed, so it is the limit on a
        // line's length that stops this run. The limit is 1024 * 1024 bytes.
        QTest::newRow("zeros") << QStringList() << u"/dev/zero"_s
                               << QByteArray("/dev/zero: line 1 is longer than 1048576 bytes");
        // Random bytes soon break the rules of UTF-8, but the place differs from run to run, so
        // the expected message stops before the line number.
        QTest::newRow("random bytes") << QStringList() << u"/dev/urandom"_s
                                      << QByteArray("/dev/urandom: not valid UTF-8 text (line ");
        QTest::newRow("zeros, detected") << QStringList{u"--from=auto"_s} << u"/dev/zero"_s
                                         << QByteArray("line 1 is longer than");
        QTest::newRow("zeros, --detect") << QStringList{u"--detect"_s} << u"/dev/zero"_s
                                         << QByteArray("line 1 is longer than");
    }
    void endlessInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(QByteArray, message);
        const Run r = run(args + QStringList{file});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(message), r.err.constData());
    }

    // A line of exactly the bound is text; one byte more is refused.
    void lineLengthBound()
    {
        const QByteArray longest(1024 * 1024, 'a');
        Run r = run({u"--to=iast"_s}, "x\n" + longest + "\ny");
        QCOMPARE(r.exitCode, 0);
        // IAST to IAST leaves the letters as they are, so the sizes can be compared. The 4 counts
        // the x, the y and the two line feeds; the long line's own line feed is not part of its
        // 1048576 bytes.
        QCOMPARE(r.out.size(), longest.size() + 4);
        // One more letter makes 1048577 bytes. The short first line is fine, yet it must not be
        // written either.
        r = run({u"--to=iast"_s}, "x\n" + longest + "a\ny");
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("standard input: line 2 is longer than 1048576 bytes"),
                 r.err.constData());
    }

    // A bad byte is reported once its line is read, not when the input ends.
    void badByteReportedAsSoonAsRead()
    {
        // The input stays open after these bytes, so a tool that waited for its end would never
        // answer. The bad byte is the eighth: five for rama and its line feed, two for si, then
        // FF.
        const Fixtures::ToolRun r = Fixtures::runToolOnOpenInput(
            QStringLiteral(SUVARKIN_TRANSLIT_EXE), {}, "rama\nsi\xffta\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("line 2, byte 8"), r.err.constData());
    }

    // Output that cannot be written: exit status 1 and a message, for help
    // and lists as for conversions.
    void fullOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("--list-schemes") << QStringList{u"--list-schemes"_s};
        QTest::newRow("a conversion") << QStringList();
        QTest::newRow("--detect") << QStringList{u"--detect"_s};
    }
    void fullOutput()
    {
        QFETCH(QStringList, args);
        // All four rows get the same input, though help and the list of schemes have no use for
        // it. The expected message ends in a colon and a space, after which the system's reason
        // follows.
        const Fixtures::ToolRun r = Fixtures::runToolInto(
            u"/dev/full"_s, QStringLiteral(SUVARKIN_TRANSLIT_EXE), args, "rāma\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("suvarkin-translit: cannot write to standard output: "),
                 r.err.constData());
    }

    // On a disk that fills up, the output file is left as it was before:
    // no part of the conversion remains.
    void fullDiskLeavesNoPartialOutput()
    {
        // The conversion has to outgrow the small disk, or no write would fail. Devanagari letters
        // take three bytes each in UTF-8, which makes the output larger than the Latin text it
        // comes from.
        const QString input = writeFile(u"prose.txt"_s, iastProse(256 * 1024).toUtf8());
        const QString mount = dir.filePath(u"small"_s);
        const QString result = dir.filePath(u"small-result"_s);
        QVERIFY(QDir().mkpath(mount) && QDir().mkpath(result));
        QString whyNot;
        const auto r = Fixtures::runOnSmallDisk(
            {128 * 1024, mount, QString(), result, mount + u"/out.txt"_s},
            QStringLiteral(SUVARKIN_TRANSLIT_EXE), {input}, &whyNot);
        // Where the small disk cannot be set up, the helper returns no run and gives the reason in
        // whyNot. The test is then skipped, as nothing was tested.
        if (!r)
            QSKIP(qPrintable(whyNot));
        QCOMPARE(r->exitCode, 1);
        QVERIFY2(r->err.contains("cannot write to standard output: No space left on device"),
                 r->err.constData());
        // What was written before the disk filled up must be taken back, so the file seen in the
        // result folder has size 0.
        QCOMPARE(QFileInfo(result + u"/out.txt"_s).size(), 0);
    }

    void helpAndWrongOption()
    {
        Run r = run({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Usage: suvarkin-translit"));
        QVERIFY(r.out.contains("--trim"));
        // An unknown option is a usage error: status 2, the option named on standard error, and no
        // help text on standard output, where a reader of the conversion would take it for text.
        r = run({u"--frobnicate"_s});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(r.err.contains("--frobnicate"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTranslitCli)
#include "tst_translit_cli.moc"
