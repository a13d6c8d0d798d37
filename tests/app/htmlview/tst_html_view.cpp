// The HTML view on real layout and painting: hidden elements, element styles,
// sizing at the item's width, bad markup, that nothing is ever fetched, and
// links that report a tap.
#include "analysis/declension_table.h"
#include "app/htmlview/html_view.h"
#include "app/shell/font_setup.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A view laid out at `width`, as a card or a list delegate would hold it.
std::unique_ptr<HtmlView> viewOf(const QString &html, int width, const QVariantMap &styles = {})
{
    // Element styles and text are set before the width, so the first height read back belongs to
    // the finished layout. The implicit height is copied into the item's height once: a later
    // setWidth() changes implicitHeight() but not the height that paintedImage() uses, since an
    // explicit height wins in Qt Quick.
    auto view = std::make_unique<HtmlView>();
    view->setElementStyles(styles);
    view->setHtml(html);
    view->setWidth(width);
    view->setHeight(view->implicitHeight());
    return view;
}

// Calls paint() directly on an image of the item's size, so no window or scene graph is needed. An
// empty document is 300×0, which would be a null image that no painter can open, so each side is
// raised to at least 1. The white fill makes a pixel that is not white proof that something was
// drawn.
QImage paintedImage(HtmlView &view)
{
    QImage image(view.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.paint(&painter);
    return image;
}

// True when a pixel in the area has exactly this colour; blended edge pixels do not count. Both
// edges of a QRect are inclusive, so QRect(0, 41, 40, 40) covers rows 41 to 80. Pixels outside the
// image are skipped, so an area may reach past a short view.
bool hasColour(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) == colour)
                return true;
    return false;
}

// An 8×8 pure red PNG.
QByteArray redPng()
{
    // PNG is lossless and the format has no alpha, so the decoded picture is again exactly (255,
    // 0, 0), the value hasColour() looks for.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return bytes;
}

// A red square as an SVG data: URI.
QString svgOfRed()
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                           "<rect width='8' height='8' fill='#ff0000'/></svg>";
    // Base64 keeps the quotes and the # of the markup out of the src attribute, where a quote
    // would end the attribute and a # would start a fragment.
    return u"data:image/svg+xml;base64,"_s + QString::fromLatin1(svg.toBase64());
}

// Two blocks in Latin, Devanagari and Chinese text. The second must wrap at 200 px but need fewer
// lines at 600 px, otherwise implicitHeightFollowsWidth would compare equal heights.
const QString kParagraphs =
    u"<p>Sanskrit <b>deva</b> देव, god; 天神.</p><p>A second paragraph of text that is long "
    "enough to wrap into several lines when the view is narrow, as entry bodies do.</p>"_s;

} // namespace

