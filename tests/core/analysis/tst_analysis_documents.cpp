// The two analysis documents of the grammar analysis screen, compared whole:
// Sanskrit to Chinese (FYH) and Chinese to Sanskrit (HYF) in the three
// script options, and the description cleanup.
#include "analysis/analysis_documents.h"
#include "text/transliteration.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace AnalysisDocuments;

// QTest stores each data table cell by its metatype, so the option and optional script columns of
// entriesChooseScripts need these two types registered. The macro specialises a Qt template and
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(AnalysisDocuments::DocOption)
Q_DECLARE_METATYPE(std::optional<ScriptCode>)

namespace {

// The worked example: rāmaḥ (a noun, creation values) and gacchati (after
// choosing 动词①), both looked up.
QList<ToDo> example()
{
    // The sentence form rāmaḥ and the dictionary word rāma differ on purpose of the checks: a
    // document that printed the wrong one of the two fields would fail the comparison. The grammar
    // attributes stay as the constructor left them and print as 阳单一.
    ToDo rama(u"rāmaḥ"_s);
    rama.word = u"rāma"_s;
    rama.desc = u"罗摩。"_s;
    rama.selectedDesc = u"罗摩"_s;
    // desc is left empty here, which is why the expected brackets read "gam  〕" with two spaces:
    // one follows the word, the other stands before the closing bracket.
    ToDo gacchati(u"gacchati"_s);
    // Choosing the verb class also fills the verb attributes, which print as 陈主单三 without being
    // set one by one.
    gacchati.chooseCiXing(u"第一类动词"_s);
    gacchati.word = u"gam"_s;
    gacchati.selectedDesc = u"去"_s;
    return {rama, gacchati};
}

// The conversion result starts with a space. The FYH analysis lines print the sentence form
// without it, so their expected values are trimmed here, while the HYF rows use toDevanagari
// directly.
QString Dt(const QString &text)
{
    return toDevanagari(text).trimmed();
}

} // namespace

class TestAnalysisDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fyhWorkedExample_data()
    {
        // The columns must be added before the first row, and the values streamed into a row must
        // match them in order and type. QFETCH then finds them by these names.
        QTest::addColumn<ScriptCode>("script");
        QTest::addColumn<QString>("first"); // T(r) of the two records
        QTest::addColumn<QString>("second");
        QTest::newRow("拉丁(IAST)") << ScriptCode::Latin << u"rāmaḥ"_s << u"gacchati"_s;
        QTest::newRow("天城") << ScriptCode::Devanagari << Dt(u"rāmaḥ"_s) << Dt(u"gacchati"_s);
        // The combined option prints the Latin form first and the trimmed Devanagari form after it
        // in parentheses.
        QTest::newRow("拉丁&天城") << ScriptCode::Both << u"rāmaḥ ("_s + Dt(u"rāmaḥ"_s) + u")"_s
                                   << u"gacchati ("_s + Dt(u"gacchati"_s) + u")"_s;
    }
    void fyhWorkedExample()
    {
        QFETCH(ScriptCode, script);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Only the two ❁ lines depend on the script option. The top section is Devanagari and the
        // 拆解还原 section Latin in all three rows. Each ❁ line is built from the sentence form, the
        // dictionary word, the cleaned description, the grammar note and the chosen explanation,
        // so 罗摩。 appears in the brackets as 罗摩.
        const QString expected = u"梵语(天城体/悉昙体)\n\n"_s +
                                 toDevanagari(u"rāmaḥ gacchati\n\n"_s) +
                                 u"◆ 拆解还原：\n\n"
                                 u"rāmaḥ gacchati\n\n"
                                 u"◆ 词汇分析：\n\n"
                                 u"❁ "_s +
                                 first +
                                 u" :〔 rāma 罗摩 〕阳单一，罗摩\n"
                                 u"❁ "_s +
                                 second +
                                 u" :〔 gam  〕陈主单三，去\n"
                                 u"\n◆ 汉译：\n\n"
                                 u"罗摩 去\n\n"_s;
        QCOMPARE(analysisSentenceFYH(example(), script), expected);
        // The flag picks the direction: false must give the same text as analysisSentenceFYH, and
        // true, checked in hyfWorkedExample, the same as analysisSentenceHYF.
        QCOMPARE(analysisSentence(example(), false, script), expected);
    }

    void hyfWorkedExample_data()
    {
        // In this direction the script applies to the dictionary word that ends each line, so the
        // rows hold rāma and gam, not rāmaḥ and gacchati.
        QTest::addColumn<ScriptCode>("script");
        QTest::addColumn<QString>("first"); // V(r) of the two records
        QTest::addColumn<QString>("second");
        // The Devanagari form is not trimmed here: it keeps the conversion's
        // leading space.
        QTest::newRow("拉丁(IAST)") << ScriptCode::Latin << u"rāma"_s << u"gam"_s;
        QTest::newRow("天城") << ScriptCode::Devanagari << toDevanagari(u"rāma"_s)
                              << toDevanagari(u"gam"_s);
        QTest::newRow("拉丁&天城")
            << ScriptCode::Both << u"rāma ("_s + toDevanagari(u"rāma"_s) + u")"_s
            << u"gam ("_s + toDevanagari(u"gam"_s) + u")"_s;
    }
    void hyfWorkedExample()
    {
        QFETCH(ScriptCode, script);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The order is reversed against FYH: explanation first, dictionary word last. The
        // reference list in the first line joins the sentence forms with commas, whereas 拆解, 调序
        // and 连声 join the dictionary words with spaces. The document ends with the converted words
        // and has no closing line break.
        const QString expected =
            u"汉译梵:                                 (词汇词序参考: rāmaḥ,gacchati)\n"
            u"\n"
            u"◆ 拆解：\n\n"
            u"rāma gam\n\n"
            u"◆ 词汇分析：\n\n"
            u"❁ 罗摩  ⇒ 〔rāmaḥ 罗摩 〕阳单一，罗摩  ⇒ "_s +
            first +
            u"\n"
            u"❁ 去  ⇒ 〔gacchati  〕陈主单三，去  ⇒ "_s +
            second +
            u"\n"
            u"\n调序： rāma gam\n"
            u"连声： rāma gam\n\n"
            u"梵语(天城体/悉昙体)\n\n"_s +
            toDevanagari(u"rāma gam"_s);
        QCOMPARE(analysisSentenceHYF(example(), script), expected);
        QCOMPARE(analysisSentence(example(), true, script), expected);
    }

    void recordWithDandaInItsWord_data()
    {
        // The same expectations run for the ASCII bar and both Devanagari signs, so all three have
        // to be recognised as a danda.
        QTest::addColumn<QString>("danda");
        QTest::newRow("|") << u"|"_s;
        QTest::newRow("Devanagari danda") << u"।"_s;
        QTest::newRow("Devanagari double danda") << u"॥"_s;
    }
    void recordWithDandaInItsWord()
    {
        // Added through the add-word dialog: printed in the header sections,
        // but no analysis line and nothing in the translation.
        QFETCH(QString, danda);
        // The expected texts are written once with "|" and this swaps in the sign of the current
        // row. For the "|" row it changes nothing.
        const auto withDanda = [&danda](QString text) { return text.replace(u'|', danda); };
        QList<ToDo> records = example();
        // The word starts out equal to the text, danda included, which is why the HYF sections
        // below show "gacchati|" between rāma and gam.
        ToDo word(u"gacchati"_s + danda);
        // The explanation is filled so that its absence from "罗摩 去" proves the record was skipped,
        // and not merely that it had nothing to print.
        word.selectedDesc = u"走"_s;
        // Placing the record between the other two also checks that skipping it leaves no double
        // space in the translation.
        records.insert(1, word);

        // The inner withDanda has to run before toDevanagari, because the conversion must see the
        // real sign of the row. The outer call then replaces the bars left in the Latin sections.
        QCOMPARE(analysisSentenceFYH(records, ScriptCode::Latin),
                 withDanda(u"梵语(天城体/悉昙体)\n\n"_s +
                           toDevanagari(withDanda(u"rāmaḥ gacchati| gacchati\n\n"_s)) +
                           u"◆ 拆解还原：\n\n"
                           u"rāmaḥ gacchati| gacchati\n\n"
                           u"◆ 词汇分析：\n\n"
                           u"❁ rāmaḥ :〔 rāma 罗摩 〕阳单一，罗摩\n"
                           u"❁ gacchati :〔 gam  〕陈主单三，去\n"
                           u"\n◆ 汉译：\n\n"
                           u"罗摩 去\n\n"_s));
        QCOMPARE(analysisSentenceHYF(records, ScriptCode::Latin),
                 withDanda(u"汉译梵:                                 (词汇词序参考: "
                           u"rāmaḥ,gacchati|,gacchati)\n\n"
                           u"◆ 拆解：\n\n"
                           u"rāma gacchati| gam\n\n"
                           u"◆ 词汇分析：\n\n"
                           u"❁ 罗摩  ⇒ 〔rāmaḥ 罗摩 〕阳单一，罗摩  ⇒ rāma\n"
                           u"❁ 去  ⇒ 〔gacchati  〕陈主单三，去  ⇒ gam\n"
                           u"\n调序： rāma gacchati| gam\n"
                           u"连声： rāma gacchati| gam\n\n"
                           u"梵语(天城体/悉昙体)\n\n"_s +
                           toDevanagari(withDanda(u"rāma gacchati| gam"_s))));
    }

    void untrimmedFieldsAndEmptyTexts()
    {
        // Words added by hand keep their spaces; explanations and
        // descriptions may be empty. An adverb and a pronoun show the other
        // two grammar notes.
        ToDo ca(u" ca "_s);
        ca.chooseCiXing(u"副"_s);
        // U+3000 in front and a plain space behind: both ends are trimmed, so the documents print
        // 和.
        ca.selectedDesc = u"\u3000和 "_s;
        ToDo sa(u"sa"_s);
        sa.chooseCiXing(u"代词"_s);
        // The cleanup drops the final 。 and then the tab and space before it, leaving 他. This
        // record gets no explanation, so its FYH line ends at the bracket and its HYF line starts
        // with an empty place before the arrow.
        sa.desc = u"他\t 。"_s;
        ToDo gacchati(u"gacchati"_s);
        gacchati.selectedDesc = u"去"_s;
        const QList<ToDo> records = {sa, ca, gacchati};

        // Joining with one space while " ca " keeps its own gives "sa  ca  gacchati" with doubled
        // spaces. In the ❁ line the sentence form is trimmed but the word in the brackets is not.
        // The empty first explanation would leave a space before 和, which the trimming of the
        // whole translation removes.
        QCOMPARE(analysisSentenceFYH(records, ScriptCode::Latin),
                 u"梵语(天城体/悉昙体)\n\n"_s + toDevanagari(u"sa  ca  gacchati\n\n"_s) +
                     u"◆ 拆解还原：\n\n"
                     u"sa  ca  gacchati\n\n"
                     u"◆ 词汇分析：\n\n"
                     u"❁ sa :〔 sa 他 〕\n"
                     u"❁ ca :〔  ca   〕【副词】，和\n"
                     u"❁ gacchati :〔 gacchati  〕阳单一，去\n"
                     u"\n◆ 汉译：\n\n"
                     u"和 去\n\n"_s);
        // The reference list also keeps the spaces, as in "sa, ca ,gacchati", but the word after
        // the last arrow is trimmed in the Latin script.
        QCOMPARE(analysisSentenceHYF(records, ScriptCode::Latin),
                 u"汉译梵:                                 (词汇词序参考: sa, ca ,gacchati)\n\n"
                 u"◆ 拆解：\n\n"
                 u"sa  ca  gacchati\n\n"
                 u"◆ 词汇分析：\n\n"
                 u"❁   ⇒ 〔sa 他 〕  ⇒ sa\n"
                 u"❁ 和  ⇒ 〔 ca   〕【副词】，和  ⇒ ca\n"
                 u"❁ 去  ⇒ 〔gacchati  〕阳单一，去  ⇒ gacchati\n"
                 u"\n调序： sa  ca  gacchati\n"
                 u"连声： sa  ca  gacchati\n\n"
                 u"梵语(天城体/悉昙体)\n\n"_s +
                     toDevanagari(u"sa  ca  gacchati"_s));
    }

    void emptyExplanationsInTheTranslation_data()
    {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("translation");
        // An empty explanation still takes part in the join: 罗摩, nothing and 去 joined by single
        // spaces give 罗摩, two spaces, 去.
        QTest::newRow("empty in the middle: two spaces")
            << QStringList{u"罗摩"_s, u""_s, u"去"_s} << u"罗摩  去"_s;
        // The join gives a space, 去 and a space; trimming the result leaves 去 alone.
        QTest::newRow("empty at the ends: trimmed")
            << QStringList{u""_s, u"去"_s, u""_s} << u"去"_s;
        QTest::newRow("all empty") << QStringList{u""_s, u""_s} << u""_s;
        QTest::newRow("inner spaces kept, ends trimmed per record")
            << QStringList{u" 罗 摩 "_s, u"\t去"_s} << u"罗 摩 去"_s;
    }
    void emptyExplanationsInTheTranslation()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, translation);
        QList<ToDo> records;
        for (const QString &k : kept) {
            // All records share the text "a" and the creation attributes, so their analysis lines
            // begin alike and can be counted below.
            ToDo r(u"a"_s);
            r.selectedDesc = k;
            records.append(r);
        }
        const QString doc = analysisSentenceFYH(records, ScriptCode::Latin);
        // Starting the tail at the heading makes the check cover the whole translation, including
        // unwanted spaces at its front. With all explanations empty, the heading is followed by
        // four line breaks.
        const QString tail = u"\n◆ 汉译：\n\n"_s + translation + u"\n\n"_s;
        QVERIFY2(doc.endsWith(tail), qPrintable(doc));
        // One analysis line per record, even with an empty explanation.
        QCOMPARE(doc.count(u"❁ a :〔 a  〕阳单一，"_s), records.size());
    }

    void removeLastStringIf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("final 。 dropped") << u"罗摩。"_s << u"罗摩"_s;
        // At most one final 。 is removed, not a run of them.
        QTest::newRow("only one 。 dropped") << u"。。"_s << u"。"_s;
        // Whitespace is removed everywhere, not just at the ends, and U+3000 and the no-break
        // space U+00A0 count as whitespace too.
        QTest::newRow("inner whitespace removed")
            << u" 去，\t走\n行\u3000路\u00A0"_s << u"去，走行路"_s;
        // The final character is tested before whitespace is removed. Here it is a space, so the 。
        // survives and only the space goes; the next row has the 。 last and loses both.
        QTest::newRow("。 then a space: the 。 stays") << u"罗摩。 "_s << u"罗摩。"_s;
        QTest::newRow("whitespace before the final 。") << u"罗 摩 。"_s << u"罗摩"_s;
        QTest::newRow("inner 。 stays") << u"一。二"_s << u"一。二"_s;
        QTest::newRow("blank") << u" \t "_s << u""_s;
        QTest::newRow("markup kept") << u"<b>deva</b> 天神"_s << u"<b>deva</b>天神"_s;
    }
    void removeLastStringIf()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(AnalysisDocuments::removeLastStringIf(text), cleaned);
    }

    void grammarNote_data()
    {
        QTest::addColumn<QString>("ciXing");
        QTest::addColumn<QString>("note");
        // Attributes: ciSex 阴, ciNum 双, ciGe 七, shitai 命, yutai 中, renchen 二.
        QTest::newRow("verb") << u"第三类动词"_s << u"命中双二，"_s;
        // Nominal notes are built as gender, number, case (阴双七), verb notes as shitai, yutai,
        // number, renchen (命中双二). Only the number is used by both.
        QTest::newRow("noun") << u"名词"_s << u"阴双七，"_s;
        QTest::newRow("adjective") << u"形容词"_s << u"阴双七，"_s;
        QTest::newRow("adverb") << u"副"_s << u"【副词】，"_s;
        // A word class that is neither adverb, verb nor nominal gives an empty note, without even
        // the comma.
        QTest::newRow("other") << u"不定式"_s << u""_s;
        QTest::newRow("empty") << u""_s << u""_s;
        // The last two rows hold values that fit two classes at once and so fix the order of the
        // tests: adverb first, then verb, then nominal.
        QTest::newRow("adverb over verb") << u"副动"_s << u"【副词】，"_s;
        QTest::newRow("verb over nominal") << u"名动"_s << u"命中双二，"_s;
    }
    void grammarNote()
    {
        QFETCH(QString, ciXing);
        QFETCH(QString, note);
        ToDo r(u"a"_s);
        // The field is assigned directly because chooseCiXing would also reset the other
        // attributes. The six values set next all differ, so a swapped or wrong attribute shows in
        // the note.
        r.ciXing = ciXing;
        r.ciSex = u"阴"_s;
        r.ciNum = u"双"_s;
        r.ciGe = u"七"_s;
        r.shitai = u"命"_s;
        r.yutai = u"中"_s;
        r.renchen = u"二"_s;
        QCOMPARE(AnalysisDocuments::grammarNote(r), note);
    }

    void unsetAttributesPrintNothing()
    {
        ToDo r(u"a"_s);
        r.chooseCiXing(u"第一类动词"_s);
        // Clearing must come after chooseCiXing, which fills these fields. Of 陈主单三 only 主单
        // remains, with the comma still added and no placeholder for the gaps.
        r.shitai.clear();
        r.renchen.clear();
        QCOMPARE(AnalysisDocuments::grammarNote(r), u"主单，"_s);
    }

    void documentChoice()
    {
        // The order of the labels is compared as well as their wording.
        QCOMPARE(docOptions(),
                 (QStringList{u"生成文档"_s, u"拉丁(IAST)"_s, u"天城"_s, u"拉丁&天城"_s}));
        // An empty list is refused; a single record is enough for a document.
        QVERIFY(!checkSentence({}));
        QVERIFY(checkSentence({ToDo(u"a"_s)}));
    }

    void entriesChooseScripts_data()
    {
        QTest::addColumn<DocOption>("option");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<ScriptCode>>("script");
        // The first entry stands for no script at all, so it maps to an empty optional and not to
        // a default script.
        QTest::newRow("生成文档") << DocOption::GenerateDocument << u"生成文档"_s
                                  << std::optional<ScriptCode>();
        QTest::newRow("拉丁(IAST)")
            << DocOption::Iast << u"拉丁(IAST)"_s << std::optional(ScriptCode::Latin);
        QTest::newRow("天城") << DocOption::Devanagari << u"天城"_s
                              << std::optional(ScriptCode::Devanagari);
        QTest::newRow("拉丁&天城")
            << DocOption::Both << u"拉丁&天城"_s << std::optional(ScriptCode::Both);
    }
    void entriesChooseScripts()
    {
        QFETCH(DocOption, option);
        QFETCH(QString, label);
        QFETCH(std::optional<ScriptCode>, script);
        QCOMPARE(docOptionLabel(option), label);
        QVERIFY(scriptOf(option) == script);
        // The mapping has to work backwards too: each script, and the empty optional, leads back
        // to the entry it came from.
        QCOMPARE(docOptionOf(script), option);
    }
};

// This main creates a QCoreApplication, so the tests run without a display. The .moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAnalysisDocuments)
#include "tst_analysis_documents.moc"
