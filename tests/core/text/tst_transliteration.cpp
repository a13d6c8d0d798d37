// IAST to Devanagari: the behaviour table, the escaped-text companions, and
// byte-for-byte agreement with the literal rule-by-rule cascade.
#include "iast_prose.h"
#include "translit_reference.h"
#include "text/transliteration.h"
#include "visible_text.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {


// The pieces random texts are made of: every IAST letter, their capitals,
// other ASCII, the punctuation and marks the cascade names, characters it
// does not name (CJK, astral, Devanagari accents already converted) and text
// that looks like the escaped form.
QStringList corpusPieces()
{
    QStringList iast = {
        u"a"_s,  u"ā"_s,  u"i"_s, u"ī"_s,  u"u"_s, u"ū"_s,  u"ṛ"_s, u"ṝ"_s, u"ḷ"_s,  u"ḹ"_s,
        u"e"_s,  u"ai"_s, u"o"_s, u"au"_s, u"ṃ"_s, u"ṁ"_s,  u"ḥ"_s, u"k"_s, u"kh"_s, u"g"_s,
        u"gh"_s, u"ṅ"_s,  u"c"_s, u"ch"_s, u"j"_s, u"jh"_s, u"ñ"_s, u"ṭ"_s, u"ṭh"_s, u"ḍ"_s,
        u"ḍh"_s, u"ṇ"_s,  u"t"_s, u"th"_s, u"d"_s, u"dh"_s, u"n"_s, u"p"_s, u"ph"_s, u"b"_s,
        u"bh"_s, u"m"_s,  u"y"_s, u"r"_s,  u"l"_s, u"v"_s,  u"ś"_s, u"ṣ"_s, u"s"_s,  u"h"_s,
    };
    // pieces starts as a copy, so the loop below can append to it while walking iast; appending to
    // the list being walked would invalidate its iterators.
    QStringList pieces = iast;
    for (const QString &p : iast)
        pieces << p.toUpper();
    for (char16_t c = u'a'; c <= u'z'; ++c)
        pieces << QString(QChar(c)) << QString(QChar(c)).toUpper();
    for (char16_t c = u'0'; c <= u'9'; ++c)
        pieces << QString(QChar(c));
    for (const QChar c : u",.'-()| \t\n\\\r"_s)
        pieces << QString(c);
    // randomText picks each piece with equal chance, so a repeat acts as a weight: with the copies
    // from the punctuation loop, space is in the list three times and line feed twice.
    pieces << u" "_s << u" "_s << u"\n"_s; // word starts, often
    pieces << u"\u030d"_s << u"\u030e"_s << u"\u0331"_s << u"\uf141"_s << u"\u02bc"_s << u"\u2019"_s
           << u"\u0902"_s << u"\u0903"_s << u"\u0951"_s << u"\u0952"_s << u"\u1cda"_s << u"\u0901"_s
           << u"\u0915"_s << u"\u094d"_s << u"\u0964"_s;
    // The two surrogate halves are separate pieces, so a text can hold an unpaired half, or a
    // valid pair when the high one happens to be drawn just before the low one.
    pieces << u"梵"_s << u"語"_s << u"\U0001F600"_s << u"\U00020000"_s << u"\U0001D400"_s
           << QString(QChar(u'\xd800')) << QString(QChar(u'\xdc00')) << u"İ"_s << u"ẞ"_s << u"á"_s
           << u"\u00a0"_s << u"\\u0061"_s << u"\\u0020a"_s << u"\\U0069"_s;
    return pieces;
}

