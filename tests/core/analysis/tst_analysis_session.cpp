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

        s.todos()[0].selectedDesc = u"我"_s;
        QVERIFY(s.analyse()); // again: fresh cards, everything set on them dropped
        QCOMPARE(s.todos()[0].selectedDesc, QString());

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
        s.record(middle)->ciGe = u"七"_s; // a card writes into its record
        QCOMPARE(s.todos()[1].ciGe, u"七"_s);
        s.deleteToDoItem(middle);
        QCOMPARE(texts(s), (QStringList{u" Deva "_s, u"b"_s}));
        QCOMPARE(s.record(middle), nullptr);
        s.deleteToDoItem(u"not an id"_s);
        QCOMPARE(s.todos().size(), 2);
    }

    void documentDropDown()
    {
        AnalysisSession s;
        QCOMPARE(s.docScript(), u"生成文档"_s);
        QCOMPARE(s.isHyf(), false);

        auto request = s.chooseDocOption(u"天城"_s);
        QCOMPARE(request.outcome, Outcome::NoWords);
        QCOMPARE(s.docScript(), u"天城"_s); // shown even though refused

        s.setSentenceText(u"rāmaḥ gacchati"_s);
        s.analyse();
        request = s.chooseDocOption(u"生成文档"_s);
        QCOMPARE(request.outcome, Outcome::None);
        QCOMPARE(s.docScript(), u"生成文档"_s);

        request = s.chooseDocOption(u"拉丁(IAST)"_s);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceFYH(s.todos(), u"拉丁(IAST)"_s));

        s.setHyf(true);
        s.todos()[0].selectedDesc = u"罗摩"_s; // the records as they are now
        request = s.chooseDocOption(u"拉丁(IAST)"_s);
        QCOMPARE(request.outcome, Outcome::Document);
        QCOMPARE(request.document,
                 AnalysisDocuments::analysisSentenceHYF(s.todos(), u"拉丁(IAST)"_s));
        QVERIFY(request.document.contains(u"❁ 罗摩  ⇒ 〔rāmaḥ"_s));
    }
};

QTEST_GUILESS_MAIN(TestAnalysisSession)
#include "tst_analysis_session.moc"
