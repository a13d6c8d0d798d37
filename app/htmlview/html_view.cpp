#include "app/htmlview/html_view.h"

#include "app/htmlview/litehtml_container.h"

#include <QCursor>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcHtml)

namespace {

// Width at which the natural (unwrapped) width of the content is measured.
constexpr int kUnboundedWidth = 100000;
// Content that takes any width it is given (width: 100%) has no natural
// width; without a width of its own the view then stops here rather than
// painting an image as wide as kUnboundedWidth.
constexpr int kMaxImplicitWidth = 4096;

bool breaksOutOfRule(const QString &text)
{
    return text.contains(u'{') || text.contains(u'}') || text.contains(u'<') ||
           text.contains(u"/*");
}

} // namespace

HtmlView::HtmlView(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_container(std::make_unique<LitehtmlContainer>()),
      m_fontFamily(u"Sanskrit2003"_s)
{
    // A press away from a link is left to the items below (the card takes
    // the focus, the list scrolls); see mousePressEvent.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

HtmlView::~HtmlView() = default;

void HtmlView::setHtml(const QString &html)
{
    if (html == m_html)
        return;
    m_html = html;
    reload();
    Q_EMIT htmlChanged();
}

void HtmlView::setElementStyles(const QVariantMap &styles)
{
    if (styles == m_elementStyles)
        return;
    m_elementStyles = styles;
    m_styleSheet = styleSheetFor(styles);
    reload();
    Q_EMIT elementStylesChanged();
}

void HtmlView::setFontFamily(const QString &family)
{
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    reload();
    Q_EMIT fontFamilyChanged();
}

void HtmlView::setFontSize(int pixels)
{
    if (pixels == m_fontSize)
        return;
    m_fontSize = pixels;
    reload();
    Q_EMIT fontSizeChanged();
}

void HtmlView::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // Colours only: the layout stays, the next paint draws them.
    m_container->setDark(dark);
    update();
    Q_EMIT darkChanged();
}

QString HtmlView::styleSheetFor(const QVariantMap &styles)
{
    QString css;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        const QString selector = it.key().trimmed();
        QString declarations;
        if (it.value().canConvert<QVariantMap>() && it.value().typeId() != QMetaType::QString) {
            const QVariantMap properties = it.value().toMap();
            for (auto p = properties.cbegin(); p != properties.cend(); ++p)
                declarations += p.key() + u": "_s + p.value().toString() + u"; "_s;
        } else {
            declarations = it.value().toString();
        }
        // A selector or a value holding braces, a comment or markup would
        // change rules beyond its own; an at-rule needs a document to parse.
        if (selector.isEmpty() || selector.startsWith(u'@') || breaksOutOfRule(selector) ||
            breaksOutOfRule(declarations)) {
            qCWarning(lcHtml) << "element style ignored:" << selector << declarations;
            continue;
        }
        css += selector + u" { "_s + declarations + u" }\n"_s;
    }
    return css;
}

void HtmlView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void HtmlView::reload()
{
    // Another document: a press on the old one's link leads nowhere.
    m_pressedLink.clear();
    // While QML sets the initial properties one by one, parse once at the end.
    if (!isComponentComplete())
        return;
    m_container->setDefaultFont(m_fontFamily, m_fontSize);
    m_container->load(m_html, m_styleSheet);
    m_layoutWidth = -1;
    // Without a width of its own the item takes the implicit width, and the
    // geometry change that follows already lays it out there.
    setImplicitWidth(std::min(m_container->layout(kUnboundedWidth), kMaxImplicitWidth));
    relayout();
}

void HtmlView::relayout()
{
    if (!isComponentComplete())
        return;
    const int layoutWidth =
        width() > 0 ? int(std::floor(width())) : int(std::ceil(implicitWidth()));
    if (layoutWidth != m_layoutWidth) {
        m_layoutWidth = layoutWidth;
        const int used = m_container->layout(layoutWidth);
        if (used != m_contentWidth) {
            m_contentWidth = used;
            Q_EMIT contentWidthChanged();
        }
        setImplicitHeight(m_container->documentSize().height());
    }
    update();
}

void HtmlView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void HtmlView::restyled()
{
    // A :hover or :active rule of the document may change its layout, not
    // only its colours.
    m_layoutWidth = -1;
    relayout();
}

void HtmlView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QString link = m_container->linkAt(at);
    if (link.isEmpty()) {
        m_pressedLink.clear();
        event->ignore();
        return;
    }
    m_pressedLink = link;
    if (m_container->mousePress(at))
        restyled();
    event->accept();
}

void HtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QString pressed = std::exchange(m_pressedLink, QString());
    if (m_container->mouseRelease(at))
        restyled();
    const QString clicked = m_container->takeClickedLink();
    // Let go on the link it went down on: a tap. Let go elsewhere: nothing.
    if (!pressed.isEmpty() && clicked == pressed && m_container->linkAt(at) == pressed)
        Q_EMIT linkActivated(clicked);
    event->accept();
}

void HtmlView::mouseUngrabEvent()
{
    // A list that scrolls takes the press over: the tap is off.
    m_pressedLink.clear();
    if (m_container->mouseLeave())
        restyled();
}

void HtmlView::hoverMoveEvent(QHoverEvent *event)
{
    if (m_container->mouseOver(event->position().toPoint()))
        restyled();
    if (m_container->pointerCursor())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QQuickPaintedItem::hoverMoveEvent(event);
}

void HtmlView::hoverLeaveEvent(QHoverEvent *event)
{
    if (m_container->mouseLeave())
        restyled();
    unsetCursor();
    QQuickPaintedItem::hoverLeaveEvent(event);
}

void HtmlView::paint(QPainter *painter)
{
    // The scene graph keeps the painted texture until update() is called, so
    // scrolling a list of views repaints nothing.
    const QRect area(0, 0, int(std::ceil(width())), int(std::ceil(height())));
    m_container->paint(painter, area);
}
