// The desktop lookup screen end to end, started as the application starts it
// (offscreen): search request to the result list laid out with its first
// visible cards drawn, a suggestion round trip, how often cards are made
// while scrolling through 200 results, what one frame costs, and the resident
// memory of a process that only runs the app.
#include "app/htmlview/html_view.h"
#include "app/lookup/lookup_controller.h"
#include "app/notices/notices_config.h"
#include "app/settings/reader_settings.h"
#include "app/shell/app_shell.h"
#include "app/shell/font_setup.h"
#include "app/shell/http_client_factory.h"
#include "app/shell/startup.h"
#include "asset_builder.h"
#include "data/app_settings.h"
#include "data/data_layer.h"
#include "data/field_cipher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(SuvarkinPlugin)

using namespace Qt::StringLiterals;

namespace {

// Search keys added to the synthetic corpus with a known number of entries.
const QString kTwenty = u"benchtwenty"_s;

struct RealWord
{
    QString dict, nick, name;
};
const RealWord kRealWords[] = {
    {u"Dhātu-pāṭha"_s, u"gam"_s, u"gam"_s}, {u"Dhātu-pāṭha"_s, u"bhu"_s, u"bhū"_s},
    {u"Dhātu-pāṭha"_s, u"kr"_s, u"kṛ"_s},   {u"Dhātu-pāṭha"_s, u"drs"_s, u"dṛś"_s},
    {u"Orvel"_s, u"dharma"_s, u"dharma"_s}, {u"Orvel"_s, u"artha"_s, u"artha"_s},
    {u"Orvel"_s, u"rama"_s, u"Rāma"_s},     {u"Orvel"_s, u"vana"_s, u"vana"_s},
    {u"Orvel"_s, u"deva"_s, u"deva"_s},
};
const QString kTwoHundred = u"benchtwohundred"_s;
constexpr int kEntries = 200000;
constexpr quint32 kSeed = 20261216;
// How long the screen is left alone before a measured action.
constexpr int kSettleMs = 30;
// Runs the app alone and prints its memory (the parent process reads it).
const char kMemoryProbe[] = "--memory-probe";

const AppSettings &settings()
{
    static const AppSettings s = [] {
        QString error;
        const auto loaded =
            AppSettings::load(QStringLiteral(SUVARKIN_SOURCE_DIR "/config/suvarkin.ini"), &error);
        if (!loaded)
            qFatal("%s", qPrintable(error));
        return *loaded;
    }();
    return s;
}

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(settings().fieldKey, settings().fieldIv);
    return c;
}

void check(const QString &error)
{
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
}

// The asset folder of the corpus: built once beside the binary
// (bench-data/lookup/assets/), reused by later runs.
QString corpusRoot()
{
    // "-2": with the roots and compound members below.
    const QString root = QCoreApplication::applicationDirPath() + u"/bench-data/lookup-2"_s;
    const QString main = root + u"/assets/esk.o"_s;
    const QString second = root + u"/assets/fff.o"_s;
    if (QFileInfo::exists(main) && QFileInfo::exists(second))
        return root;
    std::fprintf(stderr, "building the %d-entry database (once)...\n", kEntries);
    QList<AssetBuilder::DictionaryEntry> entries = AssetBuilder::syntheticEntries(kEntries, kSeed);
    const QStringList dicts = {u"chinese-sanskrit"_s, u"practical-sanskrit"_s, u"Orvel"_s,
                               u"Brinhold"_s,         u"Tessaway"_s,           u"Dhātu-pāṭha"_s};
    for (int i = 0; i < 220; ++i) {
        AssetBuilder::DictionaryEntry e = entries.at(i);
        e.dict = dicts.at(i % dicts.size());
        e.nick = i < 20 ? kTwenty : kTwoHundred;
        entries.append(e);
    }
    // Real words among the synthetic ones: roots the verb forms lead to and
    // the members of the compounds and the line timed below.
    for (const auto &[dict, nick, name] : kRealWords)
        entries.append({0, dict, nick, name, u"<b>"_s + name + u"</b> m. a word"_s});
    for (int i = 0; i < qsizetype(entries.size()); ++i)
        entries[i].id = i + 1;
    QDir().mkpath(root + u"/assets"_s);
    // The main database last: its presence marks a finished corpus.
    check(AssetBuilder::writeDictionaryDatabase(second, cipher(),
                                                {{1, u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s}}));
    check(AssetBuilder::writeDictionaryDatabase(main, cipher(), entries));
    return root;
}

