// suvarkin-render-html as a whole program: its help is checked output, and
// a document of endless height gives a bounded image with a message.
#include "fixtures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRenderHtmlCli : public QObject
{
    Q_OBJECT

    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        return env;
    }

private Q_SLOTS:
    void helpChecksItsWrite()
    {
        // runToolInto passes on this process's environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const Fixtures::ToolRun full = Fixtures::runToolInto(
            u"/dev/full"_s, QStringLiteral(SUVARKIN_RENDER_HTML_EXE), {u"--help"_s});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains("cannot write to standard output"), full.err.constData());
        const Fixtures::ToolRun shown = Fixtures::runTool(QStringLiteral(SUVARKIN_RENDER_HTML_EXE),
                                                          {u"--help"_s}, {}, offscreen());
        QCOMPARE(shown.exitCode, 0);
        QVERIFY(shown.out.contains("Usage:"));
    }

    // Thousands of paragraphs would make an image of hundreds of thousands of
    // pixels (gigabytes): each document is cut at 16,000 and the sheet at
    // 32,000 pixels (the documents that fit), and the tool says so.
    void tallOutputIsCapped_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("maxHeight");
        QTest::newRow("one tall document")
            << 4000 << 1 << u"pixels tall; the image shows its first 16000"_s << 16000
            << 16000 + 12;
        QTest::newRow("many documents")
            << 900 << 6 << u"documents (at most 32000 pixels tall)"_s << 1 << 32000;
    }
    void tallOutputIsCapped()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, documents);
        QFETCH(QString, message);
        QFETCH(int, minHeight);
        QFETCH(int, maxHeight);
        QTemporaryDir dir;
        const QString input = Fixtures::writeFile(dir, u"in.html"_s,
                                                  QByteArray("<p>line</p>\n").repeated(paragraphs));
        const QString png = dir.filePath(u"out.png"_s);
        QStringList args{png};
        for (int i = 0; i < documents; ++i)
            args << input;
        const Fixtures::ToolRun r =
            Fixtures::runTool(QStringLiteral(SUVARKIN_RENDER_HTML_EXE), args, {}, offscreen());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        const QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY2(image.height() >= minHeight && image.height() <= maxHeight,
                 qPrintable(QString::number(image.height())));
    }
};

QTEST_GUILESS_MAIN(TestRenderHtmlCli)
#include "tst_render_html_cli.moc"
