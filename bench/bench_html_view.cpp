// The HTML view: parse + layout + paint of a result card's entry, re-layout at
// a new width, and the heap that 200 live views hold.
#include "app/htmlview/html_view.h"
#include "app/shell/font_setup.h"
#include "asset_builder.h"
#include "text/entry_card.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Orvel-style descriptions as the sample data has them; joined to reach the
// sizes of long entries.
const QString kDescriptions[] = {
    u"<x-dev>धर्म</x-dev><x-rom>dharma</x-rom><key2>Darma</key2><l>L=1008</l><main><dt><b>m.</b>"
    "</dt> (from <s>dhṛ</s>, to hold) that which is established or firm; <x-num>1</x-num> law, "
    "statute, ordinance <x-num_a>a</x-num_a> custom, usage; <x-num_a>b</x-num_a> duty, the "
    "conduct fitting one's station; <x-num>2</x-num> right, justice, virtue, religion; "
    "<x-num>3</x-num> nature, character, an essential quality; <x-num>4</x-num> with Buddhists "
    "<x-num_a>a</x-num_a> the teaching of the Buddha; <x-num_a>b</x-num_a> an element of "
    "existence, a phenomenon\n<x-comp>comp.</x-comp> <b><s>dharma-cakra</s></b> the wheel of "
    "the law; <b><s>dharma-kṣetra</s></b> see below; <b><s>dharma-śāstra</s></b> a treatise on "
    "law</main><tail>Orvel 0421,1</tail>"_s,
    u"<x-dev>देव</x-dev><x-rom>deva</x-rom><key2>deva</key2><l>L=1001</l><main><dt><b>mf(ī)n."
    "</b></dt> heavenly, divine, shining (from <s>div</s>, to shine); <dt><b>m.</b></dt> "
    "<x-num>1</x-num> a god, a deity, a celestial being <x-num_a>a</x-num_a> the gods as a "
    "class, opposed to the <s>asura</s>s; <x-num_a>b</x-num_a> the thirty-three gods of the "
    "Veda; <x-num>2</x-num> a title of a king, &quot;Your Majesty&quot; in drama; "
    "<x-num>3</x-num> a spiritual guide, one honoured like a god\n<x-comp>comp.</x-comp> "
    "<b><s>deva-loka</s></b> the world of the gods; <b><s>deva-datta</s></b> god-given; "
    "<b><s>deva-nāgarī</s></b> the script of the gods, the usual script of Sanskrit</main>"
    "<tail>Orvel 0412,1</tail>"_s,
    u"<x-dev>देवी</x-dev><x-rom>devī</x-rom><key2>devI</key2><l>L=1002</l><main><dt><b>f.</b>"
    "</dt> <x-num>1</x-num> a goddess, the female form of <s>deva</s>; <x-num>2</x-num> a "
    "queen, a consort of a king; <x-num>3</x-num> the great goddess, <s>Durgā</s> or "
    "<s>Pārvatī</s></main><tail>Orvel 0413,2</tail>"_s,
};

// The result card's document of an Orvel entry, as the lookup screens make it.
QString cardDocument(const QString &desc)
{
    return entryCardHtml(Dict{u"dharma"_s, u"dharma"_s, desc, u"Orvel"_s});
}

// About 1.3, 1.8 and 2.9 KB of UTF-8 (the Orvel sheet alone is 886 bytes).
QString documentOfSize(int kilobytes)
{
    switch (kilobytes) {
    case 1:
        return cardDocument(kDescriptions[2]);
    case 2:
        return cardDocument(kDescriptions[0]);
    default:
        return cardDocument(kDescriptions[0] + kDescriptions[1] + kDescriptions[2]);
    }
}

const QVariantMap kDesktopStyles = {
    {u"span"_s, u"font-size: 1.2em"_s},
    {u"h1"_s, u"font-size: 28px"_s},
    {u"table"_s, u"background-color: white; width: 320px"_s},
    {u"tr"_s, u"border: 1px solid black"_s},
    {u"th"_s, u"padding: 6px; background-color: grey"_s},
    {u"td"_s, u"padding: 6px; vertical-align: top; text-align: left"_s},
};

constexpr int kCardWidth = 360;

// A view made the way QML makes a card's view: every property set, the width
// included, before the component completes, so the document is parsed once
// and laid out at its natural width and at the card's width.
void makeCard(HtmlView &view, const QString &html)
{
    QQmlParserStatus &status = view;
    status.classBegin();
    view.setElementStyles(kDesktopStyles);
    view.setHtml(html);
    view.setWidth(kCardWidth);
    status.componentComplete();
    view.setHeight(view.implicitHeight());
}

void paintInto(HtmlView &view, QImage &image)
{
    QPainter painter(&image);
    view.paint(&painter);
}

// An image as large as the card: the scene graph paints a view whole.
QImage imageFor(const QString &html)
{
    HtmlView view;
    makeCard(view, html);
    return QImage(kCardWidth, std::max(1, int(std::ceil(view.height()))),
                  QImage::Format_ARGB32_Premultiplied);
}

// What a list delegate costs when it comes into view: a new view, the
// document parsed and laid out at the card's width, painted once.
void BM_ParseLayoutPaint(benchmark::State &state)
{
    const QString html = documentOfSize(int(state.range(0)));
    QImage image = imageFor(html);
    for (auto _ : state) {
        HtmlView view;
        makeCard(view, html);
        paintInto(view, image);
        benchmark::DoNotOptimize(view.implicitHeight());
    }
    state.counters["bytes"] = double(html.toUtf8().size());
    state.counters["height"] = image.height();
}
BENCHMARK(BM_ParseLayoutPaint)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Parse and layout only, without painting.
void BM_ParseLayout(benchmark::State &state)
{
    const QString html = documentOfSize(int(state.range(0)));
    for (auto _ : state) {
        HtmlView view;
        makeCard(view, html);
        benchmark::DoNotOptimize(view.implicitHeight());
    }
}
BENCHMARK(BM_ParseLayout)->Arg(2)->Unit(benchmark::kMillisecond);