// Resident memory of this process in MB (10^6 bytes): all of it, and the
// anonymous (heap) and file-backed (libraries, mapped database) parts.
QString residentMemory()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    QHash<QByteArray, double> kb;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2)
            kb.insert(fields.at(0), fields.at(1).toDouble());
    }
    const auto mb = [&](const char *key) {
        return QString::number(kb.value(key) * 1.024e-3, 'f', 1);
    };
    return mb("VmRSS:") + u" MB (heap and other anonymous "_s + mb("RssAnon:") + u" MB, files "_s +
           mb("RssFile:") + u" MB, shared memory "_s + mb("RssShmem:") + u" MB)"_s;
}

// The home screen in its window, started as main() starts it, over the
// corpus. Frames are the window's own: the render loop draws into the
// window's backing store when the scene asks for an update.
struct App
{
    QTemporaryDir copies;
    MyHttpOverrides http;
    std::unique_ptr<QQmlApplicationEngine> engine = std::make_unique<QQmlApplicationEngine>();
    QQuickWindow *window = nullptr;
    LookupController *lookup = nullptr;
    QQuickItem *list = nullptr;
    qint64 frames = 0;
    // Checked as each frame is swapped; the frame that finds it true ends
    // waitForFrame().
    std::function<bool()> awaited;
    bool frameFound = false;

