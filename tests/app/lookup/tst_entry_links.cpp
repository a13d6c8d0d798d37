// What a link in an entry leads to: a headword to search ("bword://", a
// relative link), a web page to open, or nothing at all.
#include "app/lookup/entry_links.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the enum be the type of a test data column, for addColumn() and QFETCH.
Q_DECLARE_METATYPE(EntryLink::Kind)

class TstEntryLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an href with the kind it must give and one target, which the test compares
    // with the word or with the address according to the kind.
    void readsTheHref_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<EntryLink::Kind>("kind");
        // The headword for a search, the address for a web page.
        QTest::addColumn<QString>("target");
        using Kind = EntryLink::Kind;

        QTest::newRow("bword") << u"bword://deva"_s << Kind::Word << u"deva"_s;
        // The word is no host name: its case and diacritics stay.
        QTest::newRow("bword, case kept") << u"bword://Rāma"_s << Kind::Word << u"Rāma"_s;
        QTest::newRow("bword, scheme in capitals") << u"BWORD://deva"_s << Kind::Word << u"deva"_s;
        QTest::newRow("bword without slashes") << u"bword:deva"_s << Kind::Word << u"deva"_s;
        QTest::newRow("bword, escaped blank")
            << u"bword://deva%20datta"_s << Kind::Word << u"deva datta"_s;
        // Nine escaped bytes are UTF-8 for three characters: E0 A4 A6, E0 A5 87 and E0 A4 B5 make
        // देव.
        QTest::newRow("bword, escaped UTF-8")
            << u"bword://%E0%A4%A6%E0%A5%87%E0%A4%B5"_s << Kind::Word << u"देव"_s;
        QTest::newRow("bword, Devanagari as written") << u"bword://देव"_s << Kind::Word << u"देव"_s;
        QTest::newRow("bword, blanks round it")
            << u"  bword://  deva  "_s << Kind::Word << u"deva"_s;
        QTest::newRow("bword, empty") << u"bword://"_s << Kind::None << QString();
        // The escapes are decoded before the blanks are trimmed. Trimming first would leave %20%20
        // as a word of two blanks.
        QTest::newRow("bword, blanks only") << u"bword://%20%20"_s << Kind::None << QString();

        QTest::newRow("relative headword") << u"deva"_s << Kind::Word << u"deva"_s;
        QTest::newRow("relative, two words") << u"deva datta"_s << Kind::Word << u"deva datta"_s;
        QTest::newRow("relative, escaped") << u"kṛṣṇa%20deva"_s << Kind::Word << u"kṛṣṇa deva"_s;
        // The part from # on is cut off and the word before it remains. In "#sense2" nothing
        // remains, so that link leads nowhere.
        QTest::newRow("relative, anchor dropped") << u"deva#2"_s << Kind::Word << u"deva"_s;
        QTest::newRow("anchor in the entry") << u"#sense2"_s << Kind::None << QString();
        QTest::newRow("empty") << QString() << Kind::None << QString();

        QTest::newRow("http") << u"http://example.org/deva"_s << Kind::WebPage
                              << u"http://example.org/deva"_s;
        QTest::newRow("https, query kept") << u"https://example.org/s?q=deva&x=1"_s << Kind::WebPage
                                           << u"https://example.org/s?q=deva&x=1"_s;
        // The scheme comes back in lower case because the address is a parsed URL, not the text as
        // written.
        QTest::newRow("https in capitals")
            << u"HTTPS://example.org/"_s << Kind::WebPage << u"https://example.org/"_s;
        QTest::newRow("http without a host") << u"http:///deva"_s << Kind::None << QString();

        // A scheme other than bword, http or https gives no link at all. It must not fall through
        // to the relative case and be searched as a headword.
        QTest::newRow("file") << u"file:///etc/passwd"_s << Kind::None << QString();
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << Kind::None << QString();
        QTest::newRow("mailto") << u"mailto:a@example.org"_s << Kind::None << QString();
        QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << Kind::None << QString();
        QTest::newRow("ftp") << u"ftp://example.org/"_s << Kind::None << QString();
    }

    void readsTheHref()
    {
        QFETCH(QString, href);
        QFETCH(EntryLink::Kind, kind);
        QFETCH(QString, target);
        const EntryLink link = EntryLink::fromHref(href);
        QCOMPARE(link.kind, kind);
        // Word and address exclude each other: the field that does not belong to the kind must be
        // empty, and for None both are.
        switch (kind) {
        case EntryLink::Kind::Word:
            QCOMPARE(link.word, target);
            QVERIFY(link.address.isEmpty());
            break;
        case EntryLink::Kind::WebPage:
            QCOMPARE(link.address.toString(), target);
            QVERIFY(link.word.isEmpty());
            break;
        case EntryLink::Kind::None:
            QVERIFY(link.word.isEmpty());
            QVERIFY(link.address.isEmpty());
            break;
        }
    }
};

// Reading an href is plain text work, so the test runs without an application object.
QTEST_APPLESS_MAIN(TstEntryLinks)
#include "tst_entry_links.moc"
