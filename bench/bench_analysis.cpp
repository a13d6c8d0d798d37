// The grammar analysis screen's costs: a sentence analysed into word cards
// laid out and drawn on the desktop screen, an analysis document generated
// from 200 records, and the document editor opened on that document. Run
// with QT_QPA_PLATFORM=offscreen (set below unless given).
#include "analysis/analysis_documents.h"
#include "analysis/todo.h"
#include "app/analysis/analysis_controller.h"
#include "app/shell/app_shell.h"
#include "app/shell/font_setup.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList kWords = {u"dharmakṣetre"_s, u"kurukṣetre"_s, u"samavetā"_s, u"yuyutsavaḥ"_s,
                            u"māmakāḥ"_s,      u"pāṇḍavāś"_s,   u"caiva"_s,    u"kim"_s,
                            u"akurvata"_s,     u"sañjaya"_s};

// Cycles through the ten words of kWords, so sentenceOf(12) holds all ten, then the first two
// again, and ends in " |".
QString sentenceOf(int words)
{
    QStringList s;
    for (int i = 0; i < words; ++i)
        s.append(kWords.at(i % kWords.size()));
    return s.join(u' ') + u" |"_s;
}

// One engine and one desktop-sized window for every benchmark, as the
// running application has.
struct Screen
{
    // Declared before the window, so it is destroyed after it. Items from create() belong to the
    // caller and must be gone before this Screen is.
    QQmlEngine engine;
    QQuickWindow window;

    Screen()
    {
        engine.addImportPath(u"qrc:/"_s);
        window.resize(800, 640);
        window.show();
    }

    // Hands ownership of the new item to the caller. The properties are set while the object is
    // being created, before its component completes. The QML must have an Item as its root.
    std::unique_ptr<QQuickItem> create(const QString &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        // The text is compiled from memory. The URL names no file to load and serves as the base
        // for relative references and in error messages.
        component.setData(qml.toUtf8(), QUrl(u"qrc:/bench.qml"_s));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        if (!object)
            qFatal("%s", qPrintable(component.errorString()));
        auto item = std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
        // Sets the visual parent, which does not take ownership, so the returned pointer still
        // deletes the item. Parenting does not resize it either, hence the explicit size below.
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        return item;
    }

    // Polish, layout, scene graph and drawing of one frame.
    void frame() { window.grabWindow(); }
};

// Benchmarks are registered before main() runs, when no QGuiApplication exists yet, so they reach
// the Screen through this pointer, which main() sets before running them.
Screen *screen = nullptr;

void BM_AnalyseToCards(benchmark::State &state)
{
    const QString sentence = sentenceOf(int(state.range(0)));
    auto page = screen->create(u"import Suvarkin\nSingleAnalysis { mobie: false }"_s);
    auto *controller = page->property("controller").value<AnalysisController *>();
    controller->setSentenceText(sentence);
    // Draws the page once before timing, so its first frame is not charged to the first analysis.
    screen->frame();
    for (auto _ : state) {
        controller->analyse();
        screen->frame();
    }
    state.counters["cards"] = controller->records()->count();
}
BENCHMARK(BM_AnalyseToCards)->Arg(40)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame alone, with the 40 cards already shown: what BM_AnalyseToCards
// spends beyond this is making and laying out the cards.
void BM_FrameWithCards(benchmark::State &state)
{
    auto page = screen->create(u"import Suvarkin\nSingleAnalysis { mobie: false }"_s);
    auto *controller = page->property("controller").value<AnalysisController *>();
    controller->setSentenceText(sentenceOf(40));
    controller->analyse();
    screen->frame();
    for (auto _ : state)
        screen->frame();
}
BENCHMARK(BM_FrameWithCards)->Unit(benchmark::kMillisecond)->UseRealTime();

QList<ToDo> records(int count)
{
    QList<ToDo> list = ToDo::todoList(sentenceOf(count));
    for (qsizetype i = 0; i < list.size(); ++i) {
        list[i].desc = u"法，正法; 法则，义务; 德行 △ dharmaṃ carati 他奉行正法。"_s;
        list[i].selectedDesc = u"法"_s;
        if (i % 3 == 1)
            list[i].chooseCiXing(u"第一类动词"_s);
    }
    return list;
}

void BM_GenerateDocument(benchmark::State &state)
{
    const QList<ToDo> list = records(200);
    const bool hyf = state.range(0) != 0;
    qsizetype size = 0;
    for (auto _ : state) {
        // The document is local to the loop body, so freeing it is timed along with making it.
        const QString document = AnalysisDocuments::analysisSentence(list, hyf, ScriptCode::Both);
        size = document.size();
        benchmark::DoNotOptimize(document);
    }
    state.counters["chars"] = double(size);
}
BENCHMARK(BM_GenerateDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenEditor(benchmark::State &state)
{
    const QString document =
        AnalysisDocuments::analysisSentence(records(200), false, ScriptCode::Both);
    for (auto _ : state) {
        // A new editor per iteration, destroyed at the end of the loop body, so the time covers
        // creation, one frame and teardown. The document itself is generated before the loop.
        auto editor = screen->create(u"import Suvarkin\nAnalysisEditor {}"_s,
                                     {{u"analysisText"_s, document}});
        screen->frame();
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QGuiApplication, whose constructor picks the platform plugin. A value
    // already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication app(argc, argv);
    registerTextFonts();
    AppShell::configure(FormFactor::Desktop);
    // Built after the application and destroyed before it, as a window needs a living
    // QGuiApplication.
    Screen s;
    screen = &s;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screen = nullptr;
    return 0;
}
