/*
 * Lets litehtml lay out and draw an HTML document with Qt. load() builds the document, layout()
 * must follow before sizes, painting or hit tests mean anything, and paint() has litehtml call
 * back the draw methods with the QPainter as its hdc handle. Clips set between those calls form a
 * stack that the draw methods apply themselves. Fonts and the user-agent sheet are shared by the
 * process, while images, clips and the clicked link belong to the container. Colours are turned
 * for the dark theme at drawing time, so a change of theme needs no new layout.
 */
#include "app/htmlview/litehtml_container.h"

#include "app/htmlview/data_uri_image.h"
#include "app/htmlview/font_cache.h"
#include "app/htmlview/litehtml_elements.h"
#include "app/htmlview/nesting_limit.h"
#include "logging_level.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

// Defined outside the anonymous namespace because the view declares the same category and logs to
// it.
Q_LOGGING_CATEGORY(lcHtml, "suvarkin.html", kSuvarkinLogLevel)

namespace {

// litehtml 0.6 as packaged by Debian ships no default style sheet; this one
// follows the HTML standard's rendering section for the elements entries and
// tables use. The body has no margin because the view sits inside a card that
// brings its own padding. `width: auto` on html and body keeps re-layout at a
// narrower width reflowing (with 100% litehtml keeps the first width).
// Links take the screens' link blue (Colors.link), which the dark theme's
// turn of lightness keeps readable, as a browser's #0000EE would not be.
constexpr char kUserAgentCss[] = R"css(
html, address, article, aside, blockquote, body, center, dd, details, dialog,
div, dl, dt, fieldset, figcaption, figure, footer, form, h1, h2, h3, h4, h5, h6,
header, hgroup, hr, legend, main, nav, ol, p, pre, section, summary, ul {
  display: block;
}
html, body { width: auto; height: auto; }
head, style, script, title, meta, link, base, template, noscript, datalist,
param, area, [hidden] {
  display: none;
}
body { margin: 0; }
p { margin-top: 1em; margin-bottom: 1em; }
blockquote { margin: 1em 40px; }
dl { margin-top: 1em; margin-bottom: 1em; }
dd { margin-left: 40px; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ul, ol ol { margin-top: 0; margin-bottom: 0; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
s, strike, del { text-decoration: line-through; }
u, ins { text-decoration: underline; }
a[href] { color: #1a5fb4; text-decoration: underline; cursor: pointer; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
mark { background-color: yellow; color: black; }
code, kbd, samp, tt, pre { font-family: monospace; }
pre { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
center { text-align: center; }
hr {
  border-style: inset; border-width: 1px; border-color: gray;
  margin-top: 0.5em; margin-bottom: 0.5em;
}
br { display: block; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
table[border] { border-style: outset; border-color: gray; }
table[border] td, table[border] th { border-style: inset; border-width: 1px; border-color: gray; }
table[border="0"], table[border="0"] td, table[border="0"] th { border-style: none; }
)css";

// Parsing the user-agent sheet once serves every document of the process.
litehtml::context &sharedContext()
{
    static litehtml::context *context = [] {
        auto *c = new litehtml::context; // lives as long as the process
        c->load_master_stylesheet(kUserAgentCss);
        return c;
    }();
    return *context;
}

QColor toQColor(const litehtml::web_color &c)
{
    return QColor(c.red, c.green, c.blue, c.alpha);
}

// Lightness turned over into the dark theme's range: white to the card's
// dark grey, black to its light text, the middle greys and pure hues about
// where they were; the contrast between two colours stays.
QColor darkened(const QColor &color)
{
    // Hue, saturation and alpha pass through and lightness is mirrored: white (1.0) gives 0.12,
    // black (0.0) gives 0.12 + 0.79 = 0.91, a middle grey (0.5) gives 0.515. A grey has no hue and
    // is reported with -1, which fromHslF() accepts back.
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    constexpr float kDarkest = 0.12f, kLightest = 0.91f;
    return QColor::fromHslF(h, s, kDarkest + (1.0f - l) * (kLightest - kDarkest), a);
}

} // namespace

QColor LitehtmlContainer::shownColor(const QColor &color) const
{
    return m_dark ? darkened(color) : color;
}

QColor LitehtmlContainer::shownColor(const litehtml::web_color &color) const
{
    return shownColor(toQColor(color));
}

namespace {

QRect toQRect(const litehtml::position &p)
{
    return QRect(p.x, p.y, p.width, p.height);
}

QPainter *painterOf(litehtml::uint_ptr hdc)
{
    return reinterpret_cast<QPainter *>(hdc);
}

// A rectangle with the elliptical corners of `r`, clamped so that opposite
// corners never overlap (as CSS scales them down).
QPainterPath roundedRect(const QRectF &rect, const litehtml::border_radiuses &r)
{
    qreal tlx = r.top_left_x, tly = r.top_left_y, trx = r.top_right_x, try_ = r.top_right_y;
    qreal brx = r.bottom_right_x, bry = r.bottom_right_y, blx = r.bottom_left_x,
          bly = r.bottom_left_y;
    // One factor for all eight radii, set by the tightest side, keeps the corners in proportion.
    // With radii of 30 on a box of 100 by 40, the top needs 60 of 100 and fits, the left needs 60
    // of 40, so f is 40 / 60 and the radii become 20.
    qreal f = 1.0;
    auto limit = [&f](qreal sum, qreal side) {
        if (sum > side && sum > 0)
            f = std::min(f, side / sum);
    };
    limit(tlx + trx, rect.width());
    limit(blx + brx, rect.width());
    limit(tly + bly, rect.height());
    limit(try_ + bry, rect.height());
    tlx *= f, tly *= f, trx *= f, try_ *= f, brx *= f, bry *= f, blx *= f, bly *= f;

    QPainterPath path;
    const qreal l = rect.left(), t = rect.top(), rr = rect.right(), b = rect.bottom();
    // Runs clockwise from the top edge. arcTo() takes the box of the whole ellipse, hence twice
    // the radii, and counts degrees anticlockwise from three o'clock, so a sweep of -90 follows
    // the outline clockwise.
    path.moveTo(l + tlx, t);
    path.lineTo(rr - trx, t);
    if (trx > 0 && try_ > 0)
        path.arcTo(rr - 2 * trx, t, 2 * trx, 2 * try_, 90, -90);
    path.lineTo(rr, b - bry);
    if (brx > 0 && bry > 0)
        path.arcTo(rr - 2 * brx, b - 2 * bry, 2 * brx, 2 * bry, 0, -90);
    path.lineTo(l + blx, b);
    if (blx > 0 && bly > 0)
        path.arcTo(l, b - 2 * bly, 2 * blx, 2 * bly, 270, -90);
    path.lineTo(l, t + tly);
    if (tlx > 0 && tly > 0)
        path.arcTo(l, t, 2 * tlx, 2 * tly, 180, -90);
    path.closeSubpath();
    return path;
}

bool hasRadius(const litehtml::border_radiuses &r)
{
    return r.top_left_x > 0 || r.top_left_y > 0 || r.top_right_x > 0 || r.top_right_y > 0 ||
           r.bottom_right_x > 0 || r.bottom_right_y > 0 || r.bottom_left_x > 0 ||
           r.bottom_left_y > 0;
}

// Horizontal extent of what the elements under `el` show: text, images,
// inline blocks, tables and boxes of a fixed width. litehtml's own measure
// (render's result) leaves out the width given to a table.
void contentExtent(const litehtml::element::ptr &el, int &left, int &right)
{
    using namespace litehtml;
    const style_display display = el->get_display();
    // Leaves out the whole subtree, not just this element.
    if (display == display_none || el->skip())
        return;
    // A block of automatic width does not count by itself: it fills whatever width the layout was
    // given, and the measure would just return that width. A width set in the style sheet does
    // count, and so does text other than white space.
    bool shows = false;
    if (display == display_inline_text)
        shows = !el->is_white_space();
    else
        shows = el->is_replaced() || display == display_inline_block || display == display_table ||
                display == display_inline_table || !el->get_css_width().is_predefined();
    if (shows) {
        // The placement is the content box, so padding and border are added back: content from 10
        // to 110 with a padding of 5 and a border of 1 extends from 4 to 116.
        const position content = el->get_placement();
        left = std::min(left, content.left() - el->padding_left() - el->border_left());
        right = std::max(right, content.right() + el->padding_right() + el->border_right());
    }
    // Children are visited even when the element itself does not count, and also when it does,
    // since a wide child may stick out of its parent.
    for (size_t i = 0, n = el->get_children_count(); i < n; ++i)
        contentExtent(el->get_child(int(i)), left, right);
}

QString truncatedForLog(const char *text)
{
    // Null reads as empty, and a long address is cut so that it does not flood the log.
    const QString s = QString::fromUtf8(text ? text : "");
    return s.size() > 80 ? s.left(80) + u"…"_s : s;
}

} // namespace

LitehtmlContainer::LitehtmlContainer() = default;

LitehtmlContainer::~LitehtmlContainer()
{
    // The document deletes its fonts through this container.
    m_document.reset();
}

// To be called before load(), as HtmlView::reload() does, because litehtml asks for the default
// font while it builds the document. A size of zero or less becomes 1.
void LitehtmlContainer::setDefaultFont(const QString &family, int pixelSize)
{
    m_defaultFamily = family.toUtf8();
    m_defaultSize = std::max(1, pixelSize);
}

void LitehtmlContainer::load(const QString &html, const QString &userCss)
{
    // The old document goes first. Its fonts return to the cache, where they wait among the idle
    // ones with their shaped words, so a new document with the same fonts can pick them up again.
    // The lists below must be empty before parsing starts, because creating the document fills
    // them.
    m_document.reset();
    m_images.clear();
    m_placeholders.clear();
    m_clips.clear();
    // Without a document the other methods answer with nothing: layout() gives 0, documentSize()
    // an empty size, and paint() draws nothing.
    if (html.isEmpty())
        return;
    // Every view (one per card) has a container of its own, which parses the
    // element styles when they first come and again only when they change:
    // reloading a card with the same styles reuses the parsed sheet.
    const QByteArray css = userCss.toUtf8();
    // The second test covers the first load, when an empty sheet may equal the stored text
    // although nothing has been parsed yet.
    if (css != m_userCssText || !m_userCss) {
        m_userCssText = css;
        m_userCss = std::make_unique<litehtml::css>();
        m_userCss->parse_stylesheet(css.constData(), nullptr, nullptr, nullptr);
        // litehtml applies selectors in their stored order, so they have to be sorted by
        // precedence once the sheet is parsed.
        m_userCss->sort_selectors();
    }
    // A NUL would end the text litehtml sees; HTML parsers read it as U+FFFD.
    QString text = limitNesting(html);
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    const QByteArray utf8 = text.toUtf8();
    // The document keeps a plain pointer to this container and to its parsed sheet, so it must not
    // outlive either; that is why load() drops the old document before it replaces the sheet.
    m_document = litehtml::document::createFromUTF8(utf8.constData(), this, &sharedContext(),
                                                    css.isEmpty() ? nullptr : m_userCss.get());
}

// Lays the document out at `width` and returns the width its content takes, which is larger when
// something in it is fixed wider.
int LitehtmlContainer::layout(int width)
{
    if (!m_document)
        return 0;
    // Stored before render(), since litehtml asks get_client_rect() and get_media_features() for
    // the width while it lays out.
    m_width = std::max(0, width);
    const int used = m_document->render(m_width);
    // The limits start the wrong way round, so a document that shows nothing leaves right below
    // left and the result of render() stands.
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    if (const litehtml::element::ptr root = m_document->root())
        contentExtent(root, left, right);
    // If render() reports 200 and a table reaches from 0 to 320, the answer is 320.
    return right > left ? std::max(used, right - left) : used;
}

QSize LitehtmlContainer::documentSize() const
{
    if (!m_document)
        return QSize(0, 0);
    return QSize(std::max(0, m_document->width()), std::max(0, m_document->height()));
}

void LitehtmlContainer::paint(QPainter *painter, const QRect &clip)
{
    if (!m_document)
        return;
    // A paint starts with an empty stack, since whatever lay on it would cut everything drawn from
    // here on.
    m_clips.clear();
    const litehtml::position area(clip.x(), clip.y(), clip.width(), clip.height());
    // The painter travels through litehtml as a plain number and is turned back by painterOf(). It
    // must stay valid until draw() returns; nothing keeps it longer.
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(painter), 0, 0, &area);
}

// --- the pointer ------------------------------------------------------------

bool LitehtmlContainer::mouseOver(const QPoint &point)
{
    if (!m_document) {
        m_cursor.clear();
        return false;
    }
    litehtml::position::vector redraw;
    // The point is given twice, as document and as client position, because nothing scrolls inside
    // the view. The result says whether a style changed; the list of boxes to redraw is ignored,
    // as the view then lays out and repaints as a whole.
    return m_document->on_mouse_over(point.x(), point.y(), point.x(), point.y(), redraw);
}

bool LitehtmlContainer::mouseLeave()
{
    // Forgotten with or without a document, so the last hover's cursor does not outlast the
    // pointer's stay.
    m_cursor.clear();
    if (!m_document)
        return false;
    litehtml::position::vector redraw;
    return m_document->on_mouse_leave(redraw);
}

bool LitehtmlContainer::mousePress(const QPoint &point)
{
    m_clickedLink.clear();
    if (!m_document)
        return false;
    litehtml::position::vector redraw;
    return m_document->on_lbutton_down(point.x(), point.y(), point.x(), point.y(), redraw);
}

bool LitehtmlContainer::mouseRelease(const QPoint &point)
{
    // Emptied before litehtml sees the release, because on_anchor_click() fills it during that
    // call. What takeClickedLink() returns afterwards therefore belongs to this release and not to
    // an earlier one.
    m_clickedLink.clear();
    if (!m_document)
        return false;
    litehtml::position::vector redraw;
    return m_document->on_lbutton_up(point.x(), point.y(), point.x(), point.y(), redraw);
}

QString LitehtmlContainer::takeClickedLink()
{
    // Hands the link out and empties it in one step, so one click is not reported twice.
    return std::exchange(m_clickedLink, QString());
}

QString LitehtmlContainer::linkAt(const QPoint &point) const
{
    if (!m_document || !m_document->root())
        return {};
    litehtml::element::ptr el =
        m_document->root()->get_element_by_point(point.x(), point.y(), point.x(), point.y());
    // The element hit is often inside the link: in <a href="x"><b>word</b></a> the search starts
    // below the <a> and climbs to it. An <a> without href does not end the search, and an element
    // outside any link climbs past the root and gives "".
    for (; el; el = el->parent()) {
        const char *tag = el->get_tagName();
        if (tag && std::strcmp(tag, "a") == 0) {
            if (const char *href = el->get_attr("href"))
                return QString::fromUtf8(href);
        }
    }
    return {};
}

// --- fonts and text ---------------------------------------------------------

litehtml::uint_ptr LitehtmlContainer::create_font(const char *faceName, int size, int weight,
                                                  litehtml::font_style italic,
                                                  unsigned int decoration,
                                                  litehtml::font_metrics *fm)
{
    // A CSS font-family list: quoted or bare names, generic families last.
    QStringList families;
    // Generic names set this hint instead of joining the families, and the last one named wins:
    // "My Font", serif gives the family My Font and the hint Serif.
    QFont::StyleHint hint = QFont::AnyStyle;
    const QStringList names =
        QString::fromUtf8(faceName ? faceName : "").split(u',', Qt::SkipEmptyParts);
    for (QString name : names) {
        name = name.trimmed();
        // Strips a matching pair of quotes. The length test keeps a lone quote character from
        // being taken for both ends of a pair.
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
            name.back() == name.front())
            name = name.mid(1, name.size() - 2).trimmed();
        // Lower case serves the comparison with the generic names; a real family is added as
        // written.
        const QString generic = name.toLower();
        if (generic == u"serif")
            hint = QFont::Serif;
        else if (generic == u"sans-serif")
            hint = QFont::SansSerif;
        else if (generic == u"monospace")
            hint = QFont::Monospace;
        else if (generic == u"cursive")
            hint = QFont::Cursive;
        else if (generic == u"fantasy")
            hint = QFont::Fantasy;
        else if (!name.isEmpty())
            families << name;
    }
    // The view's family comes last so that Devanagari and Chinese fall back to
    // the fonts it is substituted with, whatever the style sheet names.
    const QString base = QString::fromUtf8(m_defaultFamily);
    if (!base.isEmpty() && !families.contains(base))
        families << base;
    // Placed in front because the view's family was just appended: a plain "monospace" would
    // otherwise leave that family first and the text would not be of fixed width.
    if (hint == QFont::Monospace)
        families.prepend(u"monospace"_s);

    // Holds everything makeFont() depends on. An input added there has to be added here as well,
    // or two different fonts would share one cache entry.
    const QString key =
        families.join(u'\n') +
        u"\n%1 %2 %3 %4 %5"_s.arg(int(hint)).arg(size).arg(weight).arg(int(italic)).arg(decoration);
    // find() and insert() both count one more user, which the matching delete_font() gives back.
    // An unbalanced call would either keep the font for good or free it while a document still
    // holds it.
    Font *f = fontCache().find(key);
    if (!f)
        f = fontCache().insert(makeFont(key, families, hint, size, weight, italic, decoration));
    if (fm)
        *fm = f->metrics;
    // The pointer itself is litehtml's handle and comes back in text_width(), draw_text() and
    // delete_font().
    return reinterpret_cast<litehtml::uint_ptr>(f);
}

std::unique_ptr<LitehtmlContainer::Font>
LitehtmlContainer::makeFont(const QString &key, const QStringList &families, int hint, int size,
                            int weight, litehtml::font_style italic, unsigned int decoration)
{
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setStyleHint(QFont::StyleHint(hint));
    // Style sheets can ask for any number; size and weight are brought into a range that QFont
    // accepts.
    font.setPixelSize(std::clamp(size, 1, 4096));
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic == litehtml::fontStyleItalic);
    // The decoration is a set of bits, so one font may carry several lines at once.
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);

