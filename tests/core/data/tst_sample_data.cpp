// The databases the app ships, as built from data/ with the settings file:
// every row decrypts with the configured key and IV, every dictionary is
// populated, the queries find real entries, and every paradigm of the
// declension menu has its full table.
#include "data/app_settings.h"
#include "data/data_layer.h"
#include "data/dictionary_queries.h"
#include "data/dictionary_service.h"
#include "data/sql_util.h"
#include "fixtures.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::await;

// Runs the real data layer and dictionary service over the databases built for the app.
// initTestCase() loads the settings, makes the cipher from them, copies the three databases into a
// temporary asset folder and builds the layer, then the service on top of it. The cases share
// these two objects and wait for each query to finish. One case reads the whole dictionary table
// with its own SQL; the others go through the service as a caller would.
class TestSampleData : public QObject
{
    Q_OBJECT

    QTemporaryDir assetRoot;
    // The layer gets a database folder apart from the asset folder, so the test works on temporary
    // paths for both.
    QTemporaryDir databases;
    // The service is given a plain pointer to the layer. Members are destroyed in reverse order,
    // so declaring the layer first keeps it alive longer than its user.
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<DictionaryService> service;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // A settings file that cannot be loaded stops the run here with the loader's own message,
        // before anything depends on the key.
        const auto settings = AppSettings::load(QStringLiteral(SUVARKIN_CONFIG_FILE), &error);
        QVERIFY2(settings, qPrintable(error));
        const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
        QVERIFY(cipher);
        // The built databases under their asset names.
        QDir(assetRoot.path()).mkpath(u"assets"_s);
        // QFile::copy() does not create folders or overwrite files, so the assets folder is made
        // first and each name is copied once.
        for (const QString &name : {u"esk.o"_s, u"fff.o"_s, u"ges.o"_s}) {
            QVERIFY(QFile::copy(QStringLiteral(SUVARKIN_ASSET_DIR) + u'/' + name,
                                assetRoot.filePath(u"assets/"_s + name)));
        }
        // The options have to be complete before the layer is constructed from them.
        DataLayer::Options options;
        options.assetRoot = assetRoot.path();
        options.databaseDir = databases.path();
        layer = std::make_unique<DataLayer>(*cipher, options);
        service = std::make_unique<DictionaryService>(layer.get());
    }

    void everyRowDecryptsAndEveryDictionaryIsPopulated_data()
    {
        QTest::addColumn<bool>("mainDatabase");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("main") << true
                              << QStringList{u"chinese-sanskrit"_s,   u"buddhist-sanskrit"_s,
                                             u"practical-sanskrit"_s, u"Orvel"_s,
                                             u"Tessaway"_s,           u"Brinhold"_s,
                                             u"Dhātu-pāṭha"_s};
        QTest::newRow("second") << false << QStringList{u"tnv"_s, u"kvr"_s};
    }
    void everyRowDecryptsAndEveryDictionaryIsPopulated()
    {
        QFETCH(bool, mainDatabase);
        QFETCH(QStringList, keys);
        const FieldCipher &cipher = layer->cipher();
        AssetDatabase &file = mainDatabase ? layer->main() : layer->second();
        // The lambda holds the layer's cipher by reference; await() returns the rows before this
        // function ends, so the reference stays valid for the whole query.
        const DictList all = await(layer->query(file, [&cipher](QSqlDatabase &db) {
            // All rows are read, without the limits of the service's searches, and toDicts()
            // decrypts them with the configured cipher.
            QSqlQuery q = SqlUtil::exec(db, u"SELECT * FROM dicts ORDER BY id"_s, {});
            return DictionaryQueries::toDicts(q, cipher);
        }));
        QHash<QString, int> perDict;
        for (const Dict &d : all) {
            ++perDict[d.dict];
            // Invalid UTF-8 decrypts to U+FFFD and not to an error. With a wrong IV, CBC garbles
            // just the first 16 bytes of a text, so longer texts keep valid padding and the damage
            // shows up only here.
            QVERIFY2(!d.name.contains(QChar(0xFFFD)) && !d.desc.contains(QChar(0xFFFD)),
                     qPrintable(d.name));
            // A description made of blanks alone counts as empty.
            QVERIFY(!d.name.isEmpty() && !d.desc.trimmed().isEmpty() && !d.nick.isEmpty());
        }
        // Comparing sets catches both a dictionary with no rows and a dictionary key that is not
        // expected in this database.
        QCOMPARE(QSet<QString>(perDict.keyBegin(), perDict.keyEnd()),
                 QSet<QString>(keys.begin(), keys.end()));
        // The set comparison would pass with a single row each; this asks for at least 40.
        for (const QString &key : keys)
            QVERIFY2(perDict.value(key) >= 40,
                     qPrintable(u"%1 has %2 entries"_s.arg(key).arg(perDict.value(key))));
    }

    void commonWordsAreInManyDictionaries()
    {
        const DictList deva = await(service->searchword(u"deva"_s, QString()));
        QSet<QString> dicts;
        for (const Dict &d : deva)
            dicts << d.dict;
        // Dictionaries are counted, not rows, so several entries for deva from one dictionary
        // count once.
        QVERIFY2(dicts.size() >= 5, qPrintable(QStringList(dicts.values()).join(u',')));
        QVERIFY(!await(service->searchiastword(u"dharma"_s, QString())).isEmpty());
        QVERIFY(!await(service->searchiastword_tnv(u"deva"_s)).isEmpty());
        QVERIFY(!await(service->searchword_tnv(u"de"_s)).isEmpty());
        const DictList suggestions = await(service->searchwords_head(u"d"_s));
        // The lower bound shows that the prefix finds real data, and the upper one is the most
        // this search may return.
        QVERIFY(suggestions.size() > 5 && suggestions.size() <= 30);
        const DictList cards = await(service->searchwords(u"a"_s));
        // The card search has the smaller cap: ten entries.
        QVERIFY(cards.size() > 5 && cards.size() <= 10);
    }

    void everyParadigmHasItsTable_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("cat");
        QTest::addColumn<QString>("sex");
        // Each list is stem ending, then 多音 (polysyllabic) or 单音 (monosyllabic), then 阳, 中 or 阴
        // (masculine, neuter, feminine). For ī and ū the feminine has one table for each syllable
        // count, so all three parts are needed to pick one.
        const QList<QStringList> paradigms = {
            {u"a"_s, u"多音"_s, u"阳"_s}, {u"a"_s, u"多音"_s, u"中"_s},
            {u"ā"_s, u"多音"_s, u"阴"_s}, {u"i"_s, u"多音"_s, u"阳"_s},
            {u"i"_s, u"多音"_s, u"中"_s}, {u"i"_s, u"多音"_s, u"阴"_s},
            {u"ī"_s, u"多音"_s, u"阴"_s}, {u"ī"_s, u"单音"_s, u"阴"_s},
            {u"u"_s, u"多音"_s, u"阳"_s}, {u"u"_s, u"多音"_s, u"中"_s},
            {u"u"_s, u"多音"_s, u"阴"_s}, {u"ū"_s, u"单音"_s, u"阴"_s},
            {u"ū"_s, u"多音"_s, u"阴"_s}, {u"ṛ"_s, u"多音"_s, u"阳"_s},
            {u"ṛ"_s, u"多音"_s, u"中"_s}, {u"ṛ"_s, u"多音"_s, u"阴"_s}};
        for (const QStringList &p : paradigms)
            QTest::newRow(qPrintable(p.join(u' '))) << p[0] << p[1] << p[2];
    }
    void everyParadigmHasItsTable()
    {
        QFETCH(QString, syllable);
        QFETCH(QString, cat);
        QFETCH(QString, sex);
        const GeList rows = await(service->getGeTable(syllable, cat, sex));
        QStringList labels;
        for (const Ge &g : rows) {
            labels << g.ge;
            QVERIFY(!g.single.isEmpty() && !g.dual.isEmpty() && !g.plural.isEmpty());
        }
        // One comparison covers the number of rows, the eight cases and their order.
        QCOMPARE(labels, (QStringList{u"一格"_s, u"二格"_s, u"三格"_s, u"四格"_s, u"五格"_s,
                                      u"六格"_s, u"七格"_s, u"呼格"_s}));
    }

    // Rows checked against a standard grammar; the feminine of kartṛ follows
    // svasṛ (an ṛ-stem), not the derived ī-stem kartrī, which is nadī's table.
    void paradigmForms_data()
    {
        QTest::addColumn<QStringList>("paradigm");
        // The row counts from 0 in case order: 0 is 一格 (nominative), 5 is 六格 (genitive) and 7 is
        // 呼格 (vocative).
        QTest::addColumn<int>("row");
        QTest::addColumn<Ge>("forms");
        const QStringList deva{u"a"_s, u"多音"_s, u"阳"_s};
        const QStringList kartri{u"ṛ"_s, u"多音"_s, u"阴"_s};
        QTest::newRow("deva 一格")
            << deva << 0 << Ge{u"一格"_s, u"devaḥ"_s, u"devau"_s, u"devāḥ"_s};
        QTest::newRow("deva 三格")
            << deva << 2 << Ge{u"三格"_s, u"devena"_s, u"devābhyām"_s, u"devaiḥ"_s};
        // The vocative singular is the bare stem, without the ḥ of the nominative in row 0.
        QTest::newRow("deva 呼格") << deva << 7 << Ge{u"呼格"_s, u"deva"_s, u"devau"_s, u"devāḥ"_s};
        QTest::newRow("kartṛ 阴 一格")
            << kartri << 0 << Ge{u"一格"_s, u"kartā"_s, u"kartārau"_s, u"kartāraḥ"_s};
        QTest::newRow("kartṛ 阴 二格")
            << kartri << 1 << Ge{u"二格"_s, u"kartāram"_s, u"kartārau"_s, u"kartṝḥ"_s};
        QTest::newRow("kartṛ 阴 三格")
            << kartri << 2 << Ge{u"三格"_s, u"kartrā"_s, u"kartṛbhyām"_s, u"kartṛbhiḥ"_s};
        QTest::newRow("kartṛ 阴 六格")
            << kartri << 5 << Ge{u"六格"_s, u"kartuḥ"_s, u"kartroḥ"_s, u"kartṝṇām"_s};
        QTest::newRow("kartṛ 阴 七格")
            << kartri << 6 << Ge{u"七格"_s, u"kartari"_s, u"kartroḥ"_s, u"kartṛṣu"_s};
        QTest::newRow("kartṛ 阴 呼格")
            << kartri << 7 << Ge{u"呼格"_s, u"kartaḥ"_s, u"kartārau"_s, u"kartāraḥ"_s};
    }
    void paradigmForms()
    {
        QFETCH(QStringList, paradigm);
        QFETCH(int, row);
        QFETCH(Ge, forms);
        const GeList rows = await(service->getGeTable(paradigm[0], paradigm[1], paradigm[2]));
        // This check returns from the test when it fails, so the index below stays within the
        // eight rows.
        QCOMPARE(rows.size(), 8);
        QCOMPARE(rows[row], forms);
    }

    void cleanupTestCase()
    {
        // The service goes before the layer it points to, and both go before the temporary folders
        // are deleted with the test object.
        service.reset();
        layer.reset();
    }
};

QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sample_data.moc"
