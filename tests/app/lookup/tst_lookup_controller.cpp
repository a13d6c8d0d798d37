// The lookup controller over real fixture databases: which queries a search
// runs, the order and counts of its results, superseded and failing
// queries, suggestions per form factor, the search field's actions and what
// each result card shows and copies.
#include "app/lookup/lookup_controller.h"
#include "app/lookup/ordered_blocks.h"
#include "app/notices/links.h"
#include "app/settings/reader_settings.h"
#include "app/shell/clipboard_copy.h"
#include "app/shell/toaster.h"
#include "fixtures.h"
#include "lookup/lookup_profile.h"
#include "lookup/result_entry.h"
#include "lookup_fixtures.h"
#include "text/chinese_script.h"
#include "text/entry_card.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The test runs with debug lines off; this turns those of suvarkin.db on.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// A filter replaces the one before it, so the old one is called first to keep the settings of the
// other categories. The null check covers calls made while installFilter() is still running,
// before its return value is stored in previousFilter.
void enableDbDebug(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "suvarkin.db") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// "dict:headword" per result: the leading "tnv" block in order, then the
// main database's block sorted (that query has no ORDER BY).
QStringList resultKeys(const LookupController &c)
{
    // A "tnv" entry goes to the head only while no main entry has been seen. With the order
    // tnv:deva, Orvel:deva, tnv:devakī the last one lands in the sorted tail, so the list differs
    // from the expected one and the broken block order is noticed. The cast is needed because
    // results() is not const.
    QStringList tnv, main;
    for (const ResultEntry &e : const_cast<LookupController &>(c).results()->entries()) {
        const QString key = e.dict + u':' + e.headword;
        if (e.dict == u"tnv"_s && main.isEmpty())
            tnv << key;
        else
            main << key;
    }
    main.sort();
    return tnv + main;
}

// The key the phone chooser sends for its entry `label`; nothing when it
// has no such entry.
std::optional<QString> phoneChoiceKey(const QString &label)
{
    // The optional keeps two answers apart: an empty key, which is the entry for all dictionaries,
    // and no entry with that label.
    for (const LookupProfile::Choice &c : LookupProfile::phone().choices) {
        if (c.label == label)
            return c.key;
    }
    return std::nullopt;
}

// Builds expected lists in the form resultKeys() returns: the head in the given order and the tail
// sorted. The data can therefore list the main database's entries in any order.
QStringList sortedTail(QStringList head, QStringList tail)
{
    tail.sort();
    return head + tail;
}

} // namespace

// init() puts a new data layer over the good fixtures before each test, and a test of failures
// installs another root over it. Queries run on the layer's worker and their answers come back
// through the event loop, so after an action a test waits with settle(), awaitSuggestions() or a
// QTRY macro before it looks at the controller.
class TestLookupController : public QObject
{
    Q_OBJECT

    QTemporaryDir assets;   // the good fixture databases
    QTemporaryDir noSecond; // the main database only
    QTemporaryDir nothing;  // no databases at all
    QTemporaryDir damaged;  // the main database with an entry that does not decrypt
    std::unique_ptr<QTemporaryDir> copies;

    // The installed layer is taken out first, because replacing copies deletes the directory that
    // layer was built on. The new one gets a fresh directory, so nothing an earlier test left
    // there is reused.
    void install(const QString &assetRoot)
    {
        DataLayer::install(nullptr);
        copies = std::make_unique<QTemporaryDir>();
        DataLayer::install(LookupFixtures::makeLayer(assetRoot, copies->path()));
    }

    // Returns once every query issued so far has delivered to `context`:
    // the worker runs tasks in order and their continuations are posted in order.
    static void settle(QObject *context)
    {
        // Sends an empty task through the worker and waits until its continuation runs in the
        // context's thread. As that task is last in the queue, the answers to earlier queries have
        // been delivered by then. A query issued by one of those answers is not covered and needs
        // a second call.
        QEventLoop loop;
        bool done = false;
        DataLayer::instance()->worker().run([] { return 0; }).then(context, [&](int) {
            done = true;
            loop.quit();
        });
        // Ends the wait after 10 seconds, so a stuck worker gives a failed check instead of a test
        // that hangs.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // Quitting a loop that does not run yet has no effect, so exec() is entered only while the
        // answer is still outstanding.
        if (!done)
            loop.exec();
        // On failure this returns from settle() only. The calling test goes on, though it is
        // already marked as failed.
        QVERIFY(done);
    }

    // Waits for the suggestion answer in flight.
    static void awaitSuggestions(LookupController &c)
    {
        // The spy exists before busy() is read, so a change right after the check is still
        // recorded. When nothing is in flight the function returns at once.
        QSignalSpy loading(c.suggestions(), &SuggestionModel::busyChanged);
        if (c.suggestions()->busy())
            QVERIFY(loading.wait(10000));
        QVERIFY(!c.suggestions()->busy());
    }

    // Sets the text and searches as the button does, without trimming. Analyses that start after
    // the queries may still be open when it returns, which is why tests of notes and cards use
    // QTRY_COMPARE.
    static void searchFor(LookupController &c, const QString &text)
    {
        c.setSearchText(text);
        c.search();
        settle(&c);
    }

private Q_SLOTS:
    // Writes three asset trees once, and the directory "nothing" stays empty on purpose. Writing
    // false as the second argument leaves the second database out.
    void initTestCase()
    {
        LookupFixtures::writeAssets(assets.path());
        LookupFixtures::writeAssets(noSecond.path(), false);
        LookupFixtures::writeAssets(damaged.path());
        // Replaces the description of one Orvel entry by plain text, which cannot be decrypted.
        // The other rows of the same database stay readable, so the test can tell a bad row from a
        // bad database.
        Fixtures::execSql(damaged.filePath(u"assets/esk.o"_s),
                          u"UPDATE dicts SET desc = 'not a cipher text' WHERE dict = 'Orvel' "
                          u"AND nick = 'deva'"_s);
    }
    // Qt Test calls this before each data row too, so a row that installed a damaged or empty root
    // does not affect the next one.
    void init() { install(assets.path()); }
    // Takes the layer out while the temporary directories, members of this object, still exist.
    void cleanupTestCase() { DataLayer::install(nullptr); }

    // An empty selectedDict means all dictionaries. Expected lists have the form of resultKeys():
    // the tnv block in order, then the rest sorted.
    void queriesPerModeAndDictionary_data()
    {
        QTest::addColumn<QString>("selectedDict");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList tnvDeva = {u"tnv:deva"_s, u"tnv:devakī"_s};
        QTest::newRow("all, key: tnv prefix block first, then main exact")
            << QString() << false << u"deva"_s
            << sortedTail(tnvDeva, {u"Orvel:deva"_s, u"chinese-sanskrit:deva"_s,
                                    u"buddhist-sanskrit:deva"_s});
        // "dev" is nobody's full key, so the exact comparison in the main database finds nothing,
        // while the prefix search in tnv finds deva and devakī.
        QTest::newRow("all, key: main is exact, tnv a prefix")
            << QString() << false << u"dev"_s << tnvDeva;
        QTest::newRow("one main dictionary")
            << u"Orvel"_s << false << u"deva"_s << QStringList{u"Orvel:deva"_s};
        QTest::newRow("buddhist-sanskrit is searchable")
            << u"buddhist-sanskrit"_s << false << u"deva"_s
            << QStringList{u"buddhist-sanskrit:deva"_s};
        QTest::newRow("tnv only") << u"tnv"_s << false << u"deva"_s << tnvDeva;
        QTest::newRow("all, IAST: exact headword")
            << QString() << true << u"Rāma"_s << QStringList{u"Orvel:Rāma"_s};
        QTest::newRow("IAST is case-sensitive") << QString() << true << u"rāma"_s << QStringList();
        // "rama" is the plain key of Rāma, as pickSuggestion_data shows. The IAST mode compares
        // headwords and so does not find it.
        QTest::newRow("IAST, not the search key")
            << QString() << true << u"rama"_s << QStringList();
        // In IAST mode tnv is compared exactly too, so devakī comes alone and there is no prefix
        // block.
        QTest::newRow("tnv, IAST")
            << u"tnv"_s << true << u"devakī"_s << QStringList{u"tnv:devakī"_s};
        QTest::newRow("Kolvera, IAST") << u"chinese-sanskrit"_s << true << u"deva"_s
                                       << QStringList{u"chinese-sanskrit:deva"_s};
    }
    // selectDictionary() and toggleIast() each start a search of their own, so a row with IAST has
    // two under way. Only the results of the last may remain, and settle() waits for both.
    void queriesPerModeAndDictionary()
    {
        QFETCH(QString, selectedDict);
        QFETCH(bool, iast);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        LookupController c;
        c.setSearchText(text);
        c.selectDictionary(selectedDict);
        if (iast)
            c.toggleIast();
        settle(&c);
        QCOMPARE(c.selectedDict(), selectedDict);
        QCOMPARE(c.query(), text);
        QCOMPARE(resultKeys(c), expected);
    }