// A window or a card resized: the same document laid out again.
void BM_Relayout(benchmark::State &state)
{
    HtmlView view;
    view.setElementStyles(kDesktopStyles);
    view.setHtml(documentOfSize(int(state.range(0))));
    int i = 0;
    for (auto _ : state) {
        view.setWidth((i++ & 1) ? kCardWidth : kCardWidth - 60);
        benchmark::DoNotOptimize(view.implicitHeight());
    }
}
BENCHMARK(BM_Relayout)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Painting alone (what an update() costs; scrolling costs nothing as the
// scene graph keeps the texture).
void BM_Paint(benchmark::State &state)
{
    HtmlView view;
    view.setElementStyles(kDesktopStyles);
    view.setHtml(documentOfSize(2));
    view.setWidth(kCardWidth);
    view.setHeight(view.implicitHeight());
    QImage image(kCardWidth, int(view.height()), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintInto(view, image);
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);

// Hostile entries of about 300 KB, the worst cases of the nesting
// pre-pass: (0) 20,000 open elements, then 50,000 end tags that match none of
// them; (1) elements nested 42,000 deep and closed again; (2) 25,000 open
// elements of alternating names, each closed by a later end tag out of
// order. Each must be parsed and laid out within 100 ms.
QString hostileEntry(int kind)
{
    switch (kind) {
    case 0:
        return u"<b>"_s.repeated(20000) + u"deva"_s + u"</i>"_s.repeated(40000) +
               u"</x-dev>"_s.repeated(10000);
    case 1:
        return u"<b><i>"_s.repeated(21000) + u"deva"_s + u"</i></b>"_s.repeated(21000);
    default: {
        QString html;
        for (int i = 0; i < 12500; ++i)
            html += u"<x-a>a<x-b>b"_s;
        for (int i = 0; i < 12500; ++i)
            html += u"</x-a>c</x-b>"_s;
        return html;
    }
    }
}

void BM_HostileEntry(benchmark::State &state)
{
    const QString html = cardDocument(hostileEntry(int(state.range(0))));
    for (auto _ : state) {
        HtmlView view;
        makeCard(view, html);
        benchmark::DoNotOptimize(view.implicitHeight());
    }
    state.counters["bytes"] = double(html.toUtf8().size());
}
BENCHMARK(BM_HostileEntry)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Heap held by 200 live views of a 2 KB entry, laid out and painted once.
// A view in a window also keeps its painted image (width × height × 4 bytes
// at a device pixel ratio of 1), counted separately.
void BM_Memory200Views(benchmark::State &state)
{
    const QString html = documentOfSize(2);
    QImage image(kCardWidth, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        std::vector<std::unique_ptr<HtmlView>> views;
        double imageBytes = 0;
        for (int i = 0; i < 200; ++i) {
            auto view = std::make_unique<HtmlView>();
            makeCard(*view, html);
            paintInto(*view, image);
            imageBytes += std::ceil(view->width()) * std::ceil(view->height()) * 4;
            views.push_back(std::move(view));
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_KiB_per_view"] = double(after - before) / 200 / 1024;
        state.counters["heap_MiB_200"] = double(after - before) / (1024 * 1024);
        state.counters["image_MiB_200"] = imageBytes / (1024 * 1024);
    }
}
BENCHMARK(BM_Memory200Views)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every card of the bundled sample dictionaries, made and painted as above:
// the median of 15 renders of each card, then the median over the cards and
// the slowest card.
void reportSampleCards()
{
    struct Card
    {
        QString label;
        QString html;
        double medianMs = 0;
    };
    QList<Card> cards;
    const QDir dir(QStringLiteral(SUVARKIN_SOURCE_DIR "/data/dictionaries"));
    for (const QString &name : dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        AssetBuilder::SourceError error;
        const auto source = AssetBuilder::parseDictionarySource(name, file.readAll(), &error);
        if (!source)
            qFatal("%s", qPrintable(error.toString()));
        for (const AssetBuilder::DictionaryEntry &e : source->entries)
            cards.append({e.dict + u' ' + e.name, entryCardHtml({e.nick, e.name, e.desc, e.dict})});
    }
    for (Card &card : cards) {
        QImage image = imageFor(card.html);
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer timer;
            timer.start();
            HtmlView view;
            makeCard(view, card.html);
            paintInto(view, image);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::nth_element(times.begin(), times.begin() + 7, times.end());
        card.medianMs = times[7];
    }
    std::sort(cards.begin(), cards.end(),
              [](const Card &a, const Card &b) { return a.medianMs < b.medianMs; });
    if (cards.isEmpty())
        return;
    const Card &slowest = cards.back();
    std::printf("sample cards: %lld cards, median %.3f ms, 90th percentile %.3f ms, slowest "
                "%.3f ms (%s, %lld bytes)\n",
                qint64(cards.size()), cards.at(cards.size() / 2).medianMs,
                cards.at(cards.size() * 9 / 10).medianMs, slowest.medianMs,
                qPrintable(slowest.label), qint64(slowest.html.toUtf8().size()));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    registerTextFonts();
    // Warm Qt's font caches, as a running application has them.
    {
        HtmlView view;
        view.setElementStyles(kDesktopStyles);
        view.setHtml(documentOfSize(3));
        view.setWidth(kCardWidth);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reportSampleCards();
    return 0;
}
