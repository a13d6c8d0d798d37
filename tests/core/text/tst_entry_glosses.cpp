// The glosses of an entry's HTML, as the meaning search matches them: text
// without markup and hidden parts, cut at punctuation and element
// boundaries, lower-cased, each once.
#include "text/entry_glosses.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEntryGlosses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glosses_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("glosses");
        // The x-dev text yields no gloss, while the Chinese after it does.
        QTest::newRow("elements and punctuation") << u"<b>God</b>, deity; <x-dev>देव</x-dev> 天神"_s
                                                  << QStringList{u"god"_s, u"deity"_s, u"天神"_s};
        // Duplicates are found after lower-casing, so Fire counts as fire.
        QTest::newRow("each once, first place kept")
            << u"fire; smoke, Fire"_s << QStringList{u"fire"_s, u"smoke"_s};
        QTest::newRow("full-width punctuation")
            << u"火，烟。光"_s << QStringList{u"火"_s, u"烟"_s, u"光"_s};
        // The semicolon ending an entity does not cut, but the quote decoded from &quot; does:
        // "fire & smoke", then "x".
        QTest::newRow("entities") << u"fire &amp; smoke&quot;x"_s
                                  << QStringList{u"fire & smoke"_s, u"x"_s};
        // These elements are dropped together with their text.
        QTest::newRow("hidden elements")
            << u"<x-rom>deva</x-rom><key2>deva2</key2>god<tail>1</tail>"_s << QStringList{u"god"_s};
        // Only the ends are trimmed; the double blank inside stays.
        QTest::newRow("line breaks and tabs cut, blanks trimmed")
            << u"  Spaced  words\n\tout  "_s << QStringList{u"spaced  words"_s, u"out"_s};
        // Lower-casing turns one character into two, i and a combining dot, so text may grow.
        QTest::newRow("capital dotted I") << u"İzmir"_s << QStringList{u"i\u0307zmir"_s};
        // An unclosed tag swallows the rest of the text.
        QTest::newRow("tag never closed") << u"fire <b"_s << QStringList{u"fire"_s};
        // Pieces left empty between cuts are not listed.
        QTest::newRow("nothing") << u"<br>, ; <p></p>"_s << QStringList();
    }
    void glosses()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, glosses);
        QCOMPARE(EntryGlosses::of(html), glosses);
    }
};

QTEST_GUILESS_MAIN(TestEntryGlosses)
#include "tst_entry_glosses.moc"
