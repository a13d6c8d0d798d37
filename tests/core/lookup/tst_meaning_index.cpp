// Finding entries by meaning: Chinese of one and two characters, English
// words, ranking, the selected dictionaries, damaged rows and bad input.
#include "data/data_layer.h"
#include "fixtures.h"
#include "lookup/meaning_index.h"
#include "lookup_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::entry;

class TestMeaningIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;

    QStringList names(const QString &query, const QString &selected = QString(), int limit = 50,
                      int *total = nullptr)
    {
        const MeaningSearch::Result r = Fixtures::await(MeaningSearch::searchAsync(
            *layer, query, LookupScope::forSelection(selected), limit));
        if (total)
            *total = r.total;
        QStringList out;
        for (const Dict &d : r.entries)
            out << d.name + u'@' + d.dict;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(u"assets"_s);
        Fixtures::writeDictionary(
            dir.filePath(u"assets/esk.o"_s),
            {entry(u"chinese-sanskrit"_s, u"dharmadhatu"_s, u"dharma-dhātu"_s,
                   u"<x-dev>धर्मधातु</x-dev><b>法界</b>，一切法"_s, 1),
             entry(u"chinese-sanskrit"_s, u"dharma"_s, u"dharma"_s, u"<b>法</b>，正法；义务"_s, 2),
             entry(u"chinese-sanskrit"_s, u"prajna"_s, u"prajñā"_s, u"<b>智慧</b>，般若"_s, 3),
             entry(u"chinese-sanskrit"_s, u"jnana"_s, u"jñāna"_s, u"知识，智慧之光"_s, 4),
             entry(u"Orvel"_s, u"dharma"_s, u"dharma"_s,
                   u"<key2>virtue</key2><main>law; right, justice, <i>virtue</i>, religion</main>"_s,
                   5),
             entry(u"Orvel"_s, u"guna"_s, u"guṇa"_s, u"a quality; virtue of a thing &amp; merit"_s,
                   6),
             entry(u"Orvel"_s, u"sila"_s, u"śīla"_s, u"virtuous conduct"_s, 7)});
        Fixtures::writeDictionary(dir.filePath(u"assets/fff.o"_s),
                                  {entry(u"tnv"_s, u"dharma"_s, u"dharma"_s, u"法，达摩"_s, 1),
                                   entry(u"kvr"_s, u"dharma"_s, u"dharma"_s, u"法"_s, 2)});
        // A row whose description does not decrypt.
        Fixtures::execSql(dir.filePath(u"assets/esk.o"_s),
                          u"INSERT INTO dicts VALUES (99, 'Orvel', 'bad', 'bad', 'not base64!')"_s);
        layer = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"db"_s));
    }
    void cleanupTestCase() { layer.reset(); }

    void finds_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("found");
        // Equal glosses first, then beginnings, then the rest; ties in the
        // lookup's order (Tanvira's first).
        QTest::newRow("one Chinese character")
            << u"法"_s << QString()
            << QStringList{u"dharma@tnv"_s, u"dharma@chinese-sanskrit"_s,
                           u"dharma-dhātu@chinese-sanskrit"_s};
        QTest::newRow("two Chinese characters")
            << u"智慧"_s << QString()
            << QStringList{u"prajñā@chinese-sanskrit"_s, u"jñāna@chinese-sanskrit"_s};
        QTest::newRow("two characters across a gloss only as a pair")
            << u"正法"_s << QString() << QStringList{u"dharma@chinese-sanskrit"_s};
        QTest::newRow("three characters") << u"智慧之"_s << QString()
                                          << QStringList{u"jñāna@chinese-sanskrit"_s};
        QTest::newRow("English word, any case")
            << u"?Virtue"_s << QString() << QStringList{u"dharma@Orvel"_s, u"guṇa@Orvel"_s};
        QTest::newRow("full-width prefix") << u"？ merit"_s << QString()
                                           << QStringList{u"guṇa@Orvel"_s};
        QTest::newRow("English phrase") << u"?virtuous conduct"_s << QString()
                                        << QStringList{u"śīla@Orvel"_s};
        QTest::newRow("selected dictionary") << u"法"_s << u"tnv"_s
                                             << QStringList{u"dharma@tnv"_s};
        QTest::newRow("hidden search data is no gloss") << u"?धर्मधातु"_s << QString()
                                                        << QStringList();
        QTest::newRow("no hit") << u"猫"_s << QString() << QStringList();
        QTest::newRow("Traditional script finds the Simplified gloss")
            << u"智慧之光"_s << QString() << QStringList{u"jñāna@chinese-sanskrit"_s};
        QTest::newRow("Traditional characters")
            << u"義務"_s << QString() << QStringList{u"dharma@chinese-sanskrit"_s};
        QTest::newRow("Traditional pair")
            << u"知識"_s << QString() << QStringList{u"jñāna@chinese-sanskrit"_s};
    }
    void finds()
    {
        QFETCH(QString, query);
        QFETCH(QString, selected);
        QFETCH(QStringList, found);
        QCOMPARE(names(query, selected), found);
    }

    void limitAndTotal()
    {
        int total = 0;
        QCOMPARE(names(u"法"_s, QString(), 1, &total), QStringList{u"dharma@tnv"_s});
        QCOMPARE(total, 3);
    }

    void buildsOnceWithProgressAndSkipsDamagedRows()
    {
        // The earlier searches built the index of this layer; a new layer
        // builds its own, reporting progress up to every row.
        auto other = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"db2"_s));
        QList<QPair<int, int>> steps;
        const auto r = Fixtures::await(MeaningSearch::searchAsync(
            *other, u"法"_s, LookupScope::forSelection(QString()), 10,
            [&steps](int done, int total) { steps.append({done, total}); }));
        QCOMPARE(r.entries.size(), 3);
        QVERIFY(steps.size() >= 2);
        QCOMPARE(steps.constLast(), qMakePair(10, 10));
        other->worker().runAndWait([&] {
            QCOMPARE(MeaningIndex::built(*other)->entryCount(), 9);
            QCOMPARE(MeaningIndex::built(*other)->skippedRows(), 1);
            QVERIFY(MeaningIndex::built(*other)->memoryBytes() > 0);
        });
        steps.clear();
        Fixtures::await(MeaningSearch::searchAsync(*other, u"智慧"_s,
                                                   LookupScope::forSelection(QString()), 10,
                                                   [&steps](int d, int t) { steps.append({d, t}); }));
        QVERIFY(steps.isEmpty());
    }

    void meaningQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("meaning");
        QTest::addColumn<QString>("query");
        QTest::newRow("Chinese") << u"智慧"_s << true << u"智慧"_s;
        QTest::newRow("prefix") << u" ?virtue "_s << true << u"virtue"_s;
        QTest::newRow("full-width prefix") << u"？法"_s << true << u"法"_s;
        QTest::newRow("Sanskrit") << u"dharma"_s << false << u"dharma"_s;
        QTest::newRow("Devanagari") << u"धर्म"_s << false << u"धर्म"_s;
    }
    void meaningQueries()
    {
        QFETCH(QString, text);
        QFETCH(bool, meaning);
        QFETCH(QString, query);
        QCOMPARE(MeaningSearch::isMeaningQuery(text), meaning);
        QCOMPARE(MeaningSearch::meaningText(text), query);
    }

    void badInputFindsNothing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << QString();
        QTest::newRow("prefix alone") << u"?"_s;
        QTest::newRow("wildcards and quotes") << u"?%_'\""_s;
        QTest::newRow("control characters") << u"?\u0000\u0001"_s;
        QTest::newRow("lone marks") << u"?\u0301"_s;
        QTest::newRow("long") << QString(50000, u'法');
    }
    void badInputFindsNothing()
    {
        QFETCH(QString, query);
        QCOMPARE(names(query), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMeaningIndex)
#include "tst_meaning_index.moc"