// Most tests lay out a single view through viewOf() and read its sizes, or check the pixels of
// paintedImage(), all without a window. Those that need the scene graph, the mouse or the cursor
// build a Window from inline QML instead. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestHtmlView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The fonts come first because the widths and heights measured
    // later depend on which font supplies the glyphs, and the graphics API can only be chosen
    // before a window exists.
    void initTestCase()
    {
        registerTextFonts();
        // The windows of the run are drawn in software (set before the first).
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    // Each row holds three documents: one with the hidden element, one that lacks it, and one
    // where it is visible. The first two must be equally high and the third higher.
    void hiddenElementsTakeNoSpace_data()
    {
        QTest::addColumn<QString>("withHidden");
        QTest::addColumn<QString>("without");
        QTest::addColumn<QString>("shown"); // the same element, visible
        QTest::addColumn<QVariantMap>("styles");
        const QString orvelHide = u"<style>tail {display:none}\nkey2, l {display:none;}</style>"_s;
        // The text is 8 × 13 = 104 characters, too long for the rest of a 300 px line, so the
        // visible variant is sure to add height.
        const QString tail = u"<tail>%1</tail>"_s.arg(u"Orvel 0412,1 "_s.repeated(8));
        QTest::newRow("document sheet, custom element after text")
            << orvelHide + u"<span>deva<br/>god"_s + tail + u"</span>"_s
            << orvelHide + u"<span>deva<br/>god</span>"_s
            << u"<span>deva<br/>god"_s + tail + u"</span>"_s << QVariantMap();
        // The hidden elements are inline by nature but contain paragraphs, so hiding has to remove
        // the whole subtree with its margins, not only the element's own text.
        QTest::newRow("document sheet, block-level content inside")
            << orvelHide + u"<key2><p>devA</p><p>deva</p></key2><l>L=1001</l><p>god</p>"_s
            << orvelHide + u"<p>god</p>"_s
            << u"<key2><p>devA</p><p>deva</p></key2><l>L=1001</l><p>god</p>"_s << QVariantMap();
        // Hidden and shown are the same HTML here. Only the style map differs, since the test
        // passes it to the first view alone.
        QTest::newRow("element style")
            << u"<p>one</p><div>two</div><p>three</p>"_s << u"<p>one</p><p>three</p>"_s
            << u"<p>one</p><div>two</div><p>three</p>"_s
            << QVariantMap{{u"div"_s, u"display: none"_s}};
        QTest::newRow("style attribute")
            << u"<p>one</p><div style=\"display:none\">two</div>"_s << u"<p>one</p>"_s
            << u"<p>one</p><div>two</div>"_s << QVariantMap();
    }
    // Only the first view receives the styles; the reference and the shown variant are laid out
    // without them.
    void hiddenElementsTakeNoSpace()
    {
        QFETCH(QString, withHidden);
        QFETCH(QString, without);
        QFETCH(QString, shown);
        QFETCH(QVariantMap, styles);
        const auto hidden = viewOf(withHidden, 300, styles);
        const auto reference = viewOf(without, 300);
        // Guards the comparison below: two views that had both failed to lay out would be equal at
        // 0.
        QVERIFY(reference->implicitHeight() > 0);
        QCOMPARE(hidden->implicitHeight(), reference->implicitHeight());
        // The element does take space when shown, so the equality is not luck.
        QVERIFY(viewOf(shown, 300)->implicitHeight() > reference->implicitHeight());
    }

    // Each row lays out one document with two style maps, and the second map must give the wider
    // content.
    void elementStylesChangeLayout_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QVariantMap>("narrower");
        QTest::addColumn<QVariantMap>("wider");
        const QString table = u"<table border=1><tr><th>格</th><th>单数</th></tr>"
                              "<tr><td>体格</td><td>devaḥ</td></tr></table>"_s;
        // Both widths are below the 400 px of the view, so neither is cut to the available space
        // and the difference can only come from the style.
        QTest::newRow("table width") << table << QVariantMap{{u"table"_s, u"width: 200px"_s}}
                                     << QVariantMap{{u"table"_s, u"width: 320px"_s}};
        // A style may be a map of property to value instead of a declaration string. Going from
        // 1px to 6px adds 5 px on each side of each td, which widens its column.
        QTest::newRow("cell padding, as a map of properties")
            << table << QVariantMap{{u"td"_s, QVariantMap{{u"padding"_s, u"1px"_s}}}}
            << QVariantMap{{u"td"_s, QVariantMap{{u"padding"_s, u"6px"_s}}}};
        // The empty map leaves the document's 16px in force. At the view's base size of 16, the
        // size propertyChangesRelayout goes back to, 1.2em is 19.2px, so the text only gets wider
        // if the element style wins over the document's sheet.
        QTest::newRow("span font size over the document's own")
            << u"<style>span {font-size: 16px}</style><span>deva</span>"_s << QVariantMap()
            << QVariantMap{{u"span"_s, u"font-size: 1.2em"_s}};
    }
    // Compares contentWidth(), the extent of what was laid out, because the item itself is 400 px
    // wide in both cases.
    void elementStylesChangeLayout()
    {
        QFETCH(QString, html);
        QFETCH(QVariantMap, narrower);
        QFETCH(QVariantMap, wider);
        const auto a = viewOf(html, 400, narrower);
        const auto b = viewOf(html, 400, wider);
        QVERIFY2(b->contentWidth() > a->contentWidth(),
                 qPrintable(u"%1 vs %2"_s.arg(b->contentWidth()).arg(a->contentWidth())));
    }

    // The table leaves 340 − 320 = 20 px, which the auto margins split into 10 on each side. The
    // content width must be the table's own 320, not its right edge at 330 and not the view's 340.
    void fixedTableWidthIsTheContentWidth()
    {
        const auto view = viewOf(u"<center><table><tr><td>a</td></tr></table></center>"_s, 340,
                                 {{u"table"_s, u"width: 320px; margin: 0 auto"_s}});
        QCOMPARE(view->contentWidth(), 320.0);
    }

    // The height is read directly after setWidth() with no event loop in between, so a width
    // change has to lay out again before the getter returns.
    void implicitHeightFollowsWidth()
    {
        auto view = viewOf(kParagraphs, 600);
        const qreal wide = view->implicitHeight();
        view->setWidth(200);
        const qreal narrow = view->implicitHeight();
        QVERIFY2(narrow > wide, qPrintable(u"%1 <= %2"_s.arg(narrow).arg(wide)));
        // The paragraphs can break between words, so nothing in them may stick out of the 200 px.
        QVERIFY(view->contentWidth() <= 200);
        // And it reflows back when the width grows again.
        view->setWidth(600);
        QCOMPARE(view->implicitHeight(), wide);
    }

    // Each setter is followed at once by a read of the height, so font size and HTML must both
    // take effect without waiting for a frame.
    void propertyChangesRelayout()
    {
        auto view = viewOf(kParagraphs, 300);
        const qreal base = view->implicitHeight();
        view->setFontSize(24);
        QVERIFY(view->implicitHeight() > base);
        // Going back to 16 must restore the first height, which also ties the font size a new view
        // starts with to 16. Changing that default means changing this line.
        view->setFontSize(16);
        QCOMPARE(view->implicitHeight(), base);
        view->setHtml(kParagraphs + kParagraphs);
        QVERIFY(view->implicitHeight() > base);
        // Empty HTML has to give a height of exactly 0, with no empty line or body margin left
        // over.
        view->setHtml(QString());
        QCOMPARE(view->implicitHeight(), 0.0);
    }

    // With no width set, a Qt Quick item takes its implicit width. The text must therefore be
    // measured unwrapped, and item, content and implicit width all agree.
    void withoutWidthTakesTheNaturalWidth()
    {
        HtmlView view;
        view.setHtml(u"<p>one two three</p>"_s);
        QVERIFY(view.implicitWidth() > 0);
        QCOMPARE(view.width(), view.implicitWidth());
        QCOMPARE(view.contentWidth(), view.implicitWidth());
    }

    // A table of width 100% is as wide as whatever it is laid out in, so measuring it without a
    // given width has no natural end. The result must be above 0 and no more than 4096.
    void contentThatFillsAnyWidthHasABoundedImplicitWidth()
    {
        HtmlView view;
        view.setHtml(u"<table style=\"width:100%\"><tr><td>deva</td></tr></table>"_s);
        QVERIFY(view.implicitWidth() > 0);
        QVERIFY(view.implicitWidth() <= 4096);
    }

    // A false hasText leaves the height open, it does not demand 0. Such rows only have to lay out
    // and paint without trouble.
    void malformedHtmlRenders_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("hasText");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("white space") << u"   \n\t  "_s << false;
        QTest::newRow("unclosed elements") << u"<b><i><x-dev>deva<span>god"_s << true;
        QTest::newRow("stray end tags") << u"</p></table></x-num>deva</span></span>"_s << true;
        // The open quote takes in the rest, as in a browser.
        QTest::newRow("broken attributes") << u"<p style=\"color:<font color=>deva"_s << false;
        QTest::newRow("attributes without values") << u"<p style= class=>deva<b =x>god"_s << true;
        // The style element is not closed, so the word after the rule belongs to the sheet and is
        // not text on the page.
        QTest::newRow("unterminated style") << u"<style>x-num { color: red; deva"_s << false;
        QTest::newRow("garbage in the sheet")
            << u"<style>}}{{ @media ( { x { width: -1e99px; border-radius: 1e9px } "
               "@import url(x);</style>deva"_s
            << true;
        QTest::newRow("table pieces out of place")
            << u"<td>a</td><tr><th>b<table><caption>c<td>d"_s << true;
        QTest::newRow("unknown entities") << u"&bogus; &#xFFFFFFF; &#0; &amp deva"_s << true;
        // The string literal carries its length, so the U+0000 in the middle stays in the text and
        // does not cut it off.
        QTest::newRow("control characters") << u"de\u0001va\u0000 \uFFFF god"_s << true;
        QTest::newRow("huge and negative sizes")
            << u"<div style=\"width:99999999px;height:-5px;margin:-1e9px;padding:1e9%;"
               "font-size:0\">deva</div><p style=\"font-size:100000px\">g</p>"_s
            << true;
        QTest::newRow("deep nesting") << u"<div>"_s.repeated(400) + u"deva"_s << true;
        // Thousands deep would take litehtml minutes: the depth is capped.
        QTest::newRow("very deep nesting")
            << u"<div><b>"_s.repeated(10000) + u"deva"_s + u"</b></div>"_s.repeated(10000) << true;
        // End tags that match nothing open, below a stack past the depth cap:
        // the pre-pass once searched the whole stack for each, for seconds.
        QTest::newRow("unmatched end tags under a deep stack")
            << u"<b>"_s.repeated(20000) + u"deva"_s + u"</i>"_s.repeated(40000) << true;
    }
    // Each document is laid out at 300, painted, laid out again at 120 and painted again. Apart
    // from the heights, the check is that all of this returns.
    void malformedHtmlRenders()
    {
        QFETCH(QString, html);
        QFETCH(bool, hasText);
        auto view = viewOf(html, 300);
        QVERIFY(view->implicitHeight() >= 0);
        if (hasText)
            QVERIFY(view->implicitHeight() > 0);
        // Rows with sizes such as font-size:100000px could ask for an enormous image. The cap
        // keeps the painted one at 300 × 2000 pixels at most, and it still holds for the second
        // paint because the explicit height survives setWidth().
        view->setHeight(std::min<qreal>(view->implicitHeight(), 2000));
        paintedImage(*view);
        view->setWidth(120);
        paintedImage(*view);
    }

    // A dark theme turns the document's colours over: a white table with
    // black text becomes dark with light text; a red word stays red.
    void darkTurnsColoursOver()
    {
        // Letters of 40 px have solid strokes, so some pixels carry the pure text colour instead
        // of an antialiased blend.
        const auto view = viewOf(u"<table style=\"background-color: white; width: 100px\">"
                                 "<tr><td style=\"color: black; font-size: 40px\">WWW</td></tr>"
                                 "</table><p style=\"color: red; font-size: 40px\">WWW</p>"_s,
                                 200);
        // The first 40 rows of the table's 100 px hold both its background and part of its
        // letters, while the red paragraph lies further down.
        const QRect table(0, 0, 100, 40);
        // Returns the smallest and the largest lightness (0 to 255) in the area. There is no
        // bounds check as in hasColour(), so the area must lie inside the image.
        const auto lightness = [](const QImage &image, const QRect &area) {
            int lightest = 0, darkest = 255;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int l = QColor(image.pixel(x, y)).lightness();
                    lightest = std::max(lightest, l);
                    darkest = std::min(darkest, l);
                }
            return std::pair{darkest, lightest};
        };
        const QImage light = paintedImage(*view);
        QCOMPARE(light.pixel(2, 2), qRgb(255, 255, 255));
        QVERIFY(hasColour(light, QRect(0, 40, 200, 80), qRgb(255, 0, 0)));

        QSignalSpy changed(view.get(), &HtmlView::darkChanged);
        view->setDark(true);
        // One change of the property gives exactly one signal.
        QCOMPARE(changed.size(), 1);
        const QImage dark = paintedImage(*view);
        const auto [darkest, lightest] = lightness(dark, table);
        // The corner pixel shows the table's background. It must equal the darkest value found,
        // which means the letters are lighter than the background and not the other way round.
        QCOMPARE(QColor(dark.pixel(2, 2)).lightness(), darkest);
        QVERIFY2(darkest < 50, qPrintable(QString::number(darkest)));
        QVERIFY2(lightest > 200, qPrintable(QString::number(lightest)));
        // The pure red of the light rendering must be gone, so the loop below has to find a red
        // that was adapted to the dark background.
        QVERIFY(!hasColour(dark, QRect(0, 40, 200, 80), qRgb(255, 0, 0)));
        bool reddish = false;
        for (int y = 40; y < dark.height() && !reddish; ++y)
            for (int x = 0; x < 200 && !reddish; ++x) {
                const QColor c(dark.pixel(x, y));
                // A light red such as (255, 100, 100) passes, while grey or white text such as
                // (230, 230, 230) fails on green and blue.
                reddish = c.red() > 200 && c.green() < 150 && c.blue() < 150;
            }
        QVERIFY(reddish);
    }

    // Three images of 40 × 40 stand below each other: a PNG as data, a name that leads nowhere and
    // an SVG as data. Only the first may show its red.
    void dataImagesShowAndOthersArePlaceholders()
    {
        const QString data = u"data:image/png;base64,"_s + QString::fromLatin1(redPng().toBase64());
        const auto view =
            viewOf(u"<img src=\"%1\" width=40 height=40><br><img src=\"broken\" width=40 "
                   "height=40><br><img src=\"%2\" width=40 height=40>"_s.arg(data, svgOfRed()),
                   100);
        const QImage image = paintedImage(*view);
        QVERIFY(hasColour(image, QRect(0, 0, 40, 40), qRgb(255, 0, 0)));
        // The second image is drawn as a placeholder box, not left out.
        QVERIFY(view->implicitHeight() >= 80);
        // The area starts at row 41, just past the 40 rows of the first image, so that image's red
        // is not counted for the second.
        QVERIFY(!hasColour(image, QRect(0, 41, 40, 40), qRgb(255, 0, 0)));
        // The point (20, 60) is near the middle of the second image. Any colour but white there
        // means the placeholder was drawn.
        QVERIFY(image.pixel(20, 60) != qRgb(255, 255, 255));
        // An SVG could name files to draw: it is not decoded either.
        QVERIFY(!hasColour(image, QRect(0, 82, 40, 40), qRgb(255, 0, 0)));
    }

    // Everything a document can point at: images, style sheets, backgrounds,
    // both on a server listening here and in a file on disk.
    void nothingIsFetched()
    {
        // The server takes whatever port is free and answers nothing. A mere connection attempt
        // would already show that the view tried to load something.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString http = u"http://127.0.0.1:%1"_s.arg(server.serverPort());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(u"red.png"_s);
        // A real, readable red picture lies on disk, so if the view did open the file its pure red
        // would appear in the painted image.
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(red.save(file));
        const QString fileUrl = QUrl::fromLocalFile(file).toString();

        // The file is named in three ways: as a file: URL, as an absolute path and as a bare name.
        // arg() with several values replaces them in one pass, so a percent sign inside a path is
        // not read as another marker.
        const QString html =
            u"<link rel=stylesheet href=\"%1/sheet.css\"><style>@import url(%1/import.css);"
            "p { background-image: url(%1/bg.png) }</style>"
            "<img src=\"%1/img.png\" width=30 height=30><img src=\"%2\" width=30 height=30>"
            "<img src=\"%3\" width=30 height=30><img src=\"red.png\" width=30 height=30>"
            "<p>deva <a href=\"%1/link\">link</a></p>"_s.arg(http, fileUrl, file);
        const auto view = viewOf(html, 300);
        const QImage image = paintedImage(*view);
        QVERIFY(!hasColour(image, image.rect(), qRgb(255, 0, 0)));
        // The placeholders are there instead.
        QVERIFY(image.pixel(15, 15) != qRgb(255, 255, 255));
        // Passes only when 300 ms go by without a connection, which gives a request started late,
        // during painting, time to arrive.
        QVERIFY(!server.waitForNewConnection(300));
    }

    void devanagariIsShaped()
    {
        // A conjunct is one glyph, narrower than its parts set side by side.
        const qreal conjunct = viewOf(u"क्ष"_s, 300)->contentWidth();
        // U+200C between the virama and the second letter prevents the conjunct, so the same
        // letters are set side by side and give the width to compare with.
        const qreal parts = viewOf(u"क्\u200Cष"_s, 300)->contentWidth();
        QVERIFY(conjunct > 0);
        QVERIFY2(conjunct < parts, qPrintable(u"%1 >= %2"_s.arg(conjunct).arg(parts)));
    }

    void chinesePunctuationNeverStartsALine()
    {
        // Six characters fit on the first line but the comma after them does
        // not; since "，" may not begin a line, the sixth goes down with it.
        const qreal ch = viewOf(u"天"_s, 300)->contentWidth();
        QVERIFY(ch > 0);
        // With ch at 16 the view is 104 px wide: six characters take 96 and fit, the comma as the
        // seventh would need 112.
        const auto view = viewOf(u"<p>天神天神天神，天神</p>"_s, int(ch * 6.5));
        // The first line keeps five characters and the second gets the sixth, the comma and two
        // more, so the widest line is 5 × ch. Were the comma allowed to start a line, the result
        // would be 6 × ch.
        QCOMPARE(view->contentWidth(), 5 * ch);
    }

    // The value for p holds a closing brace that would end its rule and start another, and "@media
    // screen" is not an element name, so both entries are dropped whole. The others come out
    // sorted by key, because QVariantMap is ordered: b before span.
    void elementStylesThatBreakOutAreIgnored()
    {
        const QString css =
            HtmlView::styleSheetFor({{u"span"_s, u"color: red"_s},
                                     {u"p"_s, u"color: red } body { display: none"_s},
                                     {u"@media screen"_s, u"color: red"_s},
                                     {u"b"_s, QVariantMap{{u"font-weight"_s, u"normal"_s}}}});
        QCOMPARE(css, u"b { font-weight: normal;  }\nspan { color: red }\n"_s);
    }

    // From QML, in a window: the scene graph shows what paint() draws.
    // The declension alert's case column keeps its names ("一格") on one
    // line beside a paradigm's alternative forms (mati): the table is as
    // tall as with names held on one line by markup of their own.
    void declensionCaseNamesStayOnOneLine()
    {
        // Eight cases by three numbers. The alternatives joined by a slash make their column wide
        // and squeeze the column of names, which is when a two-character name would break.
        const QList<QStringList> forms{
            {u"matiḥ"_s, u"matī"_s, u"matayaḥ"_s},
            {u"matim"_s, u"matī"_s, u"matīḥ"_s},
            {u"matyā"_s, u"matibhyām"_s, u"matibhiḥ"_s},
            {u"matyai/mataye"_s, u"matibhyām"_s, u"matibhyaḥ"_s},
            {u"matyāḥ/mateḥ"_s, u"matibhyām"_s, u"matibhyaḥ"_s},
            {u"matyāḥ/mateḥ"_s, u"matyoḥ"_s, u"matīnām"_s},
            {u"matyām/matau"_s, u"matyoḥ"_s, u"matiṣu"_s},
            {u"mate"_s, u"matī"_s, u"matayaḥ"_s}};
        const QStringList names{u"一格"_s, u"二格"_s, u"三格"_s, u"四格"_s, u"五格"_s, u"六格"_s, u"七格"_s, u"呼格"_s};
        // Lays out the same table with plain names or with names wrapped in a nowrap div, at 332
        // px both times. If a plain name broke in two, its row would grow and the two heights
        // would differ.
        const auto tableHeight = [&](bool heldTogether) {
            GeList rows;
            for (qsizetype i = 0; i < forms.size(); ++i) {
                const QString name = heldTogether
                                         ? u"<div style=\"white-space: nowrap\">"_s % names[i] % u"</div>"_s
                                         : names[i];
                rows.append({name, forms[i][0], forms[i][1], forms[i][2]});
            }
            return viewOf(DeclensionTable::document(DeclensionTable::html(rows)), 332)->implicitHeight();
        };
        QCOMPARE(tableHeight(false), tableHeight(true));
    }

    void rendersInAWindow()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Suvarkin
            Window {
                width: 200; height: 100; color: "white"
                HtmlView {
                    objectName: "view"
                    width: 200
                    html: "<p style='background: #00ff00'>deva</p>"
                    elementStyles: ({ "p": { "margin": "0", "font-size": "30px" } })
                }
            })"_ba,
                          QUrl());
        // create() hands the object to the caller. It is declared after the engine and the
        // component, so it is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        auto *view = window->findChild<HtmlView *>(u"view"_s);
        QVERIFY(view);
        QVERIFY(view->height() >= 30); // height follows implicitHeight
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage grab = window->grabWindow();
        // The height may be fractional, so the area stops short of the last row: for 35.5 it
        // covers rows 0 to 33. The text hides only part of the paragraph, which leaves pure green
        // to find.
        QVERIFY(hasColour(grab, QRect(0, 0, 200, int(view->height()) - 1), qRgb(0, 255, 0)));
    }

    // A link pressed and let go reports its href; a press elsewhere, or one
    // let go away from the link, reports nothing. The pointer is a hand over
    // links only.
    void linkReportsATap_data()
    {
        // An empty reported value means that no signal may come. Otherwise it is the href exactly
        // as written, with escapes such as %20 still in place.
        QTest::addColumn<QString>("href");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QString>("reported");
        // The link is the first word, 40 px high; plain text follows it on
        // the same line, and a second line below.
        const QPoint onLink(20, 20), besideLink(150, 20), below(20, 70);
        QTest::newRow("bword") << u"bword://deva"_s << onLink << onLink << u"bword://deva"_s;
        QTest::newRow("relative") << u"deva%20datta"_s << onLink << onLink << u"deva%20datta"_s;
        QTest::newRow("web, as written") << u"https://example.org/?q=deva"_s << onLink << onLink
                                         << u"https://example.org/?q=deva"_s;
        QTest::newRow("plain text") << u"bword://deva"_s << besideLink << besideLink << QString();
        QTest::newRow("next line") << u"bword://deva"_s << below << below << QString();
        QTest::newRow("let go elsewhere") << u"bword://deva"_s << onLink << below << QString();
        QTest::newRow("pressed elsewhere") << u"bword://deva"_s << below << onLink << QString();
    }

    void linkReportsATap()
    {
        QFETCH(QString, href);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QString, reported);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Suvarkin
            Window {
                width: 400; height: 120; color: "white"
                HtmlView {
                    objectName: "view"
                    width: 400
                    elementStyles: ({ "p": { "margin": "0", "font-size": "30px",
                                             "line-height": "40px" } })
                }
            })"_ba,
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        auto *view = window->findChild<HtmlView *>(u"view"_s);
        QVERIFY(view);
        // The href is escaped for HTML, so characters such as & or a quote cannot change or end
        // the attribute. The view has to report it unescaped again.
        view->setHtml(u"<p><a href=\"%1\">deva</a> nothing here</p><p>second line</p>"_s.arg(
            href.toHtmlEscaped()));
        // Two lines of 40 px must be there, otherwise the points chosen in the data would miss
        // their lines.
        QVERIFY(view->height() >= 80);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QSignalSpy activated(view, &HtmlView::linkActivated);

        // The move between press and release lets the view see the pointer leave the link before
        // the button is let go.
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        QTest::mouseMove(window, release);
        QTest::mouseRelease(window, Qt::LeftButton, {}, release);
        if (reported.isEmpty()) {
            QVERIFY(activated.isEmpty());
        } else {
            QCOMPARE(activated.size(), 1);
            QCOMPARE(activated.constFirst().constFirst().toString(), reported);
        }

        // Independent of the row's data: the pointer goes onto the link and then off it. The
        // cursor follows hover events, so both checks wait for it.
        QTest::mouseMove(window, QPoint(20, 20));
        QTRY_COMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(window, QPoint(150, 20));
        QTRY_COMPARE(view->cursor().shape(), Qt::ArrowCursor);
    }

    // A document's :hover rule may change the layout: the view lays it out
    // again, and once more when the pointer leaves.
    void hoverRuleLaysOutAgain()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Suvarkin
            Window {
                width: 400; height: 200; color: "white"
                HtmlView {
                    objectName: "view"
                    width: 400
                    html: "<style>a:hover { font-size: 60px }</style>"
                          + "<p style='margin: 0; font-size: 20px'><a href='bword://deva'>deva</a></p>"
                }
            })"_ba,
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        auto *view = window->findChild<HtmlView *>(u"view"_s);
        QVERIFY(view);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Taken before the pointer touches the link. One line of 20px text stays under 40, so the
        // 60px of the hover rule is clearly told apart from it.
        const qreal resting = view->implicitHeight();
        QVERIFY(resting > 0 && resting < 40);
        // Half the resting height is the middle of the only line, and x = 10 is inside its first
        // word.
        QTest::mouseMove(window, QPoint(10, int(resting / 2)));
        QTRY_VERIFY2(view->implicitHeight() > 50,
                     qPrintable(QString::number(view->implicitHeight())));
        // The point is far to the right of the word and near the bottom of the 200 px window, so
        // the link loses its hover state and the first height has to come back exactly.
        QTest::mouseMove(window, QPoint(300, 180));
        QTRY_COMPARE(view->implicitHeight(), resting);
    }
};

// Supplies main() with the application object that fonts and windows need. The moc include below
// belongs to it, since the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestHtmlView)
#include "tst_html_view.moc"
