// HtmlView: a Qt Quick item that shows an HTML fragment with its embedded style
// sheet (entry bodies, the desktop count title, declension tables), rendered by
// litehtml, and sizes itself from the layout at its width.
#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class LitehtmlContainer;

// QML API:
//   html           the document: a fragment or a whole page; its <style>
//                  elements apply (custom element names are fine).
//   elementStyles  per-element styles layered on top of the document's own
//                  sheet: a map from a CSS selector ("span", "table", "b s")
//                  to either a declaration string ("width: 320px; margin: 0
//                  auto") or a map of property to value ({"font-size": "1.2em"}).
//   fontFamily     family every element inherits (default "Sanskrit2003");
//                  Devanagari and Chinese fall back to what it is
//                  substituted with.
//   fontSize       inherited font size in pixels (default 16).
//   dark           the document's colours turned for a dark theme.
//   contentWidth   (read only) width the laid-out content uses: at most the
//                  item's width unless something in it is fixed wider.
//   implicitHeight height of the layout at the item's width; implicitWidth is
//                  the width the content takes without wrapping (at most
//                  4096), which the view lays out at when given no width.
//   linkActivated(url)  a link was tapped or clicked: pressed and let go on
//                  the same link without the press being taken over (a
//                  list scrolling away); `url` is its href as written. The
//                  pointer turns into a pointing hand over links.
// Nothing is fetched: an <img> shows a placeholder unless its source is a
// data: URI, and a link only reports itself; what it opens is the owner's
// choice.
class HtmlView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(QVariantMap elementStyles READ elementStyles WRITE setElementStyles NOTIFY
                   elementStylesChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentWidthChanged)

public:
    explicit HtmlView(QQuickItem *parent = nullptr);
    ~HtmlView() override;

    QString html() const { return m_html; }
    void setHtml(const QString &html);
    QVariantMap elementStyles() const { return m_elementStyles; }
    void setElementStyles(const QVariantMap &styles);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    int fontSize() const { return m_fontSize; }
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    void setFontSize(int pixels);
    qreal contentWidth() const { return m_contentWidth; }

    // The style sheet text `styles` (as given to elementStyles) stands for;
    // entries that could break out of their rule are left out.
    static QString styleSheetFor(const QVariantMap &styles);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void htmlChanged();
    void elementStylesChanged();
    void fontFamilyChanged();
    void fontSizeChanged();
    void darkChanged();
    void contentWidthChanged();
    void linkActivated(const QString &url);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void reload();
    void relayout();
    void restyled();

    std::unique_ptr<LitehtmlContainer> m_container;
    QString m_html;
    QVariantMap m_elementStyles;
    QString m_styleSheet;
    QString m_fontFamily;
    int m_fontSize = 16;
    bool m_dark = false;
    qreal m_contentWidth = 0;
    int m_layoutWidth = -1;
    // The href of the link the button went down on, until it comes up.
    QString m_pressedLink;
};
