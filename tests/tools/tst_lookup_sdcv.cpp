// suvarkin-lookup against sdcv, StarDict's console reader, on dictionaries
// that pyglossary writes from a table made here: for every headword and
// alternate, the entries our lookup finds in the dictionary (exact IAST
// headword, as sdcv's exact search) are the ones sdcv finds. One known
// difference is pinned apart: of entries that share a headword, sdcv shows
// one, while the lookup keeps every entry.
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPyglossary = u"/usr/bin/pyglossary"_s;
const QString kSdcv = u"/usr/bin/sdcv"_s;

struct Row
{
    QStringList headwords; // the first is the headword, the rest alternates
    QString text;
};

// Headwords with diacritics, alternates that fold to the same key as their
// headword or not, Devanagari, a multi-line text.
const QList<Row> kRows = {
    {{u"guṇa"_s, u"guna"_s}, u"m. quality\nthread of a cord"_s},
    {{u"āśrama"_s}, u"m. a hermitage"_s},
    {{u"kṛṣṇa"_s, u"krishna"_s, u"kRSNa"_s}, u"mfn. black, dark"_s},
    {{u"नगर"_s}, u"n. a town, a city"_s},
    {{u"ca"_s}, u"ind. and, also"_s},
    {{u"eva"_s}, u"ind. just so, only"_s},
    {{u"hetu"_s}, u"m. cause, reason"_s},
};
const QList<Row> kDuplicates = {{{u"deva"_s}, u"m. a god"_s}, {{u"deva"_s}, u"mfn. divine"_s}};

QString escapeTab(QString text)
{
    return text.replace(u'\\', u"\\\\"_s).replace(u'\n', u"\\n"_s);
}

// The texts sdcv finds for `word` in the one dictionary of `dataDir`.
QStringList sdcvTexts(const QString &dataDir, const QString &word)
{
    const Fixtures::ToolRun r =
        Fixtures::runTool(kSdcv, {u"-n"_s, u"-e"_s, u"-x"_s, u"--json-output"_s, u"--utf8-input"_s,
                                  u"--utf8-output"_s, u"--data-dir"_s, dataDir, word});
    QStringList out;
    for (const QJsonValue &hit : QJsonDocument::fromJson(r.out).array())
        out << hit[u"definition"_s].toString().trimmed();
    out.sort();
    return out;
}

} // namespace

class TestLookupSdcv : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QHash<QString, QStringList> ours; // word -> texts our lookup finds

    QString dataDir(const QString &variant) const { return dir.filePath(variant); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(kPyglossary), "scripts/setup installs python3-pyglossary");
        QVERIFY2(QFile::exists(kSdcv), "scripts/setup installs sdcv");
    }

    void agreesOnEveryHeadword_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("writeOptions");
        QTest::newRow("dictzip with synonyms") << u"dz"_s << QStringList();
        QTest::newRow("plain .dict") << u"plain"_s << QStringList{u"dictzip=False"_s};
    }
    void agreesOnEveryHeadword()
    {
        QFETCH(QString, variant);
        QFETCH(QStringList, writeOptions);
        QByteArray table;
        for (const Row &r : kRows + kDuplicates)
            table += (r.headwords.join(u'|') + u'\t' + escapeTab(r.text) + u'\n').toUtf8();
        const QString tab = dir.filePath(variant + u".txt"_s);
        QFile f(tab);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(table);
        f.close();
        QVERIFY(QDir().mkpath(dataDir(variant)));
        const QString ifo = dataDir(variant) + u"/peer.ifo"_s;
        QStringList args{tab, ifo, u"--read-format=Tabfile"_s, u"--write-format=Stardict"_s};
        for (const QString &o : writeOptions)
            args << u"--write-options="_s + o;
        const Fixtures::ToolRun made = Fixtures::runTool(kPyglossary, args);
        QVERIFY2(made.exitCode == 0 && QFile::exists(ifo), made.err.constData());

        // Every word in one run of ours, exact IAST headwords.
        QStringList words;
        for (const Row &r : kRows + kDuplicates) {
            for (const QString &w : r.headwords) {
                if (!words.contains(w))
                    words << w;
            }
        }
        const Fixtures::ToolRun run = Fixtures::runTool(
            QStringLiteral(SUVARKIN_LOOKUP_EXE),
            QStringList{u"--dictionary"_s, ifo, u"--iast"_s, u"--json"_s} + words);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), words.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            QStringList texts;
            for (const QJsonValue &e :
                 QJsonDocument::fromJson(lines.at(i)).object()[u"entries"_s].toArray()) {
                if (e[u"dictionary"_s].toString() == u"user:1")
                    texts << e[u"text"_s].toString();
            }
            texts.sort();
            ours.insert(variant + u'/' + words.at(i), texts);
        }

        for (const Row &r : kRows) {
            for (const QString &w : r.headwords) {
                const QStringList theirs = sdcvTexts(dataDir(variant), w);
                QVERIFY2(!theirs.isEmpty(), qPrintable(w));
                QVERIFY2(ours.value(variant + u'/' + w) == theirs,
                         qPrintable(w + u": "_s + ours.value(variant + u'/' + w).join(u" / "_s) +
                                    u" against sdcv's "_s + theirs.join(u" / "_s)));
                QCOMPARE(theirs, QStringList{r.text});
            }
        }
        // Two entries of one headword: sdcv shows one of them; ours are both.
        const QStringList theirs = sdcvTexts(dataDir(variant), u"deva"_s);
        QCOMPARE(theirs.size(), 1);
        const QStringList both{u"m. a god"_s, u"mfn. divine"_s};
        QCOMPARE(ours.value(variant + u"/deva"_s), both);
        QVERIFY(both.contains(theirs.constFirst()));
    }
};

QTEST_GUILESS_MAIN(TestLookupSdcv)
#include "tst_lookup_sdcv.moc"
