// Declined forms read back to their stems, for every paradigm of the tables
// and for other stems of each class, with the word-final sandhi undone.
#include "lookup/declension_endings.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct TableForm
{
    QString kind, citation, gender, caseValue, number, form;
};

// Every form of data/lookup/declensions.tsv, read here on its own.
QList<TableForm> tableForms()
{
    QFile file(QStringLiteral(SUVARKIN_SOURCE_DIR "/data/lookup/declensions.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("declensions.tsv is missing");
    QList<TableForm> out;
    const QStringList numbers = {u"单"_s, u"双"_s, u"复"_s};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        // "阳/阴": a table both genders decline by.
        for (const QString &gender : f.at(2).split(u'/')) {
            for (int n = 0; n < 3; ++n) {
                for (const QString &form : f.at(4 + n).split(u'/', Qt::SkipEmptyParts)) {
                    if (form != u"-"_s)
                        out.append({f.at(0), f.at(1).section(u'/', 0, 0),
                                    gender == u"-"_s ? QString() : gender, f.at(3).left(1),
                                    numbers.at(n), form});
                }
            }
        }
    }
    return out;
}

bool hasReading(const QList<Inflection> &readings, const QString &stem, const QString &gender,
                const QString &number, const QString &caseValue)
{
    return std::any_of(readings.begin(), readings.end(), [&](const Inflection &i) {
        return i.stem == stem && i.gender == gender && i.number == number &&
               i.caseValue == caseValue;
    });
}

QString commonBeginning(QString a, const QString &b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return a.left(n);
}

// A row of a word and one reading of it.
struct ReadingRow
{
    QString word;
    bool folded;
    QString stem, number, caseValue;
};

void readingColumns()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("folded");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caseValue");
}

ReadingRow fetchReading()
{
    QFETCH(QString, word);
    QFETCH(bool, folded);
    QFETCH(QString, stem);
    QFETCH(QString, number);
    QFETCH(QString, caseValue);
    return {word, folded, stem, number, caseValue};
}

} // namespace

