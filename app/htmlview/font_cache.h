// The HTML view's fonts, shared by every document of the process, with the
// widths and shaped glyphs of the words they have drawn.
#pragma once

#include "app/htmlview/litehtml_container.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <memory>

// A font as litehtml asks for it, shared by every document of the process:
// the views of a result list use the same few fonts, and the shaping of a
// word (its width, its glyphs) is done once, not once per card and paint.
// Used from the GUI thread, and from the render thread while the GUI thread
// waits for it (QQuickPaintedItem::paint), never from both at once.
struct LitehtmlContainer::Font
{
    QString key;
    QFont font;
    litehtml::font_metrics metrics;
    bool plainGlyphs; // no line to draw through spaces: pre-shaped words serve
    int users = 0;
    QHash<QByteArray, int> widths;
    // A word's glyphs, positioned with the baseline at `ascent` below the top.
    struct Shaped
    {
        QList<QGlyphRun> runs;
        qreal ascent = 0;
    };
    QHash<QByteArray, Shaped> words;

    // Caches are dropped whole when full; they refill from the words in use.
    static constexpr qsizetype kMaxWords = 8192;
};

// Fonts by key; fonts no document uses any more wait among the last
// kIdleFonts before they are deleted.
class FontCache
{
public:
    using Font = LitehtmlContainer::Font;
    static constexpr qsizetype kIdleFonts = 32;

    Font *find(const QString &key)
    {
        Font *f = m_fonts.value(key);
        if (f && f->users++ == 0)
            m_idle.removeOne(f);
        return f;
    }
    Font *insert(std::unique_ptr<Font> font)
    {
        Font *f = font.release();
        f->users = 1;
        m_fonts.insert(f->key, f);
        return f;
    }
    void release(Font *f)
    {
        if (--f->users > 0)
            return;
        m_idle.append(f);
        if (m_idle.size() > kIdleFonts) {
            Font *oldest = m_idle.takeFirst();
            m_fonts.remove(oldest->key);
            delete oldest;
        }
    }

private:
    QHash<QString, Font *> m_fonts;
    QList<Font *> m_idle;
};

// The process's font cache.
FontCache &fontCache();

// One word laid out on one line: its glyph runs and the line's ascent (the
// largest of the fonts it falls back to, as QPainter::drawText places it).
LitehtmlContainer::Font::Shaped shape(const QString &word, const QFont &font);
