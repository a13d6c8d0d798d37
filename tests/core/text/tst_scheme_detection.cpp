// Scheme detection: words, phrases and whole verses in each scheme, and the
// ambiguous cases with the outcome the header documents.
#include "iast_prose.h"
#include "text/scheme_detection.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Gives texts to detectScheme() and checks the scheme it picks. detects() also compares the stated
// reason, since several rules can lead to the same scheme and a right answer by the wrong rule
// should fail. verses() takes passages of the corpus, writes them in each scheme with
// transliterate() and expects detection to find that scheme again, so it relies on the converter
// as well.
Q_DECLARE_METATYPE(Scheme)

class TestSchemeDetection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("reason");
        // These have to match the detector's wording character by character; a reason reworded
        // there must be changed here too.
        const QString deva = u"Devanagari letter"_s;
        const QString diacritic = u"IAST diacritic"_s;
        const QString plain = u"lower-case ASCII without marks"_s;
        const QString slp1 = u"SLP1 capital"_s;
        const QString velthuisDot = u"Velthuis dot letter"_s;
        const QString shared = u"capitals or marks several schemes share"_s;

        // Single words.
        QTest::newRow("Devanagari word") << u"धर्म"_s << Scheme::Devanagari << deva;
        QTest::newRow("IAST word") << u"kṛṣṇa"_s << Scheme::Iast << diacritic;
        QTest::newRow("IAST capital diacritic") << u"Śiva"_s << Scheme::Iast << diacritic;
        QTest::newRow("ISO 15919 r̥") << u"kr\u0325ta"_s << Scheme::Iast << diacritic;
        QTest::newRow("HK word") << u"kRSNa"_s << Scheme::HarvardKyoto << shared;
        // R alone is shared between schemes, but lR and RR without a following i decide for
        // Harvard-Kyoto; compare kRRiShNa below, which is ITRANS.
        QTest::newRow("HK lR") << u"klRpta"_s << Scheme::HarvardKyoto
                               << u"Harvard-Kyoto RR or lR"_s;
        QTest::newRow("HK RR") << u"pitRRn"_s << Scheme::HarvardKyoto
                               << u"Harvard-Kyoto RR or lR"_s;
        QTest::newRow("SLP1 word") << u"kfzRa"_s << Scheme::Slp1 << shared;
        QTest::newRow("SLP1 aspirate") << u"BUmi"_s << Scheme::Slp1 << slp1;
        QTest::newRow("SLP1 C") << u"gacCati"_s << Scheme::Slp1 << slp1;
        QTest::newRow("ITRANS RRi") << u"kRRiShNa"_s << Scheme::Itrans << u"ITRANS RRi or LLi"_s;
        QTest::newRow("ITRANS Sh") << u"doSha"_s << Scheme::Itrans << u"ITRANS Sh"_s;
        QTest::newRow("ITRANS ~N") << u"ga~NgA"_s << Scheme::Itrans << u"ITRANS ~N"_s;
        QTest::newRow("ITRANS R^i") << u"R^iShi"_s << Scheme::Itrans << u"ITRANS R^i or L^i"_s;
        QTest::newRow("Velthuis word") << u"k.r.s.na"_s << Scheme::Velthuis << velthuisDot;
        QTest::newRow("Velthuis quote")
            << u"\"siva"_s << Scheme::Velthuis << u"Velthuis quote letter"_s;
        QTest::newRow("plain ASCII") << u"dharma"_s << Scheme::Iast << plain;

        // Short phrases.
        QTest::newRow("Devanagari phrase") << u"तत् त्वम् असि"_s << Scheme::Devanagari << deva;
        QTest::newRow("IAST phrase")
            << u"tat tvam asi, ahaṃ brahmāsmi"_s << Scheme::Iast << diacritic;
        QTest::newRow("HK phrase") << u"ahaM brahmAsmi"_s << Scheme::HarvardKyoto << shared;
        // The second half decides: the first four words alone are taken for Harvard-Kyoto in a
        // later row, as their capitals are shared.
        QTest::newRow("SLP1 phrase") << u"Darmakzetre kurukzetre samavetA yuyutsavaH mAmakAH "
                                        "pARqavAS cEva"_s
                                     << Scheme::Slp1 << slp1;
        QTest::newRow("ITRANS phrase")
            << u"dharmakShetre kurukShetre"_s << Scheme::Itrans << u"ITRANS Sh"_s;
        QTest::newRow("Velthuis phrase")
            << u"dharmak.setre kuruk.setre"_s << Scheme::Velthuis << velthuisDot;

        // Ambiguous, resolved as documented.
        QTest::newRow("Devanagari beside roman")
            << u"rāma राम kRSNa"_s << Scheme::Devanagari << deva;
        // The capitals here only open a word and count as ordinary capitalisation; in rAmaH below
        // they stand inside and at the end.
        QTest::newRow("title case is capitalisation") << u"Rama Govinda"_s << Scheme::Iast << plain;
        QTest::newRow("doubled vowels without marks") << u"raama"_s << Scheme::Iast << plain;
        // Without a capital or a mark, f and z are no evidence. kfzRa above is found to be SLP1
        // because its R brings it out of the plain case.
        QTest::newRow("SLP1 without capitals") << u"vfkza"_s << Scheme::Iast << plain;
        QTest::newRow("shared capitals go to HK") << u"rAmaH"_s << Scheme::HarvardKyoto << shared;
        QTest::newRow("SLP1 line without its own capitals")
            << u"Darmakzetre kurukzetre samavetA yuyutsavaH"_s << Scheme::HarvardKyoto << shared;
        // .h is the visarga in Velthuis and the virama in ITRANS, so the mark cannot decide. With
        // no capitals the answer is Velthuis; rAma.h, two rows down, has one and goes to ITRANS.
        QTest::newRow("shared marks, no capitals: Velthuis")
            << u"raama.h"_s << Scheme::Velthuis << shared;
        QTest::newRow("shared ~n and doubled vowel: Velthuis")
            << u"~naana"_s << Scheme::Velthuis << shared;
        QTest::newRow("shared marks with capitals: ITRANS")
            << u"rAma.h ~nAna"_s << Scheme::Itrans << shared;
        // A dot followed by a space is punctuation; only directly before a letter, as in k.r.s.na,
        // can it be part of one.
        QTest::newRow("sentence full stop is no mark") << u"asti. tatra"_s << Scheme::Iast << plain;
        // There is no separate result for an undecided text: with nothing to go on, the answer is
        // IAST with the reason for plain ASCII.
        QTest::newRow("empty") << QString() << Scheme::Iast << plain;
        QTest::newRow("no letters") << u"123 法"_s << Scheme::Iast << plain;
        QTest::newRow("Devanagari digits alone")
            << u"१.२"_s << Scheme::Devanagari << u"Devanagari digit or danda"_s;
        QTest::newRow("a danda alone")
            << u" ॥"_s << Scheme::Devanagari << u"Devanagari digit or danda"_s;
        // Digits and dandas count only when no letters decide, so the romanised word wins over the
        // Devanagari sign behind it.
        QTest::newRow("a danda after romanised letters")
            << u"rAmaH ।"_s << Scheme::HarvardKyoto << shared;
        // O is also SLP1's au, as the next row shows, but the word OM must not be taken as proof
        // of SLP1.
        QTest::newRow("HK om is not SLP1 au") << u"OM namaH"_s << Scheme::HarvardKyoto << shared;
        QTest::newRow("O inside a word stays SLP1") << u"gOH"_s << Scheme::Slp1 << slp1;
        QTest::newRow("Velthuis om") << u"O nama.h"_s << Scheme::Velthuis << u"Velthuis om"_s;
        QTest::newRow("Devanagari digits after IAST") << u"rāma १"_s << Scheme::Iast << diacritic;
    }
    void detects()
    {
        QFETCH(QString, text);
        QFETCH(Scheme, scheme);
        QFETCH(QString, reason);
        const SchemeGuess guess = detectScheme(text);
        // Comparing names instead of enum values makes a failure readable.
        QCOMPARE(schemeName(guess.scheme), schemeName(scheme));
        QCOMPARE(guess.reason, reason);
    }

    // Whole verses of the corpus, written in each scheme.
    void verses_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<int>("passage");
        for (const Scheme s : {Scheme::Devanagari, Scheme::Iast, Scheme::HarvardKyoto, Scheme::Slp1,
                               Scheme::Itrans, Scheme::Velthuis}) {
            // Positions in iastPassages(), which must hold at least twelve entries. Reordering the
            // corpus changes which verses are tested here.
            for (const int passage : {0, 1, 3, 5, 11}) {
                const QString name = schemeName(s) + u" "_s + QString::number(passage);
                QTest::newRow(qPrintable(name)) << s << passage;
            }
        }
    }
    void verses()
    {
        QFETCH(Scheme, scheme);
        QFETCH(int, passage);
        const QString text = transliterate(iastPassages()[passage], Scheme::Iast, scheme);
        const SchemeGuess guess = detectScheme(text);
        // The message carries the converted text and the detector's reason, as the row name gives
        // only the scheme and a number.
        QVERIFY2(
            guess.scheme == scheme,
            qPrintable(text + u" read as "_s + schemeName(guess.scheme) + u": "_s + guess.reason));
    }
};

QTEST_GUILESS_MAIN(TestSchemeDetection)
#include "tst_scheme_detection.moc"
