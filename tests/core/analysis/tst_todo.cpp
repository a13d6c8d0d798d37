// Word records: creation values, splitting a sentence into records, the
// attribute lists, the part-of-speech reset rule and choosing a dictionary
// suggestion on a card.
#include "analysis/sentence_words.h"
#include "analysis/todo.h"
#include "analysis/uuid_v1.h"
#include "analysis/word_card.h"
#include "analysis/word_card_fields.h"
#include "data/dictionaries.h"
#include "text/transliteration.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The seven attributes in card order: ciXing ciSex ciNum ciGe shitai yutai renchen.
QStringList attributes(const ToDo &r)
{
    // The reset cases rely on this order, since they put the chosen part of speech first and the
    // six values that depend on it behind.
    return {r.ciXing, r.ciSex, r.ciNum, r.ciGe, r.shitai, r.yutai, r.renchen};
}
} // namespace

// Follows a word record from the sentence to the card. A sentence is split into words, each word
// becomes a record with starting attributes and an id of its own, and the attribute lists must
// offer every value a new record starts with. Choosing a part of speech rewrites the other six
// attributes, while choosing any other attribute stores just that one. The last cases cover the
// card: what a chosen suggestion copies into the record, what stays only in the input fields, and
// how markup is left out of shown text.
class TestToDo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void creationValues()
    {
        const ToDo r(u" Rāma\t"_s); // kept exactly as entered
        // The id has to be a well-formed version 1 UUID; its value differs for each record and so
        // cannot be compared.
        QVERIFY(parseUuidV1(r.id).has_value());
        QCOMPARE(r.word, u" Rāma\t"_s);
        QCOMPARE(r.text, u" Rāma\t"_s);
        // These are the stored values and not the texts shown in the lists. The extra parentheses
        // keep the commas in the braces from being read as further macro arguments.
        QCOMPARE(attributes(r),
                 (QStringList{u"名词"_s, u"阳"_s, u"单"_s, u"一"_s, u"陈"_s, u"主"_s, u"三"_s}));
        QCOMPARE(r.desc, QString());
        QCOMPARE(r.selectedDesc, QString());
    }

    void defaultRecordDrawsNoId()
    {
        // Containers default-construct records; only a new word gets an id.
        QCOMPARE(ToDo().id, QString());
        QList<ToDo> list(3);
        for (const ToDo &r : list)
            QCOMPARE(r, ToDo());
        QCOMPARE(ToDo().ciXing, QString());
    }

    void todoList_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("words");
        const QStringList three = {u"yatra"_s, u"ratnatrayastatra"_s, u"mokṣaḥ"_s};
        QTest::newRow("lone danda dropped") << u"yatra ratnatrayastatra mokṣaḥ |"_s << three;
        QTest::newRow("spaces, tabs, line breaks, ends")
            << u"  yatra \t ratnatrayastatra\n\r\nmokṣaḥ  ||  "_s << three;
        QTest::newRow("ideographic space U+3000")
            << u"yatra\u3000ratnatrayastatra\u3000\u3000mokṣaḥ\u3000|"_s << three;
        // A no-break space separates words as well, and at the ends of the sentence it leaves no
        // empty word.
        QTest::newRow("no-break space U+00A0")
            << u"\u00A0yatra\u00A0ratnatrayastatra mokṣaḥ\u00A0"_s << three;
        // Any word that contains a danda is dropped as a whole, not stripped of it, so mokṣaḥ is
        // lost here.
        QTest::newRow("danda attached: the word goes too")
            << u"yatra ratnatrayastatra mokṣaḥ|"_s
            << QStringList{u"yatra"_s, u"ratnatrayastatra"_s};
        QTest::newRow("danda inside a word") << u"a|b c"_s << QStringList{u"c"_s};
        QTest::newRow("duplicates kept, case kept")
            << u"Na na na"_s << QStringList{u"Na"_s, u"na"_s, u"na"_s};
        // Dandas alone leave no words, whereas a blank sentence, in the last row, gives one empty
        // word. Callers therefore get a record for a blank sentence but none for this one.
        QTest::newRow("only dandas") << u"| ||"_s << QStringList{};
        QTest::newRow("Devanagari danda alone")
            << u"यत्र रत्नत्रयस्तत्र मोक्षः ।"_s << QStringList{u"यत्र"_s, u"रत्नत्रयस्तत्र"_s, u"मोक्षः"_s};
        QTest::newRow("Devanagari double danda alone and attached")
            << u"yatra ॥ mokṣaḥ॥"_s << QStringList{u"yatra"_s};
        QTest::newRow("only Devanagari dandas") << u"। ॥"_s << QStringList{};
        QTest::newRow("blank: one empty word") << u" \u3000 "_s << QStringList{QString()};
    }
    void todoList()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, words);
        QCOMPARE(analysisWords(sentence), words);

        const QList<ToDo> records = ToDo::todoList(sentence);
        // Has to hold before the loop, which uses the index of a record to look up its word.
        QCOMPARE(records.size(), words.size());
        QSet<QString> ids;
        for (qsizetype i = 0; i < records.size(); ++i) {
            // The constructor draws a fresh id, so the expected record takes over the id of the
            // real one; after that every other field can be compared at once.
            ToDo expected(words[i]);
            expected.id = records[i].id;
            QCOMPARE(records[i], expected);
            ids.insert(records[i].id);
        }
        // The ids must differ even for repeated words: "Na na na" gives three records with three
        // ids.
        QCOMPARE(ids.size(), records.size());
    }

    void attributeLists_data()
    {
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<AttributeOption>>("samples");
        // The enum goes into the table as an int and is cast back in attributeLists(), so its
        // column needs no meta-type of its own.
        const auto row = [](WordAttribute a, const char *name, int size,
                            QList<AttributeOption> samples) {
            QTest::newRow(name) << int(a) << size << samples;
        };
        // Each sample pairs the text shown in the list with the shorter or plainer value stored in
        // the record, such as 动词① with 第一类动词. The size counts the empty entry at the front too.
        row(WordAttribute::CiXing, "part of speech", 23,
            {{u"副词"_s, u"副"_s},
             {u"动词①"_s, u"第一类动词"_s},
             {u"动词⑩"_s, u"第十类动词"_s},
             {u"叹词"_s, u"叹"_s},
             {u"不变词"_s, u"不变"_s},
             {u"独立式"_s, u"独"_s},
             {u"分词"_s, u"分"_s},
             {u"复合词"_s, u"复合词"_s}});
        row(WordAttribute::CiSex, "gender", 4, {{u"阴"_s, u"阴"_s}, {u"中"_s, u"中"_s}});
        row(WordAttribute::CiNum, "number", 4, {{u"双"_s, u"双"_s}, {u"复"_s, u"复"_s}});
        row(WordAttribute::CiGe, "case", 9, {{u"一格"_s, u"一"_s}, {u"呼格"_s, u"呼"_s}});
        row(WordAttribute::Shitai, "tense or mood", 21,
            {{u"陈述语气"_s, u"陈"_s},
             {u"简单不定过去时"_s, u"简不定"_s},
             {u"咝音不定过去时"_s, u"咝不定"_s},
             {u"假定时/条件式"_s, u"假"_s},
             {u"名动词"_s, u"名动"_s}});
        row(WordAttribute::Yutai, "voice", 5,
            {{u"主动"_s, u"主"_s},
             {u"中间"_s, u"中"_s},
             {u"主中"_s, u"主中"_s},
             {u"被动"_s, u"被"_s}});
        row(WordAttribute::Renchen, "person", 4,
            {{u"第一人称"_s, u"一"_s}, {u"第三人称"_s, u"三"_s}});
    }
    void attributeLists()
    {
        QFETCH(int, attribute);
        QFETCH(int, size);
        QFETCH(QList<AttributeOption>, samples);
        const AttributeOptions &options = attributeOptions(WordAttribute(attribute));
        QCOMPARE(options.size(), size);
        // The first entry is empty in both text and value, so an attribute that was reset to
        // nothing still finds its place in the list.
        QCOMPARE(options.first(), (AttributeOption{QString(), QString()}));
        QSet<QString> values;
        for (const AttributeOption &o : options)
            values.insert(o.value);
        QCOMPARE(values.size(), options.size()); // a stored value picks one entry
        for (const AttributeOption &sample : samples)
            QVERIFY2(options.contains(sample), qPrintable(sample.display));
        // Every creation value is an entry of its list.
        const ToDo fresh(u"x"_s);
        // The leading :: is needed because this class has a slot named indexOfValue, which would
        // otherwise hide the free function.
        QVERIFY(::indexOfValue(options, fresh.attribute(WordAttribute(attribute))) >= 0);
    }

    void indexOfValue()
    {
        // Positions count from 0 with the empty entry at 0. The search looks at stored values
        // only, so the shown text 动词① is not found and gives -1.
        QCOMPARE(::indexOfValue(dropdownCiXing(), u"第一类动词"_s), 4);
        QCOMPARE(::indexOfValue(dropdownCiXing(), QString()), 0);
        QCOMPARE(::indexOfValue(dropdownCiXing(), u"动词①"_s), -1); // a display text
    }

    void resetRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("expected"); // the seven attributes afterwards
        // The six values behind the part of speech: a verb keeps number, mood, voice and person
        // and loses gender and case.
        const QStringList verb = {u""_s, u"单"_s, u""_s, u"陈"_s, u"主"_s, u"三"_s};
        // A noun or adjective is the reverse: gender, number and case get their starting values,
        // and the three verb attributes become empty.
        const QStringList nominal = {u"阳"_s, u"单"_s, u"一"_s, u""_s, u""_s, u""_s};
        const QStringList none = {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s};
        QTest::newRow("verb 动词①") << u"第一类动词"_s << QStringList{u"第一类动词"_s} + verb;
        QTest::newRow("verb 动词⑩") << u"第十类动词"_s << QStringList{u"第十类动词"_s} + verb;
        QTest::newRow("nominal 名词") << u"名词"_s << QStringList{u"名词"_s} + nominal;
        QTest::newRow("nominal 形容词") << u"形容词"_s << QStringList{u"形容词"_s} + nominal;
        QTest::newRow("adverb") << u"副"_s << QStringList{u"副"_s} + none;
        QTest::newRow("pronoun") << u"代词"_s << QStringList{u"代词"_s} + none;
        // A participle gets neither the verb values nor the nominal ones; all six are emptied, as
        // for an adverb.
        QTest::newRow("participle") << u"分"_s << QStringList{u"分"_s} + none;
        QTest::newRow("empty entry") << u""_s << QStringList{u""_s} + none;
    }
    void resetRule()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, expected);
        // From a record whose attributes were all changed by hand, and again
        // after the rule ran once (choosing the shown entry resets again).
        ToDo r(u"x"_s);
        // None of these six values appears in any expected list, so an attribute the rule forgot
        // to write shows up in the comparison.
        const auto scramble = [&r] {
            r.ciSex = u"中"_s;
            r.ciNum = u"复"_s;
            r.ciGe = u"呼"_s;
            r.shitai = u"将"_s;
            r.yutai = u"被"_s;
            r.renchen = u"二"_s;
        };
        scramble();
        // The general setter must run the same reset as chooseCiXing() when it is given the part
        // of speech.
        r.chooseAttribute(WordAttribute::CiXing, chosen);
        QCOMPARE(attributes(r), expected);
        // The part of speech already equals the chosen one at this point, so a shortcut for an
        // unchanged value would leave the scrambled attributes and fail.
        scramble();
        r.chooseCiXing(chosen);
        QCOMPARE(attributes(r), expected);
        QCOMPARE(r.word, u"x"_s);
    }

    void otherAttributesOnlyStore()
    {
        ToDo r(u"x"_s);
        r.chooseCiXing(u"第一类动词"_s);
        r.chooseAttribute(WordAttribute::CiGe, u"七"_s); // not sensible for a verb, still stored
        r.chooseAttribute(WordAttribute::Yutai, u"中"_s);
        // After the verb reset only case and voice differ from what the rule left, so storing one
        // attribute touches no other.
        QCOMPARE(attributes(r), (QStringList{u"第一类动词"_s, u""_s, u"单"_s, u"七"_s, u"陈"_s,
                                             u"中"_s, u"三"_s}));
    }

    void choosingASuggestion()
    {
        ToDo r(u"gacchati"_s);
        r.chooseCiXing(u"第一类动词"_s);
        WordCardFields fields(r);
        // The explanation field takes its text from selectedDesc, which is still empty in this
        // record; the last lines of this function show the filled case.
        QCOMPARE(fields.lookup, QString());
        QCOMPARE(fields.explanation, QString());

        const Dict entry{u"gam"_s, u"gam"_s, u"去，走。"_s, u"tnv"_s};
        // Copied from r, id included, before the choice is made, so the comparison below shows
        // that word and desc are the only fields that change.
        ToDo expected = r;
        expected.word = u"gam"_s;
        expected.desc = u"去，走。"_s;
        // Fills both input fields and writes the headword and description to the record, but
        // leaves selectedDesc alone until the user edits the explanation.
        fields.chooseSuggestion(r, entry);
        QCOMPARE(r, expected); // text, selectedDesc and the attributes stay
        QCOMPARE(fields.lookup, u"gam"_s);
        QCOMPARE(fields.explanation, u"去，走。"_s);

        fields.editExplanation(r, u"去，走。 "_s); // one typed character keeps the whole text
        QCOMPARE(r.selectedDesc, u"去，走。 "_s);
        // Clears the input field only. The explanation stored by the last edit stays in the
        // record.
        fields.clearExplanation();
        QCOMPARE(fields.explanation, QString());
        QCOMPARE(r.selectedDesc, u"去，走。 "_s);

        ToDo kept(u"a"_s);
        kept.selectedDesc = u"保留"_s;
        QCOMPARE(WordCardFields(kept).explanation, u"保留"_s);
    }

    void suggestionRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("dict");
        QTest::addColumn<bool>("tanvira");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("tnv") << u"deva"_s << u"天神"_s << u"tnv"_s << true << u"deva - (Tanvira)"_s
                             << u"天神"_s;
        QTest::newRow("kvr") << u"deva"_s << u"天神"_s << u"kvr"_s << false << u"deva - (Kolvera)"_s
                             << u"天神"_s;
        // The key is compared with its case, so TNV does not count as tnv and falls to the other
        // dictionary, as any unknown key does.
        QTest::newRow("any other key")
            << u"deva"_s << u"天神"_s << u"TNV"_s << false << u"deva - (Kolvera)"_s << u"天神"_s;
        // Tags vanish without leaving a blank, but the entity &amp; is shown as written and not
        // decoded to &.
        QTest::newRow("markup is not shown")
            << u"<b>Rāma</b>"_s << u"<i>阳</i> 罗摩 &amp; <br/>王"_s << u"tnv"_s << true
            << u"Rāma - (Tanvira)"_s << u"阳 罗摩 &amp; 王"_s;
        // Only complete tags are removed, so a < with no closing > stays. The blanks of the name
        // are kept too, which gives two spaces before the hyphen.
        QTest::newRow("blanks and a lone < stay") << u"  pad "_s << u"a < b"_s << u"kvr"_s << false
                                                  << u"  pad  - (Kolvera)"_s << u"a < b"_s;
    }
    void suggestionRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, desc);
        QFETCH(QString, dict);
        QFETCH(bool, tanvira);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        // The first field is always deva, while one row has another name; the title must follow
        // the second field.
        const Dict entry{u"deva"_s, name, desc, dict};
        QCOMPARE(WordCard::isTanvira(entry), tanvira);
        QCOMPARE(WordCard::suggestionTitle(entry), title);
        QCOMPARE(WordCard::suggestionSubtitle(entry), subtitle);
    }

    void devanagariLine()
    {
        ToDo r(u"deva"_s);
        // A space always follows the Devanagari word, so a record without a description ends in
        // that space.
        QCOMPARE(WordCard::devanagariLine(r), toDevanagari(u"deva"_s) + u" "_s);
        // Markup of the headword and the description is not shown; the
        // record keeps it for the documents.
        r.word = u"<b>deva</b>"_s;
        r.desc = u"<b>天神</b>"_s;
        // The tags must go before the conversion, or their letters would be turned into Devanagari
        // as well.
        QCOMPARE(WordCard::devanagariLine(r), toDevanagari(u"deva"_s) + u" 天神"_s);
        QCOMPARE(r.desc, u"<b>天神</b>"_s);
    }
};

// A core application is enough here, as the card's texts are checked as plain strings and no
// widget is created.
QTEST_GUILESS_MAIN(TestToDo)
#include "tst_todo.moc"
