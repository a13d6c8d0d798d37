// The student's imported dictionaries in every search: exact and IAST
// queries, suggestions, the declined-form, compound and line readers (whose
// key sets must see the imported headwords), the meaning search, the names
// and counts, switching off, and a file gone since its import. The imported
// files are made with the import itself, from a small source in the test.
#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "dictionaries/dictionary_import.h"
#include "dictionaries/imported_queries.h"
#include "fixtures.h"
#include "list_source.h"
#include "lookup/lookup_profile.h"
#include "lookup/lookup_scope.h"
#include "lookup/meaning_index.h"
#include "lookup/sentence_reading.h"
#include "lookup/word_finder.h"
#include "lookup_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using UserDictionaries::BodyFormat;
using UserDictionaries::SourceEntry;

namespace {

SourceEntry plain(const QStringList &headwords, const QString &body)
{
    return SourceEntry{headwords, body, BodyFormat::Plain};
}

// An empty dict takes the names of all entries. The order of the list is kept, so the comparisons
// below check the order of results too.
QStringList names(const DictList &entries, const QString &dict = {})
{
    QStringList out;
    for (const Dict &d : entries) {
        if (dict.isEmpty() || d.dict == dict)
            out << d.name;
    }
    return out;
}

// Runs parallel to names() without a filter: the same index in both lists means the same entry.
QStringList dicts(const DictList &entries)
{
    QStringList out;
    for (const Dict &d : entries)
        out << d.dict;
    return out;
}

// Waits for the queries in list order, not in the order they finish, so the joined list comes out
// the same on every run.
DictList all(const QList<QFuture<DictList>> &queries)
{
    DictList out;
    for (const QFuture<DictList> &q : queries)
        out += Fixtures::await(q);
    return out;
}

} // namespace

// The files and the layer are made once and shared by all tests, while the registered dictionaries
// are global state that init() sets afresh before each test and each data row. A test may
// therefore change that list without restoring it, but must not alter the shared files.
class TestImportedLookup : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after the temporary directory, so it is destroyed first, while the files it works
    // on still exist.
    std::unique_ptr<DataLayer> layer;
    // The full set in registered order, Lanman at 0 and Glossary at 1; tests pick from it by
    // index.
    QList<Dictionaries::Imported> both;
    // Collects what the layer's notice handler receives, over all tests, so a test that counts
    // notices clears it first.
    QStringList notices;

    QString lanman() const { return dir.filePath(u"lanman.sqlite"_s); }
    QString glossary() const { return dir.filePath(u"glossary.sqlite"_s); }

