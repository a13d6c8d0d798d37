// The set of headword keys the compound splitter asks: scopes as dictionary
// masks, hyphenated keys, and keys of both databases.
#include "lookup/headword_keys.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestHeadwordKeys : public QObject
{
    Q_OBJECT

    static HeadwordKeys sample()
    {
        return HeadwordKeys::fromPairs({{u"deva"_s, u"Orvel"_s},
                                        {u"deva"_s, u"Brinhold"_s},
                                        {u"deva-yajna"_s, u"Brinhold"_s},
                                        {u"Rama"_s, u"Orvel"_s},
                                        {u"dharma"_s, u"Tessaway"_s}},
                                       {{u"putra"_s, u"tnv"_s}, {u"raja"_s, u"kvr"_s}});
    }

private Q_SLOTS:
    void scopes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("selected"); // "cards" for the word cards' scope
        QTest::addColumn<bool>("contained");
        QTest::newRow("every main dictionary") << u"dharma"_s << QString() << true;
        QTest::newRow("Tanvira's with the main ones") << u"putra"_s << QString() << true;
        QTest::newRow("Kolvera's second not on the home screens")
            << u"raja"_s << QString() << false;
        QTest::newRow("Kolvera's second on the word cards") << u"raja"_s << u"cards"_s << true;
        QTest::newRow("main dictionaries not on the word cards")
            << u"dharma"_s << u"cards"_s << false;
        QTest::newRow("one dictionary") << u"deva"_s << u"Brinhold"_s << true;
        QTest::newRow("another dictionary's key") << u"dharma"_s << u"Brinhold"_s << false;
        QTest::newRow("Tanvira's alone") << u"deva"_s << u"tnv"_s << false;
        QTest::newRow("keys in lower case") << u"rama"_s << QString() << true;
        QTest::newRow("hyphens dropped") << u"devayajna"_s << QString() << true;
        QTest::newRow("a prefix is no key") << u"dev"_s << QString() << false;
        QTest::newRow("a longer word is no key") << u"devas"_s << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void scopes()
    {
        QFETCH(QString, key);
        QFETCH(QString, selected);
        QFETCH(bool, contained);
        const HeadwordKeys keys = sample();
        const LookupScope scope =
            selected == u"cards"_s ? LookupScope::wordCards() : LookupScope::forSelection(selected);
        QCOMPARE(keys.contains(key, keys.maskOf(scope)), contained);
    }

    void storedKeys()
    {
        const HeadwordKeys keys = sample();
        QCOMPARE(keys.storedKeys(u"deva"), QStringList{u"deva"_s});
        QVERIFY(keys.storedKeys(u"devayajna").contains(u"deva-yajna"_s));
        QVERIFY(keys.storedKeys(u"xyz").isEmpty());
        QCOMPARE(keys.longestKey(), 9);
        QCOMPARE(keys.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TestHeadwordKeys)
#include "tst_headword_keys.moc"
