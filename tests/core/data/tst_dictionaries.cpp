// The dictionary table's rows agree with each other and with what reads them:
// keys are unique, each query's dictionaries live in the database it reads,
// and whatever a chooser offers has a name on both form factors.
#include "data/dictionaries.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Dictionaries;

// Two tests walk kDictionaries itself, so a new row is checked without further work. The lists in
// keysPerDatabaseAndUse_data() are written by hand and have to change with the table.
class TestDictionaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Compares addresses, so the lookups must return the table's own element and not a copy. This
    // also makes ids unique: if two rows shared an id, row() could give the address of one of them
    // at most, and the other would fail.
    void keysAreUniqueAndFindTheirRow()
    {
        QSet<QString> seen;
        for (const Row &r : kDictionaries) {
            QVERIFY2(!seen.contains(r.keyString()), qPrintable(r.keyString()));
            seen.insert(r.keyString());
            QCOMPARE(byKey(r.keyString()), &r);
            QCOMPARE(&row(r.id), &r);
            QCOMPARE(key(r.id), r.keyString());
        }
        QCOMPARE(byKey(u"nothing"_s), nullptr);
        QCOMPARE(byKey(QString()), nullptr);
        // Keys are matched exactly, as the databases store them.
        QCOMPARE(byKey(u"orvel"_s), nullptr);
    }

    void rowsFitTheQueriesThatReadThem()
    {
        for (const Row &r : kDictionaries) {
            const QString k = r.keyString();
            // The home suggestions run on the main database, the word
            // card's on the second.
            if (r.suggests == Suggests::Home)
                QVERIFY2(r.database == Database::Main, qPrintable(k));
            // Both conditions run one way. A main-database row need not suggest anything:
            // buddhist-sanskrit is in that database, yet the home suggestions leave it out.
            if (r.suggests == Suggests::WordCard)
                QVERIFY2(r.database == Database::Second, qPrintable(k));
            QCOMPARE(QStringView(r.table), u"dicts");
            // The names are tested by their first character, so a missing name must be an empty
            // string and not a null pointer. A row that is not offered may not be counted either.
            if (r.offered()) {
                QVERIFY2(*r.phoneName && *r.desktopName, qPrintable(k));
            } else {
                QVERIFY2(!r.counted && !*r.phoneName && !*r.desktopName, qPrintable(k));
            }
        }
    }

    // The order of the keys is compared too. "kvr" is in the second database and gives word-card
    // suggestions but is not offered, so the offered list has eight keys: "tnv" and the seven of
    // the main database.
    void keysPerDatabaseAndUse_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("main") << keysIn(Database::Main)
                              << QStringList{u"chinese-sanskrit"_s,   u"buddhist-sanskrit"_s,
                                             u"practical-sanskrit"_s, u"Orvel"_s,
                                             u"Tessaway"_s,           u"Brinhold"_s,
                                             u"Dhātu-pāṭha"_s};
        QTest::newRow("second") << keysIn(Database::Second) << QStringList{u"tnv"_s, u"kvr"_s};
        QTest::newRow("word-card suggestions")
            << keysSuggesting(Suggests::WordCard) << QStringList{u"tnv"_s, u"kvr"_s};
        QTest::newRow("offered") << offeredKeys() << QStringList{u"tnv"_s,
                                                                 u"chinese-sanskrit"_s,
                                                                 u"buddhist-sanskrit"_s,
                                                                 u"practical-sanskrit"_s,
                                                                 u"Orvel"_s,
                                                                 u"Tessaway"_s,
                                                                 u"Brinhold"_s,
                                                                 u"Dhātu-pāṭha"_s};
    }

    void keysPerDatabaseAndUse()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QCOMPARE(keys, expected);
    }
};

QTEST_GUILESS_MAIN(TestDictionaries)
#include "tst_dictionaries.moc"