// Draws a length from 0 to maxPieces inclusive, since bounded() excludes its upper limit, then
// that many pieces. The length counts pieces, not characters. The list must not be empty, and its
// order matters: the same seed gives the same text only for the same list.
QString randomText(QRandomGenerator &rng, const QStringList &pieces, int maxPieces)
{
    QString text;
    const int count = int(rng.bounded(maxPieces + 1));
    for (int i = 0; i < count; ++i)
        text += pieces[rng.bounded(int(pieces.size()))];
    return text;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Several slots bear the name of the free function they test and hide it inside the
// class; the :: in the calls reaches the free function.
class TestTransliteration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows serve two tests, toDevanagari and reference, so an expectation changed here has to
    // hold for both implementations.
    void toDevanagari_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("afterSpace");
        QTest::newRow("empty: only the leading space") << QString() << QString();
        QTest::newRow("inherent a, sign ā") << u"rāma"_s << u"राम"_s;
        QTest::newRow("initial vowel, cluster, sign i") << u"agni"_s << u"अग्नि"_s;
        QTest::newRow("vocalic r, cluster ṣṇ") << u"kṛṣṇa"_s << u"कृष्ण"_s;
        QTest::newRow("anusvara, final virama") << u"saṃskṛtam"_s << u"संस्कृतम्"_s;
        QTest::newRow("each word starts afresh") << u"tat tvam asi"_s << u"तत् त्वम् असि"_s;
        QTest::newRow("upper case lowered") << u"RĀMA"_s << u"राम"_s;
        QTest::newRow("upper-case initial vowel") << u"Indra"_s << u"इन्द्र"_s;
        QTest::newRow("final consonant") << u"hṛd"_s << u"हृद्"_s;
        QTest::newRow("ṅ before g") << u"gaṅgā"_s << u"गङ्गा"_s;
        QTest::newRow("j before ñ") << u"jñāna"_s << u"ज्ञान"_s;
        QTest::newRow("vowel after a line feed is initial")
            << u"rāmaḥ\nagniḥ"_s << u"रामः\nअग्निः"_s;
        QTest::newRow("vowel after a hyphen is not initial") << u"a-iti"_s << u"अ-िति"_s;
        QTest::newRow("a after a bracket is deleted") << u"(atha)"_s << u"(थ)"_s;
        QTest::newRow("a after an unknown letter is deleted") << u"xa"_s << u"x"_s;
        QTest::newRow("ai is one diphthong") << u"kai"_s << u"कै"_s;
        QTest::newRow("au is always a diphthong") << u"prauga"_s << u"प्रौग"_s;
        QTest::newRow("ṃ counts as a vowel") << u"kṃ"_s << u"कं"_s;
        QTest::newRow("ṁ does not") << u"kṁ"_s << u"क्ं"_s;
        QTest::newRow("full stop") << u"yogaḥ."_s << u"योगः ॥"_s;
        QTest::newRow("comma") << u"namaḥ,"_s << u"नमः ।"_s;
        QTest::newRow("digits one by one") << u"12,3."_s << u"१२ ।३ ॥"_s;
        QTest::newRow("apostrophe is avagraha") << u"so'ham"_s << u"सोऽहम्"_s;
        QTest::newRow("udatta moves behind anusvara") << u"ta\u030dṃ"_s << u"तं॑"_s;

        // Further corners of the rule order.
        QTest::newRow("backslash is an ordinary character") << u"\\u0061"_s << u"\\ु००६१"_s;
        QTest::newRow("aspirate before a vowel, h alone after a plain letter")
            << u"khanha"_s << u"खन्ह"_s;
        QTest::newRow("vowel after a tab is not initial") << u"\tindra"_s << u"\tिन्द्र"_s;
        QTest::newRow("initial ai and au, then non-initial e") << u"ai au ee"_s << u"ऐ औ एे"_s;
        QTest::newRow("vowel after a vowel is a sign") << u"kaai"_s << u"कै"_s;
        QTest::newRow("a between two U+F141 is deleted, the pair joins")
            << u"\uf141a\uf141\uf141"_s << u"\u0901\ua8f3"_s;
        // U+0331 turns into U+0952 and U+030D into U+0951. The anusvara ends up before both
        // accents that preceded it, but the visarga moves forward past just one U+0951, so three
        // accents stand before it and one after.
        QTest::newRow("two accents before anusvara: swaps in rule order")
            << u"\u0331\u030dṃ\u0951\u0951ḥ"_s << u"\u0902\u0952\u0951\u0951\u0903\u0951"_s;
        QTest::newRow("curly and modifier apostrophes") << u"so\u2019ham \u02bc"_s << u"सोऽहम् ऽ"_s;
        QTest::newRow("letters outside the tables, CJK, astral pass through")
            << u"fa 梵 \U0001F600a"_s << u"f 梵 \U0001F600"_s;
        QTest::newRow("Devanagari in the input passes through") << u"क"_s << u"क"_s;
    }
    void toDevanagari()
    {
        QFETCH(QString, input);
        QFETCH(QString, afterSpace);
        // Each result begins with one space, for empty input as well, so it is added here rather
        // than repeated in every row.
        QCOMPARE(::toDevanagari(input), u' ' + afterSpace);
    }
    // The reference must itself give the table: otherwise agreeing with it
    // proves nothing.
    void reference_data() { toDevanagari_data(); }
    void reference()
    {
        QFETCH(QString, input);
        QFETCH(QString, afterSpace);
        QCOMPARE(referenceToDevanagari(input), u' ' + afterSpace);
    }

    // toDevanagari lower-cases BMP text character by character with
    // QChar::toLower and leaves U+0130 and surrogates to QString::toLower;
    // that is only the same as lower-casing the whole text if the two agree
    // on every other BMP character.
    void characterLowerCaseAgreesWithText()
    {
        // c is 32 bits wide so that it can pass 0xffff and end the loop; a 16-bit counter would
        // wrap to 0 and run for ever.
        for (char32_t c = 0; c <= 0xffff; ++c) {
            if (QChar::isSurrogate(c) || c == 0x130)
                continue;
            const QString lowered = QString(QChar(char16_t(c))).toLower();
            if (lowered.size() != 1 || lowered[0].unicode() != QChar::toLower(c))
                QFAIL(qPrintable(u"U+"_s + QString::number(uint(c), 16)));
        }
        QCOMPARE(QString(QChar(u'\u0130')).toLower(), u"i\u0307"_s);
        // Each U+0130 lowers to i plus U+0307. The first i opens the text and becomes the vowel
        // letter U+0907, the second follows k and becomes the sign U+093F, and the dot passes
        // through both times.
        QCOMPARE(::toDevanagari(u"\u0130 K\u0130"_s), u" \u0907\u0307 \u0915\u093f\u0307"_s);
    }

    void toUni_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ASCII, zero-padded") << u"a "_s << u"\\u0061\\u0020"_s;
        QTest::newRow("lower-case hex digits") << u"āṭ"_s << u"\\u0101\\u1e6d"_s;
        QTest::newRow("backslash") << u"\\"_s << u"\\u005c"_s;
        QTest::newRow("astral: two code units") << u"\U0001F600"_s << u"\\ud83d\\ude00"_s;
    }
    // Each row is checked both ways, so every escaped value has to be in the one form toUni
    // writes: a lower-case u, four lower-case hex digits, one escape per code unit.
    void toUni()
    {
        QFETCH(QString, plain);
        QFETCH(QString, escaped);
        QCOMPARE(::toUni(plain), escaped);
        QCOMPARE(::fromUni(escaped), plain);
    }

    void fromUni_data()
    {
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("plain");
        QTest::newRow("upper-case hex") << u"\\u1E6D\\u0041"_s << u"ṭA"_s;
        QTest::newRow("other text stays") << u"x\\u0061y"_s << u"xay"_s;
        QTest::newRow("too few digits") << u"\\u006 \\u"_s << u"\\u006 \\u"_s;
        QTest::newRow("not hex") << u"\\u00g1"_s << u"\\u00g1"_s;
        QTest::newRow("capital U is no escape") << u"\\U0061"_s << u"\\U0061"_s;
        QTest::newRow("a backslash before an escape") << u"\\\\u0061"_s << u"\\a"_s;
        // U+005C decodes to a backslash, and with the u0061 after it the result looks like an
        // escape. A second pass would turn it into a.
        QTest::newRow("decoded text is not rescanned") << u"\\u005cu0061"_s << u"\\u0061"_s;
        QTest::newRow("surrogate halves rejoin") << u"\\uD83D\\uDE00"_s << u"\U0001F600"_s;
    }
    void fromUni()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, plain);
        QCOMPARE(::fromUni(escaped), plain);
    }

    void rVowList()
    {
        QStringList plain;
        for (const QString &v : ::rVow)
            plain << ::fromUni(v);
        QCOMPARE(plain,
                 QStringList({u"a"_s, u"ā"_s, u"i"_s, u"ī"_s, u"u"_s, u"ū"_s, u"ṛ"_s, u"ṝ"_s,
                              u"e"_s, u"ai"_s, u"o"_s, u"au"_s, u"ḷ"_s, u"ḹ"_s, u"ṃ"_s, u"ḥ"_s}));
        // Each entry must be spelled just as toUni writes it, for example with lower-case hex
        // digits; otherwise it could not be matched as a string against text that toUni escaped.
        for (const QString &v : ::rVow)
            QCOMPARE(::toUni(::fromUni(v)), v);
    }

    void followed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("consonant");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("before vowels, ṃ and ḥ; the vowel stays")
            << u"ka kī kṃ kḥ"_s << u"k"_s << u"क"_s << u"कa कī कṃ कḥ"_s;
        QTest::newRow("not before a consonant, ṁ or the end")
            << u"kt kṁ k"_s << u"k"_s << u"क"_s << u"kt kṁ k"_s;
        QTest::newRow("an aspirate as one consonant")
            << u"khai kha"_s << u"kh"_s << u"ख"_s << u"खai खa"_s;
    }
    // followed works on escaped text in all its arguments and its result, so the readable columns
    // are escaped on the way in and decoded on the way out.
    void followed()
    {
        QFETCH(QString, text);
        QFETCH(QString, consonant);
        QFETCH(QString, letter);
        QFETCH(QString, expected);
        QCOMPARE(::fromUni(::followed(::toUni(text), ::toUni(consonant), ::toUni(letter))),
                 expected);
    }

    // Random texts from every kind of piece, several seeds, short and long.
    void matchesReference_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("maxPieces");
        QTest::newRow("short texts, seed 1") << 1u << 20000 << 12;
        QTest::newRow("medium texts, seed 2") << 2u << 3000 << 80;
        QTest::newRow("long texts, seed 3") << 3u << 40 << 5000;
    }
    void matchesReference()
    {
        QFETCH(quint32, seed);
        QFETCH(int, texts);
        QFETCH(int, maxPieces);
        // One generator runs through the whole row, so its fixed seed gives the same sequence of
        // texts in each run and a failure can be repeated.
        QRandomGenerator rng(seed);
        const QStringList pieces = corpusPieces();
        for (int i = 0; i < texts; ++i) {
            const QString text = randomText(rng, pieces, maxPieces);
            const QString expected = referenceToDevanagari(text);
            const QString actual = ::toDevanagari(text);
            // The texts are compared by hand so that a failure can print them through visible().
            // QFAIL returns from the slot, so the first mismatch ends the row.
            if (actual != expected) {
                QFAIL(qPrintable(u"input: "_s + visible(text) + u"\nexpected: "_s +
                                 visible(expected) + u"\nactual:   "_s + visible(actual)));
            }
        }
    }

    void proseMatchesReference()
    {
        const QString prose = iastProse(64 * 1024);
        QCOMPARE(::toDevanagari(prose), referenceToDevanagari(prose));
        for (const QString &passage : iastPassages())
            QCOMPARE(::toDevanagari(passage), referenceToDevanagari(passage));
    }
};

QTEST_GUILESS_MAIN(TestTransliteration)
#include "tst_transliteration.moc"