    auto f = std::make_unique<Font>();
    f->key = key;
    f->font = font;
    const QFontMetricsF metrics(font);
    // Rounded up because litehtml counts in whole pixels: an ascent of 14.2 and a descent of 4.3
    // make 15 + 5 = 20, so the line box is not smaller than the font's own measure.
    f->metrics.ascent = int(std::ceil(metrics.ascent()));
    f->metrics.descent = int(std::ceil(metrics.descent()));
    f->metrics.height = f->metrics.ascent + f->metrics.descent;
    f->metrics.x_height = int(std::round(metrics.xHeight()));
    // Spaces are drawn only where a line through them shows.
    f->metrics.draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    f->plainGlyphs = decoration == 0;
    return f;
}

// Gives back one use rather than deleting: the font and its shaped words stay in the cache until
// enough other idle fonts push it out.
void LitehtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    if (auto *f = reinterpret_cast<Font *>(hFont))
        fontCache().release(f);
}

int LitehtmlContainer::text_width(const char *text, litehtml::uint_ptr hFont)
{
    auto *f = reinterpret_cast<Font *>(hFont);
    if (!f || !text)
        return 0;
    // A copy of its own, since the key outlives litehtml's pointer.
    const QByteArray word(text);
    if (const auto it = f->widths.constFind(word); it != f->widths.cend())
        return *it;
    if (f->widths.size() >= Font::kMaxWords)
        f->widths.clear();
    // Measures the word as a whole, so joined letters and kerning count, and rounds up: 23.1
    // becomes 24, and the next word does not start inside this one.
    const int width =
        int(std::ceil(QFontMetricsF(f->font).horizontalAdvance(QString::fromUtf8(word))));
    f->widths.insert(word, width);
    return width;
}

