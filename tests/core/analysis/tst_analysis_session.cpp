// The grammar analysis screen's state: making cards from the sentence,
// adding and deleting words, and the document drop-down.
#include "analysis/analysis_documents.h"
#include "analysis/analysis_session.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Outcome = AnalysisSession::DocumentRequest::Outcome;

namespace {
// Collects the card texts in list order, so one comparison checks number, content and order of the
// cards.
QStringList texts(const AnalysisSession &s)
{
    QStringList t;
    for (const ToDo &r : s.todos())
        t.append(r.text);
    return t;
}
} // namespace

class TestAnalysisSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sentenceFieldMakesCards()
    {
        AnalysisSession s;
        s.addToDoItem(u" Added "_s);
        s.setSentenceText(u"\u3000Ātmā  ŚIVAḤ |\t"_s);
        // The outer U+3000 and tab are gone and the letters are lower case, diacritics included,
        // but the two inner spaces stay.
        QCOMPARE(s.sentence(), u"ātmā  śivaḥ |"_s);
        // Splitting drops the lone danda and makes no empty card from the double space, so two
        // cards remain.
        QVERIFY(s.analyse());
        QCOMPARE(texts(s), (QStringList{u"ātmā"_s, u"śivaḥ"_s})); // the added card is gone

        // The card actions return the position of the changed record, here 0 for the first card.
        QCOMPARE(s.editExplanation(s.todos()[0].id, u"我"_s), 0);
        QVERIFY(s.analyse()); // again: fresh cards, everything set on them dropped
        QCOMPARE(s.todos()[0].selectedDesc, QString());
        QCOMPARE(s.cardFields(0).explanation, QString());

        s.clearText();
        QCOMPARE(s.sentence(), QString());
        QVERIFY(!s.analyse()); // blank: the cards stay
        s.setSentenceText(u" \u3000 "_s);
        QVERIFY(!s.analyse());
        QCOMPARE(texts(s), (QStringList{u"ātmā"_s, u"śivaḥ"_s}));
    }

    void addAndDeleteWords()
    {
        AnalysisSession s;
        QVERIFY(!s.addToDoItem(QString()));
        // Unlike the sentence field, an added word is neither trimmed nor put in lower case.
        QVERIFY(s.addToDoItem(u" Deva "_s)); // as typed
        QVERIFY(s.addToDoItem(u"a"_s));
        QVERIFY(s.addToDoItem(u"b"_s));
        QCOMPARE(texts(s), (QStringList{u" Deva "_s, u"a"_s, u"b"_s}));
        QCOMPARE(s.todos()[0].word, u" Deva "_s);

        // Ids are copied before the deletion because positions shift: "b" moves from index 2 to 1
        // while its id still finds it.
        const QString middle = s.todos()[1].id;
        const QString last = s.todos()[2].id;
        QCOMPARE(s.chooseAttribute(middle, WordAttribute::CiGe, u"七"_s), 1);
        QCOMPARE(s.todos()[1].ciGe, u"七"_s);
        QCOMPARE(s.editLookup(last, u"deva"_s), 2);
        // The result here is the number of records removed, not a position: an unknown id gives 0
        // further down, where the other actions give -1.
        QCOMPARE(s.deleteToDoItem(middle), 1);
        QCOMPARE(texts(s), (QStringList{u" Deva "_s, u"b"_s}));
        QCOMPARE(s.indexOf(middle), -1);
        QCOMPARE(s.indexOf(last), 1);
        QCOMPARE(s.cardFields(1).lookup, u"deva"_s); // the fields moved with their record
        // A card acting after its record went changes nothing.
        QCOMPARE(s.chooseAttribute(middle, WordAttribute::CiGe, u"一"_s), -1);
        QCOMPARE(s.editExplanation(middle, u"x"_s), -1);
        QCOMPARE(s.deleteToDoItem(u"not an id"_s), 0);
        QCOMPARE(s.todos().size(), 2);
    }

    void cardActionsById()
    {
        AnalysisSession s;
        s.setSentenceText(u"gacchati rāmaḥ"_s);
        QVERIFY(s.analyse());
        const QString id = s.todos()[1].id;
        // A full copy of the neighbouring record, compared at the end to show that no action on
        // one id touches another card.
        const ToDo untouched = s.todos()[0];

        // Choosing a verb class clears the case, which a new card has set.
        QCOMPARE(s.chooseAttribute(id, WordAttribute::CiXing, u"第一类动词"_s), 1);
        QCOMPARE(s.todos()[1].ciGe, QString()); // the reset rule ran

        // The first two values differ, rama and rāma, so the checks show that the second one
        // becomes the word and the lookup text. The third becomes the description.
        const Dict entry{u"rama"_s, u"rāma"_s, u"罗摩。"_s, u"tnv"_s};
        QCOMPARE(s.chooseSuggestion(id, entry), 1);
        QCOMPARE(s.todos()[1].word, u"rāma"_s);
        QCOMPARE(s.todos()[1].desc, u"罗摩。"_s);
        QCOMPARE(s.cardFields(1).lookup, u"rāma"_s);
        // The explanation field receives the description with its final 。, uncleaned.
        QCOMPARE(s.cardFields(1).explanation, u"罗摩。"_s);
        QCOMPARE(s.todos()[1].selectedDesc, QString()); // filling is not an edit

        QCOMPARE(s.editExplanation(id, u"罗摩"_s), 1);
        QCOMPARE(s.todos()[1].selectedDesc, u"罗摩"_s);
        // Clearing empties only the input field; selectedDesc, which the documents print, is kept.
        QCOMPARE(s.clearExplanation(id), 1);
        QCOMPARE(s.cardFields(1).explanation, QString());
        QCOMPARE(s.todos()[1].selectedDesc, u"罗摩"_s); // the last edit stays

        QCOMPARE(s.todos()[0], untouched);
    }

    void documentDropDown()
    {
        using AnalysisDocuments::DocOption;
        AnalysisSession s;
        QCOMPARE(s.docScript(), u"生成文档"_s);
        QCOMPARE(s.isHyf(), false);

        auto request = s.chooseDocOption(DocOption::Devanagari);
        // There are no cards yet, so no document is made, but the drop-down still moves to the
        // chosen entry.
        QCOMPARE(request.outcome, Outcome::NoWords);
        QCOMPARE(s.docScript(), u"天城"_s); // shown even though refused

        s.setSentenceText(u"rāmaḥ gacchati"_s);
        s.analyse();
        // Words exist now, yet this entry names no script and therefore asks for nothing: the
        // outcome is None, not NoWords.
        request = s.chooseDocOption(DocOption::GenerateDocument);
        QCOMPARE(request.outcome, Outcome::None);
        QCOMPARE(s.docScript(), u"生成文档"_s);

        request = s.chooseDocOption(DocOption::Iast);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceFYH(s.todos(), ScriptCode::Latin));

        // Switching direction makes no document by itself. Choosing the same Iast entry again must
        // build a new one, from the changed direction and the edited record.
        s.setHyf(true);
        s.editExplanation(s.todos()[0].id, u"罗摩"_s); // the records as they are now
        request = s.chooseDocOption(DocOption::Iast);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceHYF(s.todos(), ScriptCode::Latin));
        QVERIFY(request.document.contains(u"❁ 罗摩  ⇒ 〔rāmaḥ"_s));
    }

    void studentInput_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("input");
        QTest::newRow("fresh cards") << u""_s << false;
        QTest::newRow("attribute") << u"attribute"_s << true;
        // A fresh card already has 一 as its case, so setting it again is no input. What counts is
        // a changed value, not the click.
        QTest::newRow("same attribute again") << u"same attribute"_s << false;
        QTest::newRow("suggestion") << u"suggestion"_s << true;
        QTest::newRow("lookup typed") << u"lookup"_s << true;
        QTest::newRow("explanation") << u"explanation"_s << true;
        QTest::newRow("word added") << u"add"_s << true;
        QTest::newRow("card deleted") << u"delete"_s << true;
    }

    void studentInput()
    {
        QFETCH(QString, action);
        QFETCH(bool, input);
        AnalysisSession s;
        QVERIFY(!s.hasStudentInput());
        s.setSentenceText(u"rāmaḥ gacchati |"_s);
        s.analyse();
        // The danda in the sentence makes no card, so index 1 is gacchati. The "fresh cards" row
        // has an empty action, matches no branch below and leaves the cards as analysed.
        const QString id = s.todos()[1].id;
        if (action == u"attribute")
            s.chooseAttribute(id, WordAttribute::CiGe, u"七"_s);
        else if (action == u"same attribute")
            s.chooseAttribute(id, WordAttribute::CiGe, u"一"_s);
        else if (action == u"suggestion")
            s.chooseSuggestion(id, Dict{u"gam"_s, u"gam"_s, u"去"_s, u"tnv"_s});
        else if (action == u"lookup")
            s.editLookup(id, u"g"_s);
        else if (action == u"explanation")
            s.editExplanation(id, u"去"_s);
        else if (action == u"add")
            s.addToDoItem(u"ca"_s);
        else if (action == u"delete")
            s.deleteToDoItem(id);
        QCOMPARE(s.hasStudentInput(), input);
        // Typing a new sentence without analysing it changes nothing.
        s.setSentenceText(u"other words"_s);
        QCOMPARE(s.hasStudentInput(), input);
    }

    void snapshotsAndKeys()
    {
        AnalysisSession s;
        QVERIFY(s.addToDoItem(u" Deva "_s));
        QVERIFY(s.addToDoItem(u"asti"_s));
        // Without an analysed sentence the key is made from the card texts. The spaces around Deva
        // are dropped, its capital letter is not.
        QCOMPARE(s.analysisKey(), u"Deva asti"_s); // added words only
        QVERIFY(s.hasStudentInput());

        s.setSentenceText(u"Tat tvam asi"_s);
        s.analyse();
        // After an analysis the key is the normalised sentence and the two added words no longer
        // count.
        QCOMPARE(s.analysisKey(), u"tat tvam asi"_s);
        s.editExplanation(s.todos()[2].id, u"是"_s);
        // The snapshot must be independent of the session: the deletion and the new analysis below
        // may not change it, or restore would bring back the wrong cards.
        const AnalysisSession::Snapshot before = s.snapshot();
        s.deleteToDoItem(s.todos()[0].id);
        s.setSentenceText(u"aham"_s);
        s.analyse();
        QCOMPARE(s.analysisKey(), u"aham"_s);
        s.restore(before);
        // Restoring has to be complete, so that a new snapshot equals the old one. The key returns
        // with it, and so does the typed explanation of the third card.
        QCOMPARE(s.snapshot(), before);
        QCOMPARE(s.analysisKey(), u"tat tvam asi"_s);
        QCOMPARE(s.cardFields(2).explanation, u"是"_s);

        AnalysisSession reopened;
        // A second session takes over sentence, direction, script and cards in one call, with no
        // analyse in between. The script also sets the drop-down entry.
        reopened.reopen(u"tat tvam asi"_s, true, ScriptCode::Devanagari, before);
        QCOMPARE(reopened.sentence(), u"tat tvam asi"_s);
        QVERIFY(reopened.isHyf());
        QCOMPARE(reopened.docScript(), u"天城"_s);
        QCOMPARE(reopened.docOption(), AnalysisDocuments::DocOption::Devanagari);
        QCOMPARE(reopened.snapshot(), before);
        // Reopening a used session replaces everything: an empty script resets the drop-down to
        // its first entry, and an empty snapshot leaves no cards even though a sentence is given.
        reopened.reopen(u"x"_s, false, std::nullopt, {});
        QCOMPARE(reopened.docScript(), u"生成文档"_s);
        QCOMPARE(reopened.docOption(), AnalysisDocuments::DocOption::GenerateDocument);
        QVERIFY(reopened.todos().isEmpty());
    }
};

// Each test file has its own main and becomes its own test program; this one also needs no GUI
// application.
QTEST_GUILESS_MAIN(TestAnalysisSession)
#include "tst_analysis_session.moc"