    // The same counts in two forms: plain text for the phone and markup with bold names and red
    // numbers for the desktop. The dictionaries come in a fixed order, and those without hits are
    // listed with 0.
    void countTitle_data()
    {
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<QString>("title");
        QTest::newRow("phone")
            << FormFactor::Phone
            << u"Tanvira:2 条, Kolvera: 1 条, 佛梵: 1 条, 实用: 0 条, Orvel: 1 条, Tessaway: 0 条, "
               u"Brinhold: 0 条, Dhātu: 0 条"_s;
        QTest::newRow("desktop")
            << FormFactor::Desktop
            << u"<b>Tanvira</b>: <font color=red>2</font> 条, <b>Kolvera</b>: <font "
               u"color=red>1</font> 条, <b>佛梵</b>: <font color=red>1</font> 条, <b>实用</b>: "
               u"<font color=red>0</font> 条, <b>Orvel</b>: <font color=red>1</font> 条, "
               u"<b>Tessaway</b>: <font color=red>0</font> 条, <b>Brinhold</b>: <font "
               u"color=red>0</font> 条, <b>Dhātu</b>: <font color=red>0</font> 条"_s;
    }
    // The counts in the title, 2 + 1 + 1 + 0 + 1 + 0 + 0 + 0, add up to the 5 rows in the result
    // list.
    void countTitle()
    {
        QFETCH(FormFactor, formFactor);
        QFETCH(QString, title);
        LookupController c;
        c.setFormFactor(formFactor);
        QSignalSpy titles(&c, &LookupController::countTitleChanged);
        searchFor(c, u"deva"_s);
        QCOMPARE(c.countTitle(), title);
        QCOMPARE(c.results()->rowCount(), 5);
        // Rewritten at each completion: the tnv block's counts, then all of them.
        QCOMPARE(titles.count(), 2);
        QCOMPARE(c.countTitleHtml(), formFactor == FormFactor::Desktop
                                         ? u"<center><span>"_s + title + u"</span></center>"_s
                                         : u"<center><span>"_s + title + u"</span></center>"_s);
    }

    void countTitleFormatExample()
    {
        // One "tnv" hit and two "Orvel" hits.
        const QList<int> counts = {1, 0, 0, 0, 2, 0, 0, 0};
        // The counts are matched by position, in the order of the title: index 0 is Tanvira and
        // index 4 is Orvel.
        QCOMPARE(LookupProfile::phone().countTitle(counts),
                 u"Tanvira:1 条, Kolvera: 0 条, 佛梵: 0 条, 实用: 0 条, Orvel: 2 条, Tessaway: 0 "
                 u"条, Brinhold: 0 条, Dhātu: 0 条"_s);
        // A list with no counts is read as 0 for all eight dictionaries, so a caller need not fill
        // it first.
        QCOMPARE(LookupProfile::desktop().countTitle({}),
                 u"<b>Tanvira</b>: <font color=red>0</font> 条, <b>Kolvera</b>: <font "
                 u"color=red>0</font> 条, <b>佛梵</b>: <font color=red>0</font> 条, <b>实用</b>: "
                 u"<font color=red>0</font> 条, <b>Orvel</b>: <font color=red>0</font> 条, "
                 u"<b>Tessaway</b>: <font color=red>0</font> 条, <b>Brinhold</b>: <font "
                 u"color=red>0</font> 条, <b>Dhātu</b>: <font color=red>0</font> 条"_s);
    }