void LitehtmlContainer::draw_text(litehtml::uint_ptr hdc, const char *text,
                                  litehtml::uint_ptr hFont, litehtml::web_color color,
                                  const litehtml::position &pos)
{
    auto *f = reinterpret_cast<Font *>(hFont);
    QPainter *painter = painterOf(hdc);
    if (!f || !text || !painter)
        return;
    // Saving the painter is needed only to undo the clips, so text without them, drawn word by
    // word, skips that cost.
    const bool clipped = !m_clips.isEmpty();
    if (clipped) {
        painter->save();
        applyClips(painter);
    }
    if (painter->font() != f->font)
        painter->setFont(f->font);
    painter->setPen(shownColor(color));
    // The baseline is counted from the bottom of the box: a box from 100 to 120 with a descent of
    // 5 puts it at 115. Both ways of drawing below use it, so decorated and plain words line up.
    const qreal baseline = pos.bottom() - f->metrics.descent;
    if (f->plainGlyphs) {
        // Pre-shaped: painting a card again shapes nothing.
        const QByteArray word(text);
        auto it = f->words.find(word);
        if (it == f->words.end()) {
            // Clearing and inserting both invalidate `it`, which is why it is taken anew from
            // insert().
            if (f->words.size() >= Font::kMaxWords)
                f->words.clear();
            it = f->words.insert(word, shape(QString::fromUtf8(word), f->font));
        }
        // The glyphs are positioned from the top of their line, so the word's own ascent is taken
        // off, not the font's. With the baseline at 115 and a fallback font that raises the ascent
        // to 18, the origin is 97 and the glyphs still sit on 115.
        const QPointF origin(pos.x, baseline - it->ascent);
        for (const QGlyphRun &run : std::as_const(it->runs))
            painter->drawGlyphRun(origin, run);
    } else {
        painter->drawText(QPointF(pos.x, baseline), QString::fromUtf8(text));
    }
    if (clipped)
        painter->restore();
}

