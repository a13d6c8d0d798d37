// suvarkin-translit as a whole program: standard input and files in, exact
// UTF-8 out in any scheme, and no output at all when an input is not valid
// UTF-8.
#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTranslitCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return Fixtures::writeFile(dir, name, bytes);
    }

    using Run = Fixtures::ToolRun;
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
        QTest::newRow("--trim") << QStringList{u"--trim"_s} << u"rāma\n"_s.toUtf8()
                                << u"राम"_s.toUtf8();
        QTest::newRow("empty input") << QStringList() << QByteArray() << QByteArray(" ");
        QTest::newRow("a byte order mark is skipped") << QStringList()
                                                      << QByteArray("\xef\xbb\xbf"
                                                                    "agni")
                                                      << u" अग्नि"_s.toUtf8();
        QTest::newRow("a second byte order mark is text") << QStringList{u"--to=iast"_s}
                                                          << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                                        "agni")
                                                          << u"\uFEFFagni"_s.toUtf8();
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
        QTest::newRow("HK to IAST") << QStringList{u"--from=hk"_s, u"--to=iast"_s}
                                    << QByteArray("kRSNa\n") << u"kṛṣṇa\n"_s.toUtf8();
        QTest::newRow("separate option values")
            << QStringList{u"--from"_s, u"itrans"_s, u"--to"_s, u"velthuis"_s}
            << QByteArray("kRRiShNa") << QByteArray("k.r.s.na");
        QTest::newRow("IAST by default, to SLP1")
            << QStringList{u"--to=slp1"_s} << u"Rāmaḥ"_s.toUtf8() << QByteArray("rAmaH");
        QTest::newRow("Devanagari to ITRANS, trimmed")
            << QStringList{u"--from=devanagari"_s, u"--to=itrans"_s, u"--trim"_s}
            << u" कृष्णः\n"_s.toUtf8() << QByteArray("kRRiShNaH");
        QTest::newRow("detected Velthuis to Devanagari")
            << QStringList{u"--from=auto"_s, u"--to=devanagari"_s} << QByteArray("k.r.s.na")
            << u"कृष्ण"_s.toUtf8();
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
        Run r = run({u"--detect"_s, hk, u"-"_s, slp1}, u"धर्म"_s.toUtf8());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("hk\tcapitals or marks several schemes share\n"
                                   "devanagari\tDevanagari letter\n"
                                   "slp1\tSLP1 capital\n"));
        r = run({u"--from=auto"_s, u"--to=iast"_s, hk, slp1});
        QCOMPARE(r.out, u"ahaṃ brahmāsmibhūmi"_s.toUtf8());
    }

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
        QTest::newRow("--to") << QStringList{u"--to=auto"_s} << QByteArray("auto");
        QTest::newRow("--to without a value") << QStringList{u"--to"_s} << QByteArray("--to");
        QTest::newRow("--from= empty") << QStringList{u"--from="_s} << QByteArray("scheme");
    }
    void wrongScheme()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, named);
        const Run r = run(args, "rama");
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(named), r.err.constData());
    }

    void filesOneAfterAnother()
    {
        const QString first = writeFile(u"first.txt"_s, u"tat tvam asi\n"_s.toUtf8());
        const QString second = writeFile(u"second.txt"_s, "so'ham");
        Run r = run({first, u"-"_s, second}, "oṃ");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u" तत् त्वम् असि\n ओं सोऽहम्"_s.toUtf8());
        r = run({u"--trim"_s, first, second});
        QCOMPARE(r.out, u"तत् त्वम् असिसोऽहम्"_s.toUtf8());
    }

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
        Run r = run({good, bad});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("bad.txt"), r.err.constData());

        r = run({good, dir.filePath(u"missing.txt"_s)});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("missing.txt"), r.err.constData());
    }

    void helpAndWrongOption()
    {
        Run r = run({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Usage: suvarkin-translit"));
        QVERIFY(r.out.contains("--trim"));
        r = run({u"--frobnicate"_s});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(r.err.contains("--frobnicate"));
    }
};

QTEST_GUILESS_MAIN(TestTranslitCli)
#include "tst_translit_cli.moc"
