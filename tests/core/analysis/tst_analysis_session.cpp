// The grammar analysis screen's state: making cards from the sentence,
// adding and deleting words, and the document drop-down.
#include "analysis/analysis_documents.h"
#include "analysis/analysis_session.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Outcome = AnalysisSession::DocumentRequest::Outcome;

namespace {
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
        QCOMPARE(s.sentence(), u"ātmā  śivaḥ |"_s);
        QVERIFY(s.analyse());
        QCOMPARE(texts(s), (QStringList{u"ātmā"_s, u"śivaḥ"_s})); // the added card is gone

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
        QVERIFY(s.addToDoItem(u" Deva "_s)); // as typed
        QVERIFY(s.addToDoItem(u"a"_s));
        QVERIFY(s.addToDoItem(u"b"_s));
        QCOMPARE(texts(s), (QStringList{u" Deva "_s, u"a"_s, u"b"_s}));
        QCOMPARE(s.todos()[0].word, u" Deva "_s);

        const QString middle = s.todos()[1].id;
        const QString last = s.todos()[2].id;
        QCOMPARE(s.chooseAttribute(middle, WordAttribute::CiGe, u"七"_s), 1);
        QCOMPARE(s.todos()[1].ciGe, u"七"_s);
        QCOMPARE(s.editLookup(last, u"deva"_s), 2);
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
        const ToDo untouched = s.todos()[0];

        QCOMPARE(s.chooseAttribute(id, WordAttribute::CiXing, u"第一类动词"_s), 1);
        QCOMPARE(s.todos()[1].ciGe, QString()); // the reset rule ran

        const Dict entry{u"rama"_s, u"rāma"_s, u"罗摩。"_s, u"tnv"_s};
        QCOMPARE(s.chooseSuggestion(id, entry), 1);
        QCOMPARE(s.todos()[1].word, u"rāma"_s);
        QCOMPARE(s.todos()[1].desc, u"罗摩。"_s);
        QCOMPARE(s.cardFields(1).lookup, u"rāma"_s);
        QCOMPARE(s.cardFields(1).explanation, u"罗摩。"_s);
        QCOMPARE(s.todos()[1].selectedDesc, QString()); // filling is not an edit

        QCOMPARE(s.editExplanation(id, u"罗摩"_s), 1);
        QCOMPARE(s.todos()[1].selectedDesc, u"罗摩"_s);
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
        QCOMPARE(request.outcome, Outcome::NoWords);
        QCOMPARE(s.docScript(), u"天城"_s); // shown even though refused

        s.setSentenceText(u"rāmaḥ gacchati"_s);
        s.analyse();
        request = s.chooseDocOption(DocOption::GenerateDocument);
        QCOMPARE(request.outcome, Outcome::None);
        QCOMPARE(s.docScript(), u"生成文档"_s);

        request = s.chooseDocOption(DocOption::Iast);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceFYH(s.todos(), u"拉丁(IAST)"_s));

        s.setHyf(true);
        s.editExplanation(s.todos()[0].id, u"罗摩"_s); // the records as they are now
        request = s.chooseDocOption(DocOption::Iast);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceHYF(s.todos(), u"拉丁(IAST)"_s));
        QVERIFY(request.document.contains(u"❁ 罗摩  ⇒ 〔rāmaḥ"_s));
    }
};

QTEST_GUILESS_MAIN(TestAnalysisSession)
#include "tst_analysis_session.moc"