int LitehtmlContainer::pt_to_px(int pt) const
{
    // Multiplied first, as 96 / 72 alone would be 1 in whole numbers. 12 pt gives 16 px, and 10 pt
    // gives 13, the fraction dropped.
    return pt * 96 / 72;
}

int LitehtmlContainer::get_default_font_size() const
{
    return m_defaultSize;
}

const char *LitehtmlContainer::get_default_font_name() const
{
    // The pointer is good until the next setDefaultFont().
    return m_defaultFamily.constData();
}

// Words end where Unicode allows a line break (UAX #14), so Chinese breaks
// between characters but never before "，" or "。", and Latin at hyphens.
// litehtml's own split knows only white space and the CJK ideographs.
void LitehtmlContainer::split_text(const char *text,
                                   const std::function<void(const char *)> &on_word,
                                   const std::function<void(const char *)> &on_space)
{
    const QString s = QString::fromUtf8(text ? text : "");
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, s);
    qsizetype wordStart = 0;
    // Skips empty words, which would otherwise arise between two spaces. The UTF-8 text lives for
    // the length of the call, so the receiver has to copy what it keeps.
    auto flushWord = [&](qsizetype end) {
        if (end > wordStart)
            on_word(s.mid(wordStart, end - wordStart).toUtf8().constData());
    };
    // The first break after the start; toNextBoundary() gives -1 once there are no more.
    qsizetype next = breaks.toNextBoundary();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        // White space is reported one character at a time and belongs to no word, so litehtml can
        // collapse or keep it as the style asks: "a  b" gives the word a, two spaces, and the word
        // b.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            flushWord(i);
            const char space[2] = {char(c), 0};
            on_space(space);
            wordStart = i + 1;
            continue;
        }
        // Catches up with breaks already passed, since the white-space branch moves on without
        // looking at them.
        while (next >= 0 && next <= i)
            next = breaks.toNextBoundary();
        // A break right after this character ends the word with it included. In "well-known fact"
        // the break after the hyphen at index 4 gives "well-", the space ends "known", and "fact"
        // follows.
        if (next == i + 1) {
            flushWord(i + 1);
            wordStart = i + 1;
        }
    }
    // Reports what is left after the last break; it does nothing if the text ended on a space or a
    // break.
    flushWord(s.size());
}