private Q_SLOTS:
    // The built-in dictionaries are written before the layer is made over the same directory. Qt
    // Test runs this before the first init(), so the list that init() registers is filled by then.
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the tests, which could not run without the
        // directory.
        QVERIFY(dir.isValid());
        // QTemporaryDir makes the top directory alone; the files below need this one inside it.
        QDir(dir.path()).mkpath(u"assets"_s);
        Fixtures::writeDictionary(
            dir.filePath(u"assets/esk.o"_s),
            {Fixtures::entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"god"_s),
             Fixtures::entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"<dt><b>m.</b></dt> a hero"_s)});
        Fixtures::writeDictionary(dir.filePath(u"assets/fff.o"_s),
                                  {Fixtures::entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天"_s)});
        layer = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"copies"_s));
        // The lambda holds this, which is sound because the layer belongs to the same object.
        layer->setNoticeHandler([this](const QString &m) { notices << m; });

        // Lanman writes accents on his headwords; the key has none.
        ListSource reader(ListSource::named(u"Lanman"_s),
                          {plain({u"áṃśa"_s}, u"m. portion, share"_s),
                           plain({u"guṇa"_s}, u"m. quality\nthread"_s),
                           plain({u"eva"_s}, u"ind. just so"_s), plain({u"ca"_s}, u"ind. and"_s),
                           plain({u"nagara"_s}, u"n. city"_s)});
        // These headwords are in Latin letters and their scheme is named to the import; the
        // glossary below goes in with the default options.
        UserDictionaries::ImportOptions iast;
        iast.scheme = Scheme::Iast;
        UserDictionaries::importFrom(reader, lanman(), iast);
        // Headwords in Devanagari with alternates, HTML bodies.
        ListSource deva(
            ListSource::named(u"Glossary"_s),
            {SourceEntry{{u"हेतु"_s, u"hetu"_s}, u"<b>hetu</b> m. cause"_s, BodyFormat::Html},
             SourceEntry{{u"गुण"_s}, u"<i>m.</i> virtue"_s, BodyFormat::Html}});
        UserDictionaries::importFrom(deva, glossary());
        // Key, shown name and file. The expected results name these keys, and their order is the
        // order in which imported results are expected.
        both = {{u"user:1"_s, u"Lanman"_s, lanman()}, {u"user:2"_s, u"Glossary"_s, glossary()}};
    }

    void init() { Dictionaries::setImported(both); }
    // The list outlives this object, so it is emptied before the directory with its files is
    // removed.
    void cleanupTestCase() { Dictionaries::setImported({}); }

    // With iast false the text is matched without its diacritics; with iast true it must fit the
    // headword letter by letter. An empty selection means all dictionaries.
    void exactSearchBySelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QStringList>("expectedDicts");
        QTest::addColumn<QStringList>("expectedNames");
        // The plain guna finds the headword in both imported files, one result from each and not
        // merged.
        QTest::newRow("all: built-in first, then imported in order")
            << QString() << u"guna"_s << false << QStringList{u"user:1"_s, u"user:2"_s}
            << QStringList{u"guṇa"_s, u"guṇa"_s};
        // Neither import has deva, so just the built-in results come, tnv before Orvel although
        // the test wrote Orvel first.
        QTest::newRow("all: the built-in ones too")
            << QString() << u"deva"_s << false << QStringList{u"tnv"_s, u"Orvel"_s}
            << QStringList{u"deva"_s, u"deva"_s};
        QTest::newRow("one imported dictionary alone")
            << u"user:2"_s << u"guna"_s << false << QStringList{u"user:2"_s}
            << QStringList{u"guṇa"_s};
        // Both imports hold this word, so an empty result shows that choosing a built-in
        // dictionary leaves them out.
        QTest::newRow("a built-in dictionary alone")
            << u"Orvel"_s << u"guna"_s << false << QStringList() << QStringList();
        // The source headword carries an acute on its first letter. The search key drops it
        // together with the diacritics, and the name shown has lost the acute but kept the rest.
        QTest::newRow("accent off the key") << QString() << u"amsa"_s << false
                                            << QStringList{u"user:1"_s} << QStringList{u"aṃśa"_s};
        QTest::newRow("IAST headword without its accent")
            << QString() << u"aṃśa"_s << true << QStringList{u"user:1"_s} << QStringList{u"aṃśa"_s};
        // The entry's first headword is in Devanagari and the IAST one is its alternate; the
        // result is still a single entry, named in IAST.
        QTest::newRow("IAST alternate of a Devanagari headword")
            << u"user:2"_s << u"hetu"_s << true << QStringList{u"user:2"_s}
            << QStringList{u"hetu"_s};
        // The same text as in the first row, but now its plain n does not match the dotted one of
        // the headword.
        QTest::newRow("IAST is exact")
            << QString() << u"guna"_s << true << QStringList() << QStringList();
    }
    void exactSearchBySelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, text);
        QFETCH(bool, iast);
        QFETCH(QStringList, expectedDicts);
        QFETCH(QStringList, expectedNames);
        const DictList found = all(LookupQueries::homeSearch(*layer, text, iast, selected));
        QCOMPARE(dicts(found), expectedDicts);
        QCOMPARE(names(found), expectedNames);
    }

    void entryTextsAreShownAsGiven()
    {
        const DictList found = all(LookupQueries::homeSearch(*layer, u"guna"_s, false, {}));
        // The size is checked first, as at() on a missing index would abort the run instead of
        // failing the test.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).desc, u"m. quality<br>thread"_s);
        QCOMPARE(found.at(1).desc, u"<i>m.</i> virtue"_s);
    }

    // The limit of 5 is never reached. The second prefix gives the same name twice, once per
    // dictionary, so equal names from different files are not folded together.
    void suggestionsByPrefix()
    {
        const DictList found =
            Fixtures::await(LookupQueries::importedSuggestions(*layer, u"na"_s, 5));
        QCOMPARE(names(found), QStringList{u"nagara"_s});
        QCOMPARE(names(Fixtures::await(LookupQueries::importedSuggestions(*layer, u"g"_s, 5))),
                 (QStringList{u"guṇa"_s, u"guṇa"_s}));
    }

    // No built-in entry has this stem, so it must come from the imports. Both of them hold it, yet
    // it is reported once.
    void declinedFormOfAnImportedStem()
    {
        const WordFindings f = Fixtures::await(
            WordFinder::findAsync(*layer, u"guṇena"_s, false, LookupScope::forSelection({})));
        QCOMPARE(f.stems.size(), 1);
        // The ending -ena is shared by masculine and neuter stems in -a, so the gender read from
        // the entries decides which readings remain. The label says masculine, singular,
        // instrumental.
        QCOMPARE(f.stems.at(0).headword, u"guṇa"_s);
        // "m." in both entries: only the masculine reading.
        QCOMPARE(f.stems.at(0).label(), u"guṇena ← guṇa 阳 单 三格"_s);
    }

    // The members come from different places, deva from the built-in dictionaries and nagara from
    // Lanman, so the split succeeds only if the reader's keys cover both.
    void compoundOfBuiltInAndImportedMembers()
    {
        const WordFindings f = Fixtures::await(
            WordFinder::findAsync(*layer, u"devanagaram"_s, false, LookupScope::forSelection({})));
        QVERIFY(!f.compounds.isEmpty());
        QStringList members;
        for (const CompoundMember &m : f.compounds.at(0).members)
            members << m.headword;
        QCOMPARE(members, (QStringList{u"deva"_s, u"nagara"_s}));
    }

    void switchedOffIsNotReadAnyMore()
    {
        // The compound reader's key set was read with both on.
        Fixtures::await(
            WordFinder::findAsync(*layer, u"devanagaram"_s, false, LookupScope::forSelection({})));
        // Just Glossary stays on, and it lacks nagara. If the keys read by the search above were
        // still in use, the compound would be found again.
        Dictionaries::setImported({both.at(1)});
        const WordFindings f = Fixtures::await(
            WordFinder::findAsync(*layer, u"devanagaram"_s, false, LookupScope::forSelection({})));
        QVERIFY(f.compounds.isEmpty());
        QCOMPARE(names(all(LookupQueries::homeSearch(*layer, u"nagara"_s, false, {}))),
                 QStringList());
        // Choosing the key of a dictionary that is off gives no imported dictionary at all, rather
        // than falling back to the others.
        QCOMPARE(LookupScope::forSelection(u"user:1"_s).importedDicts, QStringList());
    }

    void lineReadWithImportedWords()
    {
        const QList<SentenceWord> rows = Fixtures::await(SentenceReading::readAsync(
            *layer, u"guṇena eva"_s, false, LookupScope::forSelection({})));
        QCOMPARE(rows.size(), 2);
        // value(0) gives a default stem when the list is empty, so a missing reading fails the
        // comparison instead of aborting. The two words cover both ways of matching: a declined
        // form and a headword as it stands.
        QCOMPARE(rows.at(0).findings.stems.value(0).headword, u"guṇa"_s);
        QVERIFY(rows.at(1).findings.isHeadword);
    }

    // The word stands in one body, "m. portion, share". The second search asks the same within
    // Orvel alone, where the imports must not take part.
    void meaningSearchFindsImportedGlosses()
    {
        const MeaningSearch::Result r = Fixtures::await(
            MeaningSearch::searchAsync(*layer, u"?portion"_s, LookupScope::forSelection({}), 10));
        QCOMPARE(names(r.entries), QStringList{u"aṃśa"_s});
        QCOMPARE(r.total, 1);
        const MeaningSearch::Result none = Fixtures::await(MeaningSearch::searchAsync(
            *layer, u"?portion"_s, LookupScope::forSelection(u"Orvel"_s), 10));
        QCOMPARE(none.entries.size(), 0);
    }

    // Equal glosses first, then those beginning with the query, then those
    // holding it; the total counts every entry once.
    void glossRanks_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected"); // entry:rank
        // Entries count from 1 in source order. b equals the query (2:0), c begins with it (3:1),
        // a and d hold it (1:2, 4:2); "proportion" counts although the match lies inside a word. e
        // has no match.
        QTest::newRow("all") << 10 << QStringList{u"2:0"_s, u"3:1"_s, u"1:2"_s, u"4:2"_s};
        // The cut comes after the ranking: the best two are kept, not the first two of the file,
        // and the total is still 4.
        QTest::newRow("the page's room") << 2 << QStringList{u"2:0"_s, u"3:1"_s};
    }
    void glossRanks()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        // The limit is part of the name, so each row imports into a file of its own.
        const QString file = dir.filePath(u"ranks-%1.sqlite"_s.arg(limit));
        ListSource source(ListSource::named(u"Ranks"_s),
                          {plain({u"a"_s}, u"a small portion"_s), plain({u"b"_s}, u"portion"_s),
                           plain({u"c"_s}, u"portion of land"_s), plain({u"d"_s}, u"proportion"_s),
                           plain({u"e"_s}, u"share"_s)});
        UserDictionaries::importFrom(source, file);
        QStringList found;
        int total = 0;
        // A QSqlDatabase connection may be used only in the thread that made it, so the query runs
        // on the layer's worker. The call waits, which is why the lambda may take locals by
        // reference. The comparisons stay outside, since a failing QCOMPARE would merely return
        // from the lambda.
        layer->worker().runAndWait([&] {
            QSqlDatabase db = layer->dictionaryFile(file);
            for (const ImportedQueries::GlossHit &h :
                 ImportedQueries::glossHits(db, u"portion"_s, limit, &total))
                found << u"%1:%2"_s.arg(h.entry).arg(h.rank);
        });
        QCOMPARE(found, expected);
        QCOMPARE(total, 4);
    }

    void namesAndCounts()
    {
        QCOMPARE(LookupProfile::desktop().dictName(u"user:2"_s), u"Glossary"_s);
        QCOMPARE(LookupProfile::countLabel(u"user:1"_s), u"Lanman"_s);
        // Imported keys come last, in registered order, so the check looks at the end and does not
        // depend on how many built-in ones precede them.
        QCOMPARE(LookupProfile::countedKeys().mid(LookupProfile::countedKeys().size() - 2),
                 (QStringList{u"user:1"_s, u"user:2"_s}));
        const QList<LookupProfile::Choice> choices = LookupProfile::phone().allChoices();
        QCOMPARE(choices.constLast().key, u"user:2"_s);
        QCOMPARE(choices.constLast().label, u"Glossary"_s);
        // With nothing registered, the choices shrink back to the profile's own and the key no
        // longer has a name.
        Dictionaries::setImported({});
        QCOMPARE(LookupProfile::phone().allChoices().size(), LookupProfile::phone().choices.size());
        QCOMPARE(LookupProfile::desktop().dictName(u"user:2"_s), QString());
    }

    void aFileGoneLeavesTheOthers()
    {
        const QString gone = dir.filePath(u"gone.sqlite"_s);
        // The missing file is put first, so the search has to get past it to reach Lanman.
        Dictionaries::setImported({{u"user:7"_s, u"Gone"_s, gone}, both.at(0)});
        notices.clear();
        // The second round shows that the failure is met again without a second notice, and that
        // the other dictionary still answers.
        for (int i = 0; i < 2; ++i) {
            const DictList found = all(LookupQueries::homeSearch(*layer, u"guna"_s, false, {}));
            QCOMPARE(dicts(found), QStringList{u"user:1"_s});
        }
        QCOMPARE(notices.size(), 1); // once per run
        // The notice gives the path with the platform's own separators, so the expected text is
        // converted the same way.
        QVERIFY(notices.at(0).contains(QDir::toNativeSeparators(gone)));
    }
};

QTEST_GUILESS_MAIN(TestImportedLookup)
#include "tst_imported_lookup.moc"
