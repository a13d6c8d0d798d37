// Differential test against sanscript.js (npm @indic-transliteration/
// sanscript, installed by scripts/setup into tests/peer), with numerals,
// dandas and om converted as sanscript.js converts them: on the prose corpus
// both must agree in every direction; the conventions table pins where both
// agree on signs, and where we deliberately differ each side's result.
#include "fixtures.h"
#include "iast_prose.h"
#include "text/scheme_conversion.h"
#include "visible_text.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <span>

using namespace Qt::StringLiterals;

// Compares transliterate() with sanscript.js on the same inputs. initTestCase() first queues every
// conversion, from the corpus written in each scheme and from both convention tables, and
// runPeer() sends the whole queue to one node process. The tests start no process of their own:
// they look up a stored answer by source scheme, target scheme and text, so a test has to rebuild
// exactly the string that was queued. Without node the corpus test skips, while the convention
// rows still check our own result before they skip.
Q_DECLARE_METATYPE(Scheme)

namespace {

// Both the queue in initTestCase() and the rows of corpusAgrees_data() walk this list, so they
// cover the same pairs: 6 source schemes with 5 other targets each, 30 in all.
constexpr Scheme schemes[] = {Scheme::Devanagari, Scheme::Iast,   Scheme::HarvardKyoto,
                              Scheme::Slp1,       Scheme::Itrans, Scheme::Velthuis};

struct Convention
{
    const char *name;
    Scheme from, to;
    // Null-terminated UTF-16, as QString::fromUtf16() needs when it is given no length. `peer` is
    // the answer pinned for sanscript.js; in the first table it equals `ours`, in the second it
    // differs.
    const char16_t *input, *ours, *peer;
};

// Numerals, dandas and om, where both agree.
const Convention sharedConventions[] = {
    {"ASCII numerals become Devanagari", Scheme::Iast, Scheme::Devanagari, u"12", u"१२", u"१२"},
    {"Devanagari numerals become ASCII", Scheme::Devanagari, Scheme::Iast, u"१२", u"12", u"12"},
    {"a bar is a danda", Scheme::Iast, Scheme::Devanagari, u"rāmaḥ |", u"रामः ।", u"रामः ।"},
    {"two bars a double danda", Scheme::HarvardKyoto, Scheme::Devanagari, u"rAmaH ||", u"रामः ॥",
     u"रामः ॥"},
    {"SLP1 full stops are dandas", Scheme::Slp1, Scheme::Devanagari, u"rAmaH. sItA..",
     u"रामः। सीता॥", u"रामः। सीता॥"},
    {"a danda is a full stop in SLP1", Scheme::Devanagari, Scheme::Slp1, u"। ॥", u". ..", u". .."},
    {"a danda is a bar in Velthuis", Scheme::Devanagari, Scheme::Velthuis, u"। ॥", u"| ||",
     u"| ||"},
    {"om in IAST", Scheme::Devanagari, Scheme::Iast, u"ॐ", u"oṃ", u"oṃ"},
    {"om in Harvard-Kyoto", Scheme::HarvardKyoto, Scheme::Devanagari, u"OM", u"ॐ", u"ॐ"},
    {"om in SLP1", Scheme::Devanagari, Scheme::Slp1, u"ॐ", u"AUM", u"AUM"},
    {"ITRANS AUM", Scheme::Itrans, Scheme::Devanagari, u"AUM OM", u"ॐ ॐ", u"ॐ ॐ"},
    {"Velthuis O", Scheme::Velthuis, Scheme::Devanagari, u"O", u"ॐ", u"ॐ"},
    {"oM is two letters", Scheme::HarvardKyoto, Scheme::Devanagari, u"oM", u"ओं", u"ओं"},
};

// Where we deliberately differ from sanscript.js.
const Convention deliberateDifferences[] = {
    {"a full stop is not a danda", Scheme::Iast, Scheme::Devanagari, u"rāmaḥ.", u"रामः.", u"रामः।"},
    {"nor in ITRANS", Scheme::Itrans, Scheme::Devanagari, u"rAmaH.", u"रामः.", u"रामः।"},
    {"a slash is not a danda", Scheme::Iast, Scheme::Devanagari, u"rāmaḥ /", u"रामः /", u"रामः ।"},
    {"SLP1 verse numbers keep the full stop", Scheme::Slp1, Scheme::Devanagari, u"1.1", u"१.१",
     u"१।१"},
    {"oṃ is two letters", Scheme::Iast, Scheme::Devanagari, u"oṃ", u"ओं", u"ॐ"},
    {"IAST candrabindu is m̐", Scheme::Devanagari, Scheme::Iast, u"हँस", u"ham\u0310sa", u"ha~sa"},
    {"and reads back as candrabindu", Scheme::Iast, Scheme::Devanagari, u"ham\u0310sa", u"हँस",
     u"ह\ua8f3स"},
    {"ṁ is the anusvara (ISO 15919)", Scheme::Iast, Scheme::Devanagari, u"saṁskṛta", u"संस्कृत",
     u"स\ua8f3स्कृत"},
    {"vowels in hiatus stay apart", Scheme::Devanagari, Scheme::Iast, u"अइ", u"a\u200ci", u"ai"},
    {"ITRANS vowels in hiatus", Scheme::Devanagari, Scheme::Itrans, u"अअ", u"a\u200ca", u"aa"},
    {"k h is not kh", Scheme::Devanagari, Scheme::HarvardKyoto, u"क्ह", u"k\u200cha", u"kha"},
    {"ळ passes through", Scheme::Devanagari, Scheme::Iast, u"ळ", u"ळ", u"l̤a"},
    {"nukta letters pass through", Scheme::Devanagari, Scheme::Iast, u"\u0958", u"\u0958", u"qa"},
    {"other languages' vowels pass through", Scheme::Devanagari, Scheme::Iast, u"ऎ", u"ऎ", u"è"},
    {"Vedic accents pass through", Scheme::Devanagari, Scheme::Iast, u"अ॑", u"a॑", u"a̭"},
    {"ITRANS x is not kSh", Scheme::Itrans, Scheme::Devanagari, u"xa", u"xअ", u"क्ष"},
    {"letters of no scheme pass through", Scheme::HarvardKyoto, Scheme::Devanagari, u"fox", u"fओx",
     u"\u095e\u094bx"},
};

// Spans let one loop walk two arrays of different length. They own nothing, which is fine here
// because both arrays live as long as the program.
const std::span<const Convention> conventionTables[] = {sharedConventions, deliberateDifferences};

// The three fields are also the key under which peerResult() finds the answer.
struct Job
{
    Scheme from, to;
    QString text;
};

// The corpus without the constructs of the differences table: full stops
// and the word oṃ; and without commas, semicolons and brackets, which IAST
// writes but sanscript.js's other schemes do not know. Lower case, as every
// scheme but IAST writes it.
QString peerCorpus()
{
    QStringList lines;
    for (const QString &passage : iastPassages()) {
        // Lower-casing comes before the word removal below, so a capitalised Oṃ is caught as well.
        QString text = passage.toLower();
        // The marks go before the split, so that `oṃ,` has already become the bare word `oṃ` when
        // whole words are removed.
        text.removeIf([](QChar c) { return u".,;()"_s.contains(c); });
        // Skipping empty parts closes the gap that a mark standing alone between two spaces leaves
        // behind.
        QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        words.removeAll(u"oṃ"_s);
        lines << words.join(u' ');
    }
    return lines.join(u'\n');
}

} // namespace