void LitehtmlContainer::transform_text(litehtml::tstring &text, litehtml::text_transform tt)
{
    QString s = QString::fromUtf8(text.c_str());
    switch (tt) {
    case litehtml::text_transform_uppercase:
        s = s.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        s = s.toLower();
        break;
    case litehtml::text_transform_capitalize:
        // Raises the first character of the text it is given and leaves the others alone: "guru
        // deva" becomes "Guru deva".
        if (!s.isEmpty())
            s = s.left(1).toUpper() + s.mid(1);
        break;
    case litehtml::text_transform_none:
        // Leaves `text` untouched, without the way back through UTF-8.
        return;
    }
    text = s.toStdString();
}

// --- boxes ------------------------------------------------------------------

void LitehtmlContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                         const litehtml::list_marker &marker)
{
    QPainter *painter = painterOf(hdc);
    if (!painter)
        return;
    painter->save();
    applyClips(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = toQRect(marker.pos);
    const QColor color = shownColor(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        painter->setPen(QPen(color, 1));
        painter->setBrush(Qt::NoBrush);
        // Half a pixel inwards, so that the line, drawn half to either side of its path, stays
        // inside the box.
        painter->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_square:
        painter->fillRect(box, color);
        break;
    // A type without a case of its own is drawn as a filled disc too.
    default:
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(box);
        break;
    }
    painter->restore();
}

void LitehtmlContainer::load_image(const char *src, const char *, bool)
{
    const QByteArray source(src ? src : "");
    // An image used several times in a document is decoded once. One that fails is not stored, so
    // get_image_size() and draw_background() treat it as missing.
    if (source.isEmpty() || m_images.contains(source))
        return;
    if (!source.startsWith("data:")) {
        qCDebug(lcHtml) << "image not loaded (only data: URIs are shown):" << truncatedForLog(src);
        return;
    }
    const QImage image = decodeDataUri(source);
    if (image.isNull())
        qCDebug(lcHtml) << "data: image could not be decoded";
    else
        m_images.insert(source, image);
}

void LitehtmlContainer::get_image_size(const char *src, const char *, litehtml::size &sz)
{
    const QByteArray source(src ? src : "");
    // The key is the source text exactly as written, the same one that load_image() and
    // create_element() store.
    if (const auto it = m_images.constFind(source); it != m_images.cend()) {
        sz.width = it->width();
        sz.height = it->height();
    } else if (m_placeholders.contains(source)) {
        // What a browser gives a missing image without a size.
        sz.width = 16;
        sz.height = 16;
    } else {
        // A missing CSS background has no size.
        sz.width = 0;
        sz.height = 0;
    }
}

// Works under the clips already set by draw_background(), which also saves the painter before and
// restores it after.
void LitehtmlContainer::drawPlaceholder(QPainter *painter, const QRect &box) const
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter->fillRect(box, shownColor(QColor(0xee, 0xee, 0xee)));
    painter->setPen(QPen(shownColor(QColor(0xaa, 0xaa, 0xaa)), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
}

void LitehtmlContainer::draw_background(litehtml::uint_ptr hdc,
                                        const litehtml::background_paint &bg)
{
    QPainter *painter = painterOf(hdc);
    if (!painter)
        return;
    const QRect clipBox = toQRect(bg.clip_box);
    if (clipBox.isEmpty())
        return;
    painter->save();
    applyClips(painter);
    const bool rounded = hasRadius(bg.border_radius);
    // The clip follows the border box, whose radii these are, and meets the clip box when that is
    // filled below.
    if (rounded) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(roundedRect(toQRect(bg.border_box), bg.border_radius),
                             Qt::IntersectClip);
    }
    // The colour goes down before the image, so it shows through transparent parts.
    if (bg.color.alpha > 0)
        painter->fillRect(clipBox, shownColor(bg.color));

    // Pictures of <img> elements arrive here as well as CSS backgrounds, which is why the
    // placeholder is drawn in this method.
    if (!bg.image.empty()) {
        const QByteArray source(bg.image.c_str());
        const auto it = m_images.constFind(source);
        // The size must be above zero, for the tile's sides are divisors further down.
        if (it != m_images.cend() && bg.image_size.width > 0 && bg.image_size.height > 0) {
            painter->setClipRect(clipBox, Qt::IntersectClip);
            const QImage &image = *it;
            const QSize tile(bg.image_size.width, bg.image_size.height);
            // The tile that sits at the background position; a repeated image is lined up with it.
            const QRect first(QPoint(bg.position_x, bg.position_y), tile);
            switch (bg.repeat) {
            case litehtml::background_repeat_no_repeat:
                painter->drawImage(first, image);
                break;
            default: {
                // Plain repeat passes both tests, while repeat-x and repeat-y each fail the one
                // for the other direction.
                const bool repeatX = bg.repeat != litehtml::background_repeat_repeat_y;
                const bool repeatY = bg.repeat != litehtml::background_repeat_repeat_x;
                // Scaled beforehand because drawTiledPixmap() repeats a pixmap at its own size.
                const QImage scaled =
                    image.size() == tile
                        ? image
                        : image.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                QRect area = first;
                if (repeatX) {
                    area.setLeft(clipBox.left());
                    area.setRight(clipBox.right());
                }
                if (repeatY) {
                    area.setTop(clipBox.top());
                    area.setBottom(clipBox.bottom());
                }
                // The offset says how far into a tile the area starts, which keeps the tiles in
                // line with the first. With the first at 2, the area from 10 and a tile width of
                // 5, (10 - 2) % 5 = 3: tile edges fall on 12 and 17, as they do counted from 2.
                painter->drawTiledPixmap(area, QPixmap::fromImage(scaled),
                                         QPoint((area.left() - first.left()) % tile.width(),
                                                (area.top() - first.top()) % tile.height()));
                break;
            }
            }
        } else if (m_placeholders.contains(source)) {
            drawPlaceholder(painter, clipBox);
        }
    }
    painter->restore();
}

void LitehtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders &borders,
                                     const litehtml::position &draw_pos, bool)
{
    QPainter *painter = painterOf(hdc);
    if (!painter)
        return;
    auto visible = [](const litehtml::border &b) {
        return b.width > 0 && b.style != litehtml::border_style_none &&
               b.style != litehtml::border_style_hidden && b.color.alpha > 0;
    };
    if (!visible(borders.left) && !visible(borders.top) && !visible(borders.right) &&
        !visible(borders.bottom))
        return;

    painter->save();
    applyClips(painter);
    const QRectF outer = toQRect(draw_pos);
    // A side that is not visible counts as 0 wide, so the inner edge meets the outer one there and
    // its neighbours run through to the corner.
    const qreal l = visible(borders.left) ? borders.left.width : 0;
    const qreal t = visible(borders.top) ? borders.top.width : 0;
    const qreal r = visible(borders.right) ? borders.right.width : 0;
    const qreal b = visible(borders.bottom) ? borders.bottom.width : 0;
    const QRectF inner = outer.adjusted(l, t, -r, -b);

    if (hasRadius(borders.radius)) {
        // Only the ring between the outer and the inner rounded edge is drawn.
        painter->setRenderHint(QPainter::Antialiasing);
        // The inner curve is the outer one less the border's width: a radius of 10 with a border
        // of 3 leaves 7, so the ring keeps its thickness round the corner.
        litehtml::border_radiuses innerRadius = borders.radius;
        litehtml::margins widths;
        widths.left = int(l);
        widths.top = int(t);
        widths.right = int(r);
        widths.bottom = int(b);
        innerRadius -= widths;
        QPainterPath ring = roundedRect(outer, borders.radius);
        // Borders that fill the box leave no inner rectangle, and the ring is then the full outer
        // shape.
        if (inner.width() > 0 && inner.height() > 0)
            ring = ring.subtracted(roundedRect(inner, innerRadius));
        // The sides are still drawn with straight edges; this clip is what rounds them.
        painter->setClipPath(ring, Qt::IntersectClip);
    }

    // Each side is a trapezoid meeting its neighbours on the corner diagonals.
    struct Side
    {
        // A reference into the `borders` argument, good for the length of this call.
        const litehtml::border &border;
        QPolygonF shape;
        QLineF centre;
    };
    // With a top border of 4 and a left one of 2, the joint runs from the outer corner to the
    // point 2 across and 4 down. The centre line serves the dotted, dashed and double styles,
    // which are stroked with a pen instead of filled.
    const Side sides[] = {
        {borders.top,
         QPolygonF({outer.topLeft(), outer.topRight(), inner.topRight(), inner.topLeft()}),
         QLineF(outer.left(), outer.top() + t / 2, outer.right(), outer.top() + t / 2)},
        {borders.right,
         QPolygonF({outer.topRight(), outer.bottomRight(), inner.bottomRight(), inner.topRight()}),
         QLineF(outer.right() - r / 2, outer.top(), outer.right() - r / 2, outer.bottom())},
        {borders.bottom,
         QPolygonF(
             {outer.bottomRight(), outer.bottomLeft(), inner.bottomLeft(), inner.bottomRight()}),
         QLineF(outer.left(), outer.bottom() - b / 2, outer.right(), outer.bottom() - b / 2)},
        {borders.left,
         QPolygonF({outer.bottomLeft(), outer.topLeft(), inner.topLeft(), inner.bottomLeft()}),
         QLineF(outer.left() + l / 2, outer.top(), outer.left() + l / 2, outer.bottom())},
    };
    for (const Side &side : sides) {
        if (!visible(side.border))
            continue;
        const QColor color = shownColor(side.border.color);
        switch (side.border.style) {
        case litehtml::border_style_dotted:
        case litehtml::border_style_dashed: {
            QPen pen(color, side.border.width);
            pen.setStyle(side.border.style == litehtml::border_style_dotted ? Qt::DotLine
                                                                            : Qt::DashLine);
            // Flat ends keep strokes and dashes from growing by half the pen's width, which would
            // close the gaps.
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            painter->drawLine(side.centre);
            break;
        }
        case litehtml::border_style_double:
            // Two lines and a gap need a pixel each, so a thinner double border falls through and
            // is drawn solid.
            if (side.border.width >= 3) {
                // Two lines of a third of the width each, with the gap between.
                painter->save();
                QPainterPath shape;
                shape.addPolygon(side.shape);
                // The lines run the full length of the side; this clip cuts them off on the corner
                // diagonals.
                painter->setClipPath(shape, Qt::IntersectClip);
                QPen pen(color, side.border.width / 3.0);
                pen.setCapStyle(Qt::FlatCap);
                painter->setPen(pen);
                // A vector one pixel long at right angles to the side. Its direction does not
                // matter, as one line is drawn either way.
                const QPointF normal =
                    QLineF(side.centre).normalVector().unitVector().p2() - side.centre.p1();
                // At a width of 9 the pens are 3 wide and centred 3 from the middle, so they cover
                // 1.5 to 4.5 on either side and leave a gap of 3.
                const qreal offset = side.border.width / 3.0;
                painter->drawLine(side.centre.translated(normal * offset));
                painter->drawLine(side.centre.translated(-normal * offset));
                painter->restore();
                break;
            }
            [[fallthrough]];
        // Takes solid as well as the styles without a case of their own, such as the inset and
        // outset of the default sheet: one flat colour.
        default:
            painter->setPen(Qt::NoPen);
            painter->setBrush(color);
            painter->drawPolygon(side.shape);
            break;
        }
    }
    painter->restore();
}

