// Declension tables: the grammar menu, and the alert's title and HTML built
// from a paradigm's rows of the grammar database.
#include "analysis/declension_table.h"
#include "data/data_error.h"
#include "data/data_layer.h"
#include "data/dictionary_service.h"
#include "fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stops after the heading row, so each expected table adds its own rows and closing tags,
// including the blanks before them.
const QString header = u"<center>\n<table border=1>\n  <tr>\n    <th>格</th>\n    <th>单数</th>\n"
                       u"    <th>双数</th>\n    <th>复数</th>\n  </tr>\n"_s;

// Fixes the class to 多音 and moves the id from first to last place for the fixture. Only the
// singular form is given; the dual and plural show up in the expected HTML as that form with -du
// and -pl added.
AssetBuilder::GrammarRow row(qint64 id, const QString &syllable, const QString &sex,
                             const QString &ge, const QString &single)
{
    return Fixtures::grammarRow(syllable, u"多音"_s, sex, ge, single, id);
}

} // namespace

// Follows a grammar table from menu entry to finished alert. A menu value is parsed into its
// fields, the fields give the title, and the matching database rows give the HTML. Each step is
// checked alone first, and then load() is run against a small grammar database written for the
// case, where title and HTML must agree with the separate steps. Failures have to arrive as
// DataError and not as an empty table.
class TestDeclensionTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menu()
    {
        const auto &menu = DeclensionTable::menu();
        QCOMPARE(menu.size(), 16);
        // The label keeps its trailing blanks, which is why the loop below trims each label before
        // comparing.
        QCOMPARE(menu.first().label, u"a 多音 阳  "_s); // two trailing spaces
        for (const auto &entry : menu) {
            const auto p = DeclensionTable::parseMenuValue(entry.value);
            // Has to come before the comparison: it leaves the function when the value did not
            // parse, so p is never dereferenced empty.
            QVERIFY2(p.has_value(), qPrintable(entry.value));
            // Every label is ending, class and gender of its value.
            QCOMPARE(entry.label.trimmed(),
                     p->ending + u" "_s + p->syllableClass + u" "_s + p->gender);
        }
    }

    void title_data()
    {
        // Counted from 1, so title() subtracts one before indexing the menu.
        QTest::addColumn<int>("entry"); // 1-based, as in the menu
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1 << u"a 多音 阳 (deva - 天神)"_s;
        QTest::newRow("8") << 8 << u"ī 单音 阴 (dhī - 智慧)"_s;
        // These three entries share the sample word and its meaning and differ only in gender, so
        // the title has to take the gender from the value.
        QTest::newRow("14") << 14 << u"ṛ 多音 阳 (kartṛ - 做者，作者)"_s;
        QTest::newRow("15") << 15 << u"ṛ 多音 中 (kartṛ - 做者，作者)"_s;
        QTest::newRow("16") << 16 << u"ṛ 多音 阴 (kartṛ - 做者，作者)"_s;
    }
    void title()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        const auto p = DeclensionTable::parseMenuValue(DeclensionTable::menu().at(entry - 1).value);
        QCOMPARE(DeclensionTable::title(*p), title);
    }

    void badValues_data()
    {
        QTest::addColumn<QString>("value");
        // A usable value has exactly five fields separated by four hyphens: ending, class, sample
        // word, gender and meaning. One field fewer or one more is refused.
        QTest::newRow("four fields") << u"a----多音----deva----阳"_s;
        QTest::newRow("six fields") << u"a----多音----deva----阳----天神----x"_s;
        QTest::newRow("empty") << u""_s;
    }
    void badValues()
    {
        QFETCH(QString, value);
        QVERIFY(!DeclensionTable::parseMenuValue(value).has_value());
    }

    void html_data()
    {
        QTest::addColumn<GeList>("rows");
        QTest::addColumn<QString>("html");
        // No rows still give a complete table. The two blanks before the closing tag are the one
        // before the first row and the one before </table>, with nothing between them.
        QTest::newRow("no rows: header only") << GeList{} << header + u"  </table></center>\n\n"_s;
        // Cell text goes into the HTML as it is, so tags and a bare & in the data reach the alert
        // unchanged. Only the first row has a blank before its <tr>.
        QTest::newRow("two rows, cells unescaped")
            << GeList{{u"体格"_s, u"devaḥ"_s, u"devau"_s, u"devāḥ"_s},
                      {u"业格"_s, u"<b>devam</b>"_s, u"devau"_s, u"a & b"_s}}
            << header + u" <tr>\n    <td>体格</td>\n    <td>devaḥ</td>\n    <td>devau</td>\n"
                        u"    <td>devāḥ</td>\n</tr>\n"
                        u"<tr>\n    <td>业格</td>\n    <td><b>devam</b></td>\n    <td>devau</td>\n"
                        u"    <td>a & b</td>\n</tr>\n"
                        u" </table></center>\n\n"_s;
    }
    void html()
    {
        QFETCH(GeList, rows);
        QFETCH(QString, html);
        QCOMPARE(DeclensionTable::html(rows), html);
    }

    void loadFromTheGrammarDatabase_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("html");
        // The database also holds a row for the ending i. It must not appear here, which shows
        // that the rows are selected by the fields of the menu value.
        QTest::newRow("entry 1: its rows in stored order")
            << 1
            << header + u" <tr>\n    <td>体格</td>\n    <td>devaḥ</td>\n    <td>devaḥ-du</td>\n"
                        u"    <td>devaḥ-pl</td>\n</tr>\n"
                        u"<tr>\n    <td>业格</td>\n    <td>devam</td>\n    <td>devam-du</td>\n"
                        u"    <td>devam-pl</td>\n</tr>\n"
                        u" </table></center>\n\n"_s;
        // A paradigm without rows is not an error: the result is the bare heading row.
        QTest::newRow("entry 2: no rows in the database")
            << 2 << header + u"  </table></center>\n\n"_s;
    }
    void loadFromTheGrammarDatabase()
    {
        QFETCH(int, entry);
        QFETCH(QString, html);
        // The data layer gets two separate directories, one with the packed assets and one for the
        // databases; both are removed when the function ends.
        QTemporaryDir assets, databases;
        // QTemporaryDir makes only the top directory, so the assets folder must exist before the
        // grammar file is written into it.
        QVERIFY(QDir(assets.path()).mkpath(u"assets"_s));
        Fixtures::writeGrammar(assets.filePath(u"assets/ges.o"_s),
                               {row(1, u"a"_s, u"阳"_s, u"体格"_s, u"devaḥ"_s),
                                row(2, u"a"_s, u"阳"_s, u"业格"_s, u"devam"_s),
                                row(3, u"i"_s, u"阳"_s, u"体格"_s, u"agniḥ"_s)});
        DataLayer layer(Fixtures::cipher(), {assets.path(), databases.path()});
        // The service is given a pointer to the layer, so the layer is declared first and is
        // destroyed after it.
        const DictionaryService service(&layer);

        const auto &menuEntry = DeclensionTable::menu().at(entry - 1);
        const DeclensionTable::Table table =
            Fixtures::await(DeclensionTable::load(service, menuEntry.value));
        // The title depends on the menu value alone, so it is expected in full even for the entry
        // without rows.
        QCOMPARE(table.title,
                 DeclensionTable::title(*DeclensionTable::parseMenuValue(menuEntry.value)));
        QCOMPARE(table.html, html);
    }

    // Two calls have to end in a DataError: one with a proper menu value and no grammar file to
    // read, the other with a value that has no separators at all. In neither case may a partly
    // filled table come back.
    void failedQueryGivesNothing()
    {
        QTemporaryDir assets, databases; // no assets/ges.o: the copy fails
        DataLayer layer(Fixtures::cipher(), {assets.path(), databases.path()});
        const DictionaryService service(&layer);
        QVERIFY_THROWS_EXCEPTION(DataError, Fixtures::await(DeclensionTable::load(
                                                service, DeclensionTable::menu().first().value)));
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 Fixtures::await(DeclensionTable::load(service, u"deva"_s)));
    }
};

QTEST_GUILESS_MAIN(TestDeclensionTable)
#include "tst_declension_table.moc"