class TestSanscriptPeer : public QObject
{
    Q_OBJECT

    QString node;
    // Must keep its order once runPeer() has run: peer[i] is the answer to jobs[i], and nothing
    // else links the two lists.
    QList<Job> jobs;
    QStringList peer; // sanscript's result of each job

    // Runs every job through sanscript.js in one node process.
    void runPeer()
    {
        QJsonArray input;
        for (const Job &j : jobs)
            input.append(QJsonObject{
                {u"from"_s, schemeName(j.from)}, {u"to"_s, schemeName(j.to)}, {u"text"_s, j.text}});
        const Fixtures::ToolRun r =
            Fixtures::runTool(node, {QStringLiteral(SUVARKIN_PEER_DIR "/sanscript_peer.js")},
                              QJsonDocument(input).toJson(QJsonDocument::Compact));
        // A failed check returns only from runPeer(). That is enough, because initTestCase() does
        // nothing after the call, and Qt Test runs no test function once initTestCase() has
        // failed.
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Output that is not valid JSON gives an empty array here, which the size check below then
        // reports.
        const QJsonArray out = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(out.size(), jobs.size());
        for (const QJsonValue &v : out)
            peer << v.toString();
    }

    // The job that converts `text` from `from` to `to`, with sanscript's
    // result, or nothing without node.
    std::optional<QString> peerResult(Scheme from, Scheme to, const QString &text) const
    {
        // Bounded by `peer`, which is empty when node is absent, so the search then finds nothing.
        // If two jobs are equal in all three fields the first one answers, which makes no
        // difference as the question was the same.
        for (qsizetype i = 0; i < peer.size(); ++i) {
            if (jobs[i].from == from && jobs[i].to == to && jobs[i].text == text)
                return peer[i];
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // An empty path means that node was not found; the tests check `node` for this.
        node = QStandardPaths::findExecutable(u"node"_s);
        if (node.isEmpty())
            return; // each test skips
        // With node present, a missing package is a failure and not a skip, so an incomplete setup
        // shows up.
        QVERIFY2(
            QDir(QStringLiteral(SUVARKIN_PEER_DIR "/node_modules/@indic-transliteration/sanscript"))
                .exists(),
            "sanscript.js is not installed in tests/peer: run scripts/setup");
        const QString iast = peerCorpus();
        for (const Scheme from : schemes) {
            // The corpus exists in IAST only, so our own converter writes the input for each
            // source scheme. corpusAgrees() repeats this very call to get the same key; a change
            // to one needs the same change in the other.
            const QString text = transliterate(iast, Scheme::Iast, from, Signs::Converted);
            for (const Scheme to : schemes) {
                if (from != to)
                    jobs << Job{from, to, text};
            }
        }
        // These inputs are queued as they stand in the tables, without the clean-up of
        // peerCorpus(), since they are about the very signs it removes.
        for (const std::span<const Convention> table : conventionTables) {
            for (const Convention &c : table)
                jobs << Job{c.from, c.to, QString::fromUtf16(c.input)};
        }
        runPeer();
    }

    void corpusAgrees_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<Scheme>("to");
        for (const Scheme from : schemes) {
            for (const Scheme to : schemes) {
                if (from != to) {
                    const QString name = schemeName(from) + u" to "_s + schemeName(to);
                    QTest::newRow(qPrintable(name)) << from << to;
                }
            }
        }
    }
    void corpusAgrees()
    {
        if (node.isEmpty())
            QSKIP("node is not installed");
        QFETCH(Scheme, from);
        QFETCH(Scheme, to);
        const QString text = transliterate(peerCorpus(), Scheme::Iast, from, Signs::Converted);
        const QString ours = transliterate(text, from, to, Signs::Converted);
        const std::optional<QString> theirs = peerResult(from, to, text);
        // No answer here means that the text differs from the one queued in initTestCase(), not
        // that the two converters disagree.
        QVERIFY(theirs);
        QVERIFY2(ours == *theirs, qPrintable(firstDifference(ours, *theirs)));
    }

