// The fonts that travel with the application: which font each script and
// the icons are really drawn with, and where that font was loaded from.
#include "app/shell/font_setup.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// The glyph runs Qt shapes `text` into with `font`, as a Text item would.
QList<QGlyphRun> shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

class TestFontSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerTextFonts();
        QVERIFY(registerIconFont());
    }

    void drawnFrom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("source"); // empty: one of the system's fonts
        const QString regular = u":/fonts/Sanskrit2003-Regular.ttf"_s;
        const QString bold = u":/fonts/Sanskrit2003-Bold.ttf"_s;
        QTest::newRow("Devanagari") << u"रामः कृष्णः क्ष्म्य ॐ।"_s << u"Sanskrit2003"_s << false
                                    << regular;
        QTest::newRow("IAST") << u"ṛṝḷḹ āīū ṃḥ ṅñṭḍṇśṣ Ā Ś r̥"_s << u"Sanskrit2003"_s << false
                              << regular;
        QTest::newRow("mixed line") << u"रामः rāmaḥ"_s << u"Sanskrit2003"_s << false << regular;
        QTest::newRow("bold") << u"कृष्णः kṛṣṇaḥ"_s << u"Sanskrit2003"_s << true << bold;
        QTest::newRow("word cards' spelling")
            << u"धर्म dharma"_s << u"sanskrit2003"_s << false << regular;
        QTest::newRow("entry style sheets' spelling")
            << u"धर्म dharma"_s << u"Sanskrit 2003"_s << false << regular;
        QTest::newRow("icons") << u"menu"_s << u"Suvarkin Icons"_s << false
                               << u":/fonts/SuvarkinIcons-Regular.ttf"_s;
        // The screens' own Chinese is cut into the application's face; other
        // characters (饕餮, in no label) come from the system's font.
        const QString cjk = u":/fonts/SuvarkinCJK-Regular.otf"_s;
        QTest::newRow("the screens' Chinese") << u"英文模糊搜索"_s << u"Sanskrit2003"_s << false
                                             << cjk;
        QTest::newRow("the screens' Chinese, bold")
            << u"特别感谢"_s << u"Sanskrit2003"_s << true << u":/fonts/SuvarkinCJK-Bold.otf"_s;
        QTest::newRow("the controls' labels") << u"释义搜索"_s << QString() << false << cjk;
        QTest::newRow("the grammar's labels") << u"阳复一格呼格"_s << QString() << false << cjk;
        QTest::newRow("Chinese from the system") << u"饕餮"_s << u"Sanskrit2003"_s << false
                                                 << QString();
        QTest::newRow("Chinese from the system, controls")
            << u"饕餮"_s << QString() << false << QString();
    }
    void drawnFrom()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, source);
        QFont font = family.isEmpty() ? QGuiApplication::font() : QFont(family);
        font.setPixelSize(24);
        font.setBold(bold);
        const QList<QGlyphRun> runs = shape(text, font);
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            const QRawFont raw = run.rawFont();
            const QString drawnWith = raw.familyName();
            QVERIFY2(!run.glyphIndexes().contains(0),
                     qPrintable(u"a missing glyph in "_s + drawnWith));
            if (source.isEmpty()) {
                QVERIFY2(applicationFontSource(drawnWith).isEmpty(), qPrintable(drawnWith));
                QVERIFY2(drawnWith != u"Sanskrit2003", "Chinese has no glyphs in Sanskrit2003");
            } else {
                QCOMPARE(applicationFontSource(drawnWith, raw.weight() >= QFont::Bold), source);
            }
        }
    }

    // A line of the screens' characters and others is drawn from both faces,
    // no character missing.
    void chineseMixesBothFaces()
    {
        QFont font(u"Sanskrit2003"_s);
        font.setPixelSize(24);
        QSet<QString> sources;
        for (const QGlyphRun &run : shape(u"搜索饕餮"_s, font)) {
            QVERIFY(!run.glyphIndexes().contains(0));
            sources << applicationFontSource(run.rawFont().familyName());
        }
        QCOMPARE(sources, (QSet<QString>{u":/fonts/SuvarkinCJK-Regular.otf"_s, QString()}));
    }

    // The icon font's ligatures survive the trip through the resources: a
    // name becomes one glyph.
    void iconNamesAreLigatures()
    {
        const QList<QGlyphRun> runs = shape(u"content_copy"_s, QFont(u"Suvarkin Icons"_s));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.constFirst().glyphIndexes().size(), 1);
    }
};

QTEST_MAIN(TestFontSetup)
#include "tst_font_setup.moc"