void LitehtmlContainer::set_clip(const litehtml::position &pos,
                                 const litehtml::border_radiuses &bdr_radius, bool valid_x,
                                 bool valid_y)
{
    QRect rect = toQRect(pos);
    // An axis that is not clipped spans everything.
    constexpr int kUnbounded = 1 << 24;
    // The bound is far larger than a page yet small enough for the width, about 33.5 million, to
    // fit an int.
    if (!valid_x) {
        rect.setLeft(-kUnbounded);
        rect.setRight(kUnbounded);
    }
    if (!valid_y) {
        rect.setTop(-kUnbounded);
        rect.setBottom(kUnbounded);
    }
    // Recorded for later, because litehtml passes no painter here; applyClips() puts it to use
    // when something is drawn.
    m_clips.append({rect, bdr_radius});
}

void LitehtmlContainer::del_clip()
{
    // A call without a matching set_clip() is ignored.
    if (!m_clips.isEmpty())
        m_clips.removeLast();
}

void LitehtmlContainer::applyClips(QPainter *painter) const
{
    // Clips narrow one another, so the result is their common area. They can be taken back only
    // with restore(), so callers save the painter first.
    for (const Clip &clip : m_clips) {
        if (hasRadius(clip.radius))
            painter->setClipPath(roundedRect(clip.rect, clip.radius), Qt::IntersectClip);
        else
            painter->setClipRect(clip.rect, Qt::IntersectClip);
    }
}

