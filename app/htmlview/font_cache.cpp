/*
 * Provides the one font cache of the process and shapes single words for it.
 */
#include "app/htmlview/font_cache.h"

#include <QTextLayout>

FontCache &fontCache()
{
    static auto *cache = new FontCache; // lives as long as the process
    return *cache;
}

LitehtmlContainer::Font::Shaped shape(const QString &word, const QFont &font)
{
    QTextLayout layout(word, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough for a word to stay on the one line created.
    line.setLineWidth(1e6);
    layout.endLayout();
    return {layout.glyphRuns(), line.ascent()};
}
