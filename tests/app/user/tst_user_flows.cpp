// The student's work through the screens' controllers, over a real user
// store in a temporary folder: searches kept and offered again, stars,
// the switches and dictionary remembered, analyses saved as the student
// works and reopened with every field, the question before re-analysing,
// undo, the history / favourites / analyses lists with export and import,
// documents saved to a file, and where the window comes back.
#include "app/analysis/analysis_controller.h"
#include "app/analysis/template_dialog_state.h"
#include "app/files/text_file.h"
#include "app/lookup/lookup_controller.h"
#include "app/shell/startup.h"
#include "app/user/user_hub.h"
#include "app/user/user_list.h"
#include "data/data_layer.h"
#include "lookup_fixtures.h"
#include "user/user_export.h"
#include "user/user_settings.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

template <typename Fn> auto inStore(Fn fn)
{
    return UserData::instance()->read(fn).result();
}

QStringList rowTitles(UserList &list)
{
    QStringList out;
    for (const UserListModel::Row &r : list.model()->rows())
        out << r.title;
    return out;
}

} // namespace

class TestUserFlows : public QObject
{
    Q_OBJECT

    QTemporaryDir assets;
    QTemporaryDir copies;
    QTemporaryDir user;

    // A fresh store at each test, as at a first start.
    void openFreshStore()
    {
        UserData::install(nullptr);
        QDir(user.path()).removeRecursively();
        QDir().mkpath(user.path());
        UserData::install(std::make_unique<UserData>(DataLayer::instance()->worker(),
                                                     UserStore::defaultPath(user.path())));
        UserHub::instance()->setSettings({});
        QCOMPARE(UserHub::instance()->openStore(), QString());
    }

    // Waits until the worker has done everything queued so far and the
    // answers have reached the UI thread.
    static void settle()
    {
        bool done = false;
        UserData::instance()->read([](QSqlDatabase &) { return 0; }).waitForFinished();
        QTimer::singleShot(0, [&] { done = true; });
        QTRY_VERIFY(done);
        QCoreApplication::processEvents();
    }

    static void searchFor(LookupController &c, const QString &text)
    {
        c.setSearchText(text);
        c.search();
        QTRY_VERIFY(c.results()->rowCount() > 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        LookupFixtures::writeAssets(assets.path());
        DataLayer::install(LookupFixtures::makeLayer(assets.path(), copies.path()));
    }
    void init() { openFreshStore(); }
    void cleanupTestCase()
    {
        UserData::install(nullptr);
        DataLayer::install(nullptr);
    }

    void searchesAreKeptAndOfferedAgain()
    {
        LookupController c;
        c.selectDictionary(u"Orvel"_s);
        searchFor(c, u"deva"_s);
        c.toggleIast(); // also a search, of the same text in IAST mode
        settle();
        const HistoryList kept = inStore([](QSqlDatabase &db) { return History::list(db); });
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].text, u"deva"_s);
        QCOMPARE(kept[0].iast, true);
        QCOMPARE(kept[0].dict, u"Orvel"_s);

        // The empty, focused field offers them; picking one runs it with
        // its mode and dictionary.
        LookupController other;
        other.setSearchText(QString());
        other.requestSuggestions();
        QTRY_VERIFY(other.showingRecent());
        QTRY_COMPARE(other.suggestions()->titles(),
                     (QStringList{u"deva - 最近搜索 · IAST · Orvel 词典"_s,
                                  u"deva - 最近搜索 · Orvel 词典"_s}));
        other.toggleIast(); // now IAST; the second row is a plain-key search
        other.selectDictionary(QString());
        other.setSearchText(QString());
        other.requestSuggestions();
        QTRY_VERIFY(other.showingRecent());
        QTRY_COMPARE(other.suggestions()->count(), 2);
        other.pickSuggestion(other.suggestions()->count() - 1);
        QCOMPARE(other.isIast(), false);
        QCOMPARE(other.selectedDict(), u"Orvel"_s);
        QCOMPARE(other.query(), u"deva"_s);
        QTRY_COMPARE(other.results()->rowCount(), 1);

