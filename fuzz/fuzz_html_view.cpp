// Fuzz target for the HTML view's engine: any document, however broken its
// markup or style sheet, is parsed under the result cards' element styles,
// laid out at two widths and painted, without a crash, a hang or a leak.
#include "app/htmlview/litehtml_container.h"
#include "app/shell/font_setup.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

using namespace Qt::StringLiterals;

namespace {

// The element styles of the desktop result cards, as the view passes them on.
const QString kCardStyles = u"span { font-size: 1.2em }\nh1 { font-size: 28px }\n"
                            "table { background-color: white; width: 320px }\n"
                            "tr { border: 1px solid black }\n"
                            "th { padding: 6px; background-color: grey }\n"
                            "td { padding: 6px; vertical-align: top; text-align: left }\n"_s;

constexpr size_t kMaxInput = 512 * 1024;

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts and painting need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argc > 0) ? (*argv)[0] : const_cast<char *>("fuzz"), nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    registerTextFonts();

    // Qt keeps its font caches (FreeType faces, fontconfig fallback patterns)
    // in per-thread storage that LeakSanitizer cannot see into, so everything
    // in them looks leaked. Creating them here, with leak tracking off, makes
    // them roots: what the fuzzed documents add to them later stays reachable,
    // while a leak of ours is still reported.
    __lsan_disable();
    {
        LitehtmlContainer container;
        container.setDefaultFont(u"Sanskrit2003"_s, 16);
        container.load(u"<p>deva <b>देव</b> <i>天神</i> <tt>x</tt></p>"_s, QString());
        container.layout(300);
        QImage canvas(300, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        container.paint(&painter, canvas.rect());
    }
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Large enough for the hostile entries that once froze the window
    // (300 KB of unmatched end tags); scripts/fuzz lets inputs grow to it.
    if (size > kMaxInput)
        return 0;
    static QImage canvas(400, 600, QImage::Format_ARGB32_Premultiplied);

    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    LitehtmlContainer container;
    container.setDefaultFont(u"Sanskrit2003"_s, 16);
    container.load(html, kCardStyles);
    for (const int width : {360, 97}) {
        const int used = container.layout(width);
        const QSize size = container.documentSize();
        require(used >= 0 && size.width() >= 0 && size.height() >= 0,
                "layout gave a negative size");
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        container.paint(&painter, QRect(0, 0, width, canvas.height()));
    }
    return 0;
}