// --- the document's surroundings ---------------------------------------------

void LitehtmlContainer::get_client_rect(litehtml::position &client) const
{
    // The height is 0 because the view takes its height from the layout and so has none to offer
    // beforehand.
    client = litehtml::position(0, 0, m_width, 0);
}

void LitehtmlContainer::get_media_features(litehtml::media_features &media) const
{
    media.type = litehtml::media_type_screen;
    // The width of the current layout, so that media rules are judged by the view and not by the
    // screen. The resolution below goes with the 96 in pt_to_px().
    media.width = m_width;
    media.height = 0;
    media.device_width = m_width;
    media.device_height = 0;
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 96;
}

void LitehtmlContainer::get_language(litehtml::tstring &language, litehtml::tstring &culture) const
{
    language = "zh";
    culture = "zh-CN";
}

std::shared_ptr<litehtml::element>
LitehtmlContainer::create_element(const char *tag_name, const litehtml::string_map &attributes,
                                  const std::shared_ptr<litehtml::document> &doc)
{
    // A null answer leaves the choice of element to litehtml.
    if (!tag_name)
        return nullptr;
    // Image sources of <img> elements get a placeholder when they cannot be
    // shown (a missing CSS background shows nothing, as in browsers).
    if (std::strcmp(tag_name, "img") == 0) {
        // Noted while the document is being parsed, so it is known when the layout asks
        // get_image_size(). It is noted for images that can be shown as well; those are found in
        // m_images first.
        if (const auto src = attributes.find("src"); src != attributes.end())
            m_placeholders.insert(QByteArray(src->second.c_str()));
    }
    return createElement(tag_name, doc);
}

