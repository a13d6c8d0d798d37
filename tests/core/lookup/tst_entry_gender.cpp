// The genders an entry states, in the label styles of every dictionary.
#include "lookup/entry_gender.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEntryGender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("genders");
        QTest::addColumn<QString>("headword"); // the entry's; empty: deva
        const QStringList all{u"阳"_s, u"阴"_s, u"中"_s};
        QTest::newRow("italic m.")
            << u"<b>dharma</b>, <i>m.</i> the law"_s << QStringList{u"阳"_s} << u"dharma"_s;
        QTest::newRow("capital tags")
            << u"<B>devatā</B> <I>f.</I> divinity"_s << QStringList{u"阴"_s} << u"devatā"_s;
        QTest::newRow("bold in a dt")
            << u"<main><dt><b>n.</b></dt> heart"_s << QStringList{u"中"_s} << QString();
        QTest::newRow("m. f. in one label")
            << u"<B>div</B> <I>m. f.</I> (nom. <B>dyauḥ</B>) the sky"_s
            << QStringList{u"阳"_s, u"阴"_s} << u"div"_s;
        QTest::newRow("two labels") << u"<i>m.</i> a body; <i>n.</i> a body"_s
                                    << QStringList{u"阳"_s, u"中"_s} << u"deha"_s;
        QTest::newRow("mfn.") << u"<dt><b>mfn.</b></dt> white"_s << all << QString();
        QTest::newRow("mf(ī)n.") << u"<dt><b>mf(ī)n.</b></dt> heavenly"_s << all << QString();
        QTest::newRow("adj.") << u"<B>deva</B> <I>adj.</I> heavenly; <I>m.</I> a god"_s << all
                              << u"deva"_s;
        QTest::newRow("a.") << u"<b>deva</b>, <i>a.</i> heavenly"_s << all << QString();
        QTest::newRow("another form's gender in brackets")
            << u"<b>rāma</b> <i>m.</i> Rāma (<i>f.</i> <b>rāmā</b>)"_s << QStringList{u"阳"_s}
            << u"rāma"_s;
        QTest::newRow("Chinese in italics")
            << u"<i>阴</i> □ 女神"_s << QStringList{u"阴"_s} << QString();
        QTest::newRow("Chinese pair")
            << u"<i>阳、中</i> □ 身"_s << QStringList{u"阳"_s, u"中"_s} << QString();
        QTest::newRow("Chinese in bold")
            << u"<b>中</b> □ 果"_s << QStringList{u"中"_s} << QString();
        QTest::newRow("Chinese adjective")
            << u"<i>阳</i> □ 天 □ <i>形</i> 天上的"_s << all << QString();
        QTest::newRow("Tanvira's bare label")
            << u"<b>devī</b> 阴 女神，天女; 王后"_s << QStringList{u"阴"_s} << u"devī"_s;
        QTest::newRow("Tanvira's further class")
            << u"<b>deva</b> 阳 天神 ▲ 形 神圣的"_s << all << QString();
        QTest::newRow("中 inside a gloss")
            << u"<b>madhya</b> 阳 中间，中央"_s << QStringList{u"阳"_s} << u"madhya"_s;
        QTest::newRow("none") << u"<b>iti</b> <i>ind.</i> thus"_s << QStringList() << u"iti"_s;
        QTest::newRow("headword in bold")
            << u"<b>man</b> <i>root</i> to think"_s << QStringList() << u"man"_s;
        QTest::newRow("empty") << QString() << QStringList() << QString();
        QTest::newRow("broken markup") << u"<i>m.<b></i></b><i"_s << QStringList() << QString();
        // Labels of other words in the entry: after the word, not in brackets.
        QTest::newRow("Orvel's sub-headword")
            << u"<x-rom>Rāma</x-rom><key2>rAma</key2><l>L=1046</l><main><dt><b>m.</b></dt> "
               "the son of <s>Daśaratha</s>; <b><s>rāma</s></b> <dt><b>mfn.</b></dt> dark</main>"_s
            << QStringList{u"阳"_s} << u"Rāma"_s;
        QTest::newRow("a word after ▲")
            << u"<i>阳</i> □ 罗摩 ▲ rāma <i>形</i> 可爱的"_s << QStringList{u"阳"_s} << u"Rāma"_s;
        QTest::newRow("Tanvira's label after the headword")
            << u"<b>Rāma</b> 阳 罗摩（人名）"_s << QStringList{u"阳"_s} << u"Rāma"_s;
        QTest::newRow("Tanvira's label after another word")
            << u"<b>Rāma</b> 阳 罗摩 ▲ <b>rāma</b> 形 可爱的"_s << QStringList{u"阳"_s}
            << u"Rāma"_s;
        QTest::newRow("the headword in bold before its label")
            << u"<x-dev>राम</x-dev> <b>Rāma</b> <i>m.</i> the son of Daśaratha"_s
            << QStringList{u"阳"_s} << u"Rāma"_s;
    }
    void stated()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, genders);
        QFETCH(QString, headword);
        QSet<QString> expected(genders.begin(), genders.end());
        QCOMPARE(EntryGender::stated(text, headword.isEmpty() ? u"deva"_s : headword), expected);
    }

    // A label after another word in the same item is that word's: Rāma, the
    // name, is masculine though its entries give the adjective rāma as mfn.
    void labelsOfAnotherWord_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("genders");
        QTest::newRow("another word in bold")
            << u"Rāma"_s
            << u"<x-dev>राम</x-dev><x-rom>Rāma</x-rom><key2>rAma</key2><main><dt><b>m.</b></dt> "
               "the son of <s>Daśaratha</s>; <b><s>rāma</s></b> <dt><b>mfn.</b></dt> dark</main>"_s
            << QStringList{u"阳"_s};
        QTest::newRow("another word after ▲")
            << u"Rāma"_s << u"<i>阳</i> □ 罗摩 ▲ rāma <i>形</i> 可爱的"_s << QStringList{u"阳"_s};
        QTest::newRow("the headword repeated")
            << u"Rāma"_s << u"<b>Rāma</b>, <i>m.</i> hero"_s << QStringList{u"阳"_s};
        QTest::newRow("the headword's own further class")
            << u"deva"_s << u"<b>deva</b> 阳 天神 ▲ 形 神圣的"_s
            << QStringList{u"阳"_s, u"阴"_s, u"中"_s};
        QTest::newRow("a second label of the same item")
            << u"deva"_s << u"<dt><b>mf(ī)n.</b></dt> heavenly; <dt><b>m.</b></dt> a god"_s
            << QStringList{u"阳"_s, u"阴"_s, u"中"_s};
        QTest::newRow("a compound's hyphen")
            << u"deva-loka"_s << u"<b>devaloka</b> <i>m.</i> heaven"_s << QStringList{u"阳"_s};
    }
    void labelsOfAnotherWord()
    {
        QFETCH(QString, headword);
        QFETCH(QString, text);
        QFETCH(QStringList, genders);
        QCOMPARE(EntryGender::stated(text, headword),
                 QSet<QString>(genders.begin(), genders.end()));
    }

    void entriesTogether()
    {
        // A dictionary that states none leaves the others' word.
        const DictList entries{{u"deva"_s, u"deva"_s, u"god"_s, u"tnv"_s},
                               {u"deva"_s, u"deva"_s, u"<i>m.</i> a god"_s, u"Tessaway"_s},
                               {u"deva"_s, u"deva"_s, u"<i>n.</i> a godly thing"_s, u"Orvel"_s}};
        QCOMPARE(EntryGender::stated(entries), (QSet<QString>{u"阳"_s, u"中"_s}));
        QVERIFY(EntryGender::stated(entries.mid(0, 1)).isEmpty());
    }

    // Imported dictionaries write their labels bare at the start of a line;
    // the built-in ones never count a bare Latin label.
    void bareLabelsOfImportedEntries_data()
    {
        QTest::addColumn<QString>("dict");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("genders");
        const QStringList all{u"阳"_s, u"阴"_s, u"中"_s};
        QTest::newRow("first word")
            << u"user:1"_s << u"guṇa"_s << u"m. quality"_s << QStringList{u"阳"_s};
        QTest::newRow("after the headword with its accent")
            << u"user:1"_s << u"aṃśa"_s << u"áṃśa, m. portion, share"_s << QStringList{u"阳"_s};
        QTest::newRow("on a later line")
            << u"user:1"_s << u"mati"_s << u"mati<br>f. thought"_s << QStringList{u"阴"_s};
        QTest::newRow("two labels")
            << u"user:1"_s << u"guru"_s << u"m. n. heavy"_s << QStringList{u"阳"_s, u"中"_s};
        QTest::newRow("mfn.") << u"user:1"_s << u"mahat"_s << u"mfn. great"_s << all;
        QTest::newRow("adj.") << u"user:1"_s << u"mahat"_s << u"adj. great"_s << all;
        QTest::newRow("indeclinable") << u"user:1"_s << u"ca"_s << u"ind. and"_s << QStringList();
        QTest::newRow("inside a sentence")
            << u"user:1"_s << u"deva"_s << u"a god, cf. m. forms"_s << QStringList();
        QTest::newRow("built-in dictionary")
            << u"Orvel"_s << u"guṇa"_s << u"m. quality"_s << QStringList();
    }
    void bareLabelsOfImportedEntries()
    {
        QFETCH(QString, dict);
        QFETCH(QString, headword);
        QFETCH(QString, text);
        QFETCH(QStringList, genders);
        QCOMPARE(EntryGender::stated(DictList{{headword, headword, text, dict}}),
                 QSet<QString>(genders.begin(), genders.end()));
    }
};

QTEST_GUILESS_MAIN(TestEntryGender)
#include "tst_entry_gender.moc"
