// What the user store keeps: search history, favourites, saved analyses,
// settings, and the JSON and tab-separated exports with the import that
// merges them back.
#include "data/data_error.h"
#include "dictionaries/dictionary_registry.h"
#include "text/transliteration.h"
#include "user/favourites.h"
#include "user/flash_cards.h"
#include "user/history.h"
#include "user/saved_analyses.h"
#include "user/user_export.h"
#include "user/user_settings.h"
#include "user/user_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets std::optional<ScriptCode> serve as the type of a test data column and be read back by
// QFETCH. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<ScriptCode>)

namespace {

// A fixed base time for the entries, in UTC so that results do not depend on the local zone.
// Because of the 678 milliseconds, a round trip that cut times to whole seconds would fail the
// comparisons.
const QDateTime t0 = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);

// Builds an entry that has no row yet, hence the id 0. The time is given as minutes after t0, so
// the tests set the order of the history by this number and not by the clock.
HistoryEntry search(const QString &text, int minutes, bool iast = false, const QString &dict = {})
{
    return {0, text, iast, dict, t0.addSecs(60 * minutes)};
}

QStringList texts(const HistoryList &list)
{
    QStringList out;
    for (const HistoryEntry &e : list)
        out << e.text;
    return out;
}

Favourite favourite(const QString &dict, const QString &name, int minutes,
                    const QString &plain = u"text"_s)
{
    return {0, dict, name, name + u"-nick"_s, plain, t0.addSecs(60 * minutes)};
}

// An analysis whose every record field holds a value of its own.
SavedAnalysis fullAnalysis(const QString &sentence, int minutes)
{
    SavedAnalysis a;
    a.sentence = sentence;
    a.title = QString();
    a.isHyf = true;
    a.docScript = ScriptCode::Both;
    a.updated = t0.addSecs(60 * minutes);
    const QStringList words = sentence.split(u' ');
    // One record and one field set per space-separated word, appended together so that records[i]
    // and fields[i] describe the same word. The index goes into several values, so swapped rows
    // are noticed as well.
    for (qsizetype i = 0; i < words.size(); ++i) {
        ToDo r(words[i]);
        r.word = words[i] + u"-lemma"_s;
        r.ciXing = u"第%1类动词"_s.arg(i);
        r.ciSex = u"中"_s;
        r.ciNum = u"双"_s;
        r.ciGe = u"七"_s;
        r.yutai = u"被"_s;
        r.shitai = u"命"_s;
        r.renchen = u"二"_s;
        r.desc = u"<b>desc</b> %1\n\tline"_s.arg(i);
        r.selectedDesc = u"kept %1 "_s.arg(i);
        // The card fields are first filled from the record, so the record has to be complete by
        // now. Lookup and explanation are then overwritten with texts of their own; otherwise a
        // store that rebuilt the fields from the record instead of saving them might still pass.
        WordCardFields f(r);
        f.lookup = u"looked up %1"_s.arg(i);
        f.explanation = u"shown %1"_s.arg(i);
        a.records << r;
        a.fields << f;
    }
    return a;
}

// Takes the list by value and clears the ids in that copy. The store hands out ids of its own on
// import, so equal content may come back under other ids.
template <typename T> QList<T> withoutIds(QList<T> list)
{
    for (T &item : list)
        item.id = 0;
    return list;
}

} // namespace

class TestUserRecords : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The store is declared after the directory that holds its file and before db, the handle
    // copied from it. Members are destroyed in reverse order, so the handle goes first, then the
    // store, then the directory.
    std::unique_ptr<UserStore> store;
    QSqlDatabase db;

    void freshStore()
    {
        // The handle is given up before the store behind it, since Qt warns when a connection is
        // removed while a QSqlDatabase copy still refers to it.
        db = QSqlDatabase();
        store.reset();
        QFile::remove(dir.filePath(u"user.sqlite"_s));
        // SQLite keeps a write-ahead log and its shared-memory index beside the database. Left
        // behind, they would not belong to the new file, so they are deleted with the old one.
        QFile::remove(dir.filePath(u"user.sqlite-wal"_s));
        QFile::remove(dir.filePath(u"user.sqlite-shm"_s));
        store = std::make_unique<UserStore>(dir.filePath(u"user.sqlite"_s));
        store->open();
        db = store->db();
    }

