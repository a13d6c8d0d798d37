// The grammar analysis controller and its models: cards from a sentence,
// adding and deleting words, the drop-downs, the explanation field, the
// suggestions of the lookup field, the document drop-down, the card grid
// and the template dialog's buttons.
#include "analysis_data.h"
#include "app/analysis/analysis_controller.h"
#include "app/analysis/card_grid_model.h"
#include "app/analysis/template_dialog_state.h"
#include "app/lookup/suggestion_model.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads through index() and data() instead of the session, so a check sees the value a view would
// be given for that row and role.
QVariant role(const RecordsModel &m, int row, RecordsModel::Role r)
{
    return m.data(m.index(row), r);
}

// The texts come in row order, so comparing the list checks the number and the order of the cards
// as well as their words.
QStringList texts(const RecordsModel &m)
{
    QStringList t;
    for (int row = 0; row < m.rowCount(); ++row)
        t.append(role(m, row, RecordsModel::TextRole).toString());
    return t;
}

// The controller's slots name a card by this id, not by its row. A row number shifts when an
// earlier card is deleted, so a test that deletes must take the id beforehand and keep it.
QString idAt(const RecordsModel &m, int row)
{
    return role(m, row, RecordsModel::IdRole).toString();
}

} // namespace

// Each test function builds its own controller, so cards, sentence and suggestions don't carry
// over from one to the next; only m_data is shared. Qt Test runs each private slot as a test, and
// a slot ending in _data fills the rows for the slot of the same name without that ending.
class TestAnalysisController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void analyseReplacesCards()
    {
        AnalysisController c;
        // The testers check the consistency of the model on each change it signals, here for the
        // list of cards and for the grid built over it. They are declared after the controller so
        // that they are destroyed before the models they watch.
        QAbstractItemModelTester tester(c.records());
        QAbstractItemModelTester gridTester(c.cards());
        QSignalSpy sentence(&c, &AnalysisController::sentenceChanged);
        QVERIFY(c.addToDoItem(u"Added"_s));
        // Leading white space goes and capitals become small, while the double space inside and
        // the danda stay in the stored sentence.
        c.setSentenceText(u" Rāmaḥ  GACCHATI |"_s);
        QCOMPARE(c.sentence(), u"rāmaḥ  gacchati |"_s);
        QCOMPARE(sentence.size(), 1);
        // These spies start once the sentence is set, so what they count comes from the analyse()
        // calls below.
        QSignalSpy reset(c.records(), &QAbstractItemModel::modelReset);
        QSignalSpy asked(&c, &AnalysisController::confirmReanalysis);
        QVERIFY(!c.analyse()); // the added card is the student's: asked first
        QCOMPARE(asked.size(), 1);
        // No reset after the refusal: the cards stay untouched until the call is repeated with
        // true.
        QCOMPARE(reset.size(), 0);
        QVERIFY(c.analyse(true));
        // The whole list is replaced in one model reset, not card by card.
        QCOMPARE(reset.size(), 1);
        // The double space makes no empty card and the danda makes none either; the card added by
        // hand is gone.
        QCOMPARE(texts(*c.records()), (QStringList{u"rāmaḥ"_s, u"gacchati"_s}));
        QCOMPARE(role(*c.records(), 0, RecordsModel::AttributeIndexesRole).toList(),
                 (QVariantList{1, 1, 1, 1, 1, 1, 3})); // 名词 阳 单 一格 陈 主 第三人称

        c.clearText(); // the cards stay
        QVERIFY(!c.analyse());
        // No true is needed here: cards that came from an analysis and were not touched since
        // don't call for the question. The call succeeds and leaves an empty list, unlike the call
        // on a cleared text, which returns false and keeps the cards.
        c.setSentenceText(u"\u3000 | "_s); // only a danda: no word, but not blank
        QVERIFY(c.analyse());
        QCOMPARE(c.records()->count(), 0);
    }

    void unusualSentences_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("cards"); // -1: the cards already made stay
        QTest::newRow("only spaces") << u" \t\u3000 "_s << -1;
        QTest::newRow("only a danda") << u"|"_s << 0;
        QTest::newRow("Devanagari") << u"धर्मक्षेत्रे कुरुक्षेत्रे"_s << 2;
        // Only the space divides: the full-width comma stays inside the second card, which makes
        // two cards, not three.
        QTest::newRow("Chinese") << u"法 义务，德行"_s << 2;
        QStringList many;
        // The number makes each word different, from word0 to word1999.
        for (int i = 0; i < 2000; ++i)
            many.append(u"word"_s + QString::number(i));
        QTest::newRow("2,000 words") << many.join(u' ') << 2000;
    }
    void unusualSentences()
    {
        QFETCH(QString, sentence);
        QFETCH(int, cards);
        AnalysisController c;
        // This card shows whether the analysis ran: it survives when the sentence is blank and is
        // replaced otherwise.
        c.addToDoItem(u"kept"_s);
        c.setSentenceText(sentence);
        c.analyse(true); // over the added card, as after the question
        // For -1 the one card left is "kept", hence a count of 1; 0 means that the analysis ran
        // and found no word.
        QCOMPARE(c.records()->count(), cards < 0 ? 1 : cards);
        QSignalSpy ready(&c, &AnalysisController::documentReady);
        QSignalSpy noWords(&c, &AnalysisController::noWords);
        c.chooseDocOption(int(AnalysisDocuments::DocOption::Both));
        // Choosing a script must end in exactly one answer, a document or the notice that there
        // are no words. The sum covers both, so the rows need not say which one they expect.
        QCOMPARE(ready.size() + noWords.size(), 1);
    }

    void addAndDeleteKeepTheOthers()
    {
        AnalysisController c;
        QAbstractItemModelTester tester(c.records());
        QAbstractItemModelTester gridTester(c.cards());
        // An empty text is refused and adds no row, so the three words that follow take rows 0 to
        // 2.
        QVERIFY(!c.addToDoItem(QString()));
        for (const QString &w : {u"a"_s, u" b "_s, u"c"_s})
            QVERIFY(c.addToDoItem(w));
        const QString last = idAt(*c.records(), 2);
        // The last card gets values that differ from those of a new card. Otherwise a deletion
        // that mixed up the cards' contents could go unnoticed.
        c.chooseAttribute(last, 0, 4); // 动词①
        c.editExplanation(last, u"去"_s);
        const QVariantList lastIndexes =
            role(*c.records(), 2, RecordsModel::AttributeIndexesRole).toList();

        QSignalSpy removed(c.records(), &QAbstractItemModel::rowsRemoved);
        c.deleteToDoItem(idAt(*c.records(), 1));
        QCOMPARE(removed.size(), 1);
        // Argument 1 of rowsRemoved is the first row removed. The signal has to name the middle
        // row, since views drop exactly the rows it gives.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(texts(*c.records()), (QStringList{u"a"_s, u"c"_s}));
        // The card moved from row 2 to row 1 and kept its id, its seven indexes and its
        // explanation.
        QCOMPARE(idAt(*c.records(), 1), last);
        QCOMPARE(role(*c.records(), 1, RecordsModel::AttributeIndexesRole).toList(), lastIndexes);
        QCOMPARE(role(*c.records(), 1, RecordsModel::ExplanationRole).toString(), u"去"_s);
        c.deleteToDoItem(last);
        c.deleteToDoItem(last); // a second press of a gone card: nothing
        QCOMPARE(texts(*c.records()), (QStringList{u"a"_s}));
    }

    void attributeDropDowns_data()
    {
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("option");
        QTest::addColumn<QVariantList>("indexes"); // of the seven drop-downs afterwards
        // Drop-down 0 is the part of speech, and choosing there rewrites the other six as well:
        // for this verb gender and case go to 0, number, tense and voice to 1, and person to 3.
        QTest::newRow("动词① resets") << 0 << 4 << QVariantList{4, 0, 1, 0, 1, 1, 3};
        QTest::newRow("形容词") << 0 << 2 << QVariantList{2, 1, 1, 1, 0, 0, 0};
        QTest::newRow("代词 clears") << 0 << 14 << QVariantList{14, 0, 0, 0, 0, 0, 0};
        // Index 1 is already selected on a new card, yet choosing it still counts: tense, voice
        // and person drop from 1, 1, 3 to 0.
        QTest::newRow("名词 again resets") << 0 << 1 << QVariantList{1, 1, 1, 1, 0, 0, 0};
        // The drop-downs after the first change only their own index.
        QTest::newRow("case only") << 3 << 8 << QVariantList{1, 1, 1, 8, 1, 1, 3};
        QTest::newRow("person only") << 6 << 0 << QVariantList{1, 1, 1, 1, 1, 1, 0};
        // The previous row but one shows that 8 is a valid case; 9 is past the end and must leave
        // all seven indexes as they were.
        QTest::newRow("out of range: nothing") << 3 << 9 << QVariantList{1, 1, 1, 1, 1, 1, 3};
        QTest::newRow("no such drop-down") << 7 << 0 << QVariantList{1, 1, 1, 1, 1, 1, 3};
    }
    void attributeDropDowns()
    {
        QFETCH(int, attribute);
        QFETCH(int, option);
        QFETCH(QVariantList, indexes);
        AnalysisController c;
        c.addToDoItem(u"x"_s);
        c.addToDoItem(u"y"_s);
        // A copy of the second card, taken before the change and compared at the end, to show that
        // a choice reaches only the card whose id was passed.
        const ToDo other = c.records()->session().todos().at(1);
        // attributeRows() is a list of rows, each a list of drop-downs. Flattened, the place in
        // the list must equal the drop-down's "position" value, the number that chooseAttribute
        // takes.
        QVariantList dropDowns;
        for (const QVariant &row : c.attributeRows())
            dropDowns += row.toList();
        QCOMPARE(dropDowns.size(), 7);
        // The remainder keeps the lookup inside the list for the row that asks for drop-down 7,
        // which then looks at drop-down 0.
        const QVariantMap shown = dropDowns.at(attribute % 7).toMap();
        QCOMPARE(shown.value(u"position"_s).toInt(), attribute % 7);
        // The options shown must be as many as the attribute has, since the chosen index is taken
        // as an index into them.
        QCOMPARE(shown.value(u"displays"_s).toStringList().size(),
                 attributeOptions(kCardOrder[attribute % 7]).size());
        QSignalSpy changed(c.records(), &QAbstractItemModel::dataChanged);
        c.chooseAttribute(idAt(*c.records(), 0), attribute, option);
        QCOMPARE(role(*c.records(), 0, RecordsModel::AttributeIndexesRole).toList(), indexes);
        // The seven indexes a new card starts with. A test row that expects them back is one where
        // the choice was ignored, and then dataChanged must not be sent; each other row expects
        // exactly one signal, even when several indexes change together.
        const QVariantList creationValues = {1, 1, 1, 1, 1, 1, 3};
        QCOMPARE(changed.size(), indexes == creationValues ? 0 : 1);
        QCOMPARE(c.records()->session().todos().at(1), other);
    }

    void explanationField()
    {
        AnalysisController c;
        c.addToDoItem(u"rama"_s);
        const QString id = idAt(*c.records(), 0);
        SuggestionModel &suggestions = *c.suggestions();
        // queryNow() only sends the question. The model is busy until the answer arrives through
        // the event loop, which QTRY_COMPARE keeps running.
        suggestions.queryNow(u"ra"_s);
        QVERIFY(suggestions.busy());
        QTRY_COMPARE(suggestions.count(), 2);
        QVERIFY(!suggestions.busy());
        QCOMPARE(suggestions.data(suggestions.index(0), SuggestionModel::TitleRole),
                 u"rāma - (Tanvira)"_s);
        QCOMPARE(suggestions.data(suggestions.index(1), SuggestionModel::TitleRole),
                 u"ramati - (Kolvera)"_s);
        QCOMPARE(suggestions.data(suggestions.index(1), SuggestionModel::TanviraRole), false);

        // Taking a suggestion sets the word and the explanation from the entry. The text the
        // student typed stays "rama", while the lookup text changes to the chosen "rāma".
        c.chooseSuggestion(id, 0);
        QCOMPARE(suggestions.count(), 0); // the list closes
        const RecordsModel &m = *c.records();
        QCOMPARE(role(m, 0, RecordsModel::WordRole), u"rāma"_s);
        QCOMPARE(role(m, 0, RecordsModel::TextRole), u"rama"_s);
        QCOMPARE(role(m, 0, RecordsModel::LookupTextRole), u"rāma"_s);
        QCOMPARE(role(m, 0, RecordsModel::ExplanationRole), u"罗摩。"_s);
        QVERIFY(role(m, 0, RecordsModel::DevanagariLineRole).toString().endsWith(u" 罗摩。"_s));
        QCOMPARE(role(m, 0, RecordsModel::SelectedDescRole), QString()); // not a user edit

        // Typing in the field, unlike taking a suggestion, is stored as the student's own
        // description too.
        c.editExplanation(id, u"罗摩。x"_s);
        QCOMPARE(role(m, 0, RecordsModel::SelectedDescRole), u"罗摩。x"_s);
        // Clearing empties the field on the card but keeps the description last typed, so the two
        // roles differ from here on.
        c.clearExplanation(id);
        QCOMPARE(role(m, 0, RecordsModel::ExplanationRole), QString());
        QCOMPARE(role(m, 0, RecordsModel::SelectedDescRole), u"罗摩。x"_s);
    }

    // A card's lookup reads any scheme; a declined word offers its readings,
    // and only the one the student picks sets gender, number and case.
    void anyScheme()
    {
        AnalysisController c;
        SuggestionModel &suggestions = *c.suggestions();
        // A single Devanagari letter finds as many entries as the Latin "ra" below.
        suggestions.queryNow(u"र"_s);
        QTRY_COMPARE(suggestions.count(), 2);
        suggestions.queryNow(u"ra"_s); // ASCII as typed
        QTRY_COMPARE(suggestions.count(), 2);
    }

    void declinedWordOffersItsReadings()
    {
        AnalysisController c;
        c.addToDoItem(u"devāḥ"_s);
        const QString id = idAt(*c.records(), 0);
        const ToDo before = c.records()->session().todos().at(0);
        // The offers live outside the controller. Analysing a word fills only this object, and the
        // card changes when chooseOffer() is called with it and an index into its list.
        WordOffers offers;
        offers.analyse(u"devāḥ"_s);
        QTRY_COMPARE(offers.offers(), (QStringList{u"deva 阳 复 一格"_s, u"deva 阳 复 呼格"_s}));
        QCOMPARE(c.records()->session().todos().at(0), before); // nothing set unasked
        // Index 1 is the vocative, the second of the two readings listed above.
        c.chooseOffer(id, &offers, 1);
        const ToDo after = c.records()->session().todos().at(0);
        QCOMPARE(after.ciSex, u"阳"_s);
        QCOMPARE(after.ciNum, u"复"_s);
        // The card stores the case without the 格 that the offer shows: 呼格 becomes 呼.
        QCOMPARE(after.ciGe, u"呼"_s);
        // This offer names no part of speech, and the card's stays what it was.
        QCOMPARE(after.ciXing, before.ciXing);
        c.chooseOffer(id, &offers, 7); // out of range: nothing
        QCOMPARE(c.records()->session().todos().at(0), after);

        offers.analyse(u"रामेण"_s); // Devanagari, of Tanvira's rāma
        QTRY_VERIFY(offers.offers().contains(u"rāma 阳 单 三格"_s));
        offers.analyse(u"gam"_s); // a headword itself: nothing to offer
        QTRY_COMPARE(offers.offers(), QStringList());
    }

    // Whatever the word is, its readings are offered; the one picked sets
    // every attribute it has, and a compound's members go to the explanation.
    void everyKindOfReadingSetsTheCard_data()
    {
        QTest::addColumn<QString>("word");
        // This must match the text of one offer exactly, as the test looks the index up by it.
        QTest::addColumn<QString>("offer");
        // part of speech, gender, number, case, tense, voice, person
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QString>("explanation");
        // The values a new card has for gender and case must be emptied, since a finite verb has
        // neither. The offer lists tense, voice, person and number, an order different from that
        // of the expected attributes.
        QTest::newRow("a finite verb")
            << u"gacchati"_s << u"gam 陈 主 三 单"_s
            << QStringList{u"第一类动词"_s, {}, u"单"_s, {}, u"陈"_s, u"主"_s, u"三"_s} << QString();
        // Here 三 is the case and stands in the fourth place; in the finite verb above the same
        // character is the person, in the seventh.
        QTest::newRow("a participle")
            << u"gatena"_s << u"gam 过去被动分词 阳 单 三格"_s
            << QStringList{u"分"_s, u"阳"_s, u"单"_s, u"三"_s, {}, u"被"_s, {}} << QString();
        // The card stores the short 独 for the offer's 独立式, whereas the infinitive below keeps its
        // full name.
        QTest::newRow("an absolutive")
            << u"gatvā"_s << u"gam 独立式"_s << QStringList{u"独"_s, {}, {}, {}, {}, {}, {}}
            << QString();
        QTest::newRow("an infinitive")
            << u"gantum"_s << u"gam 不定式"_s << QStringList{u"不定式"_s, {}, {}, {}, {}, {}, {}}
            << QString();
        // The members go to the explanation without the rest of the offer's text; gender, number
        // and case come from the word as a whole.
        QTest::newRow("a compound")
            << u"dharmārthau"_s << u"dharma + artha 复合词 阳 双 一格"_s
            << QStringList{u"复合词"_s, u"阳"_s, u"双"_s, u"一"_s, {}, {}, {}}
            << u"dharma + artha"_s;
        QTest::newRow("a root of the main dictionaries")
            << u"bhavati"_s << u"bhū 陈 主 三 单"_s
            << QStringList{u"第一类动词"_s, {}, u"单"_s, {}, u"陈"_s, u"主"_s, u"三"_s} << QString();
    }
    void everyKindOfReadingSetsTheCard()
    {
        QFETCH(QString, word);
        QFETCH(QString, offer);
        QFETCH(QStringList, attributes);
        QFETCH(QString, explanation);
        AnalysisController c;
        c.addToDoItem(word);
        const QString id = idAt(*c.records(), 0);
        const ToDo before = c.records()->session().todos().at(0);
        WordOffers offers;
        offers.analyse(word);
        // Waits for this one offer, not for a complete list, because a form may have further
        // readings and these rows don't fix them.
        QTRY_VERIFY(offers.offers().contains(offer));
        QCOMPARE(c.records()->session().todos().at(0), before); // nothing set unasked
        c.chooseOffer(id, &offers, int(offers.offers().indexOf(offer)));
        const ToDo after = c.records()->session().todos().at(0);
        QCOMPARE((QStringList{after.ciXing, after.ciSex, after.ciNum, after.ciGe, after.shitai,
                              after.yutai, after.renchen}),
                 attributes);
        // Empty for each row but the compound: other readings write nothing into the explanation.
        QCOMPARE(after.selectedDesc, explanation);
        // The card keeps the form from the sentence, although the offer names the headword or
        // root.
        QCOMPARE(after.text, word);
    }

    void suggestionsShowOnlyTheLatestAnswer_data()
    {
        QTest::addColumn<QStringList>("typed"); // asked for in this order
        QTest::addColumn<int>("count");
        // "ra" alone would give 2 suggestions, so a late first answer that replaced the second
        // would show up as 2 instead of 0.
        QTest::newRow("superseded by no match") << QStringList{u"ra"_s, u"zz"_s} << 0;
        // The reverse order: the empty answer to "zz" must not wipe out the one entry found for
        // "de".
        QTest::newRow("superseded by a match") << QStringList{u"zz"_s, u"de"_s} << 1;
        QTest::newRow("empty text: no list") << QStringList{u""_s} << 0;
        // The sign is not escaped, so it matches any text and gives 4 entries instead of none.
        QTest::newRow("% keeps its LIKE meaning") << QStringList{u"%"_s} << 4;
        QTest::newRow("5,000 characters") << QStringList{QString(5000, u'r')} << 0;
    }
    void suggestionsShowOnlyTheLatestAnswer()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, count);
        AnalysisController c;
        SuggestionModel &suggestions = *c.suggestions();
        // Sent back to back without waiting, so that the earlier question is superseded before its
        // answer can be shown.
        for (const QString &t : typed)
            suggestions.queryNow(t);
        QTRY_VERIFY(!suggestions.busy());
        // The worker answers in order: once the latest answer is shown, the
        // superseded ones have come and gone.
        QCOMPARE(suggestions.count(), count);
    }

    void typingWaitsForAPause()
    {
        AnalysisController c;
        SuggestionModel &suggestions = *c.suggestions();
        // Each edit is to be followed by a quiet time of 50 ms before a question goes out; the
        // short value keeps the test quick.
        suggestions.setDelay(50);
        suggestions.textEdited(u"r"_s);
        suggestions.textEdited(u"ra"_s);
        QVERIFY(!suggestions.busy()); // nothing asked while typing
        QTRY_COMPARE(suggestions.count(), 2);
        // The list still shows the two entries for "ra" at this point, so close() has to do two
        // things: drop the waiting question and empty the list.
        suggestions.textEdited(u"de"_s);
        suggestions.close(); // focus lost before the pause ended
        QVERIFY(!suggestions.busy());
        QCOMPARE(suggestions.count(), 0);
    }

    void documentDropDown()
    {
        AnalysisController c;
        QSignalSpy ready(&c, &AnalysisController::documentReady);
        QSignalSpy noWords(&c, &AnalysisController::noWords);
        QSignalSpy script(&c, &AnalysisController::docScriptChanged);

        // No card exists yet, so the choice leads to the notice, whose title and message are the
        // signal's two arguments.
        c.chooseDocOption(int(AnalysisDocuments::DocOption::Devanagari));
        QCOMPARE(noWords.size(), 1);
        QCOMPARE(noWords.first().at(0), u"提示"_s);
        QCOMPARE(noWords.first().at(1), u"生成语法分析模板前, 请至少添加一个单词"_s);
        // The script is stored even though no document could be made, and its signal is sent.
        QCOMPARE(c.docScript(), u"天城"_s);
        QCOMPARE(script.size(), 1);

        c.addToDoItem(u"rāmaḥ"_s);
        // This entry generates nothing, even with a card present; only the script entries do.
        c.chooseDocOption(int(AnalysisDocuments::DocOption::GenerateDocument));
        QCOMPARE(ready.size(), 0);
        c.chooseDocOption(int(AnalysisDocuments::DocOption::Iast));
        c.chooseDocOption(int(AnalysisDocuments::DocOption::Iast)); // the same again generates again
        QCOMPARE(ready.size(), 2);
        QVERIFY(ready.at(0).at(0).toString().startsWith(u"梵语(天城体/悉昙体)"_s));
        // The setting changes the heading of the next document. Setting it generates nothing by
        // itself: the third document, at index 2, comes from the choice after it.
        c.setHyf(true);
        c.chooseDocOption(int(AnalysisDocuments::DocOption::Iast));
        QVERIFY(ready.at(2).at(0).toString().startsWith(u"汉译梵:"_s));
        // Still the one notice from the start, before there was a card.
        QCOMPARE(noWords.size(), 1);
    }

    void declensionTable()
    {
        AnalysisController c;
        QSignalSpy shown(&c, &AnalysisController::declensionReady);
        // Delivered at once when the rows are in already, else when they arrive.
        c.showDeclension(0);
        QTRY_COMPARE(shown.size(), 1);
        // The signal carries the title first and then the table as HTML with its own style
        // element.
        QCOMPARE(shown.first().at(0), u"a 多音 阳 (deva - 天神)"_s);
        const QString html = shown.first().at(1).toString();
        QVERIFY(html.startsWith(u"<style>"_s));
        QVERIFY(html.contains(u"<td>devaḥ</td>"_s));

        c.showDeclension(1); // no rows: the header row only
        QTRY_COMPARE(shown.size(), 2);
        QVERIFY(shown.at(1).at(1).toString().contains(u"<th>复数</th>"_s));
        QVERIFY(!shown.at(1).at(1).toString().contains(u"<td>"_s));
        c.showDeclension(16); // not a menu entry
        c.showDeclension(-1);
        QCOMPARE(shown.size(), 2);
    }

    void cardGrid_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("removeAt");
        // Removing the middle item moves the one after it up by a row.
        QTest::newRow("one column") << 1 << QStringList{u"a"_s, u"b"_s, u"c"_s} << 1;
        // Three items in two columns leave the last cell of the second row empty. Removing the
        // first item then shifts the others by one cell, across the row boundary, and frees that
        // row.
        QTest::newRow("two columns, odd") << 2 << QStringList{u"a"_s, u"b"_s, u"c"_s} << 0;
        QTest::newRow("two columns, even") << 2 << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << 3;
        // Removing the only item takes the grid from one half-filled row to none.
        QTest::newRow("two columns, one item") << 2 << QStringList{u"a"_s} << 0;
    }
    void cardGrid()
    {
        QFETCH(int, columns);
        QFETCH(QStringList, items);
        QFETCH(int, removeAt);
        QStringListModel source;
        CardGridModel grid;
        QAbstractItemModelTester tester(&grid);
        grid.setColumns(columns);
        grid.setSource(&source);

        // Compares the whole grid with the flat source list, and runs after each change so that a
        // wrong update is caught at the step that caused it.
        auto check = [&] {
            const QStringList now = source.stringList();
            // The division rounds up so that a part-filled row counts: 3 items in 2 columns give
            // (3 + 1) / 2 = 2 rows, 4 items give 5 / 2 = 2.
            QCOMPARE(grid.rowCount(), (now.size() + columns - 1) / columns);
            // Cells are numbered along the rows: with 2 columns, cell 3 is row 1, column 1. If
            // there are 3 items it lies past the end, so it must report itself as not present and
            // give an empty text.
            for (int cell = 0; cell < grid.rowCount() * columns; ++cell) {
                const QModelIndex i = grid.index(cell / columns, cell % columns);
                const bool present = cell < now.size();
                QCOMPARE(grid.data(i, CardGridModel::PresentRole).toBool(), present);
                QCOMPARE(grid.data(i, Qt::DisplayRole).toString(),
                         present ? now.at(cell) : QString());
            }
        };
        // With two columns each second item fills the empty cell of an existing row, so the grid
        // must announce a changed row there instead of a new one.
        for (const QString &item : items) { // inserted one by one at the end
            source.insertRows(source.rowCount(), 1);
            source.setData(source.index(source.rowCount() - 1), item);
            check();
        }
        source.removeRows(removeAt, 1);
        check();
        // An insertion at the front moves each item on by one cell, the opposite shift to a
        // removal.
        source.insertRows(0, 1);
        source.setData(source.index(0), u"first"_s);
        check();
        // setStringList() resets the source model, a third kind of change besides the inserted and
        // removed rows above.
        source.setStringList({});
        check();
    }

    void templateDialogButtons_data()
    {
        using Action = TemplateDialogState::Action;
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<Action>("button");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("textKept");
        QTest::addColumn<bool>("copies");
        const FormFactor desktop = FormFactor::Desktop;
        const FormFactor phone = FormFactor::Phone;
        // 清除 is the one desktop button here that empties the text, and it leaves the dialog open.
        QTest::newRow("desktop 清除") << desktop << Action::Clear << false << false << false;
        QTest::newRow("desktop 取消") << desktop << Action::Cancel << true << true << false;
        QTest::newRow("desktop 拉丁") << desktop << Action::Latin << true << true << true;
        QTest::newRow("desktop 拉丁天城") << desktop << Action::Both << true << true << true;
        // Cancelling on the phone drops the text, where the desktop keeps it for the next opening.
        QTest::newRow("phone 取消") << phone << Action::Cancel << true << false << false;
        QTest::newRow("phone 天城") << phone << Action::Devanagari << true << false << true;
        // A button the form factor doesn't have must do nothing at all, so the text stays and the
        // dialog remains open.
        QTest::newRow("phone has no 清除") << phone << Action::Clear << false << true << false;
    }
    void templateDialogButtons()
    {
        using Action = TemplateDialogState::Action;
        QFETCH(FormFactor, formFactor);
        QFETCH(Action, button);
        QFETCH(bool, closes);
        QFETCH(bool, textKept);
        QFETCH(bool, copies);
        TemplateDialogState state;
        // Set before anything is read, because the list of buttons, the title and the effect of a
        // press depend on it.
        state.setFormFactor(formFactor);
        QCOMPARE(state.actions().contains(Action::Clear), formFactor == FormFactor::Desktop);
        QCOMPARE(state.title(),
                 formFactor == FormFactor::Desktop ? u"分析模板"_s : u"语法分析模板"_s);
        const QString sentence = u"yatra ratnatrayastatra mokṣaḥ |\n"_s;
        state.setText(sentence);
        // The clipboard outlives each row of the test. A known text put there first tells a press
        // that copied from one that left it alone.
        QGuiApplication::clipboard()->setText(u"before"_s);
        QSignalSpy copied(&state, &TemplateDialogState::copied);

        // The return value says whether the dialog is to close.
        QCOMPARE(state.press(button), closes);
        QCOMPARE(state.text(), textKept ? sentence : QString());
        QCOMPARE(copied.size(), copies ? 1 : 0);
        const QString clip = QGuiApplication::clipboard()->text();
        if (copies) {
            // The copy is the sentence, a blank line and then the template. The sentence ends in
            // one line break of its own, and the second one makes the blank line.
            QVERIFY(clip.startsWith(u"yatra ratnatrayastatra mokṣaḥ |\n\n梵语(天城体/悉昙体)"_s));
            QCOMPARE(copied.first().at(0), u"信息"_s);
            QCOMPARE(copied.first().at(1),
                     u"分析文档模板内容复制到剪贴板,请打开文本编辑软件粘贴"_s);
        } else {
            QCOMPARE(clip, u"before"_s);
        }
    }

    void emptyTemplateStillCopies()
    {
        TemplateDialogState state;
        QGuiApplication::clipboard()->setText(u"before"_s);
        QSignalSpy copied(&state, &TemplateDialogState::copied);
        QVERIFY(state.press(TemplateDialogState::Action::Latin));
        // Without any text the copy still takes place: it replaces "before" with an empty
        // clipboard, and the signal is sent.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(copied.size(), 1);
    }

private:
    // As a member it is constructed before the first test function runs and destroyed after the
    // last, so it spans all the controllers made in between.
    AnalysisData m_data;
};

QTEST_MAIN(TestAnalysisController)
#include "tst_analysis_controller.moc"