    explicit App(const QString &assetRoot)
    {
        DataLayer::Options options;
        options.assetRoot = assetRoot;
        options.databaseDir = copies.path();
        DataLayer::install(std::make_unique<DataLayer>(cipher(), options));
        MyHttpOverrides::install(&http);
        setWebAddresses(WebAddresses::fromSettings(settings()));

        registerTextFonts();
        registerIconFont();
        AppShell::configure(FormFactor::Desktop);
        engine->addImportPath(u"qrc:/"_s);
        engine->setNetworkAccessManagerFactory(&http);
        engine->load(QUrl(u"qrc:/Suvarkin/qml/Main.qml"_s));
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().value(0));
        if (!window)
            qFatal("the main window did not load");
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            ++frames;
            if (awaited && awaited())
                frameFound = true;
        });
        setUpDesktopWindow(window);
        QQuickItem *page = findItem(window->contentItem(), u"pcHomePage"_s);
        lookup = page ? page->findChild<LookupController *>() : nullptr;
        list = page ? page->findChild<QQuickItem *>(u"resultList"_s) : nullptr;
        if (!lookup || !list)
            qFatal("no lookup controller or result list");
        waitForFrame([] { return true; });
    }

    ~App()
    {
        engine.reset();
        DataLayer::install(nullptr); // close connections before Qt goes away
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

    // Runs the event loop until a frame is swapped while `ready` holds: that
    // frame has polished (laid out) and drawn the state `ready` describes.
    // Once `ready` holds, a frame is requested in case nothing else did.
    void waitForFrame(std::function<bool()> ready)
    {
        awaited = std::move(ready);
        frameFound = false;
        bool requested = false;
        while (!frameFound) {
            if (!requested && awaited()) {
                window->update();
                requested = true;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        awaited = nullptr;
    }

    // Searches and returns once a frame shows the `expected` results.
    void search(const QString &text, int expected)
    {
        searchUntil(text, [this, expected] { return lookup->results()->rowCount() >= expected; });
    }

    // Searches and returns once a frame shows the state `shown` describes.
    void searchUntil(const QString &text, std::function<bool()> shown)
    {
        lookup->setSearchText(text);
        lookup->search();
        waitForFrame(std::move(shown));
    }

    // Lets frames still asked for by the last change come and go (a
    // frame is at most a few milliseconds away), so that a measurement
    // starts on a quiet screen, as a user's next action does.
    void settle()
    {
        QDeadlineTimer quiet(kSettleMs);
        while (!quiet.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(quiet.remainingTime()));
    }

    void scrollTo(qreal y)
    {
        list->setProperty("contentY", y);
        waitForFrame([] { return true; });
    }
};

App *g_app = nullptr;

// The instrumental singular of the corpus's first headword in -a.
// A verb form, a compound and a line of 20 words of the real words.
const QString kVerbForm = u"gacchati"_s;
const QString kCompound = u"dharmārthau"_s;
const QString kLine = u"rāmo vanaṃ gacchati devāḥ paśyanti dharmārthau karoti gatvā rāmeṇa "
                      "devān bhavati gacchanti vane dharmeṇa rāmasya devebhyaḥ gantum "
                      "kriyate paśyati devaḥ"_s;

QString declinedForm()
{
    for (const AssetBuilder::DictionaryEntry &e : AssetBuilder::syntheticEntries(200, kSeed)) {
        if (e.name.endsWith(u'a') && !e.name.endsWith(u"ai"_s) && !e.name.endsWith(u"au"_s))
            return e.name.chopped(1) + u"ena"_s;
    }
    qFatal("no headword in -a");
}

// The result cards' entry views, each counted once as it is made (a view
// that the list drops and makes again counts again), and the documents
// given to them: a view parses its document once made and again whenever
// its document, element styles or font change.
class CardCensus
{
public:
    explicit CardCensus(QQuickItem *list) : m_list(list) {}

    // Looks at the list's items after a frame.
    void look()
    {
        auto *content = m_list->property("contentItem").value<QQuickItem *>();
        walk(content);
    }

    qint64 made() const { return m_made; }
    qint64 shown() const { return m_shown.size(); }
    qint64 parses() const { return m_parses; }
    // Entries whose document was parsed more than once.
    qint64 parsedAgain() const
    {
        qint64 n = 0;
        for (int count : m_parsesPerEntry)
            n += count > 1 ? 1 : 0;
        return n;
    }

private:
    void walk(QQuickItem *item)
    {
        if (auto *view = qobject_cast<HtmlView *>(item);
            view && view->objectName() == u"entryHtml"_s) {
            seen(view);
            return;
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    }

    void seen(HtmlView *view)
    {
        QQuickItem *card = view->parentItem();
        while (card && card->objectName() != u"resultCard"_s)
            card = card->parentItem();
        if (!card)
            return;
        const int index = card->property("index").toInt();
        // A new view may take the address of a dropped one: mark each.
        if (!view->property("benchCounted").toBool()) {
            view->setProperty("benchCounted", true);
            ++m_made;
            if (!view->html().isEmpty())
                parsed(index);
            // The view parses again at any change of what the document
            // is made of.
            const auto again = [this, view, index] {
                if (!view->html().isEmpty())
                    parsed(index);
            };
            QObject::connect(view, &HtmlView::htmlChanged, view, again);
            QObject::connect(view, &HtmlView::elementStylesChanged, view, again);
            QObject::connect(view, &HtmlView::fontFamilyChanged, view, again);
            QObject::connect(view, &HtmlView::fontSizeChanged, view, again);
        }
        const QRectF area = card->mapRectToItem(m_list, card->boundingRect());
        if (card->isVisible() && area.bottom() > 0 && area.top() < m_list->height())
            m_shown.insert(index);
    }

    void parsed(int index)
    {
        ++m_parses;
        ++m_parsesPerEntry[index];
    }

    QQuickItem *m_list;
    qint64 m_made = 0;
    qint64 m_parses = 0;
    QSet<int> m_shown;
    QHash<int, int> m_parsesPerEntry;
};

// An empty list, drawn, before the next round.
void clearResults(App &app)
{
    app.search(QString(), 0);
    app.settle();
}

// The searches timed to their cards drawn: arg 0 a headword key with 20
// entries; arg 1 a declined form (the instrumental singular of a headword
// in -a), to its inflection card; arg 2 a meaning query ("法"), to its first 50
// entries, the index built before the first timed round.
// Arg 3 a verb form, to its root's entries; arg 4 a compound, to its
// members' entries; arg 5 a line of 20 words, to its rows; arg 6 the
// meaning query typed in Traditional script ("行為") by a reader of
// Traditional Chinese, whose cards show their glosses converted.
enum class SearchKind { Plain, Declined, Meaning, Verb, Compound, Line, TraditionalMeaning };

struct TimedSearch
{
    QString text;
    const char *label;
    std::function<bool()> shown;
};

TimedSearch timedSearch(App &app, SearchKind kind)
{
    LookupController *lookup = app.lookup;
    switch (kind) {
    case SearchKind::Plain:
        return {kTwenty, "headword", [lookup] { return lookup->results()->rowCount() >= 20; }};
    case SearchKind::Declined:
        return {declinedForm(), "declined form",
                [lookup] { return !lookup->inflectionCards().isEmpty(); }};
    case SearchKind::Meaning:
        return {u"法"_s, "meaning", [lookup] {
                    // The note gets its count with the last entries.
                    return lookup->readingNote().contains(u'共') &&
                           lookup->results()->rowCount() > 0;
                }};
    case SearchKind::Verb:
        return {kVerbForm, "verb form", [lookup] {
                    return lookup->shownReading() == 0 && lookup->results()->rowCount() > 0;
                }};
    case SearchKind::Compound:
        return {kCompound, "compound", [lookup] {
                    return lookup->shownReading() == 0 && lookup->results()->rowCount() > 0;
                }};
    case SearchKind::Line:
        return {kLine, "line of 20 words",
                [lookup] { return lookup->sentenceRows().size() == 20; }};
    case SearchKind::TraditionalMeaning:
        return {u"行為"_s, "meaning in Traditional", [lookup] {
                    return lookup->readingNote().contains(u'共') &&
                           lookup->results()->rowCount() > 0;
                }};
    }
    Q_UNREACHABLE();
}

void BM_SearchToRenderedCards(benchmark::State &state)
{
    App &app = *g_app;
    const auto kind = SearchKind(state.range(0));
    const TimedSearch timed = timedSearch(app, kind);
    state.SetLabel(timed.label);
    ReaderSettings::instance()->setLanguage(kind == SearchKind::TraditionalMeaning
                                                ? ReaderSettings::Language::Traditional
                                                : ReaderSettings::Language::Simplified);
    // Once untimed: builds the meaning index, warms the stems' queries.
    app.searchUntil(timed.text, timed.shown);
    clearResults(app);
    qint64 frames = 0;
    qint64 cards = 0;
    qint64 entries = 0;
    for (auto _ : state) {
        const qint64 before = app.frames;
        app.searchUntil(timed.text, timed.shown);
        state.PauseTiming();
        frames += app.frames - before;
        entries += app.lookup->results()->rowCount();
        CardCensus census(app.list);
        census.look();
        cards += census.made();
        clearResults(app);
        state.ResumeTiming();
    }
    const auto n = double(state.iterations());
    state.counters["entries"] = double(entries) / n;
    state.counters["cards made"] = double(cards) / n;
    state.counters["frames"] = double(frames) / n;
}
BENCHMARK(BM_SearchToRenderedCards)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// From the request the field makes once its text has rested to the frame
// that shows the rows.
void BM_SuggestionRoundTrip(benchmark::State &state)
{
    App &app = *g_app;
    QQuickItem *field = App::findItem(app.window->contentItem(), u"searchField"_s);
    field->forceActiveFocus();
    const QStringList prefixes = {u"bench"_s, u"ka"_s, u"dh"_s, u"sa"_s};
    qsizetype i = 0;
    qint64 rows = 0;
    qint64 frames = 0;
    // When the answer was in and its rows made, apart from the drawing.
    QElapsedTimer clock;
    qint64 answered = 0;
    const auto connection =
        QObject::connect(app.lookup->suggestions(), &SuggestionModel::busyChanged, app.lookup, [&] {
            if (clock.isValid() && !app.lookup->suggestions()->busy())
                answered += clock.nsecsElapsed();
        });
    for (auto _ : state) {
        state.PauseTiming();
        app.settle();
        state.ResumeTiming();
        const qint64 before = app.frames;
        clock.start();
        app.lookup->setSearchText(prefixes.at(i++ % prefixes.size()));
        app.lookup->requestSuggestions(); // what the field's timer calls
        app.waitForFrame([&app] { return !app.lookup->suggestions()->busy(); });
        clock.invalidate();
        frames += app.frames - before;
        rows += app.lookup->suggestions()->count();
    }
    QObject::disconnect(connection);
    field->setFocus(false);
    const auto n = double(state.iterations());
    state.counters["rows"] = double(rows) / n;
    state.counters["frames"] = double(frames) / n;
    state.counters["answer ms"] = double(answered) / 1e6 / n;
}
BENCHMARK(BM_SuggestionRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Scrolls down once through 200 result cards, half a screen a frame, and
// counts the entry views made and the documents parsed.
void BM_ScrollThroughTwoHundred(benchmark::State &state)
{
    App &app = *g_app;
    qint64 made = 0;
    qint64 shown = 0;
    qint64 parses = 0;
    qint64 parsedAgain = 0;
    qint64 steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearResults(app);
        CardCensus census(app.list);
        state.ResumeTiming();
        app.search(kTwoHundred, 200);
        census.look();
        qreal y = app.list->property("contentY").toReal();
        while (!app.list->property("atYEnd").toBool()) {
            y += app.list->height() / 2;
            app.scrollTo(y);
            census.look();
            ++steps;
        }
        made += census.made();
        shown += census.shown();
        parses += census.parses();
        parsedAgain += census.parsedAgain();
    }
    const auto n = double(state.iterations());
    state.counters["cards made"] = double(made) / n;
    state.counters["entries shown"] = double(shown) / n;
    state.counters["parses"] = double(parses) / n;
    state.counters["parsed again"] = double(parsedAgain) / n;
    state.counters["frames"] = double(steps) / n;
}
BENCHMARK(BM_ScrollThroughTwoHundred)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// What a frame costs with 20 cards on screen: the list scrolled by 40
// pixels each time, drawn by the window's render loop (arg 0) or by
// grabWindow() (arg 1), which repaints the whole window into a new image
// and leaves the next real frame to repaint it all again.
void BM_FrameScrolled(benchmark::State &state)
{
    App &app = *g_app;
    const bool grab = state.range(0) != 0;
    app.search(kTwenty, 20);
    qreal y = app.list->property("contentY").toReal();
    int step = 0;
    const qint64 before = app.frames;
    for (auto _ : state) {
        const qreal to = y + ((step++ % 2) ? 0 : 40);
        if (grab) {
            app.list->setProperty("contentY", to);
            app.window->grabWindow();
        } else {
            app.scrollTo(to);
        }
    }
    state.counters["frames"] = double(app.frames - before) / double(state.iterations());
    clearResults(app);
}
BENCHMARK(BM_FrameScrolled)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The child process: the app alone on the corpus, its memory once the home
// screen is shown, after a 200-entry search is shown, and every 100 of 500
// more searches (200 and 20 entries in turn, each drawn), which must not grow.
int probeMemory()
{
    App app(corpusRoot());
    std::printf("resident memory after start: %s\n", qPrintable(residentMemory()));
    app.search(kTwoHundred, 200);
    std::printf("resident memory after a 200-entry search: %s\n", qPrintable(residentMemory()));
    for (int i = 1; i <= 500; ++i) {
        if (i % 2)
            app.search(kTwenty, 20);
        else
            app.search(kTwoHundred, 200);
        // The list drops its cards with deleteLater(), which a running event
        // loop carries out as it returns to it; processEvents() from here,
        // outside any loop, never does, so do it as the app's loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i % 100 == 0)
            std::printf("resident memory after %d more searches: %s\n", i,
                        qPrintable(residentMemory()));
    }
    std::fflush(stdout);
    return 0;
}

void reportMemoryOfApp()
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMemoryProbe)});
    if (!probe.waitForFinished(120000) || probe.exitCode() != 0)
        qFatal("the memory probe failed");
    std::printf("%s", probe.readAllStandardOutput().constData());
}

} // namespace

int main(int argc, char **argv)
{
    // As main() of the application has it on a desktop.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool memoryProbe = argc > 1 && qstrcmp(argv[1], kMemoryProbe) == 0;
    QGuiApplication app(argc, argv);
    if (memoryProbe)
        return probeMemory();

    const QString root = corpusRoot();
    reportMemoryOfApp();
    {
        App lookupApp(root);
        g_app = &lookupApp;
        lookupApp.search(kTwenty, 20); // copies and opens the databases
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_app = nullptr;
    }
    return 0;
}