private Q_SLOTS:
    // Qt Test calls init() before each test function and, in a data-driven one, before each row,
    // so no row sees what another has stored.
    void init() { freshStore(); }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        store.reset();
    }

    // A search is the same as an earlier one only if text, mode and dictionary all agree. deva is
    // thus kept three times, while the second agni replaces the first; seven calls leave five
    // rows.
    void historyNewestFirstRepeatsMoveUp()
    {
        History::add(db, search(u"deva"_s, 1));
        History::add(db, search(u"agni"_s, 2));
        History::add(db, search(u"deva"_s, 3, true));            // another mode: its own row
        History::add(db, search(u"deva"_s, 4, false, u"tnv"_s)); // another dictionary too
        History::add(db, search(u"soma"_s, 5));
        History::add(db, search(u"agni"_s, 6)); // repeated: moves to the top
        History::add(db, search(QString(), 7)); // an empty search is not kept
        const HistoryList list = History::list(db);
        QCOMPARE(texts(list), (QStringList{u"agni"_s, u"soma"_s, u"deva"_s, u"deva"_s, u"deva"_s}));
        // By time the list is agni at 6, soma at 5, then deva at 4 with the dictionary, at 3 in
        // IAST mode and at 1. The three deva look alike in texts(), so positions 2 and 3 are
        // checked by field.
        QCOMPARE(list[0].time, t0.addSecs(6 * 60));
        QCOMPARE(list[2].dict, u"tnv"_s);
        QCOMPARE(list[3].iast, true);
        QCOMPARE(texts(History::list(db, {}, 2)), (QStringList{u"agni"_s, u"soma"_s}));
    }

    void historyKeepsTheLastThousand()
    {
        // The loop adds w0 to w1004 for a bound of 1000. The five oldest, w0 to w4, have to go,
        // which leaves w1004 first and w5 last.
        for (int i = 0; i < History::kMaxHistory + 5; ++i)
            History::add(db, search(u"w%1"_s.arg(i), i));
        const HistoryList list = History::list(db);
        QCOMPARE(list.size(), History::kMaxHistory);
        QCOMPARE(list.constFirst().text, u"w%1"_s.arg(History::kMaxHistory + 4));
        QCOMPARE(list.constLast().text, u"w5"_s);
    }

    void historyFilterRemoveClear()
    {
        History::add(db, search(u"Ātmā"_s, 1));
        History::add(db, search(u"ātman"_s, 2));
        History::add(db, search(u"deva"_s, 3));
        // The filter ignores case outside ASCII too: Ā in the filter finds both Ā and ā. The order
        // stays newest first.
        QCOMPARE(texts(History::list(db, u"ĀTM"_s)), (QStringList{u"ātman"_s, u"Ātmā"_s}));
        History::remove(db, History::list(db, u"deva"_s).constFirst().id);
        QCOMPARE(texts(History::list(db)), (QStringList{u"ātman"_s, u"Ātmā"_s}));
        History::clear(db);
        QVERIFY(History::list(db).isEmpty());
    }

    // Dictionary and headword together identify a favourite. Adding such a pair again changes
    // neither its text nor its time, unlike a repeated search, which moves up.
    void favouritesByDictionaryAndHeadword()
    {
        Favourites::add(db, favourite(u"tnv"_s, u"deva"_s, 1));
        Favourites::add(db, favourite(u"Orvel"_s, u"deva"_s, 2, u"a god, Gott"_s));
        Favourites::add(db, favourite(u"tnv"_s, u"deva"_s, 3, u"changed"_s)); // already starred
        const FavouriteList list = Favourites::list(db);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].dict, u"Orvel"_s);     // newest first
        QCOMPARE(list[1].time, t0.addSecs(60)); // the first star stays
        QCOMPARE(list[1].plain, u"text"_s);
        QCOMPARE(Favourites::keys(db).size(), 2);
        QVERIFY(Favourites::keys(db).contains(Favourites::key(u"Orvel"_s, u"deva"_s)));
        QCOMPARE(Favourites::list(db, u"GOTT"_s).size(), 1);
        Favourites::remove(db, u"tnv"_s, u"deva"_s);
        QCOMPARE(Favourites::keys(db), QStringList{Favourites::key(u"Orvel"_s, u"deva"_s)});
    }

    void favouriteOfAnEntryIsPlainText()
    {
        const Dict entry{u"deva"_s, u"devá"_s, u"<p>god <b>&amp;</b> <i>divine</i></p>"_s,
                         u"Orvel"_s};
        // fromEntry takes the second field of the entry as name and the first as nick, so the
        // accented devá is what gets starred and the plain deva goes into nick.
        const Favourite f = Favourites::fromEntry(entry, t0);
        QCOMPARE(f.dict, u"Orvel"_s);
        QCOMPARE(f.name, u"devá"_s);
        QCOMPARE(f.nick, u"deva"_s);
        QVERIFY2(!f.plain.contains(u'<'), qPrintable(f.plain));
        QVERIFY(f.plain.contains(u"divine"_s));
    }

    void analysisRoundTripsEveryField()
    {
        const SavedAnalysis a = fullAnalysis(u"yatra ratnatrayastatra mokṣaḥ"_s, 1);
        const qint64 id = SavedAnalyses::save(db, a);
        QVERIFY(id > 0);
        // save() returns the row id and leaves its const argument alone, so the id has to be put
        // into the expectation by hand. load() with the next id, which has no row, gives nullopt
        // instead of an error.
        SavedAnalysis expected = a;
        expected.id = id;
        QCOMPARE(SavedAnalyses::load(db, id), std::optional(expected));
        QCOMPARE(SavedAnalyses::load(db, id + 1), std::nullopt);
    }

    void oneAnalysisPerSentence()
    {
        SavedAnalysis a = fullAnalysis(u"tat tvam asi"_s, 1);
        const qint64 id = SavedAnalyses::save(db, a);
        // The title is stored trimmed. a itself still has the empty title, so the save below also
        // shows that an empty one does not wipe a title given by rename().
        SavedAnalyses::rename(db, id, u"  my title "_s);
        a.updated = t0.addSecs(600);
        // One entry is taken from both lists to keep them parallel. Three words become two, which
        // the summary has to report after the second save.
        a.records.removeLast();
        a.fields.removeLast();
        QCOMPARE(SavedAnalyses::save(db, a), id); // same sentence, no id: the same row
        QList<AnalysisSummary> list = SavedAnalyses::list(db);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].title, u"my title"_s); // the title stays
        QCOMPARE(list[0].words, 2);

        // With its id an analysis may take another sentence; an older
        // analysis of that sentence gives way.
        const qint64 other = SavedAnalyses::save(db, fullAnalysis(u"aham asmi"_s, 2));
        // load() brings the id along, which makes the next save an update of that row instead of a
        // match by sentence. The dereference is valid because id was saved above.
        SavedAnalysis moved = *SavedAnalyses::load(db, id);
        moved.sentence = u"aham asmi"_s;
        QCOMPARE(SavedAnalyses::save(db, moved), id);
        QCOMPARE(SavedAnalyses::load(db, other), std::nullopt);
        QCOMPARE(SavedAnalyses::findBySentence(db, u"aham asmi"_s), id);
    }

    void analysisListRenameDelete()
    {
        const qint64 a = SavedAnalyses::save(db, fullAnalysis(u"one two"_s, 1));
        const qint64 b = SavedAnalyses::save(db, fullAnalysis(u"three"_s, 2));
        QList<AnalysisSummary> list = SavedAnalyses::list(db);
        QCOMPARE(list.size(), 2);
        // No title was given, so the summary shows the sentence in its place as well. b comes
        // first as the later of the two, at two minutes or 120 seconds after t0.
        QCOMPARE(list[0], (AnalysisSummary{b, u"three"_s, u"three"_s, 1, t0.addSecs(120)}));
        SavedAnalyses::rename(db, a, u"第一课"_s);
        QCOMPARE(SavedAnalyses::list(db, u"第一"_s).constFirst().title, u"第一课"_s);
        QCOMPARE(SavedAnalyses::list(db, u"TWO"_s).constFirst().id, a); // by sentence too
        SavedAnalyses::rename(db, a, u"  "_s); // blank: back to the sentence
        QCOMPARE(SavedAnalyses::list(db, u"one"_s).constFirst().title, u"one two"_s);
        SavedAnalyses::remove(db, b);
        QCOMPARE(SavedAnalyses::list(db).size(), 1);
    }

    void settingsKeepTheLastValue()
    {
        UserSettings::write(db, u"window/width"_s, u"900"_s);
        UserSettings::write(db, u"window/width"_s, u"1024"_s);
        UserSettings::write(db, u"lookup/dict"_s, u"Dhātu-pāṭha"_s);
        const QHash<QString, QString> all = UserSettings::readAll(db);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.value(u"window/width"_s), u"1024"_s);
        QCOMPARE(all.value(u"lookup/dict"_s), u"Dhātu-pāṭha"_s);
    }

    // Export files keep the document script by its code; those of earlier
    // versions hold its label, read on import.
    void documentScriptInExports_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<std::optional<ScriptCode>>("script");
        QTest::newRow("code i") << u"i"_s << std::optional(ScriptCode::Latin);
        QTest::newRow("code d") << u"d"_s << std::optional(ScriptCode::Devanagari);
        QTest::newRow("code a") << u"a"_s << std::optional(ScriptCode::Both);
        QTest::newRow("none") << QString() << std::optional<ScriptCode>();
        QTest::newRow("label 拉丁(IAST)") << u"拉丁(IAST)"_s << std::optional(ScriptCode::Latin);
        QTest::newRow("label 天城") << u"天城"_s << std::optional(ScriptCode::Devanagari);
        QTest::newRow("label 拉丁&天城") << u"拉丁&天城"_s << std::optional(ScriptCode::Both);
        QTest::newRow("label 生成文档") << u"生成文档"_s << std::optional<ScriptCode>();
        QTest::newRow("unknown text") << u"Devanagari"_s << std::optional<ScriptCode>();
    }
    void documentScriptInExports()
    {
        QFETCH(QString, written);
        QFETCH(std::optional<ScriptCode>, script);
        // Starts from a valid object and overwrites this one key, so whatever the import makes of
        // it is due to the script value alone.
        QJsonObject object = SavedAnalyses::toJson(fullAnalysis(u"rāmaḥ gacchati"_s, 1));
        object.insert(u"docScript"_s, written);
        QString error;
        const std::optional<SavedAnalysis> read = SavedAnalyses::fromJson(object, &error);
        QVERIFY2(read, qPrintable(error));
        QVERIFY(read->docScript == script);
        // Written back by its code.
        QCOMPARE(SavedAnalyses::toJson(*read).value(u"docScript"_s).toString(),
                 script ? scriptCodeText(*script) : QString());
    }

    void jsonExportReimportsUnchanged()
    {
        History::add(db, search(u"deva"_s, 1, true, u"tnv"_s));
        History::add(db, search(u"\"quoted\"\ttab"_s, 1)); // same time: order by insertion
        Favourites::add(db, favourite(u"Orvel"_s, u"ātman"_s, 2, u"line one\nline two"_s));
        Favourites::add(db, favourite(u"tnv"_s, u"deva"_s, 3));
        SavedAnalyses::save(db, fullAnalysis(u"tat tvam asi"_s, 4));
        const UserExport::Contents before = UserExport::read(db);
        const QByteArray json = UserExport::toJson(before);

        freshStore();
        auto outcome = UserExport::importJson(db, json);
        QVERIFY(std::holds_alternative<UserExport::MergeCounts>(outcome));
        const UserExport::MergeCounts counts = std::get<UserExport::MergeCounts>(outcome);
        QCOMPARE(counts.history, 2);
        QCOMPARE(counts.favourites, 2);
        QCOMPARE(counts.analyses, 1);
        const UserExport::Contents after = UserExport::read(db);
        QCOMPARE(withoutIds(after.history), withoutIds(before.history));
        QCOMPARE(withoutIds(after.favourites), withoutIds(before.favourites));
        QCOMPARE(withoutIds(after.analyses), withoutIds(before.analyses));
        // Comparing the bytes also covers the order of the elements, including the two searches
        // with equal times, which give no order by themselves.
        QCOMPARE(UserExport::toJson(after), json);

        // Importing again adds nothing.
        outcome = UserExport::importJson(db, json);
        const UserExport::MergeCounts again = std::get<UserExport::MergeCounts>(outcome);
        QCOMPARE(again.history + again.favourites + again.analyses, 0);
        QCOMPARE(UserExport::toJson(UserExport::read(db)), json);
    }

    // The imported dictionaries are named in the export, nothing more: their
    // files are not in it, so an import passes the list over.
    void exportListsImportedDictionariesByName()
    {
        // With no dictionary registered, the key is left out rather than written as an empty list.
        QVERIFY(!UserExport::toJson(UserExport::read(db)).contains("dictionaries"));
        UserDictionaries::RegisteredDictionary d;
        d.name = u"Lanman"_s;
        d.format = u"StarDict"_s;
        d.entries = 1234;
        d.imported = t0;
        d.description = u"a reader's glossary"_s;
        d.copyright = u"public domain"_s;
        d.fileName = u"lanman.sqlite"_s;
        d.bytes = 99;
        UserDictionaries::addDictionary(db, d);
        d.name = u"Apte"_s;
        d.format = u"dictd"_s;
        d.entries = 7;
        d.fileName = u"apte.sqlite"_s;
        UserDictionaries::addDictionary(db, d);
        History::add(db, search(u"deva"_s, 1));

        const QByteArray json = UserExport::toJson(UserExport::read(db));
        const QJsonArray listed = QJsonDocument::fromJson(json)[u"dictionaries"_s].toArray();
        QCOMPARE(
            listed,
            (QJsonArray{
                QJsonObject{
                    {u"name"_s, u"Lanman"_s}, {u"format"_s, u"StarDict"_s}, {u"entries"_s, 1234}},
                QJsonObject{{u"name"_s, u"Apte"_s}, {u"format"_s, u"dictd"_s}, {u"entries"_s, 7}},
            }));

        freshStore();
        const auto outcome = UserExport::importJson(db, json);
        QVERIFY(std::holds_alternative<UserExport::MergeCounts>(outcome));
        QCOMPARE(std::get<UserExport::MergeCounts>(outcome).history, 1);
        QVERIFY(UserDictionaries::listDictionaries(db).isEmpty());
    }

    void importMergesWithoutDuplicates()
    {
        History::add(db, search(u"deva"_s, 10));
        Favourites::add(db, favourite(u"tnv"_s, u"deva"_s, 10, u"mine"_s));
        const qint64 mine = SavedAnalyses::save(db, fullAnalysis(u"tat tvam asi"_s, 10));
        SavedAnalyses::rename(db, mine, u"my copy"_s);

        UserExport::Contents incoming;
        incoming.history = {search(u"deva"_s, 20), search(u"agni"_s, 5)};
        incoming.favourites = {favourite(u"tnv"_s, u"deva"_s, 20, u"theirs"_s),
                               favourite(u"Orvel"_s, u"soma"_s, 1)};
        // The analysis of the same sentence is from minute 1 and loses to the stored one from
        // minute 10, title included. The other sentence is new, so one of the two incoming
        // analyses counts.
        SavedAnalysis older = fullAnalysis(u"tat tvam asi"_s, 1);
        older.title = u"theirs"_s;
        SavedAnalysis newer = fullAnalysis(u"aham asmi"_s, 30);
        incoming.analyses = {newer, older};
        const auto counts = std::get<UserExport::MergeCounts>(
            UserExport::importJson(db, UserExport::toJson(incoming)));
        QCOMPARE(counts.history, 2); // deva took the later time, agni is new
        QCOMPARE(counts.favourites, 1);
        QCOMPARE(counts.analyses, 1);

        QCOMPARE(texts(History::list(db)), (QStringList{u"deva"_s, u"agni"_s}));
        QCOMPARE(History::list(db)[0].time, t0.addSecs(20 * 60));
        const FavouriteList favs = Favourites::list(db);
        QCOMPARE(favs.size(), 2);
        QCOMPARE(favs[0].plain, u"mine"_s); // the one already starred stays
        QCOMPARE(SavedAnalyses::list(db, u"tat"_s).constFirst().title, u"my copy"_s); // newer kept
        QCOMPARE(SavedAnalyses::list(db).size(), 2);
    }

    void flashCardsAreAnkiReady()
    {
        // The text begins with the headword and contains line breaks, a tab and a CR LF. Left in,
        // they would split the card into further lines or columns of the tab-separated file.
        Favourites::add(db,
                        favourite(u"tnv"_s, u"deva"_s, 1, u"deva 阳 天神，神\n\t天人\r\n▲ 形"_s));
        Favourites::add(db, favourite(u"Orvel"_s, u"ātman"_s, 2, u"self"_s));
        const QByteArray tsv = FlashCards::toTsv(Favourites::list(db));
        const QList<QByteArray> lines = tsv.split('\n');
        // Anki reads the separator, plain text and the columns from the
        // header, and the third column as the card's tags.
        QCOMPARE(lines.mid(0, 4),
                 (QList<QByteArray>{"#separator:tab", "#html:false", "#columns:正面\t背面\t标签",
                                    "#tags column:3"}));
        // Four header lines, two cards and the empty piece that split() returns after the final
        // line feed make seven.
        QCOMPARE(lines.size(), 7); // one line per favourite
        QCOMPARE(lines[6], QByteArray());
        const QString atman = toDevanagari(u"ātman"_s).trimmed();
        QCOMPARE(QString::fromUtf8(lines[4]), u"ātman ("_s + atman + u")\tself\tsuvarkin::Orvel"_s);
        const QString deva = toDevanagari(u"deva"_s).trimmed();
        QCOMPARE(QString::fromUtf8(lines[5]),
                 u"deva ("_s + deva + u")\t阳 天神，神 天人 ▲ 形\tsuvarkin::tnv"_s);
    }

    void flashCardBackDropsTheHeadword_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("back");
        const QString deva = toDevanagari(u"deva"_s).trimmed();
        QTest::newRow("iast") << u"deva"_s << u"deva 阳 天神"_s << u"阳 天神"_s;
        QTest::newRow("both scripts")
            << u"deva"_s << deva + u"deva mf(ī)n. heavenly"_s << u"mf(ī)n. heavenly"_s;
        QTest::newRow("capital") << u"rāma"_s << u"Rāma: a prince"_s << u"a prince"_s;
        // The headword must end at a word boundary: deva is only the beginning of devatā, so
        // nothing is cut.
        QTest::newRow("longer word kept") << u"deva"_s << u"devatā 阴 神"_s << u"devatā 阴 神"_s;
        QTest::newRow("no headword") << u"deva"_s << u"a god"_s << u"a god"_s;
        // Cutting here would leave the back empty, so the text is kept.
        QTest::newRow("only the headword") << u"deva"_s << u"deva"_s << u"deva"_s;
    }

    void flashCardBackDropsTheHeadword()
    {
        QFETCH(QString, name);
        QFETCH(QString, plain);
        QFETCH(QString, back);
        QCOMPARE(FlashCards::back(favourite(u"tnv"_s, name, 1, plain)), back);
    }

    void flashCardsImportBack()
    {
        // The dictionary name travels inside the tag after suvarkin::, so one with a hyphen and
        // non-ASCII letters has to come through it unchanged.
        Favourites::add(db, favourite(u"Dhātu-pāṭha"_s, u"bhū"_s, 1, u"bhū 存在"_s));
        Favourites::add(db, favourite(u"Orvel"_s, u"ātman"_s, 2, u"self"_s));
        const QByteArray tsv = FlashCards::toTsv(Favourites::list(db));
        QVERIFY(FlashCards::isTsv(tsv));
        QVERIFY(!FlashCards::isTsv(UserExport::toJson({})));
        const auto parsed = FlashCards::parse(tsv, t0);
        const FavouriteList cards = std::get<FavouriteList>(parsed);
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].dict, u"Orvel"_s);
        QCOMPARE(cards[0].name, u"ātman"_s);
        // The cards have no column for the nick, so ātman-nick is lost and parse() makes a new one
        // from the name without its diacritics.
        QCOMPARE(cards[0].nick, u"atman"_s);
        QCOMPARE(cards[0].plain, u"self"_s);
        QCOMPARE(cards[1].dict, u"Dhātu-pāṭha"_s);
        QCOMPARE(cards[1].name, u"bhū"_s);
        // The back was exported without the headword, so the text comes back as 存在 and not as the
        // original bhū 存在.
        QCOMPARE(cards[1].plain, u"存在"_s);

        // Into an empty store they are the same favourites again.
        Favourites::clear(db);
        UserExport::Contents contents;
        contents.favourites = cards;
        QCOMPARE(UserExport::merge(db, contents).favourites, 2);
        const FavouriteList back = Favourites::list(db);
        QCOMPARE(back.size(), 2);
        // The cards hold no times, so parse() is given one; their order still has to survive the
        // merge.
        QCOMPARE((QStringList{back[0].name, back[1].name}), (QStringList{u"ātman"_s, u"bhū"_s}));
    }

    void malformedFlashCardsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("tsv");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "#separator:tab\n#html:false\n";
        QTest::newRow("one field") << head + "deva (देव)\n" << 3 << u"制表符"_s;
        QTest::newRow("no tag") << head + "x\ty\tsuvarkin::tnv\ndeva\tgod\n" << 4 << u"标签"_s;
        QTest::newRow("empty front") << QByteArray(" \tgod\tsuvarkin::tnv\n") << 1 << u"正面"_s;
    }

    void malformedFlashCardsAreRefused()
    {
        QFETCH(QByteArray, tsv);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const auto parsed = FlashCards::parse(tsv, t0);
        const auto *error = std::get_if<UserExport::ImportError>(&parsed);
        QVERIFY(error);
        QCOMPARE(error->line, line);
        QVERIFY2(error->reason.contains(reason), qPrintable(error->reason));
    }

    void malformedImportIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "{\n \"format\": \"suvarkin-user-data\",\n \"version\": 1,\n";
        QTest::newRow("syntax") << head + " \"history\": [\n  {\"text\": \"a\",}\n ]\n}" << 5
                                << u"不是有效的 JSON"_s;
        QTest::newRow("not ours") << QByteArray("{\"format\": \"other\"}") << 1 << u"format"_s;
        QTest::newRow("a list") << QByteArray("[1, 2]") << 1 << u"没有 JSON 对象"_s;
        QTest::newRow("later version")
            << QByteArray("{\"format\": \"suvarkin-user-data\", \"version\": 2}") << 1
            << u"第 2 版"_s;
        QTest::newRow("history not a list") << head + " \"history\": 3\n}" << 4 << u"history"_s;
        QTest::newRow("dictionaries not a list")
            << head + " \"history\": [],\n \"dictionaries\": {}\n}" << 5
            << u"\"dictionaries\" 不是列表"_s;
        QTest::newRow("bad mode")
            << head + " \"history\": [\n"
                      "  {\"text\": \"a\", \"mode\": \"key\", \"dict\": \"\", \"time\": "
                      "\"2026-01-01T00:00:00.000Z\"},\n"
                      "  {\"text\": \"b\", \"mode\": \"fuzzy\", \"dict\": \"\", \"time\": "
                      "\"2026-01-01T00:00:00.000Z\"}\n ]\n}"
            << 6 << u"history 第 2 项：\"mode\" 既不是"_s;
        QTest::newRow("bad time")
            << head +
                   " \"favourites\": [\n  {\"dict\": \"tnv\", \"name\": \"deva\", \"nick\": \"\", "
                   "\"text\": \"\", \"time\": \"yesterday\"}\n ]\n}"
            << 5 << u"favourites 第 1 项：\"time\" 不是日期时间"_s;
        QTest::newRow("favourite without name")
            << head + " \"favourites\": [\n\n  {\"dict\": \"tnv\", \"time\": \"x\"}]\n}" << 6
            << u"favourites 第 1 项：缺少 \"name\""_s;
        QTest::newRow("record field missing")
            << head + " \"analyses\": [\n  {\"sentence\": \"s\", \"title\": \"\", \"docScript\": "
                      "\"\", \"updated\": \"2026-01-01T00:00:00.000Z\", \"hyf\": false, "
                      "\"records\": [{\"id\": \"x\"}]}\n ]\n}"
            << 5 << u"第 1 条记录：缺少 \"word\""_s;
        QTest::newRow("item not an object")
            << head + " \"history\": [\n  \"deva\"\n ]\n}" << 5 << u"history 第 1 项：不是对象"_s;
        // What Qt's parser lets pass but JSON or the format does not.
        const QByteArray item = "\"mode\": \"key\", \"dict\": \"\", \"time\": "
                                "\"2026-01-01T00:00:00.000Z\"}";
        QTest::newRow("raw control character in a string")
            << head + " \"history\": [\n  {\"text\": \"de\x07va\", " + item + "\n ]\n}" << 5
            << u"未转义的控制字符 U+0007"_s;
        QTest::newRow("raw line break in a string")
            << head + " \"history\": [\n  {\"text\": \"de\nva\", " + item + "\n ]\n}" << 5
            << u"未转义的控制字符 U+000A"_s;
        QTest::newRow("a key twice in an element")
            << head + " \"history\": [\n  {\"text\": \"a\",\n   \"text\": \"b\", " + item +
                   "\n ]\n}"
            << 6 << u"键 \"text\" 出现了两次"_s;
        // The escape stands for i, so the key is version again. Keys are thus compared after
        // decoding, not as they are spelled in the file.
        QTest::newRow("a key twice at the top, escaped")
            << head + " \"vers\\u0069on\": 1\n}" << 4 << u"键 \"version\" 出现了两次"_s;
        QTest::newRow("version as text")
            << QByteArray("{\"format\": \"suvarkin-user-data\", \"version\": \"1\"}") << 1
            << u"\"version\" 应为整数，而不是 \"1\""_s;
        QTest::newRow("version as a fraction")
            << QByteArray("{\"format\": \"suvarkin-user-data\",\n\"version\": 1.0}") << 2
            << u"\"version\" 应为整数，而不是 1.0"_s;
        QTest::newRow("version as a truth value")
            << QByteArray("{\"format\": \"suvarkin-user-data\", \"version\": true}") << 1
            << u"\"version\" 应为整数"_s;
        QTest::newRow("endless nesting")
            << head + " \"analyses\": " + QByteArray(100, '[') + QByteArray(100, ']') + "\n}" << 4
            << u"嵌套超过 64 层"_s;
        QTest::newRow("not UTF-8")
            << head + " \"history\": [\n  {\"text\": \"de\xff\", " + item + "\n ]\n}" << 5
            << u"不是有效的 UTF-8"_s;
        QTest::newRow("text after the object")
            << head + " \"history\": []\n}\n{}" << 6 << u"对象后面还有内容"_s;
    }

    void malformedImportIsRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, line);
        QFETCH(QString, reason);
        History::add(db, search(u"kept"_s, 1));
        const QByteArray before = UserExport::toJson(UserExport::read(db));
        const auto outcome = UserExport::importJson(db, json);
        QVERIFY(std::holds_alternative<UserExport::ImportError>(outcome));
        const UserExport::ImportError error = std::get<UserExport::ImportError>(outcome);
        QCOMPARE(error.line, line);
        QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
        QVERIFY(error.message().startsWith(u"第 %1 行："_s.arg(line)));
        // Some rows have a valid element ahead of the bad one, as in the bad mode row, so a valid
        // element must not stay in the store when a later one fails.
        QCOMPARE(UserExport::toJson(UserExport::read(db)), before); // nothing changed
    }

    // Escaped control and bidirectional characters are valid JSON but have
    // no place in a search or a headword: they are cleaned from what is kept
    // (an entry's text and an analysis keep their line breaks).
    void importCleansStrings()
    {
        // The C++ literal doubles the backslashes, so the escapes reach the JSON parser as text.
        // The first search loses U+0000, U+0007 and U+202E and becomes deva; the second has only
        // such characters and ends up empty.
        const QByteArray json =
            "{\"format\": \"suvarkin-user-data\", \"version\": 1,\n"
            " \"history\": [{\"text\": \"de\\u0000va\\u0007\\u202e\", \"mode\": \"key\", "
            "\"dict\": \"\", \"time\": \"2026-01-01T00:00:00.000Z\"},\n"
            " {\"text\": \"\\u202e\\u0001\", \"mode\": \"key\", \"dict\": \"\", "
            "\"time\": \"2026-01-01T00:00:00.000Z\"}],\n"
            " \"favourites\": [{\"dict\": \"tnv\", \"name\": \"\\u202ed\\u0007eva\", "
            "\"nick\": \"deva\", \"text\": \"god\\n\\u2066divine\\u0000\", \"time\": "
            "\"2026-01-01T00:00:00.000Z\"}]}";
        const auto outcome = UserExport::importJson(db, json);
        QVERIFY(std::holds_alternative<UserExport::MergeCounts>(outcome));
        QCOMPARE(std::get<UserExport::MergeCounts>(outcome).history,
                 1); // the empty one is not kept
        QCOMPARE(texts(History::list(db)), QStringList{u"deva"_s});
        const FavouriteList favs = Favourites::list(db);
        QCOMPARE(favs.size(), 1);
        QCOMPARE(favs[0].name, u"deva"_s);
        QCOMPARE(favs[0].plain, u"god\ndivine"_s);
    }

    // The counts are what the store keeps: of a file with more searches than
    // the history holds, the older ones are dropped and counted as such.
    void importCountsWhatIsKept_data()
    {
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("newerInStore");
        QTest::addColumn<int>("imported");
        QTest::addColumn<int>("dropped");
        QTest::newRow("within the bound") << 300 << 0 << 300 << 0;
        QTest::newRow("over the bound") << 1500 << 0 << 1000 << 500;
        // The 600 newer searches leave 1000 - 600 = 400 places, so of the file's 1500 the newest
        // 400 go in and 1500 - 400 = 1100 are dropped.
        QTest::newRow("over it with newer searches kept") << 1500 << 600 << 400 << 1100;
    }
    void importCountsWhatIsKept()
    {
        QFETCH(int, inFile);
        QFETCH(int, newerInStore);
        QFETCH(int, imported);
        QFETCH(int, dropped);
        // Minutes from 100000 on are later than any in the file, where the last is 1499 at most,
        // so these searches keep their places.
        for (int i = 0; i < newerInStore; ++i)
            History::add(db, search(u"mine%1"_s.arg(i), 100000 + i));
        UserExport::Contents incoming;
        for (int i = 0; i < inFile; ++i)
            incoming.history.prepend(search(u"w%1"_s.arg(i), i));
        // w7 is in the file at minute 7 already. This copy must add to neither count, or the
        // numbers would be off by one.
        incoming.history << search(u"w7"_s, 3); // a repeat of the file's own, older
        const auto counts = std::get<UserExport::MergeCounts>(
            UserExport::importJson(db, UserExport::toJson(incoming)));
        QCOMPARE(counts.history, imported);
        QCOMPARE(counts.historyDropped, dropped);
        const HistoryList kept = History::list(db);
        QCOMPARE(kept.size(), std::min(History::kMaxHistory, inFile + newerInStore));
        // The prefix tells the two sources apart: w for the file, mine for the store. The number
        // of file searches really kept must equal the number reported as imported.
        QCOMPARE(int(std::count_if(kept.begin(), kept.end(),
                                   [](const HistoryEntry &e) { return e.text.startsWith(u'w'); })),
                 imported);
        if (dropped > 0)
            QVERIFY2(counts.message().contains(u"另有 %1 条较早的历史未保留"_s.arg(dropped)),
                     qPrintable(counts.message()));
        else
            QCOMPARE(counts.message(), u"已导入：%1 条历史，0 条收藏，0 个分析"_s.arg(imported));
    }

    // An import reads at most 64 MiB: a larger file, or an endless device,
    // is refused with the reason, unread beyond the bound.
    void importFileIsBounded()
    {
        QTemporaryDir dir;
        const QString big = dir.filePath(u"big.json"_s);
        {
            // The block closes the file before it is read. One byte over the limit is the smallest
            // size that has to be refused.
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(UserExport::kMaxImportBytes + 1)); // sparse: no disk taken
        }
        // /dev/zero reports no useful size and never ends, so checking the file size beforehand is
        // not enough: the limit has to hold while reading.
        for (const QString &path : {big, u"/dev/zero"_s}) {
            const auto outcome = UserExport::readImport(path);
            QVERIFY(std::holds_alternative<UserExport::ImportError>(outcome));
            QVERIFY2(std::get<UserExport::ImportError>(outcome).reason.contains(u"超过 64 MiB"_s),
                     qPrintable(std::get<UserExport::ImportError>(outcome).reason));
        }
        const QString small = dir.filePath(u"small.json"_s);
        UserExport::writeFile(small, UserExport::toJson({{search(u"deva"_s, 1)}, {}, {}, {}}));
        const auto outcome = UserExport::readImport(small);
        QVERIFY(std::holds_alternative<UserExport::Contents>(outcome));
        QCOMPARE(std::get<UserExport::Contents>(outcome).history.size(), 1);
    }

    void exportFileIsReplacedWhole()
    {
        QTemporaryDir out;
        const QString path = out.filePath(u"export.json"_s);
        UserExport::writeFile(path, "old");
        UserExport::writeFile(path, "new contents");
        QCOMPARE(UserExport::readFile(path), QByteArray("new contents"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{u"export.json"_s});
        // A directory that does not exist is not created; the write throws DataError, as does
        // reading a file that is not there.
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 UserExport::writeFile(out.filePath(u"no/such/dir/x.json"_s), "x"));
        QVERIFY_THROWS_EXCEPTION(DataError, UserExport::readFile(out.filePath(u"missing"_s)));
    }
};

// Supplies main() with a QCoreApplication and no GUI. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUserRecords)
#include "tst_user_records.moc"
