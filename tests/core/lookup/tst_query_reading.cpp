// Reading typed text in any scheme for the lookup's queries.
#include "lookup/query_reading.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQueryReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("iastMode");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("note");
        const bool plain = false, iast = true;
        // Plain ASCII keys and IAST in the IAST mode search as typed.
        QTest::newRow("plain key") << u"deva"_s << plain << u"deva"_s << QString();
        QTest::newRow("plain key with blanks") << u" deva "_s << plain << u" deva "_s << QString();
        QTest::newRow("LIKE wildcards stay") << u"de%_"_s << plain << u"de%_"_s << QString();
        QTest::newRow("quote and apostrophe")
            << u"so'ham\""_s << plain << u"so'ham\""_s << QString();
        QTest::newRow("empty") << QString() << plain << QString() << QString();
        QTest::newRow("IAST exact") << u"Rāma"_s << iast << u"Rāma"_s << QString();
        QTest::newRow("IAST decomposed is composed")
            << u"ra\u0304ma"_s << iast << u"rāma"_s << QString();
        // The five other schemes, in both modes.
        QTest::newRow("diacritics, plain mode")
            << u"rāma"_s << plain << u"rama"_s << u"按 IAST 读作 rāma，搜索 rama"_s;
        QTest::newRow("Devanagari, plain mode")
            << u"देव"_s << plain << u"deva"_s << u"按 Devanagari 读作 deva"_s;
        QTest::newRow("Devanagari, IAST mode")
            << u"कृष्ण"_s << iast << u"kṛṣṇa"_s << u"按 Devanagari 读作 kṛṣṇa"_s;
        QTest::newRow("Harvard-Kyoto, plain mode")
            << u"kRSNa"_s << plain << u"krsna"_s << u"按 Harvard-Kyoto 读作 kṛṣṇa，搜索 krsna"_s;
        QTest::newRow("Harvard-Kyoto, IAST mode")
            << u"kRSNa"_s << iast << u"kṛṣṇa"_s << u"按 Harvard-Kyoto 读作 kṛṣṇa"_s;
        QTest::newRow("SLP1") << u"kfzRa"_s << iast << u"kṛṣṇa"_s << u"按 SLP1 读作 kṛṣṇa"_s;
        QTest::newRow("ITRANS") << u"kRRiShNa"_s << iast << u"kṛṣṇa"_s << u"按 ITRANS 读作 kṛṣṇa"_s;
        QTest::newRow("Velthuis") << u"k.r.s.na"_s << iast << u"kṛṣṇa"_s
                                  << u"按 Velthuis 读作 kṛṣṇa"_s;
        QTest::newRow("capitalised IAST, plain mode")
            << u"Rama"_s << plain << u"rama"_s << u"按 IAST 读作 Rama，搜索 rama"_s;
        // Caps Lock on: capitals only, not Harvard-Kyoto or SLP1 letters.
        QTest::newRow("capitals, plain mode")
            << u"DEVA"_s << plain << u"deva"_s << u"按 IAST 读作 deva"_s;
        QTest::newRow("capitals with a danda, IAST mode")
            << u"RAMA |"_s << iast << u"rama"_s << u"按 IAST 读作 rama"_s;
        QTest::newRow("one capital is still Harvard-Kyoto")
            << u"A"_s << plain << u"a"_s << u"按 Harvard-Kyoto 读作 ā，搜索 a"_s;
        // Numerals, dandas and full stops a copied word brings along.
        QTest::newRow("danda after a plain key")
            << u"deva|"_s << plain << u"deva"_s << u"按 IAST 读作 deva"_s;
        QTest::newRow("full stop after a plain key")
            << u"deva."_s << plain << u"deva"_s << u"按 IAST 读作 deva"_s;
        QTest::newRow("Devanagari danda")
            << u"देव।"_s << plain << u"deva"_s << u"按 Devanagari 读作 deva"_s;
        QTest::newRow("Devanagari double danda with blanks, IAST mode")
            << u"देवः ॥ "_s << iast << u"devaḥ"_s << u"按 Devanagari 读作 devaḥ"_s;
        QTest::newRow("IAST with a copied danda")
            << u"rāmaḥ ।"_s << iast << u"rāmaḥ"_s << u"按 IAST 读作 rāmaḥ"_s;
        QTest::newRow("SLP1 danda")
            << u"kfzRa ."_s << iast << u"kṛṣṇa"_s << u"按 SLP1 读作 kṛṣṇa"_s;
        QTest::newRow("HK danda inside the text stays")
            << u"rAmaH | sItA"_s << iast << u"rāmaḥ | sītā"_s
            << u"按 Harvard-Kyoto 读作 rāmaḥ | sītā"_s;
        QTest::newRow("Devanagari digits")
            << u"१२"_s << plain << u"12"_s << u"按 Devanagari 读作 12"_s;
        QTest::newRow("om") << u"ॐ"_s << plain << u"om"_s << u"按 Devanagari 读作 oṃ，搜索 om"_s;
        QTest::newRow("Velthuis om, IAST mode")
            << u"O nama.h"_s << iast << u"oṃ namaḥ"_s << u"按 Velthuis 读作 oṃ namaḥ"_s;
        QTest::newRow("Harvard-Kyoto om")
            << u"OM"_s << plain << u"om"_s << u"按 Harvard-Kyoto 读作 oṃ，搜索 om"_s;
        QTest::newRow("nothing but dandas") << u"॥ |"_s << plain << QString() << QString();
        QTest::newRow("a long reading is shortened in the note")
            << QString(50, u'ā') << plain << QString(50, u'a')
            << u"按 IAST 读作 "_s + QString(40, u'ā') + u"…，搜索 "_s + QString(40, u'a') + u'…';
    }
    void reads()
    {
        QFETCH(QString, typed);
        QFETCH(bool, iastMode);
        QFETCH(QString, search);
        QFETCH(QString, note);
        const QueryReading r = readQuery(typed, iastMode);
        QCOMPARE(r.search, search);
        QCOMPARE(r.note, note);
        QCOMPARE(r.typed, typed);
    }

    void plainKeyIsTheBuildersRule()
    {
        QCOMPARE(plainKey(u"Dhātu-pāṭha"_s), u"dhatu-patha"_s);
        QCOMPARE(plainKey(u"ṛṣiṃ"_s), u"rsim"_s);
    }

    void badInputNeverFails_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("control characters") << u"de\u0000va\u0007\n"_s;
        QTest::newRow("lone combining marks") << u"\u0304\u0323\u0301"_s;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
        QTest::newRow("mixed scripts") << u"देवa kRSNa 法 ṛ"_s;
        QTest::newRow("long") << QString(200000, u'क');
    }
    void badInputNeverFails()
    {
        QFETCH(QString, typed);
        for (bool iast : {false, true}) {
            const QueryReading r = readQuery(typed, iast);
            QVERIFY(r.note.size() < 120);
        }
    }
};

QTEST_GUILESS_MAIN(TestQueryReading)
#include "tst_query_reading.moc"