    void conventions_data()
    {
        QTest::addColumn<Scheme>("from");
        QTest::addColumn<Scheme>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("peer");
        for (const std::span<const Convention> table : conventionTables) {
            for (const Convention &c : table)
                QTest::newRow(c.name) << c.from << c.to << QString::fromUtf16(c.input)
                                      << QString::fromUtf16(c.ours) << QString::fromUtf16(c.peer);
        }
    }
    void conventions()
    {
        QFETCH(Scheme, from);
        QFETCH(Scheme, to);
        QFETCH(QString, input);
        QFETCH(QString, ours);
        QFETCH(QString, peer);
        // Our side comes before the skip, so the tables are of use on a machine without node too.
        QCOMPARE(visible(transliterate(input, from, to, Signs::Converted)), visible(ours));
        if (node.isEmpty())
            QSKIP("node is not installed: only our side checked");
        const std::optional<QString> theirs = peerResult(from, to, input);
        QVERIFY(theirs);
        // The other side is pinned as well: `rāmaḥ.` must still give `रामः।` there while ours
        // gives `रामः.`. A sanscript.js that changes a convention fails here, and the row then has
        // to be looked at again.
        QCOMPARE(visible(*theirs), visible(peer));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSanscriptPeer)
#include "tst_sanscript_peer.moc"