class TestDeclensionEndings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesLoad()
    {
        // Sixteen paradigms of the declension menu, ten consonant-stem
        // tables and the pronouns.
        QVERIFY(DeclensionEndings::builtIn().paradigmCount() >= 16 + 10 + 17);
    }

    // Every form of every table reads back to its own word, gender, number
    // and case.
    void everyTableFormReadsBack()
    {
        const auto &tables = DeclensionEndings::builtIn();
        const QList<TableForm> forms = tableForms();
        QVERIFY(forms.size() > 900);
        for (const TableForm &t : forms) {
            const QList<Inflection> r = tables.analyse(t.form, false);
            if (!hasReading(r, t.citation, t.gender, t.number, t.caseValue))
                QFAIL(qPrintable(u"%1 is not read as %2 %3 %4 %5"_s.arg(
                    t.form, t.citation, t.gender, t.number, t.caseValue)));
        }
    }

    // Three more stems of each noun class decline like the class's model:
    // all their cases and numbers read back to them.
    void otherStemsOfEachClass_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QStringList>("stems");
        const auto row = [](const char *name, const QString &model, const QString &gender,
                            const QStringList &stems) {
            QTest::newRow(name) << model << gender << stems;
        };
        row("a m", u"deva"_s, u"阳"_s, {u"nara"_s, u"aśva"_s, u"loka"_s});
        row("a n", u"phala"_s, u"中"_s, {u"vana"_s, u"jala"_s, u"mitra"_s});
        row("ā f", u"senā"_s, u"阴"_s, {u"vidyā"_s, u"latā"_s, u"gaṅgā"_s});
        row("i m", u"agni"_s, u"阳"_s, {u"ṛṣi"_s, u"muni"_s, u"kavi"_s});
        row("i n", u"vāri"_s, u"中"_s, {u"śuci"_s, u"surabhi"_s, u"bhūri"_s});
        row("i f", u"mati"_s, u"阴"_s, {u"buddhi"_s, u"śakti"_s, u"bhūmi"_s});
        row("ī f", u"nadī"_s, u"阴"_s, {u"devī"_s, u"pṛthivī"_s, u"nārī"_s});
        row("ī f monosyllabic", u"dhī"_s, u"阴"_s, {u"śrī"_s, u"hrī"_s, u"bhī"_s});
        row("u m", u"bhānu"_s, u"阳"_s, {u"guru"_s, u"śatru"_s, u"sūnu"_s});
        row("u n", u"madhu"_s, u"中"_s, {u"vasu"_s, u"aśru"_s, u"dāru"_s});
        row("u f", u"dhenu"_s, u"阴"_s, {u"tanu"_s, u"rajju"_s, u"hanu"_s});
        row("ū f monosyllabic", u"bhū"_s, u"阴"_s, {u"bhrū"_s, u"sū"_s, u"jū"_s});
        row("ū f", u"vadhū"_s, u"阴"_s, {u"camū"_s, u"śvaśrū"_s, u"tanū"_s});
        row("ṛ m", u"kartṛ"_s, u"阳"_s, {u"dātṛ"_s, u"netṛ"_s, u"hotṛ"_s});
        row("ṛ n", u"kartṛ"_s, u"中"_s, {u"dātṛ"_s, u"netṛ"_s, u"hotṛ"_s});
        row("ṛ f", u"kartṛ"_s, u"阴"_s, {u"dātṛ"_s, u"netṛ"_s, u"hotṛ"_s});
        row("an m", u"rājan"_s, u"阳"_s, {u"takṣan"_s, u"mūrdhan"_s, u"pūṣan"_s});
        row("man m", u"ātman"_s, u"阳"_s, {u"brahman"_s, u"adhvan"_s, u"aśman"_s});
        row("an n", u"nāman"_s, u"中"_s, {u"dhāman"_s, u"sāman"_s, u"dāman"_s});
        row("man n", u"karman"_s, u"中"_s, {u"janman"_s, u"varman"_s, u"carman"_s});
        row("as n", u"manas"_s, u"中"_s, {u"tapas"_s, u"payas"_s, u"yaśas"_s});
        row("in m", u"balin"_s, u"阳"_s, {u"yogin"_s, u"dhanin"_s, u"mantrin"_s});
        row("at m", u"gacchat"_s, u"阳"_s, {u"patat"_s, u"vadat"_s, u"pacat"_s});
        row("at n", u"gacchat"_s, u"中"_s, {u"patat"_s, u"vadat"_s, u"pacat"_s});
        row("vat m", u"bhagavat"_s, u"阳"_s, {u"śrīmat"_s, u"dhīmat"_s, u"balavat"_s});
        row("vas m", u"vidvas"_s, u"阳"_s, {u"cikitvas"_s, u"dadvas"_s, u"papivas"_s});
        row("ṛ m relationship", u"pitṛ"_s, u"阳"_s, {u"bhrātṛ"_s, u"jāmātṛ"_s, u"devṛ"_s});
        row("ṛ f relationship", u"mātṛ"_s, u"阴"_s, {u"duhitṛ"_s, u"yātṛ"_s, u"nanāndṛ"_s});
        row("c f", u"vāc"_s, u"阴"_s, {u"tvac"_s, u"ruc"_s, u"śuc"_s});
        row("c m", u"vāc"_s, u"阳"_s, {u"jalamuc"_s, u"payomuc"_s});
        row("j m", u"sraj"_s, u"阳"_s, {u"bhiṣaj"_s, u"vaṇij"_s, u"ṛtvij"_s});
        row("ś f", u"diś"_s, u"阴"_s, {u"dṛś"_s, u"spṛś"_s});
        row("ṣ f", u"dviṣ"_s, u"阴"_s, {u"prāvṛṣ"_s});
        row("d f", u"suhṛd"_s, u"阴"_s, {u"śarad"_s, u"dṛṣad"_s, u"saṃsad"_s});
        row("d n", u"hṛd"_s, u"中"_s, {u"kumud"_s});
        row("t f", u"marut"_s, u"阴"_s, {u"sarit"_s, u"vidyut"_s, u"yoṣit"_s});
        row("t m", u"marut"_s, u"阳"_s, {u"bhūbhṛt"_s, u"parivrājakabhṛt"_s});
        row("h m", u"madhulih"_s, u"阳"_s, {u"guḍalih"_s});
    }
    void otherStemsOfEachClass()
    {
        QFETCH(QString, model);
        QFETCH(QString, gender);
        QFETCH(QStringList, stems);
        QList<TableForm> forms;
        QString base = model;
        for (const TableForm &t : tableForms()) {
            if (t.kind == u"noun"_s && t.citation == model && t.gender == gender) {
                forms << t;
                base = commonBeginning(base, t.form);
            }
        }
        QCOMPARE(forms.size() >= 24, true);
        const QString stemEnd = model.mid(base.size());
        for (const QString &stem : stems) {
            QVERIFY(stem.endsWith(stemEnd));
            const QString stemBase = stem.chopped(stemEnd.size());
            for (const TableForm &t : std::as_const(forms)) {
                const QString form = stemBase + t.form.mid(base.size());
                const QList<Inflection> r = DeclensionEndings::builtIn().analyse(form, false);
                if (!hasReading(r, stem, gender, t.number, t.caseValue))
                    QFAIL(qPrintable(
                        u"%1 is not read as %2 %3 %4"_s.arg(form, stem, t.number, t.caseValue)));
            }
        }
    }

    void sandhiAndSpelling_data()
    {
        readingColumns();
        QTest::newRow("ṇ for n") << u"rāmeṇa"_s << false << u"rāma"_s << u"单"_s << u"三"_s;
        QTest::newRow("-o for -aḥ") << u"rāmo"_s << false << u"rāma"_s << u"单"_s << u"一"_s;
        QTest::newRow("-a for -aḥ") << u"nara"_s << false << u"nara"_s << u"单"_s << u"一"_s;
        QTest::newRow("-ā for -āḥ") << u"devā"_s << false << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("-ṃ for -m") << u"devaṃ"_s << false << u"deva"_s << u"单"_s << u"二"_s;
        QTest::newRow("-r for -ḥ") << u"agnir"_s << false << u"agni"_s << u"单"_s << u"一"_s;
        QTest::newRow("-s for -ḥ") << u"devās"_s << false << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("-ś for -ḥ") << u"devaś"_s << false << u"deva"_s << u"单"_s << u"一"_s;
        QTest::newRow("-ṣ for -ḥ") << u"agniṣ"_s << false << u"agni"_s << u"单"_s << u"一"_s;
        QTest::newRow("capitals") << u"DEVĀḤ"_s << false << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("without diacritics")
            << u"devah"_s << true << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("without diacritics, -o")
            << u"ramo"_s << true << u"rama"_s << u"单"_s << u"一"_s;
        QTest::newRow("pronoun sa") << u"sa"_s << false << u"tad"_s << u"单"_s << u"一"_s;
        QTest::newRow("pronoun aham") << u"mayā"_s << false << u"aham"_s << u"单"_s << u"三"_s;
    }
    void sandhiAndSpelling()
    {
        const ReadingRow row = fetchReading();
        const QList<Inflection> r = DeclensionEndings::builtIn().analyse(row.word, row.folded);
        QVERIFY(std::any_of(r.begin(), r.end(), [&](const Inflection &i) {
            return i.stem == row.stem && i.number == row.number && i.caseValue == row.caseValue;
        }));
    }

    // Readings the final sandhi rules out: -o is only ever -aḥ, so never
    // the plural's -āḥ, spelled with its length or not; -ār is no -āḥ.
    void sandhiRulesOut_data()
    {
        readingColumns();
        QTest::newRow("-o, plain key") << u"devo"_s << true << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("-o, plain key, long word")
            << u"bodhisattvo"_s << true << u"bodhisattva"_s << u"复"_s << u"一"_s;
        QTest::newRow("-o, IAST") << u"devo"_s << false << u"deva"_s << u"复"_s << u"一"_s;
        QTest::newRow("-ār") << u"devār"_s << false << u"deva"_s << u"复"_s << u"一"_s;
    }
    void sandhiRulesOut()
    {
        const ReadingRow row = fetchReading();
        const QList<Inflection> r = DeclensionEndings::builtIn().analyse(row.word, row.folded);
        QVERIFY(!hasReading(r, row.stem, u"阳"_s, row.number, row.caseValue));
        // The singular's -aḥ stays.
        if (row.word.endsWith(u'o'))
            QVERIFY(hasReading(r, row.stem, u"阳"_s, u"单"_s, u"一"_s));
    }

    // Consonant stems whose last consonant changes before the endings.
    void consonantAlternations_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caseValue");
        QTest::newRow("vāk") << u"vāk"_s << u"vāc"_s << u"阴"_s << u"单"_s << u"一"_s;
        QTest::newRow("vāgbhiḥ") << u"vāgbhiḥ"_s << u"vāc"_s << u"阴"_s << u"复"_s << u"三"_s;
        QTest::newRow("vākṣu") << u"vākṣu"_s << u"vāc"_s << u"阴"_s << u"复"_s << u"七"_s;
        QTest::newRow("dik") << u"dik"_s << u"diś"_s << u"阴"_s << u"单"_s << u"一"_s;
        QTest::newRow("diśi") << u"diśi"_s << u"diś"_s << u"阴"_s << u"单"_s << u"七"_s;
        QTest::newRow("hṛndi") << u"hṛndi"_s << u"hṛd"_s << u"中"_s << u"复"_s << u"一"_s;
        QTest::newRow("marudbhyaḥ")
            << u"marudbhyaḥ"_s << u"marut"_s << u"阳"_s << u"复"_s << u"四"_s;
        QTest::newRow("āpaḥ") << u"āpaḥ"_s << u"ap"_s << u"阴"_s << u"复"_s << u"一"_s;
        QTest::newRow("adbhiḥ") << u"adbhiḥ"_s << u"ap"_s << u"阴"_s << u"复"_s << u"三"_s;
        QTest::newRow("gīḥ") << u"gīḥ"_s << u"gir"_s << u"阴"_s << u"单"_s << u"一"_s;
        QTest::newRow("gīrbhiḥ") << u"gīrbhiḥ"_s << u"gir"_s << u"阴"_s << u"复"_s << u"三"_s;
        QTest::newRow("gīr before a voiced sound")
            << u"gīr"_s << u"gir"_s << u"阴"_s << u"单"_s << u"一"_s;
        QTest::newRow("madhuliṭ") << u"madhuliṭ"_s << u"madhulih"_s << u"阳"_s << u"单"_s
                                  << u"一"_s;
        QTest::newRow("pitṝn") << u"pitṝn"_s << u"pitṛ"_s << u"阳"_s << u"复"_s << u"二"_s;
        QTest::newRow("mātaram") << u"mātaram"_s << u"mātṛ"_s << u"阴"_s << u"单"_s << u"二"_s;
        QTest::newRow("hotāram") << u"hotāram"_s << u"hotṛ"_s << u"阳"_s << u"单"_s << u"二"_s;
        QTest::newRow("guruṇā") << u"guruṇā"_s << u"guru"_s << u"阳"_s << u"单"_s << u"三"_s;
        QTest::newRow("madhunā") << u"madhunā"_s << u"madhu"_s << u"中"_s << u"单"_s << u"三"_s;
    }
    void consonantAlternations()
    {
        QFETCH(QString, word);
        QFETCH(QString, stem);
        QFETCH(QString, gender);
        QFETCH(QString, number);
        QFETCH(QString, caseValue);
        const QList<Inflection> r = DeclensionEndings::builtIn().analyse(word, false);
        QVERIFY(hasReading(r, stem, gender, number, caseValue));
    }

    // ap is a word of its own: its endings make no other stem's forms.
    void apIsClosed()
    {
        const QList<Inflection> r = DeclensionEndings::builtIn().analyse(u"jalāpaḥ"_s, false);
        QVERIFY(std::none_of(r.begin(), r.end(),
                             [](const Inflection &i) { return i.stem.endsWith(u"ap"_s); }));
    }

    void pronounsAreClosed()
    {
        // "tasmai" is a form of tad, but "devatasmai" is no form of anything.
        const QList<Inflection> r = DeclensionEndings::builtIn().analyse(u"devatasmai"_s, false);
        QVERIFY(std::none_of(r.begin(), r.end(),
                             [](const Inflection &i) { return i.stem.endsWith(u"tad"_s); }));
    }

    void badTablesAreReported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("columns") << u"noun\tdeva\t阳\t一格\tdevaḥ\n"_s
                                 << u"line 1: 7 tab-separated columns expected"_s;
        QTest::newRow("kind") << u"# c\nverb\tdeva\t阳\t一格\ta\tb\tc\n"_s
                              << u"line 2: the kind is \"noun\" or \"pronoun\""_s;
        QTest::newRow("case") << u"noun\tdeva\t阳\tfirst\ta\tb\tc\n"_s
                              << u"line 1: the case is written 一格 ... 七格 or 呼格"_s;
    }
    void badTablesAreReported()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString got;
        const DeclensionEndings t = DeclensionEndings::parse(text, &got);
        QCOMPARE(got, error);
        QCOMPARE(t.paradigmCount(), 0);
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("empty") << QString();
        QTest::newRow("marks") << u"\u0304\u0304"_s;
        QTest::newRow("control") << u"\u0001\u0000"_s;
        QTest::newRow("wildcards") << u"%_'\""_s;
        QTest::newRow("long") << QString(100000, u'a');
    }
    void badInput()
    {
        QFETCH(QString, word);
        for (bool folded : {false, true})
            DeclensionEndings::builtIn().analyse(word, folded);
    }
};

QTEST_GUILESS_MAIN(TestDeclensionEndings)
#include "tst_declension_endings.moc"