void LitehtmlContainer::import_css(litehtml::tstring &, const litehtml::tstring &url,
                                   litehtml::tstring &)
{
    // The sheet's text argument is left as it came, so the import adds no rules.
    qCDebug(lcHtml) << "style sheet not imported (nothing is fetched):"
                    << truncatedForLog(url.c_str());
}

// The document's title, base and <link> elements have no use inside a card:
// nothing is ever fetched.
void LitehtmlContainer::set_caption(const char *) {}
void LitehtmlContainer::set_base_url(const char *) {}
void LitehtmlContainer::link(const std::shared_ptr<litehtml::document> &,
                             const litehtml::element::ptr &)
{}

// Kept for the view, which decides what a click means; nothing opens here.
void LitehtmlContainer::on_anchor_click(const char *url, const litehtml::element::ptr &)
{
    // Called by litehtml from within mouseRelease(); takeClickedLink() collects the value
    // afterwards.
    m_clickedLink = QString::fromUtf8(url ? url : "");
}

void LitehtmlContainer::set_cursor(const char *cursor)
{
    // litehtml calls this while it handles a pointer move, so the view can ask for the cursor as
    // soon as mouseOver() returns. The name is copied, as the pointer need not last beyond the
    // call.
    m_cursor = cursor ? QByteArray(cursor) : QByteArray();
}