        // Typing leaves the recent searches for the dictionary's suggestions.
        other.textEdited(u"dev"_s);
        other.requestSuggestions();
        QTRY_VERIFY(!other.showingRecent() && other.suggestions()->count() > 0);
    }

    void searchesAreKeptAsRead()
    {
        // One search however it was written: a danda copied with the word,
        // another scheme, the field's spaces.
        LookupController c;
        for (const QString &typed : {u"deva"_s, u"deva|"_s, u" deva "_s, u"देव"_s}) {
            c.setSearchText(typed);
            c.search();
        }
        settle();
        const HistoryList kept = inStore([](QSqlDatabase &db) { return History::list(db); });
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].text, u"deva"_s);
    }

    void meaningSearchIsKeptAsOne()
    {
        LookupController c;
        c.toggleMeaning();
        searchFor(c, u"god"_s);
        settle();
        const HistoryList kept = inStore([](QSqlDatabase &db) { return History::list(db); });
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].text, u"?god"_s);

        // Picked again with the switch off, it still searches the meanings.
        LookupController other;
        QVERIFY(!other.isMeaning());
        other.runSearch(kept[0].text, kept[0].iast, kept[0].dict);
        QTRY_VERIFY(other.results()->rowCount() > 0);
        QVERIFY(other.readingNote().contains(u"god"_s));
    }

    void switchesAndDictionaryAreRemembered()
    {
        {
            LookupController c;
            c.selectDictionary(u"Tessaway"_s);
            c.toggleIast();
            c.toggleSelectable();
        }
        settle();
        const auto kept = inStore([](QSqlDatabase &db) { return UserSettings::readAll(db); });
        UserHub::instance()->setSettings(kept); // as the next start reads them
        LookupController next;
        QCOMPARE(next.selectedDict(), u"Tessaway"_s);
        QVERIFY(next.isIast());
        QVERIFY(next.isSelectable());
        QVERIFY(next.showWelcome()); // restored without a search

        UserHub::instance()->setSettings({{u"lookup/dict"_s, u"no such dictionary"_s}});
        QCOMPARE(LookupController().selectedDict(), QString());
    }

    void templateScriptIsRemembered()
    {
        TemplateDialogState dialog;
        QVERIFY(!dialog.lastScript());
        QSignalSpy changed(&dialog, &TemplateDialogState::lastScriptChanged);
        dialog.press(TemplateDialogState::Action::Clear); // not a script
        QCOMPARE(changed.size(), 0);
        dialog.press(TemplateDialogState::Action::Devanagari);
        QCOMPARE(changed.size(), 1);
        settle();
        UserHub::instance()->setSettings(
            inStore([](QSqlDatabase &db) { return UserSettings::readAll(db); }));
        QVERIFY(TemplateDialogState().lastScript() == ScriptCode::Devanagari);
        // Kept by its code, not by the button's label.
        QCOMPARE(UserHub::instance()->setting(u"template/script"_s), u"d"_s);
    }

    void starsKeepFavourites()
    {
        LookupController c;
        searchFor(c, u"deva"_s);
        QTRY_COMPARE(c.results()->rowCount(), 5);
        const int orvel = [&] {
            for (int row = 0; row < c.results()->rowCount(); ++row) {
                if (c.results()->entries().at(row).dict == u"Orvel")
                    return row;
            }
            return -1;
        }();
        QVERIFY(!c.results()->isFavourite(orvel));
        c.toggleFavourite(orvel);
        QVERIFY(c.results()->isFavourite(orvel)); // at once
        settle();
        const FavouriteList kept = inStore([](QSqlDatabase &db) { return Favourites::list(db); });
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].dict, u"Orvel"_s);
        QCOMPARE(kept[0].plain, u"god; heavenly"_s); // without markup

        // Another home screen (the next start) shows the star too, and a
        // removal on the favourites screen takes it away everywhere.
        LookupController next;
        searchFor(next, u"deva"_s);
        QTRY_VERIFY(next.results()->isFavourite(int(std::distance(
            next.results()->entries().cbegin(),
            std::find_if(next.results()->entries().cbegin(), next.results()->entries().cend(),
                         [](const ResultEntry &e) { return e.dict == u"Orvel"; })))));
        UserList list;
        list.setKind(UserList::Kind::Favourites);
        QTRY_COMPARE(list.model()->rowCount(), 1);
        QCOMPARE(list.entryAt(0), (QVariantMap{{u"dict"_s, u"Orvel"_s}, {u"name"_s, u"deva"_s}}));
        list.removeAt(0);
        QTRY_VERIFY(!c.results()->isFavourite(orvel));

        // Opening a favourite searches its headword exactly, in its
        // dictionary, and leaves what the next start shows as it was.
        const QString keptDict = UserHub::instance()->setting(u"lookup/dict"_s);
        const bool keptIast = UserHub::instance()->flag(u"lookup/iast"_s);
        next.openFavourite(u"Orvel"_s, u"Rāma"_s);
        QVERIFY(next.isIast());
        QCOMPARE(next.selectedDict(), u"Orvel"_s);
        QTRY_COMPARE(next.results()->rowCount(), 1);
        QCOMPARE(UserHub::instance()->setting(u"lookup/dict"_s), keptDict);
        QCOMPARE(UserHub::instance()->flag(u"lookup/iast"_s), keptIast);
        QVERIFY(!keptIast);
    }

    void analysisIsSavedAndReopened()
    {
        qint64 id = 0;
        AnalysisSession::Snapshot cards;
        {
            AnalysisController c;
            c.setSaveDelay(10);
            c.setSentenceText(u"rāmaḥ gacchati"_s);
            QVERIFY(c.analyse());
            settle();
            // Fresh cards alone are not saved: nothing the student did yet.
            QCOMPARE(inStore([](QSqlDatabase &db) { return SavedAnalyses::list(db); }).size(), 0);

            const QString first = c.records()->session().todos()[0].id;
            const QString second = c.records()->session().todos()[1].id;
            c.chooseAttribute(second, 0, 4); // 动词①
            c.editExplanation(first, u"罗摩"_s);
            c.editLookup(second, u"gam"_s);
            c.setHyf(true);
            c.chooseDocOption(2); // 天城
            QSignalSpy saved(&c, &AnalysisController::saved);
            QVERIFY(saved.wait());
            id = c.savedId();
            QVERIFY(id > 0);
            cards = c.records()->session().snapshot();
            c.editExplanation(second, u"去"_s); // saved when the screen goes
            cards = c.records()->session().snapshot();
        }
        settle();
        const auto kept = inStore([id](QSqlDatabase &db) { return SavedAnalyses::load(db, id); });
        QVERIFY(kept.has_value());
        QCOMPARE(kept->sentence, u"rāmaḥ gacchati"_s);
        QCOMPARE(kept->records, cards.todos);
        QCOMPARE(kept->fields, cards.fields);

        AnalysisController reopened;
        QSignalSpy shown(&reopened, &AnalysisController::reopened);
        reopened.openSaved(id);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toString(), u"rāmaḥ gacchati"_s);
        QCOMPARE(reopened.records()->session().snapshot().todos, cards.todos);
        QCOMPARE(reopened.records()->session().snapshot().fields, cards.fields);
        QVERIFY(reopened.hyf());
        QCOMPARE(reopened.docScript(), u"天城"_s);
        QCOMPARE(reopened.sentence(), u"rāmaḥ gacchati"_s);
        QCOMPARE(reopened.savedId(), id);
    }

    void reanalysingAsksAndUndoBringsCardsBack()
    {
        AnalysisController c;
        QSignalSpy asked(&c, &AnalysisController::confirmReanalysis);
        c.setSentenceText(u"tat tvam asi"_s);
        QVERIFY(c.analyse());
        QVERIFY(c.analyse()); // fresh cards: no question
        QCOMPARE(asked.size(), 0);
        QVERIFY(!c.canUndo());

        c.editExplanation(c.records()->session().todos()[1].id, u"你"_s);
        const AnalysisSession::Snapshot filled = c.records()->session().snapshot();
        c.setSentenceText(u"|"_s); // a sentence without words would empty every card
        QVERIFY(!c.analyse());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(c.records()->count(), 3);
        QVERIFY(c.analyse(true));
        QCOMPARE(c.records()->count(), 0);
        QVERIFY(c.canUndo());
        QCOMPARE(c.undoText(), u"已重新分析"_s);
        c.undo();
        QCOMPARE(c.records()->session().snapshot(), filled);

        // A deleted card comes back where it was.
        c.deleteToDoItem(filled.todos[1].id);
        QCOMPARE(c.undoText(), u"已删除单词 “tvam”"_s);
        c.deleteToDoItem(filled.todos[0].id);
        c.undo();
        c.undo();
        QCOMPARE(c.records()->session().snapshot(), filled);
        QVERIFY(!c.canUndo());
    }

    void theScreenComesBackAsItWasLeft()
    {
        AnalysisSession::Snapshot cards;
        {
            AnalysisController left;
            left.setSentenceText(u"tat tvam asi"_s);
            QVERIFY(left.analyse());
            left.editExplanation(left.records()->session().todos()[1].id, u"你"_s);
            left.setHyf(true);
            cards = left.records()->session().snapshot();
        } // the screen is left
        AnalysisController back;
        QSignalSpy reopened(&back, &AnalysisController::reopened);
        back.resume();
        QCOMPARE(back.records()->session().snapshot(), cards);
        QCOMPARE(back.sentence(), u"tat tvam asi"_s);
        QVERIFY(back.hyf());
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(reopened[0][0].toString(), u"tat tvam asi"_s);
        // A screen opened without resuming starts empty.
        QCOMPARE(AnalysisController().records()->count(), 0);
    }

    void cardChangesUndo_data()
    {
        QTest::addColumn<int>("attribute"); // -1: clear the explanation
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("label");
        // The part of speech resets the fields that follow from it.
        QTest::newRow("part of speech") << 0 << 2 << u"已更改 “tvam” 的词性"_s;
        QTest::newRow("number") << 2 << 2 << u"已更改 “tvam” 的数"_s;
        QTest::newRow("explanation cleared") << -1 << 0 << u"已清除 “tvam” 的释义"_s;
    }

    void cardChangesUndo()
    {
        QFETCH(int, attribute);
        QFETCH(int, option);
        QFETCH(QString, label);
        AnalysisController c;
        c.setSentenceText(u"tat tvam asi"_s);
        QVERIFY(c.analyse());
        const QString id = c.records()->session().todos()[1].id;
        c.editExplanation(id, u"你"_s);
        // Not the fresh card's values (the lists open with a blank entry,
        // then the defaults).
        c.chooseAttribute(id, 1, 2); // a gender
        c.chooseAttribute(id, 3, 2); // a case
        QCOMPARE(c.undoText(), u"已更改 “tvam” 的格"_s);
        const AnalysisSession::Snapshot before = c.records()->session().snapshot();

        if (attribute < 0)
            c.clearExplanation(id);
        else
            c.chooseAttribute(id, attribute, option);
        QVERIFY(c.records()->session().snapshot() != before);
        QCOMPARE(c.undoText(), label);
        c.undo();
        QCOMPARE(c.records()->session().snapshot(), before);
        QCOMPARE(c.undoText(), u"已更改 “tvam” 的格"_s);

        // A choice that changes nothing leaves nothing to undo.
        c.chooseAttribute(id, 3, 2);
        QCOMPARE(c.undoText(), u"已更改 “tvam” 的格"_s);
        c.undo();
        c.undo();
        QVERIFY(!c.canUndo());
    }

    void listsShowSearchDeleteClear()
    {
        LookupController c;
        for (const QString &w : {u"deva"_s, u"rama"_s, u"pad"_s})
            searchFor(c, w);
        settle();
        UserList list;
        list.setKind(UserList::Kind::History);
        list.reload(); // as the screen does when it opens
        QTRY_COMPARE(rowTitles(list), (QStringList{u"pad"_s, u"rama"_s, u"deva"_s}));
        QVERIFY(list.model()->rows()[0].subtitle.startsWith(u"英文模糊搜索 · 全部词典"_s));
        list.setFilter(u"RA"_s);
        QTRY_COMPARE(rowTitles(list), QStringList{u"rama"_s});
        list.setFilter(QString());
        QTRY_COMPARE(list.model()->rowCount(), 3);
        list.removeAt(1);
        QCOMPARE(rowTitles(list), (QStringList{u"pad"_s, u"deva"_s}));
        settle();
        QCOMPARE(inStore([](QSqlDatabase &db) { return History::list(db); }).size(), 2);
        list.clearAll();
        settle();
        QVERIFY(inStore([](QSqlDatabase &db) { return History::list(db); }).isEmpty());
    }

    void analysesListRenames()
    {
        inStore([](QSqlDatabase &db) {
            SavedAnalysis a;
            a.sentence = u"tat tvam asi"_s;
            a.records = ToDo::todoList(a.sentence);
            a.updated = QDateTime::currentDateTimeUtc();
            return SavedAnalyses::save(db, a);
        });
        UserList list;
        list.setKind(UserList::Kind::Analyses);
        QTRY_COMPARE(rowTitles(list), QStringList{u"tat tvam asi"_s});
        QCOMPARE(list.model()->rows()[0].subtitle, u"3 个单词"_s);
        list.renameAt(0, u"第一课"_s);
        QTRY_COMPARE(rowTitles(list), QStringList{u"第一课"_s});
        QCOMPARE(list.model()->rows()[0].subtitle, u"tat tvam asi · 3 个单词"_s);
    }

    void exportAndImportThroughTheList()
    {
        LookupController c;
        searchFor(c, u"deva"_s);
        QTRY_COMPARE(c.results()->rowCount(), 5);
        c.toggleFavourite(0);
        c.toggleFavourite(1);
        settle();
        QTemporaryDir out;
        UserList list;
        QSignalSpy finished(&list, &UserList::finished);
        list.exportTo(QUrl::fromLocalFile(out.filePath(u"all.json"_s)),
                      UserList::ExportFormat::Json);
        QTRY_COMPARE(finished.size(), 1); // a quick answer may come before any wait
        QCOMPARE(finished[0][0].toBool(), true);
        QVERIFY(finished[0][1].toString().startsWith(u"已导出 3 条记录"_s));
        list.exportTo(QUrl::fromLocalFile(out.filePath(u"cards.tsv"_s)),
                      UserList::ExportFormat::FlashCards);
        QTRY_COMPARE(finished.size(), 2);
        QFile tsv(out.filePath(u"cards.tsv"_s));
        QVERIFY(tsv.open(QIODevice::ReadOnly));
        QCOMPARE(tsv.readAll().count('\n'), 4 + 2); // Anki's header, one line per favourite

        const QByteArray before =
            inStore([](QSqlDatabase &db) { return UserExport::toJson(UserExport::read(db)); });
        openFreshStore();
        list.importFrom(QUrl::fromLocalFile(out.filePath(u"all.json"_s)));
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(finished.last()[0].toBool(), true);
        QCOMPARE(finished.last()[1].toString(), u"已导入：1 条历史，2 条收藏，0 个分析"_s);
        QCOMPARE(inStore([](QSqlDatabase &db) { return UserExport::toJson(UserExport::read(db)); }),
                 before);

        // A malformed file: refused with its line, nothing changed.
        QFile bad(out.filePath(u"bad.json"_s));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\n\"format\": \"suvarkin-user-data\",\n\"version\": 1,\n\"history\": [1,]\n}");
        bad.close();
        list.importFrom(QUrl::fromLocalFile(bad.fileName()));
        QTRY_COMPARE(finished.size(), 4);
        QCOMPARE(finished.last()[0].toBool(), false);
        QVERIFY2(finished.last()[1].toString().contains(u"第 4 行"_s),
                 qPrintable(finished.last()[1].toString()));
        QCOMPARE(inStore([](QSqlDatabase &db) { return UserExport::toJson(UserExport::read(db)); }),
                 before);
    }

    // A store from a newer version is not called damaged: the toast says
    // where it went and why.
    void newerStoreIsNotCalledDamaged()
    {
        UserData::install(nullptr);
        const QString path = UserStore::defaultPath(user.path());
        {
            UserStore store(path);
            store.open();
            QSqlQuery(store.db()).exec(u"PRAGMA user_version = 99"_s);
        }
        UserData::install(std::make_unique<UserData>(DataLayer::instance()->worker(), path));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the user store was unusable"_s));
        const QString notice = UserHub::instance()->openStore();
        QVERIFY2(notice.contains(u"来自更新版本的 Suvarkin"_s), qPrintable(notice));
        QVERIFY2(!notice.contains(u"损坏"_s), qPrintable(notice));
        QVERIFY2(notice.contains(QDir::toNativeSeparators(path + u".damaged-"_s)),
                 qPrintable(notice));
        openFreshStore();
    }

    void textGoesToAFile()
    {
        QTemporaryDir out;
        QObject context;
        bool ok = false;
        QString message;
        saveTextFile(&context, QUrl::fromLocalFile(out.filePath(u"analysis"_s)),
                     u"❁ rāmaḥ :〔 rāma 罗摩 〕\n"_s, [&](bool good, const QString &m) {
                         ok = good;
                         message = m;
                     });
        QTRY_VERIFY(!message.isEmpty());
        QVERIFY(ok);
        QFile f(out.filePath(u"analysis.txt"_s)); // no extension: .txt
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), u"❁ rāmaḥ :〔 rāma 罗摩 〕\n"_s);
        QCOMPARE(textFilePath(QUrl::fromLocalFile(u"/x/notes.md"_s)), u"/x/notes.md"_s);

        message.clear();
        saveTextFile(&context, QUrl::fromLocalFile(out.filePath(u"missing/dir/a.md"_s)), u"x"_s,
                     [&](bool good, const QString &m) {
                         ok = good;
                         message = m;
                     });
        QTRY_VERIFY(!message.isEmpty());
        QVERIFY(!ok);
        QVERIFY(message.startsWith(u"保存失败"_s));
    }

    void windowComesBackWhereItWas_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("placed");
        const QRect centred(240, 192, 800, 640); // on 1280 × 1024
        QTest::newRow("none kept") << QRect() << centred;
        QTest::newRow("kept") << QRect(10, 20, 1000, 700) << QRect(10, 20, 1000, 700);
        QTest::newRow("below the minimum") << QRect(10, 20, 700, 500) << centred;
        QTest::newRow("on a screen now gone") << QRect(3000, 20, 900, 700) << centred;
        QTest::newRow("mostly on the second screen")
            << QRect(1500, 100, 900, 700) << QRect(1500, 100, 900, 700);
    }

    void windowComesBackWhereItWas()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, placed);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
        QCOMPARE(windowPlacement(saved, QSize(800, 640), screens, screens[0]), placed);
        UserHub::instance()->setWindowGeometry(saved);
        QCOMPARE(UserHub::instance()->windowGeometry(), saved);
    }

    // Closing hides the window before the program quits: the geometry is
    // taken while it is still up.
    void windowGeometryIsKeptAsItCloses()
    {
        QQuickWindow window;
        QList<QRect> kept;
        keepWindowGeometry(&window, [&kept](const QRect &g) { kept << g; });
        window.setGeometry(30, 40, 1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect shown = window.geometry();
        window.close();
        QCOMPARE(kept, QList<QRect>{shown});
    }
};

QTEST_MAIN(TestUserFlows)
#include "tst_user_flows.moc"
