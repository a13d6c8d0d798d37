// The lookup screens end to end on the desktop layout, in the real window
// (offscreen): search request to the result list laid out with its first
// visible cards rendered, a suggestion round trip, how often cards are made
// while scrolling through 200 results, and the resident memory of the process.
#include "data/asset_builder.h"
#include "data/db_helpers.h"
#include "data/field_cipher.h"
#include "htmlview/html_view.h"
#include "lookup/lookup_controller.h"
#include "shell/app_shell.h"
#include "shell/font_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(SuvarkinPlugin)

using namespace Qt::StringLiterals;

namespace {

// Search keys added to the synthetic corpus with a known number of entries.
const QString kTwenty = u"benchtwenty"_s;
const QString kTwoHundred = u"benchtwohundred"_s;

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(u"Qx Rilvendo Tupa"_s, u"Wembril Oska 9Lf"_s);
    return c;
}

double residentMegabytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / 1e6 : 0;
}

struct App
{
    QTemporaryDir assets;
    QTemporaryDir copies;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    LookupController *lookup = nullptr;
    QQuickItem *list = nullptr;

    App()
    {
        QDir(assets.path()).mkpath(u"assets"_s);
        QList<AssetBuilder::DictionaryEntry> entries = AssetBuilder::syntheticEntries(200000, 7);
        const QStringList dicts = {
            u"chinese-sanskrit"_s, u"practical-sanskrit"_s, u"Orvel"_s,
            u"Brinhold"_s,         u"Tessaway"_s,           u"Dhātu-pāṭha"_s};
        for (int i = 0; i < 220; ++i) {
            AssetBuilder::DictionaryEntry e = entries.at(i);
            e.dict = dicts.at(i % dicts.size());
            e.nick = i < 20 ? kTwenty : kTwoHundred;
            entries.append(e);
        }
        for (int i = 0; i < qsizetype(entries.size()); ++i)
            entries[i].id = i + 1;
        check(AssetBuilder::writeDictionaryDatabase(assets.filePath(u"assets/esk.o"_s), cipher(),
                                                    entries));
        check(AssetBuilder::writeDictionaryDatabase(
            assets.filePath(u"assets/fff.o"_s), cipher(),
            {{1, u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s}}));
        DataLayer::Options options;
        options.assetRoot = assets.path();
        options.databaseDir = copies.path();
        DataLayer::install(std::make_unique<DataLayer>(cipher(), options));

        registerSanskritFonts();
        registerIconFont();
        AppShell::configure(FormFactor::Desktop);
        engine.addImportPath(u"qrc:/"_s);
        engine.load(QUrl(u"qrc:/Suvarkin/qml/Main.qml"_s));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window)
            qFatal("the main window did not load");
        window->resize(800, 640);
        window->show();
        window->requestActivate();
        QQuickItem *page = findItem(window->contentItem(), u"pcHomePage"_s);
        lookup = page ? page->findChild<LookupController *>() : nullptr;
        list = page ? page->findChild<QQuickItem *>(u"resultList"_s) : nullptr;
        if (!lookup || !list)
            qFatal("no lookup controller or result list");
        render();
    }

    // The stack makes its pages without a QObject parent: walk the items.
    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    static void check(const QString &error)
    {
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
    }

    // Lets the scene catch up and draws a frame.
    void render()
    {
        QCoreApplication::processEvents();
        window->grabWindow();
    }

    // Searches and returns once all results are in and the list has drawn.
    void search(const QString &text, int expected)
    {
        lookup->setSearchText(text);
        lookup->search();
        while (lookup->results()->rowCount() < expected)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        render();
    }
};

App *g_app = nullptr;

void BM_SearchToRenderedCards(benchmark::State &state)
{
    App &app = *g_app;
    for (auto _ : state) {
        app.search(kTwenty, 20);
        state.PauseTiming();
        app.lookup->setSearchText(QString()); // an empty list before the next round
        app.lookup->search();
        app.render();
        state.ResumeTiming();
    }
    state.counters["entries"] = app.lookup->results()->rowCount();
}
BENCHMARK(BM_SearchToRenderedCards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SuggestionRoundTrip(benchmark::State &state)
{
    App &app = *g_app;
    QQuickItem *field = App::findItem(app.window->contentItem(), u"searchField"_s);
    field->forceActiveFocus();
    const QStringList prefixes = {u"bench"_s, u"ka"_s, u"dh"_s, u"sa"_s};
    qsizetype i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        app.lookup->setSearchText(prefixes.at(i++ % prefixes.size()));
        app.lookup->requestSuggestions(); // what the field does once the text rests
        while (app.lookup->suggestionsLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        app.render();
        rows += app.lookup->suggestions().size();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_SuggestionRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Scrolls through 200 result cards and counts the entry documents made:
// one per card when each is made once as it comes into view.
void BM_ScrollThroughTwoHundred(benchmark::State &state)
{
    App &app = *g_app;
    qint64 made = 0;
    qint64 distinct = 0;
    for (auto _ : state) {
        app.search(kTwoHundred, 200);
        QSet<HtmlView *> views;
        QSet<QString> documents;
        qreal y = 0;
        for (;;) {
            app.list->setProperty("contentY", y);
            app.render();
            for (HtmlView *v : app.list->findChildren<HtmlView *>()) {
                if (v->isVisible() && !v->html().isEmpty() && !views.contains(v)) {
                    views.insert(v);
                    documents.insert(v->html());
                }
            }
            if (app.list->property("atYEnd").toBool())
                break;
            y += app.list->height() / 2;
        }
        made += views.size();
        distinct += documents.size();
    }
    state.counters["cards made"] = double(made) / double(state.iterations());
    state.counters["entries shown"] = double(distinct) / double(state.iterations());
}
BENCHMARK(BM_ScrollThroughTwoHundred)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    QGuiApplication app(argc, argv);
    {
        App lookupApp;
        g_app = &lookupApp;
        std::printf("resident memory after start: %.1f MB\n", residentMegabytes());
        lookupApp.search(kTwoHundred, 200);
        std::printf("resident memory after a 200-entry search: %.1f MB\n", residentMegabytes());
        lookupApp.search(QString(), 0);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_app = nullptr;
    }
    DataLayer::install(nullptr);
    return 0;
}