    // Five ways to start a search with an empty field. They all have to lead to the same state.
    void searchStateAndEmptyText_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("search button") << u"search"_s;
        QTest::newRow("IAST switch") << u"iast"_s;
        QTest::newRow("selectable switch") << u"selectable"_s;
        QTest::newRow("phone chooser") << u"chooser"_s;
        QTest::newRow("desktop radio") << u"radio"_s;
    }
    // Even a search for nothing ends the welcome view, but it leaves title and list empty. The
    // branches differ only in the call that starts the search.
    void searchStateAndEmptyText()
    {
        QFETCH(QString, action);
        LookupController c;
        // The welcome view is the state of a new controller, before any search.
        QVERIFY(c.showWelcome());
        QSignalSpy released(&c, &LookupController::focusReleaseRequested);
        if (action == u"search"_s)
            c.search();
        else if (action == u"iast"_s)
            c.toggleIast();
        else if (action == u"selectable"_s)
            c.toggleSelectable();
        else if (action == u"chooser"_s)
            c.selectDictionary(phoneChoiceKey(u"Orvel 词典"_s).value());
        else
            c.selectDictionary(u"tnv"_s);
        settle(&c);
        QVERIFY(!c.showWelcome());
        // One action asks exactly once for the focus to be released, so the on-screen keyboard is
        // not dismissed twice.
        QCOMPARE(released.count(), 1);
        QCOMPARE(c.countTitle(), QString());
        QCOMPARE(c.countTitleHtml(), QString());
        QCOMPARE(c.results()->rowCount(), 0);

        // A later search fills the result list; the welcome view never returns.
        searchFor(c, u"deva"_s);
        QVERIFY(c.results()->rowCount() > 0);
        searchFor(c, QString());
        QVERIFY(!c.showWelcome());
        QCOMPARE(c.results()->rowCount(), 0);
        QCOMPARE(c.countTitle(), QString());
    }

    // Each switch flips its own value, leaves the other alone and runs the current text again. The
    // label of the field follows the IAST switch.
    void switchesKeepTheirValuesAndRerun()
    {
        LookupController c;
        c.setSearchText(u"Rāma"_s);
        c.toggleIast();
        settle(&c);
        QVERIFY(c.isIast());
        QCOMPARE(resultKeys(c), QStringList{u"Orvel:Rāma"_s});
        c.toggleSelectable();
        settle(&c);
        QVERIFY(c.isSelectable());
        QVERIFY(c.isIast());
        QCOMPARE(resultKeys(c), QStringList{u"Orvel:Rāma"_s}); // fetched anew
        QCOMPARE(c.fieldLabel(), u"IAST 精确搜索"_s);
        c.toggleIast();
        settle(&c);
        QCOMPARE(c.fieldLabel(), u"英文模糊搜索"_s);
        // The plain-key mode reads the IAST text as its key, "rama".
        QCOMPARE(resultKeys(c), QStringList{u"Orvel:Rāma"_s});
    }

    // The chooser shows labels, but the controller works with keys: "Kolvera" leads to
    // chinese-sanskrit, and the label for all dictionaries to the empty key.
    void chooserMapsLabelsToKeys()
    {
        LookupController c;
        c.setFormFactor(FormFactor::Phone);
        c.setSearchText(u"deva"_s);
        c.selectDictionary(phoneChoiceKey(u"Kolvera"_s).value());
        settle(&c);
        QCOMPARE(c.selectedDict(), u"chinese-sanskrit"_s);
        QCOMPARE(resultKeys(c), QStringList{u"chinese-sanskrit:deva"_s});
        // Choosing the chosen entry again searches again.
        QSignalSpy queries(&c, &LookupController::focusReleaseRequested);
        c.selectDictionary(phoneChoiceKey(u"Kolvera"_s).value());
        // Checked before settle(), so the signal has to be sent during the call itself. It shows
        // that choosing the same entry again is not ignored.
        QCOMPARE(queries.count(), 1);
        c.selectDictionary(phoneChoiceKey(u"全部词典"_s).value());
        settle(&c);
        QCOMPARE(c.selectedDict(), QString());
        QCOMPARE(c.results()->rowCount(), 5);
        // The first argument is the entry's label and the second the chosen one. The check mark is
        // added when the two are equal.
        QCOMPARE(c.chooserEntryText(u"Orvel 词典"_s, u"Orvel 词典"_s), u"Orvel 词典 ✔"_s);
        QCOMPARE(c.chooserEntryText(u"全部词典"_s, u"Orvel 词典"_s), u"全部词典"_s);
    }

    // The second search is either another word or the empty text. In both cases nothing of the
    // first may show.
    void supersededResultsAreDropped_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newer search") << u"Rāma"_s << QStringList{u"Orvel:Rāma"_s};
        QTest::newRow("newer empty search") << QString() << QStringList();
    }
    void supersededResultsAreDropped()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, expected);
        LookupController c;
        // Switches to IAST mode, where "deva" and "Rāma" each match exactly. Results of the first
        // search would therefore be easy to see among those of the second.
        c.toggleIast(); // searches the empty text
        QSemaphore gate;
        // The worker takes its tasks in order, so this one blocks it until the gate opens. Both
        // searches are then issued before either has run, and the answer to the first is sure to
        // arrive after it was replaced. The task refers to the local semaphore, which is still
        // alive because settle() waits behind it.
        DataLayer::instance()->worker().run([&gate] { gate.acquire(); });
        c.setSearchText(u"deva"_s); // held back behind the gate
        c.search();
        c.setSearchText(second);
        c.search();
        gate.release();
        settle(&c);
        QCOMPARE(resultKeys(c), expected);
        // An empty search has no title at all, while the search for Rāma counts one Orvel hit. A
        // title left over from "deva" would break the first case.
        if (second.isEmpty())
            QCOMPARE(c.countTitle(), QString());
        else
            QVERIFY(c.countTitle().contains(u"Orvel</b>: <font color=red>1<"_s));
    }

    // The failures column is the number of queries that fail as a whole: one without the second
    // database, two without any. A single bad row is no failed query, so that row has 0.
    void failingQueryAddsNothing_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("failures");
        // Only the tnv query fails. The title still appears, with 0 for Tanvira, because the main
        // query was answered.
        QTest::newRow("second database missing: main entries still appear")
            << noSecond.path()
            << QStringList{u"Orvel:deva"_s, u"buddhist-sanskrit:deva"_s, u"chinese-sanskrit:deva"_s}
            << u"Tanvira:0 条, Kolvera: 1 条, 佛梵: 1 条, 实用: 0 条, Orvel: 1 条, Tessaway: 0 条, "
               u"Brinhold: 0 条, Dhātu: 0 条"_s
            << 1;
        // The damaged entry alone is left out (and logged), the rest counted.
        QTest::newRow("an entry that does not decrypt: the others of its query appear")
            << damaged.path()
            << QStringList{u"tnv:deva"_s, u"tnv:devakī"_s, u"buddhist-sanskrit:deva"_s,
                           u"chinese-sanskrit:deva"_s}
            << u"Tanvira:2 条, Kolvera: 1 条, 佛梵: 1 条, 实用: 0 条, Orvel: 0 条, Tessaway: 0 条, "
               u"Brinhold: 0 条, Dhātu: 0 条"_s
            << 0;
        // The title needs at least one answered query. With none it stays empty instead of showing
        // eight zeros, which would read as a search without hits.
        QTest::newRow("every query fails: no title")
            << nothing.path() << QStringList() << QString() << 2;
    }
    void failingQueryAddsNothing()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, expected);
        QFETCH(QString, title);
        QFETCH(int, failures);
        // Replaces the layer that init() has just set up. The controller is created afterwards, so
        // it only meets this root.
        install(root);
        LookupController c;
        c.setFormFactor(FormFactor::Phone);
        // Debug lines are normally off, and ignoreMessage() fails a test when an announced message
        // does not come. The category must therefore be on while the search runs.
        previousFilter = QLoggingCategory::installFilter(enableDbDebug);
        for (int i = 0; i < failures; ++i)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^lookup query failed"_s));
        // A damaged row is logged once, whichever query meets it first.
        if (root == damaged.path())
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(u"^left out dictionary row \\d+ of .*esk\\.o: "_s));
        searchFor(c, u"deva"_s);
        // The old filter is put back before the checks, because a failing QCOMPARE leaves the
        // function at once and would skip a later restore.
        QLoggingCategory::installFilter(previousFilter);
        // The two queries complete in either order.
        QStringList got = resultKeys(c);
        got.sort();
        QStringList want = expected;
        want.sort();
        QCOMPARE(got, want);
        QCOMPARE(c.countTitle(), title);
    }

    // Odd input must neither match too much nor harm the databases. The same text goes through the
    // search and through the suggestions.
    void badInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("10,000 characters") << QString(10000, u'a') << QStringList();
        // LIKE keeps its meaning in Tanvira's prefix search; exact elsewhere.
        QTest::newRow("percent") << u"%"_s
                                 << QStringList{u"tnv:deva"_s, u"tnv:devakī"_s,
                                                u"practical-sanskrit:%"_s};
        // In LIKE an underscore stands for any one character, so the prefix search matches all of
        // Tanvira's headwords here. The main database compares exactly and has no entry of that
        // name.
        QTest::newRow("underscore") << u"_"_s << QStringList{u"tnv:deva"_s, u"tnv:devakī"_s};
        QTest::newRow("control characters") << u"\x01\x02\t\r\n"_s << QStringList();
        // Read as a search key, and as a meaning.
        QTest::newRow("Devanagari") << u"देव"_s
                                    << sortedTail({u"tnv:deva"_s, u"tnv:devakī"_s},
                                                  {u"Orvel:deva"_s, u"chinese-sanskrit:deva"_s,
                                                   u"buddhist-sanskrit:deva"_s});
        // Chinese text is not read as a key but looked up in the glosses, as in the first row of
        // meaningSearch_data.
        QTest::newRow("Chinese") << u"天神"_s
                                 << QStringList{u"tnv:deva"_s, u"chinese-sanskrit:deva"_s};
        // The quote and the statement after it are only text to look for, and no headword matches.
        // The final search for "deva" needs the dicts table and would find it gone.
        QTest::newRow("SQL") << u"'; DROP TABLE dicts; --"_s << QStringList();
    }
    void badInput()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        LookupController c;
        searchFor(c, text);
        QCOMPARE(resultKeys(c), expected);
        // Sends the text through the suggestion query as well, which matches differently from the
        // search.
        c.setSearchText(text);
        c.requestSuggestions();
        awaitSuggestions(c);
        // The databases are intact and the controller still answers.
        searchFor(c, u"deva"_s);
        QCOMPARE(c.results()->rowCount(), 5);
    }

    // A row reads "headword - dictionary name", with the name of the form factor in use. The
    // buddhist-sanskrit entry deva, which a search does find, is in none of the expected lists.
    void suggestions_data()
    {
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList tnv = {u"deva - Tanvira"_s, u"devakī - Tanvira"_s};
        // The same three entries as in phoneMain. Only the name of chinese-sanskrit differs
        // between the two: 梵汉词典 on the desktop, Kolvera on the phone.
        const QStringList desktopMain = {u"deva - 梵汉词典"_s, u"deva - Orvel 词典"_s,
                                         u"devatā - Tessaway 词典"_s};
        const QStringList phoneMain = {u"deva - Kolvera"_s, u"deva - Orvel 词典"_s,
                                       u"devatā - Tessaway 词典"_s};
        QTest::newRow("desktop: tnv first, then the main database")
            << FormFactor::Desktop << false << u"dev"_s << sortedTail(tnv, desktopMain);
        QTest::newRow("desktop: ASCII case does not matter")
            << FormFactor::Desktop << false << u"DEV"_s << sortedTail(tnv, desktopMain);
        // The IAST switch turns suggestions off on the desktop, while the phone rows below give
        // the same list with and without it.
        QTest::newRow("desktop IAST: none")
            << FormFactor::Desktop << true << u"dev"_s << QStringList();
        QTest::newRow("phone: main database only")
            << FormFactor::Phone << false << u"dev"_s << sortedTail({}, phoneMain);
        QTest::newRow("phone IAST: the same")
            << FormFactor::Phone << true << u"dev"_s << sortedTail({}, phoneMain);
        QTest::newRow("empty text") << FormFactor::Desktop << false << QString() << QStringList();
        QTest::newRow("no match") << FormFactor::Phone << false << u"xyz"_s << QStringList();
        // The percent sign matches any text, so all the headwords that the main database can
        // suggest appear: the three for "dev" and three more. One of them is an entry whose
        // headword is itself a percent sign.
        QTest::newRow("percent keeps its LIKE meaning")
            << FormFactor::Phone << false << u"%"_s
            << sortedTail({}, phoneMain + QStringList{u"Rāma - Orvel 词典"_s,
                                                      u"  pad  - Brinhold 词典"_s,
                                                      u"% - 实用梵英词典"_s});
    }
    void suggestions()
    {
        QFETCH(FormFactor, formFactor);
        QFETCH(bool, iast);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        LookupController c;
        c.setFormFactor(formFactor);
        if (iast)
            c.toggleIast();
        // The IAST switch starts a search. Letting it finish first keeps its answers out of the
        // part that is measured.
        settle(&c);
        // Pins the waiting time in normal use at 300 ms before the next line shortens it for the
        // test.
        QCOMPARE(c.suggestions()->delay(), 300);
        c.suggestions()->setDelay(20); // keeps the test quick; the rule is the same
        QSignalSpy loading(c.suggestions(), &SuggestionModel::busyChanged);
        // Typing waits for the text to rest; each change restarts the wait.
        c.textEdited(text.left(1));
        c.textEdited(text);
        // Nothing is requested while the text is still changing; busy turns on only when the delay
        // has run out.
        QVERIFY(!c.suggestions()->busy());
        // One request gives two changes of busy, on and off. wait() returns after one change, so
        // the loop goes round until both are in, or stops when 10 seconds pass without any.
        while (loading.count() < 2 && loading.wait(10000)) {
        }
        QCOMPARE(loading.count(), 2); // on, then off: one request
        QStringList rows = c.suggestions()->titles();
        // On the desktop a list that is not empty starts with the two tnv rows, whose order
        // counts. The rows after them come in no fixed order and are sorted before the comparison.
        const qsizetype tnvRows = formFactor == FormFactor::Desktop && !expected.isEmpty() ? 2 : 0;
        QStringList tail = rows.mid(tnvRows);
        tail.sort();
        QCOMPARE(rows.first(tnvRows) + tail, expected);
    }

    // The desktop asks two sources and here one is missing; the phone asks the main database only
    // and so notices nothing.
    void suggestionsFailQuietly()
    {
        install(noSecond.path());
        LookupController desktop;
        desktop.setSearchText(u"dev"_s);
        desktop.requestSuggestions();
        // requestSuggestions() starts at once, without the delay that textEdited() applies.
        QVERIFY(desktop.suggestions()->busy());
        awaitSuggestions(desktop);
        // One source failed: the other's suggestions still show.
        QStringList rows = desktop.suggestions()->titles();
        rows.sort();
        QCOMPARE(rows, (QStringList{u"deva - Orvel 词典"_s, u"deva - 梵汉词典"_s,
                                    u"devatā - Tessaway 词典"_s}));
        LookupController phone;
        phone.setFormFactor(FormFactor::Phone);
        phone.setSearchText(u"dev"_s);
        phone.requestSuggestions();
        awaitSuggestions(phone);
        QCOMPARE(phone.suggestions()->titles().size(), 3);
    }

    // Uses the same gate as supersededResultsAreDropped: both requests are queued before the
    // worker can answer the first.
    void staleSuggestionsAreDropped()
    {
        LookupController c;
        c.setFormFactor(FormFactor::Phone);
        QSemaphore gate;
        DataLayer::instance()->worker().run([&gate] { gate.acquire(); });
        c.setSearchText(u"dev"_s);
        c.requestSuggestions();
        c.setSearchText(u"ram"_s);
        c.requestSuggestions();
        gate.release();
        awaitSuggestions(c);
        // The suggestions are no longer busy, but an outdated answer might still be on its way.
        // settle() lets it arrive, so the next check shows that it changes nothing.
        settle(&c);
        QCOMPARE(c.suggestions()->titles(), QStringList{u"Rāma - Orvel 词典"_s});
        // Closing the list forgets an answer still on its way.
        c.setSearchText(u"dev"_s);
        c.requestSuggestions();
        // Dismissing must clear the list and end the busy state although the answer is still to
        // come. The settle() after it delivers that answer, which has to be thrown away.
        c.dismissSuggestions();
        settle(&c);
        QCOMPARE(c.suggestions()->titles(), QStringList());
        QVERIFY(!c.suggestions()->busy());
    }

    // The mode decides what a picked row puts into the field. For the entry Rāma it is the key
    // "rama" in plain mode and the headword "Rāma" in IAST mode.
    void pickSuggestion_data()
    {
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("key mode searches the search key")
            << false << u"ram"_s << u"Rāma - Orvel 词典"_s << u"rama"_s
            << QStringList{u"Orvel:Rāma"_s};
        QTest::newRow("IAST mode searches the headword")
            << true << u"ram"_s << u"Rāma - Orvel 词典"_s << u"Rāma"_s
            << QStringList{u"Orvel:Rāma"_s};
        // The headword has blanks around it in the database. The field gets "pad", and the exact
        // IAST search for that does not equal "  pad  ", hence no results.
        QTest::newRow("the headword is trimmed into the field")
            << true << u"pa"_s << u"  pad  - Brinhold 词典"_s << u"pad"_s << QStringList();
    }
    void pickSuggestion()
    {
        QFETCH(bool, iast);
        QFETCH(QString, prefix);
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        LookupController c;
        c.setFormFactor(FormFactor::Phone);
        if (iast)
            c.toggleIast();
        c.setSearchText(prefix);
        c.requestSuggestions();
        awaitSuggestions(c);
        // The row is looked up by its title because the main database gives no fixed order.
        // indexOf() returns -1 when it is missing, which the next line catches.
        const int index = int(c.suggestions()->titles().indexOf(row));
        QVERIFY(index >= 0);
        c.pickSuggestion(index);
        settle(&c);
        QCOMPARE(c.searchText(), field);
        QCOMPARE(c.query(), field);
        QCOMPARE(resultKeys(c), expected);
        // A title is there even for the row without hits, as a search did run.
        QVERIFY(!c.countTitle().isEmpty());
    }

    // The keyboard's done action trims the field first and searches only if something is left. The
    // button takes the text as it stands, blanks included.
    void fieldActions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("done"); // the keyboard's done action, else the button
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<int>("count");
        QTest::newRow("done trims") << u"  deva  "_s << true << u"deva"_s << u"deva"_s << true << 5;
        // The blanks are part of the query, so neither the exact comparison nor the prefix search
        // finds deva. The search still counts as done, with a title full of zeros.
        QTest::newRow("button searches as typed")
            << u"  deva  "_s << false << u"  deva  "_s << u"  deva  "_s << true << 0;
        // Trimming leaves nothing, so the field is emptied, the query stays empty and the welcome
        // view remains.
        QTest::newRow("done on blanks does not search")
            << u"   "_s << true << QString() << QString() << false << 0;
        QTest::newRow("button on blanks searches")
            << u"   "_s << false << u"   "_s << u"   "_s << true << 0;
    }
    // Whether a search ran is read from two signs, the welcome view gone and a title present,
    // because the number of hits is 0 in both cases for blanks.
    void fieldActions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, done);
        QFETCH(QString, field);
        QFETCH(QString, query);
        QFETCH(bool, searched);
        QFETCH(int, count);
        LookupController c;
        QSignalSpy released(&c, &LookupController::focusReleaseRequested);
        c.textEdited(typed);
        if (done)
            c.editingComplete();
        else
            c.search();
        settle(&c);
        QCOMPARE(c.searchText(), field);
        QCOMPARE(c.query(), query);
        QCOMPARE(c.showWelcome(), !searched);
        QCOMPARE(c.results()->rowCount(), count);
        QCOMPARE(c.countTitle().isEmpty(), !searched);
        // The focus is released in each row, including the one where done finds only blanks and no
        // search starts.
        QVERIFY(released.count() >= 1);
    }

    void presentation_data()
    {
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<QString>("dict");
        QTest::addColumn<QString>("devanagari");
        QTest::addColumn<QString>("dictName");
        // The count title's label beside the name where the name does not say it.
        QTest::addColumn<QString>("countLabel");
        // The desktop sets the Devanagari in brackets and the phone shows it bare, but puts three
        // blanks before the dictionary's name.
        QTest::newRow("desktop") << FormFactor::Desktop << u"chinese-sanskrit"_s << u"( देव )"_s
                                 << u"梵汉词典"_s << u"Kolvera"_s;
        QTest::newRow("phone") << FormFactor::Phone << u"chinese-sanskrit"_s << u"देव"_s
                               << u"   Kolvera"_s << QString();
        // The title counts this dictionary as 佛梵, and those two characters do not stand together
        // in 佛学梵英词典. The label is therefore shown beside the name so the reader can match the two.
        QTest::newRow("desktop, a short label the name does not hold")
            << FormFactor::Desktop << u"buddhist-sanskrit"_s << u"( देव )"_s << u"佛学梵英词典"_s
            << u"佛梵"_s;
        // "Dhātu" is contained in "Dhātu-pāṭha 词典", so repeating it as a label would add nothing.
        QTest::newRow("desktop, a short label the name holds")
            << FormFactor::Desktop << u"Dhātu-pāṭha"_s << u"( देव )"_s << u"Dhātu-pāṭha 词典"_s
            << QString();
        // A key that the profile does not know gives an empty name, not the key itself. On the
        // phone, in the next row, the three blanks remain.
        QTest::newRow("desktop, unknown key")
            << FormFactor::Desktop << u"kvr"_s << u"( देव )"_s << QString() << QString();
        QTest::newRow("phone, unknown key")
            << FormFactor::Phone << u"xyz"_s << u"देव"_s << u"   "_s << QString();
    }
    void presentation()
    {
        QFETCH(FormFactor, formFactor);
        QFETCH(QString, dict);
        QFETCH(QString, devanagari);
        QFETCH(QString, dictName);
        QFETCH(QString, countLabel);
        const Dict d{u"deva"_s, u" deva "_s, u"<b>god</b>; heaven"_s, dict};
        const LookupProfile &p = LookupProfile::of(formFactor);
        const ResultEntry e = presentEntry(d, p);
        // The headword keeps the blanks it has in the database, while the copied text further down
        // has them trimmed.
        QCOMPARE(e.headword, u" deva "_s);
        QCOMPARE(e.devanagari, devanagari);
        QCOMPARE(e.dictName, dictName);
        QCOMPARE(e.countLabel, countLabel);
        // In the plain text each tag becomes a blank and the semicolon a line break: "<b>god</b>;
        // heaven" turns into " god ", the break and " heaven".
        QCOMPARE(e.bodyText, u" god \n heaven"_s);
        const QString pad(26, u' ');
        // In the HTML the semicolon becomes <br/> and the tags stay. The 26 blanks of indentation
        // are part of the exact output, so a change of layout in the card's markup shows up here.
        QCOMPARE(e.bodyHtml, u"\n"_s + pad + u"<span>\n"_s + pad + u"<b>god</b><br/> heaven\n"_s +
                                 pad + u"</span>\n"_s + pad);
        // The copied text removes tags without putting a blank in their place and leaves the
        // semicolon alone.
        QCOMPARE(e.copyText, u"deva ( देव ):\n\ngod; heaven"_s);
    }

    // For an Orvel entry the card begins with a style sheet, before the span that holds the body,
    // and its x-dev elements are rewritten as h1 headings.
    void orvelCardCarriesItsStyleSheet()
    {
        const Dict d{u"deva"_s, u"deva"_s, u"<x-dev>देव</x-dev>"_s, u"Orvel"_s};
        const QString html = entryCardHtml(d);
        QVERIFY(html.startsWith(u"<style>\nh1 {\n"_s));
        QVERIFY(html.contains(u"</style>\n\n"_s + QString(26, u' ') + u"<span>\n"_s));
        QVERIFY(html.contains(u"<h1>देव</h1>"_s));
    }

    void copyText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("copy");
        // The heading and its two line feeds are written even when there is no description to
        // follow.
        QTest::newRow("empty description ends with the line feeds")
            << u"deva"_s << QString() << u"deva ( देव ):\n\n"_s;
        // Tags are removed before entities are decoded. The other way round, &lt;b&gt; would turn
        // into a tag and vanish from the copied text, instead of staying as <b>.
        QTest::newRow("tags removed, white space collapsed")
            << u" rāma"_s << u"<b>a</b>  name\n of <i>a</i> king &lt;b&gt;"_s
            << u"rāma ( राम ):\n\na name of a king <b>"_s;
    }
    // The name serves as key and headword at once. Its Devanagari in the brackets is derived from
    // it, so the rows need not give it.
    void copyText()
    {
        QFETCH(QString, name);
        QFETCH(QString, desc);
        QFETCH(QString, copy);
        QCOMPARE(entryCopyText(Dict{name, name, desc, u"Orvel"_s}), copy);
    }

    void copyButtonUsesTheClipboard()
    {
        LookupController c;
        searchFor(c, u"rama"_s);
        QCOMPARE(c.results()->rowCount(), 1);
        // A known text in the clipboard makes it visible that the call with a wrong row leaves it
        // untouched.
        QGuiApplication::clipboard()->setText(u"before"_s);
        // The toaster is shared by the whole program, so a message from an earlier test is cleared
        // before isShowing() is read.
        Toaster::instance()->dismiss();
        // With one result only row 0 exists, so 1 is the first index past the end.
        c.copyEntry(1); // no such row: nothing happens
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
        QVERIFY(!Toaster::instance()->isShowing());
        c.copyEntry(0);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Rāma ( राम ):\n\na proper name"_s);
        QCOMPARE(Toaster::instance()->message(), u"已复制"_s);
    }

    void selectionIsCopiedWithoutStraySpaces_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("copied");
        QTest::newRow("spaces") << u"  deva "_s << u"deva"_s;
        // Qt's text selections mark the end of a paragraph with U+2029 instead of a line feed. It
        // counts as white space and is trimmed at both ends.
        QTest::newRow("paragraph ends") << u"\u2029a god\u2029"_s << u"a god"_s;
        // Only the ends are trimmed: double blanks and line feeds inside the selection are what
        // the reader marked.
        QTest::newRow("inner kept") << u"a  god\nof light"_s << u"a  god\nof light"_s;
    }

    void selectionIsCopiedWithoutStraySpaces()
    {
        QFETCH(QString, selected);
        QFETCH(QString, copied);
        // Clears the message of the previous row. That row shows the same words, so without this
        // the last check would pass even if no new message came.
        Toaster::instance()->dismiss();
        Clipboard::copySelection(selected);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(Toaster::instance()->message(), u"已复制"_s);
    }

    // Names per key for both form factors. They differ only for chinese-sanskrit.
    void dictNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("desktop");
        QTest::newRow("tnv") << u"tnv"_s << u"Tanvira"_s << u"Tanvira"_s;
        QTest::newRow("chinese-sanskrit") << u"chinese-sanskrit"_s << u"Kolvera"_s << u"梵汉词典"_s;
        QTest::newRow("buddhist") << u"buddhist-sanskrit"_s << u"佛学梵英词典"_s
                                  << u"佛学梵英词典"_s;
        QTest::newRow("practical")
            << u"practical-sanskrit"_s << u"实用梵英词典"_s << u"实用梵英词典"_s;
        QTest::newRow("Orvel") << u"Orvel"_s << u"Orvel 词典"_s << u"Orvel 词典"_s;
        QTest::newRow("Tessaway") << u"Tessaway"_s << u"Tessaway 词典"_s << u"Tessaway 词典"_s;
        QTest::newRow("Brinhold") << u"Brinhold"_s << u"Brinhold 词典"_s << u"Brinhold 词典"_s;
        QTest::newRow("Dhātu") << u"Dhātu-pāṭha"_s << u"Dhātu-pāṭha 词典"_s
                               << u"Dhātu-pāṭha 词典"_s;
        // The empty key, which selects all dictionaries, has no name here; its label exists only
        // in the chooser.
        QTest::newRow("all") << QString() << QString() << QString();
        QTest::newRow("kvr") << u"kvr"_s << QString() << QString();
        // Keys are compared with their case, so "orvel" is as unknown as any other foreign key.
        QTest::newRow("case matters") << u"orvel"_s << QString() << QString();
    }
    // Checks both directions: key to name in both profiles, and from the phone's name back to the
    // key through the chooser.
    void dictNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, phone);
        QFETCH(QString, desktop);
        QCOMPARE(LookupProfile::phone().dictName(key), phone);
        QCOMPARE(LookupProfile::desktop().dictName(key), desktop);
        // The phone chooser's labels are the phone names, and map back.
        if (!phone.isEmpty())
            QCOMPARE(phoneChoiceKey(phone).value_or(u"none"_s), key);
    }

    void phoneChooserOffersNoOtherLabels()
    {
        // The fallback "none" matters because the right key is the empty string, which a missing
        // entry must not be mistaken for.
        QCOMPARE(phoneChoiceKey(u"全部词典"_s).value_or(u"none"_s), QString());
        // Labels that belong to the desktop, the empty string and an unknown one: the phone's
        // chooser must have no entry for them.
        for (const QString &label : {u"梵汉词典"_s, u"佛梵"_s, QString(), u"x"_s})
            QVERIFY2(!phoneChoiceKey(label), qPrintable(label));
    }

    void blocksKeepTheIssuingOrder_data()
    {
        // Queries 0..2 complete in `arrivals` order ("!" marks a failure);
        // `released` lists what each arrival hands on.
        QTest::addColumn<QStringList>("arrivals");
        // The digits name the blocks, so "01" means that one arrival handed on blocks 0 and 1
        // together. An empty string means that it handed on nothing.
        QTest::addColumn<QStringList>("released");
        QTest::newRow("in order") << QStringList{u"0"_s, u"1"_s, u"2"_s}
                                  << QStringList{u"0"_s, u"1"_s, u"2"_s};
        // Block 1 has to wait, since block 0 is still open. When 0 arrives both go out in their
        // proper order, and 2 then follows directly.
        QTest::newRow("main database first: held for Tanvira")
            << QStringList{u"1"_s, u"0"_s, u"2"_s} << QStringList{QString(), u"01"_s, u"2"_s};
        QTest::newRow("reversed") << QStringList{u"2"_s, u"1"_s, u"0"_s}
                                  << QStringList{QString(), QString(), u"012"_s};
        // Block 0 fails and has nothing to show, but its place is now settled, so the waiting
        // block 1 goes out at that moment.
        QTest::newRow("a failure releases what waits behind it")
            << QStringList{u"1"_s, u"0!"_s, u"2"_s} << QStringList{QString(), u"1"_s, u"2"_s};
        // The second answer for 0 is dropped. Block 2 then waits for 1, and both leave together.
        QTest::newRow("an answer twice counts once")
            << QStringList{u"0"_s, u"0"_s, u"2"_s, u"1"_s}
            << QStringList{u"0"_s, QString(), QString(), u"12"_s};
    }
    // Plays the arrivals into one OrderedBlocks and records what each call gives back.
    void blocksKeepTheIssuingOrder()
    {
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, released);
        OrderedBlocks<QString> blocks;
        blocks.reset(3);
        QStringList got;
        for (const QString &a : arrivals) {
            // The first character is the index and a trailing "!" turns the block into a failure,
            // which is passed on as an empty optional.
            const qsizetype index = a.left(1).toInt();
            const std::optional<QString> block =
                a.endsWith(u'!') ? std::nullopt : std::optional<QString>(a.left(1));
            got << blocks.arrive(index, block).join(QString());
        }
        QCOMPARE(got, released);
        blocks.reset(1); // a new search forgets the old blocks
        QCOMPARE(blocks.arrive(0, u"n"_s), QStringList{u"n"_s});
    }

    // Changing the form factor swaps the contents of the same model, so the views bound to it need
    // not be given another one.
    void choicesPerFormFactor()
    {
        // Reads one role from all rows, which allows a whole column to be compared at once.
        const auto column = [](QAbstractItemModel *m, int role) {
            QStringList out;
            for (int row = 0; row < m->rowCount(); ++row)
                out << m->index(row, 0).data(role).toString();
            return out;
        };
        LookupController c;
        // Watches the model for broken signals and indexes. It is created before the form factor
        // changes, so that it also covers the switch.
        QAbstractItemModelTester tester(c.dictChoices());
        const auto labels = [&] { return column(c.dictChoices(), DictChoiceModel::LabelRole); };
        // A new controller starts with the desktop's choices, whose labels are the short ones of
        // the count title, after an entry for all.
        QCOMPARE(labels(), (QStringList{u"全部"_s, u"Tanvira"_s, u"Kolvera"_s, u"佛梵"_s, u"实用"_s,
                                        u"Orvel"_s, u"Tessaway"_s, u"Brinhold"_s, u"Dhātu"_s}));
        QCOMPARE(column(c.dictChoices(), DictChoiceModel::KeyRole),
                 (QStringList{QString(), u"tnv"_s, u"chinese-sanskrit"_s, u"buddhist-sanskrit"_s,
                              u"practical-sanskrit"_s, u"Orvel"_s, u"Tessaway"_s, u"Brinhold"_s,
                              u"Dhātu-pāṭha"_s}));
        c.setFormFactor(FormFactor::Phone);
        QCOMPARE(labels(),
                 (QStringList{u"全部词典"_s, u"Tanvira"_s, u"Kolvera"_s, u"佛学梵英词典"_s,
                              u"实用梵英词典"_s, u"Orvel 词典"_s, u"Tessaway 词典"_s,
                              u"Brinhold 词典"_s, u"Dhātu-pāṭha 词典"_s}));
    }

    // Only the combination of phone layout and iOS turns the lookup off. The phone layout on other
    // systems keeps it.
    void lookupOfferedPerPlatform_data()
    {
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("offered");
        QTest::newRow("phone on iOS: thanks card only")
            << FormFactor::Phone << Platform::IOS << false;
        QTest::newRow("phone on Android") << FormFactor::Phone << Platform::Android << true;
        QTest::newRow("phone layout on Linux") << FormFactor::Phone << Platform::Linux << true;
        QTest::newRow("desktop") << FormFactor::Desktop << Platform::Windows << true;
    }
    void lookupOfferedPerPlatform()
    {
        QFETCH(FormFactor, formFactor);
        QFETCH(Platform, platform);
        QFETCH(bool, offered);
        LookupController c;
        c.setFormFactor(formFactor);
        c.setPlatform(platform);
        QCOMPARE(c.platform(), platform);
        QCOMPARE(c.isLookupOffered(), offered);
    }

    // Text in other schemes, diacritics in the plain mode, lower case in the
    // IAST mode and declined forms: what the count area and the cards above
    // the results show.
    void readsAndAnalyses_data()
    {
        // The text is what the user types. The remaining columns are the note about how it was
        // read, the results, the headwords that differ in case and the cards for declined forms.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QStringList>("cards");
        const QStringList deva =
            sortedTail({u"tnv:deva"_s, u"tnv:devakī"_s},
                       {u"Orvel:deva"_s, u"chinese-sanskrit:deva"_s, u"buddhist-sanskrit:deva"_s});
        QTest::newRow("a plain key as today")
            << u"deva"_s << false << QString() << deva << QStringList() << QStringList();
        QTest::newRow("Devanagari") << u"देव"_s << false << u"按 Devanagari 读作 deva"_s << deva
                                    << QStringList() << QStringList();
        // The note names both the reading and the key that was really searched, because in plain
        // mode the diacritics are dropped: rāma becomes rama.
        QTest::newRow("diacritics, plain mode")
            << u"rāma"_s << false << u"按 IAST 读作 rāma，搜索 rama"_s
            << QStringList{u"Orvel:Rāma"_s} << QStringList() << QStringList();
        // The exact comparison finds no entry for the lower-case form. The existing headword Rāma
        // is offered as a candidate instead of being shown as a result.
        QTest::newRow("lower case, IAST mode") << u"rāma"_s << true << QString() << QStringList()
                                               << QStringList{u"Rāma"_s} << QStringList();
        // In Harvard-Kyoto a capital A is the long ā, so rAma is read as rāma. From there on it
        // behaves like the row above, with a note added.
        QTest::newRow("Harvard-Kyoto, IAST mode")
            << u"rAma"_s << true << u"按 Harvard-Kyoto 读作 rāma"_s << QStringList()
            << QStringList{u"Rāma"_s} << QStringList();
        // No entry of its own: the stem's entries are the results at once.
        QTest::newRow("declined") << u"devāḥ"_s << true << QString()
                                  << sortedTail({u"tnv:deva"_s},
                                                {u"Orvel:deva"_s, u"chinese-sanskrit:deva"_s,
                                                 u"buddhist-sanskrit:deva"_s})
                                  << QStringList()
                                  << QStringList{u"devāḥ ← deva 阳 复 一格/呼格"_s};
    }
    // Note and results are there when the queries have answered. Candidates and cards come from an
    // analysis that follows them, so those two checks wait.
    void readsAndAnalyses()
    {
        QFETCH(QString, text);
        QFETCH(bool, iast);
        QFETCH(QString, note);
        QFETCH(QStringList, results);
        QFETCH(QStringList, candidates);
        QFETCH(QStringList, cards);
        LookupController c;
        if (iast)
            c.toggleIast();
        searchFor(c, text);
        QCOMPARE(c.readingNote(), note);
        QCOMPARE(resultKeys(c), results);
        QTRY_COMPARE(c.caseCandidates(), candidates);
        QTRY_COMPARE(c.inflectionCards(), cards);
    }

    // A form without entries of its own shows its best reading's entries,
    // Tanvira's first as a search does, and names them; a word with entries
    // shows its own.
    void readingAnswersAtOnce()
    {
        LookupController c;
        c.toggleIast();
        searchFor(c, u"devāḥ"_s);
        // shownReading() is the index of the analysis whose entries are listed; -1, as further
        // down, means that the results are the word's own.
        QTRY_COMPARE(c.shownReading(), 0);
        QCOMPARE(c.resultsNote(), u"下列为 deva 的条目"_s);
        QCOMPARE(c.results()->entries().constFirst().dict, u"tnv"_s);
        QCOMPARE(c.results()->rowCount(), 4);
        QVERIFY(!c.countTitle().isEmpty());
        QCOMPARE(c.searchText(), u"devāḥ"_s); // the student's text stays

        // The IAST search for deva also gives 4 rows, the same number as before. Only the reading
        // index and the empty note tell that these are the word's own entries.
        searchFor(c, u"deva"_s);
        QTRY_COMPARE(c.results()->rowCount(), 4);
        QCOMPARE(c.shownReading(), -1);
        QCOMPARE(c.resultsNote(), QString());
        QVERIFY(c.inflectionCards().isEmpty());
    }

    // Several words at once: one row per word, each opening its entries.
    void lineReadWordByWord()
    {
        LookupController c;
        // The double blank and the danda both separate words and leave no empty word between them,
        // so the line gives three rows.
        searchFor(c, u"devāḥ  xyz। deva"_s);
        QTRY_COMPARE(c.sentenceRows().size(), 3);
        // A row names the word, its stem with the analysis, and a gloss. A word that was not
        // understood keeps its row with a dash, so the rows stay in step with the line.
        QCOMPARE(c.sentenceRows().at(0), u"devāḥ ← deva 阳 复 一格/呼格：god"_s);
        QCOMPARE(c.sentenceRows().at(1), u"xyz：—"_s);
        QCOMPARE(c.sentenceRows().at(2), u"deva：god"_s);
        QCOMPARE(c.meaningOffer(), QString()); // words were read
        // Opening the first word searches its stem deva, not the declined form that was typed, and
        // the rows of the line disappear.
        c.openSentenceWord(0);
        settle(&c);
        QCOMPARE(c.searchText(), u"deva"_s);
        QVERIFY(c.sentenceRows().isEmpty());
        QCOMPARE(c.results()->rowCount(), 5); // with Tanvira's devakī, as a search of deva
        c.openSentenceWord(7);                // out of range: nothing
        QCOMPARE(c.searchText(), u"deva"_s);

        // Nothing in the line reads: the meaning search is offered.
        searchFor(c, u"xyz qqq"_s);
        // Both words still get a row although neither can be read. Only then does the offer
        // appear, and it holds the line as a whole.
        QTRY_COMPARE(c.sentenceRows().size(), 2);
        QTRY_COMPARE(c.meaningOffer(), u"在释义中搜索“xyz qqq”"_s);
    }

    // Picking a candidate and opening a stem both put a word into the field and search it. The
    // suggestion of the old text has to be gone afterwards.
    void candidatesAndCardsSearchWithOneTap()
    {
        LookupController c;
        c.toggleIast();
        searchFor(c, u"rāma"_s);
        QTRY_COMPARE(c.caseCandidates().size(), 1);
        // The candidate differs from the typed word only in its case, so the exact search now
        // finds the entry.
        c.pickCandidate(0);
        settle(&c);
        QCOMPARE(c.searchText(), u"Rāma"_s);
        QCOMPARE(resultKeys(c), QStringList{u"Orvel:Rāma"_s});
        QTRY_VERIFY(c.caseCandidates().isEmpty());

        searchFor(c, u"devāḥ"_s);
        QTRY_COMPARE(c.inflectionCards().size(), 1);
        c.openStem(0);
        settle(&c);
        QCOMPARE(c.searchText(), u"deva"_s);
        // Four and not five results: in IAST mode tnv is compared exactly, so devakī does not come
        // along.
        QCOMPARE(resultKeys(c).size(), 4); // tnv, Orvel, chinese-sanskrit, buddhist-sanskrit
        QTRY_VERIFY(c.inflectionCards().isEmpty());
        // An index past the end and a negative one are both ignored, so a tap on a card that has
        // just vanished is harmless.
        c.openStem(5); // out of range: nothing
        c.pickCandidate(-1);
    }

    // A tapped link in an entry: a headword is searched with the switches
    // as they are, a web page goes to the browser, anything else does nothing.
    void linksInEntriesLeadOn()
    {
        QStringList opened;
        // Web pages go to this function instead of a browser. It notes the address and reports
        // success.
        Links::setLauncher([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        // The launcher refers to the local list, so it must be removed on each way out of the
        // function, also when a failing check returns early.
        const auto restore = qScopeGuard([] { Links::setLauncher({}); });
        LookupController c;
        c.toggleIast();
        // %C4%81 is UTF-8 for ā, so the word to search is Rāma. The IAST switch stays on and the
        // exact comparison finds it.
        c.followLink(u"bword://R%C4%81ma"_s);
        settle(&c);
        QCOMPARE(c.searchText(), u"Rāma"_s);
        QVERIFY(c.isIast());
        QCOMPARE(resultKeys(c), QStringList{u"Orvel:Rāma"_s});

        // Turning the switch off runs the field's present text again. The next link replaces that
        // search.
        c.toggleIast();
        c.followLink(u"deva"_s);
        settle(&c);
        QCOMPARE(c.searchText(), u"deva"_s);
        QVERIFY2(resultKeys(c).contains(u"Orvel:deva"_s), qPrintable(resultKeys(c).join(u' ')));
        QCOMPARE(opened, QStringList());

        // A web page is passed on during the call, so no settling is needed before the check, and
        // it leaves the search field as it is.
        c.followLink(u"https://example.org/deva"_s);
        QCOMPARE(opened, QStringList{u"https://example.org/deva"_s});
        // One link for each way to lead nowhere: a file, a script, an anchor within the entry and
        // a bword link without a word. Neither the list of opened pages nor the search may change.
        for (const QString &inert :
             {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"#top"_s, u"bword://"_s})
            c.followLink(inert);
        settle(&c);
        QCOMPARE(opened, QStringList{u"https://example.org/deva"_s});
        QCOMPARE(c.searchText(), u"deva"_s);
        QCOMPARE(c.query(), u"deva"_s);
    }

    // A meaning search starts in three ways: by Chinese text, by a leading question mark or by the
    // switch.
    void meaningSearch_data()
    {
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("note");
        QTest::newRow("Chinese, at once")
            << false << u"天神"_s << QStringList{u"tnv:deva"_s, u"chinese-sanskrit:deva"_s}
            << u"释义搜索：天神，共 2 条"_s;
        // A single character is enough for a Chinese search and finds it inside the longer gloss
        // 天神.
        QTest::newRow("one character")
            << false << u"天"_s << QStringList{u"tnv:deva"_s, u"chinese-sanskrit:deva"_s}
            << u"释义搜索：天，共 2 条"_s;
        // The question mark only selects the kind of search and is not part of the query, so the
        // note names "god" alone. An entry whose gloss equals the query comes before one that
        // merely contains it.
        QTest::newRow("the prefix, an equal gloss first")
            << false << u"?god"_s << QStringList{u"Orvel:deva"_s, u"buddhist-sanskrit:deva"_s}
            << u"释义搜索：god，共 2 条"_s;
        QTest::newRow("the switch") << true << u"deity"_s << QStringList{u"Tessaway:devatā"_s}
                                    << u"释义搜索：deity，共 1 条"_s;
    }
    void meaningSearch()
    {
        QFETCH(bool, toggle);
        QFETCH(QString, text);
        QFETCH(QStringList, results);
        QFETCH(QString, note);
        LookupController c;
        QSignalSpy progress(&c, &LookupController::indexProgressChanged);
        if (toggle)
            c.toggleMeaning();
        QCOMPARE(c.isMeaning(), toggle);
        searchFor(c, text);
        QTRY_COMPARE(c.readingNote(), note);
        QTRY_COMPARE(c.results()->rowCount(), results.size());
        // The keys are taken in the order of the list and not through resultKeys(), which would
        // sort them and hide a wrong ranking.
        QStringList keys;
        for (const ResultEntry &e : c.results()->entries())
            keys << e.dict + u':' + e.headword;
        QCOMPARE(keys, results);
        // Once the answer is there, the progress reads -1 and not a finished fraction.
        QCOMPARE(c.indexProgress(), -1.0);
        QVERIFY(!c.countTitle().isEmpty());
    }

    // The reader's script changes what the screen shows at once, and back:
    // the notes, the count title and the cards' glosses.
    void readerScriptAtOnce()
    {
        LookupController c;
        searchFor(c, u"天神"_s);
        QTRY_COMPARE(c.readingNote(), u"释义搜索：天神，共 2 条"_s);
        QTRY_COMPARE(c.results()->rowCount(), 2);
        const QString title = c.countTitle();
        // The same index is read before and after the change of script. It stays usable only if
        // the rows are changed in place, so the model has to send dataChanged and must not reset.
        const QModelIndex first = c.results()->index(0);
        const QString body = first.data(ResultModel::BodyTextRole).toString();
        QSignalSpy notes(&c, &LookupController::findingsChanged);
        QSignalSpy cards(c.results(), &QAbstractItemModel::dataChanged);

        // The settings are shared by all tests, so Simplified is restored even when a check fails
        // in between.
        const auto simplifiedAgain = qScopeGuard(
            [] { ReaderSettings::instance()->setLanguage(ReaderSettings::Language::Simplified); });
        ReaderSettings::instance()->setLanguage(ReaderSettings::Language::Traditional);
        // The app's own words in Taiwan's phrasing (搜尋), the query as typed.
        QCOMPARE(c.readingNote(), u"釋義搜尋：天神，共 2 條"_s);
        // Title and card texts are converted character by character from the Simplified text,
        // whereas the app's own notes have a wording of their own.
        QCOMPARE(c.countTitle(), ChineseScript::toTraditional(title));
        QCOMPARE(first.data(ResultModel::BodyTextRole).toString(),
                 ChineseScript::toTraditional(body));
        QVERIFY(!notes.isEmpty());
        QVERIFY(!cards.isEmpty());

        // Going back must give exactly the strings seen at first. Converting the Traditional text
        // back could differ, as several characters may share one form.
        ReaderSettings::instance()->setLanguage(ReaderSettings::Language::Simplified);
        QCOMPARE(c.readingNote(), u"释义搜索：天神，共 2 条"_s);
        QCOMPARE(c.countTitle(), title);
        QCOMPARE(first.data(ResultModel::BodyTextRole).toString(), body);

        // A note made while reading Traditional comes back in Simplified.
        ReaderSettings::instance()->setLanguage(ReaderSettings::Language::Traditional);
        searchFor(c, u"天"_s);
        QTRY_COMPARE(c.readingNote(), u"釋義搜尋：天，共 2 條"_s);
        ReaderSettings::instance()->setLanguage(ReaderSettings::Language::Simplified);
        QCOMPARE(c.readingNote(), u"释义搜索：天，共 2 条"_s);
    }

    // A word of a gloss typed without the switch finds no headword: the
    // screen offers the meaning search, and only then.
    void meaningOffer_data()
    {
        // An empty offer means that none may appear. Entries, a case candidate, a reading of the
        // form, a running meaning search or an empty field each rule it out.
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("offer");
        // The offer shows the word without the blanks around it, as does the query that
        // searchMeaning() then builds.
        QTest::newRow("nothing found") << false << u" deity "_s << u"在释义中搜索“deity”"_s;
        // The angle brackets are what the user typed and are handed on unchanged.
        QTest::newRow("markup stays text") << false << u"<b>x</b>"_s << u"在释义中搜索“<b>x</b>”"_s;
        QTest::newRow("entries found") << false << u"deva"_s << QString();
        QTest::newRow("a case candidate") << true << u"rāma"_s << QString();
        QTest::newRow("a declined form") << true << u"devāḥ"_s << QString();
        QTest::newRow("already a meaning search") << false << u"?virtue"_s << QString();
        QTest::newRow("empty") << false << u"  "_s << QString();
    }
    // Accepting the offer puts a question mark before the trimmed text, so " deity " becomes
    // "?deity". The new search is itself a meaning search, so the offer must not come back.
    void meaningOffer()
    {
        QFETCH(bool, iast);
        QFETCH(QString, text);
        QFETCH(QString, offer);
        LookupController c;
        if (iast)
            c.toggleIast();
        searchFor(c, text);
        settle(&c); // the word analysis answers after the queries
        QCOMPARE(c.meaningOffer(), offer);
        if (offer.isEmpty())
            return;
        c.searchMeaning();
        QCOMPARE(c.searchText(), u"?"_s + text.trimmed());
        QCOMPARE(c.meaningOffer(), QString());
        QTRY_VERIFY(c.readingNote().startsWith(u"释义搜索："_s));
    }
    // The offer depends on the queries and on the word analysis after them. Shown too early, it
    // would flash up for words that do have results.
    void meaningOfferWaitsForEveryAnswer()
    {
        LookupController c;
        QSignalSpy offers(&c, &LookupController::meaningOfferChanged);
        c.setSearchText(u"deity"_s);
        c.search();
        QCOMPARE(c.meaningOffer(), QString()); // nothing has answered yet
        settle(&c);
        // The second round is for the analysis, which is sent off only when the answers of the
        // first have been handled.
        settle(&c);
        // A single change, from no offer to the offer, shows that it was not set and withdrawn
        // while the answers came in.
        QCOMPARE(offers.count(), 1);
        // A new search takes the offer away at once.
        c.setSearchText(u"deva"_s);
        c.search();
        QCOMPARE(c.meaningOffer(), QString());
    }

    // Suggestions are looked up by the key that the text is read as. Another script, a copied
    // punctuation mark or capitals must not empty the list.
    void suggestionsFollowTheReading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("Devanagari") << u"देव"_s;
        QTest::newRow("a danda copied along") << u"deva|"_s;
        QTest::newRow("a full stop copied along") << u"dev."_s;
        QTest::newRow("capitals") << u"DEV"_s;
    }
    void suggestionsFollowTheReading()
    {
        QFETCH(QString, typed);
        LookupController c;
        c.setFormFactor(FormFactor::Phone);
        c.setSearchText(typed);
        c.requestSuggestions();
        awaitSuggestions(c);
        const QStringList rows = c.suggestions()->titles();
        QVERIFY(!rows.isEmpty());
        // Each of the phone's suggestions for "dev" begins with deva, devatā included, so the
        // check does not depend on which row comes first.
        QVERIFY(rows.constFirst().startsWith(u"deva"_s));
    }
};

// Supplies main() with a GUI application, which the clipboard tests need, and with the event loop
// support that delivers the worker's answers.
QTEST_MAIN(TestLookupController)
#include "tst_lookup_controller.moc"
