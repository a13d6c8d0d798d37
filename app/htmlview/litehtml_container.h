// The litehtml document container of the HTML view: parses entry HTML under our
// own user-agent style sheet, lays it out and paints it with QPainter. Fonts go
// through Qt (substitution and fallback reach Devanagari and Chinese); nothing
// is ever read from the network or the file system.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <litehtml/litehtml.h>
#include <memory>

class QPainter;

class LitehtmlContainer final : public litehtml::document_container
{
public:
    LitehtmlContainer();
    ~LitehtmlContainer();
    LitehtmlContainer(const LitehtmlContainer &) = delete;
    LitehtmlContainer &operator=(const LitehtmlContainer &) = delete;

    // The inherited base font of documents loaded afterwards.
    void setDefaultFont(const QString &family, int pixelSize);
    // Dark: every colour the document sets is drawn with its lightness
    // turned over (black text light, a white table dark), hue kept.
    void setDark(bool dark) { m_dark = dark; }
    // A colour of the document as it is drawn.
    QColor shownColor(const litehtml::web_color &color) const;
    QColor shownColor(const QColor &color) const;

    // Replaces the document: `html` is parsed with the user-agent sheet below
    // the document's own style sheets and `userCss` on top of them.
    void load(const QString &html, const QString &userCss);

    // Lays the document out for `width` pixels and returns the width its
    // content takes: at most `width` unless something is fixed wider.
    int layout(int width);
    // Size of everything laid out, overflow included, after the last layout().
    QSize documentSize() const;
    void paint(QPainter *painter, const QRect &clip);

    // The pointer over the document laid out last, in its own pixels (where
    // paint() puts them): litehtml keeps the hover and active states and
    // reports a click on an anchor. Each returns whether a state that styles
    // can show changed, so the view repaints.
    bool mouseOver(const QPoint &point);
    bool mouseLeave();
    bool mousePress(const QPoint &point);
    bool mouseRelease(const QPoint &point);
    // The href of the anchor the last mouseRelease() clicked; "" when none.
    QString takeClickedLink();
    // The href of the innermost anchor at `point`; "" when none.
    QString linkAt(const QPoint &point) const;
    // Whether the element under the pointer at the last mouseOver() asks
    // for a pointing hand (CSS cursor: pointer, as links have).
    bool pointerCursor() const { return m_cursor == "pointer"; }

    // litehtml::document_container
    litehtml::uint_ptr create_font(const char *faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics *fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const char *text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const char *text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position &pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const char *get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker &marker) override;
    void load_image(const char *src, const char *baseurl, bool redraw_on_ready) override;
    void get_image_size(const char *src, const char *baseurl, litehtml::size &sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint &bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders &borders,
                      const litehtml::position &draw_pos, bool root) override;
    void set_caption(const char *caption) override;
    void set_base_url(const char *base_url) override;
    void link(const std::shared_ptr<litehtml::document> &doc,
              const litehtml::element::ptr &el) override;
    void on_anchor_click(const char *url, const litehtml::element::ptr &el) override;
    void set_cursor(const char *cursor) override;
    void transform_text(litehtml::tstring &text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring &text, const litehtml::tstring &url,
                    litehtml::tstring &baseurl) override;
    void set_clip(const litehtml::position &pos, const litehtml::border_radiuses &bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position &client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const char *tag_name, const litehtml::string_map &attributes,
                   const std::shared_ptr<litehtml::document> &doc) override;
    void get_media_features(litehtml::media_features &media) const override;
    void get_language(litehtml::tstring &language, litehtml::tstring &culture) const override;
    void split_text(const char *text, const std::function<void(const char *)> &on_word,
                    const std::function<void(const char *)> &on_space) override;

    struct Font;

private:
    struct Clip
    {
        QRect rect;
        litehtml::border_radiuses radius;
    };

    static std::unique_ptr<Font> makeFont(const QString &key, const QStringList &families, int hint,
                                          int size, int weight, litehtml::font_style italic,
                                          unsigned int decoration);
    void applyClips(QPainter *painter) const;
    void drawPlaceholder(QPainter *painter, const QRect &box) const;

    std::shared_ptr<litehtml::document> m_document;
    QByteArray m_userCssText;
    std::unique_ptr<litehtml::css> m_userCss;
    QByteArray m_defaultFamily;
    int m_defaultSize = 16;
    bool m_dark = false;
    int m_width = 0;
    QList<Clip> m_clips;
    // Images decoded from data: URIs, by source text.
    QHash<QByteArray, QImage> m_images;
    // Sources of <img> elements: those not decoded are drawn as placeholders.
    QSet<QByteArray> m_placeholders;
    QString m_clickedLink;
    QByteArray m_cursor;
};
